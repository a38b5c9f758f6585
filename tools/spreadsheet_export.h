#pragma once
// The payments file or the report work file as a CSV table that spreadsheet programs set to
// Italian open without asking: semicolons between cells, decimal comma, UTF-8 with a byte-order
// mark, one header row of Italian column names, amounts as numbers.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace osv::spreadsheetExport {

// An amount text as a spreadsheet number with a decimal comma ("  31.50" -> "31,50", "-.5" ->
// "-0,5"); nullopt when the text is not a plain decimal number.
std::optional<std::string> decimalCommaNumber(std::string_view amountText);

// Writes FILE (versamen.arc or video2.pro, any case) as CSV into output, or on out when no
// output is given (an output must end in ".csv", so no data file can be written over).
// Amounts that are not numbers stay as text and are counted on err. Returns a status of
// dataFiles::status: 1 when the table was written but some data was not right.
int exportCsv(const std::filesystem::path& input, const std::optional<std::filesystem::path>& output,
              std::ostream& out, std::ostream& err);

}  // namespace osv::spreadsheetExport
