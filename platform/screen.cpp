/*
 * Keeps the screen's state in memory: two pages of character-and-attribute cells, the current
 * colours, and the cursor. Writing, clearing and scrolling act only on page 0; page 1 changes only
 * through copyPage. Each change to cells or cursor bumps version_, which a presenter compares to
 * tell whether anything is new.
 */
#include "platform/screen.h"

#include <algorithm>
#include <stdexcept>

namespace osv {

Screen::Screen() = default;

void Screen::setColour(int foreground, int background) {
    foreground_ = foreground;
    background_ = background;
}

void Screen::setForeground(int foreground) { foreground_ = foreground; }

void Screen::setBackground(int background) { background_ = background; }

void Screen::locate(std::optional<int> row, std::optional<int> column, std::optional<bool> visible,
                    std::optional<int> startScan, std::optional<int> stopScan) {
    // Out-of-range positions are clamped rather than refused. For example, row 30 becomes 25 and
    // column 0 becomes 1.
    if (row) cursorRow_ = std::clamp(*row, 1, rows);
    if (column) cursorColumn_ = std::clamp(*column, 1, columns);
    if (visible) cursorVisible_ = *visible;
    if (startScan) startScan_ = std::clamp(*startScan, 0, 7);
    if (stopScan) stopScan_ = std::clamp(*stopScan, 0, 7);
    ++version_;
}

void Screen::print(std::string_view bytes, bool lineEnd) {
    // The attribute is computed once for the whole call from the colours current at the time.
    const std::uint8_t attr = attribute::make(foreground_, background_);
    for (char c : bytes) {
        // Wrapping is deferred. Writing into column 80 leaves the cursor at 81, and only the next
        // character moves it to column 1 of the next row, scrolling if needed.
        if (cursorColumn_ > columns) newLine();
        Cell& target = pages_[0][cursorRow_ - 1][cursorColumn_ - 1];
        target.ch = static_cast<std::uint8_t>(c);
        target.attr = attr;
        ++cursorColumn_;
    }
    if (lineEnd) newLine();
    ++version_;
}

void Screen::newLine() {
    cursorColumn_ = 1;
    // On the last row the cursor stays on row 25 and the page scrolls up instead.
    if (cursorRow_ == rows)
        scrollUp();
    else
        ++cursorRow_;
}

void Screen::scrollUp() {
    Page& page = pages_[0];
    for (int r = 0; r + 1 < rows; ++r) page[r] = page[r + 1];
    // The freed bottom row is blanked in the current colours, not in the colours of the row it
    // replaced.
    const Cell blank{' ', attribute::make(foreground_, background_)};
    page[rows - 1].fill(blank);
}

void Screen::clear() {
    const Cell blank{' ', attribute::make(foreground_, background_)};
    for (auto& row : pages_[0]) row.fill(blank);
    cursorRow_ = 1;
    cursorColumn_ = 1;
    ++version_;
}

const Cell& Screen::cell(int row, int column, int page) const {
    if (row < 1 || row > rows || column < 1 || column > columns || page < 0 || page >= pageCount)
        throw std::out_of_range("screen cell outside the screen");
    return pages_[page][row - 1][column - 1];
}

std::string Screen::text(int row, int column, int width) const {
    std::string out;
    // The width is cut at column 80, so asking for 10 characters from column 75 returns 6. A row
    // out of range still throws through charAt.
    for (int c = column; c < column + width && c <= columns; ++c) out.push_back(static_cast<char>(charAt(row, c)));
    return out;
}

void Screen::copyPage(int from, int to) {
    if (from < 0 || from >= pageCount || to < 0 || to >= pageCount) throw std::out_of_range("no such screen page");
    pages_[to] = pages_[from];
    ++version_;
}

}  // namespace osv
