#pragma once
// The payments file or the report work file as a CSV table that spreadsheet programs set to
// Italian open without asking: semicolons between cells, decimal comma, UTF-8 with a byte-order
// mark, one header row of Italian column names, amounts as numbers; text that a spreadsheet
// would read as a formula is kept as text. Or as a workbook (.xlsx) with a sheet of the same
// table. The report's totals stand below the table in labelled rows of their own.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace osv::spreadsheetExport {

// The option that writes an unfinished report all the same.
constexpr const char* evenUnfinishedOption = "--anche-incompleto";

// An amount text as a spreadsheet number with a decimal comma ("  31.50" -> "31,50", "-.5" ->
// "-0,5"); nullopt when the text is not a plain decimal number.
std::optional<std::string> decimalCommaNumber(std::string_view amountText);

// Writes FILE (versamen.arc or video2.pro, any case) as CSV into output, or on out when no
// output is given (an output must end in ".csv", so no data file can be written over).
// Amounts that are not numbers stay as text and are counted on err. A report whose lines do
// not make one whole report (a run of PRNQUOTE cut short while rewriting it) is refused with
// nothing written, unless evenUnfinished. Returns a status of dataFiles::status: 1 when the
// table was written but some data was not right.
int exportCsv(const std::filesystem::path& input, const std::optional<std::filesystem::path>& output,
              bool evenUnfinished, std::ostream& out, std::ostream& err);

// Whether this build can write workbooks (the Windows build has no workbook library).
bool workbooksAvailable();

// Writes FILE as a workbook into output (which must end in ".xlsx"): codes as text, amounts
// as numbers shown with two decimals, the header row bold and frozen. Statuses as exportCsv;
// where workbooksAvailable() is false it says so and fails.
int exportXlsx(const std::filesystem::path& input, const std::filesystem::path& output, bool evenUnfinished,
               std::ostream& out, std::ostream& err);

}  // namespace osv::spreadsheetExport
