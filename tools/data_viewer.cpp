#include "tools/data_viewer.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>
#include <vector>

#include "report_program/archive_records.h"
#include "platform/code_page_437.h"
#include "platform/directory.h"

namespace fs = std::filesystem;

namespace osv::dataViewer {

namespace {

enum class Kind { archivePointer, section, payments, paymentIndex, reportWork };

struct Layout {
    const char* name;
    Kind kind;
    int recordLength;
};

constexpr std::array<Layout, 5> layouts{{
    {fileName::archivePointer, Kind::archivePointer, recordLength::archivePointer},
    {fileName::section, Kind::section, recordLength::section},
    {fileName::payments, Kind::payments, recordLength::payment},
    {fileName::paymentIndex, Kind::paymentIndex, recordLength::paymentIndex},
    {fileName::reportWork, Kind::reportWork, recordLength::reportLine},
}};

struct NamedField {
    const char* name;
    TextField field;
};

constexpr std::array<NamedField, 17> paymentFields{{
    {"memberCode", paymentField::memberCode},
    {"memberName", paymentField::memberName},
    {"(bytes 32-41)", paymentField::unused},
    {"membershipNo", paymentField::membershipNo},
    {"address", paymentField::address},
    {"postcode", paymentField::postcode},
    {"town", paymentField::town},
    {"province", paymentField::province},
    {"paymentId", paymentField::paymentId},
    {"memberType", paymentField::memberType},
    {"description", paymentField::description},
    {"duesAmount", paymentField::amount[0]},
    {"duesHeadOffice", paymentField::amount[1]},
    {"duesSection", paymentField::amount[2]},
    {"enrolmentAmount", paymentField::amount[3]},
    {"enrolmentHeadOffice", paymentField::amount[4]},
    {"enrolmentSection", paymentField::amount[5]},
}};

constexpr std::array<NamedField, 6> sectionFields{{
    {"sectionName", sectionField::sectionName},
    {"sectionCode", sectionField::sectionCode},
    {"sectionPlace", sectionField::sectionPlace},
    {"signatureTitle", sectionField::signatureTitle},
    {"signatureCode", sectionField::signatureCode},
    {"signatureName", sectionField::signatureName},
}};

constexpr const char* stopsWithBadRecordNumber = "PRNQUOTE stops here with \"Numero del record errato\"";

std::string lowerCased(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool allZeroOrBlank(std::string_view bytes) {
    for (char c : bytes)
        if (c != '\0' && c != ' ') return false;
    return true;
}

// A text field for reading: trailing blanks dropped, the rest quoted so leading blanks show;
// zero bytes (from reading past the end of a file) written as \0.
std::string shown(std::string_view bytes) {
    if (!bytes.empty() && bytes.find_first_not_of('\0') == std::string_view::npos)
        return std::string("(").append(std::to_string(bytes.size())).append(" zero bytes)");
    const std::string text = trimTrailingBlanks(bytes);
    std::string result = "\"";
    for (char c : text) {
        if (c == '\0')
            result += "\\0";
        else
            result += cp437::encodeUtf8(cp437::toUnicode(static_cast<std::uint8_t>(c)));
    }
    return result + "\"";
}

// The path as given, or with each missing component matched without regard to case, as data
// copied from DOS often has upper-case names.
std::optional<fs::path> resolveIgnoringCase(const fs::path& path) {
    std::error_code error;
    if (fs::exists(path, error)) return path;
    fs::path current = path.is_absolute() ? path.root_path() : fs::path(".");
    for (const auto& part : path.relative_path()) {
        const fs::path candidate = current / part;
        if (part == "." || part == ".." || fs::exists(candidate, error)) {
            current = candidate;
            continue;
        }
        if (!fs::is_directory(current, error)) return std::nullopt;
        const auto found = Directory(current).find(part.string());
        if (!found) return std::nullopt;
        current = current / found->filename();
    }
    return current;
}

std::optional<std::string> readWholeFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return bytes.str();
}

void listFields(std::ostream& out, std::string_view record, const auto& fields) {
    for (const auto& f : fields)
        out << "  " << std::left << std::setw(20) << f.name << ' ' << shown(fieldOf(record, f.field)) << '\n';
}

class Listing {
public:
    Listing(const fs::path& path, const Layout& layout, std::string bytes, std::ostream& out, std::ostream& err)
        : path_(path), layout_(layout), bytes_(std::move(bytes)), out_(out), err_(err) {}

    int show() {
        const auto length = static_cast<std::size_t>(layout_.recordLength);
        const std::size_t count = bytes_.size() / length;
        out_ << path_.string() << ": " << bytes_.size() << " bytes, " << count << (count == 1 ? " record" : " records")
             << " of " << length << " bytes\n";
        switch (layout_.kind) {
            case Kind::archivePointer: showArchivePointer(); break;
            case Kind::section: showSection(); break;
            case Kind::payments: showPayments(); break;
            case Kind::paymentIndex: showPaymentIndex(); break;
            case Kind::reportWork: showReportWork(); break;
        }
        const std::size_t rest = bytes_.size() % length;
        if (rest != 0) {
            out_ << "trailing partial record: " << rest << " bytes after record " << count
                 << ", not counted by the programs: " << shown(std::string_view(bytes_).substr(count * length))
                 << '\n';
            fault("size " + std::to_string(bytes_.size()) + " is not a multiple of the record length " +
                  std::to_string(length) + " (" + std::to_string(rest) + " bytes left over)");
        }
        return faults_ == 0 ? status::fine : status::faultsFound;
    }

private:
    std::size_t recordCount() const { return bytes_.size() / static_cast<std::size_t>(layout_.recordLength); }
    std::string_view record(std::size_t n) const {
        const auto length = static_cast<std::size_t>(layout_.recordLength);
        return std::string_view(bytes_).substr((n - 1) * length, length);
    }
    void fault(const std::string& what) {
        ++faults_;
        err_ << "osvdata: " << path_.string() << ": " << what << '\n';
    }
    std::optional<fs::path> beside(const std::string& name) const {
        const fs::path folder = path_.has_parent_path() ? path_.parent_path() : fs::path(".");
        if (auto found = Directory(folder).find(name)) return folder / found->filename();
        return std::nullopt;
    }

