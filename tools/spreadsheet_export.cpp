/*
 * Turns one of two data files into table rows handed to a TableSink, and writes them as CSV. The
 * two files are the payments file of fixed-length records and the report work file of fixed-length
 * lines. openTable checks the input's name and the output path, opens the input and, for the
 * report, locks it and reads it once to refuse an unfinished one. writeTable then sends the rows
 * through paymentsTable or reportTable, which share a Faults object that turns amount texts into
 * number cells and reports problems on err. exportCsv joins these: rows go straight to out, or to
 * a file written beside the target and committed at the end.
 */
#include "tools/spreadsheet_export.h"

#include <array>
#include <functional>
#include <utility>
#include <ostream>
#include <vector>

#include "platform/directory.h"
#include "platform/os_error.h"
#include "platform/output_policy.h"
#include "suite_data/report_labels.h"
#include "suite_data/archive_records.h"
#include "suite_data/suite_output_policy.h"
#include "tools/data_files.h"
#include "tools/report_lines.h"
#include "tools/spreadsheet_table.h"

namespace fs = std::filesystem;

namespace osv::spreadsheetExport {

namespace {

namespace status = dataFiles::status;

// Given to the output policy both when the output is opened and again just before writing, so a
// target with another extension is refused.
constexpr std::string_view csvExtension = ".csv";
// The UTF-8 byte order mark, placed at the start of every CSV output by CsvSink's constructor.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view rowEnd = "\r\n";
// Of each kind of fault in the data, this many are told in full; the rest only counted.
constexpr int faultsShownInFull = 5;

// The report's summary lines as the sheet labels them: in euro, said as a spreadsheet says it.
namespace summaryLabel {
constexpr const char* totals = "Totali";
constexpr const char* headOffice = "Importo del Versamento alla Sede Centrale (\u20AC)";
constexpr const char* rebates = "Totale dei Ristorni per la Sezione (\u20AC)";
}  // namespace summaryLabel

using reportLines::amountNames;

// An amount text as a number with a decimal point ("  31.50" -> "31.50", "-.5" -> "-0.5").
std::optional<std::string> decimalNumber(std::string_view amountText) {
    // Spaces around the amount are trimmed away, but a space inside it makes the text fail the
    // loop below.
    const std::string text = dataFiles::trimmed(amountText);
    std::size_t i = 0;
    std::string sign;
    // A '+' is dropped and a '-' kept, so "+3" gives "3".
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) sign = text[i++] == '-' ? "-" : "";
    std::string whole, fraction;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            (point ? fraction : whole) += c;
        else if (c == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    // A sign or a point alone, such as "-" or ".", is not a number.
    if (whole.empty() && fraction.empty()) return std::nullopt;
    // Leading zeros go and an empty whole part becomes "0": "007.20" gives "7.20" and "-.5" gives
    // "-0.5". The fraction keeps its trailing zeros.
    const auto firstSignificant = whole.find_first_not_of('0');
    whole = firstSignificant == std::string::npos ? "0" : whole.substr(firstSignificant);
    return sign + whole + (fraction.empty() ? "" : "." + fraction);
}

// Trims the code page 437 bytes first, then converts them to UTF-8 with dataFiles::utf8Of.
Cell textOf(std::string_view cp437Bytes) { return Cell::text(dataFiles::utf8Of(dataFiles::trimmed(cp437Bytes))); }

// Counts what is wrong in the data and tells it on err, each kind in full only the first few times.
class Faults {
public:
    // source is the file name put before every message on err.
    Faults(std::string source, std::ostream& err) : source_(std::move(source)), err_(err) {}

    // An amount cell: a number where the text reads as one, else the text, counted.
    Cell amount(std::string_view text, const std::function<std::string()>& where) {
        // A blank amount is an empty cell and is not counted as a fault.
        if (dataFiles::trimmed(text).empty()) return {};
        if (auto number = decimalNumber(text)) return Cell::number(*number);
        // Every text amount is counted, but only the first faultsShownInFull are described. where
        // builds the location text only for those.
        if (++textAmounts_ <= faultsShownInFull)
            note(where() + ": \"" + dataFiles::utf8Of(dataFiles::trimmed(text)) + "\" non è un numero: resta come testo");
        return textOf(text);
    }
    // Unlike text amounts, each fault is both counted and told, with no limit.
    void fault(const std::string& what) {
        ++faults_;
        note(what);
    }
    // Writes a message without counting it, for remarks such as lines left out after the report's
    // end.
    void note(const std::string& what) { err_ << "osvdata: " << source_ << ": " << what << '\n'; }

