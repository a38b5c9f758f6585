/*
 * Shows one data file of the suite. showDataFile chooses a Layout from the file's lower-cased name
 * and refuses names it does not know before opening anything. For the report work file it also
 * takes a shared lock and a note about an earlier run. A print-out is read whole and passed to
 * printOutViewer; every other file goes to a Listing. The Listing pulls fixed-length records
 * through RecordStream, so memory stays constant whatever the file size. It runs the show method
 * for the layout's Kind and then reports a cut-short record at the end. Each problem found in the
 * data is written to err and turns the status into faultsFound.
 */
#include "tools/data_viewer.h"

#include <array>
#include <iomanip>
#include <map>
#include <optional>
#include <ostream>
#include <string_view>

#include "platform/directory.h"
#include "platform/os_error.h"
#include "platform/printer.h"
#include "suite_data/archive_records.h"
#include "tools/print_out_viewer.h"
#include "tools/report_lines.h"

namespace fs = std::filesystem;

namespace osv::dataViewer {

namespace {

using dataFiles::utf8Of;

// Picks which show method Listing::show runs; each entry of layouts names one.
enum class Kind { archivePointer, section, payments, paymentIndex, reportWork };

struct Layout {
    const char* name;
    Kind kind;
    int recordLength;
};

// Each name is compared with the lower-cased file name by plain equality, so an entry can match
// only if its name is in lower case.
constexpr std::array<Layout, 5> layouts{{
    {fileName::archivePointer, Kind::archivePointer, recordLength::archivePointer},
    {fileName::section, Kind::section, recordLength::section},
    {fileName::payments, Kind::payments, recordLength::payment},
    {fileName::paymentIndex, Kind::paymentIndex, recordLength::paymentIndex},
    {fileName::reportWork, Kind::reportWork, recordLength::reportLine},
}};

// Pairs a label with the field it reads, so listFields can print either array below with the same
// code.
struct NamedField {
    const char* name;
    TextField field;
};

// Labels as the treasurer names the fields.
constexpr std::array<NamedField, 17> paymentFields{{
    {"Codice socio", paymentField::memberCode},
    {"Nominativo", paymentField::memberName},
    {"(byte 33-42, non usati)", paymentField::unused},
    {"Matricola", paymentField::membershipNo},
    {"Indirizzo", paymentField::address},
    {"CAP", paymentField::postcode},
    {"Comune", paymentField::town},
    {"Provincia", paymentField::province},
    {"Identificativo versamento", paymentField::paymentId},
    {"Tipo socio", paymentField::memberType},
    {"Descrizione", paymentField::description},
    {"Quota", paymentField::amount[0]},
    {"Quota sede centrale", paymentField::amount[1]},
    {"Quota sezione", paymentField::amount[2]},
    {"Immatricolazione", paymentField::amount[3]},
    {"Immatricolazione sede centrale", paymentField::amount[4]},
    {"Immatricolazione sezione", paymentField::amount[5]},
}};

// Printed in this order, under each section record.
constexpr std::array<NamedField, 6> sectionFields{{
    {"Nome della sezione", sectionField::sectionName},
    {"Codice della sezione", sectionField::sectionCode},
    {"Località", sectionField::sectionPlace},
    {"Qualifica di chi firma", sectionField::signatureTitle},
    {"Codice di chi firma", sectionField::signatureCode},
    {"Nome di chi firma", sectionField::signatureName},
}};

// Labels are padded to this many characters (not bytes: "Località" holds a two-byte letter).
constexpr std::size_t labelWidth = 31;

// Shared by two cases in the index check: an entry of 0 or less, and a missing position, which
// PRNQUOTE reads as 0.
constexpr const char* stopsWithBadRecordNumber = "PRNQUOTE si ferma qui con \"Numero del record errato\"";

// Returns true on empty input. showSection rules out an empty file by checking count_ first.
bool allZeroOrBlank(std::string_view bytes) {
    for (char c : bytes)
        if (c != '\0' && c != ' ') return false;
    return true;
}

// A text field for reading: trailing blanks dropped, the rest quoted so leading blanks show.
std::string shown(std::string_view bytes) {
    // Only a non-empty field made wholly of zero bytes is shown as a count, e.g. 5 zeros as "(5
    // byte a zero)". An empty field still goes through the quoted branch and shows as "".
    if (!bytes.empty() && bytes.find_first_not_of('\0') == std::string_view::npos)
        return std::string("(").append(std::to_string(bytes.size())).append(" byte a zero)");
    return std::string("\"").append(utf8Of(trimTrailingBlanks(bytes))).append("\"");
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx). "Località" is 9 bytes but 8
// characters, so it gets 31 - 8 = 23 spaces. A label of 31 characters or more still gets one
// space.
std::string label(const std::string& text) {
    std::size_t characters = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++characters;
    return "  " + text + std::string(characters < labelWidth ? labelWidth - characters : 1, ' ');
}

// `auto` lets the same code take paymentFields (17) and sectionFields (6).
void listFields(std::ostream& out, std::string_view record, const auto& fields) {
    for (const auto& f : fields) out << label(f.name) << shown(fieldOf(record, f.field)) << '\n';
}

std::string recordsText(std::size_t count) { return std::to_string(count) + " record"; }
// Singular only for exactly 1; 0 gives "0 versamenti".
std::string paymentsText(std::size_t count) {
    return count == 1 ? std::string("1 versamento") : std::to_string(count) + " versamenti";
}

// The file listed record by record as it is read, so that a file of any size is shown in
// constant memory; only the first record is kept (the programs read no other).
class Listing {
public:
    // layout_ points into the static layouts array, while file, out and err are references. All
    // three must outlive the Listing, which showDataFile builds and uses in a single expression.
    Listing(const fs::path& path, const Layout& layout, InputFile& file, std::ostream& out, std::ostream& err,
            std::string note = {})
        : path_(path), layout_(layout), file_(file), records_(file, static_cast<std::size_t>(layout.recordLength)),
          out_(out), err_(err), note_(std::move(note)) {}

