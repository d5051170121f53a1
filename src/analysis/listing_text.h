// Listings of comment and date answers, the pure part: the word table
// that counts the words of the answers, its sort, and the lines of both
// kinds of listing (the answers as they are, the words with their counts).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace qx::analysis {

enum class ListingMode { AsIs = 1, CountWords = 2, UnderscoredWords = 3 };

struct WordCount {
    std::uint32_t count = 0;
    std::string word;  // upper case, at most 20 characters; a date field's stored date
};

// The distinct words met so far, in order of first appearance.
struct WordTable {
    std::vector<WordCount> entries;
    std::unordered_map<std::string, std::size_t> places;  // word -> its entry
};

// The words of one answer into the table: split at blanks, each with "_"
// read as a blank, surrounding blanks and a final "." taken off, upper
// case, cut to 20 characters; with `underscoredOnly` the words without
// "_" are left out. False, the table kept as it was up to that word, when
// a new entry is wanted and `roomForEntry` says there is no memory for it.
bool countAnswerWords(const std::string& answer, bool underscoredOnly, WordTable& table,
                      const std::function<bool()>& roomForEntry = [] { return true; });

enum class WordOrder {
    ByWord,        // ascending character order
    LaterFirst,    // date fields: the later stored date first
    LargerCount,   // "Sort responses": the larger count first
};

// Orders the entries with a Shell sort: gaps n div 2, n div 4 ... (as many
// passes as the whole part of log2 n), each an insertion sort that swaps an
// entry with the one a gap before while the order asks for it. Entries
// that compare equal may change places, as this sort lets them.
void sortWords(std::vector<WordCount>& entries, WordOrder order);

// The counting listing: a header, one line per entry (in the order given),
// and the "Total" of the listed cases. Words show in lower case with a
// capital first letter; with `dates` they are stored dates shown in the
// display order `usaDates` gives. Percentages are of `listedCases`.
std::vector<std::string> wordCountLines(const std::vector<WordCount>& entries, std::uint32_t listedCases, bool dates,
                                        bool usaDates);

// One answer listed as it is: "_" shown as blanks, wrapped to at most four
// lines of 65 characters; the first line after `number` right-aligned in 5
// (five blanks when `number` is 0: a further field of the same case), the
// others indented by 6.
std::vector<std::string> asIsLines(const std::string& answer, std::uint32_t number);

// The lines above each part of a listing split by a crosstab code: an
// empty one, then the code and its label ("_" shown as blanks).
std::vector<std::string> crosstabCodeLines(const std::string& code, const std::string& label);

}  // namespace qx::analysis
