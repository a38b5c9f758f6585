// The console side on a real console: the presenter's cells read back from the console's
// screen buffer, the console given back, the keyboard reading console key events, Ctrl+C.

#include <chrono>
#include <ostream>
#include <thread>
#include <gtest/gtest.h>
#include <windows.h>

#include "code_page/code_page_437.h"
#include "platform/full_screen_program.h"
#include "platform/run_interrupted.h"
#include "platform/testing/test_platform.h"
#include "platform/windows/console_interrupts.h"
#include "platform/windows/console_keyboard.h"
#include "platform/windows/console_presenter.h"
#include "platform/windows/console_speaker.h"
#include "platform/windows/console_text.h"
#include "platform/windows/testing/console_input.h"

namespace osv::windows {
namespace {

using testing::character;
using testing::extendedKey;
using testing::openConsole;
using testing::typeKeys;
using Console = testing::ConsoleTest;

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
    // A key typed meanwhile never reaches the program: the first key it reads is the one typed
    // once the window is large again.
    ConsoleInterrupts interrupts;
    ConsoleKeyboard keyboard(presenter, interrupts);
    typeKeys({character('q')});
    std::thread enlarge([&] {
        HANDLE input = openConsole(L"CONIN$");
        DWORD waiting = 1;
        while (::GetNumberOfConsoleInputEvents(input, &waiting) && waiting > 0) ::Sleep(10);
        ::CloseHandle(input);
        ::Sleep(300);  // the keyboard has read the blind key and is dealing with it
        ::SetConsoleScreenBufferSize(ours, COORD{100, 40});
        SMALL_RECT large{0, 0, 99, 39};
        ::SetConsoleWindowInfo(ours, TRUE, &large);
        typeKeys({character('k')});
    });
    const std::string read = keyboard.readKey();
    enlarge.join();
    EXPECT_EQ(read, "k") << "a key typed while the notice showed reached the program";
    presenter.present();
    EXPECT_EQ(shown.text(1, 1, 9), L"CONTENUTO");
    EXPECT_FALSE(presenter.showingNotice());
}

// Where Beep() cannot sound (no sound device; Wine returns at once) the tone's time passes all
// the same: the programs' timing does not change with the machine.
TEST_F(Console, AToneLastsItsLengthWhenBeepReturnsEarly) {
    Screen screen;
    ConsolePresenter presenter(screen);
    ConsoleSpeaker speaker(presenter);
    const auto started = std::chrono::steady_clock::now();
    speaker.tone(440, 9.1);  // half a second at 18.2 ticks a second
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(480));
}

// Text for the user after the screen is given back: accents right on a console reading code
// page 437, as a default Command Prompt does, also when a character is split between writes.
TEST_F(Console, UserTextShowsItsAccentsWhateverTheCodePage) {
    const UINT codePage = ::GetConsoleOutputCP();
    ::SetConsoleOutputCP(437);
    ShownBuffer shown;
    const auto lineAt = [&](COORD at, int width) {
        std::wstring text(static_cast<std::size_t>(width), L' ');
        DWORD read = 0;
        ::ReadConsoleOutputCharacterW(shown.handle, text.data(), static_cast<DWORD>(width), at, &read);
        return text.substr(0, read);
    };
    writeUserText(shown.handle, "\r\n");
    COORD at = shown.info().dwCursorPosition;
    writeUserText(shown.handle, "PRNQUOTE \xC3\xA8 gi\xC3\xA0 in uso\r\n");
    EXPECT_EQ(lineAt(at, 21), L"PRNQUOTE \u00e8 gi\u00e0 in uso");

    at = shown.info().dwCursorPosition;
    {
        ConsoleTextBuffer buffer(shown.handle);
        std::ostream out(&buffer);
        out << "Errore di I/O: gi\xC3";
        out.flush();
        out << "\xA0 fatto \xE2\x96";
        out.flush();
        out << "\x93" << std::endl;
    }
    EXPECT_EQ(lineAt(at, 26), L"Errore di I/O: gi\u00e0 fatto \u2593");
    ::SetConsoleOutputCP(codePage);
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
    } catch (const RunInterrupted& interrupted) {
        EXPECT_EQ(interrupted.signalNumber(), 2);
    }
}

}  // namespace
}  // namespace osv::windows
