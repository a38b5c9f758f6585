// PRNQUOTE in a hostile world around its files: links planted in the suite home, a printer
// setting that names its own data, a report longer than the work file can number, a second run
// in the same suite home, a work file left behind by a run that was cut short, data copied
// read-only from a CD.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "code_page/code_page_437.h"
#include "platform/command_line.h"
#include "platform/output_policy.h"
#include "platform/record_file.h"
#include "suite_data/archive_records.h"
#include "suite_data/suite_output_policy.h"
#include "report_program/report_program.h"
#include "report_program/tests/report_fixture.h"
#include "testing/read_only_files.h"

namespace fs = std::filesystem;

namespace osv::testing {
namespace {

std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<PaymentFields> somePayments(int count) {
    std::vector<PaymentFields> payments;
    for (int n = 1; n <= count; ++n) payments.push_back(samplePayment(n));
    return payments;
}

// Every regular file under a directory, by relative path, with its bytes.
std::map<std::string, std::string> filesUnder(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && !entry.is_symlink())
            files[fs::relative(entry.path(), root).string()] = contentsOf(entry.path());
    return files;
}

// Every entry under a directory (folders and links too), by relative path.
std::vector<std::string> entriesUnder(const fs::path& root) {
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        entries.push_back(fs::relative(entry.path(), root).string());
    std::sort(entries.begin(), entries.end());
    return entries;
}

TEST(ReportSurroundings, LinksPlantedInTheSuiteHomeAreNeverWrittenThrough) {
    if (onWindows) GTEST_SKIP() << "tests on Windows cannot make symbolic links";
    struct Case {
        const char* link;      // relative to the suite home
        const char* target;    // relative to a directory outside it
        const char* stopLine;  // the fatal-error line
        const char* cause;     // the line after it, once the screen is given back ("" for none)
    };
    const Case cases[] = {
        {"video2.pro", "precious",
         "Errore di accesso al percorso di ricerca del file nel modulo PRNQUOTE all'indirizzo openReportFile",
         "video2.pro non si pu\x95 scrivere: collegamento simbolico non seguito"},
        {"VIDEO2.PRO", "precious",
         "Errore di accesso al percorso di ricerca del file nel modulo PRNQUOTE all'indirizzo openReportFile",
         "VIDEO2.PRO non si pu\x95 scrivere: collegamento simbolico non seguito"},
        {"sezione.dat", "created",
         "Errore di accesso al percorso di ricerca del file nel modulo PRNQUOTE all'indirizzo readStartupData",
         "sezione.dat non si pu\x95 leggere: collegamento simbolico non seguito"},
        {"selarchi.dat", "precious",
         "Errore di accesso al percorso di ricerca del file nel modulo PRNQUOTE all'indirizzo readStartupData",
         "selarchi.dat non si pu\x95 leggere: collegamento simbolico non seguito"},
        {"2024.osv/versamen.arc", "created",
         "Errore di accesso al percorso di ricerca del file nel modulo PRNQUOTE all'indirizzo openPaymentFiles",
         "versamen.arc non si pu\x95 leggere: collegamento simbolico non seguito"},
        {"2024.osv", "folder", "Percorso di ricerca non trovato nel modulo PRNQUOTE all'indirizzo openPaymentFiles", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        TestPlatform tp;
        TemporaryDirectory outside;
        std::ofstream(outside.path() / "precious", std::ios::binary) << "precious";
        fs::create_directory(outside.path() / "folder");
        ReportFixture fixture;
        fixture.payments = somePayments(3);
        fixture.write(tp);
        if (std::string(c.link) == "2024.osv") fs::remove_all(tp.home() / "2024.osv");
        fs::remove(tp.home() / c.link);
        fs::create_symlink(outside.path() / c.target, tp.home() / c.link);
        const auto outsideBefore = filesUnder(outside.path());

        ReportProgram program(tp.platform());
        tp.keyboard.type("x");
        EXPECT_NE(program.run(), 0);
        EXPECT_EQ(program.farewell(), std::string(c.stopLine) + (*c.cause ? "\n" + std::string(c.cause) : ""));
        EXPECT_EQ(filesUnder(outside.path()), outsideBefore);
        EXPECT_FALSE(fs::exists(outside.path() / "created"));
        EXPECT_TRUE(fs::is_symlink(tp.home() / c.link)) << "the link was removed, hiding it";
        EXPECT_TRUE(tp.launcher.started.empty());
    }
}

TEST(ReportSurroundings, APrinterNamingADataFileIsRefusedBeforeAnythingIsWritten) {
    for (const std::string setting : {"sezione.dat", "selarchi.dat", "video2.pro", "2024.osv/versamen.arc",
                                      "2024.osv/verscodi.ind", "./2024.osv/../2024.osv/versamen.arc"}) {
        SCOPED_TRACE(setting);
        TestPlatform tp;
        ReportFixture fixture;
        fixture.payments = somePayments(3);
        fixture.write(tp);
        const auto printer = makePrinter(setting, tp.home());
        Platform platform{tp.screen, tp.keyboard, tp.speaker, tp.clock, tp.directory, *printer, tp.launcher,
                          tp.printerFactory};
        std::map<std::string, std::string> before;
        ReportProgram program(platform);
        // The report is built (video2.pro written) before the letter is asked for.
        tp.keyboard.type("\r\r").then([&] { before = filesUnder(tp.home()); }).type("sS");
        tp.keyboard.then([&] {
            EXPECT_EQ(tp.screen.text(1, 1, 72),
                      "Errore di accesso al percorso di ricerca del file nel modulo PRNQUOTE al")
                << dumpScreen(tp.screen, 1, 3);
        });
        tp.keyboard.type("x");
        EXPECT_NE(program.run(), 0);
        EXPECT_EQ(filesUnder(tp.home()), before);
        const std::string name = fs::path(setting).filename().string();
        EXPECT_NE(program.farewell().find("\nStampa rifiutata: OSV_PRINTER indica " + name +
                                          ", un file dei dati della Gestione O.S.V.; non " + cp437("è") +
                                          " stato scritto niente."),
                  std::string::npos)
            << program.farewell();
    }
}

TEST(ReportSurroundings, PrinterFilesThatReachDataOrLeaveTheHomeAreRefusedWithNothingWritten) {
    {
        TemporaryDirectory probe;
        std::error_code error;
        fs::create_directory_symlink(probe.path(), probe.path() / "link", error);
        if (error) GTEST_SKIP() << "this system does not let the test make a folder link: " << error.message();
    }
    // What the suite's wiring hands to the printer.
    PrintTargetOptions options;
    options.policy = OutputPolicy({fileName::archivePointer, fileName::section, fileName::payments,
                                   fileName::paymentIndex, fileName::reportWork});
    enum class Plant { upperCaseData, linkedFolder, hardLinkedPrintFile, hardLinkedWorkFile };
    struct Case {
        const char* setting;
        Plant plant;
        const char* stopLine;
    };
    const char* const atPrint =
        "Errore di accesso al percorso di ricerca del file nel modulo PRNQUOTE all'indirizzo printReportLetter";
    const Case cases[] = {
        // Data copied from DOS in upper case: a lower-case setting names the same file.
        {"sezione.dat", Plant::upperCaseData, atPrint},
        {"2024.osv/versamen.arc", Plant::upperCaseData, atPrint},
        {"Selarchi.Dat", Plant::upperCaseData, atPrint},
        // A PDF folder made under a data file's name would be found in its place by later runs.
        {"pdf:sezione.dat", Plant::upperCaseData, atPrint},
        {"pdf:Selarchi.Dat", Plant::upperCaseData, atPrint},
        {"pdf:2024.osv/versamen.arc", Plant::upperCaseData, atPrint},
        {"pdf:sezione.dat/stampe", Plant::upperCaseData, atPrint},
        // A folder of the home that is a link out of it, for a file or for the PDFs.
        {"sub/lpt.prn", Plant::linkedFolder, atPrint},
        {"pdf:sub", Plant::linkedFolder, atPrint},
        {"pdf:sub/stampe", Plant::linkedFolder, atPrint},
        // A print file or a work file with a second name elsewhere.
        {"", Plant::hardLinkedPrintFile, atPrint},
        {"", Plant::hardLinkedWorkFile,
         "Errore di accesso al percorso di ricerca del file nel modulo PRNQUOTE all'indirizzo openReportFile"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " plant " + std::to_string(static_cast<int>(c.plant)));
        TestPlatform tp;
        TemporaryDirectory outside;
        std::ofstream(outside.path() / "precious", std::ios::binary) << "precious";
        ReportFixture fixture;
        fixture.payments = somePayments(3);
        fixture.write(tp);
        switch (c.plant) {
            case Plant::upperCaseData:
                fs::rename(tp.home() / "sezione.dat", tp.home() / "SEZIONE.DAT");
                fs::rename(tp.home() / "selarchi.dat", tp.home() / "SELARCHI.DAT");
                fs::rename(tp.home() / "2024.osv" / "versamen.arc", tp.home() / "2024.osv" / "VERSAMEN.ARC");
                break;
            case Plant::linkedFolder: fs::create_directory_symlink(outside.path(), tp.home() / "sub"); break;
            case Plant::hardLinkedPrintFile:
                fs::create_hard_link(outside.path() / "precious", tp.home() / defaultPrintFileName);
                break;
            case Plant::hardLinkedWorkFile:
                fs::create_hard_link(outside.path() / "precious", tp.home() / "video2.pro");
                break;
        }
        const auto outsideBefore = filesUnder(outside.path());
        const auto printer = makePrinter(c.setting, tp.home(), options);
        Platform platform{tp.screen, tp.keyboard, tp.speaker, tp.clock, tp.directory, *printer, tp.launcher,
                          tp.printerFactory};
        std::map<std::string, std::string> before;
        std::vector<std::string> entriesBefore;
        ReportProgram program(platform);
        if (c.plant != Plant::hardLinkedWorkFile)
            tp.keyboard.type("\r\r")
                .then([&] {
                    before = filesUnder(tp.home());
                    entriesBefore = entriesUnder(tp.home());
                })
                .type("sS");
        tp.keyboard.type("x");
        EXPECT_NE(program.run(), 0);
        EXPECT_EQ(program.farewell().substr(0, program.farewell().find('\n')), c.stopLine) << program.farewell();
        if (c.plant != Plant::hardLinkedWorkFile) {
            EXPECT_EQ(filesUnder(tp.home()), before);
            // No folder made either (a link planted by the case is not followed into).
            if (c.plant == Plant::upperCaseData) {
                EXPECT_EQ(entriesUnder(tp.home()), entriesBefore);
            }
        }
        EXPECT_EQ(filesUnder(outside.path()), outsideBefore);
        EXPECT_EQ(contentsOf(outside.path() / "precious"), "precious");
    }
}

// Another suite home on the same machine (a second section, a copy kept aside): its data files
// are data files too, named by an absolute path, in any case, whether or not they exist. The
// program's own check knows only its home's files: the name alone must refuse them.
TEST(ReportSurroundings, APrinterNamingAnotherHomesDataFileIsRefusedByItsName) {
    TemporaryDirectory other;
    fs::create_directory(other.path() / "2025.osv");
    std::ofstream(other.path() / "SEZIONE.DAT", std::ios::binary) << "other section";
    std::ofstream(other.path() / "2025.osv" / "VERSAMEN.ARC", std::ios::binary) << "other payments";
    PrintTargetOptions options;
    options.policy = suiteOutputPolicy();
    for (const fs::path& target : {other.path() / "SEZIONE.DAT", other.path() / "sezione.dat",
                                   other.path() / "2025.osv" / "versamen.arc", other.path() / "Video2.Pro",
                                   other.path() / "selarchi.dat"}) {
        SCOPED_TRACE(target.string());
        const auto otherBefore = filesUnder(other.path());
        TestPlatform tp;
        ReportFixture fixture;
        fixture.payments = somePayments(3);
        fixture.write(tp);
        const auto printer = makePrinter(target.string(), tp.home(), options);
        Platform platform{tp.screen, tp.keyboard, tp.speaker, tp.clock, tp.directory, *printer, tp.launcher,
                          tp.printerFactory};
        ReportProgram program(platform);
        tp.keyboard.type("\r\rsS").type("x");
        try {
            EXPECT_NE(program.run(), 0);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "the run went on as if the letter were printed: " << error.what();
        }
        EXPECT_NE(program.farewell().find("\nStampa rifiutata: OSV_PRINTER indica " + target.filename().string() + ", "),
                  std::string::npos)
            << program.farewell();
        EXPECT_EQ(filesUnder(other.path()), otherBefore);
        EXPECT_EQ(std::distance(fs::directory_iterator(other.path()), fs::directory_iterator()), 2);
    }
}

// A tool reading the report (osvdata) holds it a moment: the rebuild waits for it (up to three
// seconds), then keeps every reader out while it writes the lines. Here the reader lets go after
// one second: nothing may have been written by then; and once the lines are being written, a
// reader is refused until they are all there.
TEST(ReportSurroundings, TheRebuildWaitsForAReaderThenKeepsReadersOutWhileItWrites) {
    TestPlatform tp;
    ReportFixture fixture;
    // Long enough that the writing lasts far longer than a reader's try.
    fixture.payments = somePayments(5000);
    fixture.write(tp);
    const fs::path report = tp.home() / fileName::reportWork;
    const auto reportSize = [&] {
        std::error_code error;
        const auto size = fs::file_size(report, error);
        return error ? std::uintmax_t{0} : size;
    };
    const std::uintmax_t wholeSize = (5000 + 5) * static_cast<std::uintmax_t>(recordLength::reportLine);

    RecordFile reader(Directory(tp.home()), fileName::reportWork, recordLength::reportLine);
    ASSERT_TRUE(reader.tryLockForReading());
    std::atomic<bool> built{false}, probed{false};
    std::uintmax_t sizeWhenLetGo = 0, sizeBeforeTry = 0, sizeAfterTry = 0;
    bool lateReaderLetIn = true;
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        sizeWhenLetGo = reportSize();
        reader.close();
        // The first line written: the rewrite is under way.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (reportSize() < static_cast<std::uintmax_t>(recordLength::reportLine) && !built &&
               std::chrono::steady_clock::now() < giveUp) {
        }
        sizeBeforeTry = reportSize();
        RecordFile late(Directory(tp.home()), fileName::reportWork, recordLength::reportLine);
        lateReaderLetIn = late.tryLockForReading();
        sizeAfterTry = reportSize();
        probed = true;
    });
    ReportProgram program(tp.platform());
    // The run stays in the report until the other side has looked: its work file goes as it ends.
    tp.keyboard.type("\r\r")
        .then([&] {
            built = true;
            while (!probed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        })
        .type("v")
        .type("\x1b\x1b");
    const int status = program.run();
    other.join();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(sizeWhenLetGo, 0u) << "the report was rewritten while a reader held it";
    EXPECT_GT(sizeBeforeTry, 0u);
    ASSERT_LT(sizeAfterTry, wholeSize) << "the report was whole before the late reader tried: nothing shown";
    EXPECT_FALSE(lateReaderLetIn) << "a reader was let in while the lines were being written";
}

