// PRNQUOTE: the report printed as a letter to the general secretariat, in the 80-column or
// the wide layout.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "report_program/amount_text.h"
#include "suite_data/letter_title.h"
#include "suite_data/archive_records.h"
#include "screen_toolkit/colours.h"
#include "code_page/code_page_437.h"
#include "platform/keyboard.h"
#include "printout/escp_codes.h"
#include "report_program/report_columns.h"
#include "report_program/report_output_texts.h"
#include "report_program/report_program.h"
#include "report_program/report_texts.h"
#include "suite_data/suite_command_line.h"
#include "suite_data/suite_output_policy.h"

namespace osv {

namespace {

// The table frame.
constexpr char tableTopLeft = '\xD5', tableDoubleRule = '\xCD', tableTopRight = '\xB8', tableSide = '\xB3',
               tableRuleLeft = '\xC3', tableRule = '\xC4', tableRuleRight = '\xB4', tableBottomLeft = '\xD4',
               tableBottomRight = '\xBE';

constexpr int headingIndent = 49;
constexpr int sectionCentre = 66;
constexpr int recipientIndent = 102;
constexpr int identifierIndent = 9;
constexpr int signatureCentre = 110;
constexpr int signingLineIndent = 97;
constexpr int signingLineLength = 27;

constexpr int layoutBackground = 13;  // the "<S/N>" answers, shown as magenta

// Table geometry: the 80-column layout drops report columns 49 .. 107 from the row and prints
// the address part (49 .. 106) on a continuation row under each payment.
constexpr int wideWidth = 190;
constexpr int narrowWidth = 131;
constexpr int narrowFirstPart = 48;      // report columns 1 .. 48
constexpr int narrowSecondStart = 108;   // then report columns 108 .. 190
constexpr int narrowSecondPart = 83;
constexpr int continuationIndent = 5;
constexpr int continuationStart = 49;    // report columns 49 .. 106
constexpr int continuationPart = 58;
constexpr int continuationTrail = 68;

std::string centredOn(int centre, const std::string& text) {
    return blanks(centre - static_cast<int>(text.size()) / 2) + text;
}

std::string subjectFor(const std::string& memberType) {
    if (memberType == "O") return reportText::subjectOrdinary;
    if (memberType == "R") return reportText::subjectRadioClub;
    if (memberType == "N") return reportText::subjectNewMembers;
    return reportText::subjectAllTypes;
}

// A line of the letter as the printer gets it: its text only. Section, member and payment
// fields are data typed elsewhere; a control byte among them (ESC, FF, SI, DC2, NUL, DEL...)
// would reach the printer as a command (a reset, a page thrown, another pitch), so each is
// printed as a blank. The letter's own codes are sent between lines, never through here.
std::string printableLine(std::string text) {
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) c = ' ';
    }
    return text;
}

std::string framedRow(char leftEdge, const std::string& content, char rightEdge) {
    std::string row(1, leftEdge);
    row += content;
    row += rightEdge;
    return row;
}

}  // namespace

