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

class ReportProgram {
public:
    explicit ReportProgram(Platform& platform);

    // Runs the program until it ends. 0 when it ended by starting menuosv, non-zero after a
    // failure (the fatal-error screen has been shown and a key pressed) or when another run
    // holds the suite home's report work file (said the same way, and nothing touched).
    int run();
    // What the user must still read after the terminal has been given back ("" if nothing).
    const std::string& farewell() const { return farewell_; }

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
    void viewReport(std::int16_t& showLines, std::int16_t& left, std::int16_t& top, std::int16_t& innerWidth,
                    std::int16_t& innerHeight, std::string& keyPressed);
    void printReportLetter();

    // Module-level data.
    FormTables tables;  // fieldDef, fieldValue (0: archiveDirName, 1: identifier, 2: member type), monthDays
    std::string archiveDirName;  // 8 bytes of the pointer record, not trimmed
    std::string sectionName, sectionCode, sectionPlace, signatureTitle, signatureCode, signatureName;
    std::string reportHeader;
    std::int16_t exitCode = 0, firstField = 0, fieldNo = 0, cursorMode = 7, replaceOnType = 1;
    std::int16_t reportLineCount = 0;
    std::array<double, 7> columnTotal{};  // elements 1 to 6
    std::int16_t boxColourBase = 0;
    std::string reportRecord;  // the 190-byte buffer of the report work file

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
