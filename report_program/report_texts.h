#pragma once
// The fixed texts of PRNQUOTE's start-up, title screen, report lines and fatal-error screen,
// byte for byte (code page 437).

#include "suite_data/report_labels.h"

namespace osv::reportText {

// Title screen.
constexpr const char* title = "STAMPE  DEI  VERSAMENTI  DELLE  QUOTE  SOCIALI";
constexpr const char* archiveLabelOpen = "< ARCHIVIO DI LAVORO: ";
constexpr const char* archiveLabelClose = " >";
constexpr const char* identifierCriterionLabel = "Identificativo del Versamento:";
// The key letters O, R and N are written into the three gaps afterwards, in their own colour.
constexpr const char* memberTypeCriterionLabel = "< rdinario- adio Club- uovo Iscritto>:";

// The report's column header, one character longer than a report line.
constexpr const char* columnHeader =
    " N.P. Matri.la Codice   Cognome e Nome           Indirizzo                    CAP   Comune        "
    "Provincia Descrizione                Quota    O.S.V.  Sezione   Imm.ne   O.S.V.  Sezione VE T";

// Summary lines of a report (their labels in suite_data/report_labels.h).
constexpr const char* closingMark = "\xCD    ";

// Fatal-error screen.
constexpr const char* fatalIn = " nel ";
constexpr const char* fatalModule = "modulo ";
constexpr const char* programName = "PRNQUOTE";
constexpr const char* fatalAt = " all'indirizzo ";
constexpr const char* fatalPrompt = "Premere un tasto per tornare al sistema";

// What the fatal-error screen cannot say in the old runtime's words: the cause, left on
// standard error after the terminal is given back (UTF-8, as the platform's details are).
constexpr const char* reportTooLong =
    "Il prospetto \xC3\xA8 troppo lungo: il file di lavoro video2.pro tiene al massimo 32.767 righe, "
    "cio\xC3\xA8 32.762 versamenti scelti. Scegliere un identificativo o un tipo di socio.";
constexpr const char* totalNotFinite =
    "Il prospetto non si pu\xC3\xB2 chiudere: la somma degli importi scelti supera il numero pi\xC3\xB9 "
    "grande che il programma sa rappresentare. Controllare gli importi dei versamenti.";

// A second PRNQUOTE in the same suite home (code page 437): said on standard error before the
// screen is taken (or, when the other run started in the same instant, on row 1 of a cleared
// screen with the fatal-error prompt, and left on standard error).
// The other program's place is the side's word for it (a terminal, a window).
constexpr const char* alreadyRunningBefore = "PRNQUOTE \x8A gi\x85 in uso in questa cartella (";
constexpr const char* alreadyRunningAfter = "?): attendere che termini e riprovare.";

// What `prnquote --help` says the program does (UTF-8, for the shell).
constexpr const char* usage =
    "PRNQUOTE stampa i versamenti delle quote sociali dell'archivio di lavoro scelto\n"
    "con selarchi (scritto in selarchi.dat). Chiede l'identificativo del versamento,\n"
    "sempre con due cifre (01, non 1), e il tipo di socio (O, R o N); un campo\n"
    "lasciato vuoto prende tutti. Poi mostra il prospetto sullo schermo (V) o lo\n"
    "stampa come lettera alla Segreteria Generale (S). Di solito si avvia dal menu\n"
    "(menuosv); Esc torna al menu.\n";

}  // namespace osv::reportText
