#include "platform/system_printers.h"

#include <array>

#include "platform/ascii.h"

namespace osv {

namespace {

// Words a print system uses for a queue that passes bytes on untouched, or for a driver of a
// printer that reads ESC/P or plain text itself (lower case).
constexpr std::array<std::string_view, 9> printerBytesWords = {
    "raw", "esc/p", "escp", "9-pin", "24-pin", "dot matrix", "dot-matrix", "text only", "text-only",
};

bool plainName(std::string_view name) {
    if (name.empty()) return false;
    for (const char c : name) {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '.' && c != '_' && c != '-') return false;
    }
    return true;
}

// The name as one word for the shell the spooler command runs in: in single quotes (each quote
// of its own closed, escaped and opened again) unless it is plain.
std::string shellWord(std::string_view name) {
    if (plainName(name)) return std::string(name);
    std::string word = "'";
    for (const char c : name) {
        if (c == '\'')
            word += "'\\''";
        else
            word.push_back(c);
    }
    return word + "'";
}

}  // namespace

bool driverTakesPrinterBytes(std::string_view modelOrDriver) {
    const std::string lower = ascii::lowerCase(modelOrDriver);
    const auto isLetter = [&](std::size_t i) { return i < lower.size() && lower[i] >= 'a' && lower[i] <= 'z'; };
    for (const auto word : printerBytesWords) {
        for (auto at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
            // "raw" only as a word of its own: "Drawing" is no raw queue.
            if (word != "raw") return true;
            if ((at == 0 || !isLetter(at - 1)) && !isLetter(at + word.size())) return true;
        }
    }
    return false;
}

std::string printerSettingFor(const SystemPrinter& printer, bool systemHasQueues) {
    if (systemHasQueues) return (printer.takesPrinterBytes ? "printer:" : "pagine:") + printer.name;
    const std::string destination = "lp -d " + shellWord(printer.name);
    return printer.takesPrinterBytes ? "|" + destination + " -o raw" : "pdf|" + destination;
}

}  // namespace osv
