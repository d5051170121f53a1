/*
 * Makes answers for questions it recognises by fieldname, as a weight for each response, a chance
 * for each mention or a typed text. A name or a code list that no rule fits gives an empty vector
 * or nullopt, so the caller can turn to another source. The rules read earlier answers from the
 * draft, and mood, home town and interview slot from the setting, and they draw from one shared
 * random source. PURPOSE, COUNTRY, PARTY and the like must therefore be answered before the
 * questions that lean on them. An extra draw shifts the later ones, so it changes the data a seed
 * gives.
 */
#include "named_fields.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "word_lists.h"

namespace qx::example {

namespace {

using CodeWeights = std::initializer_list<std::pair<const char*, int>>;

// The weights of the table in the order of the codes; empty unless the
// table names every code.
std::vector<int> byCode(const std::vector<std::string>& codes, CodeWeights table) {
    std::vector<int> weights;
    for (const std::string& code : codes) {
        auto it = std::find_if(table.begin(), table.end(), [&](const auto& e) { return code == e.first; });
        // One code the table lacks discards the whole table, while a table entry the survey lacks
        // is passed over. Codes N, Y against {Y 35, N 65} give {65, 35}.
        if (it == table.end()) return {};
        weights.push_back(it->second);
    }
    return weights;
}

// The result indexes tables of three entries, so a mood must have a value from 0 to 2.
int moodIndex(const FieldContext& c) { return static_cast<int>(c.setting.mood); }

std::string pick(WordList words, RandomSource& rng) {
    // Words are drawn with replacement, so a phrase can recur in later cases. An empty list costs
    // no draw.
    return words.empty() ? std::string() : words[rng.below(static_cast<std::uint32_t>(words.size()))];
}

// "#" becomes a digit, "@" a capital letter; the rest stays.
std::string fillTemplate(const char* pattern, RandomSource& rng) {
    std::string s;
    // Each placeholder takes one draw, from left to right: "EX# #@@" uses four and may give "EX4
    // 7QB".
    for (const char* p = pattern; *p; ++p) {
        if (*p == '#') s += static_cast<char>('0' + rng.below(10));
        else if (*p == '@') s += static_cast<char>('A' + rng.below(26));
        else s += *p;
    }
    return s;
}

long answerNumber(const FieldContext& c, const std::string& name, long otherwise) {
    const std::string& text = c.draft.answerOf(name);
    // Only a blank answer gives the fallback. Text that does not start with a number comes out of
    // strtol as 0.
    if (text.empty()) return otherwise;
    return std::strtol(text.c_str(), nullptr, 10);
}

const CountryWords& homeCountry(const FieldContext& c) { return countryWords(c.draft.answerOf("COUNTRY")); }
const HomeTown& homeTown(const FieldContext& c) {
    const CountryWords& country = homeCountry(c);
    // The remainder fits the setting's number to the list: 8 with six towns gives index 2, Bristol
    // for UK. Address, postcode and phone all come through here, so they agree on the town within
    // a case.
    return country.towns[c.setting.homeTown % country.towns.size()];
}

// Rounds to the nearest 5: 12 becomes 14 / 5 * 5 = 10, and 13 becomes 15. Values under 10 stay, or
// 1 and 2 would drop to 0.
long roundTo5(long v) { return v < 10 ? v : (v + 2) / 5 * 5; }

// The typed answers, one function per fieldname.

std::optional<std::string> interviewer(FieldContext& c) { return pick(interviewerInitials(), c.rng); }
std::optional<std::string> business(FieldContext& c) { return pick(businessReasons(), c.rng); }
std::optional<std::string> accommodationOther(FieldContext& c) { return pick(otherAccommodation(), c.rng); }
std::optional<std::string> travelOther(FieldContext& c) { return pick(otherTravel(), c.rng); }

std::optional<std::string> timesBefore(FieldContext& c) {
    // The second draw is made only in the 10 % the first one leaves, so the bands come in 90, 7
    // and 3 % of cases.
    int band = c.rng.percent(90) ? 0 : c.rng.percent(70) ? 1 : 2;
    long n = band == 0 ? c.rng.betweenSkewedLow(1, 20) : band == 1 ? c.rng.between(21, 49) : c.rng.between(50, 80);
    return std::to_string(n);
}

std::optional<std::string> partySize(FieldContext& c) {
    static constexpr int Weights[] = {14, 42, 12, 18, 7, 4, 1, 2};  // parties of 1 to 8
    // The weights add up to 100 and weighted counts from 0, so index 1, a party of two, comes in
    // 42 % of cases.
    return std::to_string(c.rng.weighted(Weights) + 1);
}

// "(Down: none)": a party without children usually leaves the question
// with the Down key, so it stays blank; some interviewers type 0.
std::optional<std::string> children(FieldContext& c) {
    long party = answerNumber(c, "PARTY", 1);
    // One member at least stays an adult: a party of 2 has at most 1 child, a party of 8 at most
    // 4. A blank PARTY counts as 1 and so gets no children.
    if (party >= 2 && c.rng.percent(40)) return std::to_string(c.rng.betweenSkewedLow(1, std::min(party - 1, 4L)));
    return c.rng.percent(80) ? std::string() : std::string("0");
}

std::optional<std::string> childrenAges(FieldContext& c) {
    long n = answerNumber(c, "CHILDREN", 0);
    // A blank CHILDREN and a typed 0 both leave the ages blank.
    if (n <= 0) return std::string();
    std::vector<long> ages;
    for (long i = 0; i < n; ++i) ages.push_back(c.rng.between(1, 15));
    std::sort(ages.begin(), ages.end());
    std::string s;
    for (std::size_t i = 0; i < ages.size(); ++i) {
        // The last age is joined by "and", the others by commas: 3, 7 and 12.
        if (i > 0) s += i + 1 == ages.size() ? " and " : ", ";
        s += std::to_string(ages[i]);
    }
    return s;
}

// At least as many nights as days since the arrival date.
std::optional<std::string> nights(FieldContext& c) {
    static constexpr int Weights[] = {30, 40, 22, 8};
    static constexpr long Low[] = {1, 4, 8, 15}, High[] = {3, 7, 14, 28};
    // The band indexes Low and High together, so the three tables must keep the same length and
    // order.
    int band = c.rng.weighted(Weights);
    long n = c.rng.between(Low[band], High[band]);
    std::int32_t arrival = 0;
    // A blank or unreadable arrival date leaves the drawn number as it is. With 3 drawn and an
    // arrival 5 days before the interview, the answer becomes 5.
    if (dayOfStoredDate(c.draft.answerOf("ARRIVAL"), arrival))
        n = std::max<long>(n, static_cast<long>(c.setting.slot.day - arrival));
    // The clamp comes last, so 90 is the ceiling even for an earlier arrival.
    return std::to_string(std::clamp(n, 1L, 90L));
}

// What a night costs the whole party, by the kind of accommodation.
std::optional<std::string> costPerNight(FieldContext& c) {
    if (c.rng.percent(5)) return std::string();  // "don't know"
    long party = answerNumber(c, "PARTY", 1);
    // Two people share a room, rounded up: a party of 5 takes 3 rooms.
    long rooms = (party + 1) / 2;
    const std::string& accom = c.draft.answerOf("ACCOM");
    long cost = 0;
    // H and G multiply a room price, S and C add an amount per head to one base price, and
    // anything else, a blank included, gets a flat sum. For C, a party of 4 and a draw of 22 make
    // 22 + 12 = 34, rounded to 35.
    if (accom == "H") cost = rooms * c.rng.between(70, 180);
    else if (accom == "G") cost = rooms * c.rng.between(40, 80);
    else if (accom == "S") cost = c.rng.between(50, 140) + 10 * party;
    else if (accom == "C") cost = c.rng.between(15, 35) + 3 * party;
    else cost = c.rng.between(10, 60);
    return std::to_string(roundTo5(cost));
}

std::optional<std::string> spentToday(FieldContext& c) {
    if (c.rng.percent(4)) return std::string("0");
    long party = answerNumber(c, "PARTY", 1);
    // The order of the tests matters: an answered ARRTIME sets the low range even when PURPOSE is
    // 3. Three people at 27 a head make 81, stored as 80.
    long perHead = c.draft.answered("ARRTIME")             ? c.rng.between(8, 40)
                   : c.draft.answerOf("PURPOSE") == "3" ? c.rng.between(30, 150)
                                                          : c.rng.between(15, 90);
    return std::to_string(roundTo5(party * perHead));
}

// The array reference fixes the length at three, so a table with a mood missing does not compile.
// A blank answer costs one draw, a filled one two.
std::optional<std::string> fromList(FieldContext& c, WordList words, const int (&fillPercent)[3]) {
    if (!c.rng.percent(fillPercent[moodIndex(c)])) return std::string();
    return pick(words, c.rng);
}

std::optional<std::string> liked(FieldContext& c) {
    static constexpr int Fill[] = {55, 75, 85};
    return fromList(c, likedMost(), Fill);
}

std::optional<std::string> disliked(FieldContext& c) {
    // The chance falls as the mood index rises, the reverse of the table in liked.
    static constexpr int Fill[] = {85, 55, 35};
    return fromList(c, likedLeast(), Fill);
}

std::optional<std::string> comments(FieldContext& c) {
    static constexpr int Fill[] = {45, 20, 25};
    return fromList(c, furtherComments(), Fill);
}

std::optional<std::string> personName(FieldContext& c) {
    const CountryWords& w = homeCountry(c);
    // One draw a statement: the order of operands is the compiler's.
    std::string first = pick(w.firstNames, c.rng);
    return first + " " + pick(w.lastNames, c.rng);
}

std::optional<std::string> address(FieldContext& c) {
    const CountryWords& w = homeCountry(c);
    std::string number = std::to_string(c.rng.betweenSkewedLow(1, 120));
    std::string street = pick(w.streets, c.rng);
    // Number and street are already drawn here, so the word order of a country does not alter the
    // sequence of draws.
    std::string line = w.houseNumberFirst ? number + " " + street : street + " " + number;
    return line + ", " + homeTown(c).town;
}

std::optional<std::string> postcode(FieldContext& c) { return fillTemplate(homeTown(c).postcode, c.rng); }

std::optional<std::string> phone(FieldContext& c) {
    if (c.rng.percent(25)) return std::string();  // no number given
    return fillTemplate(homeTown(c).phone, c.rng);
}

struct TypedRule {
    const char* name;
    std::optional<std::string> (*answer)(FieldContext&);
};

// Names must match exactly and the first match is used, so a second entry with the same name would
// have no effect.
constexpr TypedRule TypedRules[] = {
    {"INTERV", interviewer},     {"BUSINESS", business},     {"ACCOMOTH", accommodationOther},
    {"TRANSOTH", travelOther},   {"TIMES", timesBefore},     {"PARTY", partySize},
    {"CHILDREN", children},      {"KIDAGES", childrenAges},  {"NIGHTS", nights},
    {"ACCCOST", costPerNight},   {"SPEND", spentToday},      {"LIKED", liked},
    {"DISLIKED", disliked},      {"COMMENTS", comments},     {"NAME", personName},
    {"ADDRESS", address},        {"POSTCODE", postcode},     {"PHONE", phone},
};

}  // namespace

std::vector<int> knownResponseWeights(const std::string& name, const std::vector<std::string>& codes,
                                      FieldContext& c) {
    // While PURPOSE is blank, the ACCOM question below gets its general row.
    const std::string& purpose = c.draft.answerOf("PURPOSE");
    if (name == "SITE") return byCode(codes, {{"H", 30}, {"B", 30}, {"O", 25}, {"D", 15}});
    if (name == "COUNTRY")
        return byCode(codes, {{"UK", 32}, {"DE", 24}, {"NL", 18}, {"FR", 10}, {"SC", 9}, {"XX", 7}});
    if (name == "FIRSTVIS") return byCode(codes, {{"Y", 35}, {"N", 65}});
    if (name == "PURPOSE") return byCode(codes, {{"1", 58}, {"2", 14}, {"3", 7}, {"4", 9}, {"5", 12}});
    if (name == "ACCOM") {
        // C has weight 0 but must stay in the table, since byCode gives up on a code it cannot
        // find.
        if (purpose == "3") return byCode(codes, {{"H", 70}, {"G", 15}, {"S", 5}, {"C", 0}, {"F", 5}, {"O", 5}});
        if (purpose == "2") return byCode(codes, {{"H", 5}, {"G", 5}, {"S", 5}, {"C", 3}, {"F", 80}, {"O", 2}});
        return byCode(codes, {{"H", 28}, {"G", 20}, {"S", 28}, {"C", 16}, {"F", 5}, {"O", 3}});
    }
    if (name == "TRANSP") {
        const std::string& country = c.draft.answerOf("COUNTRY");
        // Weights are relative and need not reach 100: for UK they add up to 90, so code 1 has 52
        // parts in 90.
        int ferry = country == "UK" ? 2 : 12, plane = country == "XX" ? 45 : 9;
        return byCode(codes, {{"1", 52}, {"2", 9}, {"3", 13}, {"4", ferry}, {"5", plane}, {"9", 5}});
    }
    if (name == "AGAIN") {
        static constexpr int Yes[] = {20, 55, 75}, Maybe[] = {45, 35, 20}, No[] = {35, 10, 5};
        int m = moodIndex(c);
        // Each mood's column adds up to 100, for example 20 + 45 + 35 for mood 0.
        return byCode(codes, {{"Y", Yes[m]}, {"M", Maybe[m]}, {"N", No[m]}});
    }
    if (name == "CONTACT") return byCode(codes, {{"Y", 40}, {"N", 60}});
    // The SKIP question before the stay: a day out is mostly a day visit.
    if (codes == std::vector<std::string>{"ARRIVAL", "ARRTIME"})
        return purpose == "5" ? std::vector<int>{8, 92} : std::vector<int>{85, 15};
    return {};
}

std::vector<int> knownMentionChances(const std::string& name, const std::vector<std::string>& codes,
                                     FieldContext& c) {
    // These are separate chances rather than shares, so their sum of 131 is in order: a visitor
    // may name several sources or none.
    if (name == "SOURCE")
        return byCode(codes, {{"T", 20}, {"F", 45}, {"G", 25}, {"A", 15}, {"B", 20}, {"O", 6}});
    if (name == "ACTIV") {
        bool festival = c.draft.answerOf("PURPOSE") == "4";
        bool beach = c.draft.answerOf("SITE") == "B";
        return byCode(codes, {{"S", beach ? 85 : 60},
                              {"W", 55},
                              {"C", 20},
                              {"B", 30},
                              {"F", 10},
                              {"M", 25},
                              {"E", festival ? 90 : 12},
                              {"R", 70},
                              {"H", 50}});
    }
    return {};
}

std::optional<std::string> knownTypedAnswer(const std::string& name, FieldContext& c) {
    // An empty string from a rule is an answer, left blank on purpose; nullopt means that no rule
    // has this name.
    for (const TypedRule& r : TypedRules)
        if (name == r.name) return r.answer(c);
    return std::nullopt;
}

}  // namespace qx::example
