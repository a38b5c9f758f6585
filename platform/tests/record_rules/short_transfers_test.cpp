// The record rules over a side that moves only a few bytes at each call, as a system may when
// a write or a read is cut short: the rest must follow at the right place; and over a file that
// is read-only, or has a second name, as the side reports them. This side stands in for the
// system's one, so the test is linked with the shared record code alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "platform/directory.h"
#include "platform/output_policy.h"
#include "platform/record_file.h"
#include "platform/record_file_system.h"

namespace osv::fileSystem {

namespace {

// One file of the fake disk, and how many transfers it has seen.
struct FakeFile {
    std::string bytes;
    int transfers = 0;
    bool readOnly = false;   // the system refuses to open it for writing
    unsigned long links = 1;  // its names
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

int openRecordFile(const std::filesystem::path& path, RecordAccess access) {
    if (fakeFile().readOnly && access == RecordAccess::readWrite) throw refusedOpening(path, access, readOnlyFileCause);
    return 3;
}
void closeRecordFile(int) {}
unsigned long recordFileLinks(int) { return fakeFile().links; }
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

// The output policy's side, which the record rules do not reach (they take only its words).
namespace osv {
OutputTargetFacts outputTargetFacts(const std::filesystem::path&) { return {}; }
bool linkOnTheWay(const std::filesystem::path&, const std::filesystem::path&) { return false; }
void writeBesideAndRename(const std::filesystem::path&, std::string_view) {}
BesideOutput::BesideOutput(const std::filesystem::path& target) : target_(target) {}
BesideOutput::~BesideOutput() = default;
void BesideOutput::write(std::string_view) {}
void BesideOutput::commit() {}
}  // namespace osv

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

int errorOf(const std::function<void()>& action, std::string* detail = nullptr) {
    try {
        action();
    } catch (const OsError& error) {
        if (detail) *detail = error.detail();
        return error.number();
    }
    return 0;
}

// Data copied from a CD: read as usual; asked for writing, the refusal keeps error 75 and
// says why. A file with a second name is read, never written (the other name would change).
TEST(RecordFileAccess, ReadOnlyAndSecondNamesAreReadButNeverWritten) {
    Directory directory(std::filesystem::path("/nowhere-on-this-disk"));
    struct Case {
        bool readOnly;
        unsigned long links;
        const char* refusal;  // for writing; nullptr when it may be written
    } const cases[] = {
        {false, 1, nullptr},
        {true, 1, "SEZIONE.DAT non si pu\xC3\xB2 scrivere: il file \xC3\xA8 di sola lettura"},
        {false, 2, "SEZIONE.DAT: ha pi\xC3\xB9 di un nome (collegamento fisico), non ci si scrive sopra"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.readOnly) + " " + std::to_string(c.links));
        fileSystem::fakeFile() = {std::string(8, 'x'), 0, c.readOnly, c.links};
        RecordFile reading(directory, "SEZIONE.DAT", 8, RecordAccess::read);
        EXPECT_EQ(reading.read(1), std::string(8, 'x'));
        EXPECT_EQ(errorOf([&] { reading.write(1, "12345678"); }), errorNumber::illegalFunctionCall);
        std::string detail;
        const int refused = errorOf([&] { RecordFile(directory, "SEZIONE.DAT", 8, RecordAccess::readWrite).write(1, "y"); },
                                    &detail);
        EXPECT_EQ(refused, c.refusal ? errorNumber::pathFileAccessError : 0);
        EXPECT_EQ(detail, c.refusal ? c.refusal : "");
        EXPECT_EQ(fileSystem::fakeFile().bytes.substr(0, 1), c.refusal ? "x" : "y");
    }
}

}  // namespace
}  // namespace osv
