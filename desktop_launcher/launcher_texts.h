/*
 * Holds every text the launcher shows, as compile-time constants for fixed lines and inline
 * functions that splice a folder, path, reason or status into a fixed frame. Menu lines are
 * written one after another, so each ends with its own line end, while prompts end without one so
 * the typed answer follows on the same line. Paths and reasons are passed in as UTF-8 text, and
 * the tests search the launcher's output for these exact strings, so a change here changes what
 * those tests expect.
 */
#pragma once
// What the launcher says to the user, in the terminal or console window it opens before the
// suite's screens (UTF-8): the choice of the data folder, the problems that keep the suite
// from starting, and its command line.

#include <string>
#include <string_view>

namespace osv::launcherText {

constexpr std::string_view product = "Gestione O.S.V.";
// How the user gets back to the choice of the data folder, on either system.
constexpr std::string_view howToChange =
    "la voce «Cambia la cartella dei dati» della Gestione O.S.V. (tasto destro\n"
    "sull'icona nel menu delle applicazioni, o nel menu Start di Windows)";

// Shown on a first start with no folder recorded; the first-start test looks for this exact text
// in the output.
constexpr std::string_view noFolderYet =
    "Manca ancora la cartella dei dati: la cartella con i dati della sezione\n"
    "(sezione.dat) e gli archivi di lavoro degli anni (come 2025.osv).\n";
// The gone folder sits on its own line, indented by two spaces, so a long path stays readable; the
// test rebuilds this text from the UTF-8 path to find it.
inline std::string folderGone(std::string_view folder) {
    return "La cartella dei dati scelta finora non c'è più:\n  " + std::string(folder) +
           "\nSe sta su un disco esterno o in rete, collegarlo e riaprire la Gestione O.S.V.;\n"
           "altrimenti se ne sceglie un'altra qui sotto.\n";
}
inline std::string folderNow(std::string_view folder) {
    return "La cartella dei dati ora è:\n  " + std::string(folder) + "\n";
}
// The numbers 1, 2 and 0 in these menu lines must match choicePrompt and notAChoice, and the
// launcher's reading of the answer.
constexpr std::string_view chooseExisting =
    "  1  indicare la cartella dei dati (per esempio quella del vecchio computer)\n";
// The demo folder is put on its own indented line under the choice, aligned with the choice's
// words.
inline std::string chooseDemo(std::string_view folder) {
    return "  2  provare la Gestione con i dati di prova, nella cartella\n     " + std::string(folder) + "\n";
}
constexpr std::string_view leave = "  0  uscire\n";
constexpr std::string_view choicePrompt = "Scelta (1, 2 o 0): ";
// Shown when the answer is none of the three numbers; a test types 7 to get it.
constexpr std::string_view notAChoice = "Si risponde con 1, 2 oppure 0.\n";

// An empty line here goes back to the menu rather than naming a folder.
constexpr std::string_view folderPrompt =
    "Percorso della cartella dei dati (solo Invio per tornare alla scelta):\n> ";
// A prompt without a line end; S or N is typed after it, and any other answer gets yesOrNo.
inline std::string notThere(std::string_view folder) {
    return "La cartella " + std::string(folder) + " non c'è. Crearla ora, vuota? (S/N): ";
}
inline std::string notMade(std::string_view folder, std::string_view reason) {
    return "La cartella " + std::string(folder) + " non si è potuta creare: " + std::string(reason) + "\n";
}
inline std::string notAFolder(std::string_view path) { return std::string(path) + " non è una cartella.\n"; }
// Names the same data file and archive kinds as holdsSuiteData, so the user sees why the folder
// was doubted.
inline std::string withoutSuiteData(std::string_view folder) {
    return "Nella cartella " + std::string(folder) +
           " non ci sono dati della Gestione\n(sezione.dat, archivi come 2025.osv). Usarla lo stesso? (S/N): ";
}
constexpr std::string_view yesOrNo = "Si risponde S oppure N: ";

inline std::string demoKept(std::string_view folder) {
    return "La cartella di prova " + std::string(folder) + " c'è già: la si usa com'è.\n";
}
inline std::string demoWritten(std::string_view folder) {
    return "Dati di prova scritti nella cartella " + std::string(folder) + ".\n";
}
inline std::string demoFailed(std::string_view reason) {
    return "I dati di prova non si sono potuti scrivere: " + std::string(reason) + "\n";
}
// A lower-case fragment with no line end, shaped to fill the reason slot of the frames that take
// one, like noSettingsFolder below.
constexpr std::string_view noHome = "il sistema non indica la cartella personale dell'utente";

// Tells where the choice was written and embeds howToChange, so the user learns how to choose
// again.
inline std::string remembered(std::string_view folder, std::string_view file) {
    return "Cartella dei dati: " + std::string(folder) + "\n(scritta in " + std::string(file) +
           "; per cambiarla c'è\n" + std::string(howToChange) + ")\n";
}
// The suite still starts when the recording fails; the text says the question comes back next
// time.
inline std::string notRemembered(std::string_view reason) {
    return "La scelta non si è potuta ricordare: " + std::string(reason) +
           "\n(la Gestione parte lo stesso; al prossimo avvio la si rifà)\n";
}
constexpr std::string_view noSettingsFolder = "il sistema non indica una cartella per le impostazioni dell'utente";

// The problem text is built elsewhere and carries the file and line, as in a path followed by ",
// riga 2".
inline std::string settingsProblem(std::string_view problem) {
    return "Il file delle impostazioni ha un problema:\n  " + std::string(problem) +
           "\nCorreggere o cancellare quella riga con un editor di testo, poi riaprire la\n"
           "Gestione O.S.V.\n";
}
// The status is written in decimal: 5 gives "stato di uscita 5".
inline std::string endedWithError(int status) {
    return "La Gestione O.S.V. si è chiusa per un errore (stato di uscita " + std::to_string(status) +
           "): il messaggio è qui sopra.\n";
}
// The reason is the message of the exception raised by runSelector or writeDemo.
inline std::string notStarted(std::string_view reason) {
    return "La Gestione O.S.V. non si è potuta avviare: " + std::string(reason) + "\n";
}
// No line end: the window waits for one typed line, Enter, before it closes.
constexpr std::string_view pressEnter = "Premere Invio per chiudere la finestra.";

// The command line.
constexpr std::string_view usage =
    "Uso: avviaosv [--cartella | --imposta-cartella CARTELLA | --help | --version]\n"
    "\n"
    "Avvia la Gestione O.S.V. dalla sua icona: apre una finestra di 80 colonne per\n"
    "25 righe (se non è già in un terminale), entra nella cartella dei dati scelta\n"
    "una volta per tutte e lì avvia selarchi. Al primo avvio chiede la cartella dei\n"
    "dati (o offre i dati di prova) e la ricorda nel file delle impostazioni, nella\n"
    "riga \"dati\" della sezione [cartella].\n"
    "\n"
    "Opzioni:\n"
    "  --cartella                   sceglie di nuovo la cartella dei dati, poi avvia\n"
    "  --imposta-cartella CARTELLA  ricorda CARTELLA come cartella dei dati, senza\n"
    "                               avviare nulla\n"
    "  --help                       mostra questo aiuto ed esce\n"
    "  --version                    mostra la versione ed esce\n";
// Goes to the error stream and prefixes the program's name, as command-line messages do.
inline std::string unexpectedArgument(std::string_view argument) {
    return "avviaosv: argomento non previsto \"" + std::string(argument) + "\" (vedere avviaosv --help)\n";
}
inline std::string notAFolderToRecord(std::string_view path) {
    return "avviaosv: " + std::string(path) + " non è una cartella che c'è\n";
}
inline std::string notRecorded(std::string_view reason) {
    return "avviaosv: la cartella dei dati non si è potuta ricordare: " + std::string(reason) + "\n";
}

}  // namespace osv::launcherText
