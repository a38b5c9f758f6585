/*
 * Tests the osvdata tool end to end. Most tests run the built binary through the shell with
 * runOsvdata and check its exit status (0 written, 1 written or listed but the data has faults, 2
 * refused or failed), what it printed and the files it left. Others call demo::writeDemoSuite
 * directly, or fork a child to run under a file-size limit, to send a signal part way or to
 * measure memory. Each test gets its own DemoSuiteTest scratch folder whose home path does not
 * exist yet, and most tests first build the demo suite there and then point commands at its files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <map>
#include <sstream>
#include <csignal>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "suite_data/archive_records.h"
#include "tools/demo_suite.h"
#include "printout/testing/pdf_tools.h"
#include "platform/testing/test_platform.h"

namespace osv {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryDirectory;

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string rather
// than an error, so a missing stdout or stderr capture reads as nothing said.
std::string readAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Creates the parent folders first, so a test can write a file deep under a home that does not
// exist yet; binary mode keeps "\r\n" and the other control bytes exactly as given.
void writeAll(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// status stays -1 when the process did not end by exiting, for instance when a signal ended it.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the real osvdata with the given arguments (each quoted for the shell). A run that waits
// or reads for ever is stopped after a minute, and seen as status 124.
Outcome runOsvdata(const TemporaryDirectory& scratch, const std::vector<std::string>& arguments) {
    // OSVDATA_PATH is the built tool's path, given at build time; running it through timeout is
    // what turns a hung run into status 124.
    std::string command = std::string("timeout 60 ") + OSVDATA_PATH;
    // Each argument goes in single quotes, so spaces, newlines and escape bytes in test paths
    // reach the tool as one literal argument.
    for (const auto& a : arguments) command += " '" + a + "'";
    const fs::path out = scratch.path() / "stdout", err = scratch.path() / "stderr";
    // Both streams go to files in the scratch folder, overwritten by each run, so an Outcome holds
    // only its own run's output; tests that compare folder trees leave these two files out.
    command += " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    Outcome outcome;
    // A run ended by a signal does not count as an exit with some status: it is reported as -1.
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    outcome.out = readAll(out);
    outcome.err = readAll(err);
    return outcome;
}

// home is only a path inside the scratch folder and is not created, so demo runs see a new folder
// and the tests that need it to hold something write that first.
class DemoSuiteTest : public ::testing::Test {
protected:
    TemporaryDirectory scratch;
    fs::path home = scratch.path() / "home";
};

// Five written files: the section and, for each of the two demo years, the payments file and its
// index.
TEST_F(DemoSuiteTest, WritesTheSectionAndTwoArchivesWithValidIndexes) {
    const auto result = demo::writeDemoSuite(home);
    EXPECT_EQ(result.written.size(), 5u);

    const std::string section = readAll(home / "sezione.dat");
    // The section file is a single 96-byte record.
    ASSERT_EQ(section.size(), 96u);
    EXPECT_EQ(trimTrailingBlanks(fieldOf(section, sectionField::sectionName)), "MONTEVERDE");

    for (int year : demo::demoYears()) {
        SCOPED_TRACE(year);
        const fs::path archive = home / (std::to_string(year) + ".osv");
        const std::string payments = readAll(archive / "versamen.arc");
        const std::string index = readAll(archive / "verscodi.ind");
        // Payment records are 167 bytes each, so the file size must be a whole multiple; a demo
        // year holds between 12 and 24 payments.
        ASSERT_EQ(payments.size() % 167, 0u);
        const std::size_t count = payments.size() / 167;
        EXPECT_GE(count, 12u);
        EXPECT_LE(count, 24u);
        // Two bytes per index entry, one entry per payment.
        ASSERT_EQ(index.size(), count * 2);

        // The index names every payment once, in ascending member code, not in record order.
        std::vector<int> entries;
        // Each 2-byte slot decodes to a 1-based payment record number.
        for (std::size_t i = 0; i < count; ++i) entries.push_back(decodeIndexEntry(index.substr(i * 2, 2)));
        std::vector<int> sorted = entries;
        std::sort(sorted.begin(), sorted.end());
        // Sorted, the entries must be exactly 1..count, so every record appears once and none
        // twice; with 3 payments the sorted entries must read 1, 2, 3.
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(sorted[i], static_cast<int>(i + 1));
        // Entries already in order would mean the record order and the code order agree, and a
        // reader that ignored the index would pass unnoticed.
        EXPECT_FALSE(std::is_sorted(entries.begin(), entries.end()));
        std::string previousCode;
        std::set<std::string> types, ids;
        for (int n : entries) {
            // Entries are 1-based, so entry n starts at byte (n - 1) * 167; entry 3 starts at byte
            // 334.
            const std::string record = payments.substr(static_cast<std::size_t>(n - 1) * 167, 167);
            const std::string code(fieldOf(record, paymentField::memberCode));
            // previousCode starts empty, which is less than any code, and a strict less-than also
            // rules out two payments with the same member code.
            EXPECT_LT(previousCode, code);
            previousCode = code;
            types.insert(std::string(fieldOf(record, paymentField::memberType)));
            ids.insert(std::string(fieldOf(record, paymentField::paymentId)));
            for (const auto& amount : paymentField::amount) {
                const std::string text(fieldOf(record, amount));
                // Every amount field is six characters with the point at index 3: three characters
                // before it and two decimals after.
                EXPECT_EQ(text.size(), 6u);
                EXPECT_EQ(text[3], '.') << text;
            }
        }
        // The demo uses all three member types and all three payment identifiers, so exports and
        // listings meet each of them.
        EXPECT_EQ(types, (std::set<std::string>{"N", "O", "R"}));
        EXPECT_EQ(ids, (std::set<std::string>{"01", "02", "03"}));
    }
}

// Every file and folder under a directory, by path, with the bytes of each file.
std::map<std::string, std::string> treeOf(const fs::path& root) {
    // Folders are stored as "<dir>", so a new empty folder also counts as a change; the root must
    // exist, or the iterator throws.
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        tree[entry.path().string()] = entry.is_regular_file() ? readAll(entry.path()) : "<dir>";
    return tree;
}

// Each case is a home holding just one entry: data the suite recognises in any letter case, or
// anything else. The demo must refuse both in their own words.
TEST_F(DemoSuiteTest, AFolderHoldingDataOrAnythingElseIsRefusedAndLeftAsItWas) {
    // Data copied from DOS in upper case, the suite's own spelling, a work archive alone (even
    // an empty one), a leftover report: invented payments must never join them.
    const struct {
        const char* entry;  // a file, or a folder when it ends in "/"
        const char* said;
    } cases[] = {
        {"SEZIONE.DAT", "contiene gi\xC3\xA0 dei dati della Gestione O.S.V. (SEZIONE.DAT)"},
        {"selarchi.dat", "contiene gi\xC3\xA0 dei dati della Gestione O.S.V. (selarchi.dat)"},
        {"Video2.Pro", "contiene gi\xC3\xA0 dei dati della Gestione O.S.V. (Video2.Pro)"},
        {"2025.OSV/", "contiene gi\xC3\xA0 dei dati della Gestione O.S.V. (2025.OSV)"},
        {"1999.osv/", "contiene gi\xC3\xA0 dei dati della Gestione O.S.V. (1999.osv)"},
        {"lettera.txt", "non \xC3\xA8 vuota"},
        {"documenti/", "non \xC3\xA8 vuota"},
    };
    // Every case starts from a clean home holding only its one entry, written as "real" or as an
    // empty folder.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        fs::remove_all(home);
        const std::string entry = c.entry;
        if (entry.back() == '/')
            fs::create_directories(home / entry.substr(0, entry.size() - 1));
        else
            writeAll(home / entry, "real");
        // The snapshot covers the whole scratch folder, not just home, so a build folder left
        // beside home is caught as well.
        const auto before = treeOf(scratch.path());

        // Status 2 and empty stdout: the refusal happens before any file is reported as written.
        const auto refused = runOsvdata(scratch, {"demo", home.string()});
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.out, "");
        EXPECT_NE(refused.err.find(c.said), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find("non \xC3\xA8 stato scritto niente"), std::string::npos) << refused.err;
        // The stdout and stderr captures are written by runOsvdata itself, so they are dropped
        // from both snapshots before comparing.
        auto after = treeOf(scratch.path());
        after.erase((scratch.path() / "stdout").string());
        after.erase((scratch.path() / "stderr").string());
        auto expected = before;
        expected.erase((scratch.path() / "stdout").string());
        expected.erase((scratch.path() / "stderr").string());
        EXPECT_EQ(after, expected) << "something was written beside or into the folder";
    }
}

TEST_F(DemoSuiteTest, ToolWritesTheDemoIntoANewOrEmptyFolderAndRefusesAFileInItsPlace) {
    // A home that does not exist yet is created and filled; stdout names each file written,
    // relative to the home.
    auto written = runOsvdata(scratch, {"demo", home.string()});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_NE(written.out.find("scritto: 2026.osv/verscodi.ind"), std::string::npos) << written.out;

    // The same folder a second time now holds data and is refused.
    auto again = runOsvdata(scratch, {"demo", home.string()});
    EXPECT_EQ(again.status, 2);
    EXPECT_NE(again.err.find("contiene gi\xC3\xA0 dei dati"), std::string::npos) << again.err;

    const fs::path empty = scratch.path() / "vuota";
    fs::create_directory(empty);
    // An existing empty folder given with a trailing slash is accepted, and gets as many entries
    // as the fresh home.
    const auto intoEmpty = runOsvdata(scratch, {"demo", empty.string() + "/"});
    EXPECT_EQ(intoEmpty.status, 0) << intoEmpty.err;
    EXPECT_EQ(treeOf(empty).size(), treeOf(home).size());
    // Built beside, moved into place: nothing is left next to either folder.
    for (const auto& entry : fs::directory_iterator(scratch.path()))
        EXPECT_EQ(entry.path().filename().string().find(".demo-"), std::string::npos) << entry.path();

    // A plain file where the folder should be is refused and keeps its bytes.
    writeAll(scratch.path() / "plain-file", "data");
    auto refused = runOsvdata(scratch, {"demo", (scratch.path() / "plain-file").string()});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("non è una cartella"), std::string::npos) << refused.err;
    EXPECT_EQ(readAll(scratch.path() / "plain-file"), "data");
    // The system's cause in Italian, not the library's English.
    auto blocked = runOsvdata(scratch, {"demo", (scratch.path() / "plain-file" / "suite").string()});
    EXPECT_EQ(blocked.status, 2);
    EXPECT_NE(blocked.err.find("un elemento del percorso non è una cartella"), std::string::npos) << blocked.err;
}

// Runs the demo in a child process under a file-size limit that the payments of the first
// archive pass: the write fails as on a full disk (SIGXFSZ ignored), or the child is killed
// by the signal part way, as by kill -9 (the default action). Returns the wait status.
int demoUnderAFileSizeLimit(const fs::path& home, bool killed) {
    // A fork keeps the file-size limit and the signal setting out of the test process; a fork that
    // fails returns -1, which neither wait macro accepts.
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        ::signal(SIGXFSZ, killed ? SIG_DFL : SIG_IGN);
        // RLIMIT_FSIZE counts bytes: the 96-byte section fits under 200, but a payments file of at
        // least 12 records (2004 bytes) does not.
        const rlimit limit{200, 200};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // A thrown failure ends the child with 1 and a normal return with 0; _exit skips the exit
        // handlers and buffers copied from the test process.
        try {
            demo::writeDemoSuite(home);
        } catch (const std::exception&) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST_F(DemoSuiteTest, ARunCutShortLeavesNothingUnderTheNameAndTheNextRunWritesItWhole) {
    // Both ways of being cut short are checked with the same expectations about what is left.
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "full disk");
        fs::remove_all(home);
        const int status = demoUnderAFileSizeLimit(home, killed);
        if (killed) {
            // The killed child must have been ended by SIGXFSZ itself, not by something else.
            ASSERT_TRUE(WIFSIGNALED(status)) << status;
            EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            // Exit 1 means writeDemoSuite threw when the write failed, rather than returning as if
            // all were written.
            EXPECT_EQ(WEXITSTATUS(status), 1) << "the full disk went unnoticed";
        }
        // The suite is built under another name and only moved to home when whole, so a run cut
        // short leaves no home at all.
        EXPECT_FALSE(fs::exists(home)) << "a demo folder cut short stands under its name";

        // A leftover from the killed run is ignored: the next run builds its own.
        const auto again = demo::writeDemoSuite(home);
        EXPECT_EQ(again.written.size(), 5u);
        for (int year : demo::demoYears()) {
            const fs::path archive = home / (std::to_string(year) + ".osv");
            // Whole files: the number of demo payments times the record length of each file.
            EXPECT_EQ(readAll(archive / "versamen.arc").size(), demo::demoPayments(year).size() * recordLength::payment) << year;
            EXPECT_EQ(readAll(archive / "verscodi.ind").size(), demo::demoPayments(year).size() * recordLength::paymentIndex) << year;
        }
        for (const auto& entry : fs::recursive_directory_iterator(home))
            EXPECT_NE(entry.path().extension(), ".partial") << "left behind: " << entry.path();
        // Build folders sit beside home as ".home.demo-...": the killed run had no chance to
        // remove its own, so exactly one is left; the failed run removes its own, so none.
        int besides = 0;
        for (const auto& entry : fs::directory_iterator(scratch.path()))
            if (entry.path().filename().string().starts_with(".home.demo-")) ++besides;
        EXPECT_EQ(besides, killed ? 1 : 0) << "the full disk's run did not clear its folder";
    }
}

TEST_F(DemoSuiteTest, PdfAndCsvNeverWriteOverADataFile) {
    // Builds the demo, then adds a print capture as the pdf input and a file outside home that a
    // link will point to.
    ASSERT_EQ(runOsvdata(scratch, {"demo", home.string()}).status, 0);
    writeAll(home / "lpt1.prn", "\x1b@Spett.le\r\n\x0c");
    writeAll(scratch.path() / "elsewhere.csv", "mine");
    // The section in upper case must still be recognised as a data file.
    fs::rename(home / "sezione.dat", home / "SEZIONE.DAT");
    // Hard links give the payments file second names with each output extension; the symlinks
    // point outside home, one to an existing file and two to names that do not exist.
    fs::create_hard_link(home / "2025.osv" / "versamen.arc", home / "second-name.pdf");
    fs::create_hard_link(home / "2025.osv" / "versamen.arc", home / "second-name.csv");
    fs::create_symlink(scratch.path() / "elsewhere.csv", home / "link.csv");
    fs::create_symlink(scratch.path() / "elsewhere.pdf", home / "link.pdf");
    fs::create_hard_link(home / "2025.osv" / "versamen.arc", home / "second-name.xlsx");
    fs::create_symlink(scratch.path() / "elsewhere.xlsx", home / "link.xlsx");
    // pdf reads the print capture; csv and xlsx read the payments file.
    const std::string printouts = (home / "lpt1.prn").string(), payments = (home / "2025.osv" / "versamen.arc").string();
    const struct {
        const char* command;
        const char* output;  // in the suite home
        const char* errLine;
    } refusals[] = {
        {"pdf", "2025.osv/versamen.arc", "deve finire con .pdf"},
        {"pdf", "2025.osv/VERSCODI.IND", "deve finire con .pdf"},
        {"pdf", "sezione.dat", "deve finire con .pdf"},
        {"pdf", "selarchi.dat", "deve finire con .pdf"},
        {"pdf", "second-name.pdf", "collegamento fisico"},
        {"pdf", "link.pdf", "collegamento"},
        {"csv", "2025.osv/verscodi.ind", "deve finire con .csv"},
        {"csv", "second-name.csv", "collegamento fisico"},
        {"csv", "link.csv", "collegamento"},
        {"xlsx", "2025.osv/versamen.arc", "deve finire con .xlsx"},
        {"xlsx", "SEZIONE.DAT", "deve finire con .xlsx"},
        {"xlsx", "second-name.xlsx", "collegamento fisico"},
        {"xlsx", "link.xlsx", "collegamento"},
    };
    // Snapshot of every regular file's bytes under scratch, without the two captures;
    // is_regular_file follows links, so link.csv is seen through its target.
    const auto before = [&] {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(scratch.path()))
            if (entry.is_regular_file() && entry.path().filename() != "stdout" && entry.path().filename() != "stderr")
                files[entry.path().string()] = readAll(entry.path());
        return files;
    };
    // Every refusal is compared with this one state, so a refusal that wrote anything fails the
    // case where it happened.
    const auto untouched = before();
    for (const auto& r : refusals) {
        SCOPED_TRACE(std::string(r.command) + " " + r.output);
        const auto refused = runOsvdata(
            scratch, {r.command, std::string(r.command) == "pdf" ? printouts : payments, (home / r.output).string()});
        // Each refusal is status 2 with nothing on stdout, and its own reason on stderr.
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.out, "");
        EXPECT_NE(refused.err.find(r.errLine), std::string::npos) << refused.err;
        EXPECT_EQ(before(), untouched);
        // Writing through a dangling link would create its target outside home; neither target may
        // appear.
        EXPECT_FALSE(fs::exists(scratch.path() / "elsewhere.pdf"));
        EXPECT_FALSE(fs::exists(scratch.path() / "elsewhere.xlsx"));
    }
}

TEST_F(DemoSuiteTest, ShowListsEachFileOfTheDemoReadably) {
    demo::writeDemoSuite(home);
    // The work-archive selection names the 2025 archive, which the demo built.
    writeAll(home / "selarchi.dat", "2025.osv");
    // A payment line without amounts under a totals line of blanks: a whole report.
    const std::string totals = std::string(100, ' ') + "Totali.. " + std::string(81, ' ');
    writeAll(home / "video2.pro", std::string(" 0001 000174 ZANETTI") + std::string(170, ' ') + totals);

    // The first payment in the demo's 2025 order, whose name and amounts the listing must show.
    const auto firstPayment = demo::demoPayments(2025).front();
    const struct {
        std::string file;
        std::vector<std::string> lines;
    } cases[] = {
        {"selarchi.dat", {"8 byte, 1 record da 8 byte", "  Archivio di lavoro             \"2025.osv\"", "c'è"}},
        {"sezione.dat",
         {"  Nome della sezione             \"MONTEVERDE\"", "  Località                       \"Monteverde Veneto\"",
          "  Nome di chi firma              \"Carla Fontanive\""}},
        {"2025.osv/versamen.arc",
         {"3674 byte, 22 record da 167 byte", "record 22\n",
          "  Nominativo                     \"" + firstPayment.memberName + "\"",
          "  Quota                          \"" + firstPayment.amount[0] + "\"",
          "  Quota sede centrale            \"" + firstPayment.amount[1] + "\"", "  (byte 33-42, non usati)  ",
          "\"Socio junior (et\xC3\xA0 < 18)\""}},  // CP437 0x85 shown as UTF-8
        {"2026.osv/VERSCODI.IND", {"14 record da 2 byte", "il file versamen.arc accanto contiene 14 versamenti"}},
        // No PRNQUOTE holds it: left by a run that ended on an error.
        {"VIDEO2.PRO",
         {"2 record da 190 byte\nnota: è il prospetto di un'esecuzione precedente di PRNQUOTE, finita con un errore",
          "    1  \" 0001 000174 ZANETTI\"", "    2  \"" + std::string(100, ' ') + "Totali..\""}},
    };
    // Each case is a file of a sound suite, in whatever case of name it is given, so every listing
    // must end with status 0 and nothing on stderr.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto shown = runOsvdata(scratch, {"show", (home / c.file).string()});
        EXPECT_EQ(shown.status, 0) << shown.err;
        EXPECT_EQ(shown.err, "");
        for (const auto& line : c.lines) EXPECT_NE(shown.out.find(line), std::string::npos) << line << "\n" << shown.out;
    }
}

TEST_F(DemoSuiteTest, ShowPointsOutWhatTheReportProgramWouldTripOver) {
    // Three payment records with default fields; only the index varies between the cases.
    std::string payments;
    for (int i = 0; i < 3; ++i) payments += PaymentFields{}.encode();
    const struct {
        const char* what;
        std::string index;
        int paymentRecords;
        std::vector<std::string> outLines;
        std::string errLine;
    } cases[] = {
        {"an entry of 0 stops the report; later places are not reached",
         encodeIndexEntry(2) + encodeIndexEntry(0) + encodeIndexEntry(-1), 3,
         {"     2       0  <- 0 o meno: PRNQUOTE si ferma qui", "     3      -1  (non raggiunto)"},
         "la posizione 2 dell'indice contiene 0"},
        {"an entry beyond the payments", encodeIndexEntry(3) + encodeIndexEntry(4), 2,
         {"     1       3  <- oltre la fine del file dei versamenti"}, "indica il record 3 di 2"},
        {"fewer entries than payments", encodeIndexEntry(1), 3, {"mancano le posizioni da 2 a 3"}, "l'indice ha 1 voce per 3 versamenti"},
        {"a payment listed twice", encodeIndexEntry(1) + encodeIndexEntry(1), 2,
         {"        2       1  <- lo stesso versamento della posizione 1"}, "indicano lo stesso versamento"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryDirectory archive;
        // Keeps only the first paymentRecords records, 167 bytes each: two records keep 334 bytes.
        writeAll(archive.path() / "versamen.arc", payments.substr(0, static_cast<std::size_t>(c.paymentRecords) * 167));
        writeAll(archive.path() / "verscodi.ind", c.index);
        const auto shown = runOsvdata(scratch, {"show", (archive.path() / "verscodi.ind").string()});
        // Status 1: the index is listed, but the listing points out what would go wrong, both on
        // stdout and on stderr.
        EXPECT_EQ(shown.status, 1);
        for (const auto& line : c.outLines) EXPECT_NE(shown.out.find(line), std::string::npos) << line << "\n" << shown.out;
        EXPECT_NE(shown.err.find(c.errLine), std::string::npos) << shown.err;
    }
}

TEST_F(DemoSuiteTest, ShowFailsClearlyOnBadFilesAndUsage) {
    // One whole 167-byte record and 3 more bytes: 170 bytes, which the listing shows as a cut
    // record after record 1.
    writeAll(home / "versamen.arc", PaymentFields{"A1", "ROSSI", "", "", "", "", "", "", "", "", "", {}}.encode() + "abc");
    writeAll(home / "notes.txt", "x");
    // Names an archive that does not exist in home, which show reports with status 1.
    writeAll(home / "selarchi.dat", "2030.osv");

    const auto partial = runOsvdata(scratch, {"show", (home / "versamen.arc").string()});
    EXPECT_EQ(partial.status, 1);
    EXPECT_NE(partial.out.find("  Nominativo                     \"ROSSI\""), std::string::npos) << partial.out;
    EXPECT_NE(partial.out.find("record incompleto in fondo: 3 byte dopo il record 1"), std::string::npos) << partial.out;
    EXPECT_NE(partial.err.find("170 non è un multiplo della lunghezza del record 167 (avanzano 3 byte)"),
              std::string::npos)
        << partial.err;

    const auto noArchive = runOsvdata(scratch, {"show", (home / "selarchi.dat").string()});
    EXPECT_EQ(noArchive.status, 1);
    EXPECT_NE(noArchive.out.find("\"2030.osv\" non c'è"), std::string::npos) << noArchive.out;

    // Without its section record the letter would go out unsigned: a fault, not a fine listing.
    const struct {
        std::string bytes, errLine;
    } sections[] = {{"", "manca il record della sezione"}, {std::string(96, ' '), "il record della sezione è vuoto"}};
    // An empty section file and a record of blanks are both faults, status 1, each with its own
    // reason.
    for (const auto& c : sections) {
        writeAll(home / "sezione.dat", c.bytes);
        const auto shown = runOsvdata(scratch, {"show", (home / "sezione.dat").string()});
        EXPECT_EQ(shown.status, 1) << c.errLine;
        EXPECT_NE(shown.err.find(c.errLine), std::string::npos) << shown.err;
    }
    // Removed so that the first usage failure below finds no file.
    fs::remove(home / "sezione.dat");

    const struct {
        std::vector<std::string> arguments;
        std::string errLine;
    } failures[] = {
        {{"show", (home / "sezione.dat").string()}, "file non trovato"},
        {{"show", (home / "notes.txt").string()}, "non è un file della Gestione O.S.V."},
        {{"show"}, "osvdata: il comando show vuole il nome di un file\n\nUso: osvdata"},
        {{"list", (home / "versamen.arc").string()}, "osvdata: comando sconosciuto \"list\"\n\nUso: osvdata"},
        {{}, "osvdata: manca il comando\n\nUso: osvdata"},
    };
    // Usage errors and files it cannot take are refused with status 2 and nothing on stdout, with
    // usage shown after the reason where the command line was wrong.
    for (const auto& f : failures) {
        const auto failed = runOsvdata(scratch, f.arguments);
        EXPECT_EQ(failed.status, 2) << f.errLine;
        EXPECT_EQ(failed.out, "");
        EXPECT_NE(failed.err.find(f.errLine), std::string::npos) << failed.err;
    }
}

// Captured letters: the PDF is titled by the letter's subject and identifier, as PRNQUOTE titles
// the PDF it prints, whatever file they were captured in; several different letters by the first.
// Asked for help or its version as the other programs are; the usage fits an 80-column window.
TEST_F(DemoSuiteTest, HelpAndVersionAnswerAsTheOtherPrograms) {
    // Help goes to stdout with status 0, and its text also states the exit statuses.
    const auto help = runOsvdata(scratch, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Uso: osvdata show FILE")) << help.out;
    EXPECT_NE(help.out.find("Stato di uscita: 0"), std::string::npos) << help.out;
    // The DOS-style "/?" must give the very same text.
    EXPECT_EQ(runOsvdata(scratch, {"/?"}).out, help.out);
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so skipping them counts
        // characters: an accented letter of two bytes counts as one column.
        const auto characters = std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; });
        EXPECT_LE(characters, 80) << line;
    }
    const auto version = runOsvdata(scratch, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "osvdata (Gestione O.S.V.) 1.4\n");
}

// One of a thing is said in the singular.
TEST_F(DemoSuiteTest, OneOfAThingIsSaidInTheSingular) {
    // A payments file of one record with an index of one entry, so each count is exactly 1.
    writeAll(home / "2025.osv" / "versamen.arc", demo::demoPayments(2025).front().encode());
    writeAll(home / "2025.osv" / "verscodi.ind", encodeIndexEntry(1));
    const auto csv = runOsvdata(scratch, {"csv", (home / "2025.osv" / "versamen.arc").string(), (home / "uno.csv").string()});
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_NE(csv.out.find("(1 riga oltre l'intestazione)"), std::string::npos) << csv.out;
    const auto shown = runOsvdata(scratch, {"show", (home / "2025.osv" / "verscodi.ind").string()});
    EXPECT_NE(shown.out.find("contiene 1 versamento\n"), std::string::npos) << shown.out;
}

TEST_F(DemoSuiteTest, PdfOfLettersIsTitledByTheirSubject) {
    // Reading a PDF's title needs the PDF tools; without them the test is skipped, not failed.
    if (!testing::pdfToolsAvailable()) GTEST_SKIP() << "poppler-utils not installed";
    const std::string radioClub = "\x1b@\x0fOGGETTO: Versamento quote sociali anno 2025 - Soci OSV RADIO CLUB.\r\n"
                                  "         Identificativo del Versamento:07\r\n\x0c";
    const std::string ordinary = "\x1b@OGGETTO: Versamento quote sociali anno 2025 - Soci OSV Ordinari, Familiari e "
                                 "Juniores.\r\n\r\n\x0f\x0c";
    const std::string radioClubTitle =
        "Versamento quote sociali anno 2025 - Soci OSV RADIO CLUB. Identificativo del Versamento: 07";
    const struct {
        std::string bytes, title;
    } cases[] = {
        {radioClub, radioClubTitle},
        {ordinary, "Versamento quote sociali anno 2025 - Soci OSV Ordinari, Familiari e Juniores."},
        {radioClub + radioClub, radioClubTitle},
        {radioClub + ordinary, radioClubTitle + " e un'altra lettera"},
        {radioClub + ordinary + ordinary, radioClubTitle + " e altre 2 lettere"},
    };
    // The same output name for every case: each run must replace the previous PDF.
    const fs::path pdf = scratch.path() / "lettera.pdf";
    for (const auto& c : cases) {
        writeAll(home / "lpt1.prn", c.bytes);
        // Each capture is converted, then the title is read from the PDF's own information.
        ASSERT_EQ(runOsvdata(scratch, {"pdf", (home / "lpt1.prn").string(), pdf.string()}).status, 0);
        EXPECT_EQ(testing::pdfInfoField(pdf, "Title"), c.title);
    }
}

// A sparse payments file (a hole of zero bytes, as a damaged disk or a slip of `truncate` leaves):
// read a record at a time, every record a row, and each of its unreadable amounts counted rather
// than told one by one.
TEST_F(DemoSuiteTest, CsvOfAHugeSparseFileStreamsAndSumsUpItsWarnings) {
    // A home without a suite: just a payments file, which csv reads by its name alone.
    const fs::path payments = home / "versamen.arc";
    fs::create_directories(home);
    // An empty file grown by resize_file reads as zero bytes throughout: 12000 records of 167 zero
    // bytes and 100 more.
    std::ofstream(payments).close();
    constexpr std::uintmax_t records = 12000;
    fs::resize_file(payments, records * recordLength::payment + 100);

    // The table goes to stdout and is piped to wc -l, so its rows are counted without being
    // stored; stderr is kept for the warnings.
    const std::string command = std::string(OSVDATA_PATH) + " csv '" + payments.string() + "' 2>'" +
                                (scratch.path() / "stderr").string() + "' | wc -l >'" +
                                (scratch.path() / "rows").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // One header row and one row per record; the 100 stray bytes give no row.
    EXPECT_EQ(std::stoul(readAll(scratch.path() / "rows")), 1 + records);
    const std::string err = readAll(scratch.path() / "stderr");
    std::vector<std::string> lines;
    std::istringstream split(err);
    for (std::string line; std::getline(split, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 5u + 2u) << err;  // the first five, the cut record, the count
    // A record of zeros has six unreadable amounts, so the first five warnings all come from
    // record 1.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_NE(lines[i].find("record 1, "), std::string::npos) << lines[i];
    EXPECT_NE(lines[5].find("gli ultimi 100 byte sono lasciati fuori"), std::string::npos) << lines[5];
    // Six amounts in each of 12000 records: 72000 left as text, given as one count.
    EXPECT_NE(lines[6].find(std::to_string(records * 6) +
                            " importi non sono numeri e sono rimasti come testo: il foglio non li somma (indicati "
                            "sopra solo i primi 5)"),
              std::string::npos)
        << lines[6];

    // More records than a sheet has rows: refused before anything is read or written.
    fs::resize_file(payments, 1048571ULL * recordLength::payment);
    const auto tooMany = runOsvdata(scratch, {"xlsx", payments.string(), (home / "versamenti.xlsx").string()});
    EXPECT_EQ(tooMany.status, 2);
    EXPECT_NE(tooMany.err.find("1048571 record non stanno in un foglio di lavoro"), std::string::npos) << tooMany.err;
    EXPECT_FALSE(fs::exists(home / "versamenti.xlsx"));
}

// lpt1.prn as it collects print-outs: three of them, the last without its closing form feed.
TEST_F(DemoSuiteTest, PdfDrawsEachCapturedPrintOutFromANewPage) {
    if (!testing::pdfToolsAvailable()) GTEST_SKIP() << "poppler-utils not installed";
    // Each capture starts with the same reset sequence; the third ends without a form feed and
    // must still get a page of its own.
    const std::string captured = "\x1b@\x0fPRIMA STAMPA\r\nseconda riga\r\n\x0c"
                                 "\x1b@SECONDA STAMPA\r\n\x0c"
                                 "\x1b@\x0f" "TERZA STAMPA \xB3\xC4\xB3";
    writeAll(home / "lpt1.prn", captured);
    const fs::path pdf = scratch.path() / "stampe.pdf";
    const auto drawn = runOsvdata(scratch, {"pdf", (home / "lpt1.prn").string(), pdf.string()});
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    // stdout names the PDF and its page count, and stderr stays empty.
    EXPECT_EQ(drawn.out, "scritto: " + pdf.string() + " (3 pagine)\n");
    EXPECT_EQ(drawn.err, "");
    ASSERT_EQ(testing::pdfPages(pdf).size(), 3u);
    // Several letters: named by the file they were captured in.
    EXPECT_EQ(testing::pdfInfoField(pdf, "Title"), "lpt1.prn");
    // Creator is the suite's name and version, the same version that --version prints.
    EXPECT_EQ(testing::pdfInfoField(pdf, "Creator"), "O.S.V. 1.4");
    EXPECT_EQ(testing::pdfText(pdf, 1, 1), "PRIMA STAMPA\nseconda riga\n\f");
    EXPECT_EQ(testing::pdfText(pdf, 2, 2), "SECONDA STAMPA\n\f");
    EXPECT_EQ(testing::pdfText(pdf, 3, 3), "TERZA STAMPA \u2502\u2500\u2502\n\f");
}

// An output whose name is a folder's (right extension and all): every check before writing
// passes, and the file written beside cannot be renamed over the folder. That is a failure,
// said as one, with nothing written left beside and the folder as it was.
TEST_F(DemoSuiteTest, AnOutputThatIsAFolderFailsAtTheRenameAndLeavesNothing) {
    // Builds the demo and adds a print capture as the pdf input.
    ASSERT_EQ(runOsvdata(scratch, {"demo", home.string()}).status, 0);
    writeAll(home / "lpt1.prn", "\x1b@Spett.le\r\n\x0c");
    const std::string payments = (home / "2025.osv" / "versamen.arc").string();
    const struct {
        const char* command;
        std::string input;
        const char* folder;
    } cases[] = {
        {"csv", payments, "tabella.csv"},
        {"xlsx", payments, "tabella.xlsx"},
        {"pdf", (home / "lpt1.prn").string(), "lettere.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Each command gets its own parent folder, so listing that parent shows only what this run
        // left there.
        const fs::path folder = scratch.path() / (std::string("uscita-") + c.command) / c.folder;
        // The folder takes the output's name, extension and all, and holds a file that must
        // survive.
        writeAll(folder / "dentro.txt", "mine");
        const auto failed = runOsvdata(scratch, {c.command, c.input, folder.string()});
        // Status 2 and no "scritto": a failed final rename is a failure, and stderr names the
        // folder.
        EXPECT_EQ(failed.status, 2);
        EXPECT_EQ(failed.out.find("scritto"), std::string::npos) << failed.out;
        EXPECT_NE(failed.err.find(folder.string()), std::string::npos) << failed.err;
        EXPECT_TRUE(fs::is_directory(folder));
        EXPECT_EQ(readAll(folder / "dentro.txt"), "mine");
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(folder.parent_path()))
            left.push_back(entry.path().filename().string());
        // The parent must hold just the folder again: the file written beside it was removed.
        EXPECT_EQ(left, std::vector<std::string>{c.folder});
    }
}

TEST_F(DemoSuiteTest, PdfFailsClearlyAndLeavesNoFile) {
    // A print capture whose bytes are checked again at the end.
    writeAll(home / "lpt1.prn", "\x1b@Spett.le\r\n\x0c");
    writeAll(home / "empty.prn", "");
    // A reset and a form feed with no text in between: no print-out at all.
    writeAll(home / "reset-only.prn", "\x1b@\x0f\x0c");
    writeAll(home / "plain.txt", "Spett.le\r\nSegreteria\r\n\x0c");
    // A section-shaped record of plain text, given as pdf input, must be told apart as not a print
    // file.
    writeAll(home / "sezione.dat", "PESCARA" + std::string(33, ' ') + "PE01Pescara" + std::string(45, ' ') + "MARIO ROSSI");
    fs::create_directories(home / "a-folder");
    const std::string out = (scratch.path() / "out.pdf").string();
    // missing.prn is listed twice: one run's message must hold both the path and the reason.
    const struct {
        std::vector<std::string> arguments;
        std::string errLine;
    } failures[] = {
        {{"pdf", (home / "missing.prn").string(), out}, "impossibile leggere " + (home / "missing.prn").string()},
        {{"pdf", (home / "missing.prn").string(), out}, ": file non trovato"},
        {{"pdf", home.string(), out}, "è una cartella"},
        {{"pdf", (home / "empty.prn").string(), out}, "non contiene nessuna stampa"},
        {{"pdf", (home / "reset-only.prn").string(), out}, "non contiene nessuna stampa"},
        {{"pdf", (home / "sezione.dat").string(), out}, "sezione.dat non contiene nessuna stampa (non è un file di stampe)"},
        {{"pdf", (home / "plain.txt").string(), out}, "plain.txt non contiene nessuna stampa (non è un file di stampe)"},
        {{"pdf", (home / "lpt1.prn").string(), (home / "no-such-dir" / "out.pdf").string()}, "impossibile scrivere"},
        {{"pdf", (home / "lpt1.prn").string(), (home / "a-folder").string()}, "impossibile scrivere"},
        {{"pdf", (home / "lpt1.prn").string(), (home / "lpt1.prn").string()}, "è il file stesso delle stampe"},
        {{"pdf", (home / "lpt1.prn").string()}, "osvdata: il comando pdf vuole il file di stampe e il file .pdf da scrivere\n\nUso: osvdata"},
    };
    // Every failure is status 2 with nothing on stdout and no out.pdf created.
    for (const auto& f : failures) {
        const auto failed = runOsvdata(scratch, f.arguments);
        EXPECT_EQ(failed.status, 2) << f.errLine;
        EXPECT_EQ(failed.out, "");
        EXPECT_NE(failed.err.find(f.errLine), std::string::npos) << failed.err;
        EXPECT_FALSE(fs::exists(out)) << f.errLine;
    }
    // Asking to write over the capture itself must leave it byte for byte as it was.
    EXPECT_EQ(readAll(home / "lpt1.prn"), "\x1b@Spett.le\r\n\x0c");
    EXPECT_TRUE(fs::is_directory(home / "a-folder"));
    // No half-written file is left anywhere under scratch.
    for (const auto& entry : fs::recursive_directory_iterator(scratch.path()))
        EXPECT_NE(entry.path().extension(), ".partial") << "left behind: " << entry.path();
}

// Names that are not regular files, or files too long to hold: each refused with words of its
// own, at once (a FIFO nobody writes into is never waited for, /dev/zero never read).
TEST_F(DemoSuiteTest, WhatIsNotARegularFileIsRefusedAtOnceInItsOwnWords) {
    // A folder named like the payments file, FIFOs named like each input, and links to /dev/zero.
    fs::create_directories(home / "cartella" / "versamen.arc");
    fs::create_directories(home / "fifo");
    ASSERT_EQ(::mkfifo((home / "fifo" / "versamen.arc").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((home / "fifo" / "video2.pro").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((home / "fifo" / "lpt1.prn").c_str(), 0600), 0);
    fs::create_directories(home / "device");
    fs::create_symlink("/dev/zero", home / "device" / "lpt1.prn");
    fs::create_symlink("/dev/zero", home / "device" / "versamen.arc");
    // A sparse print file of 100 GB: refused by its size, never read.
    std::ofstream(home / "huge.prn").close();
    // 100 shifted left by 30 bytes is 100 GiB, held sparse, so the test uses no disk.
    fs::resize_file(home / "huge.prn", 100ULL << 30);
    const std::string out = (scratch.path() / "out.pdf").string();
    // Each kind of non-file has its own words, and none of them may come out as "not found".
    const std::string folder = "è una cartella, non un file", fifo = "è una FIFO (un canale tra programmi), non un file";
    const std::string device = "è un dispositivo, non un file";
    const struct {
        std::vector<std::string> arguments;
        std::string errLine;
    } cases[] = {
        {{"show", (home / "cartella" / "versamen.arc").string()}, folder},
        {{"csv", (home / "cartella" / "versamen.arc").string()}, folder},
        {{"show", (home / "fifo" / "versamen.arc").string()}, fifo},
        {{"csv", (home / "fifo" / "video2.pro").string()}, fifo},
        {{"show", (home / "fifo" / "video2.pro").string()}, fifo},
        {{"pdf", (home / "fifo" / "lpt1.prn").string(), out}, fifo},
        {{"show", (home / "device" / "lpt1.prn").string()}, device},
        {{"pdf", (home / "device" / "lpt1.prn").string(), out}, device},
        {{"pdf", "/dev/zero", out}, device},
        {{"csv", (home / "device" / "versamen.arc").string()}, device},
        {{"show", (home / "huge.prn").string()}, "è più lungo di 64 MiB, il massimo che si legge"},
        {{"pdf", (home / "huge.prn").string(), out}, "è più lungo di 64 MiB, il massimo che si legge"},
    };
    // runOsvdata stops a hung run after a minute, as status 124, so a read from a FIFO or
    // /dev/zero shows as a wrong status instead of hanging the test.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
        const auto refused = runOsvdata(scratch, c.arguments);
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.out, "");
        EXPECT_NE(refused.err.find("impossibile leggere "), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find(c.errLine), std::string::npos) << refused.err;
        EXPECT_EQ(refused.err.find("file non trovato"), std::string::npos) << refused.err;
        EXPECT_FALSE(fs::exists(out));
    }
}

// A payments file of 1 GB (sparse) listed by show: read a record at a time, so the process
// never holds the file; the listing is cut short by its reader.
TEST_F(DemoSuiteTest, ShowListsAHugeFileWithoutHoldingIt) {
    fs::create_directories(home);
    std::ofstream(home / "versamen.arc").close();
    fs::resize_file(home / "versamen.arc", 1ULL << 30);
    // Forked so that RUSAGE_CHILDREN in the child counts only the pipeline it waits for, not the
    // test process's other children.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // head stops reading after 100000 bytes, so the listing ends early; its stderr is thrown
        // away.
        const std::string command = std::string(OSVDATA_PATH) + " show '" + (home / "versamen.arc").string() +
                                    "' 2>/dev/null | head -c 100000 >/dev/null";
        std::system(command.c_str());
        // ru_maxrss is in KiB on Linux: a peak of 40 MiB is 40960 KiB, 40 MiB, 2 pieces of 16 MiB,
        // and the cap of 255 keeps the count within an exit status.
        rusage used{};
        ::getrusage(RUSAGE_CHILDREN, &used);
        ::_exit(static_cast<int>(std::min<long>(used.ru_maxrss / 1024 / 16, 255)));  // in pieces of 16 MiB
    }
    int status = 0;
    // The child must exit normally, or its exit status holds no measurement.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // The sanitizer's own memory included, far below the file's 1 GiB.
    EXPECT_LT(WEXITSTATUS(status) * 16, 256) << "MiB held at most";
}

// File names holding control bytes (a terminal title sequence, a bell, a line feed) never reach
// the terminal raw: every message shows them escaped, $'...', as a shell writes them.
TEST_F(DemoSuiteTest, NamesWithControlBytesAreShownEscaped) {
    // A folder name with an escape sequence that sets a terminal's title and a bell byte.
    const std::string odd = "a\x1b]2;pwned\x07" "b";
    fs::create_directories(home / odd);
    writeAll(home / odd / "lpt1.prn", "\x1b@Spett.le\r\n\x0c");
    // One record of blanks, so csv has something to read in the odd folder.
    writeAll(home / odd / "versamen.arc", std::string(167, ' '));
    // The whole path quoted: $'/tmp/.../a\033]2;pwned\ab/...'.
    const std::string shownFolder = "/a\\033]2;pwned\\ab/";
    const struct {
        std::vector<std::string> arguments;
        std::string shown;
    } cases[] = {
        {{"show", (home / odd / "lpt1.prn").string()}, shownFolder},
        {{"show", (home / odd / "missing.prn").string()}, shownFolder},
        {{"show", (home / odd / "other.txt").string()}, shownFolder},
        {{"csv", (home / odd / "versamen.arc").string(), (home / odd / "out.csv").string()}, shownFolder},
        {{"csv", (home / odd / "versamen.arc").string(), (home / odd / "out.txt").string()}, shownFolder},
        {{"csv", (home / "versamen\nfalso.arc").string()}, "/versamen\\nfalso.arc'"},
        {{"pdf", (home / odd / "missing.prn").string(), (scratch.path() / "x.pdf").string()}, shownFolder},
        {{"pdf", (home / odd / "lpt1.prn").string(), (home / odd / "sezione.dat").string()}, shownFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0]);
        const auto run = runOsvdata(scratch, c.arguments);
        // Some commands speak on stdout and some on stderr, so the two are searched together.
        const std::string said = run.out + run.err;
        EXPECT_NE(said.find(c.shown), std::string::npos) << said;
        EXPECT_NE(said.find("$'"), std::string::npos) << said;
        // Neither the escape byte nor the bell may reach the terminal raw in either stream.
        for (const char raw : {'\x1b', '\x07'}) EXPECT_EQ(said.find(raw), std::string::npos) << said;
    }
}

// A write that fails is never a success: standard output on a full disk, an output file under a
// file-size limit (no signal kills the tool; the limit is a full disk said in Italian).
TEST_F(DemoSuiteTest, AFailedWriteIsNeverASuccess) {
    // The demo gives a real payments file to write from.
    demo::writeDemoSuite(home);
    const std::string payments = (home / "2025.osv" / "versamen.arc").string();
    // Runs a shell line in a subshell with stderr captured; a run ended by a signal gives 128 plus
    // its number, as a shell reports it.
    const auto run = [&](const std::string& shellLine) {
        const std::string command = "(" + shellLine + ") 2>'" + (scratch.path() / "stderr").string() + "'";
        const int raw = std::system(command.c_str());
        return std::make_pair(WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw), readAll(scratch.path() / "stderr"));
    };
    const std::string tool = OSVDATA_PATH;
    const struct {
        std::string line, said;
    } cases[] = {
        {tool + " show '" + payments + "' >/dev/full", "impossibile scrivere sull'uscita standard: spazio esaurito sul disco"},
        {tool + " csv '" + payments + "' >/dev/full", "impossibile scrivere sull'uscita standard: spazio esaurito sul disco"},
        {"ulimit -f 1; " + tool + " demo '" + (scratch.path() / "nuova").string() + "' >/dev/null",
         "impossibile scrivere "},
        {"ulimit -f 1; " + tool + " csv '" + payments + "' '" + (scratch.path() / "v.csv").string() + "'",
         "impossibile scrivere " + (scratch.path() / "v.csv").string() + ": "},
        {"ulimit -f 1; " + tool + " xlsx '" + payments + "' '" + (scratch.path() / "v.xlsx").string() + "'",
         "impossibile scrivere " + (scratch.path() / "v.xlsx").string() + ": la cartella di lavoro non"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto [status, err] = run(c.line);
        // Each case fails with status 2 and its own Italian message, without log markers or the
        // system's English.
        EXPECT_EQ(status, 2) << err;
        EXPECT_NE(err.find(c.said), std::string::npos) << err;
        EXPECT_EQ(err.find("[ERROR]"), std::string::npos) << err;
        EXPECT_EQ(err.find("No space"), std::string::npos) << err;
        EXPECT_EQ(err.find("too large"), std::string::npos) << err;
    }
    // No half-written file and no output of any kind may be left anywhere under scratch.
    for (const auto& entry : fs::recursive_directory_iterator(scratch.path())) {
        EXPECT_NE(entry.path().extension(), ".partial") << "left behind: " << entry.path();
        EXPECT_NE(entry.path().extension(), ".xlsx") << "left behind: " << entry.path();
        EXPECT_NE(entry.path().extension(), ".csv") << "left behind: " << entry.path();
    }
}

// Ctrl+C, TERM or HUP while csv writes a long table: the tool ends by the signal (as the shell
// expects) and leaves no new file behind.
TEST_F(DemoSuiteTest, AnEndingSignalDuringCsvLeavesNoPartialFile) {
    // A sparse payments file of 1 GiB, about 6.4 million records, so csv is still writing when the
    // signal comes.
    fs::create_directories(home);
    std::ofstream(home / "versamen.arc").close();
    fs::resize_file(home / "versamen.arc", 1ULL << 30);  // minutes of writing
    // A fresh child per signal; the table has the same output name each time, and none may be left
    // by earlier runs.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const std::string output = (home / "tabella.csv").string();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child's stderr goes to /dev/null because of the flood of warnings; execl replaces it
        // with the tool, and 127 is only reached if that fails.
        if (child == 0) {
            ::freopen("/dev/null", "w", stderr);
            ::execl(OSVDATA_PATH, "osvdata", "csv", (home / "versamen.arc").c_str(), output.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Until the new file holds something: the signal comes in the middle of the writing.
        const auto partialWithBytes = [&] {
            for (const auto& entry : fs::directory_iterator(home))
                if (entry.path().extension() == ".partial" && entry.file_size() > 0) return true;
            return false;
        };
        // Polls every 10 ms for up to 10 s until the file being written holds bytes.
        for (int wait = 0; wait < 1000 && !partialWithBytes(); ++wait) ::usleep(10000);
        ASSERT_TRUE(partialWithBytes());
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The tool must end by the same signal it got, not by exiting with a status of its own.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        for (const auto& entry : fs::directory_iterator(home))
            EXPECT_NE(entry.path().extension(), ".partial") << "left behind: " << entry.path();
        // The output name must not exist: nothing written was moved into place.
        EXPECT_FALSE(fs::exists(output));
    }
}

}  // namespace
}  // namespace osv
