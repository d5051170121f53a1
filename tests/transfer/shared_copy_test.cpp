// A copy into a database that other stations are appending to at the same
// time: processes saving new cases through the entry form's save while
// this one copies; no case is lost or torn and the count holds them all.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "db/bytes.h"
#include "db/save_case.h"
#include "support/station_processes.h"
#include "transfer/record_copy.h"
#include "transfer_fixture.h"

namespace qx::transfer {
namespace {

using test::Bytes;

constexpr int Stations = 2;
constexpr int SavesEach = 200;
constexpr int Copied = 6000;  // several batches and read-ahead pieces of the copy

// The name of station s's n-th case (built by appending: GCC 12 warns
// falsely about "literal" + std::string here).
std::string stationCaseName(int s, int n) {
    std::string name = "S";
    name.append(std::to_string(s)).append("-").append(std::to_string(n));
    return name;
}

// One station: SavesEach new cases named S<station>-<n>, saved one by one.
int runStation(const std::string& fileName, int station) {
    db::resetWorkspaceState();
    db::DatabaseHandle handle;
    if (!db::openDatabase(handle, fileName, db::OpenMode::Main)) return 10;
    int n = 0;
    db::SaveRequest request;
    request.mode = db::EntryMode::Append;
    request.buildRecord = [&](std::span<std::uint8_t> record) {
        db::putFieldText(record, handle.fields[0], stationCaseName(station, n));
        db::putFieldText(record, handle.fields[2], std::to_string(n));
    };
    for (; n < SavesEach; ++n) {
        request.caseModified = true;
        if (!db::saveCase(handle, request, db::SaveDefault, 0)) return 20;
    }
    return 0;
}

class SharedCopyTest : public test::TransferTest {};

TEST_F(SharedCopyTest, StationsAppendingDuringACopyLoseAndTearNoCase) {
    std::string from = write("from.dat", databaseBytes(test::peopleFields(), test::people(Copied)));
    std::string to = write("shared.dat", databaseBytes(test::peopleFields(), {}));
    std::vector<pid_t> children = qx::test::startStations(Stations, [&](int s) { return runStation(to, s); });
    ASSERT_EQ(children.size(), static_cast<std::size_t>(Stations));
    // The copy starts once the stations have saved some cases, and they go
    // on saving while it runs.
    for (int tries = 0; tries < 2000 && read(to).size() < 161 + 20 * 14; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    db::DatabaseHandle source = open(from);
    db::DatabaseHandle destination = open(to);
    CopyJob job;
    job.source = &source;
    job.destination = &destination;
    job.plan = matchFieldsByName(source.fields, destination.fields);
    const std::uint32_t copied = copyRecords(job);
    for (int status : qx::test::waitForStations(children)) EXPECT_EQ(status, 0) << "a station process";
    EXPECT_EQ(copied, static_cast<std::uint32_t>(Copied));

    const Bytes bytes = read(to);
    const int total = Copied + Stations * SavesEach;
    const auto recordLength = static_cast<std::size_t>(destination.recordLength);
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(destination.headerLength) + total * recordLength);
    EXPECT_EQ(db::le32(bytes, 4), static_cast<std::uint32_t>(total));
    std::vector<int> next(Stations, 0);
    int nextCopied = 1;
    int firstCopied = 0;
    for (int n = 1; n <= total; ++n) {
        std::span<const std::uint8_t> r(bytes.data() + destination.caseOffset(static_cast<std::uint32_t>(n)), recordLength);
        ASSERT_EQ(r.front(), ' ') << "case " << n;
        ASSERT_EQ(r.back(), db::EndMarkByte) << "case " << n;
        std::string name(db::fieldText(r, destination.fields[0]));
        name = name.substr(0, name.find(' '));
        if (name[0] == 'S') {
            int s = name[1] - '0';
            ASSERT_TRUE(s >= 0 && s < Stations) << name;
            ASSERT_EQ(name, stationCaseName(s, next[static_cast<std::size_t>(s)]++));
        } else {
            if (firstCopied == 0) firstCopied = n;
            // The copy holds the end of the file: its cases arrive as one run.
            ASSERT_EQ(n, firstCopied + nextCopied - 1) << name;
            ASSERT_EQ(name, std::string("P").append(std::to_string(nextCopied++)));
        }
    }
    EXPECT_EQ(nextCopied - 1, Copied);
    for (int s : next) EXPECT_EQ(s, SavesEach);
}

}  // namespace
}  // namespace qx::transfer
