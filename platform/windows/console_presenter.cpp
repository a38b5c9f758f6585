#include "platform/windows/console_presenter.h"

#include <array>
#include <atomic>
#include <string_view>
#include <windows.h>

#include "code_page/code_page_437.h"

namespace osv::windows {

namespace {

// What a crash must put back: the console's own buffer and its input mode. Set while a
// presenter holds the console.
std::atomic<HANDLE> crashOriginal{nullptr};
std::atomic<HANDLE> crashInput{nullptr};
std::atomic<DWORD> crashInputMode{0};
LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;

LONG WINAPI restoreConsoleOnCrash(EXCEPTION_POINTERS* exception) {
    if (HANDLE original = crashOriginal.exchange(nullptr)) {
        ::SetConsoleActiveScreenBuffer(original);
        ::SetConsoleMode(crashInput.load(), crashInputMode.load());
    }
    return previousFilter ? previousFilter(exception) : EXCEPTION_CONTINUE_SEARCH;
}

// Cursor size in per cent of the cell from the start and stop scan lines of an 8-line cell.
DWORD cursorSize(int startScan, int stopScan) {
    if (stopScan < startScan) return 100;  // a split cursor shows as a block
    const int lines = stopScan - startScan + 1;
    const int size = lines * 100 / 8;
    return static_cast<DWORD>(size < 1 ? 1 : size > 100 ? 100 : size);
}

CHAR_INFO consoleCell(const Cell& cell) {
    CHAR_INFO out{};
    out.Char.UnicodeChar = static_cast<WCHAR>(cp437::toUnicode(cell.ch));
    // Same bit order as the PC: foreground 0-3, background 4-6; bit 7 (blink) is the
    // console's bright background.
    out.Attributes = cell.attr;
    return out;
}

}  // namespace

ConsolePresenter::ConsolePresenter(const Screen& screen) : screen_(screen), shown_(screen) {
    // The console itself, whatever standard input and output were redirected to; CONOUT$ is
    // the screen buffer shown now, which comes back at the end.
    input_ = ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    original_ = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (input_ == INVALID_HANDLE_VALUE || original_ == INVALID_HANDLE_VALUE ||
        !::GetConsoleMode(input_, &savedInputMode_) || !::GetConsoleScreenBufferInfo(original_, &info)) {
        closeHandles();
        throw ConsoleUnavailable("manca la console");
    }

    buffer_ = ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (buffer_ == INVALID_HANDLE_VALUE) {
        buffer_ = nullptr;
        closeHandles();
        throw ConsoleUnavailable("la console non d\xC3\xA0 uno schermo proprio");
    }
    // The new buffer is as large as the visible window, so nothing scrolls beside the screen.
    const COORD window{static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1),
                       static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1)};
    ::SetConsoleScreenBufferSize(buffer_, window);
    ::SetConsoleMode(buffer_, ENABLE_PROCESSED_OUTPUT);
    if (!::SetConsoleActiveScreenBuffer(buffer_)) {
        closeHandles();
        throw ConsoleUnavailable("la console non accetta uno schermo proprio");
    }
    // Keys as events: Ctrl+C stays the console's interrupt, the window's size changes are
    // reported, and the mouse does not select text (which would stop the program's output).
    ::SetConsoleMode(input_, ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
    active_ = true;
    crashInput = input_;
    crashInputMode = savedInputMode_;
    crashOriginal = original_;
    previousFilter = ::SetUnhandledExceptionFilter(restoreConsoleOnCrash);
}

ConsolePresenter::~ConsolePresenter() {
    giveBack();
    closeHandles();
}

void ConsolePresenter::closeHandles() {
    for (void** handle : {&buffer_, &original_, &input_}) {
        if (*handle && *handle != INVALID_HANDLE_VALUE) ::CloseHandle(*handle);
        *handle = nullptr;
    }
}

void ConsolePresenter::giveBack() {
    if (!active_) return;
    active_ = false;
    crashOriginal = nullptr;
    ::SetUnhandledExceptionFilter(previousFilter);
    ::SetConsoleActiveScreenBuffer(original_);
    ::SetConsoleMode(input_, savedInputMode_);
    ::CloseHandle(buffer_);
    buffer_ = nullptr;
}

