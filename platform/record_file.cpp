/*
 * Keeps the record rules on top of the system side's bare calls: record n sits at (n - 1) x L,
 * reads past the end come back zero-filled, and writes are cut or padded to exactly L bytes. Each
 * RecordFile owns one descriptor, which can be moved but never copied, and two flags for the locks
 * held through it: the run lock from tryLock and the contents lock taken for reading or rewriting.
 * Both flags are cleared whenever the descriptor is closed, because the system releases those
 * locks with it. Reads, writes and lock requests on a closed file throw error 5, while close and
 * unlockAfterRewriting then do nothing.
 */
#include "platform/record_file.h"

#include <chrono>
#include <thread>
#include <utility>

#include "platform/directory.h"
#include "platform/os_error.h"
#include "platform/output_policy.h"
#include "platform/record_file_system.h"
#include "platform/shown_name.h"

// The record rules are the same on every system; the side only opens, reads, writes, locks
// and closes.

namespace osv {

namespace fileSystem {

// Builds error 75 with the bare file name, not the whole path, passed through shownName so that
// control bytes in it are escaped. The read or write wording follows `access`, and the side's
// cause comes after the colon.
OsError refusedOpening(const std::filesystem::path& path, RecordAccess access, const std::string& cause) {
    const std::string name = shownName(path.filename().string());
    return OsError(errorNumber::pathFileAccessError,
                   name + (access == RecordAccess::read ? " non si pu\xC3\xB2 leggere: " : " non si pu\xC3\xB2 scrivere: ") +
                       cause);
}

}  // namespace fileSystem

// The record length is checked before anything is opened, so a bad length never creates a file.
RecordFile::RecordFile(const Directory& directory, const std::string& name, int recordLength, RecordAccess access)
    : recordLength_(recordLength), access_(access), name_(name) {
    if (recordLength < 1) throw OsError(errorNumber::illegalFunctionCall);
    // Only a plain name of this directory is accepted; "." and ".." would resolve to the directory
    // itself or its parent.
    if (!Directory::isPlainName(name) || name == "." || name == "..") throw OsError(errorNumber::pathNotFound);
    const std::filesystem::path path = directory.resolve(name);
    fd_ = fileSystem::openRecordFile(path, access);
    // Written through a second name, the file's other name (another data file, say) would change
    // with it: refused as a link standing as the file is.
    if (access == RecordAccess::readWrite && fileSystem::recordFileLinks(fd_) > 1) {
        // A throwing constructor never reaches the destructor, so the descriptor that was just
        // opened has to be closed here.
        close();
        throw OsError(errorNumber::pathFileAccessError,
                      OutputPolicy::refusalText(OutputRefusal::hardLink, path.filename().string()));
    }
}

RecordFile::~RecordFile() { close(); }

// Exchanging the source's descriptor for -1 leaves it closed, so its destructor cannot close the
// file the new object now owns.
RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      recordLength_(other.recordLength_),
      access_(other.access_),
      locked_(std::exchange(other.locked_, false)),
      contentsLocked_(std::exchange(other.contentsLocked_, false)),
      name_(std::move(other.name_)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    // Without this check, self-assignment would close the file and then take over the
    // already-closed descriptor.
    if (this != &other) {
        // This object's own file, and the locks that die with it, are released before the other's
        // are taken over.
        close();
        fd_ = std::exchange(other.fd_, -1);
        recordLength_ = other.recordLength_;
        access_ = other.access_;
        locked_ = std::exchange(other.locked_, false);
        contentsLocked_ = std::exchange(other.contentsLocked_, false);
        name_ = std::move(other.name_);
    }
    return *this;
}

// The descriptor is closed before it is set to -1, so calling close a second time does nothing.
void RecordFile::close() {
    if (fd_ >= 0) fileSystem::closeRecordFile(fd_);
    fd_ = -1;
    locked_ = false;
    contentsLocked_ = false;
}

long RecordFile::recordCount() const {
    if (fd_ < 0) throw OsError(errorNumber::illegalFunctionCall);
    // Integer division ignores a partial last record. For example, with L = 100 a file of 250
    // bytes counts 2, yet read(3) still returns its 50 bytes followed by zeros.
    return static_cast<long>(fileSystem::recordFileSize(fd_) / recordLength_);
}

std::string RecordFile::read(long n) const {
    if (fd_ < 0) throw OsError(errorNumber::illegalFunctionCall);
    if (n < 1) throw OsError(errorNumber::badRecordNumber);
    std::string record(static_cast<std::size_t>(recordLength_), '\0');
    // The offset is computed in long long so that a large n times L cannot overflow where long is
    // 32 bits. For example, n = 3 with L = 100 gives 200.
    const long long offset = static_cast<long long>(n - 1) * recordLength_;
    std::size_t done = 0;
    // readAt may return fewer bytes than asked, so the loop keeps asking from the advanced offset
    // until L bytes are in or the end of the file is reached.
    while (done < record.size()) {
        const std::size_t got = fileSystem::readAt(fd_, record.data() + done, record.size() - done,
                                                   offset + static_cast<long long>(done));
        if (got == 0) break;  // end of file: the rest stays zero
        done += got;
    }
    return record;
}

void RecordFile::write(long n, std::string_view bytes) {
    if (fd_ < 0 || access_ != RecordAccess::readWrite) throw OsError(errorNumber::illegalFunctionCall);
    if (n < 1) throw OsError(errorNumber::badRecordNumber);
    // The bytes are cut and then zero-padded to L. With L = 4, "ABCDEF" stores "ABCD" and "AB"
    // stores "AB\0\0".
    std::string record(bytes.substr(0, static_cast<std::size_t>(recordLength_)));
    record.resize(static_cast<std::size_t>(recordLength_), '\0');
    const long long offset = static_cast<long long>(n - 1) * recordLength_;
    std::size_t done = 0;
    // writeAt may write only part of the bytes, so the loop goes on from where the last call
    // stopped until the whole record is out.
    while (done < record.size())
        done += fileSystem::writeAt(fd_, record.data() + done, record.size() - done,
                                    offset + static_cast<long long>(done), name_);
}

bool RecordFile::tryLock() {
    if (fd_ < 0) throw OsError(errorNumber::illegalFunctionCall);
    // Some systems refuse a second lock of the same range through the same file (Windows),
    // others grant it again (POSIX): the lock is taken once and then known to be ours.
    if (locked_) return true;
    switch (fileSystem::lockRecordFile(fd_, fileSystem::LockMode::exclusive, fileSystem::LockScope::run)) {
        case fileSystem::LockResult::taken:
            locked_ = true;
            return true;
        case fileSystem::LockResult::heldElsewhere:
            return false;
        case fileSystem::LockResult::unsupported:
            // Without lock support, the call answers true but leaves locked_ unset, so every later
            // call asks the system again.
            break;  // a file system without locks: nothing to tell a second run by
    }
    return true;
}

bool RecordFile::heldByAnotherRun() {
    if (fd_ < 0) throw OsError(errorNumber::illegalFunctionCall);
    // The run lock is held through this very file, so no other run can hold it.
    if (locked_) return false;
    switch (fileSystem::lockRecordFile(fd_, fileSystem::LockMode::shared, fileSystem::LockScope::run)) {
        case fileSystem::LockResult::taken:
            // A shared lock is granted only when no exclusive run lock is held elsewhere. It is
            // dropped at once, so the question leaves nothing behind.
            fileSystem::unlockRecordFile(fd_, fileSystem::LockScope::run);
            return false;
        case fileSystem::LockResult::heldElsewhere:
            return true;
        case fileSystem::LockResult::unsupported:
            break;
    }
    return false;
}

bool RecordFile::tryLockForReading() {
    if (fd_ < 0) throw OsError(errorNumber::illegalFunctionCall);
    if (contentsLocked_) return true;
    const auto got = fileSystem::lockRecordFile(fd_, fileSystem::LockMode::shared, fileSystem::LockScope::contents);
    // The flag is set only when a lock was actually taken. A file system without locks still
    // answers true, with nothing to release later.
    contentsLocked_ = got == fileSystem::LockResult::taken;
    return got != fileSystem::LockResult::heldElsewhere;
}

void RecordFile::lockForRewriting() {
    if (fd_ < 0) throw OsError(errorNumber::illegalFunctionCall);
    // When this file already holds a contents lock of either kind, the method returns at once.
    if (contentsLocked_) return;
    // Readers are polled every 50 ms for up to 3 seconds. After that the method returns without a
    // lock and the rewrite goes ahead anyway.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (;;) {
        const auto got = fileSystem::lockRecordFile(fd_, fileSystem::LockMode::exclusive, fileSystem::LockScope::contents);
        if (got == fileSystem::LockResult::taken) contentsLocked_ = true;
        // The method returns on success, on "unsupported" and at the deadline; only a lock held
        // elsewhere makes it wait and try again.
        if (got != fileSystem::LockResult::heldElsewhere || std::chrono::steady_clock::now() >= giveUp) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void RecordFile::unlockAfterRewriting() {
    // This does nothing when no contents lock was taken, including after lockForRewriting ran out
    // of time.
    if (fd_ < 0 || !contentsLocked_) return;
    fileSystem::unlockRecordFile(fd_, fileSystem::LockScope::contents);
    contentsLocked_ = false;
}

}  // namespace osv