    int finish() {
        if (textAmounts_ > 0) {
            err_ << "osvdata: " << source_ << ": " << textAmounts_
                 << (textAmounts_ == 1 ? " importo non è un numero ed è rimasto come testo: il foglio non lo somma"
                                       : " importi non sono numeri e sono rimasti come testo: il foglio non li somma");
            if (textAmounts_ > faultsShownInFull) err_ << " (indicati sopra solo i primi " << faultsShownInFull << ")";
            err_ << '\n';
        }
        // The status is fine only when no amount stayed text and no fault was counted.
        return textAmounts_ + faults_ == 0 ? status::fine : status::faultsFound;
    }

private:
    std::string source_;
    std::ostream& err_;
    long textAmounts_ = 0, faults_ = 0;
};

// A trailing partial record is reported. For example, size 1005 with length 100 leaves out the
// last 5 bytes.
void checkWholeRecords(Faults& faults, std::uintmax_t size, std::size_t length) {
    if (size % length != 0)
        faults.fault("la lunghezza " + std::to_string(size) + " non è un multiplo della lunghezza del record " +
                     std::to_string(length) + ": gli ultimi " + std::to_string(size % length) +
                     " byte sono lasciati fuori, come fanno i programmi");
}

std::vector<Cell> headerOf(std::vector<std::string> names) {
    std::vector<Cell> cells;
    for (auto& name : names) cells.push_back(Cell::text(std::move(name)));
    return cells;
}

// Writes a header, then one row per record, and returns how many data records were read.
long paymentsTable(const OpenTable& table, TableSink& sink, Faults& faults) {
    std::vector<std::string> names{"N. record", "Codice socio", "Nominativo", "Matricola", "Indirizzo", "CAP",
                                   "Comune", "Provincia", "Identificativo versamento", "Tipo socio", "Descrizione"};
    // The amount headings follow the ten text headings, in the same order as the amount cells
    // pushed for each record.
    names.insert(names.end(), amountNames.begin(), amountNames.end());
    sink.row(RowKind::header, headerOf(names));

    const auto length = static_cast<std::size_t>(recordLength::payment);
    dataFiles::RecordStream reader(*table.input, length);
    long n = 0;
    std::vector<Cell> cells;
    while (const auto record = reader.next()) {
        ++n;
        namespace f = paymentField;
        // The first cell is the record's 1-based position in the file. assign reuses the vector
        // for each record.
        cells.assign({Cell::number(std::to_string(n))});
        for (TextField field : {f::memberCode, f::memberName, f::membershipNo, f::address, f::postcode, f::town,
                                f::province, f::paymentId, f::memberType, f::description})
            cells.push_back(textOf(fieldOf(*record, field)));
        // The six amount fields go through faults.amount. The lambda names the record and the
        // amount only when a message is written.
        for (std::size_t k = 0; k < 6; ++k)
            cells.push_back(faults.amount(fieldOf(*record, f::amount[k]),
                                          [&] { return "record " + std::to_string(n) + ", " + amountNames[k]; }));
        sink.row(RowKind::data, cells);
    }
    // Checked after reading, so any fault about trailing bytes comes after the messages about
    // amounts.
    checkWholeRecords(faults, table.size, length);
    return n;
}

using reportLines::amountColumns;
using reportLines::part;
using reportLines::summaryAmount;

// The report's payment lines as the table; its totals, head-office amount and rebates below it
// in rows of their own, labelled, their amounts in the first columns (which hold text in the
// table), so that a sum of an amount column counts each payment once.
long reportTable(const OpenTable& table, TableSink& sink, Faults& faults) {
    // The column order differs from the payments table: here the amounts come before the
    // identifier and the member type.
    std::vector<std::string> names{"N. progressivo", "Matricola", "Codice socio", "Nominativo", "Indirizzo",
                                   "CAP",           "Comune",    "Provincia",    "Descrizione"};
    names.insert(names.end(), amountNames.begin(), amountNames.end());
    names.insert(names.end(), {"Identificativo versamento", "Tipo socio"});
    sink.row(RowKind::header, headerOf(names));

    const auto length = static_cast<std::size_t>(recordLength::reportLine);
    // The number of whole lines the file's size allows. It is compared with the lines read, to
    // spot an empty file and lines after the end.
    const std::uintmax_t count = table.records();
    // A summary line of the report, by its label; the label the sheet gives it, or "".
    const auto labelled = [](std::string_view line, std::string_view reportLabel, const char* sheetLabel) {
        // A line counts as a summary line when it contains the report's label anywhere in it.
        return line.find(reportLabel) == std::string_view::npos ? std::string() : std::string(sheetLabel);
    };
    dataFiles::RecordStream reader(*table.input, length);
    // ended becomes true on the line that dataFiles::endsReport accepts, and reading stops after
    // that line.
    bool ended = false, summaryStarted = false;
    long rows = 0;
    // The first summary row is preceded by an empty gap row and the summary header. Summary rows
    // are counted in rows, but the header is not.
    const auto summaryRow = [&](std::vector<Cell> cells) {
        if (!summaryStarted) {
            sink.row(RowKind::gap, {});
            std::vector<std::string> summaryNames{"Riepilogo", "Importo"};
            summaryNames.insert(summaryNames.end(), amountNames.begin(), amountNames.end());
            sink.row(RowKind::summaryHeader, headerOf(summaryNames));
            summaryStarted = true;
        }
        sink.row(RowKind::summary, cells);
        ++rows;
    };
    std::uintmax_t n = 0;
    while (!ended) {
        const auto read = reader.next();
        if (!read) break;
        const std::string_view line = *read;
        ++n;
        const auto where = [&] { return "riga " + std::to_string(n); };
        if (reportLines::isPaymentLine(line)) {
            const std::string number = dataFiles::trimmed(part(line, reportLines::progressiveColumn));
            // std::stoi followed by std::to_string drops leading zeros and spaces, so "0012"
            // becomes 12.
            std::vector<Cell> cells{Cell::number(std::to_string(std::stoi(number)))};
            for (reportLines::Column c : reportLines::textColumnsBefore) cells.push_back(textOf(part(line, c)));
            cells.push_back(textOf(part(line, reportLines::descriptionColumn)));
            for (std::size_t k = 0; k < 6; ++k)
                cells.push_back(faults.amount(part(line, amountColumns[k]), [&] { return where() + ", " + amountNames[k]; }));
            cells.push_back(textOf(part(line, reportLines::identifierColumn)));
            cells.push_back(textOf(part(line, reportLines::memberTypeColumn)));
            sink.row(RowKind::data, cells);
            ++rows;
        } else if (auto totals = labelled(line, reportText::totalsLabel, summaryLabel::totals); !totals.empty()) {
            std::vector<Cell> cells{Cell::text(totals), Cell()};
            for (std::size_t k = 0; k < 6; ++k)
                cells.push_back(faults.amount(summaryAmount(line, amountColumns[k]),
                                              [&] { return where() + ", " + amountNames[k]; }));
            summaryRow(std::move(cells));
        } else {
            // The head-office and rebates lines each give one row: their label, then the single
            // amount read at the last amount column, placed under "Importo".
            for (const auto& [label, sheetLabel] : {std::pair{reportText::headOfficeLabel, summaryLabel::headOffice},
                                                    std::pair{reportText::rebatesLabel, summaryLabel::rebates}}) {
                const std::string text = labelled(line, label, sheetLabel);
                if (text.empty()) continue;
                summaryRow({Cell::text(text), faults.amount(summaryAmount(line, amountColumns[5]), where)});
                ended = dataFiles::endsReport(line);
            }
        }
    }
    // The reason openTable found, present only when evenUnfinished let an unfinished report
    // through, is counted as a fault.
    if (table.unfinished) faults.fault(std::string(reportLines::unfinishedReport) + ": " + *table.unfinished);
    // A file that has lines but no closing line is counted as a fault.
    if (!ended && count > 0)
        faults.fault("il prospetto è incompleto: manca la riga \"" + dataFiles::trimmed(reportText::rebatesLabel) +
                     "\" con cui finisce");
    // Lines after the report's end are only noted, so they do not change the status.
    if (ended && n < count)
        faults.note(dataFiles::leftoverLinesText(count - n) + (count - n == 1 ? ": lasciata fuori" : ": lasciate fuori"));
    checkWholeRecords(faults, table.size, length);
    // Both payment rows and summary rows are counted.
    return rows;
}

// The CSV text of a cell. A text that a spreadsheet would take as a formula (=, +, -, @) or
// that some take as the start of one (tab, CR) is shown with an apostrophe before it, so it
// stays text; amounts are numbers and are never changed.
std::string csvCell(const Cell& cell) {
    switch (cell.kind) {
        case Cell::Kind::empty: return {};
        // The decimal point becomes a comma, since cells are separated by ';'. For example,
        // "31.50" becomes 31,50.
        case Cell::Kind::number: {
            std::string number = cell.value;
            if (const auto point = number.find('.'); point != std::string::npos) number[point] = ',';
            return number;
        }
        case Cell::Kind::text: break;
    }
    // Text is always quoted and each '"' is doubled, so a"b becomes "a""b". A leading '=' gives
    // "'=…".
    std::string text = "\"";
    if (!cell.value.empty() && std::string_view("=+-@\t\r").find(cell.value.front()) != std::string_view::npos)
        text += '\'';
    for (char c : cell.value) {
        if (c == '"') text += '"';
        text += c;
    }
    return text + "\"";
}

// Rows as CSV handed on in pieces of bounded size.
class CsvSink : public TableSink {
public:
    // The byte order mark sits in the buffer from the start, so it is written by the first flush
    // even when no row comes.
    explicit CsvSink(std::function<void(std::string_view)> write) : write_(std::move(write)) { text_ = byteOrderMark; }

