// The printer settings screen driven by keys, as a user reaches it from the menu (choice 3),
// with a stand-in list of system printers and a settings folder of the test's own.

#include <gtest/gtest.h>

#include "code_page/code_page_437.h"
#include "platform/printer.h"
#include "platform/system_printers.h"
#include "platform/testing/test_platform.h"
#include "platform/user_settings.h"
#include "suite_menu/suite_menu.h"
#include "testing/environment.h"
#include "testing/files.h"

namespace osv {
namespace {

using testing::dumpScreen;
using testing::ScopedVariable;
using testing::TemporaryDirectory;
using testing::TestPlatform;

// list() gives back whatever `listing` holds, so a test sets the printers, or a failure, before
// the screen opens.
class StandInPrinters : public SystemPrinterList {
public:
    PrinterListing list() const override { return listing; }
    PrinterListing listing;
};

// As the first test checks, dotMatrix is expected on row 13 as taking ESC/P bytes and marked as
// the default, and office on row 14 as taking pages.
const SystemPrinter dotMatrix{"Epson-LX", "Local Raw Printer", true, true};
const SystemPrinter office{"Ufficio laser", "HP LaserJet", false, false};

// Rows 5 to 9 are joined with one space after their trailing spaces are cut, so a sentence wrapped
// over two rows of the box still matches whole. The whole screen dump is searched as well, for
// words outside the box.
bool screenShows(const Screen& screen, const std::string& utf8) {
    std::string box;
    for (int row = 5; row <= 9; ++row) {
        std::string line = screen.text(row, 5, 72);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty()) box += (box.empty() ? "" : " ") + line;
    }
    return cp437::toUtf8(box).find(utf8) != std::string::npos || dumpScreen(screen).find(utf8) != std::string::npos;
}

class PrinterSettingsScreenTest : public ::testing::Test {
protected:
    // With these two printers the list items are: 1 and 2 the printers, 3 PDF folder, 4 file, 5
    // test page, on rows 13 to 17.
    PrinterSettingsScreenTest() { printers.listing.printers = {dotMatrix, office}; }

    // Words on the screen: in the box that says where letters go (its lines joined again as
    // one text), or anywhere else.
    bool shows(const std::string& utf8) const { return screenShows(test.screen, utf8); }
    // The keys and then() checks are queued before this call, and the menu uses them up only here,
    // so each check sees the screen at its point in the script.
    void runMenu() { SuiteMenu(test.platform(), printers).run(); }
    // Chooses list item `item` (from 1): the list starts with nothing selected each time.
    testing::ScriptedKeyboard& pick(int item) {
        // One Down per item from nothing selected: pick(1) is one Down and Return, pick(5) five
        // Downs.
        for (int i = 0; i < item; ++i) test.keyboard.press(key::down);
        return test.keyboard.type("\r");
    }
    // Opens the screen from the menu and chooses list item `item`.
    void openAndPick(int item) {
        // Key 3 is the menu's printer settings choice.
        test.keyboard.type("3");
        pick(item);
    }
    // Leaves the screen and the menu.
    void leave() { test.keyboard.type("\x1b").type("0"); }
    // The variables below point at the test's own folder, so the settings file is looked for there
    // and is expected to be found.
    std::filesystem::path settingsFile() const { return *userSettingsFile(); }
    void writeSettings(const std::string& text) const {
        std::filesystem::create_directories(settingsFile().parent_path());
        testing::writeBytes(settingsFile(), text);
    }
    std::string settingsText() const { return testing::readBytes(settingsFile()); }

