#pragma once
// POSIX only: a test body run in a child process, for what would change the whole test run
// (the process's current directory, its file-size limit), and a directory deeper than the
// system's limit on a path.

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace osv::testing {

// Runs `body` in a child process; what it put in its report comes back, or a line saying how
// the child ended when it did not end normally.
inline std::string inChildProcess(const std::function<void(std::string& report)>& body) {
    int channel[2];
    if (::pipe(channel) != 0) return "pipe failed";
    const pid_t child = ::fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        ::close(channel[0]);
        std::string report;
        try {
            body(report);
        } catch (const std::exception& error) {
            report += std::string("exception: ") + error.what();
        }
        for (std::size_t done = 0; done < report.size();) {
            const ssize_t put = ::write(channel[1], report.data() + done, report.size() - done);
            if (put <= 0) break;
            done += static_cast<std::size_t>(put);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string report;
    char piece[4096];
    for (ssize_t got; (got = ::read(channel[0], piece, sizeof piece)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        report.append(piece, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += "\nthe child ended with status " + std::to_string(status);
    return report;
}

// Makes the calling process unable to write into `directory`: without the write permission, and
// for root (which writes anywhere) by becoming the user nobody. False when it cannot.
inline bool loseWriteAccess(const std::filesystem::path& directory) {
    std::filesystem::permissions(directory, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return false;
    return ::access(directory.c_str(), W_OK) != 0 && ::access(directory.c_str(), X_OK) == 0;
}

// Makes directories one inside the other below the current directory, changing into each, until
// the current directory's absolute path is longer than `length` bytes. Each step is made
// relative to the last: the whole path is too long for the system to take at once.
inline void enterDeepDirectory(const std::filesystem::path& start, std::size_t length) {
    std::filesystem::current_path(start);
    const std::string step(200, 'd');
    for (std::size_t depth = start.native().size(); depth <= length; depth += step.size() + 1) {
        std::filesystem::create_directory(step);
        if (::chdir(step.c_str()) != 0) throw std::system_error(errno, std::generic_category(), "chdir");
    }
}

}  // namespace osv::testing
