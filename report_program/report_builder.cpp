// PRNQUOTE report builder: the selected payments in index order as 190-character lines of the
// report work file, closed by the column totals, the head office's amount and the rebates.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "report_program/amount_text.h"
#include "suite_data/archive_records.h"
#include "report_program/report_columns.h"
#include "report_program/report_program.h"
#include "report_program/report_texts.h"

namespace osv {

namespace {

constexpr std::size_t lineLength = static_cast<std::size_t>(recordLength::reportLine);

std::string rightJustified(const std::string& text) { return blanks(static_cast<int>(lineLength - text.size())) + text; }

// Columns 1-4: the line's number right-aligned; from five digits on only the last four show.
std::string progressiveNumber(std::int16_t lineNumber) {
    const std::string text = "    " + decimalText(lineNumber);
    return text.substr(text.size() - 4);
}

std::string paymentLine(const std::string& record, std::int16_t lineNumber) {
    namespace f = paymentField;
    std::string line;
    line.reserve(lineLength);
    line += progressiveNumber(lineNumber);
    line += ' ';
    line += fieldOf(record, f::membershipNo);
    line += ' ';
    line += fieldOf(record, f::memberCode);
    line += ' ';
    line += fieldOf(record, f::memberName);
    line += ' ';
    line += fieldOf(record, f::address);
    line += ' ';
    line += fieldOf(record, f::postcode);
    line += ' ';
    line += fieldOf(record, f::town);
    line += " (";
    line += fieldOf(record, f::province);
    line += ") ";
    line += fieldOf(record, f::description);
    line += ' ';
    // Gaps before amount columns 2 to 6.
    constexpr std::array<int, 6> gapBefore{0, 4, 3, 3, 3, 3};
    for (std::size_t k = 0; k < 6; ++k) {
        line += blanks(gapBefore[k]);
        line += fieldOf(record, f::amount[k]);
    }
    line += ' ';
    line += fieldOf(record, f::paymentId);
    line += ' ';
    line += fieldOf(record, f::memberType);
    return line;
}

bool criterionMatches(const std::string& criterion, std::string_view field) {
    return criterion.empty() || field == criterion;
}

}  // namespace

long ReportProgram::paymentCount() const { return paymentsFile_.recordCount(); }

std::int16_t ReportProgram::readIndexEntry(long i) const { return decodeIndexEntry(indexFile_.read(i)); }

std::string ReportProgram::readPaymentRecord(long n) const { return paymentsFile_.read(n); }

void ReportProgram::writeReportLine(long r) { reportFile_.write(r, reportRecord); }

void ReportProgram::readReportLine(long r) { reportRecord = reportFile_.read(r); }

void ReportProgram::buildReport() {
    Routine guard(*this, "buildReport");
    const std::string& identifier = tables.fieldValue[1];
    const std::string& memberType = tables.fieldValue[2];
    const auto nextLine = [this] {
        // The work file numbers its lines with 16 bits: one more than 32,767 is an overflow,
        // not a line.
        if (reportLineCount == std::numeric_limits<std::int16_t>::max())
            throw OsError(errorNumber::overflow, reportText::reportTooLong);
        reportLineCount = static_cast<std::int16_t>(reportLineCount + 1);
    };

    // Readers (osvdata) keep out while the lines are rewritten, so that none reads half an old
    // report and half a new one.
    reportFile_.lockForRewriting();
    struct Rewritten {
        RecordFile& file;
        ~Rewritten() { file.unlockAfterRewriting(); }
    } rewritten{reportFile_};

    reportLineCount = 0;
    columnTotal.fill(0);
    // The most decimal places among the amounts added into each column: the decimal sum has
    // no more, so the total is shown rounded to them.
    std::array<int, 7> places{};

    const long count = paymentCount();
    for (long i = 1; i <= count; ++i) {
        const std::string record = readPaymentRecord(readIndexEntry(i));
        if (!criterionMatches(identifier, fieldOf(record, paymentField::paymentId)) ||
            !criterionMatches(memberType, fieldOf(record, paymentField::memberType)))
            continue;
        nextLine();
        for (std::size_t k = 1; k <= 6; ++k) {
            const NumberReading amount = readNumberText(fieldOf(record, paymentField::amount[k - 1]));
            columnTotal[k] += amount.value;
            places[k] = std::max(places[k], amount.decimalPlaces);
        }
        reportRecord = paymentLine(record, reportLineCount);
        writeReportLine(reportLineCount);
    }

    // Amounts near the largest number add up to infinity (or, the head office's sum of two
    // opposite infinities, to no number at all): the report cannot be closed with them.
    const auto finite = [&](std::size_t a, std::size_t b) { return std::isfinite(columnTotal[a] + columnTotal[b]); };
    for (std::size_t k = 1; k <= 6; ++k)
        if (!std::isfinite(columnTotal[k])) throw OsError(errorNumber::overflow, reportText::totalNotFinite);
    if (!finite(2, 5) || !finite(3, 6)) throw OsError(errorNumber::overflow, reportText::totalNotFinite);

    const auto total = [&](std::size_t k) { return formatTotal(columnTotal[k], places[k]); };
    const auto sumOf = [&](std::size_t a, std::size_t b) {
        return formatTotal(columnTotal[a] + columnTotal[b], std::max(places[a], places[b]));
    };

    nextLine();
    reportRecord = std::string(lineLength, '\xC4');
    writeReportLine(reportLineCount);

    std::string totals = std::string(reportText::totalsLabel) + total(1) + " ";
    for (std::size_t k = 2; k <= 6; ++k) totals += total(k);
    totals += blanks(5);
    nextLine();
    reportRecord = rightJustified(totals);
    writeReportLine(reportLineCount);

    nextLine();
    reportRecord = rightJustified(std::string(64, '\xCD') + blanks(5));
    writeReportLine(reportLineCount);

    nextLine();
    reportRecord = rightJustified(reportText::headOfficeLabel + sumOf(2, 5) + reportText::closingMark);
    writeReportLine(reportLineCount);

    nextLine();
    reportRecord = rightJustified(reportText::rebatesLabel + sumOf(3, 6) + reportText::closingMark);
    writeReportLine(reportLineCount);
}

}  // namespace osv
