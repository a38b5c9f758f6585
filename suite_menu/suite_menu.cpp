/*
 * Runs the suite menu: the archive pointer is read once at the start, then each pass draws the
 * menu and acts on one key. Keys 1 and 2 start another program in the menu's place, and the run
 * ends as soon as a start succeeds. Key 3 opens the printer settings screen and comes back to the
 * loop, and 0 or Esc leaves. `message_` carries an attention message from the handling of one key
 * to the next drawing, and it is cleared as soon as the next key is read.
 */
#include "suite_menu/suite_menu.h"

#include <fstream>

#include "screen_toolkit/colours.h"
#include "screen_toolkit/framed_box.h"
#include "suite_menu/menu_frame.h"
#include "suite_menu/menu_texts.h"
#include "suite_menu/printer_settings_screen.h"
#include "platform/os_error.h"
#include "platform/user_settings.h"
#include "suite_data/suite_names.h"

namespace osv {

namespace {

constexpr const char* pointerFileName = fileName::archivePointer;
constexpr auto pointerRecordLength = static_cast<std::size_t>(recordLength::archivePointer);
// Only this many leading characters of the pointer record become the archive name shown on the
// menu.
constexpr std::size_t archiveNameLength = workArchive::yearLength;

// Each choice starts at this column, and its key letter is redrawn one column to the right.
constexpr int choiceColumn = 17;
constexpr int printChoiceRow = 8;
constexpr int selectChoiceRow = 10;
constexpr int printerChoiceRow = 12;
constexpr int exitChoiceRow = 14;
constexpr int promptRow = 16;
constexpr int messageRow = 18;

// Each byte goes through key::upperCase, so a program name can be shown in capitals in the
// not-found message.
std::string upperCased(std::string text) {
    for (char& c : text) c = static_cast<char>(key::upperCase(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

SuiteMenu::SuiteMenu(Platform& platform, const SystemPrinterList& systemPrinters)
    : platform_(platform), systemPrinters_(systemPrinters) {}

void SuiteMenu::run() {
    readArchivePointer();
    for (;;) {
        drawMenuScreen();
        // A key that reads as more than one character, or as none, is no menu choice and gets the
        // refusal beep.
        const std::string pressed = platform_.keyboard.readKey();
        // Clearing here, after the key is read and before it is handled, keeps a message on screen
        // exactly until the next key.
        message_.clear();
        if (pressed.size() != 1) {
            refusalBeep(platform_.speaker);
            continue;
        }
        switch (pressed[0]) {
            case '0':
            case key::escape:
                return;
            case '1':
                // The report program needs a work archive, so with none selected the menu stays
                // and says why.
                if (archiveName_.empty()) {
                    message_ = menuText::noArchiveSelected;
                    refusalBeep(platform_.speaker);
                } else if (startProgram(reportProgram)) {
                    return;
                }
                break;
            case '2':
                if (startProgram(selectorProgram)) return;
                break;
            case '3':
                // A new screen object is made for each choice 3 and dropped when its run ends, and
                // the loop then redraws the menu.
                PrinterSettingsScreen(platform_, systemPrinters_, userSettingsFile()).run();
                break;
            default:
                refusalBeep(platform_.speaker);
                break;
        }
    }
}

// Only record 1 of the pointer file counts. The file is read, never created: a missing file
// means no work archive has been selected, and that is how the selector leaves it on Esc.
void SuiteMenu::readArchivePointer() {
    archiveName_.clear();
    const auto found = platform_.directory.find(pointerFileName);
    if (!found) return;
    std::ifstream file(*found, std::ios::binary);
    std::string record(pointerRecordLength, '\0');
    file.read(record.data(), static_cast<std::streamsize>(record.size()));
    // A file shorter than one record leaves only the bytes actually read, so a two-byte file gives
    // a two-byte record.
    record.resize(static_cast<std::size_t>(file.gcount()));
    // An empty read or a record of only NUL and space bytes counts as no archive selected.
    bool empty = true;
    for (char c : record) empty = empty && (c == '\0' || c == ' ');
    // substr stops at the record's end when the record is shorter than the name length.
    if (!empty) archiveName_ = record.substr(0, archiveNameLength);
}

void SuiteMenu::drawMenuScreen() {
    Screen& screen = platform_.screen;
    drawMenuFrame(screen, menuText::title,
                  std::string(menuText::archiveLabelOpen) +
                      (archiveName_.empty() ? menuText::noArchive : archiveName_) + menuText::archiveLabelClose);

    const struct {
        int row;
        const char* text;
    } choices[] = {{printChoiceRow, menuText::choicePrint},
                   {selectChoiceRow, menuText::choiceSelect},
                   {printerChoiceRow, menuText::choicePrinter},
                   {exitChoiceRow, menuText::choiceExit}};
    for (const auto& choice : choices) {
        screen.setColour(colour::white, colour::red);
        screen.locate(choice.row, choiceColumn);
        screen.print(choice.text);
        // The key to press stands out as the report program's criteria initials do.
        screen.setColour(colour::green, colour::black);
        // Only text[1] is redrawn in green, so every choice text needs its key letter as its
        // second character.
        screen.locate(choice.row, choiceColumn + 1);
        screen.print(std::string(1, choice.text[1]));
    }

    const std::string status = menuText::statusLine;
    screen.setColour(colour::white, colour::red);
    screen.locate(22, 1);
    screen.print(status);
    screen.setColour(colour::white, colour::blue);
    // Blue spaces pad the status line to the full screen width, which needs the status text to be
    // no wider than Screen::columns.
    screen.print(std::string(Screen::columns - status.size(), ' '));

    // The message is drawn before the prompt so that the cursor is placed last, at the prompt.
    if (!message_.empty()) showMessage();

    screen.setColour(colour::white, colour::red);
    screen.locate(promptRow, choiceColumn);
    screen.print(menuText::prompt);
    screen.setColour(colour::white, colour::blue);
    screen.print(" ");
    // The cursor sits just after the prompt text, on the one blue space, with an underline shape.
    screen.locate(promptRow, choiceColumn + static_cast<int>(std::string(menuText::prompt).size()), true,
                  cursorShape::underlineStart, cursorShape::stop);
}

void SuiteMenu::showMessage() {
    Screen& screen = platform_.screen;
    const std::string text = " " + message_ + " ";
    screen.setColour(colour::white + colour::blink, colour::red);
    // The message is centred by its length with the padding spaces, so it sits one column wider on
    // each side.
    screen.locate(messageRow, centredColumn(text.size()));
    screen.print(text);
}

bool SuiteMenu::startProgram(const std::string& name) {
    try {
        platform_.launcher.startProgram(name, platform_.directory);
        return true;
    } catch (const OsError& error) {
        // Only file-not-found becomes a menu message, and any other OsError goes out of run.
        if (error.number() != errorNumber::fileNotFound) throw;
        message_ = std::string(menuText::programNotFoundBefore) + upperCased(name) + menuText::programNotFoundAfter;
        refusalBeep(platform_.speaker);
        return false;
    }
}

}  // namespace osv
