// Record files and the program's current directory.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/directory.h"
#include "platform/os_error.h"
#include "platform/output_file.h"
#include "platform/record_file.h"
#include "platform/testing/test_platform.h"

namespace fs = std::filesystem;

namespace osv {
namespace {

using testing::TemporaryDirectory;

// Returns the OsError's number, or 0 when the action completes; any other exception passes through
// to the test.
int errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const OsError& error) {
        return error.number();
    }
    return 0;
}

class FilesTest : public ::testing::Test {
protected:
    // These helpers bypass Directory and RecordFile, setting up and reading the raw bytes under
    // home.
    void writeFile(const std::string& name, const std::string& bytes) {
        std::ofstream(home.path() / name, std::ios::binary) << bytes;
    }
    std::string readFile(const std::string& name) {
        std::ifstream in(home.path() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    TemporaryDirectory home;
    // Built after home, as declared, so it opens a path that already exists.
    Directory directory{home.path()};
};

TEST_F(FilesTest, RecordCountIsSizeDivLength) {
    // 1000 bytes hold five whole 167-byte records (835 bytes), with 165 left over.
    writeFile("payments", std::string(1000, 'x'));
    RecordFile file(directory, "payments", 167);
    EXPECT_EQ(file.recordCount(), 5);
    // Record 6 holds the last 165 bytes, then zeros.
    const std::string sixth = file.read(6);
    ASSERT_EQ(sixth.size(), 167u);
    EXPECT_EQ(sixth.substr(0, 165), std::string(165, 'x'));
    EXPECT_EQ(sixth.substr(165), std::string(2, '\0'));
    // Record 40 lies far past the end and reads as 167 zeros without any error.
    EXPECT_EQ(file.read(40), std::string(167, '\0'));
}

TEST_F(FilesTest, OpeningCreatesAndWritingExtends) {
    ASSERT_FALSE(fs::exists(home.path() / "new.dat"));
    RecordFile file(directory, "new.dat", 4);
    EXPECT_TRUE(fs::exists(home.path() / "new.dat"));
    EXPECT_EQ(file.recordCount(), 0);
    file.write(3, "abcdefg");  // cut to the record length
    file.write(1, "z");        // padded with zeros
    EXPECT_EQ(file.recordCount(), 3);
    // Twelve bytes: record 1 is "z" and three zeros, record 2 was never written and stays four
    // zeros, and record 3 is "abcd", cut from "abcdefg".
    EXPECT_EQ(readFile("new.dat"), std::string("z\0\0\0\0\0\0\0abcd", 12));
    EXPECT_EQ(file.read(3), "abcd");
}

TEST_F(FilesTest, RecordZeroIsABadRecordNumber) {
    RecordFile file(directory, "any.dat", 10);
    // Records are numbered from 1; 0 is refused for reading and writing alike.
    EXPECT_EQ(errorOf([&] { file.read(0); }), errorNumber::badRecordNumber);
    EXPECT_EQ(errorOf([&] { file.write(0, "x"); }), errorNumber::badRecordNumber);
    EXPECT_EQ(OsError(63).what(), std::string("Numero del record errato"));
}

TEST_F(FilesTest, NamesAreFoundWithoutRegardToCase) {
    fs::create_directory(home.path() / "2026.OSV");
    writeFile("2026.OSV/VERSAMEN.ARC", std::string(20, 'p'));
    // change finds 2026.OSV under the lower-case name, and path() keeps the spelling on disk.
    directory.change("2026.osv");
    EXPECT_EQ(directory.path().filename(), "2026.OSV");
    RecordFile payments(directory, "versamen.arc", 10);
    EXPECT_EQ(payments.recordCount(), 2);
    EXPECT_EQ(payments.read(1), std::string(10, 'p'));
    // The lower-case spelling was only a lookup; no second file was made.
    EXPECT_FALSE(fs::exists(directory.path() / "versamen.arc"));

    // A new file keeps the program's spelling.
    RecordFile work(directory, "video2.pro", 10);
    EXPECT_TRUE(fs::exists(directory.path() / "video2.pro"));
    directory.change("..");
    // Compared with the absolute, normalised home, so path() holds no ".." part after going up.
    EXPECT_EQ(directory.path(), fs::absolute(home.path()).lexically_normal());
}

TEST_F(FilesTest, ANameWithNulOrSlashNamesNothing) {
    writeFile("selarchi.dat", "x");
    fs::create_directory(home.path() / "sub");
    // A name with a NUL, with or without bytes after it, finds nothing, even though the part
    // before the NUL names an existing file.
    EXPECT_FALSE(directory.find(std::string("selarchi.dat\0junk", 17)));
    EXPECT_FALSE(directory.find(std::string("selarchi.dat\0", 13)));
    EXPECT_FALSE(directory.find("sub/../selarchi.dat"));
    EXPECT_FALSE(directory.find(""));
    EXPECT_TRUE(directory.find("SELARCHI.DAT"));
    EXPECT_EQ(errorOf([&] { directory.removeFile(std::string("selarchi.dat\0", 13)); }), errorNumber::fileNotFound);
    // A name with a slash cannot reach into a subfolder: it fails with pathNotFound and creates
    // nothing there.
    EXPECT_EQ(errorOf([&] { RecordFile(directory, "sub/x.dat", 4); }), errorNumber::pathNotFound);
    EXPECT_FALSE(fs::exists(home.path() / "sub" / "x.dat"));
    EXPECT_TRUE(fs::exists(home.path() / "selarchi.dat"));
}

TEST_F(FilesTest, DirectoryErrorsCarryTheOldNumbers) {
    fs::create_directory(home.path() / "2025.OSV");
    EXPECT_EQ(errorOf([&] { directory.change("2024.osv"); }), errorNumber::pathNotFound);
    // A directory that exists under another case counts as taken.
    EXPECT_EQ(errorOf([&] { directory.makeDirectory("2025.osv"); }), errorNumber::pathFileAccessError);
    EXPECT_EQ(errorOf([&] { directory.removeFile("selarchi.dat"); }), errorNumber::fileNotFound);
    writeFile("plain", "x");
    // A plain file is no directory to change into, and fails like a missing one.
    EXPECT_EQ(errorOf([&] { directory.change("plain"); }), errorNumber::pathNotFound);

    // The work folder taken away between the change into it and the open: the path is gone
    // (76), not merely the file (53), and nothing is made in its place.
    fs::create_directory(home.path() / "2024.osv");
    Directory inArchive(home.path());
    // The Directory keeps the removed path, so the open below goes to a folder that is gone.
    inArchive.change("2024.osv");
    fs::remove(home.path() / "2024.osv");
    EXPECT_EQ(errorOf([&] { RecordFile(inArchive, "versamen.arc", 4); }), errorNumber::pathNotFound);
    EXPECT_FALSE(fs::exists(home.path() / "2024.osv"));

    // A new directory gets the program's spelling; removing a file works under any case.
    directory.makeDirectory("2026.osv");
    EXPECT_TRUE(fs::is_directory(home.path() / "2026.osv"));
    directory.removeFile("PLAIN");
    EXPECT_FALSE(fs::exists(home.path() / "plain"));
}

}  // namespace
}  // namespace osv

