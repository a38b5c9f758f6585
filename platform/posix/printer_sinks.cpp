// The raw printer sinks on POSIX systems: a file or device appended to, a spooler command fed
// through a pipe, and a new file for each print-out. None may hang the program: targets are opened and written without
// blocking, and a target that takes nothing for the time limit is given up as not ready.

#include <algorithm>
#include <optional>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/document_viewer.h"
#include "platform/os_error.h"
#include "platform/posix/print_wait.h"
#include "platform/posix/system_errors.h"
#include "platform/posix/written_file_calls.h"
#include "platform/printer.h"
#include "platform/printer_texts.h"
#include "platform/shown_name.h"
#include "platform/system_error_text.h"
#include "platform/printer_setting.h"

namespace osv {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

using printerText::format;

// The words of this system's own targets (UTF-8), beside the shared ones.
namespace sideText {
constexpr const char* notReadyFile = "la stampante \"%s\" non \xC3\xA8 pronta: non prende la stampa da %s";
constexpr const char* linkRefused = "\"%s\" \xC3\xA8 un collegamento simbolico: la stampa non lo segue";
constexpr const char* alreadyThere = "\"%s\" esiste gi\xC3\xA0";
constexpr const char* answered = "\"%s\" ha risposto: %s (%s)";
constexpr const char* ended = "\"%s\" \xC3\xA8 terminato (%s)";
constexpr const char* shellRefused = "\"%s\": %s";
constexpr const char* status = "stato %d";
constexpr const char* killedBy = "segnale %d";
}  // namespace sideText

int seconds(milliseconds limit) { return static_cast<int>((limit.count() + 999) / 1000); }

// A writer that stops reading must not kill the program with SIGPIPE: the write fails instead.
class PipeSignalIgnored {
public:
    PipeSignalIgnored() {
        struct sigaction ignore{};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGPIPE, &ignore, &previous_);
    }
    ~PipeSignalIgnored() { ::sigaction(SIGPIPE, &previous_, nullptr); }
    PipeSignalIgnored(const PipeSignalIgnored&) = delete;
    PipeSignalIgnored& operator=(const PipeSignalIgnored&) = delete;

private:
    struct sigaction previous_{};
};

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Closes it and reports whether the close went well.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || writtenFileCalls::close(fd) == 0;
    }

private:
    int fd_;
};

// What a wait ended with.
struct WaitResult {
    bool ready = false;     // the descriptor is ready
    int endRequest = 0;     // a signal asked the run to end
};

// Sleeps until the descriptor (when there is one) is ready for the events, the watch has
// something, or the time is up.
WaitResult waitFor(PrintWaitWatch* watch, int fd, short events, milliseconds timeout, int otherFd = -1) {
    pollfd watched[3];
    nfds_t n = 0;
    if (fd >= 0) watched[n++] = {fd, events, 0};
    if (otherFd >= 0) watched[n++] = {otherFd, POLLIN, 0};
    const nfds_t watchIndex = n;
    if (watch) watched[n++] = {watch->wakeDescriptor(), POLLIN, 0};
    const int got = ::poll(watched, n, static_cast<int>(std::max<milliseconds::rep>(timeout.count(), 0)));
    WaitResult result;
    if (got <= 0) return result;
    if (watch && (watched[watchIndex].revents & POLLIN)) result.endRequest = watch->takeEndRequest();
    if (fd >= 0 && watched[0].revents != 0) result.ready = true;
    return result;
}

// The last non-empty lines of a text, joined by blanks.
std::string lastLines(const std::string& text, int count) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text + "\n") {
        if (c != '\n' && c != '\r') {
            // No control characters: the text ends up on the user's terminal.
            line += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? ' ' : c;
            continue;
        }
        if (line.find_first_not_of(" \t") != std::string::npos) lines.push_back(line);
        line.clear();
    }
    std::string joined;
    for (std::size_t i = lines.size() > static_cast<std::size_t>(count) ? lines.size() - count : 0; i < lines.size(); ++i)
        joined += (joined.empty() ? "" : " ") + lines[i];
    return joined;
}

milliseconds remaining(Clock::time_point deadline) {
    return std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
}

