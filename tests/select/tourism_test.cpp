// The example study's 300 cases: counts the conditions give, checked
// against counts taken from the database file's bytes directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>

#include "select/condition_commands.h"
#include "select/operators.h"
#include "select_fixture.h"

namespace qx::select {
namespace {

namespace fs = std::filesystem;

// Runs conditions over the example study and checks each count against a second one made without
// the database code. The fixture compiles the study's survey, opens a scratch copy of its data
// file and reads the same bytes into a small separate parser. Each step then sets a condition and
// compares the program's active count with a plain test on the raw fields. The example files are
// found from the path of this source file, three levels up, so the source tree must be present at
// run time.
fs::path examples() { return fs::path(__FILE__).parent_path().parent_path().parent_path() / "examples"; }

// The records of a dBase file read straight from its bytes: the header
// and record lengths, the descriptors, and each record's fields by name.
class RawDatabase {
public:
    explicit RawDatabase(const std::string& bytes) : bytes_(bytes) {
        // Two bytes, low one first: 0x2C 0x01 gives 300. The casts keep bytes above 127 from
        // turning negative.
        auto u16 = [&](std::size_t at) { return static_cast<unsigned char>(bytes_[at]) | static_cast<unsigned char>(bytes_[at + 1]) << 8; };
        headerLength_ = static_cast<std::size_t>(u16(8));
        recordLength_ = static_cast<std::size_t>(u16(10));
        // Byte 0 of each record is the deletion mark, so the first field starts at 1.
        std::size_t position = 1;
        // Descriptors are 32 bytes each and follow the 32 byte file header; a carriage return ends
        // them.
        for (std::size_t at = 32; at + 32 <= headerLength_ && bytes_[at] != '\r'; at += 32) {
            std::string name = bytes_.substr(at, 11);
            // The name is padded with zero bytes, which must go or the lookup by name would fail.
            name = name.substr(0, name.find('\0'));
            const auto width = static_cast<unsigned char>(bytes_[at + 16]);
            fields_[name] = {position, width};
            // Descriptors give only widths, so each start is the sum of those before: widths 2 and
            // 8 put the third field at 11.
            position += width;
        }
    }
    // Counts deleted records too. The division drops a remainder shorter than a record, such as an
    // end mark.
    std::size_t count() const { return (bytes_.size() - headerLength_) / recordLength_; }
    // Undeleted records for which the test holds.
    int countLive(const std::function<bool(const std::function<std::string(const char*)>&)>& test) const {
        int n = 0;
        for (std::size_t k = 0; k < count(); ++k) {
            const std::string record = bytes_.substr(headerLength_ + k * recordLength_, recordLength_);
            if (record[0] == '*') continue;
            // Returns the full width with its padding. A misspelt name throws instead of quietly
            // counting nothing.
            auto field = [&](const char* name) {
                const auto& [at, width] = fields_.at(name);
                return record.substr(at, width);
            };
            n += test(field);
        }
        return n;
    }

private:
    std::string bytes_;
    std::size_t headerLength_ = 0, recordLength_ = 1;
    std::map<std::string, std::pair<std::size_t, std::size_t>> fields_;
};

using Field = std::function<std::string(const char*)>;

class Tourism : public test::SelectTest {
protected:
    void SetUp() override {
        SelectTest::SetUp();
        ASSERT_TRUE(survey::compileSurvey((examples() / "tourism.sur").string()));
        // A copy, so that nothing can touch the checked-in file.
        fs::copy_file(examples() / "tourism.dat", dir / "tourism.dat");
        ASSERT_TRUE(db::openMainDatabase(base + "tourism.dat"));
        ASSERT_TRUE(db::loadCases());
        raw = std::make_unique<RawDatabase>(slurp(dir / "tourism.dat"));
    }
    SelectResult make(const char* field, Combination c, int op, std::string value) {
        return makeCondition(fieldNo(field), c, op, std::move(value));
    }
    std::uint32_t active() const { return mainDb().activeCases.activeCount; }
    // For a text of spaces only, the search gives npos and adding 1 wraps to 0, so the result is
    // empty.
    static std::string trimmed(std::string s) { return s.substr(0, s.find_last_not_of(' ') + 1); }
    // Leading spaces are skipped, but a blank text throws, so callers test blank first.
    static int number(const std::string& s) { return std::stoi(s); }
    static bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

