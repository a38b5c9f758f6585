/*
 * The Windows side of ReadOnlyFiles: it sets the read-only attribute on each file while the object
 * lives and clears it afterwards. binding() checks that opening each file for writing now fails.
 */
#include "testing/read_only_files.h"

#include <windows.h>

namespace fs = std::filesystem;

namespace osv::testing {

namespace {

// Changes only the read-only bit and keeps the file's other attributes. A file whose attributes
// cannot be read is left alone.
void markReadOnly(const fs::path& file, bool readOnly) {
    const DWORD attributes = ::GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    ::SetFileAttributesW(file.c_str(), readOnly ? attributes | FILE_ATTRIBUTE_READONLY
                                                : attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
}

}  // namespace

ReadOnlyFiles::ReadOnlyFiles(std::vector<fs::path> files) : files_(std::move(files)) {
    for (const auto& file : files_) markReadOnly(file, true);
}

ReadOnlyFiles::~ReadOnlyFiles() {
    for (const auto& file : files_) markReadOnly(file, false);
}

bool ReadOnlyFiles::binding() const {
    for (const auto& file : files_) {
        // OPEN_EXISTING means the probe never creates a file; a missing file fails to open and so
        // counts as binding.
        HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle);
            return false;
        }
    }
    return true;
}

}  // namespace osv::testing
