// PRNQUOTE: wiring, the start-up order and the fatal-error screen that ends the program on a
// failure of the environment.

#include "report_program/report_program.h"

#include <exception>
#include <utility>

#include "code_page/code_page_437.h"
#include "platform/command_line.h"
#include "suite_data/archive_records.h"
#include "screen_toolkit/colours.h"
#include "report_program/editor_settings.h"
#include "report_program/report_texts.h"

namespace osv {

ReportProgram::ReportProgram(Platform& platform)
    : platform_(platform),
      editorSettings_(reportProgramEditorSettings()),
      editor_(platform.screen, platform.keyboard, platform.speaker, editorSettings_, tables),
      selector_(platform.screen, platform.keyboard, tables.listItem) {
    tables.fieldDef.resize(3);
    tables.fieldValue.resize(3);
}

void ReportProgram::setCriteria(std::string identifier, std::string memberType) {
    tables.fieldValue.at(1) = std::move(identifier);
    tables.fieldValue.at(2) = std::move(memberType);
}

void ReportProgram::setArchiveDirName(std::string name) { archiveDirName = std::move(name); }

int ReportProgram::run() {
    try {
        // Before anything is read or created: a second run in the same suite home touches nothing.
        if (!claimReportFile()) {
            showAlreadyRunning();
            return 1;
        }
        readStartupData();
        drawTitleScreen();
        openPaymentFiles();
        openReportFile();
        criteriaLoop();
        return 0;
    } catch (const ReportFileInUse&) {
        showAlreadyRunning();
        return 1;
    } catch (const OsError& error) {
        showFatalError(error);
        return 1;
    }
}

ReportProgram::Routine::Routine(ReportProgram& program, const char* name)
    : program_(program), name_(name), exceptionsAtEntry_(std::uncaught_exceptions()) {}

ReportProgram::Routine::~Routine() {
    // The first guard to see the failure unwinding is the innermost one.
    if (std::uncaught_exceptions() > exceptionsAtEntry_ && program_.failurePlace_.empty())
        program_.failurePlace_ = name_;
}

// Grey on black on a cleared screen, as the system's own messages stood: the failure on row 1,
// the prompt on row 2; a key then ends the program.
void ReportProgram::showFatalError(const OsError& error) {
    Screen& screen = platform_.screen;
    const std::string place = failurePlace_.empty() ? "run" : failurePlace_;
    const std::string line = std::string(error.what()) + reportText::fatalIn + reportText::fatalModule +
                             reportText::programName + reportText::fatalAt + place;

    screen.setColour(colour::lightGrey, colour::black);
    screen.clear();
    screen.locate(1, 1, true, cursorShape::underlineStart - 1, cursorShape::stop);
    screen.printLine(line);
    screen.print(reportText::fatalPrompt);
    farewell_ = line;
    if (!error.detail().empty()) farewell_ += "\n" + cp437::fromUtf8(error.detail());
    // Only a key pressed after the screen is up dismisses it: keys typed while a printer kept
    // the program waiting must not take the message away unread.
    platform_.keyboard.discardTypedAhead();
    platform_.keyboard.readKey();
}

namespace {

// Screen text, as the farewell is.
std::string alreadyRunningText() {
    return reportText::alreadyRunningBefore + cp437::fromUtf8(std::string(anotherWindow)) +
           reportText::alreadyRunningAfter;
}

}  // namespace

std::string ReportProgram::refusalToStart(const Directory& home) {
    if (!home.find(fileName::reportWork)) return {};
    try {
        RecordFile report(home, fileName::reportWork, recordLength::reportLine);
        if (report.heldByAnotherRun()) return alreadyRunningText();
    } catch (const OsError&) {
        // openReportFile meets the refusal in its turn
    }
    return {};
}

bool ReportProgram::claimReportFile() {
    const auto existing = platform_.directory.find(fileName::reportWork);
    if (!existing) return true;  // locked once openReportFile has created it
    try {
        reportFile_ = RecordFile(platform_.directory, fileName::reportWork, recordLength::reportLine);
    } catch (const OsError&) {
        return true;  // openReportFile meets the refusal in its turn
    }
    return reportFile_.tryLock();
}

void ReportProgram::showAlreadyRunning() {
    reportFile_ = RecordFile();  // not ours to close or delete: the other run's
    Screen& screen = platform_.screen;
    screen.setColour(colour::lightGrey, colour::black);
    screen.clear();
    screen.locate(1, 1, true, cursorShape::underlineStart - 1, cursorShape::stop);
    screen.printLine(alreadyRunningText());
    screen.print(reportText::fatalPrompt);
    farewell_ = alreadyRunningText();
    platform_.keyboard.discardTypedAhead();
    platform_.keyboard.readKey();
}

}  // namespace osv
