#pragma once
// The in-memory text screen: 80 x 25 cells of (code page 437 byte, attribute) on two pages,
// the current colours and the cursor. Everything the programs draw goes here; the terminal
// presenter only shows it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace osv {

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
};

// Attribute byte as the old display kept it: bits 0-3 foreground, 4-6 background, 7 blink.
namespace attribute {
constexpr std::uint8_t make(int foreground, int background) {
    // Foregrounds 16-31 blink; backgrounds 8-15 keep only their low three bits.
    return static_cast<std::uint8_t>((foreground & 0x0F) | ((background & 0x07) << 4) |
                                     ((foreground & 0x10) ? 0x80 : 0));
}
constexpr int foreground(std::uint8_t a) { return a & 0x0F; }
constexpr int background(std::uint8_t a) { return (a >> 4) & 0x07; }
constexpr bool blinking(std::uint8_t a) { return (a & 0x80) != 0; }
}  // namespace attribute

class Screen {
public:
    static constexpr int rows = 25;
    static constexpr int columns = 80;
    static constexpr int pageCount = 2;

    Screen();

    // Current colours: foreground 0-31 (16-31 blink), background 0-15 (8-15 shown minus 8).
    void setColour(int foreground, int background);
    void setForeground(int foreground);
    void setBackground(int background);
    int foreground() const { return foreground_; }
    int background() const { return background_; }

    // Cursor placement; whatever is not given stays as it was. Scan lines 0-7.
    void locate(std::optional<int> row, std::optional<int> column, std::optional<bool> visible = {},
                std::optional<int> startScan = {}, std::optional<int> stopScan = {});
    void showCursor(bool visible) { locate({}, {}, visible); }

    // Writes the bytes at the cursor in the current colours, advancing one column each;
    // with lineEnd the cursor then goes to column 1 of the next row. Past column 80 the next
    // character wraps to the next row; past row 25 the screen scrolls up one row.
    void print(std::string_view bytes, bool lineEnd = false);
    void printLine(std::string_view bytes) { print(bytes, true); }

    // Clears the visible page to blanks in the current colours; cursor to row 1, column 1.
    void clear();

    // Read-back of the visible page (page 0).
    std::uint8_t charAt(int row, int column) const { return cell(row, column).ch; }
    std::uint8_t attrAt(int row, int column) const { return cell(row, column).attr; }
    const Cell& cell(int row, int column, int page = 0) const;
    // Text of a row (or part of one) on the visible page, as CP437 bytes.
    std::string text(int row, int column = 1, int width = columns) const;

    // Copies one page onto another (page 0 is the visible one).
    void copyPage(int from, int to);

    int cursorRow() const { return cursorRow_; }
    // 1-80; 81 while a wrap is pending after a write into column 80.
    int cursorColumn() const { return cursorColumn_; }
    bool cursorVisible() const { return cursorVisible_; }
    int cursorStartScan() const { return startScan_; }
    int cursorStopScan() const { return stopScan_; }

    // Increases on every change of cells or cursor, so a presenter can tell what is new.
    std::uint64_t version() const { return version_; }

private:
    using Page = std::array<std::array<Cell, columns>, rows>;
    void newLine();
    void scrollUp();

    std::array<Page, pageCount> pages_{};
    int foreground_ = 7;
    int background_ = 0;
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    bool cursorVisible_ = true;
    int startScan_ = 6;
    int stopScan_ = 7;
    std::uint64_t version_ = 0;
};

}  // namespace osv
