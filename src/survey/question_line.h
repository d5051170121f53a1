// A question line: [flag] fieldname [+|-] [(type)] ['help] text [{skip}].
#pragma once
#include <string>

namespace qx::survey {

struct ParsedQuestion {
    int flag = 0;                // FieldFlag
    bool minusMark = false;
    std::string name;            // normalised; two blanks for "SKIP"
    bool nameNotAllowed = false; // empty, or holds one of ForbiddenNameChars
    int type = 0;                // QuestionType
    int width = 0;
    bool widthFixed = false;     // (W n): codes do not widen it
    int widthLimit = 0;          // 240 or 20 when the written width was over it
    std::string text;
    int helpTopic = 0;
    std::string skip;
};

ParsedQuestion parseQuestionLine(const std::string& line);

}  // namespace qx::survey
