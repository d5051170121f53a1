#include "form/summary_loop.h"

#include <span>
#include <string>

#include "db/case_store.h"
#include "db/record_io.h"
#include "db/workspace.h"
#include "devices/output_channel.h"
#include "platform/files.h"
#include "form/form.h"
#include "ui/color_scheme.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace qx::form {

namespace {

constexpr int CountColumn = 35;
constexpr int CountRow = 12;
// Looking at the keyboard costs more than counting a case, and a key
// typed ahead for the form should not be taken for an Esc on a small file.
constexpr std::uint32_t KeyCheckEvery = 256;

bool escPressed() {
    if (!ui::keyPressed()) return false;
    ui::readKey();
    return ui::isKey(ui::Ascii::Esc);
}

}  // namespace

bool computeSummary() {
    db::DatabaseHandle& h = db::workspace().main;
    clearSummary();
    ui::ScreenSnapshot before;
    ui::saveScreen(before);
    ui::showNotice("Computing");
    ui::writeAt(1, 25, 72, ui::color(ui::Role::Border), " ESC=Quit");
    const std::uint8_t colour = ui::color(ui::Role::Border);
    bool complete = true;
    const auto length = static_cast<std::size_t>(h.recordLength);
    for (std::uint32_t n = 1; n <= h.caseCount; ++n) {
        if (n % KeyCheckEvery == 0) {
            ui::presentScreen();
            if (escPressed()) {
                complete = false;
                break;
            }
        }
        if (db::getCaseStatus(h, n) != 0) continue;
        ui::writeText(CountColumn, CountRow, colour, std::to_string(n));
        if (!db::readCase(h, n)) {
            // A total that silently left cases out would be wrong.
            const int code = platform::lastIoResult();
            devices::reportIoError(code != 0 ? code : db::ShortTransfer, h.fileName);
            complete = false;
            break;
        }
        addCaseToSummary(std::span<const std::uint8_t>(h.recordBuffer.data(), length));
    }
    ui::restoreScreen(before);
    setSummaryCurrent(complete);
    return complete;
}

}  // namespace qx::form