    void row(RowKind, const std::vector<Cell>& cells) override {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) text_ += ';';
            text_ += csvCell(cells[i]);
        }
        text_ += rowEnd;
        // Rows gather until the buffer reaches 64 KiB. The caller must call flush once at the end
        // for the rest.
        if (text_.size() >= 64 * 1024) flush();
    }
    void flush() {
        // Nothing is written when the buffer is empty, so calling flush twice is harmless.
        if (!text_.empty()) write_(text_);
        text_.clear();
    }

private:
    std::function<void(std::string_view)> write_;
    std::string text_;
};

}  // namespace

// The division truncates, so a trailing partial record is not counted.
std::uintmax_t OpenTable::records() const {
    return size / static_cast<std::uintmax_t>(source == Source::payments ? recordLength::payment : recordLength::reportLine);
}

namespace {

// Reads the whole report once, before anything is written: its lines must make one report.
std::optional<std::string> reportUnfinished(const fs::path& file) {
    // Stops after the first line carrying the rebates label, which is the line that ends the
    // report. ReportSums decides whether what came before makes a finished report.
    InputFile input(file);
    dataFiles::RecordStream lines(input, static_cast<std::size_t>(recordLength::reportLine));
    reportLines::ReportSums sums;
    while (const auto line = lines.next()) {
        sums.add(*line);
        if (!reportLines::labelIn(*line, reportText::rebatesLabel).empty()) break;
    }
    return sums.unfinished();
}

}  // namespace

