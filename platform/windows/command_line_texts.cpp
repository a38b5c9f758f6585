// The usage lines of the Windows side: its printer forms (printer queues of the system's own,
// the letter as pages through them), its default print file and the guide in the zip.

#include "platform/command_line.h"

namespace osv {

const std::string_view printingUsage =
    "Stampe: la variabile OSV_PRINTER dice dove vanno (un file, oppure '|comando'\n"
    "per uno spooler; printer:NOME per la coda di una stampante di Windows,\n"
    "pagine:NOME per stampare ogni lettera come pagine su qualsiasi stampante,\n"
    "pdf:CARTELLA per avere ogni lettera in PDF; con NOME vuoto, la stampante\n"
    "predefinita); senza, ogni stampa si aggiunge al file stampa.prn nella\n"
    "cartella della procedura.\n";

const std::string_view guideUsage =
    "Guida: LEGGIMI.txt, accanto ai programmi nello zip della procedura, e GUIDA,\n"
    "la guida per il tesoriere con le figure delle schermate.\n";

const std::string_view dataToolGuide = "LEGGIMI.txt, accanto ai programmi";

}  // namespace osv
