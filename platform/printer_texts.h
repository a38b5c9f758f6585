#pragma once
// The user's words for a print-out that failed, shared by the systems' printer sinks (UTF-8);
// each side adds the words of its own targets.

#include <algorithm>
#include <cstdio>
#include <string>

namespace osv::printerText {

constexpr const char* failed = "Stampa non riuscita: ";
constexpr const char* targetError = "\"%s\": %s";
constexpr const char* emptyCommand = "OSV_PRINTER non indica alcun comando dopo \"|\"";
constexpr const char* cannotStart = "il comando \"%s\" non si pu\xC3\xB2 avviare: %s";
constexpr const char* notReadyCommand = "\"%s\" non ha preso la stampa in %s ed \xC3\xA8 stato fermato";
constexpr const char* notAllRead = "\"%s\" non ha letto tutta la stampa (%zu byte su %zu)";

// printf-style formatting into a string (the texts hold one or two %s / %d / %zu / %lu).
template <class... Arguments>
std::string format(const char* pattern, Arguments... arguments) {
    const int length = std::snprintf(nullptr, 0, pattern, arguments...);
    std::string text(static_cast<std::size_t>(std::max(length, 0)), '\0');
    std::snprintf(text.data(), text.size() + 1, pattern, arguments...);
    return text;
}

// A time limit in words: "1 secondo", "30 secondi".
inline std::string secondsText(int seconds) {
    return seconds == 1 ? std::string("1 secondo") : std::to_string(seconds) + " secondi";
}

}  // namespace osv::printerText
