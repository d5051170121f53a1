// The database check's scan of the records, the field layout listing and
// the renaming of fields in a header, the last read back by other dBase
// readers where they are installed.
#include <gtest/gtest.h>

#include "support/external_readers.h"
#include "transfer/database_check.h"
#include "transfer/field_layout.h"
#include "transfer/rename_fields.h"
#include "transfer_fixture.h"

namespace qx::transfer {
namespace {

using test::Bytes;
using test::people;
using test::peopleFields;

class DatabaseToolsTest : public test::TransferTest {};

// Which files the check passes and where it stops.
TEST_F(DatabaseToolsTest, TheCheckStopsAtTheFirstDamagedRecord) {
    struct Case {
        const char* what;
        std::function<void(Bytes&, std::size_t firstRecord)> spoil;
        std::uint32_t counted;
        bool damaged;
    } cases[] = {
        {"healthy", [](Bytes&, std::size_t) {}, 5, false},
        {"cut in its last record", [](Bytes& b, std::size_t) { b.resize(b.size() - 6); }, 4, false},
        {"an end-of-file byte after the last record", [](Bytes& b, std::size_t) { b.push_back(0x1A); }, 5, false},
        {"a flag overwritten in record 3", [](Bytes& b, std::size_t at) { b[at + 2 * 14] = 'Q'; }, 3, true},
        {"a flag overwritten in the last record", [](Bytes& b, std::size_t at) { b[at + 4 * 14] = 'Q'; }, 5, true},
        {"a zero flag", [](Bytes& b, std::size_t at) { b[at + 14] = 0; }, 2, true},
        {"an end mark lost in record 2", [](Bytes& b, std::size_t at) { b[at + 2 * 14 - 1] = ' '; }, 2, true},
    };
    for (const Case& c : cases) {
        Bytes b = databaseBytes(peopleFields(), people(5));
        db::DatabaseHandle probe = open(write("probe.dat", b));
        c.spoil(b, static_cast<std::size_t>(probe.headerLength));
        std::string path = write("check.dat", b);
        db::DatabaseHandle h = open(path);
        platform::File f;
        ASSERT_TRUE(f.open(path, platform::File::Mode::Read));
        std::vector<std::uint32_t> good;
        RecordScan scan = scanRecords(f, h, f.size(), [&](std::uint32_t n) { good.push_back(n); });
        EXPECT_EQ(scan.counted, c.counted) << c.what;
        EXPECT_EQ(scan.damaged, c.damaged) << c.what;
        EXPECT_EQ(scanShowsDamage(scan, h.caseCount), c.damaged) << c.what;
        EXPECT_EQ(good.size(), c.counted - (c.damaged ? 1 : 0)) << c.what;
    }
}

TEST(DatabaseCheck, AStopBeforeTheTotalIsDamageUnlessAnotherStationHeldTheFile) {
    struct Case {
        RecordScan scan;
        std::uint32_t total;
        bool damage;
    } cases[] = {
        {{5, false, 0}, 5, false},
        {{5, false, 250}, 5, false},  // the partial record after the last whole one
        {{3, false, 5}, 5, true},     // a read error inside the data
        {{3, false, 162}, 5, false},  // a sharing conflict
        {{3, true, 0}, 5, true},
    };
    for (const Case& c : cases) EXPECT_EQ(scanShowsDamage(c.scan, c.total), c.damage) << c.scan.counted << " " << c.scan.stopCode;
}

TEST_F(DatabaseToolsTest, TheLayoutListsTheTotalsAndEveryFieldButTheIntegrityField) {
    db::DatabaseHandle h = open(write("people.dat", databaseBytes(peopleFields(), people(7))));
    EXPECT_EQ(layoutLines(h), (std::vector<std::string>{
                                  "* Total cases = 7",
                                  "* Total fields = 3     header = 161",
                                  "* Record length = 14",
                                  "*  Fieldname   (Type Length) ",
                                  "",
                                  "NAME           (C    8 )",
                                  "SEX            (C    1 )",
                                  "AGE            (N    3 )",
                              }));
}

TEST(RenameFields, TypedNamesAreStoredUpperCasedAndCut) {
    struct Case {
        const char *typed, *stored;
    } cases[] = {{"years", "YEARS"}, {"  age2 ", "AGE2"}, {"averyverylongname", "AVERYVERYL"}, {"", ""}, {"   ", ""},
                 {"a b", ""}, {"tab\there", ""}};
    for (const Case& c : cases) EXPECT_EQ(storedFieldName(c.typed), c.stored) << c.typed;
}

TEST(RenameFields, OnlyTheNamesAndTheReservedBytesOfTheDescriptorsChange) {
    Bytes d(3 * 32, 0x55);
    const std::string old[] = {"NAME", "AGE", "\xAF"};
    for (int k = 0; k < 3; ++k) {
        std::fill_n(d.begin() + 32 * k, 11, 0);
        std::copy(old[k].begin(), old[k].end(), d.begin() + 32 * k);
    }
    Bytes before = d;
    renameDescriptors(d, {"", "YEARS", ""});
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < 32; ++i) {
            std::size_t at = static_cast<std::size_t>(32 * k + i);
            if (i == 18 || i == 19) EXPECT_EQ(d[at], 0) << k << ":" << i;
            else if (k == 1 && i < 11) EXPECT_EQ(d[at], i < 5 ? std::string("YEARS")[static_cast<std::size_t>(i)] : 0) << i;
            else EXPECT_EQ(d[at], before[at]) << k << ":" << i;
        }
    }
}

// reName fields end to end: AGE becomes YEARS in the header, the records
// stay byte for byte, and other readers see the new name; No (the default)
// leaves the file untouched.
TEST_F(DatabaseToolsTest, RenamingChangesOnlyTheHeader) {
    for (bool save : {false, true}) {
        std::string path = write("PEOPLE.DAT", databaseBytes(peopleFields(), people(3)));
        Bytes before = read(path);
        ext(0x4D);  // Right: the file list shows PEOPLE.DAT first; Enter picks it
        rec->screens.clear();
        key('\r');
        ext(0x50);  // Down to AGE in the field list
        ext(0x50);
        key('\r');
        key(27);  // Esc empties "Change name to"
        text("years\r");
        key(27);                      // no more names
        key(save ? 'y' : '\r');       // "Save name changes?": No is highlighted
        renameFields(base);
        Bytes after = read(path);
        ASSERT_EQ(after.size(), before.size());
        std::size_t descriptor = 32 + 2 * 32;
        if (save) {
            EXPECT_EQ(std::string(after.begin() + descriptor, after.begin() + descriptor + 6), std::string("YEARS\0", 6));
            Bytes expected = before;
            std::copy_n(after.begin() + descriptor, 11, expected.begin() + descriptor);
            EXPECT_EQ(after, expected);
        } else {
            EXPECT_EQ(after, before);
        }
    }
    std::string gdal = test::ogrinfoListing(base + "PEOPLE.DAT");
    if (!gdal.empty()) {
        EXPECT_NE(gdal.find("Feature Count: 3"), std::string::npos) << gdal;
        EXPECT_NE(gdal.find("YEARS (Integer) = 23"), std::string::npos) << gdal;
    }
    std::string py = qx::test::pythonWithDbfread();
    if (py.empty()) GTEST_SKIP() << "dbfread is not installed";
    EXPECT_EQ(test::dbfreadListing(py, base + "PEOPLE.DAT", "YEARS"), "['NAME', 'SEX', 'YEARS'] ['21', '22', '23']\n");
}

}  // namespace
}  // namespace qx::transfer
