/*
 * Tests the printers built by makePrinter and makeFilePrinter for each setting: the default file
 * in the suite home, relative and absolute paths, FIFOs, devices and "|" commands fed on standard
 * input. Each failure must surface as an OsError with a number (deviceIoError,
 * pathFileAccessError, deviceTimeout, diskFull) and a detail for the user. The not-ready limit is
 * checked to count from the last byte taken. End requests coming through a PrintWaitWatch must
 * stop the spooler and what it started. Tests that need a file-size limit fork, so only the child
 * runs under it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/os_error.h"
#include "platform/posix/print_wait.h"
#include "platform/printer.h"
#include "platform/testing/test_platform.h"

namespace fs = std::filesystem;

namespace osv {
namespace {

// Reads in binary so NULs and CR LF bytes compare exactly; a file that cannot be opened gives "".
std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Returns the OsError number, 0 on success; other exceptions, such as the int thrown by
// TestWatch::endRun, pass through.
int printError(Printer& printer, std::string_view job) {
    try {
        printer.print(job);
    } catch (const OsError& error) {
        return error.number();
    }
    return 0;
}

// The detail of the failure, "" when the print went through.
std::string printFailure(Printer& printer, std::string_view job) {
    try {
        printer.print(job);
    } catch (const OsError& error) {
        // A failure without detail becomes "(no detail)", so it can never equal the "" that means
        // success.
        return error.detail().empty() ? "(no detail)" : error.detail();
    }
    return "";
}

// Passed as the not-ready limit where a test waits for a timeout, to keep those tests short.
constexpr std::chrono::milliseconds shortLimit{300};

// Print-outs hold ESC/P codes, NULs and code page 437 bytes: they must arrive untouched.
constexpr char jobBytes[] = "\x1b@\x1bx\x01" "Spett.le Segreteria\r\n\x0c\x00\xda\xc4\xbf";
// sizeof minus 1 drops only the literal's final NUL; the length form keeps the embedded NUL, which
// a plain char pointer would stop at.
const std::string job(jobBytes, sizeof jobBytes - 1);

TEST(Printer, WithoutSettingAppendsToTheFileInTheSuiteHome) {
    testing::TemporaryDirectory home;
    auto printer = makePrinter("", home.path());
    printer->print(job);
    printer->print("second");
    // The second print is appended after the first, not written over it.
    EXPECT_EQ(contentsOf(home.path() / defaultPrintFileName), job + "second");
}

TEST(Printer, RelativeAndAbsolutePaths) {
    testing::TemporaryDirectory home;
    testing::TemporaryDirectory elsewhere;
    // A relative setting resolves against the home passed to makePrinter.
    auto relative = makePrinter("stampa.txt", home.path());
    relative->print(job);
    EXPECT_EQ(contentsOf(home.path() / "stampa.txt"), job);
    auto absolute = makePrinter((elsewhere.path() / "lpt").string(), home.path());
    absolute->print(job);
    EXPECT_EQ(contentsOf(elsewhere.path() / "lpt"), job);
}

TEST(Printer, CommandReceivesThePrintOutOnItsInput) {
    testing::TemporaryDirectory home;
    const fs::path out = home.path() / "spooled";
    // The single quotes keep the temporary path one word for the shell.
    auto printer = makePrinter("|cat > '" + out.string() + "'", home.path());
    printer->print(job);
    EXPECT_EQ(contentsOf(out), job);
}

TEST(Printer, FailuresAreDeviceErrors) {
    testing::TemporaryDirectory home;
    auto failingCommand = makePrinter("|exit 3", home.path());
    EXPECT_EQ(printError(*failingCommand, job), errorNumber::deviceIoError);
    auto missingCommand = makePrinter("|/nonexistent/spooler", home.path());
    EXPECT_EQ(printError(*missingCommand, job), errorNumber::deviceIoError);
    // The shell's own English ("sh: 1: ...: not found") is not what the treasurer reads.
    auto unknownCommand = makePrinter("|no-such-spooler-here -o raw", home.path());
    // Status 127, the shell's code for a command it cannot find, is turned into this detail.
    EXPECT_EQ(printFailure(*unknownCommand, job),
              "Stampa non riuscita: \"no-such-spooler-here -o raw\": comando non trovato (stato 127)");
    // A command that ends well without reading it all: the print-out did not get through.
    auto closedEarly = makePrinter("|exec 0<&-", home.path());
    // 1 << 20 is 1048576 bytes, enough that the print-out is still being written when the command
    // closes its input.
    EXPECT_EQ(printError(*closedEarly, std::string(1 << 20, 'x')), errorNumber::deviceIoError);
    auto noDirectory = makePrinter((home.path() / "missing" / "lpt").string(), home.path());
    EXPECT_EQ(printError(*noDirectory, job), errorNumber::deviceIoError);
    auto aDirectory = makePrinter(home.path().string(), home.path());
    // A folder as the target is a device error, not the path refusal used for links.
    EXPECT_EQ(printError(*aDirectory, job), errorNumber::deviceIoError);
}

TEST(Printer, TimeLimitSetting) {
    using std::chrono::seconds;
    // Only a positive whole number of seconds is taken; unset, empty, zero, negative, a trailing
    // unit and an overflowing number all fall back to 30 s.
    const std::pair<const char*, std::chrono::milliseconds> cases[] = {
        {nullptr, seconds(30)}, {"", seconds(30)},  {"5", seconds(5)},     {"120", seconds(120)},
        {"0", seconds(30)},     {"-5", seconds(30)}, {"5s", seconds(30)},  {"99999999999999999999", seconds(30)},
    };
    for (const auto& [setting, limit] : cases)
        EXPECT_EQ(printerTimeoutFromSetting(setting), limit) << (setting ? setting : "(unset)");
}

TEST(Printer, PrintFilesInTheSuiteHomeAreNeverWrittenThroughLinks) {
    testing::TemporaryDirectory home;
    testing::TemporaryDirectory outside;
    std::ofstream(outside.path() / "precious", std::ios::binary) << "precious";
    // Both print files in the home are links out of it: one to an existing file, one dangling.
    fs::create_symlink(outside.path() / "precious", home.path() / defaultPrintFileName);
    fs::create_symlink(outside.path() / "created", home.path() / "stampa.prn");
    for (const char* setting : {"", "stampa.prn"}) {
        auto printer = makePrinter(setting, home.path());
        // The empty setting and the bare name both fall on those links, and each is refused.
        EXPECT_EQ(printError(*printer, job), errorNumber::pathFileAccessError) << setting;
    }
    EXPECT_EQ(contentsOf(outside.path() / "precious"), "precious");
    // The dangling link's target was not created.
    EXPECT_FALSE(fs::exists(outside.path() / "created"));
    // A path of the user's own may be a link, to a device for instance.
    auto own = makePrinter((home.path() / defaultPrintFileName).string(), home.path());
    own->print("x");
    // Given as an absolute path, the same link is followed and the byte is appended to the outside
    // file.
    EXPECT_EQ(contentsOf(outside.path() / "precious"), "preciousx");
}

TEST(Printer, AFolderFormCreatesNewFilesOnly) {
    testing::TemporaryDirectory folder;
    PrintTargetOptions options;
    // With createNew set, a second print to a file that already exists is refused and the first
    // contents stay.
    options.createNew = true;
    options.followLinks = false;
    auto fresh = makeFilePrinter(folder.path() / "1.pdf", options);
    fresh->print(job);
    EXPECT_EQ(contentsOf(folder.path() / "1.pdf"), job);
    EXPECT_EQ(printError(*fresh, job), errorNumber::pathFileAccessError);
    EXPECT_EQ(contentsOf(folder.path() / "1.pdf"), job);
}

TEST(Printer, ATargetThatTakesNothingIsNotReadyAfterTheTimeLimit) {
    testing::TemporaryDirectory home;
    // A FIFO nobody reads, as the setting and as the default file; a spooler that never reads.
    ASSERT_EQ(::mkfifo((home.path() / "fifo").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((home.path() / defaultPrintFileName).c_str(), 0600), 0);
    // A FIFO named in the setting, the default file made a FIFO, and a command that never reads
    // must each end in deviceTimeout after shortLimit.
    for (const std::string setting : {"fifo", "", "|sleep 20"}) {
        auto printer = makePrinter(setting, home.path(), shortLimit);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(printError(*printer, job), errorNumber::deviceTimeout) << setting;
        // Given up long before the spooler would end: it was stopped, not waited for.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15)) << setting;
    }
}

TEST(Printer, AFifoWithAReaderTakesThePrintOut) {
    testing::TemporaryDirectory home;
    const fs::path fifo = home.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));  // after the first try
        received = contentsOf(fifo);
    });
    // The 10 s limit lets the printer wait for the reader that opens the FIFO 150 ms late, instead
    // of failing at once.
    auto printer = makePrinter("fifo", home.path(), std::chrono::seconds(10));
    const int error = printError(*printer, job);
    reader.join();
    EXPECT_EQ(error, 0);
    EXPECT_EQ(received, job);
}

// The time limit counts from the last byte taken, not from the start: a slow printer that keeps
// taking the print-out may take far longer than the limit over the whole of it.
TEST(Printer, ASlowPrinterThatKeepsTakingIsNotGivenUp) {
    testing::TemporaryDirectory home;
    // 16 chunks of 16384 make 262144 bytes.
    constexpr std::size_t chunk = 16384, chunks = 16;
    const std::string letter(chunk * chunks, 'x');
    // 16 pauses of 80 ms: 1.28 s in all, the limit 500 ms (room left for a busy machine).
    constexpr auto pause = std::chrono::milliseconds(80);
    constexpr auto limit = std::chrono::milliseconds(500);

    const fs::path fifo = home.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::size_t received = 0;
    std::thread reader([&] {
        const int fd = ::open(fifo.c_str(), O_RDONLY);
        if (fd < 0) return;
        std::vector<char> bytes(chunk);
        for (;;) {
            std::this_thread::sleep_for(pause);
            // At most one chunk per pause, so the bytes keep flowing slowly and steadily.
            const ssize_t got = ::read(fd, bytes.data(), bytes.size());
            // A read of 0 means the printer closed its end: the whole print-out has arrived.
            if (got <= 0) break;
            received += static_cast<std::size_t>(got);
        }
        ::close(fd);
    });
    const auto start = std::chrono::steady_clock::now();
    const std::string fifoFailure = printFailure(*makePrinter("fifo", home.path(), limit), letter);
    reader.join();
    EXPECT_EQ(fifoFailure, "");
    EXPECT_EQ(received, letter.size());
    // More than 1000 ms (2 × 500) in all proves the print took longer than the limit while never
    // being given up.
    EXPECT_GT(std::chrono::steady_clock::now() - start, 2 * limit) << "the reader was not slow";

    // The spooler takes one chunk every 80 ms; fullblock makes each dd read a whole 16384 bytes,
    // so 16 rounds read exactly the letter.
    const std::string spooler = "|for i in $(seq " + std::to_string(chunks) + "); do sleep 0.08; dd bs=" +
                                std::to_string(chunk) + " count=1 iflag=fullblock status=none; done >/dev/null";
    EXPECT_EQ(printFailure(*makePrinter(spooler, home.path(), limit), letter), "");
}

TEST(Printer, ASpoolerMustTakeTheWholePrintOutAndEndWell) {
    testing::TemporaryDirectory home;
    const std::string letter(8438, 'x');
    // The expected details report a partial read as bytes taken out of 8438, a status or signal
    // number, and the spooler's error lines joined by a space, with ESC shown as a space.
    const std::pair<std::string, std::string> cases[] = {
        {"|cat >/dev/null", ""},
        {"|true", "Stampa non riuscita: \"true\" non ha letto tutta la stampa (0 byte su 8438)"},
        {"|head -c 100 >/dev/null", "Stampa non riuscita: \"head -c 100 >/dev/null\" non ha letto tutta la stampa (100 byte su 8438)"},
        {"|cat >/dev/null; exit 3", "Stampa non riuscita: \"cat >/dev/null; exit 3\" \xC3\xA8 terminato (stato 3)"},
        {"|cat >/dev/null; echo first >&2; echo 'lp: Error - no default destination available.' >&2; exit 1",
         "Stampa non riuscita: \"cat >/dev/null; echo first >&2; echo 'lp: Error - no default destination "
         "available.' >&2; exit 1\" ha risposto: first lp: Error - no default destination available. (stato 1)"},
        // What the spooler says reaches the terminal: no control characters.
        {"|cat >/dev/null; printf 'bad\\033[2Jthing\\n' >&2; exit 2",
         "Stampa non riuscita: \"cat >/dev/null; printf 'bad\\033[2Jthing\\n' >&2; exit 2\" ha risposto: bad [2Jthing (stato 2)"},
        {"|cat >/dev/null; kill -9 $$", "Stampa non riuscita: \"cat >/dev/null; kill -9 $$\" \xC3\xA8 terminato (segnale 9)"},
        {"|", "Stampa non riuscita: OSV_PRINTER non indica alcun comando dopo \"|\""},
        {"|   ", "Stampa non riuscita: OSV_PRINTER non indica alcun comando dopo \"|\""},
    };
    for (const auto& [setting, failure] : cases) {
        // 20 s is long enough that no case ends by timeout.
        auto printer = makePrinter(setting, home.path(), std::chrono::seconds(20));
        EXPECT_EQ(printFailure(*printer, letter), failure) << setting;
    }
}

TEST(Printer, AFullDiskIsSaidAndLeavesNoHalfLetter) {
    // /dev/full refuses every byte for want of space.
    auto full = makeFilePrinter("/dev/full");
    EXPECT_EQ(printError(*full, job), errorNumber::diskFull);
    // The same printer fails again, this time read for its detail.
    EXPECT_EQ(printFailure(*full, job), "Stampa non riuscita: \"/dev/full\": spazio esaurito sul disco");

    // A file-size limit stops the letter half way: the file goes back to what it was.
    testing::TemporaryDirectory home;
    const fs::path target = home.path() / defaultPrintFileName;
    std::ofstream(target, std::ios::binary) << std::string(100, 'a');
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // 100 bytes already there plus 8438 pass 4096, so the write stops part way; SIGXFSZ is
        // ignored so the write fails with an error instead of ending the child.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        auto printer = makePrinter("", home.path());
        ::_exit(printError(*printer, std::string(8438, 'x')));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // The child's exit status carries the OsError number out to the parent.
    EXPECT_EQ(WEXITSTATUS(status), errorNumber::diskFull);
    // The file is back to its 100 bytes: the partial letter was removed.
    EXPECT_EQ(contentsOf(target), std::string(100, 'a'));
}

TEST(Printer, FileTargetsKnowWhichFileTheyWriteInto) {
    testing::TemporaryDirectory home;
    std::ofstream(home.path() / "VERSAMEN.ARC") << "payments";
    std::ofstream(home.path() / "other") << "other";
    auto printer = makePrinter("VERSAMEN.ARC", home.path());
    // A command has no file, so it writes into none, even one holding data.
    EXPECT_TRUE(printer->writesInto(home.path() / "VERSAMEN.ARC"));
    EXPECT_FALSE(printer->writesInto(home.path() / "other"));
    EXPECT_FALSE(makePrinter("|cat", home.path())->writesInto(home.path() / "VERSAMEN.ARC"));
}

// A watch whose wake descriptor turns readable when the test says so.
class TestWatch : public PrintWaitWatch {
public:
    TestWatch() {
        // ends_[0] is the read end handed out as the wake descriptor; ends_[1] is written by
        // raise.
        if (::pipe(ends_) != 0) throw std::runtime_error("pipe");
    }
    ~TestWatch() override {
        ::close(ends_[0]);
        ::close(ends_[1]);
    }
    // One byte makes the wake descriptor readable.
    void raise() { [[maybe_unused]] auto ignored = ::write(ends_[1], "x", 1); }
    int wakeDescriptor() const override { return ends_[0]; }
    int takeEndRequest() override {
        char byte;
        // Consumes the byte and reports SIGTERM; any other result of the read reports no request.
        return ::read(ends_[0], &byte, 1) == 1 ? SIGTERM : 0;
    }
    // Throws the signal number as an int, so the test catches it instead of the process ending.
    [[noreturn]] void endRun(int signalNumber) override { throw signalNumber; }

private:
    int ends_[2];
};

TEST(Printer, AnEndRequestWhileASpoolerWaitsEndsTheSpoolerToo) {
    testing::TemporaryDirectory home;
    const fs::path pidFile = home.path() / "pid";
    TestWatch watch;
    PrintTargetOptions options;
    options.notReadyLimit = std::chrono::seconds(20);
    options.watch = &watch;
    // The shell writes its own pid, then exec makes that same process the sleep.
    auto printer = makePrinter("|echo $$ > '" + pidFile.string() + "'; exec sleep 30", home.path(), options);
    std::thread signal([&] {
        // Once the spooler has said who it is.
        for (int i = 0; i < 500; ++i) {
            std::error_code missing;
            const auto size = fs::file_size(pidFile, missing);
            if (!missing && size > 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        watch.raise();
    });
    int ended = 0;
    try {
        printer->print(job);
    } catch (int signalNumber) {
        ended = signalNumber;
    }
    signal.join();
    EXPECT_EQ(ended, SIGTERM);
    const pid_t spooler = std::stoi(contentsOf(pidFile));
    // Signal 0 sends nothing and only checks that the process exists; a non-zero result means the
    // spooler is gone.
    EXPECT_NE(::kill(spooler, 0), 0) << "the spooler still runs";
}

// Whether the process is still there (a zombie waiting for its new parent counts as gone).
bool stillRuns(pid_t process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string pid, name, state;
    // The first three fields are the pid, the name and the state letter; an unreadable file means
    // the process is gone.
    if (!(stat >> pid >> name >> state)) return false;
    return state != "Z" && state != "X";
}

// A spooler's shell that starts a program of its own and waits for it: ending the run ends that
// program too, not only the shell that started it.
TEST(Printer, AnEndRequestEndsWhatTheSpoolerStarted) {
    testing::TemporaryDirectory home;
    const fs::path pidFile = home.path() / "pid";
    TestWatch watch;
    PrintTargetOptions options;
    options.notReadyLimit = std::chrono::seconds(20);
    options.watch = &watch;
    // The inner shell names itself and becomes the sleep; the outer one cannot exec it away.
    auto printer = makePrinter("|sh -c 'echo $$ > \"" + pidFile.string() + "\"; exec sleep 30'; true", home.path(),
                               options);
    std::thread signal([&] {
        for (int i = 0; i < 500; ++i) {
            std::error_code missing;
            const auto size = fs::file_size(pidFile, missing);
            if (!missing && size > 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        watch.raise();
    });
    int ended = 0;
    try {
        printer->print(job);
    } catch (int signalNumber) {
        ended = signalNumber;
    }
    signal.join();
    EXPECT_EQ(ended, SIGTERM);
    const pid_t sleeper = std::stoi(contentsOf(pidFile));
    bool running = stillRuns(sleeper);
    // Polls up to 150 × 20 ms = 3 s, since the sleep may end some time after the request.
    for (int i = 0; running && i < 150; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        running = stillRuns(sleeper);
    }
    EXPECT_FALSE(running) << "the spooler's sleep still runs";
    // A failed check still leaves no sleep running after the test.
    if (running) ::kill(sleeper, SIGKILL);
}

}  // namespace
}  // namespace osv
