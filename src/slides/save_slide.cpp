#include "slides/save_slide.h"

#include "db/bytes.h"
#include "devices/output_channel.h"
#include "platform/files.h"
#include "platform/memory_info.h"
#include "plotcode/graph_builder.h"
#include "slides/slide_file.h"
#include "slides/slide_state.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace qx::slides {

namespace {

constexpr std::size_t kPayloadStart = plotcode::kPayloadBase + 1;

// The file the slide goes to: the one chosen earlier (unless the user asks
// for another), else asked for. False when the user gave up.
bool chooseSlideFile() {
    SlideState& s = slideState();
    if (s.fileChosen) {
        const int choice = ui::choiceBox("@Save to file", "save @As to file", "@Quit", 3, 1, "Save to slide?", "");
        if (choice == 3) return false;
        if (choice == 2) s.fileChosen = false;  // Esc saves, as the first button
    }
    if (!s.fileChosen) {
        std::string name = s.fileName;
        if (!devices::askOutputFileName(name, 3, ".VCR")) return false;
        s.fileName = name;
        s.fileChosen = true;
    }
    return true;
}

// Appends the record when the file takes it; every outcome is reported.
void writeSlide(const std::uint8_t* record, std::size_t size) {
    const std::string& name = slideState().fileName;
    if (devices::checkWritable(name, static_cast<std::int64_t>(size))) {
        devices::reportIoError(platform::lastIoResult(), name);
        return;
    }
    appendSlideRecord(name, record, size);
    devices::reportIoError(platform::lastIoResult(), name);
}

// The save in progress: Ctrl-L in its own dialogs saves nothing more.
bool& saving() {
    static bool on = false;
    return on;
}

struct SavingGuard {
    SavingGuard() { saving() = true; }
    ~SavingGuard() { saving() = false; }
    SavingGuard(const SavingGuard&) = delete;
    SavingGuard& operator=(const SavingGuard&) = delete;
};

}  // namespace

std::vector<std::uint8_t> screenSlideRecord(const ScreenImage& image) {
    const std::vector<std::uint8_t> payload = encodeScreen(image);
    const auto dataLength = static_cast<std::uint16_t>(payload.size());
    const auto recordSize = static_cast<std::uint16_t>(dataLength + plotcode::kRecordSizeBeyondDataEnd);
    std::vector<std::uint8_t> r(recordSize, 0);
    db::putLe16(r, 0, plotcode::kSlideMarker);
    db::putLe16(r, 2, recordSize);
    db::putLe16(r, 4, dataLength);
    const int current = slideState().currentDelay;
    db::putLe16(r, 6, static_cast<std::uint16_t>(current >= 1 ? current : plotcode::kDefaultSlideDelay));
    r[8] = static_cast<std::uint8_t>(plotcode::SlideKind::TextScreen);
    r[9] = 0;
    std::copy(payload.begin(), payload.end(), r.begin() + static_cast<std::ptrdiff_t>(kPayloadStart));
    return r;
}

void saveSlide() {
    if (saving()) return;
    SavingGuard guard;
    const plotcode::SlideRecord& buffer = plotcode::slideBuffer();
    plotcode::Graph graph;
    if (!plotcode::readGraph(buffer, graph)) return;  // no compiled graph to save
    if (!chooseSlideFile()) return;
    writeSlide(buffer.bytes.data(), buffer.recordSize());
}

void saveScreenSlide() {
    if (saving()) return;
    if (platform::freeMemory() < kScreenSlideMemory) return;
    SavingGuard guard;
    // The screen as the user saw it, before the dialogs cover it.
    const ScreenImage image = ui::screen().bytes;
    if (!chooseSlideFile()) return;
    const std::vector<std::uint8_t> record = screenSlideRecord(image);
    writeSlide(record.data(), record.size());
}

}  // namespace qx::slides