    // The heading counts only whole records, rounding down; any leftover bytes are reported after
    // the records.
    int show() {
        const auto length = static_cast<std::size_t>(layout_.recordLength);
        const std::uintmax_t size = file_.size();
        out_ << dataFiles::named(path_) << ": " << size << " byte, " << recordsText(size / length) << " da " << length
             << " byte\n";
        if (!note_.empty()) out_ << "nota: " << note_ << '\n';
        switch (layout_.kind) {
            case Kind::archivePointer: showArchivePointer(); break;
            case Kind::section: showSection(); break;
            case Kind::payments: showPayments(); break;
            case Kind::paymentIndex: showPaymentIndex(); break;
            case Kind::reportWork: showReportWork(); break;
        }
        while (records_.next()) ++count_;  // what a listing that stops early leaves unread
        const std::size_t rest = records_.rest().size();
        if (rest != 0) {
            // count_ now counts every whole record, because the loop above reads to the end. So
            // count_ * length + rest is the file's length: with records of 40 bytes, 3 records
            // plus 12 bytes give 132.
            const std::uintmax_t total = count_ * length + rest;
            out_ << "record incompleto in fondo: " << rest << " byte dopo il record " << count_
                 << ", che i programmi non leggono: " << shown(records_.rest()) << '\n';
            fault("la lunghezza " + std::to_string(total) + " non è un multiplo della lunghezza del record " +
                  std::to_string(length) + " (avanzano " + std::to_string(rest) + " byte)");
        }
        // Only fine or faultsFound come from here; failed is decided in showDataFile.
        return faults_ == 0 ? status::fine : status::faultsFound;
    }

private:
    // The next whole record, counted; the first one kept.
    std::optional<std::string_view> next() {
        auto record = records_.next();
        if (!record) return std::nullopt;
        // first_ takes a copy, so it stays usable after later reads have moved the stream on.
        if (++count_ == 1) first_ = *record;
        return record;
    }
    // Each call adds one to faults_, and show() turns any non-zero count into faultsFound.
    void fault(const std::string& what) {
        ++faults_;
        err_ << "osvdata: " << dataFiles::named(path_) << ": " << what << '\n';
    }
    std::optional<fs::path> beside(const std::string& name) const {
        // A bare file name has no parent path, so the current folder is searched.
        const fs::path folder = path_.has_parent_path() ? path_.parent_path() : fs::path(".");
        // The result uses the entry's name as Directory::find returned it, not the name asked for.
        if (auto found = Directory(folder).find(name)) return folder / found->filename();
        return std::nullopt;
    }
    void recordHeading(std::size_t n) {
        // Only record 1 is used by the programs, so later ones are marked as unread but still
        // listed.
        out_ << "record " << n << (n > 1 ? " (non letto: si usa solo il record 1)" : "") << '\n';
    }

