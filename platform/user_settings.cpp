/*
 * Reads, checks and edits the user's settings file of [section] and name = value lines, keeping
 * its text line by line. SettingsText::parse splits the text into lines_, and reread walks them
 * once. It fills values_ or stops at the first line it cannot take, recording that line's number
 * and a reason for the user. Each setter goes through set, which edits lines_ in place and then
 * calls reread, so values_ and the fault follow every edit. readUserSettings and loadSettingsText
 * get their bytes through settingsBytes, which refuses non-regular and oversized files;
 * saveSettingsText creates the folder and hands the text to the output policy.
 */
#include "platform/user_settings.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/ascii.h"
#include "platform/os_error.h"
#include "platform/output_policy.h"
#include "platform/system_error_text.h"

namespace osv {

namespace {

namespace settingsText {
// These are the reasons reread attaches to a line, plus the fragments that readUserSettings and
// settingsBytes join into a message; the ones starting with ": " or ", " are meant to follow a
// path.
constexpr const char* notUnderstood = "riga non compresa: ci si aspetta [sezione] oppure nome = valore";
inline std::string unknownSection(std::string_view name) {
    return "sezione sconosciuta [" + std::string(name) + "] (le sezioni sono [stampa] e [cartella])";
}
inline std::string outsideSections(std::string_view name) {
    return "\"" + std::string(name) + "\" sta fuori da ogni sezione: va sotto [stampa] o [cartella]";
}
inline std::string unknownName(std::string_view name, std::string_view section) {
    return "nome sconosciuto \"" + std::string(name) + "\" nella sezione [" + std::string(section) + "]";
}
inline std::string givenTwice(std::string_view name) {
    return "\"" + std::string(name) + "\" \xC3\xA8 gi\xC3\xA0 dato a una riga precedente";
}
// The range in this text must agree with the bounds wholeSeconds checks, 1 and
// userSetting::longestWait.
constexpr const char* badWait = "\"attesa\" vuole un numero intero di secondi da 1 a 86400";
constexpr const char* badYesNo = "\"apri_pdf\" vuole s\xC3\xAC o no";
constexpr const char* emptyFolder = "\"dati\" vuole il percorso di una cartella";
constexpr const char* atLine = ", riga ";
constexpr const char* notAFile = ": non \xC3\xA8 un file di testo";
constexpr const char* tooLarge = ": \xC3\xA8 troppo grande per un file di impostazioni";
constexpr const char* unreadable = ": non si pu\xC3\xB2 leggere: ";
constexpr const char* folderNotMade = ": la cartella delle impostazioni non si pu\xC3\xB2 creare: ";
}  // namespace settingsText

// A settings file is a few lines; anything far larger is not one.
constexpr std::uintmax_t largestSettingsFile = 64 * 1024;

// Only spaces and tabs are stripped. parse has already dropped the carriage return, and any other
// character stays part of the text.
std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Names compare without regard to ASCII case, so a header [Stampa] matches stampa.
bool sameName(std::string_view a, std::string_view b) { return ascii::lowerCase(a) == ascii::lowerCase(b); }

// A path written in the file (UTF-8), in double quotes or not.
std::filesystem::path pathFromText(std::string_view text) {
    // One pair of enclosing quotes is removed, and only when both ends have one; a lone quote
    // stays. The bytes go in as a u8string, so the path is taken as UTF-8 whatever the system code
    // page.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// This reverses pathFromText. A path with a space at either end, such as " spazi ", is written
// inside double quotes, because trimmed would otherwise drop those blanks when the line is parsed
// again; tabs are not checked.
std::string textOfPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    std::string plain(text.begin(), text.end());
    // Blanks at either end would be lost when the line is read back: keep them in quotes.
    if (!plain.empty() && (plain.front() == ' ' || plain.back() == ' ')) plain = '"' + plain + '"';
    return plain;
}

// Takes digits only, at most six, so the long cannot overflow before the range check. "86401"
// parses and is refused by the upper bound. "1e3" fails at the e, "-5" fails at its first
// character, and an empty text fails at once.
std::optional<long> wholeSeconds(std::string_view text) {
    if (text.empty() || text.size() > 6) return std::nullopt;
    long seconds = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        seconds = seconds * 10 + (c - '0');
    }
    if (seconds < 1 || seconds > userSetting::longestWait) return std::nullopt;
    return seconds;
}

// Three spellings of yes and the single "no" are accepted after ASCII lowering, so "SI" gives
// true. Any other text gives nothing, and reread reports badYesNo.
std::optional<bool> yesOrNo(std::string_view text) {
    const std::string lower = ascii::lowerCase(text);
    if (lower == "si" || lower == "s\xC3\xAC" || lower == "s\xC3\x8C") return true;
    if (lower == "no") return false;
    return std::nullopt;
}

// A line's section header without its brackets, or nothing.
std::optional<std::string_view> sectionOf(std::string_view line) {
    // The brackets must open and close the whole trimmed line, so "[ stampa ]" gives "stampa".
    // "[stampa] # nota" is not a header and, having no =, is later refused as not understood.
    line = trimmed(line);
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
    return trimmed(line.substr(1, line.size() - 2));
}

struct NameAndValue {
    std::string_view name, value;
};

// The line is split at the first =, so a value may itself contain =. The name may come back empty,
// and reread refuses that.
std::optional<NameAndValue> nameAndValueOf(std::string_view line) {
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return NameAndValue{trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1))};
}

