// Files a tool reads, on Windows: a folder is told by its attributes, and what the handle
// stands for by its type (a disk file, a pipe, a character device such as CON or a port).
// Opening the client end of a named pipe never waits: one that is busy fails at once.

#include "platform/input_file.h"

#include <windows.h>

#include <algorithm>

#include "platform/os_error.h"
#include "platform/windows/system_errors.h"

namespace osv {

namespace {

[[noreturn]] void refuse(InputKind kind) {
    throw OsError(kind == InputKind::missing ? errorNumber::fileNotFound : errorNumber::pathFileAccessError,
                  notReadableText(kind));
}

[[noreturn]] void refuseForError(DWORD error) {
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME)
        refuse(InputKind::missing);
    throw OsError(errorNumber::pathFileAccessError, windows::systemErrorText(error));
}

HANDLE handleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

InputFile::InputFile(const std::filesystem::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) refuse(InputKind::directory);
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_PIPE_BUSY) refuse(InputKind::pipe);
        refuseForError(error);
    }
    InputKind kind = InputKind::other;
    switch (::GetFileType(file)) {
        case FILE_TYPE_DISK: kind = InputKind::regular; break;
        case FILE_TYPE_PIPE: kind = InputKind::pipe; break;
        case FILE_TYPE_CHAR: kind = InputKind::device; break;
        default: break;
    }
    LARGE_INTEGER size{};
    if (kind == InputKind::regular && !::GetFileSizeEx(file, &size)) kind = InputKind::other;
    if (kind != InputKind::regular) {
        ::CloseHandle(file);
        refuse(kind);
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    size_ = static_cast<std::uintmax_t>(size.QuadPart);
}

InputFile::~InputFile() {
    if (handle_ != -1) ::CloseHandle(handleOf(handle_));
}

std::size_t InputFile::readSome(char* buffer, std::size_t length) {
    DWORD got = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(length, 1u << 30));
    if (!::ReadFile(handleOf(handle_), buffer, wanted, &got, nullptr)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_HANDLE_EOF) return 0;
        throw OsError(errorNumber::deviceIoError, windows::systemErrorText(error));
    }
    return got;
}

}  // namespace osv
