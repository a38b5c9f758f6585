// Record files on Windows: the file's handle lives behind a C runtime descriptor, so the
// record file keeps the same shape on every system; reads and writes name their offset.

#include <io.h>
#include <windows.h>

#include "platform/os_error.h"
#include "platform/record_file_system.h"
#include "platform/system_error_text.h"
#include "platform/windows/system_errors.h"
#include "platform/windows/wide_text.h"

namespace osv::fileSystem {

namespace {

HANDLE handleOf(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

OVERLAPPED at(long long offset) {
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
    position.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return position;
}

}  // namespace

int openRecordFile(const std::filesystem::path& path, RecordAccess access) {
    // Other programs may read and write the same files meanwhile, as on a DOS network.
    const DWORD wanted = access == RecordAccess::read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    HANDLE file = ::CreateFileW(path.c_str(), wanted, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    const std::string name = windows::utf8FromWide(path.wstring());
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // The file and the cause, for what the program leaves on standard error.
        const std::string detail = openFailureText(name, windows::systemErrorText(error));
        if (error == ERROR_PATH_NOT_FOUND || error == ERROR_FILE_NOT_FOUND || error == ERROR_INVALID_NAME ||
            error == ERROR_BAD_PATHNAME)
            throw OsError(errorNumber::pathNotFound, detail);
        // A directory, read-only, locked, refused. "Access denied" is all the system says of a
        // file with the read-only attribute: the attribute itself tells the user more.
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        const bool readOnly = error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
                              (attributes & FILE_ATTRIBUTE_READONLY) && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
        throw refusedOpening(path, access, readOnly ? std::string(readOnlyFileCause) : windows::systemErrorText(error));
    }
    // A link (a reparse point) standing as the file is never followed.
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        ::CloseHandle(file);
        throw OsError(errorNumber::pathFileAccessError, openFailureText(name, linkNotFollowed));
    }
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), 0);
    if (fd < 0) {
        ::CloseHandle(file);
        throw OsError(errorNumber::pathFileAccessError);
    }
    return fd;
}

void closeRecordFile(int fd) { ::_close(fd); }  // closes the handle too

unsigned long recordFileLinks(int fd) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(handleOf(fd), &information)) throw OsError(errorNumber::deviceIoError);
    return information.nNumberOfLinks;
}

long long recordFileSize(int fd) {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handleOf(fd), &size)) throw OsError(errorNumber::deviceIoError);
    return size.QuadPart;
}

std::size_t readAt(int fd, char* buffer, std::size_t size, long long offset) {
    OVERLAPPED position = at(offset);
    DWORD got = 0;
    if (!::ReadFile(handleOf(fd), buffer, static_cast<DWORD>(size), &got, &position)) {
        if (::GetLastError() == ERROR_HANDLE_EOF) return 0;
        throw OsError(errorNumber::deviceIoError);
    }
    return got;
}

std::size_t writeAt(int fd, const char* bytes, std::size_t size, long long offset, const std::string& name) {
    OVERLAPPED position = at(offset);
    DWORD put = 0;
    if (!::WriteFile(handleOf(fd), bytes, static_cast<DWORD>(size), &put, &position))
        throw windows::writeFailure(::GetLastError(), name);
    if (put == 0) throw windows::writeFailure(ERROR_DISK_FULL, name);
    return put;
}

namespace {

// Windows locks are binding for reads and writes, so each lock is taken on one byte far
// beyond any record, a byte of its own for each scope: it blocks nothing else.
long long lockedByte(LockScope scope) {
    return scope == LockScope::run ? 0x7FFFFFFF00000000LL : 0x7FFFFFFF00000001LL;
}

}  // namespace

void unlockRecordFile(int fd, LockScope scope) {
    OVERLAPPED position = at(lockedByte(scope));
    ::UnlockFileEx(handleOf(fd), 0, 1, 0, &position);
}

LockResult lockRecordFile(int fd, LockMode mode, LockScope scope) {
    // The system releases the lock when the handle closes or the process ends.
    OVERLAPPED position = at(lockedByte(scope));
    const DWORD exclusive = mode == LockMode::exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0;
    if (::LockFileEx(handleOf(fd), exclusive | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &position))
        return LockResult::taken;
    return ::GetLastError() == ERROR_LOCK_VIOLATION ? LockResult::heldElsewhere : LockResult::unsupported;
}

}  // namespace osv::fileSystem
