// The desktop's viewer on Windows: the shell opens the file with the handler the user has for
// its kind.

#include <windows.h>
#include <shellapi.h>

#include "platform/document_viewer.h"

namespace osv {

namespace {

class ShellViewer : public DocumentViewer {
public:
    void open(const std::filesystem::path& file) noexcept override {
        try {
            // The path is the file to open, never a command line; a failure only means no viewer.
            ::ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        } catch (...) {
        }
    }
};

}  // namespace

DocumentViewer& desktopViewer() {
    static ShellViewer viewer;  // holds nothing: the same for every caller
    return viewer;
}

}  // namespace osv
