// The user's settings file: what it accepts and refuses (and on which line), changes that keep
// the user's own lines, and the printer it chooses beside the environment variables.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/os_error.h"
#include "platform/output_policy.h"
#include "platform/printer.h"
#include "platform/user_settings.h"
#include "testing/environment.h"
#include "testing/files.h"

namespace fs = std::filesystem;
using namespace osv;
using osv::testing::ScopedVariable;
using osv::testing::TemporaryDirectory;

namespace {

// Covers the tolerant parts of parsing: a leading byte-order mark, comments starting with # or ;,
// blank lines, CRLF endings, blanks around names and values, section and name letter case, and a
// quoted path.
TEST(UserSettingsTest, ReadsEverySettingWithCommentsBlanksCaseAndLineEnds) {
    const SettingsText settings = SettingsText::parse(
        "\xEF\xBB\xBF# impostazioni della Gestione O.S.V.\r\n"
        "[Stampa]\r\n"
        "  destinazione =  pdf:lettere  \r\n"
        "ATTESA=45\r\n"
        "; un commento\r\n"
        "apri_pdf = S\xC3\xAC\r\n"
        "\r\n"
        "[cartella]\r\n"
        "dati = \"/home/mario/dati osv\"\r\n");
    // The reason is streamed only when the assertion fails, so fault() is dereferenced only when
    // it is set.
    ASSERT_FALSE(settings.fault()) << settings.fault()->reason;
    EXPECT_EQ(settings.values().printerDestination, "pdf:lettere");
    // 45 reaches printerWait as whole seconds through wholeSeconds, inside its 1 to 86400 range.
    EXPECT_EQ(settings.values().printerWait, std::chrono::seconds(45));
    EXPECT_EQ(settings.values().openPdf, true);
    // pathFromText strips the enclosing double quotes, so the space inside the folder name
    // survives.
    EXPECT_EQ(settings.values().dataFolder, fs::path("/home/mario/dati osv"));
}

// An empty destination value is kept as an empty string, which differs from having no destination
// line at all. An empty text parses without a fault and leaves both optional values unset.
TEST(UserSettingsTest, AnEmptyDestinationIsTheDefaultPrintFileAndNothingIsNothingChosen) {
    EXPECT_EQ(SettingsText::parse("[stampa]\ndestinazione =\n").values().printerDestination, "");
    const SettingsText empty = SettingsText::parse("");
    EXPECT_FALSE(empty.fault());
    EXPECT_FALSE(empty.values().printerDestination);
    EXPECT_FALSE(empty.values().dataFolder);
}

// Each case gives the 1-based line the fault must name and a piece of its reason. Parsing stops at
// the first line it cannot take.
TEST(UserSettingsTest, TheFirstLineNotUnderstoodIsNamedWithItsReason) {
    struct Case {
        const char* text;
        int line;
        const char* reasonHolds;
    };
    // The wait is tried just outside its bounds (0 and 86401). 1e3 and -5 fail because
    // wholeSeconds accepts digits only. A line with nothing before = is refused like a line with
    // no = at all.
    const Case cases[] = {
        {"[stampa]\ndestinazione\n", 2, "riga non compresa"},
        {"destinazione = lpt1.prn\n", 1, "fuori da ogni sezione"},
        {"[stampa]\n[colori]\n", 2, "sezione sconosciuta [colori]"},
        {"[stampa]\ndestinazone = |lp\n", 2, "nome sconosciuto \"destinazone\""},
        {"[cartella]\ndestinazione = |lp\n", 2, "nella sezione [cartella]"},
        {"[stampa]\ndestinazione = a\n\ndestinazione = b\n", 4, "gi\xC3\xA0 dato"},
        {"[stampa]\nattesa = 0\n", 2, "attesa"},
        {"[stampa]\nattesa = 86401\n", 2, "attesa"},
        {"[stampa]\nattesa = 1e3\n", 2, "attesa"},
        {"[stampa]\nattesa = -5\n", 2, "attesa"},
        {"[stampa]\napri_pdf = forse\n", 2, "apri_pdf"},
        {"[cartella]\ndati =\n", 2, "percorso di una cartella"},
        {"[stampa]\n= pdf:\n", 2, "riga non compresa"},
    };
    for (const auto& c : cases) {
        const SettingsText settings = SettingsText::parse(c.text);
        // ASSERT ends the test at a case that parses cleanly, because the checks after it
        // dereference fault().
        ASSERT_TRUE(settings.fault()) << c.text;
        EXPECT_EQ(settings.fault()->line, c.line) << c.text;
        EXPECT_NE(settings.fault()->reason.find(c.reasonHolds), std::string::npos)
            << c.text << " -> " << settings.fault()->reason;
    }
    // The limits themselves are accepted.
    EXPECT_EQ(SettingsText::parse("[stampa]\nattesa = 86400\n").values().printerWait, std::chrono::seconds(86400));
    // Both bounds, 1 and 86400, are inclusive.
    EXPECT_EQ(SettingsText::parse("[stampa]\nattesa = 1\n").values().printerWait, std::chrono::seconds(1));
}

// Each setter rewrites only the line it owns. destinazione is replaced in place. The missing
// apri_pdf goes after the last non-comment line of [stampa]. The missing [cartella] is appended
// after a blank separator line. The user's comment lines stay where they were.
TEST(UserSettingsTest, ChangingASettingKeepsTheUsersOwnLines) {
    SettingsText settings = SettingsText::parse(
        "# scelto dal tesoriere\n[stampa]\ndestinazione = |lp -d Ufficio\n# fino a un minuto\nattesa = 60\n");
    settings.setPrinterDestination("pdf:lettere");
    settings.setOpenPdf(false);
    settings.setDataFolder(fs::path("/srv/osv"));
    EXPECT_EQ(settings.text(),
              "# scelto dal tesoriere\n[stampa]\ndestinazione = pdf:lettere\n# fino a un minuto\nattesa = 60\n"
              "apri_pdf = no\n\n[cartella]\ndati = /srv/osv\n");
    // nullopt erases the attesa line. A folder with blanks at both ends is written in quotes, so
    // parsing it again gives the same path.
    settings.setPrinterWait(std::nullopt);
    settings.setDataFolder(fs::path(" spazi "));
    // Parsing the written text again shows that every value round-trips.
    const SettingsText again = SettingsText::parse(settings.text());
    EXPECT_FALSE(again.values().printerWait);
    EXPECT_EQ(again.values().printerDestination, "pdf:lettere");
    EXPECT_EQ(again.values().openPdf, false);
    EXPECT_EQ(again.values().dataFolder, fs::path(" spazi "));
}

// commentOut puts # and the note in front of the bad line. reread then finds no fault, and the
// destination line after it is read.
TEST(UserSettingsTest, ALineNotUnderstoodPutInACommentStaysForTheUserAndStopsNothing) {
    SettingsText settings = SettingsText::parse("[stampa]\nstampante epson\ndestinazione = a.prn\n");
    ASSERT_TRUE(settings.fault());
    // fault()->line is 1-based, which is the numbering commentOut expects.
    settings.commentOut(settings.fault()->line, "non compresa: ");
    EXPECT_FALSE(settings.fault());
    EXPECT_EQ(settings.values().printerDestination, "a.prn");
    EXPECT_EQ(settings.text(), "[stampa]\n# non compresa: stampante epson\ndestinazione = a.prn\n");
}

// A missing file gives neither a problem nor values. A bad line gives a problem naming the file
// and the line. A directory in the file's place is refused before any attempt to open it.
TEST(UserSettingsTest, ReadingNamesTheFileAndTheLineAndAMissingFileIsNoSettings) {
    TemporaryDirectory folder;
    const fs::path file = folder.path() / "osv.ini";
    EXPECT_FALSE(readUserSettings(file).problem);
    EXPECT_FALSE(readUserSettings(file).values.printerDestination);

    osv::testing::writeBytes(file, "[stampa]\ndestinazione = |lp\nattesa = mezzo minuto\n");
    const SettingsRead read = readUserSettings(file);
    ASSERT_TRUE(read.problem);
    // The problem text is the file path, then ", riga ", the line number and the reason; the
    // reason for attesa begins with the quoted name.
    EXPECT_NE(read.problem->find(file.filename().string() + ", riga 3: \"attesa\""), std::string::npos) << *read.problem;
    // Nothing of a file that cannot be understood is taken, not even its good lines.
    EXPECT_FALSE(read.values.printerDestination);

    // With a directory in place of the file, settingsBytes sees something that is not a regular
    // file.
    fs::remove(file);
    fs::create_directory(file);
    ASSERT_TRUE(readUserSettings(file).problem);
    EXPECT_NE(readUserSettings(file).problem->find("non \xC3\xA8 un file di testo"), std::string::npos);
}

// The file lies two folders deep in folders that do not exist yet, so saving must create them.
// loadSettingsText on a missing file gives an empty text to start from.
TEST(UserSettingsTest, SavingMakesTheFolderAndWritesThroughTheOutputPolicy) {
    TemporaryDirectory folder;
    const fs::path file = folder.path() / "config" / "osv" / "osv.ini";
    SettingsText settings = loadSettingsText(file);
    settings.setPrinterDestination("pdf:");
    saveSettingsText(file, settings, OutputPolicy({"sezione.dat"}));
    // Only the one line that was set appears, under a header created for it.
    EXPECT_EQ(osv::testing::readBytes(file), "[stampa]\ndestinazione = pdf:\n");
    EXPECT_EQ(loadSettingsText(file).values().printerDestination, "pdf:");
    // Never over a data file of the suite, whatever its case.
    EXPECT_THROW(saveSettingsText(folder.path() / "SEZIONE.DAT", settings, OutputPolicy({"sezione.dat"})), OsError);
    // The refused save leaves no file behind, even though the policy lists the name in lower case.
    EXPECT_FALSE(fs::exists(folder.path() / "SEZIONE.DAT"));
    // Hard links are made only outside Windows here. With a second name in place the save throws,
    // and the content seen through the other name is unchanged.
    if (!osv::testing::onWindows) {
        // A file with a second name is left as it is.
        const fs::path other = folder.path() / "altro.ini";
        fs::create_hard_link(file, other);
        EXPECT_THROW(saveSettingsText(file, SettingsText::parse("[stampa]\n"), OutputPolicy()), OsError);
        EXPECT_EQ(osv::testing::readBytes(other), "[stampa]\ndestinazione = pdf:\n");
    }
}

// The printer chosen by the settings file and the environment, each case in a home of its own.
class SettingsPrinterTest : public ::testing::Test {
protected:
    // SetUp checks that the program's own lookup of the settings file lands on settingsFile(),
    // through the config variables set below, so each test writes the very file that gets read.
    void SetUp() override {
        fs::create_directories(settingsFile().parent_path());
        ASSERT_EQ(userSettingsFile(), settingsFile());
    }
    // The folder name differs by platform: OSV on Windows, osv elsewhere.
    fs::path settingsFile() const {
        return osv::testing::onWindows ? config_.path() / "OSV" / "osv.ini" : config_.path() / "osv" / "osv.ini";
    }
    // printerFromSettings resolves the printer against home_, which is where relative destinations
    // such as lettere.prn end up.
    void print(const std::string& bytes) { printerFromSettings(home_.path())->print(bytes); }