TEST(ReportSurroundings, AReportLongerThanTheWorkFileCanNumberIsAnOverflow) {
    // 32,762 payments and the five closing lines fill the work file's 32,767 lines; one more
    // payment would need line 32,768.
    for (const int count : {32762, 32763}) {
        SCOPED_TRACE(count);
        TestPlatform tp;
        ReportFixture fixture;
        fixture.payments = somePayments(count);
        fixture.write(tp);
        ReportProgram program(tp.platform());
        tp.keyboard.type("\r\r");
        if (count == 32762) {
            tp.keyboard.then([&] { EXPECT_EQ(program.data().reportLineCount, 32767); }).type("v").type("\x1b\x1b");
            EXPECT_EQ(program.run(), 0);
            continue;
        }
        tp.keyboard.then([&] {
            EXPECT_EQ(tp.screen.text(1, 1, 49), "Overflow nel modulo PRNQUOTE all'indirizzo buildR")
                << dumpScreen(tp.screen, 1, 3);
        });
        tp.keyboard.type("x");
        EXPECT_NE(program.run(), 0);
        EXPECT_EQ(program.farewell(),
                  "Overflow nel modulo PRNQUOTE all'indirizzo buildReport\n" +
                      cp437("Il prospetto è troppo lungo: il file di lavoro video2.pro tiene al massimo 32.767 "
                            "righe, cioè 32.762 versamenti scelti. Scegliere un identificativo o un tipo di "
                            "socio."));
    }
}

