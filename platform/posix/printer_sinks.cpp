// The raw printer sinks on POSIX systems: a file or device appended to, a spooler command
// fed through a pipe, and a new file for each print-out.

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/os_error.h"
#include "platform/printer.h"

namespace osv {

namespace {

bool writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// Runs the spooler command through /bin/sh (the command is the user's own setting) and feeds
// it the print-out on its standard input; its output goes nowhere, so it cannot draw on the screen.
bool pipeToCommand(const std::string& command, std::string_view job) {
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return false;
    }
    if (child == 0) {
        ::dup2(channel[0], STDIN_FILENO);
        const int nowhere = ::open("/dev/null", O_WRONLY);
        if (nowhere >= 0) {
            ::dup2(nowhere, STDOUT_FILENO);
            ::dup2(nowhere, STDERR_FILENO);
        }
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(channel[0]);
    // A spooler that stops reading must not kill us with SIGPIPE.
    struct sigaction ignore{}, previous{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    const bool written = writeAll(channel[1], job);
    ::close(channel[1]);
    ::sigaction(SIGPIPE, &previous, nullptr);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return written && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool appendToFile(const std::filesystem::path& path, std::string_view job) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool written = writeAll(fd, job);
    const bool closed = ::close(fd) == 0;
    return written && closed;
}

class FilePrinter : public Printer {
public:
    explicit FilePrinter(std::filesystem::path target) : target_(std::move(target)) {}
    void print(std::string_view job) override {
        if (!appendToFile(target_, job)) throw OsError(errorNumber::deviceIoError);
    }

private:
    std::filesystem::path target_;
};

class CommandPrinter : public Printer {
public:
    explicit CommandPrinter(std::string command) : command_(std::move(command)) {}
    void print(std::string_view job) override {
        if (!pipeToCommand(command_, job)) throw OsError(errorNumber::deviceIoError);
    }

private:
    std::string command_;
};

// Each print-out in a file of its own, never one that exists; one that cannot be written
// whole is removed again.
class NewFilePrinter : public Printer {
public:
    NewFilePrinter(std::filesystem::path directory, std::string prefix, std::string extension)
        : directory_(std::move(directory)), prefix_(std::move(prefix)), extension_(std::move(extension)) {}
    void print(std::string_view job) override {
        if (!writeNewFile(job)) throw OsError(errorNumber::deviceIoError);
    }

private:
    static constexpr int maximumAttempts = 1000;

    bool writeNewFile(std::string_view job) const {
        std::error_code error;
        std::filesystem::create_directories(directory_, error);
        if (error) return false;
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        if (!::localtime_r(&now, &local)) return false;
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
        for (int attempt = 1; attempt <= maximumAttempts; ++attempt) {
            std::string name = prefix_;
            name += '-';
            name += stamp;
            if (attempt > 1) {
                name += '-';
                name += std::to_string(attempt);
            }
            name += extension_;
            const std::filesystem::path path = directory_ / name;
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0) {
                if (errno == EEXIST) continue;
                return false;
            }
            const bool written = writeAll(fd, job);
            const bool closed = ::close(fd) == 0;
            if (written && closed) return true;
            ::unlink(path.c_str());
            return false;
        }
        return false;
    }

    std::filesystem::path directory_;
    std::string prefix_;
    std::string extension_;
};

}  // namespace

std::unique_ptr<Printer> makeFilePrinter(std::filesystem::path target) {
    return std::make_unique<FilePrinter>(std::move(target));
}

std::unique_ptr<Printer> makeCommandPrinter(std::string command) {
    return std::make_unique<CommandPrinter>(std::move(command));
}

std::unique_ptr<Printer> makeNewFilePrinter(std::filesystem::path directory, std::string prefix,
                                            std::string extension) {
    return std::make_unique<NewFilePrinter>(std::move(directory), std::move(prefix), std::move(extension));
}

}  // namespace osv
