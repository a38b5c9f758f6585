// The usage lines of the suite on POSIX systems: the installed guide and manual pages, and the
// desktop's application menu that starts the programs.

#include "suite_data/suite_command_line.h"

namespace osv {

const std::string_view guideUsage =
    "Per saperne di più: GUIDA.md, la guida per il tesoriere con le figure delle\n"
    "schermate (installata in /usr/share/doc/osv-suite), e le pagine di manuale\n"
    "(man selarchi, man menuosv, man prnquote).\n";

const std::string_view dataToolGuide = "man osvdata";

const std::string_view launcherUsage =
    "L'icona \"Gestione O.S.V.\" del menu delle applicazioni avvia i programmi nella\n"
    "cartella dei dati scelta nelle impostazioni: il file ~/.config/osv/osv.ini,\n"
    "sezione [cartella], voce dati. Da un terminale: entrare nella cartella dei dati\n"
    "(cd CARTELLA) e avviare il programma da l\xC3\xAC.\n";

}  // namespace osv
