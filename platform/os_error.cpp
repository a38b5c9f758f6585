#include "platform/os_error.h"

namespace osv {

OsError::OsError(int number) : std::runtime_error(messageFor(number)), number_(number) {}

std::string OsError::messageFor(int number) {
    switch (number) {
    case errorNumber::illegalFunctionCall: return "Chiamata di funzione non valida";
    case errorNumber::fileNotFound: return "File non trovato";
    case errorNumber::deviceIoError: return "Errore di I/O sulla periferica";
    case errorNumber::badRecordNumber: return "Numero del record errato";
    case errorNumber::pathFileAccessError: return "Errore di accesso al percorso di ricerca del file";
    case errorNumber::pathNotFound: return "Percorso di ricerca non trovato";
    default: return "Errore " + std::to_string(number);
    }
}

}  // namespace osv
