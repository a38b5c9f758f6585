#include "platform/command_line.h"

#include <string>

namespace osv {

namespace {

// Text for the shell, UTF-8 like the terminal's, not screen text in code page 437.
constexpr std::string_view sharedUsage =
    "Il programma lavora nella cartella da cui è avviato, la cartella della\n"
    "procedura: quella che contiene sezione.dat, selarchi.dat e gli archivi di lavoro\n"
    "NNNN.osv. Tutti i programmi della procedura vanno avviati da lì, su un\n"
    "terminale di almeno 80 colonne per 25 righe.\n"
    "\n"
    "Stampe: la variabile OSV_PRINTER dice dove vanno (un file o un dispositivo,\n"
    "oppure '|comando' per uno spooler, per esempio OSV_PRINTER='|lp -o raw');\n"
    "senza, ogni stampa si aggiunge al file lpt1.prn nella cartella della procedura.\n"
    "\n"
    "Opzioni:\n"
    "  --help      mostra questo aiuto ed esce\n"
    "  --version   mostra la versione ed esce\n"
    "\n"
    "Guida: il file README.md distribuito con la procedura, e le pagine di manuale\n"
    "(man selarchi, man menuosv, man prnquote).\n";

}  // namespace

std::optional<int> answerCommandLine(std::string_view program, std::string_view description, int argc,
                                     const char* const* argv, std::ostream& out, std::ostream& error) {
    if (argc <= 1) return std::nullopt;
    const std::string_view first = argv[1];
    if (argc == 2 && first == "--help") {
        out << "Uso: " << program << " [--help | --version]\n\n" << description << "\n" << sharedUsage;
        out.flush();
        return 0;
    }
    if (argc == 2 && first == "--version") {
        out << program << " (procedura O.S.V.) " << suiteVersion << "\n";
        out.flush();
        return 0;
    }
    error << program << ": argomento non previsto \"" << first << "\": il programma non prende argomenti (vedere "
          << program << " --help)\n";
    error.flush();
    return usageErrorStatus;
}

}  // namespace osv
