// One field of a database as the program describes it after reading its
// descriptor: the normalised name, type letter, width and where its bytes
// lie in the record.
#pragma once
#include <string>
#include <string_view>

namespace qx::db {

// The name of the integrity field every database this program creates ends with.
inline constexpr char EndMarkName[] = "\xAF";
inline constexpr unsigned char EndMarkByte = 0xAF;

struct FieldDef {
    std::string name;       // normalised, at most 10 characters
    char dbType = 'C';      // "C", "N", "D", "L" or "M" (others are kept as read)
    int question = 0;       // matched survey item, counted from 1; 0 for none
    int width = 0;
    int decimals = 0;
    int position = 0;       // first byte in the record, counted from 1; the first field is at 2
    int maskFlag = 0;
    int questionType = 0;   // from the type letter until a survey question is matched
    int marked = 1;
};

// Question type a field gets from its type letter on open.
int questionTypeForLetter(char dbType);

// Database field names are compared as fieldnames are: braces and flag
// characters removed, first word, one trailing "+" or "-" dropped, cut to
// 10 characters, upper case. Bytes outside ASCII (the integrity field's
// AFh) are kept.
std::string normaliseFieldName(std::string_view raw);

// True for the integrity field's name as stored.
inline bool isEndMarkName(std::string_view raw) { return raw == EndMarkName; }

}  // namespace qx::db
