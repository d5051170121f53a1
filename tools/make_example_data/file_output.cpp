/*
 * Writes the bytes to a scratch file beside the target and swaps it in only after both write and
 * close succeed. On failure the scratch file is removed and the first error code becomes the
 * message.
 */
#include "file_output.h"

#include "devices/output_channel.h"
#include "platform/file.h"
#include "platform/file_replace.h"
#include "platform/files.h"

namespace qx::example {

namespace {
constexpr int AccessDenied = 5;
constexpr int ShortWrite = 250;
}  // namespace

bool writeWholeFile(const std::string& name, std::span<const std::uint8_t> bytes, std::string& problem) {
    auto fail = [&](int code) {
        problem = name + ": " + devices::ioErrorMessage(code);
        return false;
    };
    std::string target = platform::replaceTarget(name);
    if (target.empty() || platform::directoryExists(target)) return fail(AccessDenied);
    std::string scratch = platform::scratchNameBeside(target);
    platform::File out;
    if (!out.open(scratch, platform::File::Mode::Create)) return fail(platform::lastIoResult());
    const auto size = static_cast<std::int64_t>(bytes.size());
    int code = 0;
    // An incomplete write may set no error; ShortWrite then keeps code from staying 0 and letting
    // the replacement go ahead.
    if (out.write(bytes.data(), size) != size) code = platform::lastIoResult() != 0 ? platform::lastIoResult() : ShortWrite;
    if (!out.close() && code == 0) code = platform::lastIoResult();
    if (code == 0 && !platform::replaceFile(scratch, target)) code = platform::lastIoResult();
    if (code != 0) {
        platform::removeFile(scratch);
        return fail(code);
    }
    return true;
}

}  // namespace qx::example
