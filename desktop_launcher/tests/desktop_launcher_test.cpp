// The launcher's dialogue, run whole with typed lines scripted: what it asks, what it writes
// into the settings file, and where it starts the suite.

#include "desktop_launcher/desktop_launcher.h"

#include <gtest/gtest.h>

#include <deque>
#include <sstream>

#include "desktop_launcher/launcher_texts.h"
#include "platform/output_policy.h"
#include "platform/user_settings.h"
#include "testing/files.h"

namespace osv::launcher {
namespace {

namespace fs = std::filesystem;

// u8string yields a string of char8_t, so its bytes are copied into a plain std::string to be
// compared with the texts, which take char.
std::string u8(const fs::path& path) {
    const auto text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Runs the launcher with a fake system: readLine pops scripted lines from typed, runSelector and
// writeDemo only record the folder, and the home folder and settings file live in a temporary
// directory.
class LauncherTest : public ::testing::Test {
protected:
    LauncherTest() {
        home = temporary.path() / "casa";
        fs::create_directories(home);
        // The settings file's folders are not made here; the first start creates the file when it
        // records the folder.
        settings = temporary.path() / "config" / "osv" / "osv.ini";
        services.readLine = [this]() -> std::optional<std::string> {
            // Returns nothing once the script is used up, as at the end of input, so a question
            // the test did not expect ends the dialogue instead of hanging.
            if (typed.empty()) return std::nullopt;
            std::string line = typed.front();
            typed.pop_front();
            return line;
        };
        services.out = &out;
        services.runSelector = [this](const fs::path& folder) {
            startedIn.push_back(folder);
            return selectorStatus;
        };
        services.writeDemo = [this](const fs::path& folder) {
            demoWrittenIn.push_back(folder);
            fs::create_directories(folder);
            // Writes one 96-byte data file, so the demo folder then holds suite data.
            testing::writeBytes(folder / "sezione.dat", std::string(96, ' '));
        };
        services.settingsFile = settings;
        services.homeFolder = home;
        services.policy = &policy;
    }

    // A folder in the home folder holding the suite's data as DOS left it.
    fs::path dataFolder(const std::string& name) {
        // Upper-case names, with the archive as a folder, check that suite data is recognised in
        // any case.
        const fs::path folder = home / name;
        fs::create_directories(folder / "2025.OSV");
        testing::writeBytes(folder / "SEZIONE.DAT", std::string(96, ' '));
        return folder;
    }

    std::optional<fs::path> recordedFolder() { return readUserSettings(settings).values.dataFolder; }

    testing::TemporaryDirectory temporary;
    fs::path home, settings;
    std::deque<std::string> typed;
    std::ostringstream out;
    std::vector<fs::path> startedIn, demoWrittenIn;
    int selectorStatus = 0;
    OutputPolicy policy{{"sezione.dat"}};
    Services services;
};

TEST_F(LauncherTest, FirstStartWithTheDemoWritesItOnceRemembersItAndStartsThere) {
    typed = {"2"};
    EXPECT_EQ(start(false, services), 0);
    const fs::path demo = home / demoFolderName;
    EXPECT_NE(out.str().find(launcherText::noFolderYet), std::string::npos) << out.str();
    EXPECT_EQ(demoWrittenIn, std::vector<fs::path>{demo});
    EXPECT_EQ(startedIn, std::vector<fs::path>{demo});
    EXPECT_EQ(recordedFolder(), demo);

    // Chosen again later: the demo already there is used as it is, not written over.
    typed = {"2"};
    EXPECT_EQ(start(true, services), 0);
    EXPECT_EQ(demoWrittenIn.size(), 1u);
    EXPECT_NE(out.str().find(launcherText::demoKept(u8(demo))), std::string::npos) << out.str();
}

TEST_F(LauncherTest, AFolderTypedFromTheHomeFolderIsRememberedAndTheNextStartAsksNothing) {
    const fs::path data = dataFolder("Dati OSV");
    // Three spellings of one folder: with the home sign and a closing slash, in quotes, and bare
    // and relative; all must resolve to home/"Dati OSV". The settings file is removed on each
    // pass, so each pass is a first start.
    for (const char* answer : {"~/Dati OSV/", "\"Dati OSV\"", "Dati OSV"}) {
        SCOPED_TRACE(answer);
        fs::remove(settings);
        startedIn.clear();
        typed = {"1", answer};
        EXPECT_EQ(start(false, services), 0) << out.str();
        EXPECT_EQ(startedIn, std::vector<fs::path>{data});
        EXPECT_EQ(recordedFolder(), data);
    }
    // With nothing typed, any question would meet the end of input and the start would fail, so a
    // 0 shows nothing was asked; the byte comparison shows the settings file was not rewritten.
    const std::string before = testing::readBytes(settings);
    typed.clear();
    startedIn.clear();
    EXPECT_EQ(start(false, services), 0);
    EXPECT_EQ(startedIn, std::vector<fs::path>{data});
    EXPECT_EQ(testing::readBytes(settings), before);
}

TEST_F(LauncherTest, AMissingFolderIsCreatedOnlyWhenConfirmedAndAFolderWithoutDataOnlyWhenConfirmed) {
    fs::create_directories(home / "vuota");
    // Trace: 1 asks for a path; "nuova" is missing and N declines to create it; "vuota" exists but
    // holds no data, "forse" gets yesOrNo and N declines; "nuova" again with S creates it and
    // starts there.
    typed = {"1", "nuova", "n", "vuota", "forse", "n", "nuova", "s"};
    EXPECT_EQ(start(false, services), 0) << out.str();
    EXPECT_TRUE(fs::is_directory(home / "nuova"));
    EXPECT_EQ(startedIn, std::vector<fs::path>{home / "nuova"});
    EXPECT_NE(out.str().find(launcherText::withoutSuiteData(u8(home / "vuota"))), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(launcherText::yesOrNo), std::string::npos);

    // The folder without data is accepted this time with S.
    typed = {"1", "vuota", "s"};
    startedIn.clear();
    EXPECT_EQ(start(true, services), 0) << out.str();
    EXPECT_EQ(startedIn, std::vector<fs::path>{home / "vuota"});
}

TEST_F(LauncherTest, AFolderGoneIsSaidAndAnotherChosenKeepsTheOtherSettings) {
    const fs::path data = dataFolder("dati");
    fs::create_directories(settings.parent_path());
    // A comment line and another section come before the recorded folder, which was never created,
    // so the start must report it gone.
    testing::writeBytes(settings, "# stampante dell'ufficio\n[stampa]\ndestinazione = pdf:/tmp\n[cartella]\ndati = " +
                                      u8(home / "sparita") + "\n");
    // 7 is no choice and gets notAChoice; 1 then takes the data folder as an absolute UTF-8 path.
    typed = {"7", "1", u8(data)};
    EXPECT_EQ(start(false, services), 0);
    EXPECT_NE(out.str().find(launcherText::folderGone(u8(home / "sparita"))), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(launcherText::notAChoice), std::string::npos);
    EXPECT_EQ(startedIn, std::vector<fs::path>{data});
    const std::string text = testing::readBytes(settings);
    // The lines before the folder's section must survive the rewrite byte for byte.
    EXPECT_NE(text.find("# stampante dell'ufficio\n[stampa]\ndestinazione = pdf:/tmp\n"), std::string::npos) << text;
    EXPECT_EQ(recordedFolder(), data);
}

TEST_F(LauncherTest, NothingStartsWhenTheUserLeavesOrTheSettingsHaveALineNotUnderstood) {
    // Leaving with 0, end of input at the menu, and end of input at the path prompt; none of them
    // may write a settings file.
    for (const auto& lines : {std::deque<std::string>{"0"}, std::deque<std::string>{}, std::deque<std::string>{"1"}}) {
        typed = lines;
        EXPECT_EQ(start(false, services), notStartedStatus);
    }
    EXPECT_FALSE(fs::exists(settings));

    fs::create_directories(settings.parent_path());
    testing::writeBytes(settings, "[cartella]\ndati\n");
    // This empty line is the Enter the launcher waits for; typed being empty afterwards shows it
    // was read.
    typed = {""};
    EXPECT_EQ(start(false, services), notStartedStatus);
    EXPECT_NE(out.str().find(u8(settings) + ", riga 2"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(launcherText::pressEnter), std::string::npos);
    EXPECT_TRUE(startedIn.empty());
    EXPECT_TRUE(typed.empty()) << "waits for Enter";
}

TEST_F(LauncherTest, ASuiteEndingInAnErrorKeepsTheWindowUntilEnterAndPassesItsStatusOn) {
    const fs::path data = dataFolder("dati");
    fs::create_directories(settings.parent_path());
    testing::writeBytes(settings, "[cartella]\ndati = " + u8(data) + "\n");
    // A nonzero status from the suite is passed on unchanged, after the window waits for Enter.
    selectorStatus = 5;
    typed = {""};
    EXPECT_EQ(start(false, services), 5);
    EXPECT_NE(out.str().find(launcherText::endedWithError(5)), std::string::npos) << out.str();
    EXPECT_TRUE(typed.empty());

    // A program that cannot be started is said the same way.
    services.runSelector = [](const fs::path&) -> int { throw std::runtime_error("selarchi non trovato"); };
    typed = {""};
    EXPECT_EQ(start(false, services), notStartedStatus);
    EXPECT_NE(out.str().find(launcherText::notStarted("selarchi non trovato")), std::string::npos) << out.str();
}

TEST_F(LauncherTest, TheInstallersFolderIsRecordedOnlyWhenItExists) {
    const fs::path data = dataFolder("dati");
    std::ostringstream error;
    // A missing folder is refused with an exact error text, and no settings file is made.
    EXPECT_EQ(recordFolder(home / "manca", services, error), notStartedStatus);
    EXPECT_FALSE(fs::exists(settings));
    EXPECT_EQ(error.str(), launcherText::notAFolderToRecord(u8(home / "manca")));
    // The path goes into the archive and back out; it is recorded as the data folder itself, so it
    // is resolved before being written.
    EXPECT_EQ(recordFolder(data / "2025.OSV" / "..", services, error), 0);
    EXPECT_EQ(recordedFolder(), data);
}

TEST(SuiteData, IsAnyDataFileOrWorkArchiveInAnyCase) {
    testing::TemporaryDirectory temporary;
    struct Case {
        const char* name;
        bool directory;
        bool holds;
    };
    // Each case gets its own folder, suffixed by its kind, so the cases cannot see each other. A
    // name ending in .osv counts only as a folder, and only with the year-like name here.
    for (const Case& c : {Case{"SEZIONE.DAT", false, true}, Case{"versamen.arc", false, true}, Case{"2026.Osv", true, true},
                          Case{"2026.osv", false, false}, Case{"anno.osv", true, false}, Case{"lettera.pdf", false, false}}) {
        SCOPED_TRACE(c.name);
        const fs::path folder = temporary.path() / (std::string(c.name) + (c.directory ? "-d" : "-f"));
        fs::create_directories(folder);
        if (c.directory)
            fs::create_directory(folder / c.name);
        else
            testing::writeBytes(folder / c.name, "x");
        EXPECT_EQ(holdsSuiteData(folder), c.holds);
    }
}

TEST(CommandLine, StartsChoosesRecordsOrAnswers) {
    std::ostringstream out, error;
    // Puts the program's name in front as argv[0], as the system passes it.
    const auto read = [&](std::vector<const char*> args) {
        args.insert(args.begin(), "avviaosv");
        return readCommandLine(static_cast<int>(args.size()), args.data(), out, error);
    };
    EXPECT_EQ(read({}).kind, Request::Kind::start);
    EXPECT_EQ(read({"--cartella"}).kind, Request::Kind::chooseFolder);
    const auto record = read({"--imposta-cartella", "C:\\OSV"});
    EXPECT_EQ(record.kind, Request::Kind::recordFolder);
    EXPECT_EQ(record.folder, fs::path("C:\\OSV"));
    EXPECT_EQ(read({"--help"}).status, 0);
    EXPECT_EQ(out.str(), launcherText::usage);
    // An option missing its folder, an unknown option and an extra argument each get answered with
    // status 2.
    for (const auto& wrong : {std::vector<const char*>{"--imposta-cartella"}, {"-x"}, {"--cartella", "in più"}}) {
        const auto answered = read(wrong);
        EXPECT_EQ(answered.kind, Request::Kind::answered);
        EXPECT_EQ(answered.status, 2);
    }
    EXPECT_NE(error.str().find("argomento non previsto"), std::string::npos);
}

}  // namespace
}  // namespace osv::launcher
