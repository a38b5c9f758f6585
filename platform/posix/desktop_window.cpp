// The launcher's window on POSIX desktops: the desktop's terminal, opened by running it with
// the arguments it takes for its size and a command; the program started in a child process
// that the launcher waits for, so that a failure's words stay readable in the window.

#include "platform/desktop_window.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/os_error.h"
#include "platform/posix/exec_launcher.h"
#include "platform/posix/system_errors.h"
#include "platform/terminal_emulators.h"

namespace fs = std::filesystem;

namespace osv::desktop {

namespace {

namespace windowText {
constexpr const char* chosenNotFound = "il terminale indicato da OSV_TERMINALE non si trova: ";
constexpr const char* noTerminal =
    "nessun terminale trovato (x-terminal-emulator, gnome-terminal, konsole, xterm, ...): "
    "installarne uno, o indicarlo con OSV_TERMINALE";
constexpr const char* notStarted = "il terminale non si \xC3\xA8 potuto avviare: ";
constexpr const char* noOwnProgram = "il programma non trova il proprio file: ";
constexpr const char* notEntered = "impossibile entrare nella cartella ";
}  // namespace windowText

bool isExecutableFile(const fs::path& path) {
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// A program by name on the PATH, or by its path when it has a '/'.
std::optional<fs::path> findExecutable(const std::string& name) {
    if (name.empty()) return std::nullopt;
    if (name.find('/') != std::string::npos) return isExecutableFile(name) ? std::optional<fs::path>(name) : std::nullopt;
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const auto colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        if (!folder.empty()) {
            const fs::path candidate = fs::path(folder) / name;
            if (isExecutableFile(candidate)) return candidate;
        }
        if (colon == std::string_view::npos) return std::nullopt;
        folders.remove_prefix(colon + 1);
    }
}

struct FoundTerminal {
    fs::path program;
    std::string style;  // the name its arguments are chosen by
};

// Debian's default terminal is a link to the terminal chosen: its arguments are that one's
// when it is known and can be run by its own name (a ".wrapper" may take only -e).
FoundTerminal systemDefault(const fs::path& link) {
    std::error_code error;
    const fs::path target = fs::canonical(link, error);
    if (!error && terminalEmulator::isKnown(target.filename().string())) {
        std::string name = target.filename().string();
        if (name.ends_with(".wrapper")) name.resize(name.size() - std::string_view(".wrapper").size());
        if (const auto program = findExecutable(name)) return {*program, name};
    }
    return {link, terminalEmulator::systemDefault};
}

std::optional<FoundTerminal> findTerminal(std::string& problem) {
    if (const char* chosen = std::getenv(terminalEmulator::choiceVariable); chosen && *chosen) {
        if (const auto program = findExecutable(chosen)) return FoundTerminal{*program, program->filename().string()};
        problem = std::string(windowText::chosenNotFound) + chosen;
        return std::nullopt;
    }
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    for (const auto& name : terminalEmulator::candidates(desktop ? desktop : "")) {
        const auto program = findExecutable(name);
        if (!program) continue;
        if (name == terminalEmulator::systemDefault) return systemDefault(*program);
        return FoundTerminal{*program, name};
    }
    problem = windowText::noTerminal;
    return std::nullopt;
}

}  // namespace

std::vector<std::string> commandLineArguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

bool inTextWindow() { return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO); }

std::string openTerminalWindow(const std::vector<std::string>& arguments, std::string_view title) {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) return windowText::noOwnProgram + error.message();
    std::string problem;
    const auto terminal = findTerminal(problem);
    if (!terminal) return problem;
    std::vector<std::string> command{self.string()};
    command.insert(command.end(), arguments.begin() + std::min<std::size_t>(1, arguments.size()), arguments.end());
    std::vector<std::string> line{terminal->program.filename().string()};
    for (auto& argument : terminalEmulator::arguments(terminal->style, title, command))
        line.push_back(std::move(argument));
    std::vector<char*> argv;
    for (auto& argument : line) argv.push_back(argument.data());
    argv.push_back(nullptr);
    ::execv(terminal->program.c_str(), argv.data());
    return windowText::notStarted + systemMessage(errno);
}

void prepareTextWindow(std::string_view title) {
    if (!::isatty(STDOUT_FILENO)) return;
    // The window's title (OSC 2), and the size the screens need where the window is smaller
    // (the xterm window operation; a terminal that does not take it shows the programs'
    // notice that the window is too small).
    std::cout << "\x1b]2;" << title << '\a';
    struct winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 &&
        (size.ws_col < terminalEmulator::columns || size.ws_row < terminalEmulator::rows))
        std::cout << "\x1b[8;" << terminalEmulator::rows << ';' << terminalEmulator::columns << 't';
    std::cout.flush();
}

std::optional<std::string> readTypedLine() {
    std::string line;
    if (!std::getline(std::cin, line)) return std::nullopt;
    return line;
}

int runProgramIn(const std::string& name, const fs::path& folder) {
    const auto program = ExecLauncher::findProgram(name, folder);
    if (!program) throw OsError(errorNumber::fileNotFound);
    std::cout.flush();
    // While the suite runs, Ctrl+C and Ctrl+\ are the suite's: the launcher only waits.
    struct sigaction ignore{}, oldInterrupt{}, oldQuit{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGINT, &ignore, &oldInterrupt);
    ::sigaction(SIGQUIT, &ignore, &oldQuit);
    const pid_t child = ::fork();
    if (child == 0) {
        ::sigaction(SIGINT, &oldInterrupt, nullptr);
        ::sigaction(SIGQUIT, &oldQuit, nullptr);
        if (::chdir(folder.c_str()) != 0) {
            const std::string message = name + ": " + windowText::notEntered + folder.string() + ": " + systemMessage(errno) + "\n";
            [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, message.data(), message.size());
            ::_exit(127);
        }
        const std::string file = program->string();
        char* const arguments[] = {const_cast<char*>(name.c_str()), nullptr};
        ::execv(file.c_str(), arguments);
        const std::string message = name + ": " + file + ": " + systemMessage(errno) + "\n";
        [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, message.data(), message.size());
        ::_exit(127);
    }
    const int forkError = errno;
    int status = 0;
    pid_t ended = -1;
    if (child > 0)
        do ended = ::waitpid(child, &status, 0);
        while (ended < 0 && errno == EINTR);
    ::sigaction(SIGINT, &oldInterrupt, nullptr);
    ::sigaction(SIGQUIT, &oldQuit, nullptr);
    if (child < 0) throw OsError(errorNumber::illegalFunctionCall, name + ": " + systemMessage(forkError));
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

std::optional<fs::path> homeFolder() {
    const char* home = std::getenv("HOME");
    if (!home || !*home || home[0] != '/') return std::nullopt;
    return fs::path(home);
}

}  // namespace osv::desktop
