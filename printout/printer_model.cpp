#include "printout/printer_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "printout/escp_codes.h"

namespace osv::printout {

namespace {

constexpr double a4ShortSide = 210.0 / 25.4;
constexpr double a4LongSide = 297.0 / 25.4;
// A dot-matrix printer leaves a third of an inch above and below (the 66 lines of a form).
constexpr double verticalMargin = 1.0 / 3.0;
// Portrait: the 80-column line, 8 inches; landscape: as much of the wide carriage as A4 holds,
// 192 condensed characters.
constexpr double portraitLine = 8.0;
constexpr double landscapeLine = 192.0 * grid::condensedAdvance / grid::unitsPerInch;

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
    case 'e': case 'f': case 'm': case 'h': case '\x19':
        return 1;
    case 'C':  // ESC C n, or ESC C NUL n
        return byteAt(at + 1) == 0u ? 2 : 1;
    case '$': case '\\': case '?': case 'c':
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
    int widest = 0;  // the right edge of the furthest character, in grid units
    bool hasContent() const {
        return std::any_of(forms.begin(), forms.end(), [](const Form& f) { return !f.lines.empty(); });
    }
};

void layOut(Job& job, std::vector<Page>& pages) {
    while (!job.forms.empty() && job.forms.back().lines.empty()) job.forms.pop_back();
    if (job.forms.empty()) return;
    const double widestInches = static_cast<double>(job.widest) / grid::unitsPerInch;
    Paper paper = paperFor(widestInches <= portraitLine ? Orientation::portrait : Orientation::landscape);
    const double scale = std::min(1.0, paper.printableWidth / widestInches);
    const double printableHeight = paper.heightInches - 2 * verticalMargin;
    const int linesPerPage = std::max(1, static_cast<int>(std::floor(printableHeight * grid::linesPerInch / scale + 1e-9)));
    for (Form& form : job.forms) {
        const std::size_t first = pages.size();
        const int lastRow = form.lines.empty() ? 0 : form.lines.back().row;
        pages.resize(first + static_cast<std::size_t>(lastRow / linesPerPage) + 1, Page{paper, scale, linesPerPage, {}});
        for (PrintedLine& line : form.lines) {
            Page& page = pages[first + static_cast<std::size_t>(line.row / linesPerPage)];
            line.row %= linesPerPage;
            page.lines.push_back(std::move(line));
        }
    }
}

}  // namespace

Paper paperFor(Orientation orientation) {
    Paper paper;
    paper.orientation = orientation;
    const bool portrait = orientation == Orientation::portrait;
    paper.widthInches = portrait ? a4ShortSide : a4LongSide;
    paper.heightInches = portrait ? a4LongSide : a4ShortSide;
    paper.printableWidth = portrait ? portraitLine : landscapeLine;
    paper.leftMargin = (paper.widthInches - paper.printableWidth) / 2;
    paper.topMargin = verticalMargin;
    paper.linesPerPage = static_cast<int>(std::floor((paper.heightInches - 2 * verticalMargin) * grid::linesPerInch));
    return paper;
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
            job.widest = std::max(job.widest, x + advance);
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
