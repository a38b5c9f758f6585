#include "screen_toolkit/scroll_window.h"

#include "platform/keyboard.h"

namespace osv {

ScrollWindow::ScrollWindow(int lineCount, int height) : lineCount_(lineCount), height_(height) {}

std::optional<ScrollWindow::Move> ScrollWindow::moveFor(const std::string& k) {
    if (!key::isExtended(k)) return std::nullopt;
    switch (static_cast<std::uint8_t>(k[1])) {
        case key::down:
            return Move::down;
        case key::up:
            return Move::up;
        case key::pageDown:
            return Move::pageDown;
        case key::pageUp:
            return Move::pageUp;
        default:
            return std::nullopt;
    }
}

bool ScrollWindow::apply(Move move) {
    switch (move) {
        case Move::down:
            if (isLong()) {
                ++cursorRow_;
                if (cursorRow_ <= height_) return true;
                // The highlight has passed the bottom row: scroll, or stay on the last line.
                if (topOffset_ < lineCount_ - height_) ++topOffset_;
                --cursorRow_;
            } else if (shortCursor_ < lineCount_) {
                ++shortCursor_;
            }
            break;
        case Move::up:
            if (cursorRow_ > 1)
                --cursorRow_;
            else if (cursorRow_ == 1 && topOffset_ != 0)
                --topOffset_;
            if (shortCursor_ > 1) --shortCursor_;
            break;
        case Move::pageDown:
            if (lineCount_ <= height_) break;
            // From the first page the window moves by one line only; further on the highlighted
            // line moves a window down and stands on the bottom row.
            if (topOffset_ == 0)
                topOffset_ = 1;
            else if (height_ + cursorRow_ + topOffset_ < lineCount_)
                topOffset_ += cursorRow_;
            else
                topOffset_ = lineCount_ - height_;
            cursorRow_ = height_;
            break;
        case Move::pageUp:
            if (lineCount_ <= height_) break;
            topOffset_ = topOffset_ > height_ ? topOffset_ - height_ : 0;
            cursorRow_ = 1;
            break;
    }
    return false;
}

}  // namespace osv
