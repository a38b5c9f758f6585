// The launcher's window on Windows: the console the shortcut opened, made 80 x 25 cells with a
// TrueType font (the screens' frames and accents need one); the program started as a process
// in the data folder and waited for, so that a failure's words stay readable in the window.

#include "platform/desktop_window.h"

#include <cstdlib>
#include <iostream>
#include <windows.h>
#include <shellapi.h>

#include "platform/os_error.h"
#include "platform/windows/console_launcher.h"
#include "platform/windows/console_text.h"
#include "platform/windows/system_errors.h"
#include "platform/windows/wide_text.h"

namespace fs = std::filesystem;

namespace osv::desktop {

namespace {

constexpr SHORT columns = 80;
constexpr SHORT rows = 25;
// TrueType console fonts every Windows since Vista has, the first preferred.
constexpr const wchar_t* fonts[] = {L"Consolas", L"Lucida Console"};
constexpr SHORT fontHeight = 20;

// Whether the console is this program's alone (opened for it by a shortcut or a double click),
// not the window of a command prompt it was typed in.
bool ownConsole() {
    DWORD processes[2];
    return ::GetConsoleProcessList(processes, 2) == 1;
}

// Only a console showing a raster font gets another: one already TrueType keeps the user's
// choice, and one that names no font has a terminal behind it (Wine's console on a terminal,
// whose host ends when asked to change a font).
void useTrueTypeFont(HANDLE output) {
    CONSOLE_FONT_INFOEX current{};
    current.cbSize = sizeof current;
    if (!::GetCurrentConsoleFontEx(output, FALSE, &current) || current.FaceName[0] == L'\0' ||
        (current.FontFamily & TMPF_TRUETYPE))
        return;
    for (const wchar_t* face : fonts) {
        CONSOLE_FONT_INFOEX font{};
        font.cbSize = sizeof font;
        font.dwFontSize.Y = fontHeight;
        font.FontFamily = FF_MODERN | TMPF_TRUETYPE;
        font.FontWeight = FW_NORMAL;
        ::wcsncpy(font.FaceName, face, LF_FACESIZE - 1);
        if (::SetCurrentConsoleFontEx(output, FALSE, &font)) return;
    }
}

// The window can never be larger than its buffer: it is made tiny first, then the buffer
// takes the size, then the window fills it.
void useSize(HANDLE output) {
    const SMALL_RECT tiny{0, 0, 0, 0};
    ::SetConsoleWindowInfo(output, TRUE, &tiny);
    ::SetConsoleScreenBufferSize(output, COORD{columns, rows});
    const SMALL_RECT whole{0, 0, columns - 1, rows - 1};
    ::SetConsoleWindowInfo(output, TRUE, &whole);
}

}  // namespace

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    // The wide command line: a folder's name outside the ANSI code page arrives whole.
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!wide) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(windows::utf8FromWide(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

bool inTextWindow() { return true; }

std::string openTerminalWindow(const std::vector<std::string>&, std::string_view) {
    return "il programma si avvia in una finestra della console";
}

void prepareTextWindow(std::string_view title) {
    ::SetConsoleTitleW(windows::wideFromUtf8(title).c_str());
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (!windows::isConsole(output) || !ownConsole()) return;
    useTrueTypeFont(output);
    useSize(output);
}

std::optional<std::string> readTypedLine() {
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (!::GetConsoleMode(input, &mode)) {
        std::string line;
        if (!std::getline(std::cin, line)) return std::nullopt;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }
    // The console's own line editing, as wide characters: accents whatever the code page.
    ::SetConsoleMode(input, ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT);
    std::wstring line;
    wchar_t buffer[256];
    while (true) {
        DWORD read = 0;
        if (!::ReadConsoleW(input, buffer, 256, &read, nullptr) || read == 0) {
            ::SetConsoleMode(input, mode);
            if (line.empty()) return std::nullopt;
            break;
        }
        line.append(buffer, read);
        if (line.back() == L'\n') break;
    }
    ::SetConsoleMode(input, mode);
    while (!line.empty() && (line.back() == L'\n' || line.back() == L'\r')) line.pop_back();
    return windows::utf8FromWide(line);
}

int runProgramIn(const std::string& name, const fs::path& folder) {
    const auto program = windows::ConsoleLauncher::findProgram(name, folder);
    if (!program) throw OsError(errorNumber::fileNotFound);
    std::cout.flush();
    std::wstring commandLine = L"\"" + program->wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(program->c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                          &startup, &process))
        throw OsError(errorNumber::illegalFunctionCall,
                      name + ": " + windows::utf8FromWide(program->wstring()) + ": " +
                          windows::systemErrorText(::GetLastError()));
    ::CloseHandle(process.hThread);
    // Ctrl+C belongs to the suite while it runs: the launcher only waits.
    ::SetConsoleCtrlHandler(nullptr, TRUE);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::SetConsoleCtrlHandler(nullptr, FALSE);
    DWORD status = 0;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hProcess);
    return static_cast<int>(status);
}

std::optional<fs::path> homeFolder() {
    const wchar_t* profile = ::_wgetenv(L"USERPROFILE");
    if (!profile || !*profile) return std::nullopt;
    fs::path folder(profile);
    if (!folder.is_absolute()) return std::nullopt;
    return folder;
}

}  // namespace osv::desktop
