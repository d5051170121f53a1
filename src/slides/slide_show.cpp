#include "slides/slide_show.h"

#include <cmath>
#include <optional>

#include "db/shared_file.h"
#include "devices/output_channel.h"
#include "graphics/graphics.h"
#include "platform/files.h"
#include "platform/services.h"
#include "plotcode/graph_records.h"
#include "slides/slide_file.h"
#include "slides/slide_state.h"
#include "slides/slide_wait.h"
#include "ui/dialogs.h"
#include "ui/edit_line.h"
#include "ui/events.h"
#include "ui/file_prompts.h"
#include "ui/pick_list.h"
#include "ui/menus.h"
#include "ui/screen.h"

namespace qx::slides {

namespace {

using platform::KeyEvent;
namespace Scan = platform::Scan;

enum MenuItem { ManualMode = 1, AutoLoop, SetDelay, ClearDelay, Quit };

constexpr int kShowTopic = 190;

bool isGraph(const std::vector<std::uint8_t>& record) {
    return record[8] == static_cast<std::uint8_t>(plotcode::SlideKind::Graph);
}

// How long slide `record` stays.
int slideDelay(const std::vector<std::uint8_t>& record, bool automatic) {
    if (!automatic) return kManualDelay;
    // Without a graphics board a graph shows nothing and does not hold the show.
    if (isGraph(record) && graphics::Graphics::detect() == graphics::Adapter::None) return 0;
    const int current = slideState().currentDelay;
    return current > 0 ? current : record[6] | (record[7] << 8);
}

enum class Played { Next, Escape };

// Plays one batch; an auto loop plays it until Esc.
Played playBatch(const SlideBatch& batch, bool automatic) {
    std::size_t i = 0;
    while (i < batch.size()) {
        const std::vector<std::uint8_t>& record = batch[i];
        const std::optional<KeyEvent> key =
            showSlide(record.data(), record.size(), slideDelay(record, automatic), automatic);
        if (isEscape(key)) return Played::Escape;
        if (key && key->extended && (key->code == Scan::Up || key->code == Scan::PgUp)) {
            if (i > 0) --i;
            continue;
        }
        ++i;
        if (i == batch.size() && automatic) i = 0;
    }
    return Played::Next;
}

// The prompt starts from the delay in force, so that Esc keeps it.
void askDelay() {
    double seconds = slideState().currentDelay / 100.0;
    ui::inputNumber(seconds, 10, 10, true, "Delay in seconds");
    const double cs = std::round(seconds * 100);
    slideState().currentDelay = cs < 0 ? 0 : cs > 65535 ? 65535 : static_cast<int>(cs);
}

}  // namespace

void playSlideFile(const std::string& fileName, bool automatic) {
    platform::File file;
    if (!devices::openSharedRead(fileName, file)) return;
    const std::int64_t fileSize = file.size();
    std::int64_t position = 0;
    ui::ScreenSnapshot saved;
    ui::saveScreen(saved);
    ui::showCursor(false);  // a slide is a picture; the snapshot brings the cursor back
    SlideBatch batch;
    while (position < fileSize) {
        const BatchEnd end = loadBatch(file, position, fileSize, batch);
        if (end == BatchEnd::Damaged) {
            // The slides of a batch with a damaged record are not shown.
            file.close();
            batch.clear();
            ui::restoreScreen(saved);
            ui::messageBox("Slide file damaged", fileName);
            return;
        }
        if (batch.empty()) {  // not even one record fits in memory
            file.close();
            ui::restoreScreen(saved);
            ui::messageBox("Not Enough Memory");
            return;
        }
        const Played played = playBatch(batch, automatic);
        batch.clear();
        if (played == Played::Escape) break;
    }
    file.close();
    ui::restoreScreen(saved);
}

void runSlideShow(const std::string& directory, int x, int y) {
    for (;;) {
        ui::buildMenu({"@Manual mode", "@Auto loop", "@Set delay", "@Clear delay", "@Quit"});
        ui::setHelpTopics({kShowTopic, kShowTopic, kShowTopic, kShowTopic, kShowTopic});
        const int choice = ui::pullDownMenu(x, y, 1, ui::ChooseOne, true);
        switch (choice) {
            case SetDelay: askDelay(); break;
            case ClearDelay:
                slideState().currentDelay = 0;
                ui::messageBox("Delay cleared");
                break;
            case ManualMode:
            case AutoLoop: {
                // The pick list does not stay behind the slides and their messages.
                ui::ScreenSnapshot beforeList;
                ui::saveScreen(beforeList);
                std::string name;
                const bool picked = ui::pickFile(name, directory + "*.VCR", "", "Filename", ui::PickOrType);
                ui::restoreScreen(beforeList);
                if (picked) playSlideFile(ui::filePrompts().typedIn ? name : directory + name, choice == AutoLoop);
                return;
            }
            default: return;
        }
    }
}

}  // namespace qx::slides
