// The answers of the case being made up, by fieldname, so that later
// answers can agree with earlier ones.
#pragma once
#include <map>
#include <string>

namespace qx::example {

struct CaseDraft {
    std::map<std::string, std::string> answers;  // questions left blank are absent

    const std::string& answerOf(const std::string& name) const {
        static const std::string none;
        auto it = answers.find(name);
        return it == answers.end() ? none : it->second;
    }
    bool answered(const std::string& name) const { return answers.count(name) != 0; }
};

}  // namespace qx::example
