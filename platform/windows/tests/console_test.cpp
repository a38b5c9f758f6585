// The console side on a real console: the presenter's cells read back from the console's
// screen buffer, the console given back, the keyboard reading console key events, Ctrl+C,
// and the suite's programs run one after another in one process on the console.

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/code_page_437.h"
#include "platform/full_screen_program.h"
#include "platform/testing/test_platform.h"
#include "platform/windows/console_interrupts.h"
#include "platform/windows/console_keyboard.h"
#include "platform/windows/console_presenter.h"
#include "suite/suite_programs.h"
#include "tools/demo_suite.h"

namespace fs = std::filesystem;

namespace osv::windows {
namespace {

HANDLE openConsole(const wchar_t* name) {
    return ::CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
}

// The screen buffer shown now, closed again at the end.
struct ShownBuffer {
    ShownBuffer() : handle(openConsole(L"CONOUT$")) {}
    ~ShownBuffer() {
        if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
    }
    CONSOLE_SCREEN_BUFFER_INFO info() const {
        CONSOLE_SCREEN_BUFFER_INFO i{};
        ::GetConsoleScreenBufferInfo(handle, &i);
        return i;
    }
    // The cell at row and column of the screen (from 1), relative to the visible window.
    CHAR_INFO cell(int row, int column) const {
        const auto i = info();
        CHAR_INFO out{};
        SMALL_RECT region{static_cast<SHORT>(i.srWindow.Left + column - 1), static_cast<SHORT>(i.srWindow.Top + row - 1),
                          static_cast<SHORT>(i.srWindow.Left + column - 1), static_cast<SHORT>(i.srWindow.Top + row - 1)};
        ::ReadConsoleOutputW(handle, &out, COORD{1, 1}, COORD{0, 0}, &region);
        return out;
    }
    std::wstring text(int row, int column, int width) const {
        std::wstring out;
        for (int c = column; c < column + width; ++c) out.push_back(cell(row, c).Char.UnicodeChar);
        return out;
    }
    HANDLE handle;
};

class Console : public ::testing::Test {
protected:
    void SetUp() override {
        HANDLE probe = openConsole(L"CONOUT$");
        if (probe == INVALID_HANDLE_VALUE) GTEST_SKIP() << "no console: run these tests on a terminal (in tmux)";
        ::CloseHandle(probe);
    }
};

void typeKeys(const std::vector<KEY_EVENT_RECORD>& keys) {
    HANDLE input = openConsole(L"CONIN$");
    for (const auto& k : keys) {
        INPUT_RECORD records[2]{};
        records[0].EventType = KEY_EVENT;
        records[0].Event.KeyEvent = k;
        records[1] = records[0];
        records[1].Event.KeyEvent.bKeyDown = FALSE;
        DWORD written = 0;
        ::WriteConsoleInputW(input, records, 2, &written);
    }
    ::CloseHandle(input);
}

KEY_EVENT_RECORD character(char c, WORD virtualKey = 0) {
    return KEY_EVENT_RECORD{TRUE, 1, virtualKey ? virtualKey : static_cast<WORD>(::VkKeyScanW(c) & 0xFF), 0,
                            {static_cast<WCHAR>(c)}, 0};
}

KEY_EVENT_RECORD extendedKey(WORD virtualKey, WORD scanCode) {
    return KEY_EVENT_RECORD{TRUE, 1, virtualKey, scanCode, {0}, ENHANCED_KEY};
}

TEST_F(Console, PresenterDrawsCellsAndCursorAndGivesTheConsoleBack) {
    HANDLE input = openConsole(L"CONIN$");
    DWORD modeBefore = 0;
    ::GetConsoleMode(input, &modeBefore);
    {
        ShownBuffer original;
        DWORD written = 0;
        const auto at = original.info().srWindow;
        ::WriteConsoleOutputCharacterW(original.handle, L"MARK", 4, COORD{at.Left, at.Top}, &written);
    }

    Screen screen;
    screen.setColour(15, 1);
    screen.locate(1, 1);
    screen.print(cp437::fromUtf8("╔═Ab"));
    screen.setColour(14 + 16, 4);  // blinking yellow on red
    screen.print("X");
    screen.locate(5, 10, true, 0, 7);
    {
        ConsolePresenter presenter(screen);
        presenter.present();
        ShownBuffer shown;
        EXPECT_EQ(shown.text(1, 1, 5), L"\u2554\u2550AbX");
        EXPECT_EQ(shown.cell(1, 1).Attributes, 0x1F);
        EXPECT_EQ(shown.cell(1, 5).Attributes, 0xCE) << "blink shows as the bright background";
        EXPECT_EQ(shown.cell(2, 1).Char.UnicodeChar, L' ');
        EXPECT_EQ(shown.cell(2, 1).Attributes, 0x07);
        const auto info = shown.info();
        EXPECT_EQ(info.dwCursorPosition.X - info.srWindow.Left, 9);
        EXPECT_EQ(info.dwCursorPosition.Y - info.srWindow.Top, 4);
        CONSOLE_CURSOR_INFO cursor{};
        ::GetConsoleCursorInfo(shown.handle, &cursor);
        EXPECT_TRUE(cursor.bVisible);
        EXPECT_EQ(cursor.dwSize, 100u) << "a block cursor";

        screen.locate(25, 80, {}, 6, 7);
        screen.print("Z");
        presenter.present();
        EXPECT_EQ(shown.cell(25, 80).Char.UnicodeChar, L'Z');
        ::GetConsoleCursorInfo(shown.handle, &cursor);
        EXPECT_EQ(cursor.dwSize, 25u) << "an underline cursor";
        screen.showCursor(false);
        presenter.present();
        ::GetConsoleCursorInfo(shown.handle, &cursor);
        EXPECT_FALSE(cursor.bVisible);
    }
    ShownBuffer back;
    EXPECT_EQ(back.text(1, 1, 4), L"MARK") << "the console's own buffer shows again";
    DWORD modeAfter = 0;
    ::GetConsoleMode(input, &modeAfter);
    EXPECT_EQ(modeAfter, modeBefore);
    ::CloseHandle(input);
}

TEST_F(Console, TooSmallAWindowShowsTheNoticeUntilItIsLargeEnough) {
    Screen screen;
    screen.print("CONTENUTO");
    ConsolePresenter presenter(screen);
    HANDLE ours = static_cast<HANDLE>(presenter.outputHandle());
    presenter.present();
    SMALL_RECT small{0, 0, 59, 19};
    if (!::SetConsoleWindowInfo(ours, TRUE, &small) && !::SetConsoleScreenBufferSize(ours, COORD{60, 20}))
        GTEST_SKIP() << "this console cannot be made smaller";
    presenter.present();
    ShownBuffer shown;
    EXPECT_EQ(shown.text(1, 1, 38), L"Servono almeno 80 colonne per 25 righe");
    EXPECT_TRUE(presenter.showingNotice());
    // A key typed meanwhile does not reach the program.
    ::SetConsoleScreenBufferSize(ours, COORD{100, 40});
    SMALL_RECT large{0, 0, 99, 39};
    ::SetConsoleWindowInfo(ours, TRUE, &large);
    presenter.present();
    EXPECT_EQ(shown.text(1, 1, 9), L"CONTENUTO");
    EXPECT_FALSE(presenter.showingNotice());
}

TEST_F(Console, KeyboardReadsConsoleKeyEventsAndCtrlCEndsTheWait) {
    Screen screen;
    ConsoleInterrupts interrupts;
    ConsolePresenter presenter(screen);
    ConsoleKeyboard keyboard(presenter, interrupts);
    keyboard.redefineKey(key::f1, "\x0c");
    typeKeys({extendedKey(VK_UP, 72), character('a'), KEY_EVENT_RECORD{TRUE, 1, VK_ESCAPE, 1, {0}, 0},
              extendedKey(VK_F1, 59), KEY_EVENT_RECORD{TRUE, 1, 'X', 45, {L'x'}, LEFT_ALT_PRESSED}});
    EXPECT_EQ(keyboard.readKey(), key::extended(key::up));
    EXPECT_EQ(keyboard.readKey(), "a");
    EXPECT_EQ(keyboard.readKey(), "\x1b");
    EXPECT_EQ(keyboard.readKey(), "\x0c");
    EXPECT_EQ(keyboard.readKey(), key::extended(45));

    if (!::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) GTEST_SKIP() << "this console sends no Ctrl+C";
    try {
        keyboard.readKey();
        ADD_FAILURE() << "Ctrl+C did not end the wait";
    } catch (const ConsoleInterrupted& interrupted) {
        EXPECT_EQ(interrupted.signalNumber(), 2);
    }
}

TEST_F(Console, SuiteProgramsRunOneAfterAnotherInThisProcess) {
    // menuosv, prnquote and selarchi lie beside this test program in the build, so the menu
    // starts the report in this process, and the report the menu again.
    testing::TemporaryDirectory home;
    demo::writeDemoSuite(home.path());
    std::ofstream(home.path() / "selarchi.dat", std::ios::binary) << "2025.osv";
    ::SetEnvironmentVariableW(L"OSV_PRINTER", nullptr);
    ::_putenv("OSV_PRINTER=");
    const fs::path before = fs::current_path();
    fs::current_path(home.path());

    const KEY_EVENT_RECORD enter{TRUE, 1, VK_RETURN, 28, {L'\r'}, 0};
    const KEY_EVENT_RECORD escape{TRUE, 1, VK_ESCAPE, 1, {0}, 0};
    // Menu: 1 (report). Report: both criteria empty, S (print), S (80 columns), Esc (menu).
    // Menu: 0 (leave).
    typeKeys({character('1'), enter, enter, character('s'), character('s'), escape, character('0')});
    const int status = runSuiteProgram("menuosv", suitePrograms(), suiteOutputPolicy());
    fs::current_path(before);

    EXPECT_EQ(status, 0);
    std::ifstream printed(home.path() / "stampa.prn", std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(printed), {});
    EXPECT_NE(bytes.find("\x0c"), std::string::npos) << "the letter was printed to stampa.prn";
    EXPECT_FALSE(fs::exists(home.path() / "video2.pro")) << "the report ended through its Esc";
}

}  // namespace
}  // namespace osv::windows