void ReportProgram::printReportLetter() {
    Routine guard(*this, "printReportLetter");
    Screen& screen = platform_.screen;

    screen.setColour(colour::white, colour::green);
    screen.locate(16, 33);
    screen.print(reportText::layoutQuestion);
    screen.setBackground(layoutBackground);
    screen.print(reportText::layoutAnswers);

    std::string answer;
    do {
        answer = key::upperCase(platform_.keyboard.readKey());
    } while (answer != "S" && answer != "N");
    const bool eightyColumns = answer == "S";
    const int tableWidth = eightyColumns ? narrowWidth : wideWidth;

    // The whole letter is composed first and handed to the printer in one piece, so a printer
    // that fails leaves nothing half printed behind a report of success.
    std::string job;
    auto sendLine = [&job](const std::string& text) {
        job += printableLine(text);
        job += escp::lineEnd;
    };

    job += escp::initialise;
    if (eightyColumns) job += escp::condensedOn;
    // No line of the letter is wider than 192 characters and the printer takes every line as
    // composed, so there is no output width to set.

    sendLine(blanks(headingIndent) + reportText::acronymLine);
    sendLine(blanks(headingIndent) + reportText::associationName);
    const std::string sectionHeading =
        reportText::sectionPrefix + sectionName + reportText::sectionCodePrefix + sectionCode;
    sendLine(centredOn(sectionCentre, sectionHeading));
    sendLine("");
    sendLine("");

    const Date today = platform_.clock.today();
    char date[16];
    std::snprintf(date, sizeof date, "%02d/%02d/%04d", today.day, today.month, today.year);
    sendLine(sectionPlace + ", " + date);

    sendLine(blanks(recipientIndent) + reportText::recipientTitle);
    sendLine(blanks(recipientIndent) + reportText::recipientName);
    sendLine(blanks(recipientIndent) + reportText::headOfficeStreet);
    sendLine(blanks(recipientIndent) + reportText::headOfficeCity);
    sendLine("");

    job += reportText::subjectLabel;
    const std::string year = decimalText(numberFromText(archiveDirName));
    const std::string subject = reportText::subjectText + year + " " + subjectFor(tables.fieldValue[2]);
    sendLine(subject);

    const std::string& identifier = tables.fieldValue[1];
    sendLine(identifier.empty() ? std::string() : blanks(identifierIndent) + reportText::identifierLabel + identifier);

    if (!eightyColumns) job += escp::condensedOn;
    sendLine("");

    sendLine(framedRow(tableTopLeft, std::string(static_cast<std::size_t>(tableWidth), tableDoubleRule),
                       tableTopRight));
    const std::string header =
        eightyColumns ? textColumns(reportHeader, 2, narrowFirstPart) +
                            textColumns(reportHeader, narrowSecondStart + 1, narrowSecondPart)
                      : textColumns(reportHeader, 2, wideWidth);
    sendLine(framedRow(tableSide, header, tableSide));
    sendLine(framedRow(tableRuleLeft, std::string(static_cast<std::size_t>(tableWidth), tableRule), tableRuleRight));

    for (int k = 1; k <= reportLineCount; ++k) {
        readReportLine(k);
        if (!eightyColumns) {
            sendLine(framedRow(tableSide, textColumns(reportRecord, 1, wideWidth), tableSide));
            continue;
        }
        sendLine(framedRow(tableSide,
                           textColumns(reportRecord, 1, narrowFirstPart) +
                               textColumns(reportRecord, narrowSecondStart, narrowSecondPart),
                           tableSide));
        // Payment lines begin with their progressive number; the closing lines read as 0.
        if (numberFromText(textColumns(reportRecord, 1, 4)) != 0)
            sendLine(framedRow(tableSide,
                               blanks(continuationIndent) +
                                   textColumns(reportRecord, continuationStart, continuationPart) +
                                   blanks(continuationTrail),
                               tableSide));
    }

    sendLine(framedRow(tableBottomLeft, std::string(static_cast<std::size_t>(tableWidth), tableDoubleRule),
                       tableBottomRight));
    if (!eightyColumns) job += escp::condensedOff;
    sendLine("");
    sendLine(reportText::greeting);
    sendLine("");
    sendLine(centredOn(signatureCentre, signatureTitle));
    sendLine(centredOn(signatureCentre, signatureCode + " " + signatureName));
    sendLine("");
    job += blanks(signingLineIndent);
    job += std::string(static_cast<std::size_t>(signingLineLength), tableRule);
    job += escp::formFeed;

    // A printer that makes a document of the letter (a PDF) names it by its subject and section.
    PrintoutInfo info;
    info.title = cp437::toUtf8(printableLine(letterTitle(subject, identifier)));
    info.author = cp437::toUtf8(printableLine(sectionHeading));
    info.creator = reportText::documentCreator + std::string(suiteVersion);
    info.fileNameHint = year + (identifier.empty() ? "" : reportText::fileNameIdentifierMark + identifier);

    refuseDataFilePrinter();
    platform_.printer.print(job, info);
}

void ReportProgram::refuseDataFilePrinter() {
    const Directory& home = platform_.directory;
    std::vector<std::filesystem::path> dataFiles;
    for (const char* name : {fileName::archivePointer, fileName::section, fileName::reportWork})
        if (auto found = home.find(name)) dataFiles.push_back(*found);
    if (auto archive = home.find(archiveDirName)) {
        const Directory archiveDirectory(*archive);
        for (const char* name : {fileName::payments, fileName::paymentIndex})
            if (auto found = archiveDirectory.find(name)) dataFiles.push_back(*found);
    }
    for (const auto& file : dataFiles) {
        if (!platform_.printer.writesInto(file)) continue;
        throw OsError(errorNumber::pathFileAccessError, dataFilePrinterRefusal(file.filename().string(), suiteOutputPolicy()));
    }
}

}  // namespace osv
