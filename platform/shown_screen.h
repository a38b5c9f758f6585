#pragma once
// What a presenter last showed of the screen, so that only changed cells go out, and whether
// the window, too small for the screen, shows the one-line notice in its place. The terminal
// and the console keep the same record; each only draws.

#include <array>
#include <cstdint>

#include "platform/screen.h"

namespace osv {

class ShownScreen {
public:
    // Stands in for the screen while the window is smaller than 80 x 25.
    static constexpr const char* tooSmallNotice = "Servono almeno 80 colonne per 25 righe";

    explicit ShownScreen(const Screen& screen) : screen_(screen) {}

    // The window is too small: true when the notice must be drawn now (it was not showing).
    bool hideBehindNotice();
    // The window is large enough again: true when the notice was showing (the side clears it;
    // everything is shown again).
    bool leaveNotice();
    bool showingNotice() const { return showingNotice_; }

    // Nothing on the window is known any more: every cell goes out next time.
    void forgetShown() { valid_ = false; }
    // The window was cleared whole (a new size): no notice, nothing shown.
    void forgetAll() {
        valid_ = false;
        showingNotice_ = false;
    }

    // Nothing changed since the window was last brought up to date.
    bool upToDate() const { return valid_ && version_ == screen_.version(); }
    // Whether the cell (1-based) must go out: it changed, or nothing is known as shown.
    bool differs(int row, int column) const;
    // The cell (1-based) as it is now is on the window.
    void record(int row, int column) { shown_[row - 1][column - 1] = screen_.cell(row, column); }
    // Every cell that differed is on the window.
    void markShown() {
        valid_ = true;
        version_ = screen_.version();
    }

private:
    const Screen& screen_;
    std::array<std::array<Cell, Screen::columns>, Screen::rows> shown_{};
    bool valid_ = false;
    bool showingNotice_ = false;
    std::uint64_t version_ = 0;
};

}  // namespace osv
