#pragma once
// The printer model's pages drawn through GDI: on any installed Windows printer (the PDF
// printer included) or into any device context. The printer model says where each page's grid
// lies on the paper and which runs of text each line is drawn as, as it does for the PDF drawing
// on the other systems: each character sits in its cell, and a run goes out in one call, so
// that a PDF printer keeps the text searchable.

#include <windows.h>

#include <string>

#include "printout/printer_model.h"

namespace osv::windows {

// The monospaced TrueType fonts tried, in order; every Windows has both.
constexpr const wchar_t* pageFontFaces[] = {L"Consolas", L"Courier New"};

// What a printer named in the setting that is not there is said to be, by every form that
// names one (printer:NAME, pagine:NAME): "%s" is its name.
constexpr const char* printerNotInstalled = "la stampante \"%s\" non \xC3\xA8 installata";

// The printer Windows installs for printing into PDF files.
constexpr const wchar_t* pdfPrinterName = L"Microsoft Print to PDF";

// Where the pages go: a device context for each page, set up for that page's paper.
class PageSurface {
public:
    virtual ~PageSurface() = default;
    virtual HDC beginPage(const printout::Paper& paper) = 0;
    virtual void endPage() = 0;
};

// Draws one page. The device context's origin is taken to be the printable area's corner,
// PHYSICALOFFSETX/Y from the paper's edge (0 on anything but a printer).
void drawPage(HDC dc, const printout::Page& page);
// Every page on the surface; a print-out without pages gives one blank sheet.
void drawPages(const printout::Printout& printout, PageSurface& surface);

// A4 in the given orientation, in a printer's DEVMODE.
void choosePaper(DEVMODEW& mode, printout::Orientation orientation);

// The default printer's name, empty when there is none.
std::wstring defaultPrinterName();
// Whether a printer of this name is installed.
bool printerInstalled(const std::wstring& name);

// Prints the pages as one document on the printer `name` (empty: the default printer). With an
// output file the printer writes into that file instead of its port (the PDF printer's file).
// A failure raises OsError 57 whose detail names the printer and the cause.
void printPages(const printout::Printout& printout, const std::wstring& name, const std::wstring& outputFile = {});

}  // namespace osv::windows
