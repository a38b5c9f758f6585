#include "tools/spreadsheet_export.h"

#include <array>
#include <fstream>
#include <ostream>
#include <sstream>
#include <vector>

#include "platform/os_error.h"
#include "platform/output_policy.h"
#include "suite_data/archive_records.h"
#include "report_program/report_texts.h"
#include "suite_data/suite_output_policy.h"
#include "tools/data_files.h"

namespace fs = std::filesystem;

namespace osv::spreadsheetExport {

namespace {

namespace status = dataFiles::status;

constexpr std::string_view csvExtension = ".csv";
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view rowEnd = "\r\n";

const std::array<const char*, 6> amountNames{"Quota", "Quota sede centrale", "Quota sezione", "Immatricolazione",
                                             "Immatricolazione sede centrale", "Immatricolazione sezione"};

std::string textCell(std::string_view cp437Bytes) {
    std::string cell = "\"";
    for (char c : dataFiles::utf8Of(dataFiles::trimmed(cp437Bytes))) {
        if (c == '"') cell += '"';
        cell += c;
    }
    return cell + "\"";
}

class Table {
public:
    Table(std::string source, std::ostream& err) : source_(std::move(source)), err_(err) {}

    void header(const std::vector<std::string>& names) {
        std::vector<std::string> cells;
        for (const auto& name : names) cells.push_back("\"" + name + "\"");
        row(cells);
    }
    void row(const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) csv_ += ';';
            csv_ += cells[i];
        }
        csv_ += rowEnd;
        ++rows_;
    }
    // An amount cell: a number where the text reads as one, else the text, counted.
    std::string amountCell(std::string_view text, const std::string& where) {
        if (dataFiles::trimmed(text).empty()) return {};
        if (auto number = decimalCommaNumber(text)) return *number;
        ++textAmounts_;
        err_ << "osvdata: " << source_ << ": " << where << ": \"" << dataFiles::utf8Of(dataFiles::trimmed(text))
             << "\" non è un numero: resta come testo\n";
        return textCell(text);
    }
    void fault(const std::string& what) {
        ++faults_;
        note(what);
    }
    void note(const std::string& what) { err_ << "osvdata: " << source_ << ": " << what << '\n'; }

    int finish() {
        if (textAmounts_ > 0) {
            err_ << "osvdata: " << source_ << ": " << textAmounts_
                 << (textAmounts_ == 1 ? " importo non è un numero ed è rimasto come testo: il foglio non lo somma\n"
                                       : " importi non sono numeri e sono rimasti come testo: il foglio non li somma\n");
        }
        return textAmounts_ + faults_ == 0 ? status::fine : status::faultsFound;
    }
    const std::string& csv() const { return csv_; }
    int dataRows() const { return rows_ - 1; }

private:
    std::string source_;
    std::ostream& err_;
    std::string csv_{byteOrderMark};
    int rows_ = 0, textAmounts_ = 0, faults_ = 0;
};

void checkWholeRecords(Table& table, std::size_t size, std::size_t length) {
    if (size % length != 0)
        table.fault("la lunghezza " + std::to_string(size) + " non è un multiplo della lunghezza del record " +
                    std::to_string(length) + ": gli ultimi " + std::to_string(size % length) +
                    " byte sono lasciati fuori, come fanno i programmi");
}

void paymentsTable(Table& table, std::string_view bytes) {
    std::vector<std::string> names{"N. record", "Codice socio", "Nominativo", "Matricola", "Indirizzo", "CAP",
                                   "Comune", "Provincia", "Identificativo versamento", "Tipo socio", "Descrizione"};
    names.insert(names.end(), amountNames.begin(), amountNames.end());
    table.header(names);

    const auto length = static_cast<std::size_t>(recordLength::payment);
    for (std::size_t n = 1; n <= bytes.size() / length; ++n) {
        const std::string_view record = bytes.substr((n - 1) * length, length);
        namespace f = paymentField;
        std::vector<std::string> cells{std::to_string(n)};
        for (TextField field : {f::memberCode, f::memberName, f::membershipNo, f::address, f::postcode, f::town,
                                f::province, f::paymentId, f::memberType, f::description})
            cells.push_back(textCell(fieldOf(record, field)));
        for (std::size_t k = 0; k < 6; ++k)
            cells.push_back(table.amountCell(fieldOf(record, f::amount[k]),
                                             "record " + std::to_string(n) + ", " + amountNames[k]));
        table.row(cells);
    }
    checkWholeRecords(table, bytes.size(), length);
}

// Columns of a report line, counted from 1: where each field of a payment line stands.
struct Column {
    int first, width;
};
constexpr Column progressiveColumn{1, 4};
constexpr std::array<Column, 7> textColumnsBefore{{{6, 8}, {15, 8}, {24, 24}, {49, 28}, {78, 5}, {84, 18}, {104, 2}}};
constexpr Column descriptionColumn{108, 25};
constexpr std::array<Column, 6> amountColumns{{{134, 6}, {144, 6}, {153, 6}, {162, 6}, {171, 6}, {180, 6}}};
constexpr Column identifierColumn{187, 2}, memberTypeColumn{190, 1};
// The summary lines right-align 9-character amounts on the last column of each amount.
constexpr int summaryWidth = 9;

std::string_view part(std::string_view line, Column c) {
    return line.substr(static_cast<std::size_t>(c.first - 1), static_cast<std::size_t>(c.width));
}
std::string_view summaryAmount(std::string_view line, Column under) {
    return part(line, {under.first + under.width - summaryWidth, summaryWidth});
}

