// The graphics screen: a picture shown on the terminal in place of the text
// screen until a key or a click, then the text screen exactly as it was.
//
// The picture goes out in the best protocol the terminal answers for: kitty
// graphics, else sixel, else Unicode half-blocks in 24-bit colour (which
// every colour terminal shows). The terminal is asked, once; its name
// decides nothing. QUORIX_GRAPHICS (halfblocks, sixel, kitty) overrides
// the answer. Scripted runs have no terminal: the picture shows nowhere and
// each snapshot taken meanwhile writes it as PNG instead.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input_event.h"

namespace qx::platform {

enum class PictureProtocol { HalfBlocks, Sixel, Kitty };

// The terminal's size in cells, and in pixels where it says (0 when not).
struct TerminalArea {
    int cols = 80;
    int rows = 25;
    int pixelWidth = 0;
    int pixelHeight = 0;
};

// What a picture is to the graphics screen: its bytes for a protocol and an
// area, and its PNG file for a snapshot (true when written).
struct Picture {
    std::function<std::string(PictureProtocol, const TerminalArea&)> encode;
    std::function<bool(const std::string& pngPath)> writePng;
};

// Graphics mode: entering leaves the text screen for a blank graphics
// screen (nothing happens when it is on already); leaving puts the text
// screen back exactly as it was.
void enterGraphicsScreen();
bool graphicsScreenOn();
void leaveGraphicsScreen();
// Shows the picture on the graphics screen, in place of the one before. It
// is kept (and what it draws must stay valid) until the next picture or
// leaving, to be drawn again when the terminal is resized and, in scripted
// runs, to be written by snapshots.
void presentPicture(const Picture& picture);
// Waits up to timeoutCs hundredths (-1: without limit) for a key or click
// and gives it in `e` (Kind::End when the input ended meanwhile); false
// when the time ran out. A resize draws the picture again at the new size.
bool waitOnGraphicsScreen(InputEvent& e, int timeoutCs);
// All of it at once: the picture shown until a key or click, which is
// returned; the text screen is back when it returns.
InputEvent showPicture(const Picture& picture);

// The protocol pictures use on the open terminal: asked the first time and
// then remembered; half-blocks without a terminal.
PictureProtocol pictureProtocol();
// Forgets the answer, so that the next picture asks again (tests).
void forgetPictureProtocol();

// The protocol the terminal's replies to the kitty graphics query and the
// primary device attributes offer: kitty when it answered the query with OK,
// sixel when the attributes list 4, else half-blocks.
PictureProtocol protocolFromReplies(std::string_view replies);
// What came in with those replies besides them, in order: keys typed while
// the terminal was asked, which are still the user's.
std::string bytesBesideReplies(std::string_view replies);
// A protocol named by QUORIX_GRAPHICS; nothing for any other value.
std::optional<PictureProtocol> protocolByName(std::string_view name);

}  // namespace qx::platform
