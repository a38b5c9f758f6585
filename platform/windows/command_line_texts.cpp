// The words of the Windows side at the command line: its printer forms (printer queues of the
// system's own, the letter as pages through them), its default print file, the console window
// a program runs in.

#include "platform/command_line.h"

namespace osv {

const std::string_view printingUsage =
    "Stampa: la variabile OSV_PRINTER dice dove va la lettera. Senza, ogni lettera\n"
    "si aggiunge al file stampa.prn nella cartella dei dati. Con pagine:NOME ogni\n"
    "lettera si stampa come pagine sulla stampante di Windows NOME, di qualsiasi\n"
    "tipo; con pdf:CARTELLA diventa un nuovo file PDF in CARTELLA. Per una\n"
    "stampante ad aghi (ESC/P): printer:NOME per la sua coda di Windows, il nome\n"
    "di un file, oppure ^|comando. Con NOME vuoto, la stampante predefinita.\n"
    "Sullo schermo la stampa non mostra nessuna conferma.\n";

const std::string_view anotherWindow = "un'altra finestra";

const std::string_view startInAWindow =
    "Il programma disegna in una finestra del Prompt dei comandi: avviarlo in una finestra, senza | n\xC3\xA9 >";

}  // namespace osv