    void showArchivePointer() {
        for (std::size_t n = 1; n <= recordCount(); ++n) {
            out_ << "record " << n << (n > 1 ? " (not read: only record 1 is used)" : "") << '\n';
            out_ << "  " << std::left << std::setw(20) << "archiveDirName" << ' ' << shown(record(n)) << '\n';
        }
        if (recordCount() == 0 || allZeroOrBlank(record(1))) {
            out_ << "no work archive selected\n";
            return;
        }
        const std::string archive(record(1));
        if (auto found = beside(archive); found && fs::is_directory(*found)) {
            out_ << "work archive " << shown(archive) << " is there\n";
        } else {
            out_ << "work archive " << shown(archive)
                 << " is not there: PRNQUOTE stops with \"Percorso di ricerca non trovato\"\n";
            fault("the work archive it names is missing");
        }
    }

    void showSection() {
        if (recordCount() == 0) out_ << "no section record: PRNQUOTE reads record 1 as zero bytes\n";
        for (std::size_t n = 1; n <= recordCount(); ++n) {
            out_ << "record " << n << (n > 1 ? " (not read: only record 1 is used)" : "") << '\n';
            listFields(out_, record(n), sectionFields);
        }
    }

    void showPayments() {
        for (std::size_t n = 1; n <= recordCount(); ++n) {
            out_ << "record " << n << '\n';
            listFields(out_, record(n), paymentFields);
        }
    }

    void showPaymentIndex() {
        std::optional<std::size_t> paymentCount;
        if (auto payments = beside(fileName::payments)) {
            std::error_code error;
            const auto size = fs::file_size(*payments, error);
            if (!error) paymentCount = static_cast<std::size_t>(size / recordLength::payment);
        }
        if (paymentCount)
            out_ << fileName::payments << " beside it holds " << *paymentCount << " payments\n";
        else
            out_ << "no " << fileName::payments << " beside it: entries not checked against the payments\n";

        bool stopped = false;
        std::map<std::int16_t, std::size_t> firstPlace;
        out_ << " place  record\n";
        for (std::size_t i = 1; i <= recordCount(); ++i) {
            const std::int16_t entry = decodeIndexEntry(record(i));
            out_ << std::right << std::setw(6) << i << "  " << std::setw(6) << entry;
            const bool read = !paymentCount || i <= *paymentCount;
            if (paymentCount && !read) {
                out_ << "  (not read: beyond the payment count)";
            } else if (stopped) {
                out_ << "  (not reached)";
            } else if (entry <= 0) {
                out_ << "  <- 0 or less: " << stopsWithBadRecordNumber;
                fault("index place " + std::to_string(i) + " holds " + std::to_string(entry) +
                      ", not a record number");
                stopped = true;
            } else if (paymentCount && static_cast<std::size_t>(entry) > *paymentCount) {
                out_ << "  <- beyond the payments file: read as a payment of zero bytes";
                fault("index place " + std::to_string(i) + " names record " + std::to_string(entry) +
                      " of " + std::to_string(*paymentCount));
            } else if (auto [at, isNew] = firstPlace.emplace(entry, i); !isNew) {
                out_ << "  <- same payment as place " << at->second << ": listed twice";
                fault("index places " + std::to_string(at->second) + " and " + std::to_string(i) +
                      " name the same payment");
            }
            out_ << '\n';
        }
        if (paymentCount && !stopped && recordCount() < *paymentCount) {
            out_ << "places " << recordCount() + 1 << " to " << *paymentCount << " missing: place "
                 << recordCount() + 1 << " reads as 0 and " << stopsWithBadRecordNumber << '\n';
            fault("the index has " + std::to_string(recordCount()) + " entries for " +
                  std::to_string(*paymentCount) + " payments");
        }
    }

    void showReportWork() {
        out_ << "(only the lines of the last report count; later lines may be left from a longer one)\n";
        for (std::size_t n = 1; n <= recordCount(); ++n) {
            std::string text = shown(record(n));
            out_ << std::right << std::setw(5) << n << "  " << text << '\n';
        }
    }

    fs::path path_;
    const Layout& layout_;
    std::string bytes_;
    std::ostream& out_;
    std::ostream& err_;
    int faults_ = 0;
};

}  // namespace

int showDataFile(const fs::path& path, std::ostream& out, std::ostream& err) {
    const std::string name = lowerCased(path.filename().string());
    const Layout* layout = nullptr;
    for (const auto& l : layouts)
        if (name == l.name) layout = &l;
    if (!layout) {
        err << "osvdata: " << path.string() << ": not a file of the suite; known files:";
        for (const auto& l : layouts) err << ' ' << l.name;
        err << '\n';
        return status::failed;
    }
    const auto found = resolveIgnoringCase(path);
    std::error_code error;
    if (!found || !fs::is_regular_file(*found, error)) {
        err << "osvdata: " << path.string() << ": no such file\n";
        return status::failed;
    }
    auto bytes = readWholeFile(*found);
    if (!bytes) {
        err << "osvdata: " << found->string() << ": cannot be read\n";
        return status::failed;
    }
    return Listing(*found, *layout, std::move(*bytes), out, err).show();
}

}  // namespace osv::dataViewer