    void showArchivePointer() {
        while (const auto record = next()) {
            recordHeading(count_);
            out_ << label("Archivio di lavoro") << shown(*record) << '\n';
        }
        // An empty file or a blank or zeroed first record means no archive has been chosen. This
        // is reported as information, not counted as a fault.
        if (count_ == 0 || allZeroOrBlank(first_)) {
            out_ << "nessun archivio di lavoro scelto\n";
            return;
        }
        const std::string archive = first_;
        // A regular file with the archive's name does not count as present: only a folder does.
        if (auto found = beside(archive); found && fs::is_directory(*found)) {
            out_ << "l'archivio di lavoro " << shown(archive) << " c'è\n";
        } else {
            out_ << "l'archivio di lavoro " << shown(archive)
                 << " non c'è: PRNQUOTE si ferma con \"Percorso di ricerca non trovato\"\n";
            fault("manca l'archivio di lavoro che indica");
        }
    }

    void showSection() {
        while (const auto record = next()) {
            recordHeading(count_);
            listFields(out_, *record, sectionFields);
        }
        // No record at all and a blank first record are both faults. The first case returns early,
        // because allZeroOrBlank would also be true on an empty first_.
        if (count_ == 0) {
            out_ << "nessun record della sezione: la lettera uscirebbe senza nome della sezione e senza firma\n";
            fault("manca il record della sezione");
            return;
        }
        if (allZeroOrBlank(first_)) {
            out_ << "il record 1 è vuoto: la lettera uscirebbe senza nome della sezione e senza firma\n";
            fault("il record della sezione è vuoto");
        }
    }

    // Every payment record is listed and none is marked as unread, unlike the section and archive
    // pointer files.
    void showPayments() {
        while (const auto record = next()) {
            out_ << "record " << count_ << '\n';
            listFields(out_, *record, paymentFields);
        }
    }

    void showPaymentIndex() {
        // paymentCount is the size of the payments file beside this one, divided by the payment
        // record length and rounded down. It stays empty if that file is not found or its size
        // cannot be read; then entries are listed without any range or count checks.
        std::optional<std::size_t> paymentCount;
        if (auto payments = beside(fileName::payments)) {
            std::error_code error;
            const auto size = fs::file_size(*payments, error);
            if (!error) paymentCount = static_cast<std::size_t>(size / recordLength::payment);
        }
        if (paymentCount)
            out_ << "il file " << fileName::payments << " accanto contiene " << paymentsText(*paymentCount) << '\n';
        else
            out_ << "nessun file " << fileName::payments << " accanto: le voci non sono confrontate con i versamenti\n";

        // Once an entry of 0 or less is met, later positions are shown as "non raggiunto" and are
        // not checked any further.
        bool stopped = false;
        // Maps each record number to the first position that named it; a failed emplace marks a
        // duplicate.
        std::map<std::int16_t, std::size_t> firstPlace;
        out_ << "posizione  record\n";
        while (const auto record = next()) {
            const std::size_t i = count_;
            const std::int16_t entry = decodeIndexEntry(*record);
            // The widths 9 and 6 line the numbers up under "posizione" and "record".
            out_ << std::right << std::setw(9) << i << "  " << std::setw(6) << entry;
            // The checks are tried in order: beyond the payment count, after a stop, 0 or less,
            // past the end, duplicate. With 3 payments and entries 2, 0, 3, 1: position 2 faults
            // and stops, position 3 is not reached, and position 4 is not read. An entry past the
            // end never enters firstPlace, so it is not checked for duplicates.
            const bool read = !paymentCount || i <= *paymentCount;
            if (paymentCount && !read) {
                out_ << "  (non letto: oltre il numero dei versamenti)";
            } else if (stopped) {
                out_ << "  (non raggiunto)";
            } else if (entry <= 0) {
                out_ << "  <- 0 o meno: " << stopsWithBadRecordNumber;
                fault("la posizione " + std::to_string(i) + " dell'indice contiene " + std::to_string(entry) +
                      ", che non è un numero di record");
                stopped = true;
            } else if (paymentCount && static_cast<std::size_t>(entry) > *paymentCount) {
                out_ << "  <- oltre la fine del file dei versamenti: letto come un versamento vuoto";
                fault("la posizione " + std::to_string(i) + " dell'indice indica il record " + std::to_string(entry) +
                      " di " + std::to_string(*paymentCount));
            } else if (auto [at, isNew] = firstPlace.emplace(entry, i); !isNew) {
                out_ << "  <- lo stesso versamento della posizione " << at->second << ": elencato due volte";
                fault("le posizioni " + std::to_string(at->second) + " e " + std::to_string(i) +
                      " dell'indice indicano lo stesso versamento");
            }
            out_ << '\n';
        }
        // A short index is a fault only when no bad entry stopped the reading first. With 5
        // payments and 3 entries it says positions 4 to 5 are missing.
        if (paymentCount && !stopped && count_ < *paymentCount) {
            out_ << "mancano le posizioni da " << count_ + 1 << " a " << *paymentCount << ": la posizione "
                 << count_ + 1 << " si legge come 0 e " << stopsWithBadRecordNumber << '\n';
            fault("l'indice ha " + std::to_string(count_) + (count_ == 1 ? " voce per " : " voci per ") +
                  paymentsText(*paymentCount));
        }
    }

