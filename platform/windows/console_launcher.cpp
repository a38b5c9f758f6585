/*
 * Finds and starts other programs on Windows. startProgram looks the name up with findProgram. A
 * listed program found in the running executable's folder is only recorded for takeNext, and the
 * entry point then runs it in this process. Any other program is started as a child process after
 * the console is given back. This process then waits for the child and exits with its status.
 */
#include "platform/windows/console_launcher.h"

#include <utility>
#include <windows.h>

#include "platform/ascii.h"
#include "platform/directory.h"
#include "platform/os_error.h"
#include "platform/windows/console_text.h"
#include "platform/windows/wide_text.h"

namespace fs = std::filesystem;

namespace osv::windows {

namespace {

bool isRegularFile(const fs::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

[[noreturn]] void endWith(const std::string& message, int status) {
    writeUserText(::GetStdHandle(STD_ERROR_HANDLE), message + "\r\n");
    ::ExitProcess(static_cast<UINT>(status));
}

}  // namespace

ConsoleLauncher::ConsoleLauncher(std::set<std::string> inProcess, std::function<void()> giveConsoleBack)
    : inProcess_(std::move(inProcess)), giveConsoleBack_(std::move(giveConsoleBack)) {}

}  // namespace osv::windows

namespace osv {

// GetModuleFileNameW returns the full buffer length when the path was cut short, so the buffer is
// doubled (260, 520, ...) until the path fits. A return of 0 gives an empty path.
fs::path ownProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return fs::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace osv

namespace osv::windows {

std::optional<fs::path> ConsoleLauncher::findProgram(const std::string& name, const fs::path& currentDirectory) {
    if (!Directory::isPlainName(name) || name == "." || name == "..") return std::nullopt;
    // The file system matches names without regard to case by itself.
    const fs::path file = fs::path(name).has_extension() ? fs::path(name) : fs::path(name + ".exe");
    // The own folder is searched before the current directory, so the suite's program wins over a
    // file of the same name there.
    const fs::path own = ownProgramFolder();
    if (!own.empty() && isRegularFile(own / file)) return own / file;
    if (isRegularFile(currentDirectory / file)) return currentDirectory / file;
    return std::nullopt;
}

void ConsoleLauncher::startProgram(const std::string& name, const Directory& currentDirectory) {
    const auto program = findProgram(name, currentDirectory.path());
    if (!program) throw OsError(errorNumber::fileNotFound);
    // The in-process key is the lower-cased stem, so "MENU.EXE" and "menu" both give "menu".
    const std::string key = ascii::lowerCase(fs::path(name).stem().string());
    // A program with a listed name found only in the current directory does not match the own
    // folder here, so it runs as a separate process.
    if (inProcess_.count(key) && sameFile(program->parent_path(), ownProgramFolder())) {
        next_ = NextProgram{key, currentDirectory.path()};
        return;
    }
    if (giveConsoleBack_) giveConsoleBack_();
    std::wstring commandLine = L"\"" + program->wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // A program that was found but cannot be started ends this process with status 127, after a
    // message on standard error.
    if (!::CreateProcessW(program->c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          currentDirectory.path().c_str(), &startup, &process))
        endWith(name + ": impossibile avviare " + utf8FromWide(program->wstring()) + ": " +
                    systemErrorText(::GetLastError()),
                127);
    ::CloseHandle(process.hThread);
    // Meanwhile Ctrl+C is the started program's business: the interrupt handler only notes it.
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::ExitProcess(status);
}

// Taking clears it, so the same program is never run twice.
std::optional<ConsoleLauncher::NextProgram> ConsoleLauncher::takeNext() { return std::exchange(next_, std::nullopt); }

}  // namespace osv::windows
