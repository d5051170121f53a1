// Feeds arbitrary bytes to the database header and descriptor reader as the
// start of a file. Beyond the sanitizers' checks it holds the reader to what
// the record code relies on: the fields filling the record exactly, the
// records after the descriptors and their terminator, the integrity field
// only as the record's last byte, and a header it accepts writes back
// (for a sound field list) to bytes it accepts again.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "db/header.h"
#include "db/header_writer.h"
#include "db/record_layout.h"

namespace {

using namespace qx::db;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    HeaderInfo info;
    HeaderVerdict v = readHeader(bytes, info);
    if (v != HeaderVerdict::Valid) return 0;
    check(info.headerLength >= 33 && static_cast<std::size_t>(info.headerLength) <= size);
    check(info.recordLength >= 1);
    check(info.fieldCount == static_cast<int>(info.fields.size()));
    check(info.fieldCount <= (info.headerLength - 33) / 32);
    int position = 2;
    for (const FieldDef& f : info.fields) {
        check(f.position == position && f.name.size() <= 10);
        position += f.width;
    }
    check(position - 1 == info.recordLength);
    check(info.headerLength >= 33 + 32 * info.fieldCount && data[32 + 32 * info.fieldCount] == 0x0D);
    if (info.hasEndMarkField) check(info.fields.back().position == info.recordLength);

    // Reach every field of the record the rest of the input makes.
    RecordLayout layout = layoutOf(info);
    std::vector<std::uint8_t> record = blankRecord(layout);
    auto rest = bytes.subspan(static_cast<std::size_t>(info.headerLength));
    for (std::size_t i = 0; i < rest.size() && i < record.size(); ++i) record[i] = rest[i];
    for (const FieldDef& f : info.fields) check(fieldText(record, f).size() == static_cast<std::size_t>(f.width));
    (void)recordCount(layout, static_cast<std::int64_t>(size));

    std::vector<std::uint8_t> again;
    if (buildHeader(info.fields, info.lastUpdate(), again) == LayoutProblem::None) {
        HeaderInfo back;
        check(readHeader(again, back) == HeaderVerdict::Valid);
        check(back.fields.size() == info.fields.size());
        for (std::size_t i = 0; i < info.fields.size(); ++i)
            check(back.fields[i].name == info.fields[i].name && back.fields[i].width == info.fields[i].width);
    }
    return 0;
}
