// What the widgets need from the layers above them: help, slides and the
// main menu's current title. The application fills these in at start-up;
// until then they do nothing.
#pragma once
#include <functional>

namespace qx::ui {

struct ShellHooks {
    std::function<void(int topic)> showHelp;  // F1 on an item with a topic
    std::function<void()> saveScreenSlide;    // Ctrl-L
    int* currentMenu = nullptr;               // the main bar's open title
    bool helpAvailable = false;               // the help file exists: hints get "F1-Help"
};

ShellHooks& shellHooks();
void resetShellHooks();

}  // namespace qx::ui
