/*
 * Splits a command line into its first word and the rest, then hands dir to listDirectory and del
 * to deleteFiles; any other word sets the bad-command message. Both commands work through the
 * Directory given at construction and report back through a status, lastMessage_, and
 * redirectionFailure_, which is set only when the redirected file itself cannot be opened, written
 * or closed. run clears both results before each command, so they describe only the latest one.
 * listingText builds a listing as text: it filters entries through listable and matchesPattern and
 * formats each one with shortNameColumn and dateAndTime.
 */
#include "platform/command_interpreter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/ascii.h"
#include "platform/clock.h"
#include "platform/directory.h"
#include "platform/os_error.h"
#include "platform/output_file.h"

namespace osv {

namespace {

// Every listing line, and a failure written into a redirected file, ends in CR LF whatever the
// host's own line end.
constexpr std::string_view lineEnd = "\r\n";

// Trailing CR and LF are removed along with blanks, so a command line that still holds its line
// end parses the same; blanks inside are kept.
std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

bool sameWord(std::string_view a, std::string_view b) { return ascii::sameIgnoringCase(a, b); }

bool hasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

// On a mismatch after a star, the star takes one more character of the name and matching resumes
// just after it. Example: "a*c" on "abbc" matches a, fails b against c twice while the star grows
// to "bb", then matches c.
bool globMatch(std::string_view pattern, std::string_view name) {
    // Iterative match with backtracking to the last star.
    std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || ascii::lower(pattern[p]) == ascii::lower(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Once the name is used up, only stars may remain in the pattern; they are skipped above, so
    // "abc*" matches "abc".
    return p == pattern.size();
}

// Names the old file system could not hold and that would break the listing's promise to its
// readers: one line per entry, starting with the name, free of commas and quotes, and "<DIR>"
// only on the lines of directories (a file named "2024<DIR>.osv" must not pass for an archive).
bool listable(const std::string& name) {
    if (name.empty() || name.front() == ' ') return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == ',' || c == '"' || c == '<' || c == '>' || static_cast<unsigned char>(c) < 32;
    });
}

// The directory's path as the listing's header shows it: the characters a name of the old file
// system could not hold, which would let the header pass for entries or run into them (a
// comma, a double quote, "<" and ">", control characters), are shown as "?".
std::string headerPath(const std::string& path) {
    std::string shown = path;
    // Characters are replaced in place rather than dropped, so the header keeps the path's length
    // and is written even when nothing matches.
    for (char& c : shown)
        if (c == ',' || c == '"' || c == '<' || c == '>' || static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    return shown;
}

// What the console shows for a failure of the file system.
std::string failureMessage(const OsError& error) {
    // Only these two error numbers get the console's own wording; any other failure shows the
    // OsError's text.
    if (error.number() == errorNumber::fileNotFound) return std::string(CommandInterpreter::fileNotFound);
    if (error.number() == errorNumber::pathFileAccessError) return std::string(CommandInterpreter::accessDenied);
    return error.what();
}

// "NAME     EXT" when the name fits the old eight-plus-three form, else the whole name.
std::string shortNameColumn(const std::string& name) {
    const auto dot = name.find('.');
    const std::string base = name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    // A name fits when its base has 1 to 8 characters, its extension at most 3 with no second dot,
    // and it holds no blank. Example: "2025.osv" becomes "2025" padded to 8, a blank, then "osv",
    // 12 columns in all; "readme" is padded to 12; "archivio2025.osv" is returned whole.
    const bool fits = !base.empty() && base.size() <= 8 && extension.size() <= 3 &&
                      extension.find('.') == std::string::npos && name.find(' ') == std::string::npos;
    if (!fits) return name;
    std::string column = base;
    column.resize(8, ' ');
    column += ' ';
    column += extension;
    column.resize(12, ' ');
    return column;
}

std::string dateAndTime(std::filesystem::file_time_type modified) {
    const auto system = std::chrono::file_clock::to_sys(modified);
    // The file clock is brought to the system clock and then to time_t so the local-time
    // conversion can take it.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(system));
    std::tm local{};
    // When the conversion fails, the entry still gets a date column of zeros instead of being
    // dropped.
    if (!localTime(seconds, local)) return "00-00-00  00:00";
    char text[32];
    // Day, month and two-digit year, two blanks, then hours and minutes: 15 characters.
    std::strftime(text, sizeof text, "%d-%m-%y  %H:%M", &local);
    return text;
}

}  // namespace

CommandInterpreter::CommandInterpreter(Directory& directory) : directory_(directory) {}

bool CommandInterpreter::matchesPattern(std::string_view pattern, std::string_view name) {
    if (globMatch(pattern, name)) return true;
    // A name with no dot is tried again with one appended, so "*.*", which needs a literal dot,
    // takes "README" as "README.".
    return name.find('.') == std::string_view::npos && globMatch(pattern, std::string(name) + ".");
}

int CommandInterpreter::run(std::string_view commandLine) {
    lastMessage_.clear();
    redirectionFailure_.reset();
    const std::string_view line = trimBlanks(commandLine);
    // A blank line is no command and succeeds with no message.
    if (line.empty()) return 0;
    // The word ends at a blank, a tab or '>', so "dir>out.txt" reads as dir with ">out.txt" as its
    // arguments; with none of them the whole line is the word.
    const auto wordEnd = std::min(line.find_first_of(" \t>"), line.size());
    const std::string_view word = line.substr(0, wordEnd);
    const std::string_view arguments = line.substr(wordEnd);
    if (sameWord(word, "dir")) return listDirectory(arguments);
    if (sameWord(word, "del")) return deleteFiles(arguments);
    lastMessage_ = badCommand;
    return 1;
}

int CommandInterpreter::listDirectory(std::string_view arguments) {
    // Everything before the first '>' is the pattern and everything after it is the target.
    const auto redirect = arguments.find('>');
    std::string_view pattern = trimBlanks(arguments.substr(0, redirect));
    if (pattern.empty()) pattern = "*.*";
    // A pattern holding a blank, a tab or either slash is refused before anything is read or
    // created.
    if (pattern.find_first_of(" \t/\\") != std::string_view::npos) {
        lastMessage_ = badCommand;
        return 1;
    }

    bool anyMatch = false;
    if (redirect == std::string_view::npos) {
        try {
            lastMessage_ = listingText(pattern, anyMatch);
        } catch (const OsError& error) {
            lastMessage_ = failureMessage(error);
            return 1;
        }
        // The status is 1 when nothing matched, though the message still holds the header and the
        // not-found line.
        return anyMatch ? 0 : 1;
    }

    std::string_view target = arguments.substr(redirect + 1);
    // A '>' right after the first means append; a '>' anywhere later in the name is refused below.
    const bool append = !target.empty() && target.front() == '>';
    if (append) target.remove_prefix(1);
    const std::string name(trimBlanks(target));
    // The target must pass isPlainName and must not be "." or ".."; otherwise nothing is created
    // and the status is 1.
    if (!Directory::isPlainName(name) || name == "." || name == ".." || name.find('>') != std::string::npos) {
        lastMessage_ = badCommand;
        return 1;
    }
    // As the old interpreter did: the redirection is set up first, and whatever the command
    // then says, its failure included, goes into the file.
    try {
        // Only failures of this file reach the outer catch; a failing listing is caught inside and
        // written into the file, leaving lastMessage_ empty.
        OutputFile output(directory_.resolve(name), append ? OutputFile::Mode::append : OutputFile::Mode::replace);
        int status = 0;
        std::string text;
        try {
            text = listingText(pattern, anyMatch);
            status = anyMatch ? 0 : 1;
        } catch (const OsError& error) {
            // failureMessage has no line end, so one is added to give the file a whole line.
            text = failureMessage(error) + std::string(lineEnd);
            status = 1;
        }
        output.write(text);
        // close is inside the try, so a failure to finish the file is reported as a redirection
        // failure with status 1.
        output.close();
        return status;
    } catch (const OsError& error) {
        lastMessage_ = failureMessage(error);
        redirectionFailure_ = error;
        return 1;
    }
}

std::string CommandInterpreter::listingText(std::string_view pattern, bool& anyMatch) const {
    std::string text = " Directory di " + headerPath(directory_.path().string());
    text += lineEnd;
    text += lineEnd;
    std::size_t entryCount = 0;
    std::uintmax_t totalBytes = 0;
    for (const auto& entry : directory_.list()) {
        // Entries that fail listable are skipped before matching, so they count neither as matches
        // nor in the totals.
        if (!listable(entry.name) || !matchesPattern(pattern, entry.name)) continue;
        ++entryCount;
        char size[32];
        if (entry.isDirectory) {
            // Directories show "<DIR>" in the same 14 columns a size takes and add nothing to the
            // byte total.
            std::snprintf(size, sizeof size, "%-14s", "    <DIR>");
        } else {
            std::snprintf(size, sizeof size, "%14ju", entry.size);
            totalBytes += entry.size;
        }
        text += shortNameColumn(entry.name);
        text += ' ';
        text += size;
        text += "  ";
        text += dateAndTime(entry.modified);
        text += lineEnd;
    }
    anyMatch = entryCount > 0;
    // With no match, the listing ends in the not-found line instead of a summary.
    if (!anyMatch) {
        text += fileNotFound;
        text += lineEnd;
        return text;
    }
    char summary[64];
    // The entry count includes directories; only file sizes are summed. Example: files of 100 and
    // 250 bytes plus one directory give 3 file and 350 byte.
    std::snprintf(summary, sizeof summary, "%10zu file %14ju byte", entryCount, totalBytes);
    text += summary;
    text += lineEnd;
    return text;
}

int CommandInterpreter::deleteFiles(std::string_view arguments) {
    const std::string name(trimBlanks(arguments));
    // Trimming has already removed blanks, so an all-blank argument counts as no name.
    if (name.empty()) {
        lastMessage_ = badCommand;
        return 1;
    }
    std::vector<std::string> names;
    // A wildcard is expanded against the directory, taking files only; names that fail listable
    // are not filtered out here.
    if (hasWildcard(name)) {
        try {
            for (const auto& entry : directory_.list())
                if (!entry.isDirectory && matchesPattern(name, entry.name)) names.push_back(entry.name);
        } catch (const OsError& error) {
            lastMessage_ = failureMessage(error);
            return 1;
        }
    } else {
        // A plain name is tried as written, with no check that it exists; any failure comes back
        // from removeFile.
        names.push_back(name);
    }
    // Only a wildcard that matched no file gets here.
    if (names.empty()) {
        lastMessage_ = fileNotFound;
        return 1;
    }
    int status = 0;
    // Every name is tried even after one fails; the status is 1 if any failed, and the message is
    // the last failure's.
    for (const auto& one : names) {
        try {
            directory_.removeFile(one);
        } catch (const OsError& error) {
            lastMessage_ = failureMessage(error);
            status = 1;
        }
    }
    return status;
}

}  // namespace osv
