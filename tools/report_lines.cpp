/*
 * Reads fixed-column report lines and checks whether they make one whole report. ReportSums::add
 * takes the lines in order and adds up the six amount columns of each payment line until the first
 * line that holds the totals label. It then compares each sum with the amount right-aligned under
 * that column on the totals line. Lines after the totals are only counted. unfinished reports a
 * missing totals line or the first column that differs.
 */
#include "tools/report_lines.h"

#include <cmath>
#include <cstdio>

#include "platform/number_text.h"
#include "suite_data/report_labels.h"
#include "tools/data_files.h"

namespace osv::reportLines {

const std::array<const char*, 6> amountNames{"Quota", "Quota sede centrale", "Quota sezione", "Immatricolazione",
                                             "Immatricolazione sede centrale", "Immatricolazione sezione"};

namespace {

// A 9-character total holds at most six digits before the point; a larger one loses its
// leading digits on the report, and so cannot be compared.
constexpr double largestShownTotal = 999999.99;
// Totals are shown cut (not rounded) to two decimals.
constexpr double cutToCents = 0.01;

std::string twoDecimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

std::string_view part(std::string_view line, Column c) {
    // A column that starts past the line's end gives an empty view, and substr shortens one that
    // runs past the end.
    const auto first = static_cast<std::size_t>(c.first - 1);
    if (first >= line.size()) return {};
    return line.substr(first, static_cast<std::size_t>(c.width));
}

std::string_view summaryAmount(std::string_view line, Column under) {
    constexpr int summaryWidth = 9;
    // Under {134, 6} the 9-character amount starts at 134+6-9 = 131 and so ends at 139, where the
    // column ends.
    return part(line, {under.first + under.width - summaryWidth, summaryWidth});
}

bool isPaymentLine(std::string_view line) {
    const std::string number = dataFiles::trimmed(part(line, progressiveColumn));
    return !number.empty() && number.find_first_not_of("0123456789") == std::string::npos;
}

std::string labelIn(std::string_view line, std::string_view label) {
    const auto at = line.find(label);
    return at == std::string_view::npos ? std::string() : dataFiles::trimmed(line.substr(at, label.size()));
}

void ReportSums::add(std::string_view line) {
    ++lines_;
    // Once the totals have been seen, later lines are only counted.
    if (totalsSeen_) return;
    if (isPaymentLine(line)) {
        ++paymentLines_;
        for (std::size_t k = 0; k < amountColumns.size(); ++k)
            sums_[k] += readNumberText(part(line, amountColumns[k])).value;
        return;
    }
    if (labelIn(line, reportText::totalsLabel).empty()) return;
    totalsSeen_ = true;
    // The check stops at the first mismatch, so only that column is named.
    for (std::size_t k = 0; k < amountColumns.size() && !mismatch_; ++k) {
        const double sum = sums_[k];
        const double shown = readNumberText(summaryAmount(line, amountColumns[k])).value;
        // A sum that is not finite, or larger than the report can show, cannot be compared and is
        // skipped.
        if (!std::isfinite(sum) || std::fabs(sum) > largestShownTotal) continue;
        // A gap under one cent passes, and the small relative term helps large sums: a sum of
        // 1234.567 shown cut as 1234.56 differs by 0.007 and passes.
        if (std::fabs(shown - sum) < cutToCents + 1e-9 * std::fabs(sum)) continue;
        mismatch_ = std::string("le righe dei versamenti (") + std::to_string(paymentLines_) + ") sommano " +
                    twoDecimals(sum) + " di " + amountNames[k] + ", la riga dei totali dice " + twoDecimals(shown) +
                    ": sono righe di due prospetti diversi (PRNQUOTE fermato mentre lo rifaceva?)";
    }
}

std::optional<std::string> ReportSums::unfinished() const {
    // No lines at all count as whole.
    if (lines_ == 0) return std::nullopt;
    if (!totalsSeen_)
        return std::string("manca la riga dei totali dopo le ") + std::to_string(paymentLines_) +
               " righe dei versamenti (PRNQUOTE fermato mentre lo rifaceva?)";
    return mismatch_;
}

}  // namespace osv::reportLines
