/*
 * Builds a demo suite home from fixed tables of names, streets, towns and member kinds.
 * demoPayments derives each year's payments by arithmetic on the year, with no randomness, so the
 * same year always gives the same records. demoIndex orders their record numbers by member code.
 * writeDemoSuite refuses a target that exists and is not an empty folder, or that holds suite
 * data. It then writes everything into a hidden BuildFolder beside the target and renames it into
 * place last. If any step throws, BuildFolder's destructor removes the half-built folder.
 */
#include "tools/demo_suite.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <random>
#include <stdexcept>

#include "platform/directory.h"
#include "platform/os_error.h"
#include "platform/system_error_text.h"
#include "suite_data/data_folder.h"
#include "suite_data/suite_output_policy.h"
#include "tools/data_files.h"

namespace fs = std::filesystem;

namespace osv::demo {

namespace {

// Sample data, upper case as the data-entry programs keep it; CP437 bytes where accented.
constexpr std::array<const char*, 23> names{
    "ROSSI MARIO",       "BIANCHI ANNA",     "ZANETTI GIORGIO",  "DE MARCHI LUCIA",  "FAVARO PAOLO",
    "BORTOLIN ELENA",    "CASAGRANDE FRANCO", "MENEGHEL SILVIA", "DAL BEN ROBERTO",  "PIVA GIULIANA",
    "TONON STEFANO",     "VIANELLO CHIARA",  "BERTO LUIGI",      "GASPARINI MARTA",  "COLLE' NICOLO'",
    "SARTOR DAVIDE",     "ZAMBON TERESA",    "POLO ANDREA",      "SCHIAVON RITA",    "FURLAN MATTEO",
    "DA ROS IRENE",      "MARCON ALBERTO",   "PERIN GIOVANNA"};

constexpr std::array<const char*, 10> streets{
    "VIA ROMA 12",         "VIA GARIBALDI 45",     "PIAZZA DEI SIGNORI 3",     "VIA DANTE ALIGHIERI 7",
    "VIALE DELLA VITTORIA 118", "VIA XX SETTEMBRE 22", "VICOLO DEL POZZO 2", "VIA MAZZINI 9/A",
    "VIA CAVOUR 31",       "STRADA DEL MOLINO 14"};

// The postcode and province are kept with their town so the three always agree in a record.
struct Town {
    const char* name;
    const char* postcode;
    const char* province;
};
constexpr std::array<Town, 10> towns{{{"TREVISO", "31100", "TV"},
                                      {"CONEGLIANO", "31015", "TV"},
                                      {"MONTEBELLUNA", "31044", "TV"},
                                      {"VITTORIO VENETO", "31029", "TV"},
                                      {"ODERZO", "31046", "TV"},
                                      {"BASSANO DEL GRAPPA", "36061", "VI"},
                                      {"FELTRE", "32032", "BL"},
                                      {"PADOVA", "35100", "PD"},
                                      {"MESTRE", "30170", "VE"},
                                      {"SAN DONA' DI PIAVE", "30027", "VE"}}};

// The six amounts are doubles, turned into the stored text by amountText.
struct Kind {
    const char* memberType;
    const char* description;
    std::array<double, 6> amounts;  // dues, head office, section; enrolment, head office, section
};
// In every row each total equals head office plus section: 31.5 = 21 + 10.5 for dues, 5 = 3 + 2
// for enrolment.
constexpr std::array<Kind, 7> kinds{{
    {"O", "Rinnovo quota ordinaria", {31.5, 21.0, 10.5, 0, 0, 0}},
    {"O", "Socio familiare", {16.0, 11.0, 5.0, 0, 0, 0}},
    {"R", "Quota Radio Club", {41.0, 28.0, 13.0, 0, 0, 0}},
    {"O", "Socio junior (et\x85 < 18)", {16.0, 11.0, 5.0, 0, 0, 0}},
    {"N", "Nuova iscrizione", {31.5, 21.0, 10.5, 5.0, 3.0, 2.0}},
    {"R", "Radio Club - rinnovo", {41.0, 28.0, 13.0, 0, 0, 0}},
    {"N", "Nuova adesione Radio Club", {41.0, 28.0, 13.0, 5.0, 3.0, 2.0}},
}};

// An amount as the data-entry programs store it: right-aligned in six characters.
std::string amountText(double value) {
    // 31.5 becomes " 31.50" and 0 becomes "  0.00"; a value of 1000 or more would take more than
    // six characters.
    char text[16];
    std::snprintf(text, sizeof text, "%6.2f", value);
    return text;
}

// zeroPadded(174, 6) gives "000174". Longer text is not cut, and max(0, ...) keeps the padding
// count from going negative.
std::string zeroPadded(int value, int width) {
    std::string text = std::to_string(value);
    return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(text.size()))), '0') + text;
}

