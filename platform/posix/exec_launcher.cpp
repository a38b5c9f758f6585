/*
 * Starts another program of the suite by replacing the running process. findProgram looks for an
 * executable regular file of the given name in the running executable's folder, then in the
 * current directory. In each folder an exact name wins over a case-insensitive match. startProgram
 * hands the terminal back through the stored callback, changes into the directory and execs the
 * file. If that fails, it writes why to standard error and exits with 127.
 */
#include "platform/posix/exec_launcher.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ascii.h"
#include "platform/directory.h"
#include "platform/os_error.h"
#include "platform/posix/system_errors.h"
#include "platform/shown_name.h"

namespace fs = std::filesystem;

namespace osv {

namespace {

// stat follows links, so a link to an executable regular file counts; access checks execute
// permission for the real user.
bool isExecutableFile(const fs::path& path) {
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::optional<fs::path> findIn(const fs::path& directory, const std::string& name) {
    if (isExecutableFile(directory / name)) return directory / name;
    std::error_code ec;
    // Directory order decides which of several case variants is found; an error opening or reading
    // the directory ends the search with nothing.
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        if (ascii::sameIgnoringCase(it->path().filename().string(), name) && isExecutableFile(it->path())) return it->path();
    }
    return std::nullopt;
}

void writeError(const std::string& message) {
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, message.data(), message.size());
}

}  // namespace

fs::path ownProgramFolder() {
    std::error_code ec;
    // On failure the folder is empty, and findProgram then skips it and searches only the current
    // directory.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
}

ExecLauncher::ExecLauncher(std::function<void()> giveTerminalBack) : giveTerminalBack_(std::move(giveTerminalBack)) {}

std::optional<fs::path> ExecLauncher::findProgram(const std::string& name, const fs::path& currentDirectory) {
    // Only a name accepted by Directory::isPlainName, and never . or .., so a name cannot lead out
    // of the searched folders.
    if (!Directory::isPlainName(name) || name == "." || name == "..") return std::nullopt;
    // Beside the running executable first: the data directory is not a place to run programs
    // from, so a file planted there never replaces an installed program. The current
    // directory serves a suite installed in its own home.
    if (const fs::path own = ownProgramFolder(); !own.empty()) {
        if (auto found = findIn(own, name)) return found;
    }
    return findIn(currentDirectory, name);
}

void ExecLauncher::startProgram(const std::string& name, const Directory& currentDirectory) {
    const auto program = findProgram(name, currentDirectory.path());
    if (!program) throw OsError(errorNumber::fileNotFound);
    // The terminal is given back only after the file is found, so a missing program leaves the
    // screen taken and the caller gets fileNotFound.
    if (giveTerminalBack_) giveTerminalBack_();
    if (::chdir(currentDirectory.path().c_str()) != 0) {
        writeError(name + ": impossibile entrare nella cartella " + shownName(currentDirectory.path().string()) + ": " +
                   systemMessage(errno) + "\n");
        ::_exit(127);
    }
    const std::string file = program->string();
    char* const arguments[] = {const_cast<char*>(name.c_str()), nullptr};
    ::execv(file.c_str(), arguments);
    // Reached only when execv failed; the process ends rather than returning into a screen it has
    // given up.
    writeError(name + ": impossibile avviare " + file + ": " + systemMessage(errno) + "\n");
    ::_exit(127);
}

}  // namespace osv
