// `osvdata csv` over any content of the payments file or the report work file, in a temporary
// directory: the table is written (never failing on what the records hold), its text is UTF-8
// with no control character but the rows' own CR LF, every row parses as semicolon-separated
// cells, and no cell can be taken by a spreadsheet for a formula: text that begins as one
// carries its apostrophe, and a cell beginning with "-" is a number.
// Input: one byte choosing the file (even: versamen.arc, odd: video2.pro), then its bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/text_checks.h"
#include "suite_data/suite_names.h"
#include "testing/files.h"
#include "tools/data_files.h"
#include "tools/spreadsheet_export.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

bool isNumber(const std::string& cell) {
    std::size_t i = cell[0] == '-' ? 1 : 0;
    bool digits = false, comma = false;
    for (; i < cell.size(); ++i) {
        if (cell[i] >= '0' && cell[i] <= '9') {
            digits = true;
        } else if (cell[i] == ',' && !comma) {
            comma = true;
        } else {
            return false;
        }
    }
    return digits;
}

// One row's cells, quotes taken off; nullopt when its quotes do not pair up.
std::optional<std::vector<std::string>> cellsOf(const std::string& row) {
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const char c = row[i];
        if (quoted) {
            if (c != '"') {
                cells.back() += c;
            } else if (i + 1 < row.size() && row[i + 1] == '"') {
                cells.back() += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"' && cells.back().empty()) {
            quoted = true;
        } else if (c == ';') {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    if (quoted) return std::nullopt;
    return cells;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string name = data[0] % 2 == 0 ? osv::fileName::payments : osv::fileName::reportWork;

    // One folder for the whole run; the input before's file is written over.
    static const osv::testing::TemporaryDirectory folder;
    const auto path = folder.path() / name;
    osv::testing::writeBytes(path, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));

    std::ostringstream out, err;
    // Written even when the report's lines do not make a whole report: the rows are what is fuzzed.
    const int status = osv::spreadsheetExport::exportCsv(path, std::nullopt, true, out, err);
    check(status == osv::dataFiles::status::fine || status == osv::dataFiles::status::faultsFound);
    osv::fuzz::checkShownText(err.str());

    const std::string csv = out.str();
    check(csv.starts_with("\xEF\xBB\xBF"));
    std::string text = csv.substr(3);
    check(text.empty() || text.ends_with("\r\n"));
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string row = text.substr(start, end - start);
        std::string shown = row;
        shown += '\n';
        osv::fuzz::checkShownText(shown);  // no CR, LF or other control byte inside a row
        const auto cells = cellsOf(row);
        check(cells.has_value());
        for (const std::string& cell : *cells) {
            if (cell.empty()) continue;
            check(cell[0] != '=' && cell[0] != '+' && cell[0] != '@');
            if (cell[0] == '-') check(isNumber(cell));
        }
    }
    check(start == text.size());
    return 0;
}