// Written beside and renamed into place: a full disk never leaves a short file that a second
// run would take for a complete one.
void writeWholeFile(const fs::path& path, const std::string& bytes) {
    // Turns OsError into runtime_error so that writeDemoSuite's callers only deal with the
    // exception types it declares.
    try {
        suiteOutputPolicy().writeSuiteFile(path, bytes);
    } catch (const OsError& failure) {
        throw std::runtime_error("impossibile scrivere " + failure.detail());
    }
}

}  // namespace

SectionFields demoSection() {
    return {"MONTEVERDE", "VE0123", "Monteverde Veneto", "IL PRESIDENTE", "P0001", "Carla Fontanive"};
}

// 2025 gives 22 payments with shift 2 (2025 % 7); 2026 gives 14 with shift 3.
std::vector<PaymentFields> demoPayments(int year) {
    // Each year a different number of payments and a different mix, from the same tables.
    const int count = year % 2 == 1 ? 22 : 14;
    const int shift = year % 7;
    std::vector<PaymentFields> payments;
    for (int i = 0; i < count; ++i) {
        // 5 and 23 are coprime, so up to 23 consecutive i pick different people. With at most 22
        // payments, no person appears twice in a year.
        const int person = (i * 5 + shift) % static_cast<int>(names.size());
        const Town& town = towns[static_cast<std::size_t>((person * 3) % static_cast<int>(towns.size()))];
        const Kind& kind = kinds[static_cast<std::size_t>((i + shift) % static_cast<int>(kinds.size()))];
        // Codes are unique (37 and 211 are coprime) and not in recording order.
        const int code = 100 + (person * 37) % 211;

        PaymentFields p;
        p.memberCode = zeroPadded(code, 6);
        p.memberName = names[static_cast<std::size_t>(person)];
        // A date-like text built from the person: day 1 to 28, month 1 to 12, year 1950 to 2004;
        // person 2 gives "03/03/1964".
        p.unused = zeroPadded(1 + person % 28, 2) + "/" + zeroPadded(1 + person % 12, 2) + "/" +
                   std::to_string(1950 + (person * 7) % 55);
        // Derived from the code, so it is unique too; code 174 gives 192262.
        p.membershipNo = std::to_string(190000 + code * 13);
        p.address = streets[static_cast<std::size_t>((person + i) % static_cast<int>(streets.size()))];
        p.postcode = town.postcode;
        p.town = town.name;
        p.province = town.province;
        // The division is integer division: with 22 payments, i from 0 to 7 gives "01", 8 to 14
        // gives "02", and 15 to 21 gives "03".
        p.paymentId = zeroPadded(1 + i * 3 / count, 2);  // batches "01", "02", "03" in turn
        p.memberType = kind.memberType;
        p.description = kind.description;
        for (std::size_t k = 0; k < 6; ++k) p.amount[k] = amountText(kind.amounts[k]);
        payments.push_back(std::move(p));
    }
    return payments;
}

// Record numbers 1 to n, sorted by the code of payment n - 1. The codes are zero-padded to six
// digits, so comparing them as strings matches their numeric order. Because codes are unique, the
// sort meets no ties.
std::vector<std::int16_t> demoIndex(const std::vector<PaymentFields>& payments) {
    std::vector<std::int16_t> index(payments.size());
    std::iota(index.begin(), index.end(), std::int16_t{1});
    std::stable_sort(index.begin(), index.end(), [&](std::int16_t a, std::int16_t b) {
        return payments[static_cast<std::size_t>(a - 1)].memberCode < payments[static_cast<std::size_t>(b - 1)].memberCode;
    });
    return index;
}

namespace {

// The folder the demo is built in, beside the one it is for and hidden from a listing: it takes
// the final name only once whole. Removed again, with whatever it holds, unless it was moved
// into place.
class BuildFolder {
public:
    // The candidate name is ".<home name>.demo-<6 hex digits>" in home's parent folder; the
    // leading dot hides it from a plain POSIX listing. A name already taken just leads to another
    // try, up to 100; any other error throws at once.
    explicit BuildFolder(const fs::path& home) {
        std::random_device seed;
        std::mt19937 pick(seed());
        for (int tries = 0; tries < 100; ++tries) {
            char suffix[16];
            // Masking to 24 bits makes exactly six hex digits.
            std::snprintf(suffix, sizeof suffix, "%06x", static_cast<unsigned>(pick() & 0xFFFFFF));
            const fs::path candidate = home.parent_path() / ("." + home.filename().string() + ".demo-" + suffix);
            std::error_code error;
            if (fs::create_directory(candidate, error)) {
                path_ = candidate;
                return;
            }
            if (error && error != std::errc::file_exists)
                throw std::runtime_error("impossibile creare la cartella " + dataFiles::named(candidate) + ": " +
                                         systemErrorText(error));
        }
        throw std::runtime_error("impossibile creare una cartella accanto a " + dataFiles::named(home));
    }
    // path_ is empty after moveTo, so a finished demo is kept. Errors are ignored because this
    // also runs while an exception is unwinding.
    ~BuildFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    // Copying is disabled because two copies would each try to remove the same folder.
    BuildFolder(const BuildFolder&) = delete;
    BuildFolder& operator=(const BuildFolder&) = delete;

