// osvdata xlsx: the table of the payments file or the report work file as a workbook, written
// with libxlsxwriter in its constant-memory mode (each row goes to a temporary file as it is
// written), into a new file beside OUT that is renamed into place when whole.

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <ostream>
#include <string>
#include <vector>

#include "platform/os_error.h"
#include "platform/output_policy.h"
#include "platform/quiet_error_output.h"
#include "platform/system_error_text.h"
#include "suite_data/suite_output_policy.h"
#include "tools/data_files.h"
#include "tools/spreadsheet_export.h"
#include "tools/spreadsheet_table.h"

namespace fs = std::filesystem;

namespace osv::spreadsheetExport {

namespace {

namespace status = dataFiles::status;

constexpr std::string_view xlsxExtension = ".xlsx";
constexpr double widestColumn = 60;

// Characters of UTF-8 text, as a column's width counts them.
std::size_t charactersOf(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

class WorkbookSink : public TableSink {
public:
    WorkbookSink(const fs::path& file, const char* sheetName) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        const QuietErrorOutput quiet;
        workbook_ = workbook_new_opt(file.string().c_str(), &options);
        if (!workbook_) return;
        sheet_ = workbook_add_worksheet(workbook_, sheetName);
        bold_ = workbook_add_format(workbook_);
        format_set_bold(bold_);
        amount_ = workbook_add_format(workbook_);
        format_set_num_format(amount_, "#,##0.00");
    }
    ~WorkbookSink() override {
        if (!workbook_) return;
        const QuietErrorOutput quiet;
        workbook_close(workbook_);
    }
    WorkbookSink(const WorkbookSink&) = delete;
    WorkbookSink& operator=(const WorkbookSink&) = delete;

    bool started() const { return workbook_ && sheet_ && bold_ && amount_; }

    void row(RowKind kind, const std::vector<Cell>& cells) override {
        const bool heading = kind == RowKind::header || kind == RowKind::summaryHeader;
        // The summary's numbers are amounts; in the table the first column counts records.
        const bool summary = kind == RowKind::summary;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const Cell& cell = cells[i];
            const auto column = static_cast<lxw_col_t>(i);
            std::size_t width = 0;
            switch (cell.kind) {
                case Cell::Kind::empty: break;
                case Cell::Kind::text:
                    // Always as a string: a text that looks like a formula stays text.
                    keep(worksheet_write_string(sheet_, row_, column, cell.value.c_str(), heading ? bold_ : nullptr));
                    width = charactersOf(cell.value);
                    break;
                case Cell::Kind::number: {
                    double value = 0;
                    const char* end = cell.value.data() + cell.value.size();
                    std::from_chars(cell.value.data(), end, value);
                    const bool isAmount = summary || (kind == RowKind::data && i > 0);
                    keep(worksheet_write_number(sheet_, row_, column, value, isAmount ? amount_ : nullptr));
                    width = cell.value.size() + (isAmount ? 3 : 0);
                    break;
                }
            }
            // The summary's long labels would widen the first column: they may run over.
            if (!(summary && i == 0)) {
                if (widths_.size() <= i) widths_.resize(i + 1, 0);
                widths_[i] = std::max(widths_[i], width);
            }
        }
        if (kind == RowKind::header) worksheet_freeze_panes(sheet_, 1, 0);
        ++row_;
    }

    // Sets the columns' widths and writes the file. The library's error, or LXW_NO_ERROR;
    // systemError is the system's code of a failure to write (0 when none is known).
    lxw_error finish(int& systemError) {
        for (std::size_t i = 0; i < widths_.size(); ++i) {
            const double width = std::min(widestColumn, static_cast<double>(widths_[i]) + 2);
            keep(worksheet_set_column(sheet_, static_cast<lxw_col_t>(i), static_cast<lxw_col_t>(i), width, nullptr));
        }
        lxw_error closed = LXW_NO_ERROR;
        {
            // The library says its failures in English, as "[ERROR]" lines: said here in words.
            const QuietErrorOutput quiet;
            errno = 0;
            closed = workbook_close(workbook_);
            systemError = errno;
        }
        workbook_ = nullptr;
        return error_ != LXW_NO_ERROR ? error_ : closed;
    }

private:
    void keep(lxw_error error) {
        if (error_ == LXW_NO_ERROR) error_ = error;
    }

    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format *bold_ = nullptr, *amount_ = nullptr;
    lxw_row_t row_ = 0;
    std::vector<std::size_t> widths_;
    lxw_error error_ = LXW_NO_ERROR;
};

}  // namespace

bool workbooksAvailable() { return true; }

int exportXlsx(const fs::path& input, const fs::path& output, bool evenUnfinished, std::ostream& out,
               std::ostream& err) {
    auto table = openTable("xlsx", input, output, xlsxExtension, evenUnfinished, err);
    if (!table) return status::failed;
    // A sheet has LXW_ROW_MAX rows; the table needs its header and the report its summary too.
    if (table->records() + 6 > LXW_ROW_MAX) {
        err << "osvdata: " << dataFiles::named(table->file) << ": " << table->records()
            << " record non stanno in un foglio di lavoro (al massimo " << LXW_ROW_MAX - 6
            << "): niente è stato scritto; usare osvdata csv\n";
        return status::failed;
    }
    long rows = 0;
    int result = status::fine;
    try {
        suiteOutputPolicy().checkBeforeWriting(output, xlsxExtension);
        BesideOutput file(output);
        WorkbookSink sink(file.partialPath(), table->source == Source::payments ? "Versamenti" : "Prospetto");
        const std::string shown = dataFiles::named(output);
        if (!sink.started()) return cannotWrite(shown + ": la cartella di lavoro non si può creare", err);
        result = writeTable(*table, sink, err, rows);
        int systemError = 0;
        if (const lxw_error error = sink.finish(systemError); error != LXW_NO_ERROR) {
            const std::string cause = systemError != 0 ? nativeSystemErrorText(systemError)
                                                       : "errore " + std::to_string(static_cast<int>(error)) +
                                                             " della libreria xlsxwriter";
            return cannotWrite(shown + ": la cartella di lavoro non \xC3\xA8 stata completata: " + cause, err);
        }
        file.commit();
    } catch (const OsError& failure) {
        return cannotWrite(failure.detail(), err);
    }
    out << "scritto: " << dataFiles::named(output) << " (" << rows << " righe oltre l'intestazione)\n";
    return result;
}

}  // namespace osv::spreadsheetExport