// A comment marker counts only as the first character after blanks; a # or ; later in the line is
// part of the value.
bool isCommentOrBlank(std::string_view line) {
    line = trimmed(line);
    return line.empty() || line.front() == '#' || line.front() == ';';
}

}  // namespace

// Lines end at \n, with one trailing \r removed, so CRLF and LF text give the same lines. A final
// \n adds no empty last line. Example: "a\r\nb\n" gives "a" then "b", and the loop stops once
// nothing is left.
SettingsText SettingsText::parse(std::string_view text) {
    SettingsText settings;
    // A byte-order mark, as some editors write it, is not part of the first line.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // lines_ keeps each line as written, so text() gives the user's comments and blank lines
        // back.
        settings.lines_.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    settings.reread();
    return settings;
}

// Rebuilds values_ and the fault from lines_ alone, dropping the earlier values first, so it can
// run after any edit.
void SettingsText::reread() {
    values_ = {};
    fault_.reset();
    std::string section;
    std::vector<std::string> seen;
    // Only the first reason is kept, and the loop condition stops right after it, so the fault
    // names the earliest bad line, counted from 1.
    const auto fail = [this](std::size_t index, std::string reason) {
        if (!fault_) fault_ = SettingsFault{static_cast<int>(index + 1), std::move(reason)};
    };
    for (std::size_t index = 0; index < lines_.size() && !fault_; ++index) {
        const std::string_view line = lines_[index];
        if (isCommentOrBlank(line)) continue;
        if (const auto header = sectionOf(line)) {
            // The section is lowered once here, so later comparisons with the userSetting names
            // are exact. An unknown header fails on its own line.
            section = ascii::lowerCase(*header);
            if (section != userSetting::printingSection && section != userSetting::folderSection)
                fail(index, settingsText::unknownSection(*header));
            continue;
        }
        const auto entry = nameAndValueOf(line);
        // A line without =, or with nothing before it (such as "= pdf:"), is not understood.
        if (!entry || entry->name.empty()) {
            fail(index, settingsText::notUnderstood);
            continue;
        }
        if (section.empty()) {
            fail(index, settingsText::outsideSections(entry->name));
            continue;
        }
        const std::string name = ascii::lowerCase(entry->name);
        // The key joins section and name. A header repeated later is allowed, but a name given
        // again under it still counts as a repeat and fails on its own line.
        const std::string key = section + "/" + name;
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
            fail(index, settingsText::givenTwice(entry->name));
            continue;
        }
        seen.push_back(key);
        if (section == userSetting::printingSection && name == userSetting::destination) {
            // Any value, empty included, is taken as the destination.
            values_.printerDestination = std::string(entry->value);
        } else if (section == userSetting::printingSection && name == userSetting::wait) {
            if (const auto seconds = wholeSeconds(entry->value))
                values_.printerWait = std::chrono::seconds(*seconds);
            else
                fail(index, settingsText::badWait);
        } else if (section == userSetting::printingSection && name == userSetting::openPdf) {
            if (const auto open = yesOrNo(entry->value))
                values_.openPdf = *open;
            else
                fail(index, settingsText::badYesNo);
        } else if (section == userSetting::folderSection && name == userSetting::dataFolder) {
            // An empty value or a bare pair of quotes is refused, since pathFromText would turn
            // either into an empty path.
            if (entry->value.empty() || entry->value == "\"\"")
                fail(index, settingsText::emptyFolder);
            else
                values_.dataFolder = pathFromText(entry->value);
        } else {
            // Also reached for a known name under the other section, such as destinazione under
            // [cartella].
            fail(index, settingsText::unknownName(entry->name, section));
        }
    }
}