std::optional<OpenTable> openTable(std::string_view command, const fs::path& input, const std::optional<fs::path>& output,
                                   std::string_view extension, bool evenUnfinished, std::ostream& err) {
    // The name is lowercased before it is compared, so the file name's letter case does not
    // matter.
    const std::string name = dataFiles::lowerCased(input.filename().string());
    const bool payments = name == fileName::payments;
    if (!payments && name != fileName::reportWork) {
        err << "osvdata: " << dataFiles::named(input) << ": " << command << " scrive solo " << fileName::payments
            << " (i versamenti) o " << fileName::reportWork << " (l'ultimo prospetto)\n";
        return std::nullopt;
    }
    // Never over one of the suite's data files (by name, by a second name, through a link).
    if (output) {
        // A wrong extension gets its own message with the expected extension. Every other refusal
        // goes through cannotWrite.
        const auto refusal = suiteOutputPolicy().checkToolOutput(*output, extension);
        if (refusal == OutputRefusal::wrongExtension) {
            err << "osvdata: " << OutputPolicy::refusalText(refusal, output->string(), extension) << '\n';
            return std::nullopt;
        }
        if (refusal != OutputRefusal::none) {
            cannotWrite(OutputPolicy::refusalText(refusal, output->string()), err);
            return std::nullopt;
        }
    }
    OpenTable table{{}, payments ? Source::payments : Source::report, 0, {}, nullptr, std::nullopt};
    // A null stream means opening failed, and nothing further is done.
    table.input = dataFiles::openInput(input, table.file, err);
    if (!table.input) return std::nullopt;
    table.size = table.input->size();
    // While the report is locked for reading, it is taken as being rebuilt when the lock cannot be
    // had.
    if (!payments && !dataFiles::lockReportForReading(table.file, table.readLock)) {
        dataFiles::sayReportBeingRebuilt(table.file, err);
        return std::nullopt;
    }
    if (!payments) {
        // The completeness pass reads the whole file and can throw OsError, which is turned into a
        // read message.
        try {
            table.unfinished = reportUnfinished(table.file);
        } catch (const OsError& failure) {
            err << "osvdata: " << dataFiles::cannotRead(table.file, failure.detail()) << '\n';
            return std::nullopt;
        }
        // An unfinished report writes nothing unless evenUnfinishedOption was given. In that case
        // the reason is kept and counted as a fault by reportTable.
        if (table.unfinished && !evenUnfinished) {
            err << "osvdata: " << dataFiles::named(table.file) << ": " << reportLines::unfinishedReport << ": "
                << *table.unfinished << ".\n"
                << "osvdata: non è stato scritto niente: rifare il prospetto con PRNQUOTE, oppure aggiungere "
                << evenUnfinishedOption << " per scriverlo com'è\n";
            return std::nullopt;
        }
    }
    if (!payments)
        if (const std::string note = dataFiles::earlierRunNote(table.file, table.readLock); !note.empty())
            err << "osvdata: " << dataFiles::named(table.file) << ": " << note << '\n';
    // The table carries the open input and, for the report, the read lock taken above in
    // table.readLock.
    return table;
}

