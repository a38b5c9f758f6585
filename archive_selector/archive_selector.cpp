/*
 * Lets the user choose the work archive: start-up fills the archive list, sets up the single name
 * field and the month table, draws the title screen and proposes a year. nameLoop then edits the
 * name, may show the list, asks for S or N and writes the pointer. Steps that can fail run through
 * resumeNext, which passes any OsError to handleError. For error 75 handleError saves the cause
 * and returns, so the next step runs; any other error clears the screen, keeps a farewell text and
 * throws ProgramEnd, which run catches to give the exit status.
 */
#include "archive_selector/archive_selector.h"

#include <array>
#include <cstdio>

#include "code_page/code_page_437.h"
#include "screen_toolkit/colours.h"
#include "screen_toolkit/framed_box.h"
#include "archive_selector/selector_texts.h"

namespace osv {

namespace {

// Field 0, the archive name: row, label column, length, character class, completion rule.
constexpr FieldDefinition nameField{5, 22, 4, 1, 1};
// February is fixed at 28 days; loadTables copies these into monthDays under indices 1 to 12.
constexpr std::array<std::int16_t, 12> monthLengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The character F1 is redefined to send; it has to match settings.listKey in
// selectorProgramEditorSettings, or the editor will not report the list key.
constexpr char listKey = '\x0c';
// Exit status that ProgramEnd carries out of run when handleError ends the program.
constexpr int failureStatus = 1;

// Last n characters, or the whole text when it is shorter; with n = 4, "06-15-2026" gives "2026".
std::string rightmost(const std::string& text, std::size_t n) {
    return text.size() <= n ? text : text.substr(text.size() - n);
}

}  // namespace

// editor_ takes a reference to editorSettings_, which is declared before it and so is built first;
// the editor and the list selector both work on this object's tables.
ArchiveSelector::ArchiveSelector(Platform& platform)
    : platform_(platform),
      editorSettings_(selectorProgramEditorSettings()),
      editor_(platform.screen, platform.keyboard, platform.speaker, editorSettings_, tables),
      selector_(platform.screen, platform.keyboard, tables.listItem),
      interpreter_(platform.directory) {}

// ProgramEnd unwinds from whichever step failed; otherwise the status is nameLoop's 0.
int ArchiveSelector::run() {
    try {
        startUp();
        return nameLoop();
    } catch (const ProgramEnd& end) {
        return end.status;
    }
}

void ArchiveSelector::startUp() {
    // Must come before listArchives, which writes items through at() into the 601 entries this
    // creates.
    setArchiveListLimits(600, 39);
    platform_.keyboard.redefineKey(key::f1, std::string(1, listKey));
    // From here on every step runs under handleError.
    listArchives(archiveCount, archiveItemWidth, archiveListMax);
    loadTables();
    drawTitleScreen();
    // Writes fieldValue(0), so it must follow loadTables, which gives fieldValue its one entry.
    setDefaultArchiveName();
}

void ArchiveSelector::setArchiveListLimits(std::int16_t max, std::int16_t width) {
    archiveListMax = max;
    archiveItemWidth = width;
    // Entry 0 stays unused; items live at 1 to max.
    tables.listItem.assign(static_cast<std::size_t>(archiveListMax) + 1, std::string());
}

void ArchiveSelector::loadTables() {
    tables.fieldDef.assign(1, nameField);
    tables.fieldValue.resize(1);
    // Maps the 0-based table onto month numbers 1 to 12.
    for (std::size_t month = 1; month <= monthLengths.size(); ++month)
        tables.monthDays[month] = monthLengths[month - 1];
}

void ArchiveSelector::drawTitleScreen() {
    Screen& screen = platform_.screen;
    const std::string doubleRule(Screen::columns, glyph::doubleRule);
    const auto put = [&screen](int row, int column, std::string_view text, int foreground, int background) {
        screen.locate(row, column);
        screen.setColour(foreground, background);
        screen.print(text);
    };

    screen.setColour(colour::white, colour::blue);
    screen.clear();
    // Drawn first, so the texts placed after it cover the shading.
    drawShadedPanel(screen, glyph::lightShade, glyph::mediumShade, glyph::darkShade);
    put(1, 8, selectorText::title, colour::white, colour::red);
    put(2, 1, doubleRule, colour::white, colour::blue);
    put(5, 3, selectorText::yearLabel, colour::white, colour::red);
    put(19, 5, selectorText::version, colour::white, colour::red);
    put(21, 1, doubleRule, colour::white, colour::blue);
    put(22, 1, selectorText::statusLine, colour::white, colour::red);
}

void ArchiveSelector::setDefaultArchiveName() {
    // The old program read the date as "mm-dd-yyyy" and took the value of its leading month
    // digits: in November and December the archive of the coming year is offered.
    const Date today = platform_.clock.today();
    char dateText[16];
    // The buffer holds the ten characters of mm-dd-yyyy plus the terminating NUL; the year is the
    // last four.
    std::snprintf(dateText, sizeof dateText, "%02d-%02d-%04d", today.month, today.day, today.year);
    std::string name = rightmost(dateText, 4);
    // For month 11 or 12 of 2026 this gives " 2027", and its last four characters are "2027".
    if (today.month > 10) name = rightmost(std::string(" ").append(std::to_string(today.year + 1)), 4);
    tables.fieldValue.at(0) = name;
}

int ArchiveSelector::nameLoop() {
    Screen& screen = platform_.screen;
    // Each pass resets the editor's call variables, so after an N answer or an empty list choice
    // editing starts again at field 0 in overtype mode.
    for (;;) {
        exitCode = FieldExit::none;
        firstField = 0;
        fieldNo = 0;
        cursorMode = CursorMode::overtype;
        replaceOnType = true;
        resumeNext([&] { editor_.editField(exitCode, firstField, fieldNo, cursorMode, replaceOnType); });

        if (exitCode == FieldExit::escape) {
            clearPointer();
            return 0;
        }
        // The box sits at row 7, column 20, with 10 inner lines; the chosen name is then redrawn
        // in field colours one column after the label column, which is 23.
        if (exitCode == FieldExit::listKey) {
            left = 20;
            top = 7;
            innerHeight = 10;
            resumeNext([&] { showArchiveList(); });
            if (chosenText.empty()) continue;
            screen.setColour(colour::white, colour::blue);
            screen.locate(tables.fieldDef.at(0).row, tables.fieldDef.at(0).labelColumn + 1);
            screen.print(archiveName());
        }

        // Enter, Tab, a field completed by typing and a name chosen from the list all lead here; N
        // keeps the value and goes back to editing.
        askConfirmation();
        if (!readAnswer()) continue;
        writeArchivePointer();
        return 0;
    }
}

void ArchiveSelector::askConfirmation() {
    Screen& screen = platform_.screen;
    screen.locate(21, 33, false);
    screen.setColour(colour::white + colour::blink, colour::red);
    screen.print(selectorText::confirmPrompt);
    confirmationChime(platform_.speaker);
}

bool ArchiveSelector::readAnswer() {
    // Characters, not keys: an extended key is answered as NUL and then its scan code.
    for (;;) {
        // The character is upper-cased, so s and n are also accepted; anything else beeps and is
        // read over.
        answer = key::upperCase(platform_.keyboard.readChar());
        if (answer == 'S' || answer == 'N') {
            restoreDoubleRule();
            return answer == 'S';
        }
        refusalBeep(platform_.speaker);
    }
}

void ArchiveSelector::restoreDoubleRule() {
    Screen& screen = platform_.screen;
    screen.locate(21, 33);
    screen.setColour(colour::white, colour::blue);
    // Covers the prompt with as many double-rule glyphs as it has characters, in the rule's
    // colours.
    screen.print(std::string(selectorText::confirmPrompt.size(), glyph::doubleRule));
}

void ArchiveSelector::handleError(const OsError& error) {
    // Error 75; resumeNext clears skippedCause_ after the next step succeeds, so only a cause from
    // the step just before can explain a later error that has no detail of its own.
    if (error.number() == errorNumber::pathFileAccessError) {
        skippedCause_ = error.detail();
        return;  // resume with the next step
    }
    Screen& screen = platform_.screen;
    screen.clear();
    screen.locate(1, 1);
    // Example: error 53 is shown as " 53 ".
    const std::string shown = std::string(" ").append(std::to_string(error.number())).append(" ");
    screen.printLine(shown);
    farewell_ = shown;
    const std::string& cause = error.detail().empty() ? skippedCause_ : error.detail();
    // The farewell is the number, then on a new line the cause converted from UTF-8 to code page
    // 437.
    if (!cause.empty()) farewell_ += "\n" + cp437::fromUtf8(cause);
    throw ProgramEnd{failureStatus};
}

}  // namespace osv
