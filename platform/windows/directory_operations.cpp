// The directory operations that go to the file system on Windows: changing, creating, deleting.

#include <windows.h>

#include "platform/directory.h"
#include "platform/os_error.h"

namespace osv {

namespace {

bool refused(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_WRITE_PROTECT ||
           error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS || error == ERROR_LOCK_VIOLATION;
}

}  // namespace

void Directory::change(const std::string& name) {
    if (name == "..") {
        if (path_ != path_.root_path()) path_ = path_.parent_path();
        return;
    }
    const auto target = find(name);
    if (!target) throw OsError(errorNumber::pathNotFound);
    const DWORD attributes = ::GetFileAttributesW(target->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        throw OsError(errorNumber::pathNotFound);
    // A directory that may not be listed cannot be worked in.
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW((*target / L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        if (::GetLastError() == ERROR_ACCESS_DENIED) throw OsError(errorNumber::pathFileAccessError);
    } else {
        ::FindClose(search);
    }
    if (name == ".") return;
    path_ = *target;
}

void Directory::makeDirectory(const std::string& name) {
    if (!isPlainName(name)) throw OsError(errorNumber::pathNotFound);
    if (find(name)) throw OsError(errorNumber::pathFileAccessError);
    if (!::CreateDirectoryW((path_ / name).c_str(), nullptr)) {
        if (refused(::GetLastError())) throw OsError(errorNumber::pathFileAccessError);
        throw OsError(errorNumber::pathNotFound);
    }
}

void Directory::removeFile(const std::string& name) {
    const auto target = find(name);
    if (!target || name == "." || name == "..") throw OsError(errorNumber::fileNotFound);
    const DWORD attributes = ::GetFileAttributesW(target->c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        throw OsError(errorNumber::pathFileAccessError);
    if (!::DeleteFileW(target->c_str())) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) throw OsError(errorNumber::fileNotFound);
        throw OsError(errorNumber::pathFileAccessError);  // read-only, in use, refused
    }
}

}  // namespace osv
