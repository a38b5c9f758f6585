// The record rules over a side that moves only a few bytes at each call, as a system may when
// a write or a read is cut short: the rest must follow at the right place. This side stands in
// for the system's one, so the test is linked with the shared record code alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/directory.h"
#include "platform/record_file.h"
#include "platform/record_file_system.h"

namespace osv::fileSystem {

namespace {

// One file of the fake disk, and how many transfers it has seen.
struct FakeFile {
    std::string bytes;
    int transfers = 0;
};

FakeFile& fakeFile() {
    static FakeFile file;
    return file;
}

constexpr std::size_t mostBytesAtOnce = 3;

// A loop that never gets further would run for ever: stopped here as a failure.
void countTransfer() {
    if (++fakeFile().transfers > 1000) throw std::runtime_error("the transfer never ends");
}

}  // namespace

int openRecordFile(const std::filesystem::path&) { return 3; }
void closeRecordFile(int) {}
long long recordFileSize(int) { return static_cast<long long>(fakeFile().bytes.size()); }

std::size_t readAt(int, char* buffer, std::size_t size, long long offset) {
    countTransfer();
    const std::string& bytes = fakeFile().bytes;
    const auto from = static_cast<std::size_t>(offset);
    if (from >= bytes.size()) return 0;
    const std::size_t got = std::min({size, mostBytesAtOnce, bytes.size() - from});
    std::copy_n(bytes.data() + from, got, buffer);
    return got;
}

std::size_t writeAt(int, const char* bytes, std::size_t size, long long offset, const std::string&) {
    countTransfer();
    std::string& file = fakeFile().bytes;
    const auto at = static_cast<std::size_t>(offset);
    const std::size_t put = std::min(size, mostBytesAtOnce);
    if (file.size() < at + put) file.resize(at + put, '\0');
    std::copy_n(bytes, put, file.data() + at);
    return put;
}

LockResult lockRecordFile(int, LockMode, LockScope) { return LockResult::taken; }
void unlockRecordFile(int, LockScope) {}
EntryKind entryKind(const std::filesystem::path&) { return EntryKind::missing; }
bool mayWorkIn(const std::filesystem::path&) { return false; }
Outcome makeDirectory(const std::filesystem::path&) { return Outcome::refused; }
Outcome removeFile(const std::filesystem::path&) { return Outcome::refused; }

}  // namespace osv::fileSystem

namespace osv {
namespace {

TEST(RecordFileShortTransfers, EachPieceGoesWhereItBelongs) {
    Directory directory(std::filesystem::path("/nowhere-on-this-disk"));
    RecordFile file(directory, "video2.pro", 10);
    file.write(2, "0123456789");
    file.write(1, "abcd");  // zero-filled to the record length
    EXPECT_EQ(fileSystem::fakeFile().bytes, std::string("abcd\0\0\0\0\0\0" "0123456789", 20));
    EXPECT_EQ(file.read(2), "0123456789");
    EXPECT_EQ(file.read(1), std::string("abcd\0\0\0\0\0\0", 10));
    EXPECT_EQ(file.read(3), std::string(10, '\0'));
}

}  // namespace
}  // namespace osv
