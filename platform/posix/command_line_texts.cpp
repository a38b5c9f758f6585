// The usage lines of the POSIX side: its printer forms, its default print file and where the
// installed guide is.

#include "platform/command_line.h"

namespace osv {

const std::string_view printingUsage =
    "Stampa: la variabile OSV_PRINTER dice dove va la lettera. Senza, ogni lettera\n"
    "si aggiunge al file lpt1.prn nella cartella dei dati. Con pdf:CARTELLA ogni\n"
    "lettera diventa un nuovo file PDF in CARTELLA; con 'pdf|lp' va come PDF alla\n"
    "stampante del sistema. Per una stampante ad aghi (ESC/P): il nome di un file\n"
    "o di un dispositivo, oppure '|comando', per esempio OSV_PRINTER='|lp -o raw'.\n"
    "Sullo schermo la stampa non mostra nessuna conferma.\n";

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

const std::string_view anotherWindow = "un altro terminale";

const std::string_view startInAWindow =
    "il programma disegna su un terminale di testo: avviarlo in una finestra di terminale, senza | n\xC3\xA9 >";

}  // namespace osv
