// Playing a parsed key script to the program (ScriptInput) and loading one.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/key_script.h"
#include "platform/services.h"

namespace qx::platform {

ScriptInput::ScriptInput(std::vector<ScriptItem> items, std::unique_ptr<SnapshotWriter> snapshots)
    : items_(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end())),
      snapshots_(std::move(snapshots)) {}

void ScriptInput::writeSnap(const std::string& label) {
    if (snapshots_) snapshots_->write(label, services().screen);
}

void ScriptInput::writeSnapsInFront() {
    while (!items_.empty() && items_.front().kind == ScriptItem::Kind::Snap) {
        writeSnap(items_.front().label);
        items_.pop_front();
    }
}

bool ScriptInput::next(InputEvent& event, int timeoutCs) {
    int budget = timeoutCs;  // negative: wait as long as the script says
    for (;;) {
        writeSnapsInFront();
        if (items_.empty()) {
            if (!ended_) writeSnap("end");
            ended_ = true;
            event = InputEvent{};
            event.kind = InputEvent::Kind::End;
            return true;
        }
        ScriptItem& front = items_.front();
        if (front.kind == ScriptItem::Kind::Event) {
            event = front.event;
            items_.pop_front();
            return true;
        }
        // A <Wait>: the next key arrives only after it. When the program's
        // timeout runs out first, or at the same moment, it sees the timeout
        // and may redraw before the snaps and keys behind the Wait.
        if (budget >= 0 && front.waitCs > 0 && front.waitCs >= budget) {
            int used = budget;
            front.waitCs -= used;
            services().clock->sleepCs(used);
            if (front.waitCs == 0) items_.pop_front();
            return false;
        }
        services().clock->sleepCs(front.waitCs);
        if (budget >= 0) budget -= front.waitCs;
        items_.pop_front();
    }
}

bool ScriptInput::pending() {
    for (const ScriptItem& item : items_) {
        if (item.kind == ScriptItem::Kind::Event) return true;
        if (item.kind == ScriptItem::Kind::Wait && item.waitCs > 0) return false;
    }
    return false;
}

void ScriptInput::timePassed(int cs) {
    // The program already let the time pass on the clock; only the script's
    // own account is brought up to date. Snaps that fall due on the way are
    // taken now, as near to their moment as the program allows.
    while (cs > 0 && !items_.empty()) {
        ScriptItem& front = items_.front();
        if (front.kind == ScriptItem::Kind::Event) return;  // typed ahead: it stays
        if (front.kind == ScriptItem::Kind::Snap) {
            writeSnap(front.label);
            items_.pop_front();
            continue;
        }
        int used = front.waitCs < cs ? front.waitCs : cs;
        front.waitCs -= used;
        cs -= used;
        if (front.waitCs == 0) items_.pop_front();
    }
}

std::unique_ptr<ScriptInput> loadKeyScript(const std::string& path, ScriptOptions opts, ScriptError& err) {
    auto refuse = [&](const std::string& token, const std::string& message) {
        err.line = 0;
        err.token = token;
        err.message = message;
        return nullptr;
    };
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return refuse(path, std::string("cannot read the script: ") + std::strerror(errno));
    std::string text;
    char buf[8192];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) text.append(buf, n);
    bool readFailed = std::ferror(in) != 0;
    std::fclose(in);
    if (readFailed) return refuse(path, "cannot read the script");

    std::vector<ScriptItem> items;
    if (!parseKeyScript(text, items, err)) return nullptr;

    std::FILE* out = stdout;
    if (!opts.snapPath.empty()) {
        out = std::fopen(opts.snapPath.c_str(), "w");
        if (!out) return refuse(opts.snapPath, std::string("cannot create the snapshot file: ") + std::strerror(errno));
    }
    auto writer = std::make_unique<SnapshotWriter>(out, out != stdout, opts.attrs, std::move(opts.pngDir));
    return std::make_unique<ScriptInput>(std::move(items), std::move(writer));
}

}  // namespace qx::platform
