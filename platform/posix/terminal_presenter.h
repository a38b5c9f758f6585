#pragma once
// Shows the in-memory screen on the real terminal through wide-character curses: code page
// 437 as Unicode, the old colours converted at the edge, blink, cursor visibility and shape,
// only changed cells sent. Too small a terminal gets a one-line notice until it is large
// enough again. A terminal that cannot draw full screens is refused before anything is sent. The terminal is given back by giveBack() or the destructor, whichever comes
// first; crash signals get a reset string prepared here.

#include <stdexcept>
#include <string>
#include <termios.h>
#include <utility>
#include <vector>

#include "platform/screen.h"
#include "platform/shown_screen.h"

namespace osv {

// The terminal cannot be used: not a terminal, or one curses does not know.
class TerminalUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TerminalPresenter {
public:
    // Takes over the terminal on standard input and output. Throws TerminalUnavailable.
    explicit TerminalPresenter(const Screen& screen);
    ~TerminalPresenter();
    TerminalPresenter(const TerminalPresenter&) = delete;
    TerminalPresenter& operator=(const TerminalPresenter&) = delete;

    // Brings the terminal up to date with the screen (nothing is sent when nothing changed).
    void present();
    // The window changed size: takes the new size and shows everything again.
    void resized();
    // Back from a stop: the terminal modes set again and everything shown again.
    void resume();
    // Whether the window is too small for the screen, which the notice then stands in for.
    bool screenHidden() const;
    // The terminal bell.
    void beep();
    // Leaves curses, resets the cursor shape and restores the terminal modes; later calls do nothing.
    void giveBack();
    bool active() const { return active_; }

    // The key strings of the terminal's description (cursor keys, Home, End, PgUp, PgDn,
    // Ins, Del, F1-F10, the keypad's Enter) with the key each stands for, for the key decoder.
    std::vector<std::pair<std::string, std::string>> keySequences() const;

private:
    void drawCell(int row, int column, const Cell& cell);
    void showCursor();
    void writeCursorShape(int shape);

    const Screen& screen_;
    void* terminal_ = nullptr;  // the curses SCREEN
    termios savedModes_{};
    bool active_ = false;
    bool sixteenColours_ = false;
    bool colours_ = false;
    bool writeBlanks_ = false;  // blanks written out, never left to an erase (inside tmux or screen)
    ShownScreen shown_;
    int cursorVisibility_ = -1;  // what curs_set last got
    int cursorShape_ = 0;        // what Ss last got; 0: untouched
    std::string setShape_;       // Ss with %p1 to fill, "" when the terminal has none
    std::string resetShape_;     // Se
};

}  // namespace osv