// The folder `folder` names below `base`, opened without following a link at any step (the
// base itself is the suite home, taken as it is); missing steps are made when `create` is set.
// Returns the descriptor, or -1 with errno set; `link` names the step that is a link.
int openFolderWithin(const std::filesystem::path& base, const std::filesystem::path& folder, bool create,
                     std::string& link) {
    int current = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::filesystem::path walked = base;
    for (const auto& step : folder) {
        if (current < 0) return -1;
        if (step.empty() || step == ".") continue;
        walked /= step;
        int next = ::openat(current, step.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0 && errno == ENOENT && create) {
            if (::mkdirat(current, step.c_str(), 0777) != 0 && errno != EEXIST) {
                const int error = errno;
                ::close(current);
                errno = error;
                return -1;
            }
            next = ::openat(current, step.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        const int error = errno;
        struct stat info{};
        if (next < 0 && ::fstatat(current, step.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode))
            link = walked.string();
        ::close(current);
        errno = error;
        current = next;
    }
    return current;
}

class FilePrinter : public Printer {
public:
    FilePrinter(std::filesystem::path target, const PrintTargetOptions& options)
        : target_(std::move(target)), options_(options) {}

    void print(std::string_view job) override {
        PipeSignalIgnored pipeSignal;
        Descriptor fd(open());
        struct stat info{};
        const bool regular = ::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode);
        // A second name of the file may be one of the data files: never written through.
        if (regular && info.st_nlink > 1)
            throw OsError(errorNumber::pathFileAccessError,
                          failed(OutputPolicy::refusalText(OutputRefusal::hardLink, name())));
        const off_t lengthBefore = regular ? info.st_size : 0;
        const auto failWith = [&](const OsError& error) -> OsError {
            // A regular file goes back to what it was: no half letter stays behind.
            if (regular) {
                while (::ftruncate(fd.get(), lengthBefore) != 0 && errno == EINTR) {
                }
            }
            return error;
        };

        auto deadline = Clock::now() + options_.notReadyLimit;
        std::size_t done = 0;
        bool busyAgain = false;
        while (done < job.size()) {
            const ssize_t put = ::write(fd.get(), job.data() + done, job.size() - done);
            if (put > 0) {
                done += static_cast<std::size_t>(put);
                deadline = Clock::now() + options_.notReadyLimit;
                busyAgain = false;
                continue;
            }
            const int error = put < 0 ? errno : ENOSPC;
            if (error == EINTR) continue;
            if (error != EAGAIN && error != EWOULDBLOCK) throw failWith(writeError(error));
            if (remaining(deadline).count() <= 0) throw failWith(notReady());
            // Some devices say they are ready when they are not: then pause a little between tries.
            const WaitResult wait = waitFor(options_.watch, busyAgain ? -1 : fd.get(), POLLOUT,
                                            std::min(remaining(deadline), milliseconds(busyAgain ? 20 : 200)));
            busyAgain = wait.ready;
            if (wait.endRequest != 0) {
                fd.reset();
                options_.watch->endRun(wait.endRequest);
            }
        }
        if (!fd.close()) throw writeError(errno);
    }

    bool writesInto(const std::filesystem::path& file) const override {
        struct stat target{}, other{};
        const int got = options_.followLinks ? ::stat(target_.c_str(), &target) : ::lstat(target_.c_str(), &target);
        if (got != 0 || ::stat(file.c_str(), &other) != 0) return false;
        return target.st_dev == other.st_dev && target.st_ino == other.st_ino;
    }

private:
    // Opens the target without blocking: a FIFO with no reader yet, or a device that is busy,
    // is tried again until the time limit.
    int open() const {
        int flags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
        if (!options_.followLinks) flags |= O_NOFOLLOW;
        if (options_.createNew) flags |= O_EXCL;
        const auto deadline = Clock::now() + options_.notReadyLimit;
        for (;;) {
            const int fd = openTarget(flags);
            if (fd >= 0) return fd;
            const int error = errno;
            if (error == EINTR) continue;
            if (!linkOnTheWay_.empty())
                throw OsError(errorNumber::pathFileAccessError,
                              failed(format(sideText::linkRefused, shownName(linkOnTheWay_).c_str())));
            if (error == ELOOP && !options_.followLinks)
                throw OsError(errorNumber::pathFileAccessError, failed(format(sideText::linkRefused, name())));
            if (error == EEXIST && options_.createNew)
                throw OsError(errorNumber::pathFileAccessError, failed(format(sideText::alreadyThere, name())));
            if (error != ENXIO && error != EAGAIN && error != EWOULDBLOCK && error != EBUSY) {
                if (error == ENOSPC || error == EDQUOT) throw writeError(error);
                throw OsError(errorNumber::deviceIoError,
                              failed(format(printerText::targetError, name(), systemMessage(error).c_str())));
            }
            if (remaining(deadline).count() <= 0) throw notReady();
            const WaitResult wait = waitFor(options_.watch, -1, 0, std::min(remaining(deadline), milliseconds(100)));
            if (wait.endRequest != 0) options_.watch->endRun(wait.endRequest);
        }
    }

    // The target itself, or, within a folder, each step of it without following links.
    int openTarget(int flags) const {
        linkOnTheWay_.clear();
        if (options_.within.empty()) return ::open(target_.c_str(), flags, 0666);
        const std::filesystem::path relative = target_.lexically_relative(options_.within);
        const int folder = openFolderWithin(options_.within, relative.parent_path(), false, linkOnTheWay_);
        if (folder < 0) return -1;
        const int fd = ::openat(folder, relative.filename().c_str(), flags | O_NOFOLLOW, 0666);
        const int error = errno;
        ::close(folder);
        errno = error;
        return fd;
    }

    // As messages show it: a name with control bytes is never written raw.
    std::string shownTarget() const { return shownName(target_.string()); }
    const char* name() const {
        shown_ = shownTarget();
        return shown_.c_str();
    }
    static std::string failed(const std::string& cause) { return printerText::failed + cause; }
    OsError notReady() const {
        return OsError(errorNumber::deviceTimeout,
                       failed(format(sideText::notReadyFile, name(), printerText::secondsText(seconds(options_.notReadyLimit)).c_str())));
    }
    OsError writeError(int error) const {
        return OsError(writeFailure(error, target_.string()).number(),
                       failed(format(printerText::targetError, name(), systemMessage(error).c_str())));
    }

    std::filesystem::path target_;
    PrintTargetOptions options_;
    mutable std::string linkOnTheWay_;
    mutable std::string shown_;  // the name as the last message showed it
};

class CommandPrinter : public Printer {
public:
    CommandPrinter(std::string command, const PrintTargetOptions& options)
        : command_(std::move(command)), options_(options) {}

    void print(std::string_view job) override;

private:
    // A spooler running, with the ends of its pipes this side keeps.
    struct Spooler {
        pid_t child = -1;
        // The read end of its input stays open here: what is still in the pipe when the
        // spooler has ended is what it did not read.
        Descriptor inputRead, inputWrite, errorsRead;
    };
    // How the spooler's run went.
    struct Run {
        std::size_t written = 0;  // bytes put into its input
        int status = 0;           // as waitpid gives it
        std::string errorOutput;  // the last of what it wrote on its standard error
    };

    // Starts the command in a process group of its own, its input and error output piped here.
    void start(Spooler& spooler, const std::string& shown) const;
    // Feeds it the print-out and waits for it to end, within the time limit from the last
    // byte taken; a request to end the run stops it and ends the run.
    Run feed(Spooler& spooler, std::string_view job, const std::string& shown) const;
    // The failure in the user's words, or none when the spooler took the whole print-out and
    // ended well.
    std::optional<OsError> wordFailure(const Spooler& spooler, const Run& run, std::size_t jobSize,
                                       const std::string& shown) const;

    OsError failure(int number, const std::string& cause) const {
        return OsError(number, printerText::failed + cause);
    }
    // Ends the spooler and everything it started: TERM, a moment's grace, then KILL.
    int stop(pid_t child) const;

    std::string command_;
    PrintTargetOptions options_;
};

int CommandPrinter::stop(pid_t child) const {
    // Stopping the spooler may outlast the moment an ending signal gives the run.
    if (options_.watch != nullptr) options_.watch->endingTakesLonger(milliseconds(2500));
    ::kill(-child, SIGTERM);
    ::kill(child, SIGTERM);
    int status = 0;
    const auto grace = Clock::now() + milliseconds(2000);
    for (;;) {
        const pid_t got = ::waitpid(child, &status, WNOHANG);
        if (got == child || (got < 0 && errno != EINTR)) return status;
        if (Clock::now() >= grace) break;
        ::usleep(20000);
    }
    ::kill(-child, SIGKILL);
    ::kill(child, SIGKILL);
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

void CommandPrinter::start(Spooler& spooler, const std::string& shown) const {
    const auto cannotStart = [&] {
        return failure(errorNumber::deviceIoError,
                       format(printerText::cannotStart, shown.c_str(), systemMessage(errno).c_str()));
    };
    int input[2], errors[2];
    if (::pipe2(input, O_CLOEXEC) != 0) throw cannotStart();
    spooler.inputRead.reset(input[0]);
    spooler.inputWrite.reset(input[1]);
    if (::pipe2(errors, O_CLOEXEC) != 0) throw cannotStart();
    spooler.errorsRead.reset(errors[0]);
    Descriptor errorsWrite(errors[1]);

    const pid_t child = ::fork();
    if (child < 0) throw cannotStart();
    if (child == 0) {
        // Its own process group, so that it and whatever it starts can be ended together.
        ::setpgid(0, 0);
        ::dup2(input[0], STDIN_FILENO);
        const int nowhere = ::open("/dev/null", O_WRONLY);
        if (nowhere >= 0) ::dup2(nowhere, STDOUT_FILENO);
        ::dup2(errors[1], STDERR_FILENO);
        // Ignored signals stay ignored across exec: the spooler gets the ordinary ones.
        ::signal(SIGPIPE, SIG_DFL);
        ::signal(SIGXFSZ, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execl("/bin/sh", "sh", "-c", command_.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::setpgid(child, child);
    spooler.child = child;
    ::fcntl(spooler.inputWrite.get(), F_SETFL, O_NONBLOCK);
    ::fcntl(spooler.errorsRead.get(), F_SETFL, O_NONBLOCK);
}

CommandPrinter::Run CommandPrinter::feed(Spooler& spooler, std::string_view job, const std::string& shown) const {
    Run run;
    const auto readErrors = [&] {
        char bytes[1024];
        for (;;) {
            const ssize_t got = ::read(spooler.errorsRead.get(), bytes, sizeof bytes);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                if (got == 0) spooler.errorsRead.reset();
                return;
            }
            run.errorOutput.append(bytes, static_cast<std::size_t>(got));
            // Only the last lines are ever shown.
            if (run.errorOutput.size() > 8192) run.errorOutput.erase(0, run.errorOutput.size() - 4096);
        }
    };

    auto deadline = Clock::now() + options_.notReadyLimit;
    for (;;) {
        while (run.written < job.size() && spooler.inputWrite.get() >= 0) {
            const ssize_t put = ::write(spooler.inputWrite.get(), job.data() + run.written, job.size() - run.written);
            if (put > 0) {
                run.written += static_cast<std::size_t>(put);
                deadline = Clock::now() + options_.notReadyLimit;
                continue;
            }
            if (put < 0 && errno == EINTR) continue;
            break;  // full for now
        }
        if (run.written == job.size()) spooler.inputWrite.reset();  // the spooler sees the end of its input
        const pid_t got = ::waitpid(spooler.child, &run.status, WNOHANG);
        if (got == spooler.child) break;
        if (remaining(deadline).count() <= 0) {
            stop(spooler.child);
            throw failure(errorNumber::deviceTimeout,
                          format(printerText::notReadyCommand, shown.c_str(), printerText::secondsText(seconds(options_.notReadyLimit)).c_str()));
        }
        const WaitResult wait = waitFor(options_.watch, spooler.inputWrite.get(), POLLOUT,
                                        std::min(remaining(deadline), milliseconds(50)), spooler.errorsRead.get());
        if (spooler.errorsRead.get() >= 0) readErrors();
        if (wait.endRequest != 0) {
            stop(spooler.child);
            options_.watch->endRun(wait.endRequest);
        }
    }
    if (spooler.errorsRead.get() >= 0) readErrors();
    return run;
}

std::optional<OsError> CommandPrinter::wordFailure(const Spooler& spooler, const Run& run, std::size_t jobSize,
                                                   const std::string& shown) const {
    int unread = 0;
    if (::ioctl(spooler.inputRead.get(), FIONREAD, &unread) != 0) unread = 0;
    const std::size_t taken = run.written - std::min(run.written, static_cast<std::size_t>(std::max(unread, 0)));
    const int status = run.status;
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (ok && taken == jobSize) return std::nullopt;

    const std::string ending = WIFEXITED(status) ? format(sideText::status, WEXITSTATUS(status))
                                                 : format(sideText::killedBy, WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    const std::string said = lastLines(run.errorOutput, 3);
    if (ok) return failure(errorNumber::deviceIoError, format(printerText::notAllRead, shown.c_str(), taken, jobSize));
    // The shell's own failures (no such command, not runnable): its English words replaced.
    if (const auto shell = WIFEXITED(status) ? shellFailureText(WEXITSTATUS(status)) : std::nullopt)
        return failure(errorNumber::deviceIoError, format(sideText::shellRefused, shown.c_str(), shell->c_str()));
    if (!said.empty())
        return failure(errorNumber::deviceIoError, format(sideText::answered, shown.c_str(), said.c_str(), ending.c_str()));
    return failure(errorNumber::deviceIoError, format(sideText::ended, shown.c_str(), ending.c_str()));
}

void CommandPrinter::print(std::string_view job) {
    const auto first = command_.find_first_not_of(" \t");
    if (first == std::string::npos) throw failure(errorNumber::deviceIoError, printerText::emptyCommand);
    const std::string shown = shownName(command_.substr(first, command_.find_last_not_of(" \t") + 1 - first));

    PipeSignalIgnored pipeSignal;
    Spooler spooler;
    start(spooler, shown);
    const Run run = feed(spooler, job, shown);
    if (auto failed = wordFailure(spooler, run, job.size(), shown)) throw *failed;
}

// Each print-out in a file of its own, never one that exists (nor a link planted under its
// name); one that cannot be written whole is removed again.
class NewFilePrinter : public Printer {
public:
    NewFilePrinter(std::filesystem::path directory, std::string prefix, std::string extension,
                   const PrintTargetOptions& options)
        : directory_(std::move(directory)), prefix_(std::move(prefix)), extension_(std::move(extension)),
          options_(options) {}

    void print(std::string_view job) override { print(job, PrintoutInfo{}); }
    // The file's name says what the print-out is, beside when it was made.
    void print(std::string_view job, const PrintoutInfo& info) override {
        const std::string prefix = printoutFilePrefix(prefix_, info.fileNameHint);
        const std::filesystem::path folderPath = options_.within.empty() ? directory_ : options_.within / directory_;
        Descriptor folder(openFolder(folderPath));
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        if (!::localtime_r(&now, &local)) throw OsError(errorNumber::deviceIoError);
        Descriptor fd;
        int openError = EEXIST;
        const auto created = createTimestampedFile(prefix, local, extension_, [&](const std::string& name) {
            fd.reset(::openat(folder.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                              0666));
            if (fd.get() >= 0) return NewFileTry::created;
            openError = errno;
            return openError == EEXIST ? NewFileTry::taken : NewFileTry::failed;
        });
        if (!created) {
            const auto first = folderPath / timestampedFileName(prefix, local, 1, extension_);
            if (openError == EEXIST) throw failure(errorNumber::pathFileAccessError, first, systemMessage(EEXIST));
            throw failure(errorNumber::deviceIoError, first, systemMessage(openError));
        }
        const std::string& name = *created;
        const std::filesystem::path path = folderPath / name;
        std::size_t done = 0;
        while (done < job.size()) {
            const ssize_t put = ::write(fd.get(), job.data() + done, job.size() - done);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) {
                const int cause = put < 0 ? errno : ENOSPC;
                fd.reset();
                ::unlinkat(folder.get(), name.c_str(), 0);
                throw failure(writeFailure(cause, name).number(), path, systemMessage(cause));
            }
            done += static_cast<std::size_t>(put);
        }
        if (!fd.close()) {
            const int cause = errno;
            ::unlinkat(folder.get(), name.c_str(), 0);
            throw failure(writeFailure(cause, name).number(), path, systemMessage(cause));
        }
        if (options_.viewer != nullptr) options_.viewer->open(path);
    }

private:
    // The folder, made when missing. An absolute folder of the user's own is followed like
    // any path; one in the suite home is reached without following a link at any step.
    int openFolder(const std::filesystem::path& folderPath) const {
        if (options_.within.empty()) {
            std::error_code error;
            std::filesystem::create_directories(directory_, error);
            if (error) throw failure(errorNumber::deviceIoError, directory_, systemErrorText(error));
            const int fd = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0) throw failure(errorNumber::deviceIoError, directory_, systemMessage(errno));
            return fd;
        }
        std::string link;
        const int fd = openFolderWithin(options_.within, directory_, true, link);
        if (fd >= 0) return fd;
        if (!link.empty())
            throw OsError(errorNumber::pathFileAccessError,
                          std::string(printerText::failed) + format(sideText::linkRefused, shownName(link).c_str()));
        throw failure(errorNumber::deviceIoError, folderPath, systemMessage(errno));
    }

    static OsError failure(int number, const std::filesystem::path& path, const std::string& cause) {
        return OsError(number, std::string(printerText::failed) +
                                   format(printerText::targetError, shownName(path.string()).c_str(), cause.c_str()));
    }

    std::filesystem::path directory_;
    std::string prefix_;
    std::string extension_;
    PrintTargetOptions options_;
};

}  // namespace

std::unique_ptr<Printer> makeFilePrinter(std::filesystem::path target, const PrintTargetOptions& options) {
    return std::make_unique<FilePrinter>(std::move(target), options);
}

std::unique_ptr<Printer> makeCommandPrinter(std::string command, const PrintTargetOptions& options) {
    return std::make_unique<CommandPrinter>(std::move(command), options);
}

std::unique_ptr<Printer> makeNewFilePrinter(std::filesystem::path directory, std::string prefix,
                                            std::string extension, const PrintTargetOptions& options) {
    return std::make_unique<NewFilePrinter>(std::move(directory), std::move(prefix), std::move(extension), options);
}

}  // namespace osv