// Edits the text, not values_. The first non-comment line with a matching name under a matching
// header is replaced, or erased when value is empty. Otherwise a new line is added, either in the
// matching section or in a new section appended at the end.
void SettingsText::set(std::string_view section, std::string_view name, const std::optional<std::string>& value) {
    // The line is always written as "name = value", whatever spacing the replaced line had.
    const std::string line = value ? std::string(name) + " = " + *value : std::string();
    std::optional<std::size_t> header, lastInSection;
    bool inSection = false;
    for (std::size_t index = 0; index < lines_.size(); ++index) {
        // Every header sets inSection afresh, so a later section with another name is never
        // searched; header remembers only the first matching header.
        if (const auto found = sectionOf(lines_[index])) {
            inSection = sameName(*found, section);
            if (inSection && !header) header = index;
            continue;
        }
        if (!inSection) continue;
        // Comments and blanks do not move lastInSection, so a new line lands right after the last
        // real line and before any trailing blank or comment, as apri_pdf does after "attesa = 60"
        // in the tests.
        if (!isCommentOrBlank(lines_[index])) lastInSection = index;
        const auto entry = nameAndValueOf(lines_[index]);
        // Commented-out lines are skipped even when they mention the name, so such a line is never
        // replaced or erased.
        if (entry && sameName(entry->name, name) && !isCommentOrBlank(lines_[index])) {
            if (value)
                lines_[index] = line;
            else
                lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
            // The early return skips the insertion below; reread still runs so values_ matches the
            // changed line.
            reread();
            return;
        }
    }
    // Clearing a setting that is not present changes nothing.
    if (!value) return;
    if (header) {
        // Example: a header at index 1 and a last setting at index 4 put the new line at index 5;
        // a section with only its header gets the line right after it.
        const std::size_t after = lastInSection ? *lastInSection : *header;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after + 1), line);
    } else {
        // A blank line separates the new section from a non-blank last line; an empty text gets no
        // leading blank.
        if (!lines_.empty() && !trimmed(lines_.back()).empty()) lines_.emplace_back();
        // The header is written in the spelling the caller passes.
        lines_.push_back("[" + std::string(section) + "]");
        lines_.push_back(line);
    }
    reread();
}

void SettingsText::setPrinterDestination(const std::optional<std::string>& value) {
    set(userSetting::printingSection, userSetting::destination, value);
}

// The wait is written as its count of seconds. A count outside 1 to 86400 is still written, and
// reread then reports it on that line.
void SettingsText::setPrinterWait(const std::optional<std::chrono::seconds>& value) {
    set(userSetting::printingSection, userSetting::wait,
        value ? std::optional<std::string>(std::to_string(value->count())) : std::nullopt);
}

// true is written as "si", one of the spellings yesOrNo reads back.
void SettingsText::setOpenPdf(const std::optional<bool>& value) {
    set(userSetting::printingSection, userSetting::openPdf,
        value ? std::optional<std::string>(*value ? "si" : "no") : std::nullopt);
}

// textOfPath quotes a path with blanks at either end so that it survives the next reread.
void SettingsText::setDataFolder(const std::optional<std::filesystem::path>& value) {
    set(userSetting::folderSection, userSetting::dataFolder,
        value ? std::optional<std::string>(textOfPath(*value)) : std::nullopt);
}

