// The usage lines of the Windows side: its printer forms (printer queues of the system's own,
// the letter as pages through them), its default print file and the guide in the zip.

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

const std::string_view guideUsage =
    "Per saperne di più: LEGGIMI.txt e GUIDA.txt, la guida per il tesoriere,\n"
    "accanto ai programmi.\n";

const std::string_view dataToolGuide = "LEGGIMI.txt, accanto ai programmi";

const std::string_view launcherUsage =
    "Il collegamento \"Gestione O.S.V.\" del menu Start o del desktop avvia i programmi\n"
    "nella cartella dei dati scelta nelle impostazioni: il file %APPDATA%\\OSV\\osv.ini,\n"
    "sezione [cartella], voce dati. Dal prompt dei comandi: entrare nella cartella\n"
    "dei dati (cd CARTELLA) e avviare il programma da l\xC3\xAC.\n";

const std::string_view anotherWindow = "un'altra finestra";

const std::string_view startInAWindow =
    "Il programma disegna in una finestra del Prompt dei comandi: avviarlo in una finestra, senza | n\xC3\xA9 >";

}  // namespace osv
