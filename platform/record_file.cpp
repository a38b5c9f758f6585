#include "platform/record_file.h"

// The file's lifetime is the same on every system; opening, reading, writing and closing are
// the side's.

namespace osv {

RecordFile::~RecordFile() { close(); }

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(other.fd_), recordLength_(other.recordLength_), name_(std::move(other.name_)) {
    other.fd_ = -1;
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        recordLength_ = other.recordLength_;
        name_ = std::move(other.name_);
        other.fd_ = -1;
    }
    return *this;
}

}  // namespace osv
