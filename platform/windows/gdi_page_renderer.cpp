/*
 * Draws the printer model's pages with GDI and sends them to a Windows printer as one spooled
 * document. printPages picks the printer, and PrinterPages opens it, sets A4 in the first page's
 * orientation on the printer's DEVMODE, creates the device context and starts the document.
 * drawPages then brackets each page with beginPage and endPage. For each page, drawPage maps the
 * context to 1440 units an inch and lets a PageDrawer place every text run cell by cell. One font
 * face and its proportions are measured once by pageFont and shared by every PageDrawer, and
 * failures become OsError naming the printer and the system's reason.
 */
#include "platform/windows/gdi_page_renderer.h"

#include <winspool.h>

#include <cmath>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "code_page/code_page_437.h"
#include "platform/os_error.h"
#include "platform/windows/wide_text.h"

namespace osv::windows {

using printout::Orientation;
using printout::Page;
using printout::Paper;
using printout::Pitch;
using printout::PrintedLine;
using printout::Printout;
using printout::TextRun;

namespace {

// The pages are drawn in twentieths of a point, whatever the device's resolution.
constexpr int logicalPerInch = 1440;
const wchar_t* const documentName = L"O.S.V. - stampa";

namespace pageText {
constexpr const char* failed = "Stampa non riuscita: ";
constexpr const char* noDefault = "non c'\xC3\xA8 una stampante predefinita";
constexpr const char* refused = "la stampante \"%s\" non ha preso la stampa (%s)";
}  // namespace pageText

// The first call only asks for the byte count, and the second fills a string of exactly that size,
// so no terminator is stored; an empty input returns before either call.
std::string utf8FromWide(const std::wstring& text) {
    if (text.empty()) return {};
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

// The pattern with its "%s" replaced by the printer's name, then by the cause.
std::string withName(const char* pattern, const std::wstring& name, const std::string& cause = {}) {
    // At most two placeholders are filled, the name first and then the cause; any further "%s" is
    // copied as it stands. For example, the refused pattern with name P and cause C gives: la
    // stampante "P" non ha preso la stampa (C).
    const std::string values[] = {utf8FromWide(name), cause};
    std::string text;
    std::size_t next = 0;
    for (const char* c = pattern; *c; ++c) {
        if (c[0] == '%' && c[1] == 's' && next < std::size(values)) {
            text += values[next++];
            // Skips the 's' so that the loop's own increment moves past the whole placeholder.
            ++c;
        } else {
            text += *c;
        }
    }
    return text;
}

OsError printFailure(const std::string& cause) {
    return OsError(errorNumber::deviceIoError, std::string(pageText::failed) + cause);
}

OsError refusedBy(const std::wstring& name) {
    // GetLastError is read here, so this must be called right after the failing call, before
    // another system call can replace the code.
    return printFailure(withName(pageText::refused, name, systemErrorText(::GetLastError())));
}

// What the font measures at an em of 1, to fit it to the printer's cells: the advance of a
// character, and the ink of the vertical box line, which is made to fill the line's height so
// that a table's sides join from line to line.
struct FontMeasure {
    std::wstring face;
    // These fallbacks stand when no measurement succeeds: an advance of 0.6 em, and a box starting
    // 0.8 em above the baseline and 1 em tall.
    double advance = 0.6;
    double boxTop = 0.8;     // above the baseline
    double boxHeight = 1.0;
};

HFONT createFont(const std::wstring& face, int height, int width) {
    return ::CreateFontW(height, width, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS,
                         CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, FIXED_PITCH | FF_MODERN, face.c_str());
}

FontMeasure measureFont() {
    constexpr int size = 1000;  // measured large, against rounding
    FontMeasure m;
    // If no memory device context can be made, the defaults are returned and face stays empty.
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (!dc) return m;
    for (const wchar_t* face : pageFontFaces) {
        HFONT font = createFont(face, -size, 0);
        HGDIOBJ old = ::SelectObject(dc, font);
        wchar_t chosen[LF_FACESIZE] = {};
        ::GetTextFaceW(dc, LF_FACESIZE, chosen);
        // GDI quietly substitutes another font for a missing face, so the face actually selected
        // is compared with the one asked for.
        const bool present = ::lstrcmpiW(chosen, face) == 0;
        // The last face is taken whatever the system gives for it.
        if (present || face == pageFontFaces[std::size(pageFontFaces) - 1]) {
            m.face = face;
            SIZE extent{};
            if (::GetTextExtentPoint32W(dc, L"M", 1, &extent) && extent.cx > 0)
                m.advance = static_cast<double>(extent.cx) / size;
            TEXTMETRICW metrics{};
            if (::GetTextMetricsW(dc, &metrics) && metrics.tmAscent + metrics.tmDescent > 0) {
                m.boxTop = static_cast<double>(metrics.tmAscent) / size;
                m.boxHeight = static_cast<double>(metrics.tmAscent + metrics.tmDescent) / size;
            }
            WORD glyph = 0;
            GLYPHMETRICS box{};
            const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
            // A font without a full-height box line keeps its own cell: ascent and descent.
            if (::GetGlyphIndicesW(dc, L"\u2502", 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) == 1 && glyph != 0xFFFF &&
                ::GetGlyphOutlineW(dc, 0x2502, GGO_METRICS, &box, 0, nullptr, &identity) != GDI_ERROR) {
                const double height = static_cast<double>(box.gmBlackBoxY) / size;
                // Only a box glyph between 0.9 and 1.6 em tall is trusted. For example, a black
                // box 1200 high at size 1000 gives a height of 1.2, and boxTop then comes from the
                // glyph's origin; otherwise ascent and descent stay.
                if (height > 0.9 && height < 1.6) {
                    m.boxTop = static_cast<double>(box.gmptGlyphOrigin.y) / size;
                    m.boxHeight = height;
                }
            }
        }
        ::SelectObject(dc, old);
        ::DeleteObject(font);
        // The old font is restored and the trial font deleted before this check, so neither leaks
        // whether the loop stops or goes on to the next face.
        if (!m.face.empty()) break;
    }
    ::DeleteDC(dc);
    return m;
}

const FontMeasure& pageFont() {
    // A function-local static is measured once, on first use, and then shared by every page drawn.
    static const FontMeasure measure = measureFont();
    return measure;
}

// Draws one page's text into a context whose units are already twentieths of a point. It owns one
// font for each rounded pair of em and cell width, and puts the context's original font back when
// destroyed.
class PageDrawer {
public:
    PageDrawer(HDC dc, const Page& page, const FontMeasure& measure)
        : dc_(dc), measure_(measure), geometry_(printout::geometryOf(page, logicalPerInch)) {}
    ~PageDrawer() {
        ::SelectObject(dc_, oldFont_);
        // The original font is selected back first, so none of these fonts is still selected in
        // the context when it is deleted.
        for (const auto& [size, font] : fonts_)
            if (font) ::DeleteObject(font);
    }
    PageDrawer(const PageDrawer&) = delete;
    PageDrawer& operator=(const PageDrawer&) = delete;

    void drawLine(const PrintedLine& line) {
        for (const TextRun& run : printout::textRunsOf(line)) {
            // Code page 437 lies wholly in the basic plane: one UTF-16 unit a character.
            std::wstring text;
            for (std::uint8_t byte : run.bytes) text += static_cast<wchar_t>(cp437::toUnicode(byte));
            const int advance = printout::advanceOf(run.pitch);
            // The k-th cell's edge is run.x plus k times the pitch's advance, turned into logical
            // units by geometry_.left.
            show(text, [&](std::size_t k) { return geometry_.left(run.x + static_cast<int>(k) * advance); },
                 geometry_.top(line.row), geometry_.cellWidth(run.pitch), geometry_.linePitch);
        }
    }

    void drawFooter(const printout::PageFooter& footer) {
        const std::wstring text(footer.text.begin(), footer.text.end());  // ASCII
        // Footer measures are in inches, so multiplying by 1440 gives logical units; for example,
        // 0.1 inch becomes 144.
        const double left = footer.left * logicalPerInch, cell = footer.cellWidth * logicalPerInch;
        show(text, [&](std::size_t k) { return left + static_cast<double>(k) * cell; }, footer.top * logicalPerInch,
             cell, footer.height * logicalPerInch);
    }

private:
    // The font stretched to a cell: an em that makes the box line as high as the line, and the
    // cell's width as the characters' width.
    void selectFont(double cellWidth, double lineHeight) {
        const double em = lineHeight / measure_.boxHeight;
        const std::pair<long, long> size{std::lround(em), std::lround(cellWidth)};
        // operator[] inserts a null handle the first time a size is seen, so each size's font is
        // created once.
        HFONT& font = fonts_[size];
        if (!font) font = createFont(measure_.face, -static_cast<int>(size.first), static_cast<int>(size.second));
        HGDIOBJ old = ::SelectObject(dc_, font);
        // Only the first displaced font, the context's own, is kept for restoring; later
        // selections displace fonts this drawer already owns.
        if (!oldFont_) oldFont_ = old;
    }

    // One piece of text in one call, so that it is found and copied as a whole; every
    // character on its cell (cellLeft(k) is the k-th cell's left edge), whatever the font's own
    // spacing.
    template <typename CellLeft>
    void show(const std::wstring& text, CellLeft cellLeft, double top, double cellWidth, double lineHeight) {
        selectFont(cellWidth, lineHeight);
        const double em = lineHeight / measure_.boxHeight;
        std::vector<INT> dx(text.size());
        for (std::size_t k = 0; k < dx.size(); ++k)
            dx[k] = static_cast<INT>(std::lround(cellLeft(k + 1)) - std::lround(cellLeft(k)));
        // drawPage aligns text on its baseline, so the baseline is placed boxTop em below the
        // line's top, and the box line's top meets the line's top.
        const long baseline = std::lround(top + measure_.boxTop * em);
        ::ExtTextOutW(dc_, static_cast<int>(std::lround(cellLeft(0))), static_cast<int>(baseline), 0, nullptr,
                      text.c_str(), static_cast<UINT>(text.size()), dx.data());
    }

    HDC dc_;
    const FontMeasure& measure_;
    printout::PageGeometry geometry_;
    std::map<std::pair<long, long>, HFONT> fonts_;
    HGDIOBJ oldFont_ = nullptr;
};

// A document on a printer: the device context made for it with the paper of the page at hand.
class PrinterPages : public PageSurface {
public:
    PrinterPages(const std::wstring& name, const std::wstring& outputFile, Orientation first) : name_(name) {
        // Order matters: the printer handle feeds DocumentPropertiesW, the filled DEVMODE feeds
        // CreateDCW, and the context feeds StartDocW.
        if (!::OpenPrinterW(name_.data(), &printer_, nullptr)) {
            printer_ = nullptr;
            throw printFailure(withName(printerNotInstalled, name_));
        }
        // With no buffers, the call returns the DEVMODE's full size including the driver's private
        // bytes, which is why mode_ is a byte buffer.
        const LONG size = ::DocumentPropertiesW(nullptr, printer_, name_.data(), nullptr, nullptr, 0);
        if (size <= 0) throw refusedBy(name_);
        mode_.assign(static_cast<std::size_t>(size), 0);
        // The printer's current settings are read into the buffer first, and setPaper then merges
        // in A4 and the orientation through the driver.
        if (::DocumentPropertiesW(nullptr, printer_, name_.data(), devMode(), nullptr, DM_OUT_BUFFER) != IDOK ||
            !setPaper(first))
            throw refusedBy(name_);
        dc_ = ::CreateDCW(L"WINSPOOL", name_.c_str(), nullptr, devMode());
        if (!dc_) throw refusedBy(name_);
        orientation_ = first;
        DOCINFOW document{};
        document.cbSize = sizeof document;
        document.lpszDocName = documentName;
        // An empty output file leaves lpszOutput null, so the printer's own port receives the job.
        document.lpszOutput = outputFile.empty() ? nullptr : outputFile.c_str();
        if (::StartDocW(dc_, &document) <= 0) throw refusedBy(name_);
        started_ = true;
    }
    ~PrinterPages() override {
        // A document that was started but never finished is aborted, so the spooler drops it.
        if (started_ && !finished_) ::AbortDoc(dc_);
        if (dc_) ::DeleteDC(dc_);
        if (printer_) ::ClosePrinter(printer_);
    }
    PrinterPages(const PrinterPages&) = delete;
    PrinterPages& operator=(const PrinterPages&) = delete;

    HDC beginPage(const Paper& paper) override {
        // The paper may change between pages only: after one page ends, before the next starts.
        if (paper.orientation != orientation_) {
            // The driver checks the changed DEVMODE before ResetDCW applies it, and orientation_
            // is updated only after both calls succeed.
            if (!setPaper(paper.orientation) || !::ResetDCW(dc_, devMode())) throw refusedBy(name_);
            orientation_ = paper.orientation;
        }
        if (::StartPage(dc_) <= 0) throw refusedBy(name_);
        return dc_;
    }
    void endPage() override {
        if (::EndPage(dc_) <= 0) throw refusedBy(name_);
    }
    void finish() {
        // finished_ is set only after EndDoc succeeds, so a failed EndDoc still leaves the
        // destructor to abort the document.
        if (::EndDoc(dc_) <= 0) throw refusedBy(name_);
        finished_ = true;
    }

private:
    DEVMODEW* devMode() { return reinterpret_cast<DEVMODEW*>(mode_.data()); }
    bool setPaper(Orientation orientation) {
        choosePaper(*devMode(), orientation);
        return ::DocumentPropertiesW(nullptr, printer_, name_.data(), devMode(), devMode(),
                                     DM_IN_BUFFER | DM_OUT_BUFFER) == IDOK;
    }

    std::wstring name_;
    HANDLE printer_ = nullptr;
    std::vector<BYTE> mode_;
    HDC dc_ = nullptr;
    Orientation orientation_ = Orientation::portrait;
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace

void drawPage(HDC dc, const Page& page) {
    // SaveDC and RestoreDC bracket every mapping and text setting, so the caller gets its context
    // back unchanged. At 600 dpi, for example, 1440 logical units map to 600 pixels.
    const int saved = ::SaveDC(dc);
    ::SetMapMode(dc, MM_ANISOTROPIC);
    ::SetWindowExtEx(dc, logicalPerInch, logicalPerInch, nullptr);
    ::SetViewportExtEx(dc, ::GetDeviceCaps(dc, LOGPIXELSX), ::GetDeviceCaps(dc, LOGPIXELSY), nullptr);
    // A printer's device context starts at the printable area, not at the paper's edge.
    ::SetViewportOrgEx(dc, -::GetDeviceCaps(dc, PHYSICALOFFSETX), -::GetDeviceCaps(dc, PHYSICALOFFSETY), nullptr);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::SetTextAlign(dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
    {
        // The drawer lives in an inner scope, so its fonts are put back and freed before RestoreDC
        // runs.
        PageDrawer drawer(dc, page, pageFont());
        for (const PrintedLine& line : page.lines) drawer.drawLine(line);
        if (const auto footer = printout::footerOf(page)) drawer.drawFooter(*footer);
    }
    ::RestoreDC(dc, saved);
}

void drawPages(const Printout& printout, PageSurface& surface) {
    if (printout.pages.empty()) {
        // Portrait matches the orientation printPages sets up for an empty print-out, so this
        // beginPage needs no reset.
        surface.beginPage(printout::paperFor(Orientation::portrait));
        surface.endPage();
        return;
    }
    for (const Page& page : printout.pages) {
        drawPage(surface.beginPage(page.paper), page);
        surface.endPage();
    }
}

void choosePaper(DEVMODEW& mode, Orientation orientation) {
    // The dmFields bits tell the driver which members to honour; any bits already set are kept.
    mode.dmFields |= DM_ORIENTATION | DM_PAPERSIZE;
    mode.dmOrientation = orientation == Orientation::landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    mode.dmPaperSize = DMPAPER_A4;
}

std::wstring defaultPrinterName() {
    DWORD size = 0;
    ::GetDefaultPrinterW(nullptr, &size);
    // The sizing call fails but reports the length in characters, terminator included; zero means
    // there is no default printer.
    if (size == 0) return {};
    std::wstring name(size, L'\0');
    if (!::GetDefaultPrinterW(name.data(), &size)) return {};
    // The reported size counts the terminating null, which is cut off here.
    name.resize(size > 0 ? size - 1 : 0);
    return name;
}

bool printerInstalled(const std::wstring& name) {
    HANDLE printer = nullptr;
    // OpenPrinterW takes a non-const name, so a copy is passed.
    std::wstring copy = name;
    if (copy.empty() || !::OpenPrinterW(copy.data(), &printer, nullptr)) return false;
    ::ClosePrinter(printer);
    return true;
}

void printPages(const Printout& printout, const std::wstring& name, const std::wstring& outputFile) {
    const std::wstring printer = name.empty() ? defaultPrinterName() : name;
    if (printer.empty()) throw printFailure(pageText::noDefault);
    // The first page's orientation is already on the context before StartDocW, so beginPage resets
    // it only when a later page differs.
    const Orientation first = printout.pages.empty() ? Orientation::portrait : printout.pages.front().paper.orientation;
    PrinterPages pages(printer, outputFile, first);
    drawPages(printout, pages);
    // finish runs only if every page was drawn; otherwise the destructor aborts the document.
    pages.finish();
}

}  // namespace osv::windows
