#pragma once
// PRNQUOTE: prints the payments of dues. Its members are the program's module-level data and
// its member functions the program's routines.

#include <array>
#include <cstdint>
#include <string>

#include "screen_toolkit/field_editor.h"
#include "screen_toolkit/form_tables.h"
#include "screen_toolkit/list_selector.h"
#include "platform/platform.h"

namespace osv {

// The program's module-level data, under the names its routines use.
struct ReportProgramData {
    FormTables tables;  // fieldDef, fieldValue (0: archiveDirName, 1: identifier, 2: member type), monthDays
    std::string archiveDirName;  // 8 bytes of the pointer record, not trimmed
    std::string sectionName, sectionCode, sectionPlace, signatureTitle, signatureCode, signatureName;
    std::string reportHeader;
    // The field editor's call variables.
    FieldExit exitCode = FieldExit::none;
    std::int16_t firstField = 0, fieldNo = 0;
    CursorMode cursorMode = CursorMode::overtype;
    bool replaceOnType = true;
    std::int16_t reportLineCount = 0;
    std::array<double, 7> columnTotal{};  // elements 1 to 6
    std::int16_t boxColourBase = 0;
    std::string reportRecord;  // the 190-byte buffer of the report work file
};

class ReportProgram : private ReportProgramData {
public:
    explicit ReportProgram(Platform& platform);

    // Runs the program until it ends. 0 when it ended by starting menuosv, non-zero after a
    // failure (the fatal-error screen has been shown and a key pressed) or when another run
    // holds the suite home's report work file (said the same way, and nothing touched).
    int run();
    // What the user must still read after the terminal has been given back ("" if nothing).
    const std::string& farewell() const { return farewell_; }
    // Why the program must not start in the suite home at all, asked before the screen is
    // taken (screen text), or "": another run holds the home's report work file. Nothing is
    // created or kept locked by asking.
    static std::string refusalToStart(const Directory& home);

    // Start-up.
    void readStartupData();
    void drawTitleScreen();
    void openPaymentFiles();
    void openReportFile();

    // The criteria loop; returns when the program ends.
    void criteriaLoop();

    // Report building.
    void buildReport();
    long paymentCount() const;
    std::int16_t readIndexEntry(long i) const;
    std::string readPaymentRecord(long n) const;
    void writeReportLine(long r);  // stores reportRecord as record r
    void readReportLine(long r);   // fills reportRecord from record r

    // Output.
    void chooseReportOutput();
    // The report in a window; with showLines false only the window is drawn and keys read. Returns
    // with Esc in keyPressed.
    void viewReport(bool showLines, const Box& window, std::string& keyPressed);
    void printReportLetter();

    // For tests: the module-level data as the routines left it, and the two settings a test
    // makes in place of the screens that would make them.
    const ReportProgramData& data() const { return *this; }
    void setCriteria(std::string identifier, std::string memberType);  // fieldValue 1 and 2
    void setArchiveDirName(std::string name);                          // as the pointer record gives it

private:
    // Names the routine running, so a failure can say where it happened.
    class Routine {
    public:
        Routine(ReportProgram& program, const char* name);
        ~Routine();
        Routine(const Routine&) = delete;
        Routine& operator=(const Routine&) = delete;

    private:
        ReportProgram& program_;
        const char* name_;
        int exceptionsAtEntry_;
    };

    // Thrown when another run holds the report work file.
    struct ReportFileInUse {};

    void showFatalError(const OsError& error);
    // Opens and locks an existing report work file; false when another run holds it.
    bool claimReportFile();
    void showAlreadyRunning();
    // Refuses (error 75) a printer that would write into one of the program's data files.
    void refuseDataFilePrinter();
    void leaveProgram();  // closes and deletes the report work file, starts menuosv

    Platform& platform_;
    FieldEditorSettings editorSettings_;
    FieldEditor editor_;
    ListSelector selector_;
    RecordFile paymentsFile_;
    RecordFile indexFile_;
    RecordFile reportFile_;
    std::string failurePlace_;
    std::string farewell_;
};

}  // namespace osv
