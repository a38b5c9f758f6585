#pragma once
// SELARCHI: the suite's start program, which chooses the work archive. Its members are the
// program's module-level data and its member functions the program's routines.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/command_interpreter.h"
#include "archive_selector/editor_settings.h"
#include "screen_toolkit/field_editor.h"
#include "screen_toolkit/form_tables.h"
#include "screen_toolkit/list_selector.h"
#include "platform/platform.h"

namespace osv {

// The program's module-level data, under the names its routines use.
struct ArchiveSelectorData {
    std::int16_t archiveListMax = 0;
    std::int16_t archiveItemWidth = 0;
    std::int16_t archiveCount = 0;
    FormTables tables;  // listItem 0..600, fieldValue(0) the archive name, fieldDef(0), monthDays
    // The field editor's call variables.
    FieldExit exitCode = FieldExit::none;
    std::int16_t firstField = 0, fieldNo = 0;
    CursorMode cursorMode = CursorMode::overtype;
    bool replaceOnType = true;
    // The archive list's box, and the item chosen in it ("" when none was).
    std::int16_t left = 0, top = 0, innerHeight = 0;
    std::int16_t boxColourBase = 0;
    std::string chosenText;
    unsigned char answer = 0;
};

class ArchiveSelector : private ArchiveSelectorData {
public:
    explicit ArchiveSelector(Platform& platform);
    ArchiveSelector(const ArchiveSelector&) = delete;
    ArchiveSelector& operator=(const ArchiveSelector&) = delete;

    // Runs the program until it ends: 0 after Esc or once menuosv has been started, non-zero
    // when an error ended it (its number is then on the cleared screen).
    int run();
    // What the user must still read after the terminal has been given back ("" if nothing).
    const std::string& farewell() const { return farewell_; }

    // The archive list.
    // Lists the archives into items 1 to count, at most max of them, each width characters.
    void listArchives(std::int16_t& count, std::int16_t width, std::int16_t max);
    // Reads the listing file into the list from entry count + 1 on, then deletes the file.
    void readArchiveListing(std::int16_t& count, std::int16_t width, std::int16_t max);
    void sortArchiveList(std::int16_t& count);
    void showArchiveList();

    // The screens and steps of the main flow.
    void drawTitleScreen();
    void setDefaultArchiveName();
    void askConfirmation();
    void writeArchivePointer();
    void clearPointer();

    // The one error handler: error 75 returns so that the next step runs; any other error
    // clears the screen, shows its number and ends the run. What the user reads once the
    // screen is given back says the cause too: the error's own, or else that of the error 75
    // skipped just before, which the failing step followed from (a pointer file that could not
    // be opened for writing, then could not be written: error 5).
    void handleError(const OsError& error);

    // The list's size and item width, as the start-up sets them; the list gets max + 1 entries.
    void setArchiveListLimits(std::int16_t max, std::int16_t width);

    // For tests: the module-level data as the routines left it, and the list to fill.
    const ArchiveSelectorData& data() const { return *this; }
    std::vector<std::string>& listItem() { return tables.listItem; }

private:
    // Thrown by the error handler to end the run from wherever the error came.
    struct ProgramEnd {
        int status;
    };

    void startUp();
    void loadTables();
    // Runs until the program ends; returns its exit status.
    int nameLoop();
    // Reads characters until S or N; true for S.
    bool readAnswer();
    void restoreDoubleRule();
    void waitForKey();
    std::string archiveName() const { return tables.fieldValue.at(0); }

    // Runs one step under the error handler: on error 75 the step is left and the next runs.
    template <class Step>
    void resumeNext(Step&& step) {
        try {
            step();
            skippedCause_.clear();
        } catch (const OsError& error) {
            handleError(error);
        }
    }

    Platform& platform_;
    FieldEditorSettings editorSettings_;
    FieldEditor editor_;
    ListSelector selector_;
    CommandInterpreter interpreter_;
    RecordFile pointerFile_;
    std::string farewell_;
    std::string skippedCause_;  // the cause of the error 75 the last step skipped, if it had one
};

}  // namespace osv