    std::unique_ptr<RawDatabase> raw;
};

TEST_F(Tourism, CountsAgreeWithTheFile) {
    ASSERT_EQ(raw->count(), 300u);
    const int live = raw->countLive([](const Field&) { return true; });
    // 13 of the 300 records are deleted.
    EXPECT_EQ(live, 287);
    EXPECT_EQ(active(), static_cast<std::uint32_t>(live));

    // COUNTRY's first response is UK, United_Kingdom.
    ASSERT_EQ(make("COUNTRY", Combination::If, OpIs, "\x01"), SelectResult::Done);
    const int uk = raw->countLive([](const Field& f) { return f("COUNTRY") == "UK"; });
    // Guards against an agreement that means nothing because both counts are zero.
    EXPECT_GT(uk, 0);
    EXPECT_EQ(active(), static_cast<std::uint32_t>(uk));
    ASSERT_EQ(notIf(), SelectResult::Done);
    // The negation covers the undeleted cases only, including those whose country is blank.
    EXPECT_EQ(active(), static_cast<std::uint32_t>(live - uk));

    // Swimming (S, response 1) and coming again (Y).
    ASSERT_EQ(make("ACTIV", Combination::If, OpAnyOf, "\x01"), SelectResult::Done);
    ASSERT_EQ(make("AGAIN", Combination::AndIf, OpIs, "\x01"), SelectResult::Done);
    EXPECT_EQ(active(), static_cast<std::uint32_t>(raw->countLive([](const Field& f) {
                  return f("ACTIV").find('S') != std::string::npos && f("AGAIN") == "Y";
              })));

    // Swimming, walking and restaurants (S, W, R: responses 1, 2, 8), nothing else.
    ASSERT_EQ(make("ACTIV", Combination::If, OpAllOfOnly, "\x01\x02\x08"), SelectResult::Done);
    const int swr = raw->countLive([](const Field& f) {
        std::string a = trimmed(f("ACTIV"));
        // The letters may be stored in any order, so they are sorted before comparing: "WRS"
        // becomes "RSW".
        std::sort(a.begin(), a.end());
        return a == "RSW";
    });
    EXPECT_GT(swr, 0);
    EXPECT_EQ(active(), static_cast<std::uint32_t>(swr));

    // Four to seven nights, or beaches liked.
    ASSERT_EQ(make("NIGHTS", Combination::If, OpInRange, "4 7"), SelectResult::Done);
    ASSERT_EQ(make("LIKED", Combination::OrIf, OpContains, "beach"), SelectResult::Done);
    EXPECT_EQ(active(), static_cast<std::uint32_t>(raw->countLive([](const Field& f) {
                  const std::string nights = f("NIGHTS");
                  // The blank test comes first, so that an unanswered question is out of range and
                  // never reaches the number conversion.
                  const bool inRange = !blank(nights) && number(nights) >= 4 && number(nights) <= 7;
                  std::string liked = f("LIKED");
                  for (char& c : liked) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                  return inRange || liked.find("BEACH") != std::string::npos;
              })));

    // Arrived in July 1995; then everyone else.
    ASSERT_EQ(make("ARRIVAL", Combination::If, OpInRange, "19950701 19950731"), SelectResult::Done);
    // Dates are stored as YYYYMMDD, so the prefix covers 1 to 31 July, matching a range that
    // includes both its ends.
    const int july = raw->countLive([](const Field& f) { return f("ARRIVAL").rfind("199507", 0) == 0; });
    EXPECT_GT(july, 0);
    EXPECT_EQ(active(), static_cast<std::uint32_t>(july));
    ASSERT_EQ(notIf(), SelectResult::Done);
    EXPECT_EQ(active(), static_cast<std::uint32_t>(live - july));

    // Deleted cases stay out whatever the conditions.
    for (std::uint32_t n = 1; n <= mainDb().caseCount; ++n) {
        const std::uint8_t status = db::getCaseStatus(mainDb(), n);
        if (status & db::StatusDeleted) {
            // The status must be exactly the deleted flag, with nothing added by the conditions,
            // even after a NOTIF.
            EXPECT_EQ(status, db::StatusDeleted) << n;
        }
    }
}

}  // namespace
}  // namespace qx::select