bool ConsolePresenter::windowLargeEnough(int& left, int& top) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!::GetConsoleScreenBufferInfo(buffer_, &info)) return false;
    const int width = info.srWindow.Right - info.srWindow.Left + 1;
    const int height = info.srWindow.Bottom - info.srWindow.Top + 1;
    // The window may have grown beyond the buffer: the buffer follows, up to the window.
    if (info.dwSize.X < width || info.dwSize.Y < height) {
        ::SetConsoleScreenBufferSize(buffer_, COORD{static_cast<SHORT>(width), static_cast<SHORT>(height)});
    }
    left = info.srWindow.Left;
    top = info.srWindow.Top;
    return width >= Screen::columns && height >= Screen::rows;
}

void ConsolePresenter::showNotice() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!::GetConsoleScreenBufferInfo(buffer_, &info)) return;
    DWORD written = 0;
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    ::FillConsoleOutputCharacterW(buffer_, L' ', cells, COORD{0, 0}, &written);
    ::FillConsoleOutputAttribute(buffer_, 0x07, cells, COORD{0, 0}, &written);
    const std::string_view notice = ShownScreen::tooSmallNotice;
    const COORD at{info.srWindow.Left, info.srWindow.Top};
    const std::wstring text(notice.begin(), notice.end());
    ::WriteConsoleOutputCharacterW(buffer_, text.c_str(), static_cast<DWORD>(text.size()), at, &written);
    CONSOLE_CURSOR_INFO cursor{25, FALSE};
    ::SetConsoleCursorInfo(buffer_, &cursor);
}

void ConsolePresenter::redrawAll() { shown_.forgetShown(); }

void ConsolePresenter::present() {
    if (!active_) return;
    int left = 0;
    int top = 0;
    if (!windowLargeEnough(left, top)) {
        // No key typed blind may reach the program: the keyboard holds keys back meanwhile.
        if (shown_.hideBehindNotice()) showNotice();
        return;
    }
    if (shown_.leaveNotice() || left != shownLeft_ || top != shownTop_) shown_.forgetShown();
    shownLeft_ = left;
    shownTop_ = top;
    if (shown_.upToDate()) return;

    // Only the rows that changed are written, in one block.
    int first = Screen::rows + 1;
    int last = 0;
    for (int r = 1; r <= Screen::rows; ++r) {
        for (int c = 1; c <= Screen::columns; ++c) {
            if (shown_.differs(r, c)) {
                if (r < first) first = r;
                last = r;
                break;
            }
        }
    }
    if (last >= first) {
        std::array<CHAR_INFO, Screen::rows * Screen::columns> cells{};
        for (int r = first; r <= last; ++r)
            for (int c = 1; c <= Screen::columns; ++c) {
                shown_.record(r, c);
                cells[static_cast<std::size_t>((r - first) * Screen::columns + c - 1)] = consoleCell(screen_.cell(r, c));
            }
        SMALL_RECT region{static_cast<SHORT>(left), static_cast<SHORT>(top + first - 1),
                          static_cast<SHORT>(left + Screen::columns - 1), static_cast<SHORT>(top + last - 1)};
        ::WriteConsoleOutputW(buffer_, cells.data(),
                              COORD{static_cast<SHORT>(Screen::columns), static_cast<SHORT>(last - first + 1)},
                              COORD{0, 0}, &region);
    }
    shown_.markShown();

    const int column = screen_.cursorColumn() > Screen::columns ? Screen::columns : screen_.cursorColumn();
    ::SetConsoleCursorPosition(buffer_, COORD{static_cast<SHORT>(left + column - 1),
                                              static_cast<SHORT>(top + screen_.cursorRow() - 1)});
    CONSOLE_CURSOR_INFO cursor{cursorSize(screen_.cursorStartScan(), screen_.cursorStopScan()),
                               screen_.cursorVisible() ? TRUE : FALSE};
    ::SetConsoleCursorInfo(buffer_, &cursor);
}

void ConsolePresenter::beep() {
    if (!active_) return;
    DWORD written = 0;
    ::WriteConsoleW(buffer_, L"\a", 1, &written, nullptr);
}

}  // namespace osv::windows
