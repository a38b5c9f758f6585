#pragma once
// Opening a file just written (a letter drawn as a PDF) in the desktop's own viewer for its
// kind, without waiting for the viewer.

#include <filesystem>

namespace osv {

class DocumentViewer {
public:
    virtual ~DocumentViewer() = default;
    // Starts the viewer on the file and returns at once. Whether a viewer starts is no concern
    // of the caller: a failure is neither reported nor thrown.
    virtual void open(const std::filesystem::path& file) noexcept = 0;
};

// The desktop's viewer, supplied by the platform side the build chooses: on POSIX desktops
// "xdg-open FILE", started on its own with the file as its one argument (no shell reads it);
// on Windows the shell's default handler for the file's kind.
DocumentViewer& desktopViewer();

}  // namespace osv