// dataRows receives the count of rows after the header, and the returned value is the Faults
// status.
int writeTable(const OpenTable& table, TableSink& sink, std::ostream& err, long& dataRows) {
    Faults faults(dataFiles::named(table.file), err);
    dataRows = table.source == Source::payments ? paymentsTable(table, sink, faults) : reportTable(table, sink, faults);
    return faults.finish();
}

std::string rowsWrittenText(long rows) {
    // Italian singular for 1, plural otherwise.
    return rows == 1 ? std::string("1 riga oltre l'intestazione") : std::to_string(rows) + " righe oltre l'intestazione";
}

int cannotWrite(const std::string& detail, std::ostream& err) {
    // Returns status::failed, so callers can return its result directly.
    err << "osvdata: impossibile scrivere " << detail << '\n';
    return status::failed;
}

// Like decimalNumber, but with a decimal comma: "-.5" gives "-0,5".
std::optional<std::string> decimalCommaNumber(std::string_view amountText) {
    auto number = decimalNumber(amountText);
    if (number)
        if (const auto point = number->find('.'); point != std::string::npos) (*number)[point] = ',';
    return number;
}

int exportCsv(const fs::path& input, const std::optional<fs::path>& output, bool evenUnfinished, std::ostream& out,
              std::ostream& err) {
    auto table = openTable("csv", input, output, csvExtension, evenUnfinished, err);
    if (!table) return status::failed;
    long rows = 0;
    int result = status::fine;
    // Without an output path the CSV goes to out as each 64 KiB piece is flushed. A read failure
    // partway through can leave partial output there.
    if (!output) {
        CsvSink sink([&](std::string_view text) { out.write(text.data(), static_cast<std::streamsize>(text.size())); });
        try {
            result = writeTable(*table, sink, err, rows);
        } catch (const OsError& failure) {
            err << "osvdata: " << failure.detail() << '\n';
            return status::failed;
        }
        // The last piece is flushed, and a failed out stream turns the result into status::failed.
        sink.flush();
        out.flush();
        return out ? result : status::failed;
    }
    // Written beside and renamed into place: a failure leaves the file as it was.
    try {
        // The output policy is checked again just before writing, inside the try.
        suiteOutputPolicy().checkBeforeWriting(*output, csvExtension);
        // commit comes only after every row and the final flush. An exception before it skips the
        // commit and leaves the target untouched.
        BesideOutput file(*output);
        CsvSink sink([&](std::string_view text) { file.write(text); });
        result = writeTable(*table, sink, err, rows);
        sink.flush();
        file.commit();
    } catch (const OsError& failure) {
        return cannotWrite(failure.detail(), err);
    }
    // The summary is told only after commit. result can still be faultsFound even though the file
    // was written.
    out << "scritto: " << dataFiles::named(*output) << " (" << rowsWrittenText(rows) << ")\n";
    return result;
}

}  // namespace osv::spreadsheetExport
