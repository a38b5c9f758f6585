#pragma once
// Draws the printer model's pages as a PDF: each character in its grid cell in a monospaced
// font, as vector text that can be searched and copied line by line.

#include <string>
#include <string_view>

#include "printout/printer_model.h"

namespace osv::printout {

// The font the pages are drawn in (looked up through fontconfig).
constexpr const char* fontFamily = "DejaVu Sans Mono";

// What the document says it is, for readers, mail clients and archives (UTF-8; an empty
// field is left out).
struct DocumentInfo {
    std::string title;
    std::string author;
    std::string creator;  // the program that made it
};

// Whether this build can draw PDFs at all (the Windows cross-build has no drawing library).
extern const bool pdfDrawingAvailable;

// The PDF file's bytes. A printout without pages gives one blank sheet. Throws
// std::runtime_error when the drawing library fails.
std::string renderPdf(const Printout& printout, const DocumentInfo& info = {});

// A byte stream for the printer, straight to PDF.
std::string printoutToPdf(std::string_view printerBytes, const DocumentInfo& info = {});

}  // namespace osv::printout