void reportTable(Table& table, std::string_view bytes) {
    std::vector<std::string> names{"N. progressivo", "Matricola", "Codice socio", "Nominativo", "Indirizzo",
                                   "CAP",           "Comune",    "Provincia",    "Descrizione"};
    names.insert(names.end(), amountNames.begin(), amountNames.end());
    names.insert(names.end(), {"Identificativo versamento", "Tipo socio"});
    table.header(names);

    const auto length = static_cast<std::size_t>(recordLength::reportLine);
    const std::size_t count = bytes.size() / length;
    const auto labelled = [&](std::string_view line, const char* label) {
        const std::string text(line);
        const auto at = text.find(label);
        return at == std::string::npos ? std::string() : dataFiles::trimmed(text.substr(at, std::string(label).size()));
    };
    bool ended = false;
    std::size_t n = 1;
    for (; n <= count && !ended; ++n) {
        const std::string_view line = bytes.substr((n - 1) * length, length);
        const std::string where = "riga " + std::to_string(n);
        const std::string number = dataFiles::trimmed(part(line, progressiveColumn));
        if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) {
            std::vector<std::string> cells{std::to_string(std::stoi(number))};
            for (Column c : textColumnsBefore) cells.push_back(textCell(part(line, c)));
            cells.push_back(textCell(part(line, descriptionColumn)));
            for (std::size_t k = 0; k < 6; ++k)
                cells.push_back(table.amountCell(part(line, amountColumns[k]), where + ", " + amountNames[k]));
            cells.push_back(textCell(part(line, identifierColumn)));
            cells.push_back(textCell(part(line, memberTypeColumn)));
            table.row(cells);
        } else if (auto totals = labelled(line, reportText::totalsLabel); !totals.empty()) {
            std::vector<std::string> cells{textCell(totals)};
            cells.resize(9);
            for (std::size_t k = 0; k < 6; ++k)
                cells.push_back(table.amountCell(summaryAmount(line, amountColumns[k]), where + ", " + amountNames[k]));
            table.row(cells);
        } else {
            for (const char* label : {reportText::headOfficeLabel, reportText::rebatesLabel}) {
                const std::string text = labelled(line, label);
                if (text.empty()) continue;
                table.row({textCell(text), table.amountCell(summaryAmount(line, amountColumns[5]), where)});
                ended = label == reportText::rebatesLabel;
            }
        }
    }
    if (!ended && count > 0)
        table.fault("il prospetto è incompleto: manca la riga \"" + dataFiles::trimmed(reportText::rebatesLabel) +
                    "\" con cui finisce");
    if (ended && n <= count)
        table.note(std::to_string(count - n + 1) +
                   " righe dopo la fine del prospetto restano da un prospetto precedente più lungo: lasciate fuori");
    checkWholeRecords(table, bytes.size(), length);
}

}  // namespace

std::optional<std::string> decimalCommaNumber(std::string_view amountText) {
    const std::string text = dataFiles::trimmed(amountText);
    std::size_t i = 0;
    std::string sign;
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
    if (whole.empty() && fraction.empty()) return std::nullopt;
    const auto firstSignificant = whole.find_first_not_of('0');
    whole = firstSignificant == std::string::npos ? "0" : whole.substr(firstSignificant);
    return sign + whole + (fraction.empty() ? "" : "," + fraction);
}

int exportCsv(const fs::path& input, const std::optional<fs::path>& output, std::ostream& out, std::ostream& err) {
    const std::string name = dataFiles::lowerCased(input.filename().string());
    const bool payments = name == fileName::payments;
    if (!payments && name != fileName::reportWork) {
        err << "osvdata: " << input.string() << ": csv scrive solo " << fileName::payments << " (i versamenti) o "
            << fileName::reportWork << " (l'ultimo prospetto)\n";
        return status::failed;
    }
    // Never over one of the suite's data files (by name, by a second name, through a link).
    const OutputPolicy& policy = suiteOutputPolicy();
    if (output) {
        const auto refusal = policy.checkToolOutput(*output, csvExtension);
        if (refusal == OutputRefusal::wrongExtension) {
            err << "osvdata: " << OutputPolicy::refusalText(refusal, output->string(), csvExtension) << '\n';
            return status::failed;
        }
        if (refusal != OutputRefusal::none) {
            err << "osvdata: impossibile scrivere " << OutputPolicy::refusalText(refusal, output->string()) << '\n';
            return status::failed;
        }
    }
    const auto found = dataFiles::resolveIgnoringCase(input);
    std::error_code error;
    if (!found || !fs::is_regular_file(*found, error)) {
        err << "osvdata: " << input.string() << ": file non trovato\n";
        return status::failed;
    }
    const auto bytes = dataFiles::readWholeFile(*found);
    if (!bytes) {
        err << "osvdata: " << found->string() << ": il file non si può leggere\n";
        return status::failed;
    }

    Table table(found->string(), err);
    if (payments)
        paymentsTable(table, *bytes);
    else
        reportTable(table, *bytes);
    const int result = table.finish();

    if (!output) {
        out << table.csv();
        out.flush();
        return out ? result : status::failed;
    }
    // Written beside and renamed into place: a failure leaves the file as it was.
    try {
        policy.writeToolOutput(*output, csvExtension, table.csv());
    } catch (const OsError& failure) {
        err << "osvdata: impossibile scrivere " << failure.detail() << '\n';
        return status::failed;
    }
    out << "scritto: " << output->string() << " (" << table.dataRows() << " righe oltre l'intestazione)\n";
    return result;
}

}  // namespace osv::spreadsheetExport
