// osvdata xlsx: the table of the payments file or the report work file as a workbook, written
// with libxlsxwriter in its constant-memory mode (each row goes to a temporary file as it is
// written), into a new file beside OUT that is renamed into place when whole.

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>


#include "platform/os_error.h"
#include "platform/output_policy.h"
#include "platform/quiet_error_output.h"
#include "platform/system_error_text.h"
#include "suite_data/suite_command_line.h"
#include "suite_data/suite_output_policy.h"
#include "tools/data_files.h"
#include "tools/spreadsheet_export.h"
#include "tools/spreadsheet_table.h"
#include "tools/workbook_application.h"
#include "suite_data/report_labels.h"
#include "suite_data/archive_records.h"
#include "suite_data/suite_names.h"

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

// Paper and margins as an office prints a wide table: A4 across, one page wide however long,
// the header row on top of every page, numbered pages as the letters have them.
constexpr std::uint8_t paperA4 = 9;
constexpr double sideMargin = 0.4, topAndBottomMargin = 0.6;  // inches
constexpr const char* pageFooter = "&Cpag. &P di &N";
// The application the workbook names as its maker (the suite's version follows).
constexpr const char* application = "O.S.V. ";

// What the workbook says of itself, UTF-8.
struct WorkbookProperties {
    std::string title, subject, author;
};

// The section, as the letter's heading names it, from sezione.dat in the folder of the suite's
// data; "" when there is none to read.
std::string sectionHeading(const fs::path& home) {
    const auto found = dataFiles::resolveIgnoringCase(home / fileName::section);
    if (!found) return {};
    std::ifstream in(*found, std::ios::binary);
    std::string record(static_cast<std::size_t>(recordLength::section), '\0');
    if (!in.read(record.data(), static_cast<std::streamsize>(record.size()))) return {};
    const std::string name = dataFiles::trimmed(fieldOf(record, sectionField::sectionName));
    const std::string code = dataFiles::trimmed(fieldOf(record, sectionField::sectionCode));
    if (name.empty() && code.empty()) return {};
    return dataFiles::utf8Of(std::string(reportText::sectionPrefix) + name + reportText::sectionCodePrefix + code);
}

// The payments of a year's archive (its folder is named YEAR.osv) or the last report, of the
// section whose data they are.
WorkbookProperties propertiesOf(const OpenTable& table) {
    WorkbookProperties properties;
    const fs::path folder = table.file.parent_path();
    if (table.source == Source::payments) {
        const std::string archive = folder.filename().string();
        const std::string year = archive.substr(0, workArchive::yearLength);
        const bool isYear = archive.size() == workArchive::yearLength + workArchive::suffix.size() &&
                            year.find_first_not_of("0123456789") == std::string::npos &&
                            dataFiles::lowerCased(archive.substr(workArchive::yearLength)) == workArchive::suffix;
        properties.title = isYear ? "Versamenti delle quote sociali anno " + year : "Versamenti delle quote sociali";
        properties.subject = "I versamenti registrati nell'archivio di lavoro" + (isYear ? " " + archive : std::string());
        properties.author = sectionHeading(folder.parent_path());
    } else {
        properties.title = "Prospetto dei versamenti delle quote sociali";
        properties.subject = "L'ultimo prospetto preparato da PRNQUOTE, con i totali e i ristorni";
        properties.author = sectionHeading(folder);
    }
    return properties;
}

class WorkbookSink : public TableSink {
public:
    WorkbookSink(const fs::path& file, const char* sheetName, const WorkbookProperties& properties)
        : properties_(properties) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        const QuietErrorOutput quiet;
        workbook_ = workbook_new_opt(file.string().c_str(), &options);
        if (!workbook_) return;
        lxw_doc_properties document{};
        document.title = properties_.title.data();
        document.subject = properties_.subject.data();
        document.author = properties_.author.empty() ? nullptr : properties_.author.data();
        keep(workbook_set_properties(workbook_, &document));
        sheet_ = workbook_add_worksheet(workbook_, sheetName);
        if (!sheet_) return;
        worksheet_set_landscape(sheet_);
        worksheet_set_paper(sheet_, paperA4);
        worksheet_fit_to_pages(sheet_, 1, 0);
        worksheet_set_margins(sheet_, sideMargin, sideMargin, topAndBottomMargin, topAndBottomMargin);
        keep(worksheet_repeat_rows(sheet_, 0, 0));
        keep(worksheet_set_footer(sheet_, pageFooter));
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

    WorkbookProperties properties_;
    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format *bold_ = nullptr, *amount_ = nullptr;
    lxw_row_t row_ = 0;
    std::vector<std::size_t> widths_;
    lxw_error error_ = LXW_NO_ERROR;
};

// The library names the workbook's application after another program: the suite's own name is
// written in its place. A file read back other than as written keeps the library's name, as a
// workbook still whole.
void nameTheApplication(const fs::path& workbook, const fs::path& output) {
    std::string zip;
    {
        std::ifstream in(workbook, std::ios::binary);
        zip.assign(std::istreambuf_iterator<char>(in), {});
        if (in.bad()) return;
    }
    if (!setWorkbookApplication(zip, std::string(application) + std::string(suiteVersion))) return;
    // Into the same file, which the beside-write renames into place.
    std::ofstream out(workbook, std::ios::binary | std::ios::trunc);
    out.write(zip.data(), static_cast<std::streamsize>(zip.size()));
    out.close();
    if (!out) throw OsError(errorNumber::diskFull, output.string() + ": la cartella di lavoro non si può completare");
}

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
        WorkbookSink sink(file.partialPath(), table->source == Source::payments ? "Versamenti" : "Prospetto",
                          propertiesOf(*table));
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
        nameTheApplication(file.partialPath(), output);
        file.commit();
    } catch (const OsError& failure) {
        return cannotWrite(failure.detail(), err);
    }
    out << "scritto: " << dataFiles::named(output) << " (" << rowsWrittenText(rows) << ")\n";
    return result;
}

}  // namespace osv::spreadsheetExport
