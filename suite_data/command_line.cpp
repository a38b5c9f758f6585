#include "suite_data/suite_command_line.h"

#include <string>

#include "platform/command_line.h"

namespace osv {

namespace {

// Text for the shell, UTF-8 like the terminal's, not screen text in code page 437. Where the
// print-outs go (the platform side's lines) and where the guide is differ by system.
constexpr std::string_view sharedUsage =
    "Il programma lavora nella cartella da cui è avviato, la cartella dei dati:\n"
    "quella che contiene sezione.dat, selarchi.dat e gli archivi di lavoro\n"
    "(AAAA.osv, uno per anno). Tutti i programmi della Gestione O.S.V. si avviano\n"
    "da lì, in un terminale di almeno 80 colonne per 25 righe.\n"
    "\n";
constexpr std::string_view optionsUsage =
    "Opzioni:\n"
    "  --help      mostra questo aiuto ed esce\n"
    "  --version   mostra la versione ed esce\n"
    "\n";

}  // namespace

std::optional<int> answerCommandLine(std::string_view program, std::string_view description, int argc,
                                     const char* const* argv, std::ostream& out, std::ostream& error) {
    if (argc <= 1) return std::nullopt;
    const std::string_view first = argv[1];
    if (argc == 2 && (first == "--help" || first == "/?")) {
        out << "Uso: " << program << " [--help | --version]\n\n" << description << "\n"
            << sharedUsage << printingUsage << "\n"
            << optionsUsage << guideUsage;
        out.flush();
        return 0;
    }
    if (argc == 2 && first == "--version") {
        out << program << " (Gestione O.S.V.) " << suiteVersion << "\n";
        out.flush();
        return 0;
    }
    error << program << ": argomento non previsto \"" << first << "\": il programma non prende argomenti (vedere "
          << program << " --help)\n";
    error.flush();
    return usageErrorStatus;
}

}  // namespace osv
