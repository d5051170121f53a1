// The small stock of words and phrases the made-up answers are drawn from.
#pragma once
#include <span>
#include <string>

namespace qx::example {

using WordList = std::span<const char* const>;

WordList interviewerInitials();
WordList businessReasons();
WordList otherAccommodation();
WordList otherTravel();
WordList likedMost();
WordList likedLeast();
WordList furtherComments();
// For comment questions the generator knows nothing about.
WordList generalRemarks();

// Where a visitor lives. In the templates "#" stands for any digit and "@"
// for any capital letter.
struct HomeTown {
    const char* town;
    const char* postcode;
    const char* phone;
};

struct CountryWords {
    const char* code;  // the response code of the country question
    WordList firstNames, lastNames, streets;
    bool houseNumberFirst;  // "12 Mill Lane" rather than "Lindenweg 12"
    std::span<const HomeTown> towns;
};

// The words of the country with this code; those of "elsewhere" for any other.
const CountryWords& countryWords(const std::string& code);

}  // namespace qx::example
