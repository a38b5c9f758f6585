// The words of the POSIX side at the command line: its printer forms and its default print
// file, the terminal a program runs in.

#include "platform/command_line.h"

namespace osv {

const std::string_view printingUsage =
    "Stampa: la variabile OSV_PRINTER dice dove va la lettera. Senza, ogni lettera\n"
    "si aggiunge al file lpt1.prn nella cartella dei dati. Con pdf:CARTELLA ogni\n"
    "lettera diventa un nuovo file PDF in CARTELLA; con 'pdf|lp' va come PDF alla\n"
    "stampante del sistema. Per una stampante ad aghi (ESC/P): il nome di un file\n"
    "o di un dispositivo, oppure '|comando', per esempio OSV_PRINTER='|lp -o raw'.\n"
    "Sullo schermo la stampa non mostra nessuna conferma.\n";

const std::string_view anotherWindow = "un altro terminale";

const std::string_view startInAWindow =
    "il programma disegna su un terminale di testo: avviarlo in una finestra di terminale, senza | n\xC3\xA9 >";

}  // namespace osv
