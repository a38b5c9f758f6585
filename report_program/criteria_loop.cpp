// PRNQUOTE: the passes of criteria input, report build and output, and the way out to the
// suite's menu program.

#include "suite_data/archive_records.h"
#include "screen_toolkit/colours.h"
#include "report_program/report_output_texts.h"
#include "report_program/report_program.h"

namespace osv {

namespace {
constexpr const char* menuProgram = programName::menu;
// Input stays on the criteria while the field number is at most this.
constexpr std::int16_t lastCriterion = 2;
}  // namespace

void ReportProgram::criteriaLoop() {
    Routine guard(*this, "criteriaLoop");
    Screen& screen = platform_.screen;

    // Only Escape from a field ends this loop. Each other pass builds and outputs a report, then
    // asks for criteria again.
    for (;;) {
        screen.locate(22, 1);
        screen.setColour(colour::white, colour::red);
        screen.print(reportText::criteriaStatus);

        fieldNo = 1;
        firstField = 1;
        exitCode = FieldExit::none;
        do {
            // The mode and replace flag are reset before every field. editField updates exitCode
            // and fieldNo for the loop to test.
            cursorMode = CursorMode::overtype;
            replaceOnType = true;
            editor_.editField(exitCode, firstField, fieldNo, cursorMode, replaceOnType);
            if (exitCode == FieldExit::escape) {
                leaveProgram();
                return;
            }
        } while (fieldNo <= lastCriterion);

        buildReport();
        chooseReportOutput();
    }
}

void ReportProgram::leaveProgram() {
    Routine guard(*this, "leaveProgram");
    // The report file is closed before its work file is removed. Then the menu program is started.
    reportFile_.close();
    platform_.directory.removeFile(fileName::reportWork);
    platform_.launcher.startProgram(menuProgram, platform_.directory);
}

}  // namespace osv
