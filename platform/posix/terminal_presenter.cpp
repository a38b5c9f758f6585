#include "platform/posix/terminal_presenter.h"

#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "code_page/code_page_437.h"
#include "platform/keyboard.h"
#include "platform/posix/terminal_description.h"
#include "platform/posix/terminal_signals.h"

namespace osv {

namespace {

// The old palette numbers blue as 1 and red as 4, the terminal the other way round (and so
// cyan and brown): swap bits 0 and 2, keep the bright bit.
constexpr int terminalColour(int old) { return (old & 0x0A) | ((old & 1) << 2) | ((old & 4) >> 2); }

// Ss arguments.
constexpr int steadyBlock = 2;
constexpr int steadyUnderline = 4;

std::string capability(const char* name) {
    const char* value = ::tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return value;
}

void writeOut(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (put <= 0) return;
        done += static_cast<std::size_t>(put);
    }
}

short pairFor(int foreground, int background) { return static_cast<short>(1 + foreground * 8 + background); }

bool characterSetIsUtf8() {
    const char* codeset = ::nl_langinfo(CODESET);
    return codeset != nullptr && (::strcasecmp(codeset, "UTF-8") == 0 || ::strcasecmp(codeset, "UTF8") == 0);
}

// The screens are drawn in Unicode whatever the user's locale says: when its character set is
// not UTF-8 (LC_ALL=C, a Latin-1 locale), the programs' own output takes a UTF-8 one.
void chooseUtf8Output() {
    std::setlocale(LC_ALL, "");
    if (characterSetIsUtf8()) return;
    static constexpr const char* candidates[] = {"C.UTF-8", "C.utf8", "en_US.UTF-8", "en_US.utf8",
                                                 "it_IT.UTF-8", "it_IT.utf8"};
    for (const char* name : candidates)
        if (std::setlocale(LC_CTYPE, name) != nullptr && characterSetIsUtf8()) return;
    throw TerminalUnavailable(
        "il sistema non ha un insieme di caratteri UTF-8 (come C.UTF-8): le schermate non si possono mostrare");
}

// Asked before curses takes the terminal, so that nothing is sent to one that cannot show
// the screens.
void requireFullScreenTerminal() {
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0')
        throw TerminalUnavailable("TERM non è impostata: indicare il tipo di terminale (per esempio TERM=xterm-256color)");
    switch (lookUpTerminal(STDOUT_FILENO)) {
    case TerminalDescription::drawable: return;
    case TerminalDescription::unknown:
        throw TerminalUnavailable(std::string("tipo di terminale \"") + type +
                                  "\" sconosciuto al sistema: indicarne un altro (per esempio TERM=xterm-256color)");
    case TerminalDescription::notAddressable:
        throw TerminalUnavailable(std::string("il terminale \"") + type +
                                  "\" non può mostrare le schermate: non sa posizionare il cursore");
    }
}

// tmux and screen do not erase in the current background colour, whatever the terminal type
// inside them claims; curses would rely on it for runs of blanks.
bool insideMultiplexer() {
    for (const char* name : {"TMUX", "STY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    const char* type = std::getenv("TERM");
    return type != nullptr && (std::strncmp(type, "screen", 6) == 0 || std::strncmp(type, "tmux", 4) == 0);
}

}  // namespace

TerminalPresenter::TerminalPresenter(const Screen& screen) : screen_(screen), shown_(screen) {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
        throw TerminalUnavailable("ingresso e uscita devono essere un terminale");
    if (::tcgetattr(STDIN_FILENO, &savedModes_) != 0) throw TerminalUnavailable("impossibile leggere le impostazioni del terminale");
    chooseUtf8Output();
    requireFullScreenTerminal();
    // The window's real size wins over LINES and COLUMNS left in the environment (a shell
    // that set them for a window since resized, or nonsense).
    ::use_env(FALSE);
    ::use_tioctl(TRUE);
    SCREEN* terminal = ::newterm(nullptr, stdout, stdin);
    if (terminal == nullptr) {
        const char* type = std::getenv("TERM");
        throw TerminalUnavailable(std::string("tipo di terminale \"") + (type ? type : "") + "\" sconosciuto al sistema");
    }
    terminal_ = terminal;
    writeBlanks_ = insideMultiplexer() && ::tigetflag("bce") > 0;
    active_ = true;
    ::raw();
    ::noecho();
    ::nonl();
    ::intrflush(stdscr, FALSE);
    ::keypad(stdscr, TRUE);  // the key strings of the description hold in keypad mode
    ::typeahead(-1);         // never cut a screen update short because a key is waiting
    ::set_escdelay(25);
    ::def_prog_mode();  // the modes to take again after a stop
    if (::has_colors()) {
        ::start_color();
        colours_ = true;
        sixteenColours_ = COLORS >= 16 && COLOR_PAIRS > 16 * 8;
        const int foregrounds = sixteenColours_ ? 16 : 8;
        for (int f = 0; f < foregrounds; ++f)
            for (int b = 0; b < 8; ++b) ::init_pair(pairFor(f, b), static_cast<short>(f), static_cast<short>(b));
    }
    setShape_ = capability("Ss");
    resetShape_ = capability("Se");
    // What a crash writes: leave keypad mode and the alternate screen, plain colours, a
    // normal cursor of the terminal's own shape.
    const std::string reset =
        capability("rmkx") + capability("sgr0") + capability("cnorm") + capability("rmcup") + resetShape_;
    SignalWatch::setCrashReset(reset, &savedModes_);
}

TerminalPresenter::~TerminalPresenter() { giveBack(); }

void TerminalPresenter::giveBack() {
    if (!active_) return;
    active_ = false;
    SignalWatch::setCrashReset("", nullptr);
    ::endwin();
    if (cursorShape_ != 0 && !resetShape_.empty()) writeOut(resetShape_);
    ::delscreen(static_cast<SCREEN*>(terminal_));
    terminal_ = nullptr;
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &savedModes_);
}

void TerminalPresenter::beep() {
    if (active_) ::beep();
}

bool TerminalPresenter::screenHidden() const { return active_ && (LINES < Screen::rows || COLS < Screen::columns); }

void TerminalPresenter::present() {
    if (!active_) return;
    if (screenHidden()) {
        if (shown_.hideBehindNotice()) {
            ::erase();
            ::attrset(A_NORMAL);
            ::mvaddnstr(0, 0, ShownScreen::tooSmallNotice, COLS);
            ::curs_set(0);
            cursorVisibility_ = 0;
            ::refresh();
        }
        return;
    }
    if (shown_.leaveNotice()) ::clear();  // the next refresh repaints the whole terminal
    if (shown_.upToDate()) return;
    for (int r = 1; r <= Screen::rows; ++r) {
        for (int c = 1; c <= Screen::columns; ++c) {
            if (!shown_.differs(r, c)) continue;
            drawCell(r, c, screen_.cell(r, c));
            shown_.record(r, c);
        }
    }
    shown_.markShown();
    showCursor();
    ::refresh();
    if (screen_.cursorVisible() && !setShape_.empty()) {
        // Two scan lines or fewer at the foot of the cell is an underline (the old default
        // 6-7 and the overtype 7-7); more is a block (insert mode's 1-7).
        const int height = screen_.cursorStopScan() - screen_.cursorStartScan() + 1;
        writeCursorShape(height > 2 ? steadyBlock : steadyUnderline);
    }
}

void TerminalPresenter::drawCell(int row, int column, const Cell& cell) {
    const int foreground = terminalColour(attribute::foreground(cell.attr));
    const int background = terminalColour(attribute::background(cell.attr));
    attr_t attributes = A_NORMAL;
    short pair = 0;
    if (colours_) {
        if (sixteenColours_) {
            pair = pairFor(foreground, background);
        } else {
            pair = pairFor(foreground & 7, background);
            if (foreground & 8) attributes |= A_BOLD;
        }
    } else {
        if (attribute::background(cell.attr) == 7) attributes |= A_REVERSE;
        if (foreground & 8) attributes |= A_BOLD;
    }
    if (attribute::blinking(cell.attr)) attributes |= A_BLINK;
    const wchar_t text[2] = {static_cast<wchar_t>(cp437::toUnicode(cell.ch)), L'\0'};
    if (writeBlanks_ && colours_ && text[0] == L' ') {
        // Curses erases a run of plain blanks (to the end of the line) instead of writing it,
        // trusting the terminal to fill in the current background; a reversed blank in the
        // background colour looks the same and is always written.
        attributes = A_REVERSE;
        pair = pairFor(background, background);
    }
    cchar_t shown;
    ::setcchar(&shown, text, attributes, pair, nullptr);
    // Writing the bottom right cell reports an error (the cursor cannot move on) but the
    // cell is set all the same.
    ::mvadd_wch(row - 1, column - 1, &shown);
}

void TerminalPresenter::showCursor() {
    const bool visible = screen_.cursorVisible();
    if (visible) {
        const int column = screen_.cursorColumn() > Screen::columns ? Screen::columns : screen_.cursorColumn();
        ::move(screen_.cursorRow() - 1, column - 1);
    }
    const int wanted = visible ? 1 : 0;
    if (wanted != cursorVisibility_) {
        ::curs_set(wanted);
        cursorVisibility_ = wanted;
    }
}

void TerminalPresenter::writeCursorShape(int shape) {
    if (shape == cursorShape_) return;
    const char* sequence = ::tiparm(setShape_.c_str(), shape);
    if (sequence != nullptr) writeOut(sequence);
    cursorShape_ = shape;
}

void TerminalPresenter::resized() {
    if (!active_) return;
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        ::resizeterm(size.ws_row, size.ws_col);
    ::clear();
    shown_.forgetAll();
    present();
}

void TerminalPresenter::resume() {
    if (!active_) return;
    // While the program was stopped the shell had the terminal: its line mode and echo, the
    // normal screen, the cursor keys' normal mode. Take it all again and show everything.
    ::reset_prog_mode();
    writeOut(capability("smcup") + capability("smkx"));
    cursorVisibility_ = -1;
    cursorShape_ = 0;
    resized();
}

std::vector<std::pair<std::string, std::string>> TerminalPresenter::keySequences() const {
    struct Named {
        const char* name;
        std::uint8_t scanCode;
    };
    static constexpr Named keys[] = {
        {"kcuu1", key::up},      {"kcud1", key::down},     {"kcub1", key::left},      {"kcuf1", key::right},
        {"khome", key::home},    {"kend", key::end},       {"kpp", key::pageUp},      {"knp", key::pageDown},
        {"kich1", key::insert},  {"kdch1", key::del},      {"kf1", key::f1},          {"kf2", key::f1 + 1},
        {"kf3", key::f1 + 2},    {"kf4", key::f1 + 3},     {"kf5", key::f1 + 4},      {"kf6", key::f1 + 5},
        {"kf7", key::f1 + 6},    {"kf8", key::f1 + 7},     {"kf9", key::f1 + 8},      {"kf10", key::f1 + 9},
    };
    std::vector<std::pair<std::string, std::string>> found;
    if (!active_) return found;
    for (const auto& k : keys) {
        std::string sequence = capability(k.name);
        if (!sequence.empty()) found.emplace_back(std::move(sequence), key::extended(k.scanCode));
    }
    // The keypad's Enter, where the description names it, is the Enter key.
    if (std::string sequence = capability("kent"); !sequence.empty())
        found.emplace_back(std::move(sequence), std::string(1, key::enter));
    return found;
}

}  // namespace osv
