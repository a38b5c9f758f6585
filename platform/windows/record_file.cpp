// Record files on Windows: the file's handle lives behind a C runtime descriptor, so the
// record file keeps the same shape on every system; reads and writes name their offset.

#include "platform/record_file.h"

#include <io.h>
#include <windows.h>

#include "platform/directory.h"
#include "platform/os_error.h"
#include "platform/windows/wide_text.h"

namespace osv {

namespace {

HANDLE handleOf(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

OVERLAPPED at(long long offset) {
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
    position.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return position;
}

}  // namespace

RecordFile::RecordFile(const Directory& directory, const std::string& name, int recordLength)
    : recordLength_(recordLength), name_(name) {
    if (recordLength < 1) throw OsError(errorNumber::illegalFunctionCall);
    if (!Directory::isPlainName(name) || name == "." || name == "..") throw OsError(errorNumber::pathNotFound);
    const auto path = directory.resolve(name);
    // Other programs may read and write the same files meanwhile, as on a DOS network.
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_PATH_NOT_FOUND || error == ERROR_FILE_NOT_FOUND || error == ERROR_INVALID_NAME ||
            error == ERROR_BAD_PATHNAME)
            throw OsError(errorNumber::pathNotFound);
        throw OsError(errorNumber::pathFileAccessError);  // a directory, read-only, locked, refused
    }
    // A link (a reparse point) standing as the file is never followed.
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file, &information) ||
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

void RecordFile::close() {
    if (fd_ >= 0) ::_close(fd_);  // closes the handle too
    fd_ = -1;
}

long RecordFile::recordCount() const {
    if (fd_ < 0) throw OsError(errorNumber::illegalFunctionCall);
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handleOf(fd_), &size)) throw OsError(errorNumber::deviceIoError);
    return static_cast<long>(size.QuadPart / recordLength_);
}

std::string RecordFile::read(long n) const {
    if (fd_ < 0) throw OsError(errorNumber::illegalFunctionCall);
    if (n < 1) throw OsError(errorNumber::badRecordNumber);
    std::string record(static_cast<std::size_t>(recordLength_), '\0');
    const long long offset = static_cast<long long>(n - 1) * recordLength_;
    std::size_t done = 0;
    while (done < record.size()) {
        OVERLAPPED position = at(offset + static_cast<long long>(done));
        DWORD got = 0;
        if (!::ReadFile(handleOf(fd_), record.data() + done, static_cast<DWORD>(record.size() - done), &got,
                        &position)) {
            if (::GetLastError() == ERROR_HANDLE_EOF) break;  // the rest stays zero
            throw OsError(errorNumber::deviceIoError);
        }
        if (got == 0) break;
        done += got;
    }
    return record;
}

void RecordFile::write(long n, std::string_view bytes) {
    if (fd_ < 0) throw OsError(errorNumber::illegalFunctionCall);
    if (n < 1) throw OsError(errorNumber::badRecordNumber);
    std::string record(bytes.substr(0, static_cast<std::size_t>(recordLength_)));
    record.resize(static_cast<std::size_t>(recordLength_), '\0');
    const long long offset = static_cast<long long>(n - 1) * recordLength_;
    std::size_t done = 0;
    while (done < record.size()) {
        OVERLAPPED position = at(offset + static_cast<long long>(done));
        DWORD put = 0;
        if (!::WriteFile(handleOf(fd_), record.data() + done, static_cast<DWORD>(record.size() - done), &put,
                         &position))
            throw windows::writeFailure(::GetLastError(), name_);
        if (put == 0) throw windows::writeFailure(ERROR_DISK_FULL, name_);
        done += put;
    }
}

bool RecordFile::tryLock() {
    if (fd_ < 0) throw OsError(errorNumber::illegalFunctionCall);
    // Windows locks are binding for reads and writes, so the lock is taken on one byte far
    // beyond any record: it tells a second run the file is in use and blocks nothing else.
    OVERLAPPED position = at(0x7FFFFFFF00000000LL);
    if (::LockFileEx(handleOf(fd_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &position))
        return true;
    // A file system without locks: nothing to tell a second run by.
    return ::GetLastError() != ERROR_LOCK_VIOLATION;
}

}  // namespace osv
