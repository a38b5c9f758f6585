/*
 * Turns failures into Italian UTF-8 text for messages. Portable error conditions are looked up in
 * a fixed table, and anything not in it becomes "errore di sistema" with its number.
 * System-category codes go to nativeSystemErrorText. userText picks the text from the kind of
 * exception and converts it to screen text through cp437::fromUtf8. shellFailureText gives wording
 * only for the shell's 126 and 127 statuses.
 */
#include "platform/system_error_text.h"

#include <array>
#include <cerrno>
#include <filesystem>
#include <new>
#include <utility>

#include "code_page/code_page_437.h"
#include "platform/shown_name.h"

namespace osv {

namespace {

using Entry = std::pair<std::errc, const char*>;

// UTF-8, lower case: the texts follow a colon in longer messages.
constexpr std::array systemErrorTexts{
    Entry{std::errc::no_such_file_or_directory, "file o cartella inesistente"},
    Entry{std::errc::permission_denied, "accesso negato"},
    Entry{std::errc::operation_not_permitted, "operazione non permessa"},
    Entry{std::errc::file_exists, "il file esiste gi\xC3\xA0"},
    Entry{std::errc::not_a_directory, "un elemento del percorso non \xC3\xA8 una cartella"},
    Entry{std::errc::is_a_directory, "\xC3\xA8 una cartella"},
    Entry{std::errc::directory_not_empty, "la cartella non \xC3\xA8 vuota"},
    Entry{std::errc::no_space_on_device, "spazio esaurito sul disco"},
    Entry{std::errc::file_too_large, "file troppo grande"},
    Entry{std::errc::read_only_file_system, "disco protetto da scrittura"},
    Entry{std::errc::too_many_symbolic_link_levels, "collegamento simbolico non seguito"},
    Entry{std::errc::filename_too_long, "nome troppo lungo"},
    Entry{std::errc::invalid_argument, "nome o valore non valido"},
    Entry{std::errc::device_or_resource_busy, "in uso da un altro programma"},
    Entry{std::errc::text_file_busy, "in uso da un altro programma"},
    Entry{std::errc::io_error, "errore di lettura o scrittura sulla periferica"},
    Entry{std::errc::no_such_device_or_address, "periferica assente o non pronta"},
    Entry{std::errc::no_such_device, "periferica assente"},
    Entry{std::errc::broken_pipe, "il comando ha smesso di leggere"},
    Entry{std::errc::resource_unavailable_try_again, "risorsa momentaneamente non disponibile"},
    Entry{std::errc::interrupted, "operazione interrotta"},
    Entry{std::errc::timed_out, "tempo scaduto"},
    Entry{std::errc::too_many_files_open, "troppi file aperti"},
    Entry{std::errc::too_many_files_open_in_system, "troppi file aperti nel sistema"},
    Entry{std::errc::not_enough_memory, "memoria insufficiente"},
    Entry{std::errc::executable_format_error, "non \xC3\xA8 un programma eseguibile"},
    Entry{std::errc::cross_device_link, "non si pu\xC3\xB2 spostare su un altro disco"},
    Entry{std::errc::bad_file_descriptor, "file non aperto"},
    Entry{std::errc::function_not_supported, "operazione non disponibile su questo sistema"},
    Entry{std::errc::operation_not_supported, "operazione non disponibile su questo sistema"},
    Entry{std::errc::network_unreachable, "rete non raggiungibile"},
    Entry{std::errc::connection_refused, "connessione rifiutata"},
};

}  // namespace

std::string systemErrorText(std::errc condition, long code) {
    // A linear search that stops at the first match; several conditions may share the same text.
    for (const auto& [known, text] : systemErrorTexts)
        if (known == condition) return text;
    // A condition missing from the table is told by its number. For example, code 99 gives "errore
    // di sistema 99".
    return otherSystemErrorText(code);
}

std::string otherSystemErrorText(long code) { return "errore di sistema " + std::to_string(code); }

std::string systemErrorText(const std::error_code& error) {
    if (error.category() == std::system_category()) return nativeSystemErrorText(error.value());
    // Other categories are mapped to their portable condition; only a generic one can be found in
    // the table.
    const std::error_condition condition = error.default_error_condition();
    if (condition.category() == std::generic_category())
        return systemErrorText(static_cast<std::errc>(condition.value()), error.value());
    return otherSystemErrorText(error.value());
}

std::string openFailureText(const std::string& name, const std::string& cause) {
    return "Apertura non riuscita di " + shownName(name) + ": " + cause;
}

std::string userText(const std::exception& error) {
    // filesystem_error derives from system_error, so it has to be tested first, or its path would
    // be lost.
    if (const auto* fileSystem = dynamic_cast<const std::filesystem::filesystem_error*>(&error)) {
        const std::string text = systemErrorText(fileSystem->code());
        const std::u8string named = fileSystem->path1().u8string();
        // The UTF-8 path is copied byte for byte into a std::string for shownName.
        const std::string path(named.begin(), named.end());
        // Without a path the message is the cause alone; with one it reads "name: cause".
        return cp437::fromUtf8(path.empty() ? text : shownName(path) + ": " + text);
    }
    if (const auto* system = dynamic_cast<const std::system_error*>(&error))
        return cp437::fromUtf8(systemErrorText(system->code()));
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return cp437::fromUtf8(systemErrorText(std::errc::not_enough_memory, ENOMEM));
    // Any other exception's text is returned unchanged, without the code page conversion.
    return error.what();
}

std::optional<std::string> shellFailureText(int exitStatus) {
    // These are the statuses a POSIX shell gives for a command it did not find (127) or could not
    // execute (126). Any other status gets no text.
    if (exitStatus == 127) return "comando non trovato (stato 127)";
    if (exitStatus == 126) return "il comando non si pu\xC3\xB2 eseguire (stato 126)";
    return std::nullopt;
}

}  // namespace osv
