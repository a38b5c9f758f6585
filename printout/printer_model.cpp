#include "printout/printer_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "printout/escp_codes.h"

namespace osv::printout {

namespace {

constexpr double a4ShortSide = 210.0 / 25.4;
constexpr double a4LongSide = 297.0 / 25.4;
// A dot-matrix printer leaves a third of an inch above and below (the 66 lines of a form).
constexpr double verticalMargin = 1.0 / 3.0;
static_assert(verticalMargin >= minimumMargin);
// The widest text that goes on portrait paper: the 80-column printer's 8-inch line.
constexpr double portraitLine = 8.0;
// The page number: of the band below the grid, this share is its line (the rest a blank above
// and below); never taller than an eighth of an inch, and a pica cell's proportions.
constexpr double footerShareOfBand = 0.8;
constexpr double footerLargestHeight = 1.0 / 8.0;
constexpr double footerCellPerHeight = 0.6;

// How many bytes an escape sequence takes after ESC and its command byte, for the commands of
// the ESC/P set that carry parameters or data; the rest take none.
std::size_t escapeLength(std::string_view bytes, std::size_t at) {
    // `at` is the index of the command byte.
    const auto byteAt = [&](std::size_t i) -> std::optional<unsigned> {
        if (i >= bytes.size()) return std::nullopt;
        return static_cast<unsigned char>(bytes[i]);
    };
    const auto count16 = [&](std::size_t i) -> std::size_t {
        const auto low = byteAt(i), high = byteAt(i + 1);
        if (!low || !high) return 0;
        return *low + 256u * *high;
    };
    const char command = bytes[at];
    switch (command) {
    case '!': case '-': case '3': case 'A': case 'J': case 'l': case 'Q': case 'x': case 'k':
    case 't': case 'R': case 'p': case 'U': case 'W': case 'w': case 'S': case '+': case 'a':
    case 'q': case 'r': case 'j': case 's': case 'i': case 'I': case 'N': case '/': case '%':
    case 'm': case 'h': case '\x19': case ' ':
        return 1;
    case 'C':  // ESC C n, or ESC C NUL n
        return byteAt(at + 1) == 0u ? 2 : 1;
    case '$': case '\\': case '?': case 'c':
    case 'e': case 'f':  // tab increment and skip: which way, then how far
        return 2;
    case ':': case 'X': case '&':
        return 3;
    case 'K': case 'L': case 'Y': case 'Z':  // bit images: n columns of one byte
        return 2 + count16(at + 1);
    case '^':  // 9-pin images: two bytes a column
        return 3 + 2 * count16(at + 2);
    case '*': {  // bit image in mode m: 1, 3 or 6 bytes a column
        const auto mode = byteAt(at + 1);
        const std::size_t perColumn = !mode ? 1 : *mode >= 71 ? 6 : *mode >= 32 ? 3 : 1;
        return 3 + perColumn * count16(at + 2);
    }
    case '(':  // ESC ( c nL nH and n bytes
        return 3 + count16(at + 2);
    case 'B': case 'D': case 'b': {  // tab stops, up to a NUL
        std::size_t n = command == 'b' ? 1 : 0;
        while (byteAt(at + 1 + n) && *byteAt(at + 1 + n) != 0) ++n;
        return n + 1;
    }
    default:
        return 0;
    }
}

// One form: what lies between two form feeds.
struct Form {
    std::vector<PrintedLine> lines;
};

// One print-out being read.
struct Job {
    std::vector<Form> forms{1};
    // The left edge of the leftmost character and the right edge of the rightmost, in grid units.
    int leftmost = std::numeric_limits<int>::max();
    int rightmost = 0;
    bool hasContent() const {
        return std::any_of(forms.begin(), forms.end(), [](const Form& f) { return !f.lines.empty(); });
    }
};

// A frame's left edge in code page 437's box drawing: a side, a left corner or a side with a
// rule going off it (a rule on its own, like a line to sign on, is no frame).
bool isLeftEdge(std::uint8_t byte) {
    switch (byte) {
    case 0xB3: case 0xBA:                          // │ ║
    case 0xC3: case 0xC6: case 0xC7: case 0xCC:    // ├ ╞ ╟ ╠
    case 0xDA: case 0xD5: case 0xD6: case 0xC9:    // ┌ ╒ ╓ ╔
    case 0xC0: case 0xD4: case 0xD3: case 0xC8:    // └ ╘ ╙ ╚
        return true;
    default:
        return false;
    }
}

bool isFramed(const PrintedLine& line) {
    const auto first = std::min_element(line.characters.begin(), line.characters.end(),
                                        [](const PrintedCharacter& a, const PrintedCharacter& b) { return a.x < b.x; });
    return first != line.characters.end() && isLeftEdge(first->byte);
}

// Where the text inside a framed line's frame begins: its first character right of the left
// edge (the right side, when there is nothing else).
int innerStart(const PrintedLine& line) {
    int edge = std::numeric_limits<int>::max(), inner = std::numeric_limits<int>::max();
    for (const PrintedCharacter& c : line.characters) edge = std::min(edge, c.x);
    for (const PrintedCharacter& c : line.characters)
        if (c.x > edge) inner = std::min(inner, c.x);
    return inner;
}

// Whether lines[k] continues the row of the line right above it: both framed, and its text
// begins further in.
bool continuesAbove(const std::vector<PrintedLine>& lines, std::size_t k) {
    if (k == 0 || k >= lines.size()) return false;
    const PrintedLine &above = lines[k - 1], &line = lines[k];
    return above.row + 1 == line.row && isFramed(above) && isFramed(line) && innerStart(line) > innerStart(above);
}

// The index of the line printed on `row`, or of the first after it.
std::size_t lineAtOrAfter(const std::vector<PrintedLine>& lines, int row) {
    return static_cast<std::size_t>(
        std::lower_bound(lines.begin(), lines.end(), row, [](const PrintedLine& l, int r) { return l.row < r; }) -
        lines.begin());
}

// A break before lines[k] moved up to the first line of the row it continues.
std::size_t startOfRow(const std::vector<PrintedLine>& lines, std::size_t k) {
    while (continuesAbove(lines, k)) --k;
    return k;
}

// The first row of what is kept on one page with the form's tail: the last framed line and the
// framed lines right above it, up to linesKeptWithTail of them, and the rest of the table row
// the first of them belongs to; -1 when nothing is framed.
int rowKeptWithTail(const std::vector<PrintedLine>& lines) {
    std::size_t last = lines.size();
    while (last > 0 && !isFramed(lines[last - 1])) --last;
    if (last == 0) return -1;
    std::size_t first = last - 1;
    while (first > 0 && last - first <= static_cast<std::size_t>(linesKeptWithTail) && isFramed(lines[first - 1]) &&
           lines[first - 1].row + 1 == lines[first].row)
        --first;
    return lines[startOfRow(lines, first)].row;
}

// The first row of each page the form goes on.
std::vector<int> pageStarts(const Form& form, int linesPerPage) {
    std::vector<int> starts{0};
    if (form.lines.empty()) return starts;
    const std::vector<PrintedLine>& lines = form.lines;
    const int lastRow = lines.back().row;
    const int kept = rowKeptWithTail(lines);
    while (lastRow >= starts.back() + linesPerPage) {
        int next = starts.back() + linesPerPage;
        // A break within the kept lines moves up to their first, when they fit on one page.
        if (kept > starts.back() && kept < next && lastRow - kept < linesPerPage) next = kept;
        // A break within a table row moves up to the row's first line, when that leaves
        // something on the page before it.
        const std::size_t k = lineAtOrAfter(lines, next);
        if (k < lines.size() && lines[k].row == next) {
            const int rowStart = lines[startOfRow(lines, k)].row;
            if (rowStart > starts.back()) next = rowStart;
        }
        starts.push_back(next);
    }
    return starts;
}

void layOut(Job& job, std::vector<Page>& pages) {
    const std::size_t firstOfJob = pages.size();
    while (!job.forms.empty() && job.forms.back().lines.empty()) job.forms.pop_back();
    if (job.forms.empty()) return;
    const double textLeft = static_cast<double>(job.leftmost) / grid::unitsPerInch;
    const double textWidth = static_cast<double>(job.rightmost - job.leftmost) / grid::unitsPerInch;
    const Paper paper = paperFor(textWidth <= portraitLine ? Orientation::portrait : Orientation::landscape);
    const double widthScale = std::min(1.0, (paper.widthInches - 2 * minimumMargin) / textWidth);
    const double gridHeight = (paper.heightInches - 2 * verticalMargin) * grid::linesPerInch;
    const auto linesAt = [&](double scale) { return std::max(1, static_cast<int>(std::floor(gridHeight / scale + 1e-9))); };

    for (Form& form : job.forms) {
        double scale = widthScale;
        int linesPerPage = linesAt(scale);
        const int rows = form.lines.empty() ? 0 : form.lines.back().row + 1;
        if (rows > linesPerPage && rows <= linesAt(widthScale * fitLimit)) {
            scale = std::min(widthScale, gridHeight / rows);
            linesPerPage = rows;
        }
        const double left = (paper.widthInches - textWidth * scale) / 2 - textLeft * scale;
        const std::vector<int> starts = pageStarts(form, linesPerPage);
        const std::size_t first = pages.size();
        pages.resize(first + starts.size(), Page{paper, scale, linesPerPage, left, verticalMargin, {}});
        std::size_t k = 0;
        for (PrintedLine& line : form.lines) {
            while (k + 1 < starts.size() && line.row >= starts[k + 1]) ++k;
            line.row -= starts[k];
            pages[first + k].lines.push_back(std::move(line));
        }
    }
    const int count = static_cast<int>(pages.size() - firstOfJob);
    for (int n = 1; n <= count; ++n) {
        pages[firstOfJob + static_cast<std::size_t>(n - 1)].number = n;
        pages[firstOfJob + static_cast<std::size_t>(n - 1)].count = count;
    }
}

}  // namespace

Paper paperFor(Orientation orientation) {
    Paper paper;
    paper.orientation = orientation;
    const bool portrait = orientation == Orientation::portrait;
    paper.widthInches = portrait ? a4ShortSide : a4LongSide;
    paper.heightInches = portrait ? a4LongSide : a4ShortSide;
    return paper;
}

PageGeometry geometryOf(const Page& page, double perInch) {
    PageGeometry geometry;
    geometry.originX = page.left * perInch;
    geometry.originY = page.top * perInch;
    geometry.unit = page.scale * perInch / grid::unitsPerInch;
    geometry.linePitch = page.scale * perInch / grid::linesPerInch;
    return geometry;
}

std::vector<TextRun> textRunsOf(const PrintedLine& line) {
    std::vector<TextRun> runs;
    int nextX = 0;  // the cell after the run's last
    for (const PrintedCharacter& c : line.characters) {
        const int advance = advanceOf(c.pitch);
        const bool continues = !runs.empty() && c.pitch == runs.back().pitch && c.x >= nextX &&
                               (c.x - runs.back().x) % advance == 0;
        if (!continues) {
            runs.push_back(TextRun{c.pitch, c.x, {}});
            nextX = c.x;
        }
        for (; nextX < c.x; nextX += advance) runs.back().bytes.push_back(' ');
        runs.back().bytes.push_back(c.byte);
        nextX += advance;
    }
    return runs;
}

std::string pageNumberText(int number, int count) {
    return "pag. " + std::to_string(number) + " di " + std::to_string(count);
}

std::optional<PageFooter> footerOf(const Page& page) {
    if (page.count <= 1) return std::nullopt;
    PageFooter footer;
    footer.text = pageNumberText(page.number, page.count);
    const double gridBottom = page.top + page.linesPerPage * page.scale / grid::linesPerInch;
    const double band = page.paper.heightInches - minimumMargin - gridBottom;
    footer.height = std::min(footerLargestHeight, band * footerShareOfBand);
    footer.cellWidth = footer.height * footerCellPerHeight;
    footer.top = gridBottom + (band - footer.height) / 2;
    footer.left = (page.paper.widthInches - footer.cellWidth * static_cast<double>(footer.text.size())) / 2;
    return footer;
}

Printout readPrintout(std::string_view bytes) {
    Printout out;
    Job job;
    Pitch pitch = Pitch::pica;
    int x = 0, row = 0;

    const auto put = [&](std::uint8_t byte) {
        const int advance = advanceOf(pitch);
        if (x + advance > grid::carriageWidth) {  // the printer wraps a line longer than its carriage
            x = 0;
            ++row;
        }
        if (byte != ' ') {
            auto& lines = job.forms.back().lines;
            if (lines.empty() || lines.back().row != row) lines.push_back(PrintedLine{row, {}});
            lines.back().characters.push_back({x, byte, pitch});
            job.leftmost = std::min(job.leftmost, x);
            job.rightmost = std::max(job.rightmost, x + advance);
        }
        x += advance;
    };

    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        switch (static_cast<char>(byte)) {
        case escp::carriageReturn:
            x = 0;
            continue;
        case escp::lineFeed:
            x = 0;
            ++row;
            continue;
        case escp::formFeed:
            job.forms.emplace_back();
            x = row = 0;
            continue;
        case escp::condensedOn:
            pitch = Pitch::condensed;
            continue;
        case escp::condensedOff:
            pitch = Pitch::pica;
            continue;
        case escp::escape:
            if (i + 1 < bytes.size() && bytes[i + 1] == escp::initialiseCommand) {
                // A new print-out: it starts on a sheet of its own, in pica.
                if (job.hasContent()) layOut(job, out.pages);
                job = Job{};
                pitch = Pitch::pica;
                x = row = 0;
                ++i;
                continue;
            }
            ++out.skippedControls;
            if (i + 1 < bytes.size()) i += 1 + escapeLength(bytes, i + 1);
            continue;
        default:
            break;
        }
        if (byte < 0x20 || byte == 0x7F) {
            ++out.skippedControls;
            continue;
        }
        put(byte);
    }
    layOut(job, out.pages);
    return out;
}

}  // namespace osv::printout
