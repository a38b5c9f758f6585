#pragma once
// The fixed texts and names of SELARCHI, byte for byte (code page 437).

#include <string_view>

#include "suite_data/suite_names.h"

namespace osv::selectorText {

constexpr std::string_view title = "G E S T I O N E   O. S. V.   -  INDIVIDUAZIONE ARCHIVIO DI LAVORO";
constexpr std::string_view yearLabel = "ANNO DI RIFERIMENTO:";
constexpr std::string_view version = "Ver. 1.4";
constexpr std::string_view statusLine =
    "ESC=DOS  -  RETURN/TAB=ACQUISISCE IL NOME  -  F1=VISUALIZZA GLI ARCHIVI PRESENTI";
constexpr std::string_view confirmPrompt = "<Confermi S/N>";
constexpr std::string_view noArchives = "Non ci sono archivi aperti!";
constexpr std::string_view pressAKey = "premi un tasto per proseguire";

// Eight characters 255, a dot and three characters 255: a name nobody else uses.
constexpr std::string_view listingFileName = "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF.\xFF\xFF\xFF";
constexpr std::string_view listCommand = "dir *.osv>";
constexpr std::string_view pointerFileName = fileName::archivePointer;
constexpr std::string_view archiveSuffix = workArchive::suffix;
constexpr std::string_view menuProgram = programName::menu;
constexpr std::string_view directoryMark = "<DIR>";

// What the error number on the cleared screen cannot say, left on standard error after the
// terminal is given back (UTF-8): the listing file that could not be made or written, and why.
constexpr std::string_view listingNotCreated = "L'elenco degli archivi non si \xC3\xA8 potuto creare: ";
constexpr std::string_view listingNotWritten = "L'elenco degli archivi non si \xC3\xA8 potuto scrivere: ";


// What `selarchi --help` says the program does (UTF-8, for the shell).
constexpr std::string_view usage =
    "SELARCHI, il programma d'avvio della Gestione O.S.V.: sceglie l'archivio di\n"
    "lavoro, cioè l'anno di riferimento (si scrive, oppure si sceglie con F1 tra\n"
    "quelli che ci sono già). Propone l'anno in corso, a novembre e a dicembre\n"
    "l'anno successivo. Confermato con S, un anno nuovo diventa un archivio di\n"
    "lavoro vuoto; la scelta è scritta in selarchi.dat e parte il menu (menuosv).\n"
    "Esc sull'anno cancella selarchi.dat ed esce.\n";

}  // namespace osv::selectorText