    // Members are built in declaration order, so both temporary folders exist before the variables
    // point at config_. The printer and wait variables are set to nullopt so the host's own values
    // cannot reach the tests.
    TemporaryDirectory home_, config_;
    ScopedVariable xdg_{"XDG_CONFIG_HOME", config_.path().string()};
    ScopedVariable appData_{"APPDATA", config_.path().string()};
    ScopedVariable printer_{printerSettingName, std::nullopt};
    ScopedVariable wait_{printerTimeoutSettingName, std::nullopt};
};

// With only the file naming a relative destination, output lands there and the default print file
// is never made.
TEST_F(SettingsPrinterTest, PrintsWhereTheSettingsFileAloneSays) {
    osv::testing::writeBytes(settingsFile(), "[stampa]\ndestinazione = lettere.prn\n");
    print("lettera");
    EXPECT_EQ(osv::testing::readBytes(home_.path() / "lettere.prn"), "lettera");
    EXPECT_FALSE(fs::exists(home_.path() / defaultPrintFileName));
}

// The file holds UTF-8 and the test looks the result up through a u8 path, so the same name must
// reach the file system whatever the system code page.
TEST_F(SettingsPrinterTest, ANameOutsideAsciiReachesTheFileItNames) {
    // UTF-8 in the file, whatever the system's code page: the file is the one the user wrote.
    osv::testing::writeBytes(settingsFile(), "[stampa]\ndestinazione = lettere-societ\xC3\xA0.prn\n");
    print("lettera");
    EXPECT_EQ(osv::testing::readBytes(home_.path() / fs::path(u8"lettere-societ\u00E0.prn")), "lettera");
}

// The printer variable set inside the test wins over the file's destination, and the file's
// destination is not written at all.
TEST_F(SettingsPrinterTest, TheEnvironmentVariableWinsOverTheFile) {
    osv::testing::writeBytes(settingsFile(), "[stampa]\ndestinazione = lettere.prn\n");
    ScopedVariable printer(printerSettingName, std::string("da-script.prn"));
    print("lettera");
    EXPECT_EQ(osv::testing::readBytes(home_.path() / "da-script.prn"), "lettera");
    EXPECT_FALSE(fs::exists(home_.path() / "lettere.prn"));
}

// With neither a settings file nor a variable, output goes to defaultPrintFileName under home_.
TEST_F(SettingsPrinterTest, WithoutAnySettingLettersGoToTheDefaultPrintFile) {
    print("lettera");
    EXPECT_EQ(osv::testing::readBytes(home_.path() / defaultPrintFileName), "lettera");
}

TEST_F(SettingsPrinterTest, AMalformedLineStopsPrintingAndNamesFileAndLine) {
    osv::testing::writeBytes(settingsFile(), "[stampa]\ndestinazione = lettere.prn\nattesa = 30s\n");
    try {
        print("lettera");
        FAIL() << "printed in spite of a line not understood";
    } catch (const OsError& error) {
        EXPECT_EQ(error.number(), 75);
        EXPECT_NE(error.detail().find("osv.ini, riga 3"), std::string::npos) << error.detail();
        EXPECT_NE(error.detail().find("Stampa rifiutata"), std::string::npos) << error.detail();
    }
    // Neither where the file meant nor where letters go without it.
    EXPECT_FALSE(fs::exists(home_.path() / "lettere.prn"));
    EXPECT_FALSE(fs::exists(home_.path() / defaultPrintFileName));
}

}  // namespace
