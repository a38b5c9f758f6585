/*
 * Helpers for a tool that reads the suite's data files. They find a path whose letter case may
 * differ on disk, open it with a message on failure, and read it in fixed-size records. They also
 * turn its bytes and errors into UTF-8 text. For the report file, lockReportForReading opens it
 * and tries a read lock, and earlierRunNote then uses the same held file to describe a report left
 * behind by a failed run.
 */
#include "tools/data_files.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <new>
#include <ostream>
#include <system_error>

#include "platform/ascii.h"
#include "platform/clock.h"
#include "suite_data/report_labels.h"
#include "code_page/code_page_437.h"
#include "platform/directory.h"
#include "platform/os_error.h"
#include "platform/shown_name.h"
#include "platform/system_error_text.h"
#include "suite_data/suite_names.h"
#include "suite_data/suite_output_policy.h"

namespace fs = std::filesystem;

namespace osv::dataFiles {

std::string lowerCased(std::string text) { return ascii::lowerCase(text); }

// If the path does not exist as given, it is walked one part at a time. Dot parts and parts that
// exist are kept, and any other part is replaced by the name that Directory::find returns in the
// folder built so far. The result is empty when that folder is not a directory or find returns
// nothing.
std::optional<fs::path> resolveIgnoringCase(const fs::path& path) {
    std::error_code error;
    if (fs::exists(path, error)) return path;
    // A relative path stays relative, so names are shown as the user typed them.
    fs::path current = path.is_absolute() ? path.root_path() : fs::path();
    for (const auto& part : path.relative_path()) {
        const fs::path candidate = current / part;
        if (part == "." || part == ".." || fs::exists(candidate, error)) {
            current = candidate;
            continue;
        }
        const fs::path folder = current.empty() ? fs::path(".") : current;
        if (!fs::is_directory(folder, error)) return std::nullopt;
        const auto found = Directory(folder).find(part.string());
        if (!found) return std::nullopt;
        current = current / found->filename();
    }
    return current;
}

std::string named(const fs::path& path) { return shownName(path.string()); }

std::string cannotRead(const fs::path& path, const std::string& why) {
    return "impossibile leggere " + named(path) + ": " + why;
}

std::unique_ptr<InputFile> openInput(const fs::path& given, fs::path& found, std::ostream& err) {
    // found is set before opening, so the caller can name the file even when nullptr comes back.
    // An unresolved path falls back to the one given.
    found = resolveIgnoringCase(given).value_or(given);
    try {
        return std::make_unique<InputFile>(found);
    } catch (const OsError& refused) {
        err << "osvdata: " << cannotRead(found, refused.detail()) << '\n';
        return nullptr;
    }
}

std::optional<std::string_view> RecordStream::next() {
    if (ended_) return std::nullopt;
    // A short read ends the stream, and rest_ keeps the bytes of the incomplete last record; a
    // full record resets it to 0. The returned view points into record_, so the next call
    // overwrites it.
    rest_ = file_.readFully(record_.data(), record_.size());
    ended_ = rest_ < record_.size();
    if (ended_) return std::nullopt;
    rest_ = 0;
    return std::string_view(record_);
}

bool lockReportForReading(const fs::path& reportFile, RecordFile& held) {
    try {
        const fs::path folder = reportFile.has_parent_path() ? reportFile.parent_path() : fs::path(".");
        held = RecordFile(Directory(folder), reportFile.filename().string(), recordLength::reportLine);
    } catch (const OsError&) {
        // A report that cannot be opened counts as not locked by another run. held is not assigned
        // then, so earlierRunNote adds nothing unless held was already open.
        return true;
    }
    return held.tryLockForReading();
}

void sayReportBeingRebuilt(const fs::path& reportFile, std::ostream& err) {
    err << "osvdata: " << named(reportFile)
        << ": PRNQUOTE sta rifacendo il prospetto in questo momento; non è stato letto niente: riprovare quando "
           "PRNQUOTE ha finito\n";
}

std::string earlierRunNote(const fs::path& reportFile, RecordFile& held) {
    if (!held.isOpen() || held.heldByAnotherRun()) return {};
    std::string note =
        "è il prospetto di un'esecuzione precedente di PRNQUOTE, finita con un errore (PRNQUOTE lo cancella quando "
        "finisce normalmente, e ora non è aperto)";
    std::error_code error;
    const auto written = fs::last_write_time(reportFile, error);
    std::tm local{};
    if (!error &&
        localTime(std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written)), local)) {
        char when[64];
        std::snprintf(when, sizeof when, "; scritto il %02d/%02d/%04d alle %02d:%02d", local.tm_mday, local.tm_mon + 1,
                      local.tm_year + 1900, local.tm_hour, local.tm_min);
        note += when;
    }
    return note;
}

bool endsReport(std::string_view reportLine) { return reportLine.find(reportText::rebatesLabel) != std::string_view::npos; }

std::string leftoverLinesText(std::uintmax_t count) {
    // The singular wording is used only for exactly 1; a count of 0 gets the plural.
    return count == 1 ? std::string("1 riga dopo la fine del prospetto è un avanzo di un prospetto precedente più lungo "
                                     "(PRNQUOTE scrive ogni prospetto sopra il precedente senza accorciare il file)")
                      : std::to_string(count) +
                            " righe dopo la fine del prospetto sono avanzi di un prospetto precedente più lungo "
                            "(PRNQUOTE scrive ogni prospetto sopra il precedente senza accorciare il file)";
}

std::string utf8Of(std::string_view bytes) {
    std::string result;
    for (char c : bytes) {
        // NUL becomes a visible backslash-0. Every other byte goes through code page 437 into
        // UTF-8.
        if (c == '\0')
            result += "\\0";
        else
            result += cp437::encodeUtf8(cp437::toUnicode(static_cast<std::uint8_t>(c)));
    }
    return result;
}

std::string trimmed(std::string_view text) {
    // Only spaces are trimmed, so "  AB " gives "AB". An empty or all-blank text gives an empty
    // string.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string errorText(const std::exception& error) {
    // The shared table speaks screen text (code page 437): turned back into UTF-8 here.
    if (dynamic_cast<const std::system_error*>(&error) || dynamic_cast<const std::bad_alloc*>(&error))
        return cp437::toUtf8(userText(error));
    return error.what();
}

}  // namespace osv::dataFiles