namespace osv {
namespace {

// Links planted in a suite home: what the programs create or write there must never reach
// what the links point at.
class PlantedLinksTest : public ::testing::Test {
protected:
    // Each case gets a file and a folder outside home, so any write through a link would change
    // precious() or make a new entry there.
    PlantedLinksTest() {
        std::ofstream(outside.path() / "precious", std::ios::binary) << "precious";
        fs::create_directory(outside.path() / "folder");
    }
    std::string precious() const {
        std::ifstream in(outside.path() / "precious", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    TemporaryDirectory home;
    TemporaryDirectory outside;
    Directory directory{home.path()};
};

TEST_F(PlantedLinksTest, RecordFilesRefuseLinksAndLeaveTheirTargetsAlone) {
    // To an existing file, and to a file a write would create.
    fs::create_symlink(outside.path() / "precious", home.path() / "video2.pro");
    fs::create_symlink(outside.path() / "created", home.path() / "sezione.dat");
    // The upper-case name reaches the same link through the case-blind lookup; each name must fail
    // with pathFileAccessError at open or first write.
    for (const char* name : {"video2.pro", "VIDEO2.PRO", "sezione.dat"}) {
        EXPECT_EQ(errorOf([&] { RecordFile(directory, name, 190).write(1, "report line"); }),
                  errorNumber::pathFileAccessError)
            << name;
    }
    EXPECT_EQ(precious(), "precious");
    EXPECT_FALSE(fs::exists(outside.path() / "created"));
    // The link itself stays in place, neither removed nor replaced.
    EXPECT_TRUE(fs::is_symlink(home.path() / "video2.pro"));
}

TEST_F(PlantedLinksTest, OutputFilesAreMadeAnewOrRefusedNeverWrittenThrough) {
    fs::create_symlink(outside.path() / "precious", home.path() / "listing");
    fs::create_symlink(outside.path() / "precious", home.path() / "appended");
    {
        // A replaced file: the link goes, a new file takes its name.
        OutputFile listing(home.path() / "listing", OutputFile::Mode::replace);
        listing.write("new listing");
        listing.close();
    }
    // Replace mode removed the link and made a new file under its name.
    EXPECT_FALSE(fs::is_symlink(home.path() / "listing"));
    // Append mode would have to keep what is there, so it refuses the link instead.
    EXPECT_EQ(errorOf([&] { OutputFile(home.path() / "appended", OutputFile::Mode::append); }),
              errorNumber::pathFileAccessError);
    EXPECT_EQ(precious(), "precious");
}

TEST_F(PlantedLinksTest, ALinkIsNoDirectoryToChangeIntoOrToList) {
    fs::create_directory(home.path() / "2024.osv");
    fs::create_directory_symlink(outside.path() / "folder", home.path() / "2025.osv");
    // One link points to a folder outside home, the other to the root.
    fs::create_directory_symlink("/", home.path() / "2026.osv");
    for (const char* name : {"2025.osv", "2026.OSV"}) {
        Directory probe(home.path());
        EXPECT_EQ(errorOf([&] { probe.change(name); }), errorNumber::pathNotFound) << name;
        // A failed change leaves probe's path where it was.
        EXPECT_EQ(probe.path(), directory.path());
    }
    std::vector<std::string> listedDirectories;
    // Neither link counts as a directory in the listing; only the real 2024.osv does.
    for (const auto& entry : directory.list())
        if (entry.isDirectory) listedDirectories.push_back(entry.name);
    EXPECT_EQ(listedDirectories, std::vector<std::string>{"2024.osv"});
}

TEST(RecordFileWrites, AFileSizeLimitIsADiskFullThatSaysWhy) {
    TemporaryDirectory home;
    // Runs in a child, so the file size limit and the ignored signal never reach the test process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // 1000 bytes allow five 190-byte records (950 bytes); record 6, ending at 1140, is the
        // first to cross the limit.
        const rlimit limit{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        Directory directory(home.path());
        RecordFile file(directory, "video2.pro", 190);
        try {
            for (long n = 1; n <= 10; ++n) file.write(n, "line");
        } catch (const OsError& error) {
            // The exit status carries the error number only when the message names the file and
            // the cause; 1 marks a wrong message and 0 means no write failed.
            const bool said = error.detail() == "Scrittura non riuscita su video2.pro: file troppo grande";
            ::_exit(said ? error.number() : 1);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), errorNumber::diskFull);
}

TEST(RecordFileLock, TellsOnlyALiveRunAndIsTakenOverFromAKilledOne) {
    TemporaryDirectory home;
    // The file already exists with content from another run; locking does not depend on that
    // content.
    std::ofstream(home.path() / "video2.pro", std::ios::binary) << "left behind by an ended run";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A run in the middle of its work: the file locked, asked again as a program does.
        Directory directory(home.path());
        RecordFile held(directory, "video2.pro", 190);
        // The holder asks twice, and both must succeed.
        const char locked = held.tryLock() && held.tryLock() ? 'y' : 'n';
        // The byte tells the parent the lock is taken; the child then waits until it is killed,
        // keeping the lock alive.
        if (::write(ready[1], &locked, 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char locked = 0;
    ASSERT_EQ(::read(ready[0], &locked, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(locked, 'y');

    Directory directory(home.path());
    // Upper-case spelling, same file.
    RecordFile second(directory, "VIDEO2.PRO", 190);
    EXPECT_FALSE(second.tryLock());  // the other run is alive
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(second.tryLock());  // its lock died with it
    EXPECT_TRUE(second.tryLock());
    // A third RecordFile on the same file in this process is refused while second holds the lock,
    // and gets it once second is closed.
    RecordFile third(directory, "video2.pro", 190);
    EXPECT_FALSE(third.tryLock());
    second.close();
    EXPECT_TRUE(third.tryLock());
}

}  // namespace
}  // namespace osv
