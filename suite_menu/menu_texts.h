/*
 * Holds the strings of the main menu: its title, the label of the working archive, the four
 * choices, the prompt and status line, two error messages and the --help description. The four
 * choice lines are padded with blanks to 47 characters each, so they show as bars of one width
 * with a blank at each end.
 */
#pragma once
// The menu's texts, byte for byte as they appear on the screen (code page 437).

namespace osv::menuText {

constexpr const char* title = "G E S T I O N E   O. S. V.   -   MENU PRINCIPALE";
// The label comes in two halves that leave room for a value between them, such as noArchive; each
// half carries its own blank toward that value.
constexpr const char* archiveLabelOpen = "< ARCHIVIO DI LAVORO: ";
constexpr const char* archiveLabelClose = " >";
constexpr const char* noArchive = "nessuno";

constexpr const char* choicePrint = " 1 - Stampa dei versamenti delle quote sociali ";
constexpr const char* choiceSelect = " 2 - Scelta dell'archivio di lavoro            ";
constexpr const char* choicePrinter = " 3 - Dove va la lettera (scelta stampante)     ";
constexpr const char* choiceExit = " 0 - Uscita                                    ";
constexpr const char* prompt = " Scelta: ";

// One row that names every key the menu answers: Esc or 0, 1 and 2, and 3.
constexpr const char* statusLine = "ESC/0=USCITA  -  1/2=AVVIA IL PROGRAMMA SCELTO  -  3=STAMPANTE";

constexpr const char* noArchiveSelected = "Nessun archivio di lavoro selezionato";
// A program name goes between these two strings, which carry the blanks around it.
constexpr const char* programNotFoundBefore = "Programma ";
constexpr const char* programNotFoundAfter = " non trovato";


// What `menuosv --help` says the program does (UTF-8, for the shell).
constexpr const char* usage =
    "MENUOSV, il menu principale della Gestione O.S.V.: 1 stampa i versamenti delle\n"
    "quote sociali dell'archivio di lavoro scelto (prnquote), 2 sceglie un altro\n"
    "archivio di lavoro (selarchi), 3 sceglie dove va la lettera (una stampante\n"
    "del sistema, PDF in una cartella o un file) e stampa una pagina di prova;\n"
    "la scelta è salvata in osv.ini, nella cartella delle impostazioni\n"
    "dell'utente. 0 o Esc esce.\n";

}  // namespace osv::menuText
