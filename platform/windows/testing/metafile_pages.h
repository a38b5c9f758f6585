#pragma once
// For tests: pages drawn into enhanced metafiles, one a page, and read back: the paper each
// page was given and the text runs drawn on it.

#include <windows.h>

#include <string>
#include <vector>

#include "platform/windows/gdi_page_renderer.h"

namespace osv::windows::testing {

struct TextRun {
    std::wstring text;
    POINTL reference{};    // where the run starts, in the drawing's units
    std::vector<INT> dx;   // each character's advance
};

struct RecordedPage {
    printout::Orientation orientation = printout::Orientation::portrait;
    RECTL frame{};  // the paper, in 0.01 mm, as the metafile's header gives it
    std::vector<TextRun> runs;
};

class MetafilePages : public PageSurface {
public:
    HDC beginPage(const printout::Paper& paper) override;
    void endPage() override;
    std::vector<RecordedPage> pages;

private:
    HDC dc_ = nullptr;
    printout::Orientation orientation_ = printout::Orientation::portrait;
};

// A page's runs' texts as UTF-8, one after the other with a blank between.
std::string textOf(const RecordedPage& page);

}  // namespace osv::windows::testing
