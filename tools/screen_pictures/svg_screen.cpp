#include "tools/screen_pictures/svg_screen.h"

#include <array>

#include "code_page/code_page_437.h"

namespace osv::pictures {

namespace {

constexpr int cellWidth = 10;
constexpr int cellHeight = 20;
constexpr int baseline = 16;  // from the top of a cell
constexpr int width = Screen::columns * cellWidth;
constexpr int height = Screen::rows * cellHeight;

// The PC palette in its own numbering: black, blue, green, cyan, red, magenta, brown, light
// grey, then the bright eight.
constexpr std::array<const char*, 16> palette{
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};

bool isBlank(std::uint8_t ch) { return ch == ' ' || ch == 0 || ch == 0xFF; }

// Shades and blocks are drawn as shapes, so they fill their cells whatever the font.
bool isDrawnAsShape(std::uint8_t ch) { return (ch >= 0xB0 && ch <= 0xB2) || (ch >= 0xDB && ch <= 0xDF); }

std::string escaped(char32_t c) {
    switch (c) {
        case U'&': return "&amp;";
        case U'<': return "&lt;";
        case U'>': return "&gt;";
        case U'"': return "&quot;";
        default: return cp437::encodeUtf8(c);
    }
}

std::string rect(int x, int y, int w, int h, const char* fill, const char* extra = "") {
    return "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) + "\" fill=\"" + fill + "\"" + extra + "/>\n";
}

// The box-drawing characters 0xB3 to 0xDA as their arms up, down, left and right: 0 none,
// 1 single line, 2 double line. Drawn as lines, so frames join whatever the font.
constexpr const char* boxArms[40] = {
    "1100", "1110", "1120", "2210", "0210", "0120", "2220", "2200", "0220", "2020",  // B3-BC
    "2010", "1020", "0110", "1001", "1011", "0111", "1101", "0011", "1111", "1102",  // BD-C6
    "2201", "2002", "0202", "2022", "0222", "2202", "0022", "2222", "1022", "2011",  // C7-D0
    "0122", "0211", "2001", "1002", "0102", "0201", "2211", "1122", "1010", "0101",  // D1-DA
};

bool isBoxDrawing(std::uint8_t ch) { return ch >= 0xB3 && ch <= 0xDA; }

std::string boxLines(std::uint8_t ch, int x, int y, const char* colour) {
    const char* arms = boxArms[ch - 0xB3];
    const int up = arms[0] - '0', down = arms[1] - '0', left = arms[2] - '0', right = arms[3] - '0';
    const int cx = x + cellWidth / 2, cy = y + cellHeight / 2, gap = 2;
    const int x2 = x + cellWidth, y2 = y + cellHeight;
    std::string d;
    const auto horizontal = [&](int atY, int from, int to) {
        d.append("M").append(std::to_string(from)).append(" ").append(std::to_string(atY)).append("H").append(
            std::to_string(to));
    };
    const auto vertical = [&](int atX, int from, int to) {
        d.append("M").append(std::to_string(atX)).append(" ").append(std::to_string(from)).append("V").append(
            std::to_string(to));
    };
    const auto d2 = [&](int arm) { return arm == 2 ? gap : 0; };
    const bool verticalDouble = up == 2 || down == 2, horizontalDouble = left == 2 || right == 2;
    // A single arm meets a double line across: the near line when the double line runs
    // through, the far one when it ends here.
    const int acrossVertical = verticalDouble ? (up == 2 && down == 2 ? gap : -gap) : 0;
    const int acrossHorizontal = horizontalDouble ? (left == 2 && right == 2 ? gap : -gap) : 0;

    if (right == 1) horizontal(cy, x2, cx + acrossVertical);
    if (left == 1) horizontal(cy, x, cx - acrossVertical);
    if (down == 1) vertical(cx, y2, cy + acrossHorizontal);
    if (up == 1) vertical(cx, y, cy - acrossHorizontal);
    // Double arms: each of the two lines ends where it meets the lines across, or turns the
    // corner into them.
    if (right == 2) {
        horizontal(cy - gap, x2, up ? cx + d2(up) : cx - d2(down));
        horizontal(cy + gap, x2, down ? cx + d2(down) : cx - d2(up));
    }
    if (left == 2) {
        horizontal(cy - gap, x, up ? cx - d2(up) : cx + d2(down));
        horizontal(cy + gap, x, down ? cx - d2(down) : cx + d2(up));
    }
    if (up == 2) {
        vertical(cx - gap, y, left ? cy - d2(left) : cy + d2(right));
        vertical(cx + gap, y, right ? cy - d2(right) : cy + d2(left));
    }
    if (down == 2) {
        vertical(cx - gap, y2, left ? cy + d2(left) : cy - d2(right));
        vertical(cx + gap, y2, right ? cy + d2(right) : cy - d2(left));
    }
    return "<path d=\"" + d + "\" stroke=\"" + colour + "\"/>\n";
}

// Shapes that span their cell's width join their neighbours of the same kind into one.
bool joinsAlongTheRow(std::uint8_t ch) { return ch != 0xDD && ch != 0xDE; }

// A run of cells of one shape character: x the left edge, cells how many.
std::string shape(std::uint8_t ch, int x, int y, int cells, const char* colour) {
    const int w = cells * cellWidth;
    switch (ch) {
        case 0xB0: return rect(x, y, w, cellHeight, colour, " fill-opacity=\"0.25\"");
        case 0xB1: return rect(x, y, w, cellHeight, colour, " fill-opacity=\"0.5\"");
        case 0xB2: return rect(x, y, w, cellHeight, colour, " fill-opacity=\"0.75\"");
        case 0xDB: return rect(x, y, w, cellHeight, colour);
        case 0xDC: return rect(x, y + cellHeight / 2, w, cellHeight / 2, colour);
        case 0xDD: return rect(x, y, cellWidth / 2, cellHeight, colour);
        case 0xDE: return rect(x + cellWidth / 2, y, cellWidth / 2, cellHeight, colour);
        default: return rect(x, y, w, cellHeight / 2, colour);  // 0xDF
    }
}

}  // namespace

std::string svgOfScreen(const Screen& screen, const std::string& title) {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
                      std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " +
                      std::to_string(height) +
                      "\" font-family=\"'DejaVu Sans Mono', 'Liberation Mono', Consolas, monospace\" "
                      "font-size=\"16.6\" stroke-width=\"1.5\" stroke-linecap=\"square\">\n<title>";
    for (char c : title) svg += escaped(static_cast<unsigned char>(c));
    svg += "</title>\n";

    // Backgrounds, one rectangle per run of a colour along a row.
    for (int row = 1; row <= Screen::rows; ++row) {
        for (int column = 1; column <= Screen::columns;) {
            const int background = attribute::background(screen.attrAt(row, column));
            int end = column;
            while (end <= Screen::columns && attribute::background(screen.attrAt(row, end)) == background) ++end;
            svg += rect((column - 1) * cellWidth, (row - 1) * cellHeight, (end - column) * cellWidth, cellHeight,
                        palette[static_cast<std::size_t>(background)]);
            column = end;
        }
    }

    // Characters: runs of one colour, every glyph placed on its own cell.
    for (int row = 1; row <= Screen::rows; ++row) {
        const int top = (row - 1) * cellHeight;
        for (int column = 1; column <= Screen::columns;) {
            const Cell& first = screen.cell(row, column);
            if (isBlank(first.ch)) {
                ++column;
                continue;
            }
            if (isBoxDrawing(first.ch)) {
                svg += boxLines(first.ch, (column - 1) * cellWidth, top,
                                palette[static_cast<std::size_t>(attribute::foreground(first.attr))]);
                ++column;
                continue;
            }
            if (isDrawnAsShape(first.ch)) {
                int end = column + 1;
                while (joinsAlongTheRow(first.ch) && end <= Screen::columns && screen.cell(row, end).ch == first.ch &&
                       attribute::foreground(screen.attrAt(row, end)) == attribute::foreground(first.attr))
                    ++end;
                svg += shape(first.ch, (column - 1) * cellWidth, top, end - column,
                             palette[static_cast<std::size_t>(attribute::foreground(first.attr))]);
                column = end;
                continue;
            }
            int end = column;
            std::string xs, glyphs;
            while (end <= Screen::columns) {
                const Cell& c = screen.cell(row, end);
                if (c.attr != first.attr || isBlank(c.ch) || isDrawnAsShape(c.ch) || isBoxDrawing(c.ch)) break;
                if (!xs.empty()) xs += ' ';
                xs += std::to_string((end - 1) * cellWidth);
                glyphs += escaped(cp437::toUnicode(c.ch));
                ++end;
            }
            svg += "<text x=\"" + xs + "\" y=\"" + std::to_string(top + baseline) + "\" fill=\"" +
                   palette[static_cast<std::size_t>(attribute::foreground(first.attr))] + "\">" + glyphs + "</text>\n";
            column = end;
        }
    }

    // Blinking runs (blanks included, as they blink too) get a dashed frame.
    for (int row = 1; row <= Screen::rows; ++row) {
        for (int column = 1; column <= Screen::columns;) {
            const std::uint8_t attr = screen.attrAt(row, column);
            if (!attribute::blinking(attr)) {
                ++column;
                continue;
            }
            int end = column;
            while (end <= Screen::columns && screen.attrAt(row, end) == attr) ++end;
            svg += "<rect x=\"" + std::to_string((column - 1) * cellWidth + 1) + "\" y=\"" +
                   std::to_string((row - 1) * cellHeight + 1) + "\" width=\"" +
                   std::to_string((end - column) * cellWidth - 2) + "\" height=\"" + std::to_string(cellHeight - 2) +
                   "\" fill=\"none\" stroke=\"" + palette[static_cast<std::size_t>(attribute::foreground(attr))] +
                   "\" stroke-width=\"1.5\" stroke-dasharray=\"4 3\"><title>lampeggia</title></rect>\n";
            column = end;
        }
    }

    // The cursor, in its shape: start to stop scan line of an 8-line cell.
    const int cursorColumn = screen.cursorColumn();
    if (screen.cursorVisible() && cursorColumn <= Screen::columns) {
        const int start = screen.cursorStartScan(), stop = screen.cursorStopScan();
        if (start <= stop) {
            const int y = (screen.cursorRow() - 1) * cellHeight + start * cellHeight / 8;
            const int h = (stop - start + 1) * cellHeight / 8;
            svg += rect((cursorColumn - 1) * cellWidth, y, cellWidth, h,
                        palette[static_cast<std::size_t>(
                            attribute::foreground(screen.attrAt(screen.cursorRow(), cursorColumn)))]);
        }
    }
    return svg + "</svg>\n";
}

}  // namespace osv::pictures
