#pragma once
// Shows the in-memory screen on the Windows console through its cell-output calls: code page
// 437 turned into the console's characters, attributes as they are (the console has no blink:
// the blink bit shows as the bright background, as the PC showed it with blink switched off),
// the cursor's shape as its size. The screen is drawn on a screen buffer of its own, so the
// console's own buffer, its text and its modes come back as they were; a console window
// smaller than 80 x 25 gets a one-line notice until it is large enough again.

#include <stdexcept>

#include "platform/screen.h"
#include "platform/shown_screen.h"

namespace osv::windows {

// There is no console to draw on.
class ConsoleUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ConsolePresenter {
public:
    // Takes over the process's console. Throws ConsoleUnavailable.
    explicit ConsolePresenter(const Screen& screen);
    ~ConsolePresenter();
    ConsolePresenter(const ConsolePresenter&) = delete;
    ConsolePresenter& operator=(const ConsolePresenter&) = delete;

    // Brings the console up to date with the screen (nothing is written when nothing changed).
    void present();
    // The window or buffer changed size, or the screen was replaced: shows everything again.
    void redrawAll();
    // The console bell.
    void beep();
    // Gives the console back as it was; later calls do nothing.
    void giveBack();
    bool active() const { return active_; }
    // Whether the window is too small and the notice shows instead of the screen.
    bool showingNotice() const { return shown_.showingNotice(); }

    void* inputHandle() const { return input_; }
    void* outputHandle() const { return buffer_; }

private:
    bool windowLargeEnough(int& left, int& top);
    void closeHandles();
    void showNotice();

    const Screen& screen_;
    void* input_ = nullptr;     // HANDLE of the console input
    void* original_ = nullptr;  // HANDLE of the screen buffer that was active
    void* buffer_ = nullptr;    // HANDLE of our own screen buffer
    unsigned long savedInputMode_ = 0;
    bool active_ = false;
    ShownScreen shown_;
    int shownLeft_ = -1;
    int shownTop_ = -1;
};

}  // namespace osv::windows
