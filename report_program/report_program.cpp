// PRNQUOTE: wiring, the start-up order and the fatal-error screen that ends the program on a
// failure of the environment.

#include "report_program/report_program.h"

#include <exception>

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

int ReportProgram::run() {
    try {
        readStartupData();
        drawTitleScreen();
        openPaymentFiles();
        openReportFile();
        criteriaLoop();
        return 0;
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
    platform_.keyboard.readKey();
}

}  // namespace osv
