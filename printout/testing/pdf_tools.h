#pragma once
// Test helpers that look at a PDF as a reader would: its text through pdftotext, its pages as
// pictures through pdftoppm, its pages through pdfinfo (all from poppler-utils).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/files.h"

namespace osv::testing {

// True when pdftotext, pdftoppm and pdfinfo can be run.
bool pdfToolsAvailable();

// The text of pages first .. last (0: from the first, to the last) in the order the PDF holds
// it (pdftotext -raw): a line shown as one piece comes out as one line.
std::string pdfText(const std::filesystem::path& pdf, int first = 0, int last = 0);

// A field of the document's information as pdfinfo shows it ("Title", "Author", "Creator"):
// its value, "" when the document does not say it.
std::string pdfInfoField(const std::filesystem::path& pdf, const std::string& field);

struct PdfPageInfo {
    double width = 0, height = 0;  // points
};
// Every page's size.
std::vector<PdfPageInfo> pdfPages(const std::filesystem::path& pdf);

// Every word of every page with its box (pdftotext -bbox): in points from the page's top left
// corner, down being positive.
struct PdfWord {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::string text;  // as pdftotext writes it in its HTML (&amp; and the like not decoded)
};
struct PdfPageWords {
    double width = 0, height = 0;  // points
    std::vector<PdfWord> words;
};
std::vector<PdfPageWords> pdfWords(const std::filesystem::path& pdf);

// A page rendered in grey levels, 0 black .. 255 white.
struct GreyImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // row by row
    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};
// Renders one page (1 first) to a grey PNG file at `dpi`, and reads it back; with a width and
// height in pixels, only that much of the page from its top left corner.
GreyImage renderPage(const std::filesystem::path& pdf, int page, int dpi, const std::filesystem::path& png,
                     int width = 0, int height = 0);
GreyImage readPng(const std::filesystem::path& png);

// How two images differ: the share of pixels whose grey levels are further apart than
// `levels`, or 1 when the sizes differ.
double differingShare(const GreyImage& a, const GreyImage& b, int levels);

}  // namespace osv::testing
