// Opening a new PDF letter in the desktop's viewer on POSIX systems, and the print system's
// list of printers, with stand-ins for the programs the system would run.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/document_viewer.h"
#include "platform/os_error.h"
#include "platform/posix/desktop_viewer.h"
#include "platform/printer.h"
#include "platform/system_printers.h"
#include "testing/environment.h"
#include "testing/files.h"

namespace fs = std::filesystem;

namespace osv {
namespace {

using testing::ScopedVariable;
using testing::TemporaryDirectory;

class RecordingViewer : public DocumentViewer {
public:
    void open(const fs::path& file) noexcept override { opened.push_back(file); }
    std::vector<fs::path> opened;
};

// A program of this name in a folder of its own, put first on PATH, that writes its arguments
// one a line into `record` (and what it reads into `input`, when asked).
class StandInProgram {
public:
    explicit StandInProgram(const std::string& name, bool readsInput = false) {
        const fs::path script = bin_.path() / name;
        testing::writeBytes(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + (bin_.path() / "args.tmp").string() +
                                        "'\n" + (readsInput ? "cat > '" + input().string() + "'\n" : "") + "mv '" +
                                        (bin_.path() / "args.tmp").string() + "' '" + record().string() + "'\n");
        fs::permissions(script, fs::perms::owner_all);
        path_.emplace("PATH", bin_.path().string() + ":" + std::getenv("PATH"));
    }
    fs::path record() const { return bin_.path() / "args"; }
    fs::path input() const { return bin_.path() / "input"; }
    // The arguments, once the program has run (it is not waited for by who started it).
    std::string arguments() const {
        for (int i = 0; i < 500 && !fs::exists(record()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return fs::exists(record()) ? testing::readBytes(record()) : "(not run)";
    }

private:
    TemporaryDirectory bin_;
    std::optional<ScopedVariable> path_;
};

TEST(DesktopViewer, OpensTheFileWithXdgOpenAsOneArgumentAndNoShell) {
    const fs::path file = "/tmp/Lettere OSV/stampa; touch gotcha $(touch gotcha2).pdf";
    const ViewerCommand command = desktopViewerCommand(file);
    EXPECT_EQ(command.program, "xdg-open");
    EXPECT_EQ(command.arguments, std::vector<std::string>{file.string()});

    TemporaryDirectory work;
    const fs::path before = fs::current_path();
    fs::current_path(work.path());
    StandInProgram xdgOpen("xdg-open");
    desktopViewer().open(file);
    EXPECT_EQ(xdgOpen.arguments(), file.string() + "\n");
    EXPECT_FALSE(fs::exists(work.path() / "gotcha"));
    EXPECT_FALSE(fs::exists(work.path() / "gotcha2"));
    fs::current_path(before);
}

TEST(DesktopViewer, AMissingViewerIsNoFailure) {
    ScopedVariable path("PATH", std::string("/nonexistent"));
    EXPECT_NO_THROW(desktopViewer().open("/tmp/x.pdf"));
}

TEST(DesktopViewer, EachNewPdfIsOpenedOnceWrittenAndOnlyWhenAsked) {
    TemporaryDirectory home;
    RecordingViewer viewer;
    PrintTargetOptions options;
    options.viewer = &viewer;
    const std::string letter = "\x1b@Spett.le Segreteria\r\n\x0c";
    makePrinter("pdf:lettere", home.path(), options)->print(letter);
    makePrinter("pdf:lettere", home.path(), options)->print(letter);
    ASSERT_EQ(viewer.opened.size(), 2u);
    for (const auto& opened : viewer.opened) {
        EXPECT_EQ(opened.parent_path(), home.path() / "lettere");
        EXPECT_EQ(testing::readBytes(opened).substr(0, 5), "%PDF-");
    }
    EXPECT_NE(viewer.opened[0], viewer.opened[1]);
    // Bytes to a file are no PDF to show; a print-out that fails opens nothing.
    makePrinter("lettera.prn", home.path(), options)->print(letter);
    EXPECT_THROW(makePrinter("pdf:" + (home.path() / "lettera.prn" / "sotto").string(), home.path(), options)
                     ->print(letter),
                 OsError);
    EXPECT_EQ(viewer.opened.size(), 2u);
}

// apri_pdf in the settings file opens the letter; a destination from the environment never does.
TEST(DesktopViewer, TheSettingsFileSaysWhetherTheViewerOpens) {
    TemporaryDirectory home, config;
    ScopedVariable xdg("XDG_CONFIG_HOME", config.path().string());
    ScopedVariable noWait(printerTimeoutSettingName, std::nullopt);
    fs::create_directories(config.path() / "osv");
    testing::writeBytes(config.path() / "osv" / "osv.ini", "[stampa]\ndestinazione = pdf:lettere\napri_pdf = si\n");
    {
        ScopedVariable noVariable(printerSettingName, std::nullopt);
        StandInProgram xdgOpen("xdg-open");
        printerFromSettings(home.path())->print("\x1b@prova\r\n\x0c");
        const std::string opened = xdgOpen.arguments();
        EXPECT_EQ(opened.rfind((home.path() / "lettere" / "stampa-").string(), 0), 0u) << opened;
        EXPECT_EQ(opened.substr(opened.size() - 5), ".pdf\n");
    }
    {
        ScopedVariable variable(printerSettingName, "pdf:dalla-variabile");
        StandInProgram xdgOpen("xdg-open");
        printerFromSettings(home.path())->print("\x1b@prova\r\n\x0c");
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(fs::exists(xdgOpen.record()));
        EXPECT_FALSE(fs::is_empty(home.path() / "dalla-variabile"));
    }
}

// The setting for a system printer reaches the spooler with the name as one word.
TEST(SystemPrinterSetting, TheSpoolerGetsThePrinterNameAsOneArgument) {
    TemporaryDirectory home;
    StandInProgram lp("lp", true);
    const SystemPrinter odd{"Sala 'A'; $(touch gotcha)", "", true, false};
    makePrinter(printerSettingFor(odd, false), home.path())->print("\x1b@byte ESC/P\r\n");
    EXPECT_EQ(lp.arguments(), "-d\nSala 'A'; $(touch gotcha)\n-o\nraw\n");
    EXPECT_EQ(testing::readBytes(lp.input()), "\x1b@byte ESC/P\r\n");
    EXPECT_FALSE(fs::exists(home.path() / "gotcha"));
}

// With no print system to answer, the list says so in Italian instead of claiming no printers.
TEST(SystemPrinterList, APrintSystemThatDoesNotAnswerIsSaid) {
    TemporaryDirectory nowhere;
    ScopedVariable server("CUPS_SERVER", (nowhere.path() / "no-such.sock").string());
    const PrinterListing listing = makeSystemPrinterList()->list();
    EXPECT_TRUE(listing.printers.empty());
    ASSERT_TRUE(listing.problem);
    EXPECT_EQ(*listing.problem, "il sistema di stampa non risponde");
}

}  // namespace
}  // namespace osv
