#pragma once
// One scrolling rule for every window over a list of lines (the list selector's items, the
// report view's lines): which line is highlighted and which lines the window shows.
//
// A list of at least a window's height (a long list) moves the highlight over the window's rows
// and scrolls under it; a shorter list never scrolls and moves the highlight over its lines.
// Nothing is highlighted until the first Down, or in a list longer than the window the first
// PgDn; nothing wraps.

#include <optional>
#include <string>

namespace osv {

class ScrollWindow {
public:
    enum class Move { down, up, pageDown, pageUp };

    // A window of `height` rows over lines 1 to `lineCount`, at the top, nothing highlighted.
    ScrollWindow(int lineCount, int height);

    // The move a key asks for (Down, Up, PgDn, PgUp); none for any other key.
    static std::optional<Move> moveFor(const std::string& key);

    // Applies one move. Returns true when it was a Down that kept the highlight inside the
    // window without scrolling.
    bool apply(Move move);

    // The highlighted line, from 1; 0 when nothing is highlighted.
    int selected() const { return cursorRow_ + topOffset_ + shortCursor_; }
    // The window row (from 1) that holds the highlighted line; 0 when nothing is highlighted.
    int selectedRow() const { return cursorRow_ + shortCursor_; }
    // How many lines lie above the window: it shows lines topOffset() + 1 to topOffset() + height.
    int topOffset() const { return topOffset_; }
    // How many of the window's rows hold a line.
    int rowsInUse() const { return lineCount_ < height_ ? lineCount_ : height_; }

private:
    bool isLong() const { return lineCount_ - height_ >= topOffset_; }

    int lineCount_;
    int height_;
    int topOffset_ = 0;
    int cursorRow_ = 0;    // a long list's highlight: window row, 0 = none
    int shortCursor_ = 0;  // a short list's highlight: line number, 0 = none
};

}  // namespace osv
