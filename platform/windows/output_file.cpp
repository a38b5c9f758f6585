// Output files on Windows: the file's handle lives behind a C runtime descriptor, so the
// class keeps the same shape on every system.

#include "platform/output_file.h"

#include <io.h>
#include <windows.h>

#include "platform/os_error.h"
#include "platform/windows/wide_text.h"

namespace osv {

namespace {

HANDLE handleOf(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

}  // namespace

OutputFile::OutputFile(const std::filesystem::path& path, Mode mode) : name_(path.string()) {
    // Never through a link: a replaced file is made anew (whatever stood under its name is
    // removed first, and a name that reappears meanwhile is refused); a file to append to
    // must not be a link (a reparse point) itself.
    if (mode == Mode::replace && !::DeleteFileW(path.c_str())) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND && error != ERROR_INVALID_NAME)
            throw OsError(errorNumber::pathFileAccessError);
    }
    HANDLE file = ::CreateFileW(path.c_str(), mode == Mode::append ? FILE_APPEND_DATA : GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                mode == Mode::append ? OPEN_ALWAYS : CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME || error == ERROR_BAD_PATHNAME)
            throw OsError(errorNumber::pathNotFound);
        throw OsError(errorNumber::pathFileAccessError);
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileInformationByHandle(file, &information) &&
        (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        ::CloseHandle(file);
        throw OsError(errorNumber::pathFileAccessError);
    }
    fd_ = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), 0);
    if (fd_ < 0) {
        ::CloseHandle(file);
        throw OsError(errorNumber::pathFileAccessError);
    }
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::_close(fd_);
}

void OutputFile::write(std::string_view text) {
    while (!text.empty()) {
        DWORD put = 0;
        if (!::WriteFile(handleOf(fd_), text.data(), static_cast<DWORD>(text.size()), &put, nullptr))
            throw windows::writeFailure(::GetLastError(), name_);
        if (put == 0) throw windows::writeFailure(ERROR_DISK_FULL, name_);
        text.remove_prefix(put);
    }
}

void OutputFile::close() {
    const int fd = fd_;
    fd_ = -1;
    if (::_close(fd) != 0) throw windows::writeFailure(::GetLastError(), name_);
}

}  // namespace osv
