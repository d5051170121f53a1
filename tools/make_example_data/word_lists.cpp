/*
 * Holds the fixed phrases, names and address templates for made-up answers and hands them out as
 * views, without copying. Phrase lists have an accessor each, while names, streets and towns are
 * grouped by country and reached through countryWords. The arrays are constant and last for the
 * whole run, so the views and references stay valid. The texts keep to plain ASCII, one byte to a
 * character.
 */
#include "word_lists.h"

#include <array>

namespace qx::example {

namespace {

// The length of a list takes part in the draw, so adding a word changes what an existing seed
// gives. A draw four tenths of the way along picks index 2, PDL, from these six, but would pick
// index 3 from eight.
constexpr const char* Initials[] = {"JMB", "AKS", "PDL", "RTW", "CEH", "MOL"};

// Phrases are picked without a look at the case's other answers, so each has to make sense by
// itself.
constexpr const char* Business[] = {
    "Sales meeting at the harbour office", "Marine engineering conference", "Fish market trade fair",
    "Hotel and catering seminar",           "Visiting a customer",           "The autumn boat show",
    "Meeting at the regional council",      "Servicing cranes at the port",  "Training course at the college",
    "Wind farm survey",
};

constexpr const char* Accommodation[] = {
    "Sailing boat in the marina", "Youth hostel",       "Motorhome on the harbour car park",
    "Our own holiday home",      "Farm holiday",       "Houseboat",
    "Room above the pub",        "Staff flat at work",
};

constexpr const char* Travel[] = {
    "Bicycle", "Motorbike", "Our own sailing boat", "On foot along the coast path", "Hitch-hiking",
    "Taxi from the airport",
};

// All sixteen are equally likely. With the 55 % fill of the lowest mood, a given phrase turns up
// in about 3.4 % of those cases.
constexpr const char* Liked[] = {
    "The beaches",
    "Friendly people everywhere",
    "Fresh fish at the harbour",
    "Walking along the cliffs",
    "The old town and its little shops",
    "Peace and quiet",
    "Clean sea and sandy beaches",
    "The festival in the harbour",
    "Boat trip to the seal colony",
    "Good weather all week",
    "The view from the lighthouse",
    "The harbour and its fishing boats",
    "Cycling on the old railway line",
    "The museum of the fishing fleet",
    "Sunsets over the bay",
    "Everything!",
};

// Mood decides how often this question is filled, not which phrase is used, so "Nothing really"
// can come from a visitor in any mood.
constexpr const char* Disliked[] = {
    "Parking is hard to find",
    "Too crowded at the weekend",
    "Prices in the restaurants",
    "Not enough litter bins on the beach",
    "The last bus leaves too early",
    "Seaweed on the main beach",
    "Noise at night in the old town",
    "The signposts are confusing",
    "Rain!",
    "Nothing really",
    "Queues at the ferry",
    "Dogs on the beach",
    "Shops close early on Sunday",
    "Roadworks on the coast road",
};

// Some entries hold two sentences, and these are among the longest typed answers, so they are the
// ones to check against a narrow comment field.
constexpr const char* Comments[] = {
    "More cycle paths along the coast would be lovely.",
    "Please keep the information desk open on Sundays.",
    "A map of the walking routes in other languages would help.",
    "We will tell our friends about this place.",
    "The beach showers did not work. Otherwise a wonderful week.",
    "Buses to the villages should run in the evening too.",
    "More toilets near the harbour, please.",
    "Thank you for a lovely holiday. We hope to come back next summer.",
    "The staff at the information desk were very helpful.",
    "It would be nice to have more benches along the promenade.",
    "Cheaper parking for day visitors would bring more people to the old town.",
    "Keep the old town as it is!",
    "Lifeguards on the smaller beaches would make us feel safer with the children.",
    "Please put the festival dates on the brochure earlier in the year.",
};

constexpr const char* Remarks[] = {
    "Very good", "All fine", "Could be better", "Nothing to add", "Excellent", "Too expensive",
    "Friendly staff", "Will recommend it", "Not sure", "Good value",
};

// First and last names are drawn separately, so eight of each make 64 different full names.
constexpr const char* UkFirst[] = {"James", "Sarah", "David", "Emma", "Peter", "Helen", "Michael", "Claire"};
constexpr const char* UkLast[] = {"Smith", "Jones", "Taylor", "Brown", "Wilson", "Evans", "Walker", "Hughes"};
constexpr const char* UkStreets[] = {"Mill Lane", "Church Street", "Station Road", "Park Avenue", "High Street",
                                     "Victoria Road"};
// Only "#" and "@" are replaced, so the fixed letters and dialling codes keep postcode and phone
// tied to the town. A country needs at least one town, because the town is chosen by a remainder
// on the list's length. All six countries list six towns, so a setting's number lands on the same
// position in any of them.
constexpr HomeTown UkTowns[] = {
    {"Exeter", "EX# #@@", "01392 ######"},  {"Leeds", "LS# #@@", "0113 #######"},
    {"Bristol", "BS# #@@", "0117 #######"}, {"Norwich", "NR# #@@", "01603 ######"},
    {"Reading", "RG# #@@", "0118 #######"}, {"York", "YO# #@@", "01904 ######"},
};

constexpr const char* DeFirst[] = {"Thomas", "Sabine", "Michael", "Petra", "Stefan", "Anja", "Klaus", "Birgit"};
constexpr const char* DeLast[] = {"Schmidt", "Schneider", "Fischer", "Weber", "Wagner", "Becker", "Hoffmann", "Koch"};
// The number follows the street for this country: 7 with Lindenweg and the first town gives
// "Lindenweg 7, Hamburg".
constexpr const char* DeStreets[] = {"Hauptstrasse", "Lindenweg", "Bahnhofstrasse", "Gartenstrasse", "Schulweg"};
constexpr HomeTown DeTowns[] = {
    {"Hamburg", "22###", "040 #######"},   {"Hannover", "30###", "0511 ######"},
    {"Kiel", "24###", "0431 ######"},      {"Bremen", "28###", "0421 ######"},
    {"Dortmund", "44###", "0231 ######"},  {"Frankfurt", "60###", "069 #######"},
};

constexpr const char* NlFirst[] = {"Jan", "Anke", "Pieter", "Marieke", "Willem", "Sanne", "Joost", "Femke"};
// Names are joined by a single space, so the small prefixes are stored as part of the last name:
// "Joost de Vries".
constexpr const char* NlLast[] = {"de Vries", "Jansen", "Bakker", "Visser", "Smit", "van Dijk", "Mulder", "Bos"};
constexpr const char* NlStreets[] = {"Kerkstraat", "Dorpsstraat", "Molenweg", "Stationsplein", "Wilhelminalaan"};
constexpr HomeTown NlTowns[] = {
    {"Amsterdam", "10## @@", "020 #######"}, {"Utrecht", "35## @@", "030 #######"},
    {"Rotterdam", "30## @@", "010 #######"}, {"Groningen", "97## @@", "050 #######"},
    {"Haarlem", "20## @@", "023 #######"},   {"Leiden", "23## @@", "071 #######"},
};

constexpr const char* FrFirst[] = {"Pierre", "Marie", "Jean", "Sophie", "Nicolas", "Isabelle", "Luc", "Claire"};
constexpr const char* FrLast[] = {"Martin", "Bernard", "Dubois", "Durand", "Leroy", "Moreau", "Petit", "Roux"};
// The number goes in front here, which is why the entries start in lower case: "8 rue du Port,
// Rennes".
constexpr const char* FrStreets[] = {"rue de la Paix", "avenue Jean Jaures", "rue du Port", "place de l'Eglise",
                                     "rue Victor Hugo"};
// A postcode without a placeholder is copied as it stands and costs no draw, so Rennes has 35000
// in every case, while "750##" for Paris varies in its last two digits.
constexpr HomeTown FrTowns[] = {
    {"Rennes", "35000", "02 99 ## ## ##"}, {"Nantes", "44000", "02 40 ## ## ##"},
    {"Lille", "59000", "03 20 ## ## ##"},  {"Paris", "750##", "01 ## ## ## ##"},
    {"Caen", "14000", "02 31 ## ## ##"},   {"Rouen", "76000", "02 35 ## ## ##"},
};

constexpr const char* ScFirst[] = {"Lars", "Ingrid", "Erik", "Karin", "Anders", "Sofie", "Nils", "Astrid"};
constexpr const char* ScLast[] = {"Andersson", "Hansen", "Johansson", "Nielsen", "Larsen", "Berg", "Lund", "Dahl"};
constexpr const char* ScStreets[] = {"Storgatan", "Kirkevej", "Strandvagen", "Skolegade", "Parkveien"};
// The country prefix is plain text in the template: "DK-8###" may become "DK-8274", and the 8
// after +45 stays too.
constexpr HomeTown ScTowns[] = {
    {"Aarhus", "DK-8###", "+45 8### ####"},  {"Odense", "DK-5###", "+45 6### ####"},
    {"Bergen", "N-5###", "+47 55 ## ## ##"}, {"Stavanger", "N-40##", "+47 51 ## ## ##"},
    {"Uppsala", "S-753 ##", "+46 18 ### ###"}, {"Stockholm", "S-111 ##", "+46 8 ### ####"},
};

constexpr const char* XxFirst[] = {"John", "Mary", "Robert", "Linda", "Paul", "Anne", "Mark", "Karen"};
constexpr const char* XxLast[] = {"Murphy", "Kelly", "Miller", "Clarke", "Meier", "Peeters", "Walsh", "King"};
constexpr const char* XxStreets[] = {"Main Street", "Harbour Road", "Elm Street", "Queen Street", "Lake Drive"};
// Digits written out are kept like letters, so "M5V #@#" may become "M5V 3K8" and "NSW 2000" does
// not vary.
constexpr HomeTown XxTowns[] = {
    {"Dublin", "D02 @###", "+353 1 #######"}, {"Boston", "MA 021##", "+1 617 #######"},
    {"Toronto", "M5V #@#", "+1 416 #######"}, {"Sydney", "NSW 2000", "+61 2 ########"},
    {"Zurich", "CH-80##", "+41 44 #######"},  {"Brussels", "B-10##", "+32 2 #######"},
};

// XX must stay last, since countryWords falls back to the last entry. The values follow the order
// of the struct's members; first names, last names and streets share one type, so swapping two of
// them would still compile.
const std::array<CountryWords, 6> Countries = {{
    {"UK", UkFirst, UkLast, UkStreets, true, UkTowns},
    {"DE", DeFirst, DeLast, DeStreets, false, DeTowns},
    {"NL", NlFirst, NlLast, NlStreets, false, NlTowns},
    {"FR", FrFirst, FrLast, FrStreets, true, FrTowns},
    {"SC", ScFirst, ScLast, ScStreets, false, ScTowns},
    {"XX", XxFirst, XxLast, XxStreets, true, XxTowns},
}};

}  // namespace

// The array turns into a span that carries its own length, so a list can grow without a count to
// update here.
WordList interviewerInitials() { return Initials; }
WordList businessReasons() { return Business; }
WordList otherAccommodation() { return Accommodation; }
WordList otherTravel() { return Travel; }
WordList likedMost() { return Liked; }
WordList likedLeast() { return Disliked; }
WordList furtherComments() { return Comments; }
WordList generalRemarks() { return Remarks; }

// Codes are compared exactly, so a blank or lower-case code gets the XX entry. The caller thus has
// a usable country even before COUNTRY is answered.
const CountryWords& countryWords(const std::string& code) {
    for (const CountryWords& c : Countries)
        if (code == c.code) return c;
    return Countries.back();
}

}  // namespace qx::example
