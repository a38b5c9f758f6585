#include "platform/output_file.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/os_error.h"
#include "platform/output_policy.h"
#include "platform/partial_file_slots.h"
#include "platform/posix/system_errors.h"
#include "platform/posix/written_file_calls.h"
#include "platform/shown_name.h"

namespace osv {

OutputFile::OutputFile(const std::filesystem::path& path, Mode mode) : name_(path.string()) {
    // Never through a symbolic link. A replaced file is made anew, exclusively: whatever stood
    // under its name (a link included) is removed first, and a name that reappears meanwhile
    // is refused rather than written through.
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY;
    if (mode == Mode::append) {
        flags |= O_APPEND;
    } else {
        flags |= O_EXCL;
        if (::unlink(path.c_str()) != 0 && errno != ENOENT && errno != ENOTDIR && errno != EISDIR)
            throw OsError(errorNumber::pathFileAccessError, shownName(name_) + ": " + systemMessage(errno));
    }
    fd_ = ::open(path.c_str(), flags, 0666);
    if (fd_ < 0) {
        const int error = errno;
        const std::string detail = shownName(name_) + ": " + systemMessage(error);
        if (error == ENOENT || error == ENOTDIR) throw OsError(errorNumber::pathNotFound, detail);
        throw OsError(errorNumber::pathFileAccessError, detail);
    }
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
}

void OutputFile::write(std::string_view text) {
    while (!text.empty()) {
        const ssize_t put = ::write(fd_, text.data(), text.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) throw writeFailure(put < 0 ? errno : ENOSPC, name_);
        text.remove_prefix(static_cast<std::size_t>(put));
    }
}

void OutputFile::close() {
    const int fd = fd_;
    fd_ = -1;
    if (writtenFileCalls::close(fd) != 0) throw writeFailure(errno, name_);
}

}  // namespace osv

namespace osv {

OutputTargetFacts outputTargetFacts(const std::filesystem::path& path) {
    OutputTargetFacts facts;
    struct stat info{};
    if (::lstat(path.c_str(), &info) != 0) return facts;
    facts.exists = true;
    facts.isLink = S_ISLNK(info.st_mode);
    facts.isRegular = S_ISREG(info.st_mode);
    facts.links = static_cast<unsigned long>(info.st_nlink);
    return facts;
}

bool linkOnTheWay(const std::filesystem::path& base, const std::filesystem::path& relative) {
    std::filesystem::path walked = base;
    for (const auto& step : relative) {
        if (step.empty() || step == ".") continue;
        walked /= step;
        struct stat info{};
        if (::lstat(walked.c_str(), &info) != 0) return false;
        if (S_ISLNK(info.st_mode)) return true;
    }
    return false;
}

void writeBesideAndRename(const std::filesystem::path& target, std::string_view bytes) {
    BesideOutput output(target);
    output.write(bytes);
    output.commit();
}

namespace {

// The new files being written, for the handler of an ending signal.
PartialFileSlots<char, PATH_MAX> partialFiles;

// The ending signals of a tool's process; the full-screen programs watch theirs themselves.
constexpr int toolEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU};

void removePartialFilesAndEnd(int signal) {
    partialFiles.removeAll([](const char* name) { ::unlink(name); });
    // Ended by the signal as if nobody had caught it: the shell sees the same status.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Signals held off while a partial file is made and noted, so none is made unnoted.
class EndingSignalsHeld {
public:
    EndingSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : toolEndingSignals) sigaddset(&held, signal);
        ::sigprocmask(SIG_BLOCK, &held, &before_);
    }
    ~EndingSignalsHeld() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }

private:
    sigset_t before_;
};

}  // namespace

void setUpToolSignals() {
    ::signal(SIGXFSZ, SIG_IGN);
    for (const int signal : toolEndingSignals) {
        struct sigaction before{};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        struct sigaction handler{};
        handler.sa_handler = removePartialFilesAndEnd;
        sigemptyset(&handler.sa_mask);
        for (const int other : toolEndingSignals) sigaddset(&handler.sa_mask, other);
        ::sigaction(signal, &handler, nullptr);
    }
}

BesideOutput::BesideOutput(const std::filesystem::path& target) : target_(target) {
    // A new name beside the target, created exclusively: nothing planted there is written through.
    std::string partial = target.string() + ".XXXXXX.partial";
    const EndingSignalsHeld held;
    const int fd = ::mkostemps(partial.data(), static_cast<int>(std::string_view(".partial").size()), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        throw OsError(errorNumber::pathFileAccessError, shownName(target.string()) + ": " + systemMessage(error));
    }
    partial_ = partial;
    handle_ = fd;
    open_ = true;
    slot_ = partialFiles.note(partial);
}

BesideOutput::~BesideOutput() {
    if (!open_) return;
    ::close(static_cast<int>(handle_));
    ::unlink(partial_.c_str());
    partialFiles.forget(slot_);
}

void BesideOutput::giveUp(unsigned long systemError) {
    const int error = static_cast<int>(systemError);
    if (open_) ::close(static_cast<int>(handle_));
    open_ = false;
    ::unlink(partial_.c_str());
    partialFiles.forget(std::exchange(slot_, -1));
    throw OsError(writeFailure(error, target_.string()).number(), shownName(target_.string()) + ": " + systemMessage(error));
}

void BesideOutput::write(std::string_view bytes) {
    if (!open_) throw OsError(errorNumber::illegalFunctionCall);
    const int fd = static_cast<int>(handle_);
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) giveUp(static_cast<unsigned long>(put < 0 ? errno : ENOSPC));
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
}

void BesideOutput::commit() {
    if (!open_) throw OsError(errorNumber::illegalFunctionCall);
    const int fd = static_cast<int>(handle_);
    // Written to the disk before it takes the target's name, so a crash leaves one or the other whole.
    if (writtenFileCalls::sync(fd) != 0 && errno != EINVAL) giveUp(static_cast<unsigned long>(errno));
    // The mode a file made directly would have had (mkostemp makes it private).
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    open_ = false;
    if (writtenFileCalls::close(fd) != 0) {
        const int error = errno;
        ::unlink(partial_.c_str());
        partialFiles.forget(std::exchange(slot_, -1));
        throw OsError(writeFailure(error, target_.string()).number(), shownName(target_.string()) + ": " + systemMessage(error));
    }
    if (::rename(partial_.c_str(), target_.c_str()) != 0) giveUp(static_cast<unsigned long>(errno));
    partialFiles.forget(std::exchange(slot_, -1));
}

}  // namespace osv
