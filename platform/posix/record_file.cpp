// Record files on POSIX systems: the system calls behind RecordFile.

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os_error.h"
#include "platform/posix/system_errors.h"
#include "platform/record_file_system.h"
#include "platform/shown_name.h"
#include "platform/system_error_text.h"

namespace osv::fileSystem {

namespace {

// Why the system refused to open the file, in the user's words: a file without write
// permission is said to be read-only rather than "access denied".
std::string openingCause(const std::filesystem::path& path, RecordAccess access, int error) {
    struct stat info{};
    if (error == EACCES && access == RecordAccess::readWrite && ::stat(path.c_str(), &info) == 0 &&
        (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return readOnlyFileCause;
    return systemMessage(error);
}

}  // namespace

int openRecordFile(const std::filesystem::path& path, RecordAccess access) {
    // Never through a symbolic link: one planted under a data file's name would take the
    // writes anywhere. Refused like any other access (error 75).
    const int mode = access == RecordAccess::read ? O_RDONLY : O_RDWR;
    const int fd = ::open(path.c_str(), mode | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        const int error = errno;
        // The file and the cause, for what the program leaves on standard error.
        if (error == ENOENT || error == ENOTDIR)
            throw OsError(errorNumber::pathNotFound, openFailureText(path.string(), systemMessage(error)));
        throw refusedOpening(path, access, openingCause(path, access, error));
    }
    struct stat info{};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        throw OsError(errorNumber::pathFileAccessError);
    }
    return fd;
}

void closeRecordFile(int fd) { ::close(fd); }

unsigned long recordFileLinks(int fd) {
    struct stat info{};
    if (::fstat(fd, &info) != 0) throw OsError(errorNumber::deviceIoError);
    return static_cast<unsigned long>(info.st_nlink);
}

long long recordFileSize(int fd) {
    struct stat info{};
    if (::fstat(fd, &info) != 0) throw OsError(errorNumber::deviceIoError);
    return static_cast<long long>(info.st_size);
}

std::size_t readAt(int fd, char* buffer, std::size_t size, long long offset) {
    for (;;) {
        const ssize_t got = ::pread(fd, buffer, size, static_cast<off_t>(offset));
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) throw OsError(errorNumber::deviceIoError);
    }
}

std::size_t writeAt(int fd, const char* bytes, std::size_t size, long long offset, const std::string& name) {
    for (;;) {
        const ssize_t put = ::pwrite(fd, bytes, size, static_cast<off_t>(offset));
        if (put > 0) return static_cast<std::size_t>(put);
        if (put < 0 && errno == EINTR) continue;
        throw writeFailure(put < 0 ? errno : ENOSPC, name);
    }
}

namespace {

// The contents lock: a lock of the open file description on one byte far beyond any record,
// so that it binds open files of the same process too and never meets the run's lock.
struct flock contentsRange(short type) {
    struct flock range{};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = static_cast<off_t>(0x7FFFFFFF00000001LL);
    range.l_len = 1;
    return range;
}

}  // namespace

LockResult lockRecordFile(int fd, LockMode mode, LockScope scope) {
    if (scope == LockScope::contents) {
        struct flock range = contentsRange(mode == LockMode::shared ? F_RDLCK : F_WRLCK);
        while (::fcntl(fd, F_OFD_SETLK, &range) != 0) {
            if (errno == EINTR) continue;
            return errno == EAGAIN || errno == EACCES ? LockResult::heldElsewhere : LockResult::unsupported;
        }
        return LockResult::taken;
    }
    while (::flock(fd, (mode == LockMode::shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        return errno == EWOULDBLOCK ? LockResult::heldElsewhere : LockResult::unsupported;
    }
    return LockResult::taken;
}

void unlockRecordFile(int fd, LockScope scope) {
    if (scope == LockScope::contents) {
        struct flock range = contentsRange(F_UNLCK);
        while (::fcntl(fd, F_OFD_SETLK, &range) != 0 && errno == EINTR) {
        }
        return;
    }
    while (::flock(fd, LOCK_UN) != 0 && errno == EINTR) {
    }
}

}  // namespace osv::fileSystem