    // Every line; where the report ends before the file does, a line between says so.
    void showReportWork() {
        // Only the lines up to the last summary line are the report: PRNQUOTE writes each report
        // over the one before without shortening the file.
        const std::uintmax_t count = file_.size() / static_cast<std::uintmax_t>(layout_.recordLength);
        // Only lines up to and including the end line are summed. Lines after it are printed but
        // skipped.
        reportLines::ReportSums sums;
        bool ended = false;
        while (const auto record = next()) {
            out_ << std::right << std::setw(5) << count_ << "  " << shown(*record) << '\n';
            if (ended) continue;
            sums.add(*record);
            ended = dataFiles::endsReport(*record);
            if (ended && count_ < count)
                out_ << "       ---- qui finisce il prospetto: " << dataFiles::leftoverLinesText(count - count_)
                     << ", e non contano ----\n";
        }
        // A reason here means the report is incomplete. It is shown in the listing and also
        // counted as a fault.
        if (const auto why = sums.unfinished()) {
            out_ << reportLines::unfinishedReport << ": " << *why << '\n';
            fault(std::string(reportLines::unfinishedReport) + ": " + *why);
        }
    }

    fs::path path_;
    const Layout& layout_;
    InputFile& file_;
    dataFiles::RecordStream records_;
    std::ostream& out_;
    std::ostream& err_;
    std::string note_;
    // Raised both by next() and by the draining loop in show(), so after show() it is the total of
    // whole records.
    std::size_t count_ = 0;  // whole records read
    // Empty until the first record is read.
    std::string first_;
    int faults_ = 0;
};

}  // namespace

int showDataFile(const fs::path& path, std::ostream& out, std::ostream& err) {
    // Only the file name part decides the layout, and only after lower-casing, so the folder and
    // the letter case play no part.
    const std::string name = dataFiles::lowerCased(path.filename().string());
    const bool printOut = printOutViewer::isPrintOutName(name);
    const Layout* layout = nullptr;
    for (const auto& l : layouts)
        if (name == l.name) layout = &l;
    // An unknown name fails before the file is opened.
    if (!layout && !printOut) {
        err << "osvdata: " << dataFiles::named(path) << ": non è un file della Gestione O.S.V.; i file noti sono ";
        for (std::size_t k = 0; k < layouts.size(); ++k) err << (k == 0 ? "" : ", ") << layouts[k].name;
        err << " e i file di stampe (*.prn, come " << defaultPrintFileName << ")\n";
        return status::failed;
    }
    fs::path found;
    const auto file = dataFiles::openInput(path, found, err);
    if (!file) return status::failed;
    // Declared outside the try so that the shared lock is held until the function returns,
    // including while the Listing reads.
    RecordFile readLock;
    std::string note;  // said under the listing's first line: not a fault in the data
    // Only the report work file is locked; when PRNQUOTE holds it, nothing is listed.
    if (layout && layout->kind == Kind::reportWork) {
        if (!dataFiles::lockReportForReading(found, readLock)) {
            dataFiles::sayReportBeingRebuilt(found, err);
            return status::failed;
        }
        note = dataFiles::earlierRunNote(found, readLock);
    }
    try {
        if (printOut) {
            // The print-out is read whole, up to longestPrintOut bytes.
            const std::string bytes = file->readAll(dataFiles::longestPrintOut);
            return printOutViewer::showPrintOut(found, bytes, out, err);
        }
        // layout is non-null here: printOut is false, and the check above already returned for a
        // name that is neither.
        return Listing(found, *layout, *file, out, err, note).show();
    } catch (const OsError& failure) {
        err << "osvdata: " << dataFiles::cannotRead(found, failure.detail()) << '\n';
        return status::failed;
    }
}

}  // namespace osv::dataViewer
