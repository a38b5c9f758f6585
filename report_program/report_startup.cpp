// PRNQUOTE start-up: the fixed tables, the pointer and section records, the title screen and
// the files the program works on.

#include <array>

#include "suite_data/archive_records.h"
#include "screen_toolkit/colours.h"
#include "screen_toolkit/framed_box.h"
#include "report_program/report_program.h"
#include "report_program/report_texts.h"

namespace osv {

namespace {

// The five items of field 1, the five of field 2, then the twelve month lengths.
constexpr std::array<std::int16_t, 22> fixedTables{7,  32, 2,  4,  3,  7,  73, 1,  5,  3,  31,
                                                   28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The pointer record chooses the directory the program creates files in: it must name a
// direct subdirectory of the suite home, nothing above or beside it.
bool namesArchiveDirectory(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace

void ReportProgram::readStartupData() {
    Routine guard(*this, "readStartupData");
    std::size_t next = 0;
    for (std::size_t field = 1; field <= 2; ++field) {
        FieldDefinition& def = tables.fieldDef[field];
        def.row = fixedTables[next++];
        def.labelColumn = fixedTables[next++];
        def.length = fixedTables[next++];
        def.charClass = fixedTables[next++];
        def.completionRule = static_cast<CompletionRule>(fixedTables[next++]);
    }
    for (std::size_t month = 1; month <= 12; ++month) tables.monthDays[month] = fixedTables[next++];

    {
        RecordFile pointer(platform_.directory, fileName::archivePointer, recordLength::archivePointer,
                           RecordAccess::read);
        archiveDirName = pointer.read(1);
    }
    tables.fieldValue[0] = archiveDirName;
    tables.fieldValue[1].clear();
    tables.fieldValue[2].clear();

    {
        RecordFile section(platform_.directory, fileName::section, recordLength::section, RecordAccess::read);
        const std::string record = section.read(1);
        sectionName = trimTrailingBlanks(fieldOf(record, sectionField::sectionName));
        sectionCode = trimTrailingBlanks(fieldOf(record, sectionField::sectionCode));
        sectionPlace = trimTrailingBlanks(fieldOf(record, sectionField::sectionPlace));
        signatureTitle = trimTrailingBlanks(fieldOf(record, sectionField::signatureTitle));
        signatureCode = trimTrailingBlanks(fieldOf(record, sectionField::signatureCode));
        signatureName = trimTrailingBlanks(fieldOf(record, sectionField::signatureName));
    }

    reportHeader = reportText::columnHeader;
}

void ReportProgram::drawTitleScreen() {
    Routine guard(*this, "drawTitleScreen");
    Screen& screen = platform_.screen;
    const std::string halfRule(26, glyph::doubleRule);

    screen.setColour(colour::white, colour::blue);
    screen.clear();
    drawShadedPanel(screen, glyph::leftHalfBlock, glyph::darkShade, glyph::leftHalfBlock);

    screen.locate(1, 16);
    screen.setColour(colour::white, colour::red);
    screen.print(reportText::title);

    screen.locate(2, 1);
    screen.setColour(colour::white, colour::blue);
    screen.print(halfRule);
    screen.setColour(colour::white, colour::red);
    screen.print(std::string(reportText::archiveLabelOpen) + archiveDirName.substr(0, workArchive::yearLength) +
                 reportText::archiveLabelClose);
    screen.setColour(colour::white, colour::blue);
    screen.print(halfRule);

    screen.setColour(colour::white, colour::red);
    screen.locate(7, 3);
    screen.print(reportText::identifierCriterionLabel);
    screen.locate(7, 36);
    screen.print(reportText::memberTypeCriterionLabel);
    screen.setColour(colour::green, colour::black);
    screen.locate(7, 37);
    screen.print("O");
    screen.locate(7, 47);
    screen.print("R");
    screen.locate(7, 58);
    screen.print("N");

    screen.locate(21, 1);
    screen.setColour(colour::white, colour::blue);
    screen.print(std::string(80, glyph::doubleRule));
}

void ReportProgram::openPaymentFiles() {
    Routine guard(*this, "openPaymentFiles");
    Directory& directory = platform_.directory;
    if (!namesArchiveDirectory(archiveDirName)) throw OsError(errorNumber::pathNotFound);
    directory.change(archiveDirName);
    // Only read: data copied from a CD or a backup, read-only, prints as usual.
    paymentsFile_ = RecordFile(directory, fileName::payments, recordLength::payment, RecordAccess::read);
    indexFile_ = RecordFile(directory, fileName::paymentIndex, recordLength::paymentIndex, RecordAccess::read);
    directory.change("..");
}

void ReportProgram::openReportFile() {
    Routine guard(*this, "openReportFile");
    // A work file with a second name (a hard link) is refused by the opening itself.
    if (!reportFile_.isOpen())
        reportFile_ = RecordFile(platform_.directory, fileName::reportWork, recordLength::reportLine);
    // Held for the whole run: two runs in one suite home would print each other's report.
    if (!reportFile_.tryLock()) throw ReportFileInUse{};
}

}  // namespace osv
