#pragma once
// The texts of the menu's printer settings screen and of its test page. Screen texts whose
// name ends in "Screen" are code page 437, as they appear; the rest are UTF-8 (they carry
// paths, printer names and the printers' own messages) and are shown through code page 437.

namespace osv::printerSettingsText {

// The screen's frame (code page 437).
constexpr const char* titleScreen = "G E S T I O N E   O. S. V.   -   DOVE VA LA LETTERA";
constexpr const char* ruleLabelScreen = "< SCELTA DELLA STAMPANTE >";
constexpr const char* editStatusScreen = "ESC=ANNULLA  -  RETURN=ACQUISISCE IL PERCORSO";
constexpr const char* answerStatusScreen = "S=SI  -  N=NO  -  ESC=ANNULLA";
constexpr const char* confirmPromptScreen = "<Confermi S/N>";
constexpr const char* openPdfPromptScreen = "<Apri i PDF S/N>";
constexpr const char* folderLabelScreen = "Cartella:";
constexpr const char* fileLabelScreen = "File:";

// The choices of the list, after the system's printers.
constexpr const char* printerBytes = "riceve i byte ESC/P";
constexpr const char* printerPages = "riceve la lettera come pagine";
constexpr const char* printerDefault = " (predefinita)";
constexpr const char* choicePdfFolder = "Come PDF in una cartella";
constexpr const char* choiceFile = "In un file";
constexpr const char* choiceTestPage = "Stampa una pagina di prova";
constexpr const char* noSystemPrinters = "(il sistema non ha stampanti)";
constexpr const char* listingFailed = "(nessuna stampante: ";
constexpr const char* listingFailedEnd = ")";

// Where letters go, as the box above the list says it.
constexpr const char* goNow = "Le lettere vanno ";
constexpr const char* goAfter = "Le lettere andranno ";
constexpr const char* toPrinterBytes = "alla stampante %s, con i byte ESC/P della lettera";
constexpr const char* toPrinterPages = "alla stampante %s, come pagine";
constexpr const char* defaultWindowsPrinter = "predefinita di Windows";
constexpr const char* toDefaultFile = "nel file di stampa %s della cartella dei dati";
constexpr const char* toFileInData = "nel file %s della cartella dei dati";
constexpr const char* toFile = "nel file %s";
constexpr const char* toCommand = "al comando di stampa \"%s\"";
constexpr const char* toPdfFolderInData = "come PDF nella cartella %s della cartella dei dati";
constexpr const char* toPdfDataFolder = "come PDF nella cartella dei dati";
constexpr const char* toPdfFolder = "come PDF nella cartella %s";
constexpr const char* toPdfCommand = "come PDF al comando \"%s\"";
constexpr const char* openedInViewer = ", e ognuna si apre nel visualizzatore";
constexpr const char* sentenceEnd = ".";

// Where the choice comes from.
constexpr const char* fromVariable =
    "Lo decide la variabile OSV_PRINTER: la scelta salvata qui vale solo quando non \xC3\xA8 impostata.";
constexpr const char* fromFile = "Scelta salvata in %s.";
constexpr const char* fromNothing = "Nessuna scelta salvata: \xC3\xA8 il file di stampa predefinito.";
constexpr const char* noSettingsFolder =
    "Il sistema non indica una cartella per le impostazioni: la scelta non si pu\xC3\xB2 salvare.";
constexpr const char* faultyLine =
    "Nessuna lettera viene stampata ora: il file %s, riga %d, non \xC3\xA8 compreso (%s).";
constexpr const char* faultyLineReplaced =
    "Una nuova scelta qui sotto mette quella riga in un commento e stampa di nuovo.";
constexpr const char* unreadable = "Il file delle impostazioni %s: la scelta non si pu\xC3\xB2 salvare.";
// The prefix a line not understood gets when a new choice puts it in a comment.
constexpr const char* commentedOut = "riga non compresa, tolta dal menu: ";

// The questions.
constexpr const char* askFolder = "In quale cartella scrivere i PDF delle lettere?";
constexpr const char* askFile = "In quale file scrivere le lettere (una dopo l'altra)?";
constexpr const char* relativeMeansData = "Un percorso senza cartella iniziale \xC3\xA8 nella cartella dei dati.";
constexpr const char* defaultPdfFolder = "lettere";
constexpr const char* askOpenPdf = "Aprire ogni nuova lettera nel visualizzatore di PDF del desktop?";
constexpr const char* variableStillDecides =
    "La variabile OSV_PRINTER per\xC3\xB2 \xC3\xA8 impostata: finch\xC3\xA9 lo resta, decide lei.";

// What came of a choice or of the test page.
constexpr const char* saved = "Scelta salvata.";
constexpr const char* notSaved = "Scelta non salvata: %s";
constexpr const char* notAFileName = "\"%s\" non \xC3\xA8 il nome di un file.";
constexpr const char* testPagePrinted = "Pagina di prova stampata.";
constexpr const char* testPageFailed = "Pagina di prova non stampata: %s";

// The test page (UTF-8 here; printed in code page 437).
constexpr const char* testPageTitle = "GESTIONE O.S.V. - PAGINA DI PROVA DELLA STAMPA";
constexpr const char* testPageBody1 = "Questa \xC3\xA8 la pagina di prova della Gestione O.S.V.";
constexpr const char* testPageBody2 = "Se si legge bene, le lettere arrivano qui come devono.";
constexpr const char* testPageDate = "Data: %02d/%02d/%04d";
constexpr const char* testPageDestination = "Destinazione: %s";
constexpr const char* testPageInfoTitle = "Pagina di prova della Gestione O.S.V.";
constexpr const char* testPageFileHint = "prova";

}  // namespace osv::printerSettingsText