// line is the 1-based number a fault reports, and numbers outside the text are ignored. The marker
// and the note go before the line's own text, which stays visible to the user, and reread then
// skips the line as a comment.
void SettingsText::commentOut(int line, std::string_view note) {
    if (line < 1 || static_cast<std::size_t>(line) > lines_.size()) return;
    std::string& text = lines_[static_cast<std::size_t>(line - 1)];
    text = "# " + std::string(note) + text;
    reread();
}

// Every line gets a \n, so text with lines always ends in a newline. A text parsed from CRLF comes
// back with LF endings and without its byte-order mark.
std::string SettingsText::text() const {
    std::string text;
    for (const auto& line : lines_) text += line + "\n";
    return text;
}

namespace {

// Gives the path as UTF-8 bytes for messages, the same form the settings text holds paths in.
std::string shownPath(const std::filesystem::path& file) {
    const std::u8string text = file.u8string();
    return std::string(text.begin(), text.end());
}

// The file's bytes; nothing when it is not there; a problem in the user's words otherwise.
std::optional<std::string> settingsBytes(const std::filesystem::path& file, std::string& problem) {
    // not_found is tested before the error code, so a missing file gives nothing rather than a
    // problem, whatever the error holds.
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
    if (error) {
        problem = shownPath(file) + settingsText::unreadable + systemErrorText(error);
        return std::nullopt;
    }
    // Never opened unless a regular file: a FIFO would keep the program waiting.
    if (status.type() != std::filesystem::file_type::regular) {
        problem = shownPath(file) + settingsText::notAFile;
        return std::nullopt;
    }
    // A file larger than 64 KiB is refused before any byte is read.
    const auto size = std::filesystem::file_size(file, error);
    if (!error && size > largestSettingsFile) {
        problem = shownPath(file) + settingsText::tooLarge;
        return std::nullopt;
    }
    // Read in binary so the \r bytes reach parse, which drops them itself.
    std::ifstream in(file, std::ios::binary);
    std::string bytes;
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        problem = shownPath(file) + settingsText::unreadable +
                  systemErrorText(std::make_error_code(std::errc::permission_denied));
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

SettingsRead readUserSettings(const std::filesystem::path& file) {
    SettingsRead read;
    read.file = file;
    if (file.empty()) return read;
    std::string problem;
    const auto bytes = settingsBytes(file, problem);
    if (!problem.empty()) {
        read.problem = problem;
        return read;
    }
    if (!bytes) return read;
    const SettingsText text = SettingsText::parse(*bytes);
    if (text.fault()) {
        // Example: the full path, then ", riga 3: " and the reason text.
        read.problem = shownPath(file) + settingsText::atLine + std::to_string(text.fault()->line) + ": " +
                       text.fault()->reason;
        return read;
    }
    read.values = text.values();
    return read;
}

SettingsRead readUserSettings() { return readUserSettings(userSettingsFile().value_or(std::filesystem::path())); }

// Unlike readUserSettings, a read problem throws here and a missing file starts an empty text. A
// text with a bad line is returned as it is, so the caller can check fault() and comment that line
// out.
SettingsText loadSettingsText(const std::filesystem::path& file) {
    std::string problem;
    const auto bytes = settingsBytes(file, problem);
    if (!problem.empty()) throw OsError(errorNumber::pathFileAccessError, problem);
    return SettingsText::parse(bytes.value_or(std::string()));
}

// The folder chain is created first, and a failure is thrown with the folder named. Whether the
// file itself may be written is left to writeToolOutput, which the tests show refusing a listed
// data file name in any case and a file with a second hard link.
void saveSettingsText(const std::filesystem::path& file, const SettingsText& text, const OutputPolicy& policy) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        throw OsError(errorNumber::pathNotFound,
                      shownPath(file.parent_path()) + settingsText::folderNotMade + systemErrorText(error));
    policy.writeToolOutput(file, ".ini", text.text());
}

}  // namespace osv
