// The usage lines of the suite on Windows: the guide in the zip beside the programs, and the
// shortcut that starts them.

#include "suite_data/suite_command_line.h"

namespace osv {

const std::string_view guideUsage =
    "Per saperne di più: LEGGIMI.txt e GUIDA.txt, la guida per il tesoriere,\n"
    "accanto ai programmi.\n";

const std::string_view dataToolGuide = "LEGGIMI.txt, accanto ai programmi";

const std::string_view launcherUsage =
    "Il collegamento \"Gestione O.S.V.\" del menu Start o del desktop avvia i programmi\n"
    "nella cartella dei dati scelta nelle impostazioni: il file %APPDATA%\\OSV\\osv.ini,\n"
    "sezione [cartella], voce dati. Dal prompt dei comandi: entrare nella cartella\n"
    "dei dati (cd CARTELLA) e avviare il programma da l\xC3\xAC.\n";

}  // namespace osv
