/*
 * An `OsError` carries an old runtime error number, and what() is that number's fixed message from
 * messageFor. The optional detail is kept apart, so the user's own words for the cause never
 * change the runtime's message.
 */
#include "platform/os_error.h"

namespace osv {

OsError::OsError(int number) : std::runtime_error(messageFor(number)), number_(number) {}

OsError::OsError(int number, std::string detail)
    : std::runtime_error(messageFor(number)), number_(number), detail_(std::move(detail)) {}

std::string OsError::messageFor(int number) {
    switch (number) {
    case errorNumber::illegalFunctionCall: return "Chiamata di funzione non valida";
    case errorNumber::overflow: return "Overflow";
    case errorNumber::deviceTimeout: return "Timeout della periferica";
    case errorNumber::fileNotFound: return "File non trovato";
    case errorNumber::deviceIoError: return "Errore di I/O sulla periferica";
    case errorNumber::diskFull: return "Disco pieno";
    case errorNumber::badRecordNumber: return "Numero del record errato";
    case errorNumber::pathFileAccessError: return "Errore di accesso al percorso di ricerca del file";
    case errorNumber::pathNotFound: return "Percorso di ricerca non trovato";
    // Any number without a message of its own gets a generic text with its number, e.g. 7 gives
    // "Errore 7".
    default: return "Errore " + std::to_string(number);
    }
}

}  // namespace osv
