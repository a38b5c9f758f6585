#include "platform/record_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/directory.h"
#include "platform/os_error.h"
#include "platform/posix/system_errors.h"

namespace osv {

RecordFile::RecordFile(const Directory& directory, const std::string& name, int recordLength)
    : recordLength_(recordLength), name_(name) {
    if (recordLength < 1) throw OsError(errorNumber::illegalFunctionCall);
    if (!Directory::isPlainName(name) || name == "." || name == "..") throw OsError(errorNumber::pathNotFound);
    const auto path = directory.resolve(name);
    // Never through a symbolic link: one planted under a data file's name would take the
    // writes anywhere. Refused like any other access (error 75).
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd_ < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) throw OsError(errorNumber::pathNotFound);
        throw OsError(errorNumber::pathFileAccessError);
    }
    struct stat info{};
    if (::fstat(fd_, &info) != 0 || S_ISDIR(info.st_mode)) {
        close();
        throw OsError(errorNumber::pathFileAccessError);
    }
}

void RecordFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

long RecordFile::recordCount() const {
    if (fd_ < 0) throw OsError(errorNumber::illegalFunctionCall);
    struct stat info{};
    if (::fstat(fd_, &info) != 0) throw OsError(errorNumber::deviceIoError);
    return static_cast<long>(info.st_size / recordLength_);
}

std::string RecordFile::read(long n) const {
    if (fd_ < 0) throw OsError(errorNumber::illegalFunctionCall);
    if (n < 1) throw OsError(errorNumber::badRecordNumber);
    std::string record(static_cast<std::size_t>(recordLength_), '\0');
    const off_t offset = static_cast<off_t>(n - 1) * recordLength_;
    std::size_t done = 0;
    while (done < record.size()) {
        const ssize_t got = ::pread(fd_, record.data() + done, record.size() - done, offset + static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR) continue;
            throw OsError(errorNumber::deviceIoError);
        }
        if (got == 0) break;  // end of file: the rest stays zero
        done += static_cast<std::size_t>(got);
    }
    return record;
}

void RecordFile::write(long n, std::string_view bytes) {
    if (fd_ < 0) throw OsError(errorNumber::illegalFunctionCall);
    if (n < 1) throw OsError(errorNumber::badRecordNumber);
    std::string record(bytes.substr(0, static_cast<std::size_t>(recordLength_)));
    record.resize(static_cast<std::size_t>(recordLength_), '\0');
    const off_t offset = static_cast<off_t>(n - 1) * recordLength_;
    std::size_t done = 0;
    while (done < record.size()) {
        const ssize_t put = ::pwrite(fd_, record.data() + done, record.size() - done, offset + static_cast<off_t>(done));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) throw writeFailure(put < 0 ? errno : ENOSPC, name_);
        done += static_cast<std::size_t>(put);
    }
}

bool RecordFile::tryLock() {
    if (fd_ < 0) throw OsError(errorNumber::illegalFunctionCall);
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) return false;
        // A file system without locks: nothing to tell a second run by.
        return true;
    }
    return true;
}

}  // namespace osv