    TestPlatform test;
    StandInPrinters printers;
    TemporaryDirectory config;
    // Both variables point at the same folder, and the printer and timeout variables are unset, so
    // the outside environment decides nothing.
    ScopedVariable xdg{"XDG_CONFIG_HOME", config.path().string()};
    ScopedVariable appData{"APPDATA", config.path().string()};
    ScopedVariable noVariable{printerSettingName, std::nullopt};
    ScopedVariable noTimeout{printerTimeoutSettingName, std::nullopt};
};

TEST_F(PrinterSettingsScreenTest, ListsThePrintersAndSavesTheChosenOneWhenConfirmed) {
    // The file already has another section, which saving must keep.
    writeSettings("# le mie impostazioni\n[cartella]\ndati = /srv/osv\n");
    test.keyboard.type("3").then([&] {
        SCOPED_TRACE(dumpScreen(test.screen));
        EXPECT_TRUE(shows("DOVE VA LA LETTERA"));
        EXPECT_TRUE(shows("Le lettere vanno nel file di stampa " + std::string(defaultPrintFileName) +
                          " della cartella dei dati."));
        EXPECT_TRUE(shows("Nessuna scelta salvata"));
        // Each printer with what it takes; the default one marked.
        EXPECT_NE(test.screen.text(13).find("Epson-LX"), std::string::npos);
        EXPECT_NE(test.screen.text(13).find("riceve i byte ESC/P (predefinita)"), std::string::npos);
        EXPECT_NE(test.screen.text(14).find("Ufficio laser"), std::string::npos);
        EXPECT_NE(test.screen.text(14).find("riceve la lettera come pagine"), std::string::npos);
        EXPECT_NE(test.screen.text(15).find("Come PDF in una cartella"), std::string::npos);
        EXPECT_NE(test.screen.text(16).find("In un file"), std::string::npos);
        EXPECT_NE(test.screen.text(17).find("Stampa una pagina di prova"), std::string::npos);
        EXPECT_NE(test.screen.text(22).find("ESC=ESCE - FRECCE=SELEZIONE"), std::string::npos);
    });
    pick(1).then([&] {
        SCOPED_TRACE(dumpScreen(test.screen));
        EXPECT_TRUE(shows("Le lettere andranno alla stampante Epson-LX, con i byte ESC/P della lettera."));
        EXPECT_EQ(test.screen.text(21, 33, 14), "<Confermi S/N>");
        // Nothing is written before the answer.
        EXPECT_EQ(settingsText(), "# le mie impostazioni\n[cartella]\ndati = /srv/osv\n");
    });
    test.keyboard.type("s").then([&] {
        SCOPED_TRACE(dumpScreen(test.screen));
        EXPECT_TRUE(shows("Scelta salvata."));
        EXPECT_TRUE(shows("Le lettere vanno alla stampante Epson-LX, con i byte ESC/P della lettera."));
    });
    leave();
    runMenu();
    // The first text stays as it was, and the new [stampa] section is added after a blank line.
    EXPECT_EQ(settingsText(), "# le mie impostazioni\n[cartella]\ndati = /srv/osv\n\n[stampa]\ndestinazione = " +
                                  printerSettingFor(dotMatrix, systemHasPrinterQueues) + "\n");
    // Choice 3 never starts another program.
    EXPECT_TRUE(test.launcher.started.empty());
}

TEST_F(PrinterSettingsScreenTest, PdfFolderIsAskedWithTheFieldEditorAndOpeningInTheViewerSaved) {
    openAndPick(3);
    test.keyboard.then([&] {
        SCOPED_TRACE(dumpScreen(test.screen));
        EXPECT_TRUE(shows("In quale cartella scrivere i PDF delle lettere?"));
        EXPECT_EQ(test.screen.text(7, 5, 10), "Cartella: ");
        EXPECT_TRUE(shows("Un percorso senza cartella iniziale"));
        EXPECT_EQ(test.screen.text(7, 15, 8), "lettere ");  // offered
    });
    // The first character typed starts a new path.
    test.keyboard.type("Lettere OSV\r").then([&] {
        SCOPED_TRACE(dumpScreen(test.screen));
        EXPECT_TRUE(shows("Aprire ogni nuova lettera nel visualizzatore di PDF del desktop?"));
        EXPECT_EQ(test.screen.text(21, 33, 16), "<Apri i PDF S/N>");
    });
    // The "x" is refused with a beep, and "S" answers yes to opening the PDFs.
    test.keyboard.type("x").type("S").then([&] {
        SCOPED_TRACE(dumpScreen(test.screen));
        EXPECT_TRUE(shows("Le lettere andranno come PDF nella cartella Lettere OSV della cartella dei dati, e "
                          "ognuna si apre nel visualizzatore."));
    });
    // This "S" confirms, and only now is the setting saved.
    test.keyboard.type("S");
    leave();
    runMenu();
    EXPECT_EQ(test.speaker.bellCount(), 1);  // the "x" that is no answer
    // The relative folder is saved as typed after the "pdf:" prefix, with the answer to the viewer
    // question on its own line.
    EXPECT_EQ(settingsText(), "[stampa]\ndestinazione = pdf:Lettere OSV\napri_pdf = si\n");
    const SettingsRead read = readUserSettings();
    EXPECT_FALSE(read.problem);
    EXPECT_EQ(read.values.openPdf, true);
}

TEST_F(PrinterSettingsScreenTest, EscAndNoLeaveEverythingAsItWas) {
    struct Case {
        const char* name;
        std::optional<std::string> fileBefore;
    };
    // Each case queues its keys and runs the menu again, and the second case writes its settings
    // first.
    for (const Case& c : {Case{"no settings file", std::nullopt},
                          Case{"a settings file", std::string("[stampa]\ndestinazione = vecchio.prn\n")}}) {
        SCOPED_TRACE(c.name);
        if (c.fileBefore) writeSettings(*c.fileBefore);
        test.keyboard.type("3");
        // A printer: Del (its scan code is the letter S) is no answer; then not confirmed.
        pick(1).press(key::del).type("N");
        pick(1).type("\x1b");           // a printer, Esc at the question
        pick(3).type("\x1b");           // PDF: Esc in the folder
        pick(3).type("\r").type("\x1b"); // PDF: Esc at "open in the viewer?"
        pick(4).type("\x1b");           // file: Esc in the path
        pick(4).type("sezione.dat\r").then([&] {  // a data file: refused at once
            SCOPED_TRACE(dumpScreen(test.screen));
            EXPECT_TRUE(shows("sezione.dat, un file dei dati della Gestione O.S.V."));
        });
        pick(4).type("|rm -f prova\r").then([&] {  // a command is no file
            EXPECT_TRUE(shows("\"|rm -f prova\" non \xC3\xA8 il nome di un file.")) << dumpScreen(test.screen);
        });
        leave();
        runMenu();
        // Every queued key was used, so no step ended the run early.
        EXPECT_EQ(test.keyboard.keysLeft(), 0u);
        if (c.fileBefore)
            EXPECT_EQ(settingsText(), *c.fileBefore);
        else
            EXPECT_FALSE(std::filesystem::exists(settingsFile().parent_path()));
    }
}

TEST_F(PrinterSettingsScreenTest, TestPageGoesWhereLettersGoAndSaysWhetherItWasPrinted) {
    // A relative name is a file in the data folder, where test.readFile looks for it.
    writeSettings("[stampa]\ndestinazione = prova.prn\n");
    openAndPick(5);
    test.keyboard.then([&] {
        SCOPED_TRACE(dumpScreen(test.screen));
        EXPECT_TRUE(shows("Pagina di prova stampata."));
        EXPECT_TRUE(shows("Le lettere vanno nel file prova.prn della cartella dei dati."));
    });
    leave();
    runMenu();
    const std::string page = test.readFile("prova.prn");
    EXPECT_EQ(page.substr(0, 2), "\x1b@");
    EXPECT_NE(page.find("GESTIONE O.S.V. - PAGINA DI PROVA DELLA STAMPA"), std::string::npos);
    EXPECT_NE(page.find("Questa \x8A la pagina di prova della Gestione O.S.V."), std::string::npos);  // CP437
    EXPECT_NE(page.find("Data: 12/12/2026"), std::string::npos);
    EXPECT_NE(page.find("Destinazione: nel file prova.prn della cartella dei dati"), std::string::npos);
    // The page ends with a form feed.
    EXPECT_EQ(page.back(), '\x0c');

    // Where the printer fails, its cause is said as the printers say it.
    TestPlatform other;
    writeSettings("[stampa]\ndestinazione = " + (other.home() / "manca" / "prova.prn").string() + "\n");
    other.keyboard.type("3");
    // Five Downs and Return choose the test page, as pick(5) does on the fixture's keyboard.
    for (int i = 0; i < 5; ++i) other.keyboard.press(key::down);
    other.keyboard.type("\r").then([&] {
        EXPECT_TRUE(screenShows(other.screen, "Pagina di prova non stampata: Stampa non riuscita:"))
            << dumpScreen(other.screen);
        EXPECT_EQ(other.speaker.bellCount(), 1);
    });
    other.keyboard.type("\x1b").type("0");
    SuiteMenu(other.platform(), printers).run();
    // A failed test page does not create the missing folder.
    EXPECT_FALSE(std::filesystem::exists(other.home() / "manca"));
}

TEST_F(PrinterSettingsScreenTest, LineNotUnderstoodIsShownAndANewChoicePutsItInAComment) {
    // The third line is not understood, so no letters print until a new choice is made.
    writeSettings("[stampa]\ndestinazione = a.prn\nstampante epson\n");
    test.keyboard.type("3").then([&] {
        SCOPED_TRACE(dumpScreen(test.screen));
        EXPECT_TRUE(shows("Nessuna lettera viene stampata ora: il file " + settingsFile().string() + ", riga 3,"));
        EXPECT_TRUE(shows("Una nuova scelta qui sotto mette quella riga in un commento"));
    });
    pick(4).type("b.prn\r").then([&] {
        EXPECT_TRUE(shows("Le lettere andranno nel file b.prn della cartella dei dati.")) << dumpScreen(test.screen);
    });
    test.keyboard.type("S");
    leave();
    runMenu();
    // The new destination replaces the old one, and the line not understood stays in the file as a
    // comment behind the commentedOut prefix.
    EXPECT_EQ(settingsText(),
              "[stampa]\ndestinazione = b.prn\n# riga non compresa, tolta dal menu: stampante epson\n");
    // After the rewrite the file is read without a problem.
    EXPECT_FALSE(readUserSettings().problem);
}

TEST_F(PrinterSettingsScreenTest, VariableDecidesAndAListingFailureIsShownInTheList) {
    ScopedVariable variable{printerSettingName, "dalla-variabile.prn"};
    // No printers, and a reason in their place, which the list shows as its first item.
    printers.listing = PrinterListing{{}, std::string("il sistema di stampa non risponde")};
    test.keyboard.type("3").then([&] {
        SCOPED_TRACE(dumpScreen(test.screen));
        EXPECT_TRUE(shows("Le lettere vanno nel file dalla-variabile.prn della cartella dei dati."));
        EXPECT_TRUE(shows("Lo decide la variabile OSV_PRINTER"));
        EXPECT_NE(test.screen.text(13).find("(nessuna stampante: il sistema di stampa non risponde)"),
                  std::string::npos);
    });
    // The line that says why there are no printers is no choice.
    pick(1).then([&] { EXPECT_EQ(test.speaker.bellCount(), 1); });
    // A choice is still saved, for when the variable is not set; the screen says so.
    pick(3).type("altro.prn\r").then([&] {
        EXPECT_TRUE(shows("La variabile OSV_PRINTER però è impostata")) << dumpScreen(test.screen);
    });
    test.keyboard.type("S");
    leave();
    runMenu();
    // The choice is saved even though the variable decides for now.
    EXPECT_EQ(settingsText(), "[stampa]\ndestinazione = altro.prn\n");
}

}  // namespace
}  // namespace osv
