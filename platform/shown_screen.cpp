/*
 * Tracks the notice state and whether the shown copy can be trusted; any change to either forces
 * every cell to be sent again.
 */
#include "platform/shown_screen.h"

namespace osv {

bool ShownScreen::hideBehindNotice() {
    // The shown cells are forgotten even when the notice was already up, since the notice covers
    // them.
    valid_ = false;
    if (showingNotice_) return false;
    showingNotice_ = true;
    return true;
}

bool ShownScreen::leaveNotice() {
    if (!showingNotice_) return false;
    showingNotice_ = false;
    valid_ = false;
    return true;
}

bool ShownScreen::differs(int row, int column) const {
    // While nothing is known to be shown, every cell counts as changed.
    if (!valid_) return true;
    const Cell& before = shown_[row - 1][column - 1];
    const Cell& now = screen_.cell(row, column);
    return before.ch != now.ch || before.attr != now.attr;
}

}  // namespace osv
