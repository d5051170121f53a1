#include "platform/graphics_screen.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>

#include "platform/environment.h"
#include "platform/key_script.h"
#include "platform/services.h"
#include "platform/terminal_input.h"
#include "platform/terminal_session.h"

namespace qx::platform {

namespace {

// A one-pixel image the terminal is asked to check, not keep, then the
// primary device attributes, which every terminal answers: its reply ends
// the wait, so that one without kitty graphics costs no timeout.
constexpr char kQuery[] = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[c";
constexpr int kReplyWaitMs = 500;  // for a terminal that answers neither
// The alternate screen, cleared, without the cursor; and back.
constexpr char kEnter[] = "\x1b[?1049h\x1b[?25l\x1b[0m\x1b[H\x1b[2J";
constexpr char kClear[] = "\x1b[0m\x1b[H\x1b[2J";
constexpr char kDeleteKittyImages[] = "\x1b_Ga=d,q=2\x1b\\";
constexpr char kLeave[] = "\x1b[0m\x1b[2J\x1b[?25h\x1b[?1049l";

std::optional<PictureProtocol> g_protocol;

void writeAll(std::string_view bytes) { terminal::writeAll(STDOUT_FILENO, bytes.data(), bytes.size()); }

// The end of the device attributes reply ("ESC [ ? 62 ; 4 c") in `replies`;
// npos while it has not all arrived.
std::size_t attributesEnd(std::string_view replies, std::size_t& start) {
    start = replies.find("\x1b[?");
    if (start == std::string_view::npos) return std::string_view::npos;
    std::size_t at = start + 3;
    while (at < replies.size() && (std::isdigit(static_cast<unsigned char>(replies[at])) || replies[at] == ';')) ++at;
    return at < replies.size() && replies[at] == 'c' ? at : std::string_view::npos;
}

// Sends the query and collects the replies (curses holds the terminal raw).
std::string askTerminal() {
    writeAll(kQuery);
    std::string replies;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReplyWaitMs);
    std::size_t start = 0;
    while (attributesEnd(replies, start) == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0) break;
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left)) <= 0) continue;
        char buf[256];
        const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
        if (n > 0) replies.append(buf, static_cast<std::size_t>(n));
        else if (n == 0 || (errno != EINTR && errno != EAGAIN)) break;
    }
    return replies;
}

TerminalArea terminalArea() {
    TerminalArea area;
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        area.cols = ws.ws_col;
        area.rows = ws.ws_row;
        area.pixelWidth = ws.ws_xpixel;
        area.pixelHeight = ws.ws_ypixel;
    }
    return area;
}

// The graphics screen while it is on: the terminal modes to give back, the
// picture to draw again on a resize, and (in scripted runs) the snapshot
// writer it replaced.
struct GraphicsScreen {
    bool on = false;
    bool onTerminal = false;
    PictureProtocol protocol = PictureProtocol::HalfBlocks;
    termios shellModes{};
    bool haveModes = false;
    Picture picture;
    std::function<bool(const std::string&)> snapshotBefore;
};

GraphicsScreen& graphicsScreen() {
    static GraphicsScreen screen;
    return screen;
}

ScriptInput* scriptInput() { return dynamic_cast<ScriptInput*>(services().input.get()); }

void drawPicture() {
    GraphicsScreen& gs = graphicsScreen();
    if (!gs.onTerminal || !gs.picture.encode) return;
    writeAll(kClear);
    writeAll(gs.picture.encode(gs.protocol, terminalArea()));
}

}  // namespace

std::optional<PictureProtocol> protocolByName(std::string_view name) {
    if (name == "halfblocks") return PictureProtocol::HalfBlocks;
    if (name == "sixel") return PictureProtocol::Sixel;
    if (name == "kitty") return PictureProtocol::Kitty;
    return std::nullopt;
}

PictureProtocol protocolFromReplies(std::string_view replies) {
    if (replies.find("\x1b_Gi=31;OK") != std::string_view::npos) return PictureProtocol::Kitty;
    std::size_t start = 0;
    const std::size_t end = attributesEnd(replies, start);
    if (end == std::string_view::npos) return PictureProtocol::HalfBlocks;
    std::string_view params = replies.substr(start + 3, end - start - 3);
    while (!params.empty()) {
        const std::size_t semi = params.find(';');
        if (params.substr(0, semi) == "4") return PictureProtocol::Sixel;
        if (semi == std::string_view::npos) break;
        params.remove_prefix(semi + 1);
    }
    return PictureProtocol::HalfBlocks;
}

