#pragma once
// The table that both spreadsheet outputs (CSV, workbook) are written from: the payments file
// or the report work file read a record at a time, so a file of any size is written in
// constant memory, handed on as rows of typed cells.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_file.h"
#include "platform/record_file.h"

namespace osv::spreadsheetExport {

struct Cell {
    enum class Kind { empty, text, number };
    Kind kind = Kind::empty;
    std::string value;  // UTF-8 text, or a number with a decimal point ("-31.50")

    static Cell text(std::string value) { return {Kind::text, std::move(value)}; }
    static Cell number(std::string value) { return {Kind::number, std::move(value)}; }
};

enum class RowKind {
    header,         // the column names
    data,           // a payment or a report line
    gap,            // the empty row between the table and its summary
    summaryHeader,  // names of the summary's amounts
    summary,        // the report's totals, head-office amount and rebates: a label, then amounts
};

// Where the rows go.
class TableSink {
public:
    virtual ~TableSink() = default;
    virtual void row(RowKind kind, const std::vector<Cell>& cells) = 0;
};

enum class Source { payments, report };

// A data file checked and ready to be read: found on disk, and for the report work file its
// lock shared for as long as this lives, so no run of PRNQUOTE rewrites it meanwhile.
struct OpenTable {
    std::filesystem::path file;
    Source source;
    std::uintmax_t size = 0;
    RecordFile readLock;
    std::unique_ptr<InputFile> input;  // read from its start
    // A report whose lines do not make one whole report, written all the same: why.
    std::optional<std::string> unfinished;

    std::uintmax_t records() const;
};

// Checks what `command` (csv, xlsx) was asked to write: FILE one of the two tables, OUT (when
// given) allowed by the output policy with `extension`, FILE a regular file and readable, the
// report not being rebuilt and whole (or evenUnfinished). nullopt, with the reason on err,
// when not.
std::optional<OpenTable> openTable(std::string_view command, const std::filesystem::path& input,
                                   const std::optional<std::filesystem::path>& output, std::string_view extension,
                                   bool evenUnfinished, std::ostream& err);

// Reads the table record by record into the sink; what is wrong in the data goes to err, the
// first few of each kind in full and then a count. Returns a dataFiles::status; dataRows
// counts the rows written besides the header. A read failure raises an OsError.
int writeTable(const OpenTable& table, TableSink& sink, std::ostream& err, long& dataRows);

// What was written besides the header: "1 riga oltre l'intestazione", "N righe ...".
std::string rowsWrittenText(long rows);

// Writing a table into OUT failed or was refused: said on err, status failed.
int cannotWrite(const std::string& detail, std::ostream& err);

}  // namespace osv::spreadsheetExport
