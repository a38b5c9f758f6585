/*
 * Turns a printer setting into a PrintTarget by testing its prefixes in a fixed order. Whatever
 * matches no prefix falls to a plain path. It also builds the names of new print-out files, from a
 * prefix, the local time and an attempt number. createTimestampedFile walks those names through
 * the caller's exclusive-create attempt until one succeeds.
 */
#include "platform/printer_setting.h"

#include <optional>
#include <string_view>

namespace osv {

namespace {

constexpr std::string_view commandPrefix = "|";
constexpr std::string_view pdfFolderPrefix = "pdf:";
constexpr std::string_view pdfCommandPrefix = "pdf|";
constexpr std::string_view queuePrefix = "printer:";
constexpr std::string_view pagesPrefix = "pagine:";

// A path or printer name written in double quotes, as Windows writes one with blanks
// ("C:\Users\Mario Rossi\stampe.prn"), without them. A command keeps its own quoting.
// The setting is the suite's own text, UTF-8, on every system.
std::filesystem::path pathOfText(const std::string& text) {
    // Building from a u8string makes filesystem read the bytes as UTF-8 whatever the locale or
    // native encoding.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string unquoted(std::string text) {
    // Only a pair enclosing the whole text is stripped. "a b.prn" in quotes becomes a b.prn, while
    // a lone quote is kept.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

// The printer ports as a DOS user names them (LPT1, LPT2, PRN, with or without the colon):
// the port's device path on a system with printer queues (Windows), nothing elsewhere.
std::optional<std::string> portDevice(const std::string& setting) {
    std::string name;
    // ASCII upper-casing lets "lpt2:" match. It becomes LPT2 and then \\.\LPT2, while "LPT10" is
    // too long and gives nothing.
    for (char c : setting) name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (name.ends_with(':')) name.pop_back();
    if (name == "PRN") name = "LPT1";
    if (name.size() == 4 && name.starts_with("LPT") && name[3] >= '1' && name[3] <= '9') return "\\\\.\\" + name;
    return std::nullopt;
}

}  // namespace

PrintTarget readPrinterSetting(const std::string& given, const char* defaultFileName, bool systemHasQueues) {
    using Form = PrintTarget::Form;
    PrintTarget target;
    const std::string setting = unquoted(given);
    // The whole setting is unquoted first, then the part after the prefix again, so pdf:"C:\My
    // Docs" yields the folder without quotes.
    const auto rest = [&](std::string_view prefix) { return unquoted(setting.substr(prefix.size())); };
    if (setting.starts_with(commandPrefix)) {
        target.form = Form::command;
        target.text = rest(commandPrefix);
    } else if (systemHasQueues && setting.starts_with(queuePrefix)) {
        target.form = Form::queue;
        target.text = rest(queuePrefix);
    } else if (systemHasQueues && setting.starts_with(pagesPrefix)) {
        target.form = Form::pages;
        target.text = rest(pagesPrefix);
    } else if (setting.starts_with(pdfFolderPrefix)) {
        target.form = Form::pdfFolder;
        target.text = rest(pdfFolderPrefix);
        target.path = pathOfText(target.text).make_preferred();
    } else if (setting.starts_with(pdfCommandPrefix)) {
        target.form = Form::pdfCommand;
        target.text = rest(pdfCommandPrefix);
    } else if (const auto port = systemHasQueues ? portDevice(setting) : std::nullopt) {
        target.form = Form::device;
        target.text = setting;
        target.path = *port;
    } else {
        target.text = setting.empty() ? std::string(defaultFileName) : setting;
        target.path = pathOfText(target.text).make_preferred();
        // "stampe.prn" is relative and so a file in the suite home, while "/dev/lp0" is absolute
        // and so a device; an empty setting takes defaultFileName first.
        target.form = target.path.is_relative() ? Form::file : Form::device;
    }
    return target;
}

std::string timestampedFileName(const std::string& prefix, const std::tm& localTime, int attempt,
                                const std::string& extension) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &localTime);
    std::string name = prefix + '-' + stamp;
    // The first attempt has no suffix; the third gives "prefix-<stamp>-3" before the extension.
    if (attempt > 1) name += '-' + std::to_string(attempt);
    return name + extension;
}

std::string printoutFilePrefix(const std::string& prefix, const std::string& hint) {
    constexpr std::size_t longestHint = 40;
    std::string kept;
    for (const char c : hint) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (plain) {
            kept += c;
        } else if (!kept.empty() && kept.back() != '-') {
            kept += '-';
        }
        // The cap stops the scan once 40 characters are kept. Leading separators never add "-"
        // because kept is still empty, so "  Fattura n. 12!" gives "Fattura-n-12".
        if (kept.size() >= longestHint) break;
    }
    while (!kept.empty() && kept.back() == '-') kept.pop_back();
    return kept.empty() ? prefix : prefix + '-' + kept;
}

std::optional<std::string> createTimestampedFile(const std::string& prefix, const std::tm& localTime,
                                                 const std::string& extension,
                                                 const std::function<NewFileTry(const std::string& name)>& tryName) {
    for (int attempt = 1; attempt <= newFileAttempts; ++attempt) {
        std::string name = timestampedFileName(prefix, localTime, attempt, extension);
        // A taken name moves on to the next attempt, but a failed try ends the search at once
        // without trying further names.
        switch (tryName(name)) {
            case NewFileTry::created: return name;
            case NewFileTry::taken: continue;
            case NewFileTry::failed: return std::nullopt;
        }
    }
    // Reached only when all newFileAttempts names were taken.
    return std::nullopt;
}

}  // namespace osv
