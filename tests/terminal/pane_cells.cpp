// Reads a pane captured with `tmux capture-pane -p -e` and tells what a run of cells shows:
//   pane_cells FILE ROW COLUMN WIDTH
// prints the run's text (UTF-8), a tab, and its colours as "foreground/background" in the
// terminal's numbering (8-15 bright, "d" for the default colour), with "/blink" when
// blinking; a run of mixed colours prints every cell's colours separated by spaces.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One screen cell: its UTF-8 glyph and its colours as Pen::describe() writes them. The default, a
// blank in default colours, stands for columns past the end of a captured line.
struct Cell {
    std::string glyph = " ";
    std::string colours = "d/d";
};

struct Pen {
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool blink = false;
    std::string describe() const {
        int f = foreground;
        // Bold raises a basic foreground 0-7 to its bright 8-15. For example, SGR 1;31 sets
        // foreground 1, which becomes 9 and is described as 9/d.
        if (bold && f >= 0 && f < 8) f += 8;
        std::string text = (f < 0 ? "d" : std::to_string(f)) + "/" + (background < 0 ? "d" : std::to_string(background));
        return blink ? text + "/blink" : text;
    }
};

void applySgr(Pen& pen, const std::string& parameters) {
    std::vector<int> values;
    std::stringstream in(parameters);
    std::string part;
    while (std::getline(in, part, ';')) values.push_back(part.empty() ? 0 : std::stoi(part));
    // ESC[m has no parameters and means a full reset, like 0. An empty field between semicolons
    // also reads as 0.
    if (values.empty()) values.push_back(0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int v = values[i];
        if (v == 0) pen = Pen{};
        else if (v == 1) pen.bold = true;
        else if (v == 22) pen.bold = false;
        else if (v == 5) pen.blink = true;
        else if (v == 25) pen.blink = false;
        else if (v >= 30 && v <= 37) pen.foreground = v - 30;
        else if (v >= 90 && v <= 97) pen.foreground = v - 90 + 8;
        else if (v == 39) pen.foreground = -1;
        else if (v >= 40 && v <= 47) pen.background = v - 40;
        else if (v >= 100 && v <= 107) pen.background = v - 100 + 8;
        else if (v == 49) pen.background = -1;
        else if ((v == 38 || v == 48) && i + 2 < values.size() && values[i + 1] == 5) {
            (v == 38 ? pen.foreground : pen.background) = values[i + 2];
            i += 2;
        }
    }
}

std::vector<Cell> parseLine(const std::string& line, Pen& pen) {
    std::vector<Cell> cells;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
            std::size_t end = i + 2;
            while (end < line.size() && !(line[end] >= 0x40 && line[end] <= 0x7E)) ++end;
            if (end < line.size() && line[end] == 'm') applySgr(pen, line.substr(i + 2, end - i - 2));
            // When no final byte is found, end equals the line's size, so the loop stops.
            i = end + 1;
            continue;
        }
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(line[i]);
        // The length comes from the UTF-8 lead byte, so each multi-byte character fills one cell.
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        cells.push_back({line.substr(i, length), pen.describe()});
        i += length;
    }
    return cells;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: pane_cells FILE ROW COLUMN WIDTH\n";
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const int row = std::stoi(argv[2]);
    const int column = std::stoi(argv[3]);
    const int width = std::stoi(argv[4]);
    std::string line;
    Pen pen;
    std::vector<Cell> cells;
    for (int r = 1; r <= row && std::getline(file, line); ++r) {
        // Colours carry on from line to line in the capture.
        auto parsed = parseLine(line, pen);
        // Only the requested 1-based row's cells are kept. If the file has fewer lines, cells
        // stays empty and every column prints as a blank.
        if (r == row) cells = std::move(parsed);
    }
    std::string text;
    std::vector<std::string> colours;
    for (int c = column; c < column + width; ++c) {
        // COLUMN is 1-based, so column 1 is cells[0].
        const Cell cell = c - 1 < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(c - 1)] : Cell{};
        text += cell.glyph;
        colours.push_back(cell.colours);
    }
    // A uniform run prints its colours once. If any cell differs, every cell's colours are listed
    // instead, as in 7/4 7/4 15/4.
    std::string described = colours.empty() ? "" : colours.front();
    for (const auto& c : colours) {
        if (c != colours.front()) {
            described.clear();
            for (const auto& each : colours) described += (described.empty() ? "" : " ") + each;
            break;
        }
    }
    std::cout << text << '\t' << described << '\n';
    return 0;
}