// Amounts near the largest number add up to infinity, or to no number at all: the report
// stops as an overflow before anything can be shown or printed.
TEST(ReportSurroundings, TotalsThatAreNotNumbersAreAnOverflow) {
    struct Case {
        const char* name;
        std::array<std::string, 6> amount;
        int payments;
    };
    const Case cases[] = {
        {"a column adds up to infinity", {"9E307", "", "", "", "", ""}, 20},
        {"a column adds up to minus infinity", {"", "-9E307", "", "", "", ""}, 20},
        {"the head office's two columns together", {"", "9E307", "", "", "9E307", ""}, 1},
        {"the rebates' two columns together", {"", "", "-9E307", "", "", "-9E307"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestPlatform tp;
        ReportFixture fixture;
        for (int n = 1; n <= c.payments; ++n) fixture.payments.push_back(samplePayment(n, "01", "O", c.amount));
        fixture.write(tp);
        ReportProgram program(tp.platform());
        tp.keyboard.type("\r\r").then([&] {
            EXPECT_EQ(tp.screen.text(1, 1, 49), "Overflow nel modulo PRNQUOTE all'indirizzo buildR")
                << dumpScreen(tp.screen, 1, 3);
        });
        tp.keyboard.type("x");
        EXPECT_NE(program.run(), 0);
        EXPECT_EQ(tp.printer.jobs, 0);
        EXPECT_EQ(program.farewell(),
                  "Overflow nel modulo PRNQUOTE all'indirizzo buildReport\n" +
                      cp437("Il prospetto non si può chiudere: la somma degli importi scelti supera il numero "
                            "più grande che il programma sa rappresentare. Controllare gli importi dei versamenti."));
    }
}

TEST(ReportSurroundings, ASecondRunInTheSameHomeTouchesNothingAndSaysWhy) {
    TestPlatform first;
    ReportFixture fixture;
    fixture.payments = somePayments(4);
    fixture.write(first);

    // The second run: the same suite home, its own screen and keyboard.
    Screen screen;
    ScriptedKeyboard keyboard;
    RecordingSpeaker speaker;
    FixedClock clock;
    Directory directory(first.home());
    MemoryPrinter printer;
    RecordingLauncher launcher;
    Platform second{screen, keyboard, speaker, clock, directory, printer, launcher, first.printerFactory};

    // The other run's place in the side's word: a terminal, or on Windows a window.
    const std::string alreadyRunning = cp437("PRNQUOTE è già in uso in questa cartella (" + std::string(anotherWindow) +
                                             "?): attendere che termini e riprovare.");
    std::string secondFarewell;
    int secondStatus = -1;
    ReportProgram program(first.platform());
    // The first run has built a report when the second starts.
    first.keyboard.type("\r\r").then([&] {
        const auto before = filesUnder(first.home());
        keyboard.type("x");
        ReportProgram other(second);
        secondStatus = other.run();
        secondFarewell = other.farewell();
        EXPECT_EQ(filesUnder(first.home()), before);
        EXPECT_EQ(screen.text(1) + screen.text(2), alreadyRunning + std::string(160 - alreadyRunning.size(), ' '))
            << dumpScreen(screen, 1, 4);
        EXPECT_EQ(screen.text(3, 1, 39), "Premere un tasto per tornare al sistema");
    });
    first.keyboard.type("v").type("\x1b\x1b");
    EXPECT_EQ(program.run(), 0);
    EXPECT_NE(secondStatus, 0);
    EXPECT_EQ(secondFarewell, alreadyRunning);
    EXPECT_TRUE(launcher.started.empty());
    EXPECT_EQ(keyboard.discards, std::vector<std::size_t>{0});
    // The first run ended as ever: its work file deleted, the menu started.
    EXPECT_FALSE(first.exists("video2.pro"));
    EXPECT_EQ(first.launcher.started, std::vector<std::string>{"menuosv"});
}

TEST(ReportSurroundings, AWorkFileLeftByAnEndedRunIsTakenOver) {
    // A run ended by Ctrl+C, a closed window or a fatal error leaves video2.pro behind; no run
    // holds it any more, so the next run starts as ever and makes it its own.
    TestPlatform tp;
    ReportFixture fixture;
    fixture.payments = somePayments(4);
    fixture.write(tp);
    std::ofstream(tp.home() / "video2.pro", std::ios::binary) << std::string(3 * 190, 'x');
    ReportProgram program(tp.platform());
    std::string title;
    tp.keyboard.then([&] { title = tp.screen.text(1); }).type("\r\r").type("v").type("\x1b\x1b");
    EXPECT_EQ(program.run(), 0);
    EXPECT_NE(title.find("STAMPE  DEI  VERSAMENTI"), std::string::npos) << title;
    EXPECT_EQ(program.farewell(), "");
    EXPECT_FALSE(tp.exists("video2.pro"));
    EXPECT_EQ(tp.launcher.started, std::vector<std::string>{"menuosv"});
}

// The letter printed from a suite home (both criteria empty, the 80-column layout), then Esc.
std::string letterPrintedIn(TestPlatform& tp) {
    ReportProgram program(tp.platform());
    tp.keyboard.type("\r\r").type("sS").type("\x1b\x1b");
    EXPECT_EQ(program.run(), 0) << program.farewell();
    EXPECT_EQ(program.farewell(), "");
    return tp.printer.bytes;
}

TEST(ReportSurroundings, ReadOnlyDataCopiedFromACdPrintsAsUsual) {
    ReportFixture fixture;
    fixture.payments = somePayments(5);
    TestPlatform writable;
    fixture.write(writable);
    const std::string letter = letterPrintedIn(writable);
    ASSERT_NE(letter.find("SOCIO NUMERO 5"), std::string::npos) << "no letter to compare with";

    // The pointer, the section and the payments with their index, all read-only: only the
    // report work file is written, in the suite home as ever.
    TestPlatform copied;
    fixture.write(copied);
    const fs::path archive = copied.home() / "2024.osv";
    const ReadOnlyFiles readOnly({copied.home() / "selarchi.dat", copied.home() / "sezione.dat",
                                  archive / "versamen.arc", archive / "verscodi.ind"});
    if (!readOnly.binding()) GTEST_SKIP() << "this system lets the test write read-only files anyway";
    const auto before = filesUnder(copied.home());
    EXPECT_EQ(letterPrintedIn(copied), letter);
    EXPECT_EQ(filesUnder(copied.home()), before);
    EXPECT_EQ(copied.launcher.started, std::vector<std::string>{"menuosv"});
}

}  // namespace
}  // namespace osv::testing
