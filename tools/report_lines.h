#pragma once
// The lines of PRNQUOTE's report work file as the tools read them: where each field of a
// payment line stands, the summary lines, and whether the lines make one whole report. A run of
// PRNQUOTE cut short while it rewrites the file leaves the first lines of a new report over the
// rest of the old one, under the old totals (or, the new one being longer, under none): its
// rows then do not add up to its totals line.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace osv::reportLines {

// Columns of a report line, counted from 1.
struct Column {
    int first, width;
};
constexpr Column progressiveColumn{1, 4};
constexpr std::array<Column, 7> textColumnsBefore{{{6, 8}, {15, 8}, {24, 24}, {49, 28}, {78, 5}, {84, 18}, {104, 2}}};
constexpr Column descriptionColumn{108, 25};
constexpr std::array<Column, 6> amountColumns{{{134, 6}, {144, 6}, {153, 6}, {162, 6}, {171, 6}, {180, 6}}};
constexpr Column identifierColumn{187, 2}, memberTypeColumn{190, 1};

std::string_view part(std::string_view line, Column c);
// The summary lines right-align 9-character amounts on the last column of each amount.
std::string_view summaryAmount(std::string_view line, Column under);

// Payment lines begin with their progressive number (0000 after 9999).
bool isPaymentLine(std::string_view line);
// The label where the line holds it (trimmed), else "".
std::string labelIn(std::string_view line, std::string_view label);

// The names of the six amounts, as the tools' tables head them.
extern const std::array<const char*, 6> amountNames;

// Follows the lines of a report in order and tells whether they make one whole report: the
// payment lines' amounts add up, column by column, to its totals line (as PRNQUOTE adds them,
// shown cut to two decimals), and the totals line is there.
class ReportSums {
public:
    // The next line, up to the end of the report (its rebates line).
    void add(std::string_view line);
    // Nothing when the lines make a whole report (or there are none); else why not, in words
    // (UTF-8).
    std::optional<std::string> unfinished() const;

private:
    std::array<double, 6> sums_{};
    long paymentLines_ = 0, lines_ = 0;
    bool totalsSeen_ = false;
    std::optional<std::string> mismatch_;
};

// What the tools say of an unfinished report, before the reason.
constexpr const char* unfinishedReport = "il prospetto non \xC3\xA8 finito";

}  // namespace osv::reportLines
