/*
 * Answers the two options every program of the suite accepts, --help and --version, and refuses
 * any other argument. answerCommandLine returns nothing when there are no arguments, so the caller
 * starts normally. Otherwise it returns the exit status: 0 after help or version, usageErrorStatus
 * for anything else. Help prints the program's own description ahead of sharedUsage.
 */
#include "platform/command_line.h"

#include <string>

namespace osv {

namespace {

// Text for the shell, UTF-8 like the terminal's, not screen text in code page 437.
constexpr std::string_view sharedUsage =
    "Il programma lavora nella cartella da cui è avviato, la cartella dei dati:\n"
    "quella che contiene sezione.dat, selarchi.dat e gli archivi di lavoro\n"
    "(AAAA.osv, uno per anno). Tutti i programmi della Gestione O.S.V. si avviano\n"
    "da lì, in un terminale di almeno 80 colonne per 25 righe.\n"
    "\n"
    "Stampa: la variabile OSV_PRINTER dice dove va la lettera. Senza, ogni lettera\n"
    "si aggiunge al file lpt1.prn nella cartella dei dati. Con pdf:CARTELLA ogni\n"
    "lettera diventa un nuovo file PDF in CARTELLA; con 'pdf|lp' si stampa in PDF\n"
    "su qualsiasi stampante. Per una stampante ad aghi (ESC/P): il nome di un file\n"
    "o di un dispositivo, oppure '|comando', per esempio OSV_PRINTER='|lp -o raw'.\n"
    "Sullo schermo la stampa non mostra nessuna conferma.\n"
    "\n"
    "Opzioni:\n"
    "  --help      mostra questo aiuto ed esce\n"
    "  --version   mostra la versione ed esce\n"
    "\n"
    "Per saperne di più: GUIDA.md, la guida per il tesoriere con le figure delle\n"
    "schermate (installata in /usr/share/doc/osv-suite), il file README.md che\n"
    "accompagna i programmi e le pagine di manuale (man selarchi, man menuosv,\n"
    "man prnquote).\n";

}  // namespace

std::optional<int> answerCommandLine(std::string_view program, std::string_view description, int argc,
                                     const char* const* argv, std::ostream& out, std::ostream& error) {
    // Beyond the count, only argv[1] is looked at: "--help" followed by another argument falls to
    // the error, which names just the first.
    if (argc <= 1) return std::nullopt;
    const std::string_view first = argv[1];
    if (argc == 2 && first == "--help") {
        out << "Uso: " << program << " [--help | --version]\n\n" << description << "\n" << sharedUsage;
        // Flushed before returning, so the text is out before the caller acts on the status.
        out.flush();
        return 0;
    }
    if (argc == 2 && first == "--version") {
        out << program << " (Gestione O.S.V.) " << suiteVersion << "\n";
        out.flush();
        return 0;
    }
    // The refusal goes to the error stream, quotes the first argument and points the user at
    // --help.
    error << program << ": argomento non previsto \"" << first << "\": il programma non prende argomenti (vedere "
          << program << " --help)\n";
    error.flush();
    return usageErrorStatus;
}

}  // namespace osv
