// The usage lines of the POSIX side: its printer forms, its default print file and where the
// installed guide is.

#include "platform/command_line.h"

namespace osv {

const std::string_view printingUsage =
    "Stampe: la variabile OSV_PRINTER dice dove vanno (un file o un dispositivo,\n"
    "oppure '|comando' per uno spooler, per esempio OSV_PRINTER='|lp -o raw';\n"
    "pdf:CARTELLA per avere ogni lettera in PDF, 'pdf|lp' per stamparla in PDF su\n"
    "qualsiasi stampante); senza, ogni stampa si aggiunge al file lpt1.prn nella\n"
    "cartella della procedura.\n";

const std::string_view guideUsage =
    "Guida: GUIDA.md, la guida per il tesoriere con le figure delle schermate\n"
    "(installata in /usr/share/doc/osv-suite), il file README.md distribuito con la\n"
    "procedura, e le pagine di manuale (man selarchi, man menuosv, man prnquote).\n";

const std::string_view dataToolGuide = "man osvdata";

}  // namespace osv
