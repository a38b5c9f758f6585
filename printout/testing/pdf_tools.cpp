/*
 * Runs poppler's command-line tools through the shell and parses what they print, so that tests
 * can check a PDF's text, page sizes and word boxes, and reads the PNG that pdftoppm writes back
 * through cairo as grey levels. Every tool call goes through commandOutput, which collects
 * standard output and throws when the command cannot start or exits non-zero. Paths are
 * single-quoted for the shell, and page limits become -f and -l options. differingShare then
 * compares two such images pixel by pixel.
 */
#include "printout/testing/pdf_tools.h"

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace osv::testing {

namespace {

// A quote inside the path is written as '\'' (close, escaped quote, reopen), so any path reaches
// the tool as a single argument.
std::string quoted(const std::filesystem::path& path) {
    std::string out = "'";
    for (char c : path.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs a command line and returns its standard output; a failure throws.
std::string commandOutput(const std::string& command) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run: " + command);
    std::string out;
    char buffer[4096];
    // fread returns 0 at the end of the output or on an error, so output of any length is gathered
    // whole.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    // pclose gives the command's exit status; any non-zero status throws, so a test never parses
    // the output of a failed run.
    if (::pclose(pipe) != 0) throw std::runtime_error("failed: " + command);
    return out;
}

// Zero leaves that end open: pageRange(0, 0) is empty, and pageRange(2, 2) gives " -f 2 -l 2".
std::string pageRange(int first, int last) {
    std::string range;
    if (first > 0) range += " -f " + std::to_string(first);
    if (last > 0) range += " -l " + std::to_string(last);
    return range;
}

}  // namespace

bool pdfToolsAvailable() {
    // Each `command -v` succeeds only when the name is found, and the && chain makes the status
    // zero only when all three are found.
    return std::system("command -v pdftotext >/dev/null && command -v pdftoppm >/dev/null && "
                       "command -v pdfinfo >/dev/null") == 0;
}

std::string pdfText(const std::filesystem::path& pdf, int first, int last) {
    return commandOutput("pdftotext -raw -enc UTF-8" + pageRange(first, last) + " " + quoted(pdf) + " - 2>/dev/null");
}

std::string pdfInfoField(const std::filesystem::path& pdf, const std::string& field) {
    std::istringstream info(commandOutput("pdfinfo -enc UTF-8 " + quoted(pdf) + " 2>/dev/null"));
    const std::string label = field + ":";
    for (std::string line; std::getline(info, line);) {
        if (!line.starts_with(label)) continue;
        const auto value = line.find_first_not_of(' ', label.size());
        return value == std::string::npos ? "" : line.substr(value);
    }
    return "";
}

std::vector<PdfPageInfo> pdfPages(const std::filesystem::path& pdf) {
    // pdfinfo lists each page's size only when given a page range; a last page far beyond any real
    // one covers them all.
    std::istringstream info(commandOutput("pdfinfo -f 1 -l 1000000 " + quoted(pdf) + " 2>/dev/null"));
    std::vector<PdfPageInfo> pages;
    for (std::string line; std::getline(info, line);) {
        int number = 0;
        PdfPageInfo page;
        // Lines without all three numbers, such as the document's other fields, are passed over.
        if (std::sscanf(line.c_str(), "Page %d size: %lf x %lf", &number, &page.width, &page.height) == 3)
            pages.push_back(page);
    }
    return pages;
}

std::vector<PdfPageWords> pdfWords(const std::filesystem::path& pdf) {
    std::istringstream html(commandOutput("pdftotext -bbox -enc UTF-8 " + quoted(pdf) + " - 2>/dev/null"));
    std::vector<PdfPageWords> pages;
    for (std::string line; std::getline(html, line);) {
        PdfPageWords page;
        PdfWord word;
        int end = 0;
        // A page line opens a new entry; each word goes under the latest page, and a word before
        // any page is dropped.
        if (std::sscanf(line.c_str(), " <page width=\"%lf\" height=\"%lf\">", &page.width, &page.height) == 2) {
            pages.push_back(page);
        } else if (std::sscanf(line.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%n",
                               &word.xMin, &word.yMin, &word.xMax, &word.yMax, &end) == 4 &&
                   end > 0 && !pages.empty()) {
            // %n recorded where the opening tag ends; the word is everything from there to
            // "</word>", or to the line's end when the close is missing.
            const std::size_t close = line.find("</word>", static_cast<std::size_t>(end));
            word.text = line.substr(static_cast<std::size_t>(end), close - static_cast<std::size_t>(end));
            pages.back().words.push_back(word);
        }
    }
    return pages;
}

GreyImage renderPage(const std::filesystem::path& pdf, int page, int dpi, const std::filesystem::path& png,
                     int width, int height) {
    std::filesystem::path stem = png;
    // pdftoppm -singlefile adds ".png" to the root it is given, so the extension is dropped here
    // and added back when reading.
    stem.replace_extension();
    // The crop keeps only the top left corner, and only when both sizes are positive; otherwise
    // the whole page is rendered.
    const std::string crop =
        width > 0 && height > 0 ? " -x 0 -y 0 -W " + std::to_string(width) + " -H " + std::to_string(height) : "";
    commandOutput("pdftoppm -png -gray -singlefile -r " + std::to_string(dpi) + crop + pageRange(page, page) + " " +
                  quoted(pdf) + " " + quoted(stem) + " 2>/dev/null");
    return readPng(stem.string() + ".png");
}

GreyImage readPng(const std::filesystem::path& png) {
    // On failure cairo returns an error surface rather than null, so its status is checked, and it
    // is destroyed before throwing.
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw std::runtime_error("cannot read " + png.string());
    }
    // Pending drawing is flushed before the pixel data is read directly.
    cairo_surface_flush(surface);
    GreyImage image;
    image.width = cairo_image_surface_get_width(surface);
    image.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    image.pixels.reserve(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // A row may be padded beyond its pixels, so each row starts at y times the stride.
            const unsigned char* p = data + static_cast<std::ptrdiff_t>(y) * stride;
            if (format == CAIRO_FORMAT_A8) {
                image.pixels.push_back(p[x]);
            } else {  // RGB24 or ARGB32: one 32-bit pixel, grey as its green
                std::uint32_t pixel;
                std::memcpy(&pixel, p + 4 * x, 4);
                // Cairo keeps the pixel as a native-endian 32-bit word with green in bits 8 to 15,
                // so shifting the copied word finds green on either byte order.
                image.pixels.push_back(static_cast<std::uint8_t>((pixel >> 8) & 0xFF));
            }
        }
    }
    cairo_surface_destroy(surface);
    return image;
}

double differingShare(const GreyImage& a, const GreyImage& b, int levels) {
    // Unequal sizes or empty images count as wholly different, which also keeps the loop within
    // b's pixels.
    if (a.width != b.width || a.height != b.height || a.pixels.empty()) return 1;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        if (std::abs(int(a.pixels[i]) - int(b.pixels[i])) > levels) ++differing;
    return static_cast<double>(differing) / static_cast<double>(a.pixels.size());
}

}  // namespace osv::testing
