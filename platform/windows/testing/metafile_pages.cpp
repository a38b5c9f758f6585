/*
 * Records pages for tests. beginPage opens a fresh enhanced metafile sized to the paper. endPage
 * closes it, reads its frame and the text drawn on it, and appends a RecordedPage. The two calls
 * must alternate, since dc_ holds only the page being drawn. textOf then joins a page's text as
 * UTF-8.
 */
#include "platform/windows/testing/metafile_pages.h"

namespace osv::windows::testing {

namespace {

int CALLBACK collectText(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
    if (record->iType == EMR_EXTTEXTOUTW) {
        const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
        const auto* bytes = reinterpret_cast<const BYTE*>(record);
        TextRun run;
        // The string and the advances sit at byte offsets from the record's start, and nChars
        // counts UTF-16 units. An offDx of 0 leaves dx empty.
        run.text.assign(reinterpret_cast<const wchar_t*>(bytes + text->emrtext.offString), text->emrtext.nChars);
        run.reference = text->emrtext.ptlReference;
        if (text->emrtext.offDx) {
            const auto* dx = reinterpret_cast<const INT*>(bytes + text->emrtext.offDx);
            run.dx.assign(dx, dx + text->emrtext.nChars);
        }
        reinterpret_cast<std::vector<TextRun>*>(data)->push_back(std::move(run));
    }
    // A nonzero return keeps the enumeration going over every record.
    return 1;
}

}  // namespace

HDC MetafilePages::beginPage(const printout::Paper& paper) {
    // Frames are in 0.01 mm, 2540 to the inch: an 8.5 by 11 inch sheet gives 21590 by 27940.
    const RECT frame{0, 0, static_cast<LONG>(paper.widthInches * 2540), static_cast<LONG>(paper.heightInches * 2540)};
    dc_ = ::CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    orientation_ = paper.orientation;
    return dc_;
}

void MetafilePages::endPage() {
    HENHMETAFILE metafile = ::CloseEnhMetaFile(dc_);
    RecordedPage page;
    page.orientation = orientation_;
    ENHMETAHEADER header{};
    ::GetEnhMetaFileHeader(metafile, sizeof header, &header);
    page.frame = header.rclFrame;
    ::EnumEnhMetaFile(nullptr, metafile, collectText, &page.runs, nullptr);
    ::DeleteEnhMetaFile(metafile);
    pages.push_back(std::move(page));
}

std::string textOf(const RecordedPage& page) {
    std::string text;
    for (const TextRun& run : page.runs) {
        // A first call with no buffer returns the UTF-8 length, and the second fills a string of
        // that size. Every run, the last one too, is followed by a blank.
        const int size = ::WideCharToMultiByte(CP_UTF8, 0, run.text.data(), static_cast<int>(run.text.size()), nullptr,
                                               0, nullptr, nullptr);
        std::string utf8(static_cast<std::size_t>(size), '\0');
        ::WideCharToMultiByte(CP_UTF8, 0, run.text.data(), static_cast<int>(run.text.size()), utf8.data(), size,
                              nullptr, nullptr);
        text += utf8 + ' ';
    }
    return text;
}

}  // namespace osv::windows::testing
