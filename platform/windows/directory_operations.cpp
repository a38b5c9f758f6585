// The directory operations that go to the file system on Windows.

#include <windows.h>

#include "platform/record_file_system.h"

namespace osv::fileSystem {

namespace {

bool refused(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_WRITE_PROTECT ||
           error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS || error == ERROR_LOCK_VIOLATION;
}

}  // namespace

EntryKind entryKind(const std::filesystem::path& path) {
    // The attributes of the entry itself: a junction or a symbolic link is a reparse point.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return EntryKind::missing;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return EntryKind::link;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? EntryKind::directory : EntryKind::other;
}

bool mayWorkIn(const std::filesystem::path& directory) {
    // A directory that may not be listed cannot be worked in.
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW((directory / L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return ::GetLastError() != ERROR_ACCESS_DENIED;
    ::FindClose(search);
    return true;
}

Outcome makeDirectory(const std::filesystem::path& path) {
    if (::CreateDirectoryW(path.c_str(), nullptr)) return Outcome::done;
    return refused(::GetLastError()) ? Outcome::refused : Outcome::missing;
}

Outcome removeFile(const std::filesystem::path& path) {
    if (::DeleteFileW(path.c_str())) return Outcome::done;
    return ::GetLastError() == ERROR_FILE_NOT_FOUND ? Outcome::missing : Outcome::refused;
}

}  // namespace osv::fileSystem