    const fs::path& path() const { return path_; }

    // Renamed to the final name: a missing one, or an empty folder (which a rename replaces on
    // POSIX systems; on Windows it is removed first). A folder that gained data meanwhile is
    // never touched.
    void moveTo(const fs::path& home) {
        std::error_code error, look;
        fs::rename(path_, home, error);
        // symlink_status keeps a symlink to a folder from being taken for the folder itself. The
        // target is removed only when it is a real, empty folder, and the rename is then tried
        // once more.
        if (error && fs::is_directory(fs::symlink_status(home, look)) && fs::is_empty(home, look) && !look &&
            fs::remove(home, look))
            fs::rename(path_, home, error);
        // error holds the last rename's result: the retry's if one ran, otherwise the first
        // rename's.
        if (error)
            throw std::runtime_error("impossibile mettere la cartella di prova al suo posto, " + dataFiles::named(home) + ": " +
                                     systemErrorText(error));
        // Clearing path_ stops the destructor from deleting the folder that is now in place.
        path_.clear();
    }

private:
    fs::path path_;
};

}  // namespace

WriteResult writeDemoSuite(const fs::path& given) {
    std::error_code error;
    // Made absolute and normalized so that parent_path below names a real folder, even for a
    // relative or "." argument.
    fs::path home = fs::absolute(given, error).lexically_normal();
    if (error) throw std::runtime_error("impossibile trovare la cartella " + dataFiles::named(given) + ": " + systemErrorText(error));
    // A trailing separator leaves an empty file name, so "…/demo/" becomes "…/demo".
    if (!home.has_filename()) home = home.parent_path();
    // A path that exists but is not a folder is a failure, not a refusal.
    if (fs::exists(home, error) && !fs::is_directory(home, error))
        throw std::runtime_error(dataFiles::named(given) + " esiste e non \xC3\xA8 una cartella");
    // Both refusals come before anything is created, so a Refused means nothing was written.
    if (fs::is_directory(home, error)) {
        // Invented payments beside real ones would reach head office in a letter.
        if (const auto data = firstSuiteDataIn(home))
            throw Refused(dataFiles::named(given) + " contiene gi\xC3\xA0 dei dati della Gestione O.S.V. (" + *data +
                          "): la cartella di prova si scrive solo in una cartella nuova o vuota; non \xC3\xA8 stato "
                          "scritto niente");
        if (!fs::is_empty(home, error))
            throw Refused(dataFiles::named(given) + " non \xC3\xA8 vuota: la cartella di prova si scrive solo in una cartella "
                          "nuova o vuota; non \xC3\xA8 stato scritto niente");
    }
    // The parent must exist for BuildFolder to create its sibling there; an existing parent is not
    // an error.
    fs::create_directories(home.parent_path(), error);
    if (error)
        throw std::runtime_error("impossibile creare la cartella " + dataFiles::named(home.parent_path()) + ": " +
                                 systemErrorText(error));

    // From here on, a throw leaves `home` untouched and the build folder removed.
    BuildFolder build(home);
    WriteResult result;
    writeWholeFile(build.path() / fileName::section, demoSection().encode());
    result.written.push_back(fileName::section);
    for (int year : demoYears()) {
        const std::string archive = std::to_string(year) + std::string(workArchive::suffix);
        const fs::path archivePath = build.path() / archive;
        // A false return counts as a failure too: the new build folder holds nothing else, so an
        // existing entry is unexpected.
        if (!fs::create_directory(archivePath, error) || error)
            throw std::runtime_error("impossibile creare la cartella " + dataFiles::named(archivePath) + ": " +
                                     systemErrorText(error));
        const auto payments = demoPayments(year);
        std::string paymentBytes;
        for (const auto& p : payments) paymentBytes += p.encode();
        std::string indexBytes;
        for (auto n : demoIndex(payments)) indexBytes += encodeIndexEntry(n);
        writeWholeFile(archivePath / fileName::payments, paymentBytes);
        writeWholeFile(archivePath / fileName::paymentIndex, indexBytes);
        // The written paths always use "/" and are relative to the home folder.
        result.written.push_back(archive + "/" + fileName::payments);
        result.written.push_back(archive + "/" + fileName::paymentIndex);
    }
    // Renamed only after every file is written, so `home` appears only when complete.
    build.moveTo(home);
    return result;
}

}  // namespace osv::demo
