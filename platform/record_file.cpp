#include "platform/record_file.h"

#include <utility>

#include "platform/directory.h"
#include "platform/os_error.h"
#include "platform/record_file_system.h"

// The record rules are the same on every system; the side only opens, reads, writes, locks
// and closes.

namespace osv {

RecordFile::RecordFile(const Directory& directory, const std::string& name, int recordLength)
    : recordLength_(recordLength), name_(name) {
    if (recordLength < 1) throw OsError(errorNumber::illegalFunctionCall);
    if (!Directory::isPlainName(name) || name == "." || name == "..") throw OsError(errorNumber::pathNotFound);
    fd_ = fileSystem::openRecordFile(directory.resolve(name));
}

RecordFile::~RecordFile() { close(); }

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      recordLength_(other.recordLength_),
      locked_(std::exchange(other.locked_, false)),
      name_(std::move(other.name_)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        recordLength_ = other.recordLength_;
        locked_ = std::exchange(other.locked_, false);
        name_ = std::move(other.name_);
    }
    return *this;
}

void RecordFile::close() {
    if (fd_ >= 0) fileSystem::closeRecordFile(fd_);
    fd_ = -1;
    locked_ = false;
}

long RecordFile::recordCount() const {
    if (fd_ < 0) throw OsError(errorNumber::illegalFunctionCall);
    return static_cast<long>(fileSystem::recordFileSize(fd_) / recordLength_);
}

std::string RecordFile::read(long n) const {
    if (fd_ < 0) throw OsError(errorNumber::illegalFunctionCall);
    if (n < 1) throw OsError(errorNumber::badRecordNumber);
    std::string record(static_cast<std::size_t>(recordLength_), '\0');
    const long long offset = static_cast<long long>(n - 1) * recordLength_;
    std::size_t done = 0;
    while (done < record.size()) {
        const std::size_t got = fileSystem::readAt(fd_, record.data() + done, record.size() - done,
                                                   offset + static_cast<long long>(done));
        if (got == 0) break;  // end of file: the rest stays zero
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
    while (done < record.size())
        done += fileSystem::writeAt(fd_, record.data() + done, record.size() - done,
                                    offset + static_cast<long long>(done), name_);
}

bool RecordFile::tryLock() { return takeLock(true); }

bool RecordFile::tryLockShared() { return takeLock(false); }

bool RecordFile::takeLock(bool exclusive) {
    if (fd_ < 0) throw OsError(errorNumber::illegalFunctionCall);
    // Some systems refuse a second lock of the same range through the same file (Windows),
    // others grant it again (POSIX): the lock is taken once and then known to be ours.
    if (locked_) return true;
    switch (fileSystem::lockRecordFile(fd_, exclusive ? fileSystem::LockMode::exclusive : fileSystem::LockMode::shared)) {
        case fileSystem::LockResult::taken:
            locked_ = true;
            return true;
        case fileSystem::LockResult::heldElsewhere:
            return false;
        case fileSystem::LockResult::unsupported:
            break;  // a file system without locks: nothing to tell a second run by
    }
    return true;
}

}  // namespace osv