std::string bytesBesideReplies(std::string_view replies) {
    std::string rest(replies);
    // The kitty graphics reply, OK or not: ESC _ G ... ESC backslash.
    if (const std::size_t at = rest.find("\x1b_G"); at != std::string::npos) {
        const std::size_t end = rest.find("\x1b\\", at);
        rest.erase(at, end == std::string::npos ? std::string::npos : end + 2 - at);
    }
    // The device attributes; one cut short by the wait's end is no key either.
    std::size_t start = 0;
    const std::size_t end = attributesEnd(rest, start);
    if (start != std::string::npos) rest.erase(start, end == std::string::npos ? std::string::npos : end + 1 - start);
    return rest;
}

PictureProtocol pictureProtocol() {
    if (g_protocol) return *g_protocol;
    if (const auto forced = environmentValue("QUORIX_GRAPHICS"))
        if ((g_protocol = protocolByName(*forced))) return *g_protocol;
    if (!terminalIsOpen()) return PictureProtocol::HalfBlocks;
    const std::string replies = askTerminal();
    g_protocol = protocolFromReplies(replies);
    // Keys typed meanwhile were read with the replies: the input still gets them.
    if (auto* keys = dynamic_cast<TerminalInput*>(services().input.get())) keys->feed(bytesBesideReplies(replies));
    return *g_protocol;
}

void forgetPictureProtocol() { g_protocol.reset(); }

void enterGraphicsScreen() {
    GraphicsScreen& gs = graphicsScreen();
    if (gs.on) return;
    gs.on = true;
    gs.picture = Picture{};
    if (!terminalIsOpen()) {
        gs.onTerminal = false;
        if (ScriptInput* script = scriptInput()) gs.snapshotBefore = script->snapshots().graphicsSnapshot;
        return;
    }
    gs.onTerminal = true;
    gs.protocol = pictureProtocol();  // asked while curses still has the terminal raw
    services().display->suspend();
    // Curses gave the terminal its shell modes back: keys must still come one
    // at a time and unseen.
    gs.haveModes = tcgetattr(STDIN_FILENO, &gs.shellModes) == 0;
    if (gs.haveModes) {
        termios raw = gs.shellModes;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
        raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
    }
    writeAll(kEnter);
    terminal::setMouseReporting(true);  // curses turned it off with the rest
}

bool graphicsScreenOn() { return graphicsScreen().on; }

void presentPicture(const Picture& picture) {
    GraphicsScreen& gs = graphicsScreen();
    if (!gs.on) return;
    gs.picture = picture;
    if (!gs.onTerminal) {
        if (ScriptInput* script = scriptInput()) script->snapshots().graphicsSnapshot = gs.picture.writePng;
        return;
    }
    drawPicture();
}

bool waitOnGraphicsScreen(InputEvent& e, int timeoutCs) {
    Clock& clock = *services().clock;
    const std::int64_t end = timeoutCs < 0 ? 0 : clock.monotonicCs() + timeoutCs;
    for (;;) {
        int left = -1;
        if (timeoutCs >= 0) {
            const std::int64_t rest = end - clock.monotonicCs();
            if (rest <= 0) return false;
            left = static_cast<int>(rest);
        }
        if (!services().input->next(e, left)) {
            if (timeoutCs < 0) continue;
            return false;
        }
        if (e.kind != InputEvent::Kind::Resize) return true;
        drawPicture();
    }
}

void leaveGraphicsScreen() {
    GraphicsScreen& gs = graphicsScreen();
    if (!gs.on) return;
    gs.on = false;
    if (!gs.onTerminal) {
        if (ScriptInput* script = scriptInput()) script->snapshots().graphicsSnapshot = gs.snapshotBefore;
        gs.snapshotBefore = nullptr;
        gs.picture = Picture{};
        return;
    }
    if (gs.protocol == PictureProtocol::Kitty) writeAll(kDeleteKittyImages);
    writeAll(kLeave);
    terminal::setMouseReporting(false);  // resume turns it on with the rest
    if (gs.haveModes) tcsetattr(STDIN_FILENO, TCSADRAIN, &gs.shellModes);
    gs.picture = Picture{};
    services().display->resume();  // paints the whole text screen again
}

InputEvent showPicture(const Picture& picture) {
    enterGraphicsScreen();
    presentPicture(picture);
    InputEvent e;
    waitOnGraphicsScreen(e, -1);
    leaveGraphicsScreen();
    return e;
}

}  // namespace qx::platform
