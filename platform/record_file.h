#pragma once
// A file of fixed-length records as the old runtime kept them: no header, record n at
// (n - 1) x L, missing bytes read as zeros, the record count is size div L, and opening a
// file that does not exist creates it empty. Reads and writes go straight to the file.

#include <string>
#include <string_view>

namespace osv {

class Directory;

// Whether a record file is only read or also written. A file that is only read is opened for
// reading alone, so data copied from a CD or a backup with read-only files can still be read.
enum class RecordAccess { read, readWrite };

class RecordFile {
public:
    RecordFile() = default;
    // Opens (creating when missing) the named file of the directory. Errors: 75 refused (a
    // symbolic link under that name included: it is never followed; for writing, a read-only
    // file or one with a second name, a hard link, whose writes would change that other file),
    // 76 no path. A refusal's detail names the file and says why.
    RecordFile(const Directory& directory, const std::string& name, int recordLength,
               RecordAccess access = RecordAccess::readWrite);
    ~RecordFile();
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int recordLength() const { return recordLength_; }
    long recordCount() const;

    // Record n (from 1), zero-filled past the end of the file. n < 1: error 63.
    std::string read(long n) const;
    // Stores exactly L bytes as record n (longer text is cut, shorter zero-filled), extending the
    // file. A full disk or a file-size limit: error 61; another failure: error 57; a file opened
    // for reading only: error 5.
    void write(long n, std::string_view bytes);
    // Takes a lock on the file, held while it stays open, so that a second run of a program
    // can tell the file is in use; false only when another open file holds it. Asking again
    // through the same open file keeps the lock and answers true. A lock dies with the run
    // that took it (however it ended), so a file left behind by an ended run is taken over.
    bool tryLock();
    // Whether another open file holds the run's lock (a program is running with the file),
    // asked without keeping any lock: a run starting meanwhile is not kept out.
    bool heldByAnotherRun();
    // While a run rewrites the file's contents it says so (lockForRewriting, then
    // unlockAfterRewriting); readers take a lock they share (tryLockForReading), held while the
    // file stays open: false only while a rewrite is under way, so a reader never reads half
    // old and half new records. A run that holds the file (tryLock) without rewriting it keeps
    // no reader out. A file system without locks grants them all.
    bool tryLockForReading();
    // Waits a moment for readers to finish (a reader never holds the file for long), then
    // rewrites all the same: a tool reading never stops the program.
    void lockForRewriting();
    void unlockAfterRewriting();

    void close();

private:

    int fd_ = -1;
    int recordLength_ = 0;
    RecordAccess access_ = RecordAccess::readWrite;
    bool locked_ = false;          // the run's lock, once taken
    bool contentsLocked_ = false;  // a lock on the contents, shared or not
    std::string name_;  // for messages
};

}  // namespace osv
