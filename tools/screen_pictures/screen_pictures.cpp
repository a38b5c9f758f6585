// Pictures of the screens for the user's guide, drawn by the programs themselves: each runs
// whole on the in-memory console of a demo suite home with scripted keys, and the screen is
// taken as an SVG picture when the script reaches its point. The clock is fixed, so the
// pictures change only when what the programs draw changes.
//
//   screen_pictures DIR          writes every picture into DIR
//   screen_pictures --check DIR  compares them with the pictures in DIR, byte for byte

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "archive_selector/archive_selector.h"
#include "platform/printer.h"
#include "platform/system_printers.h"
#include "platform/testing/test_platform.h"
#include "report_program/report_program.h"
#include "suite_data/suite_names.h"
#include "suite_menu/suite_menu.h"
#include "tools/demo_suite.h"
#include "tools/screen_pictures/svg_screen.h"
#include "testing/environment.h"
#include "testing/files.h"

namespace fs = std::filesystem;

namespace osv::pictures {

namespace {

using testing::ScriptedKeyboard;
using testing::TestPlatform;

enum class Program { selector, menu, report };

struct Picture {
    const char* file;
    const char* title;
    Program program;
    // The suite home before the program starts: the demo home, or as this leaves it.
    std::function<void(TestPlatform&)> prepare;
    // The keys up to the moment of the picture.
    std::function<void(ScriptedKeyboard&)> keys;
};

// The archive list shows each directory's date: the demo archives get the pictures' own day,
// so the pictures do not change with the day they are made on.
void dateTheArchives(const fs::path& home) {
    std::tm noon{};
    noon.tm_year = 2026 - 1900;
    noon.tm_mon = 6 - 1;
    noon.tm_mday = 15;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    const auto moment = std::chrono::system_clock::from_time_t(std::mktime(&noon));
    const auto fileTime = std::chrono::file_clock::from_sys(moment);
    for (const auto& entry : fs::directory_iterator(home)) {
        if (entry.is_directory()) fs::last_write_time(entry.path(), fileTime);
    }
}

void demoHome(TestPlatform& test) {
    demo::writeDemoSuite(test.home());
    dateTheArchives(test.home());
}
void demoHomeOn2025(TestPlatform& test) {
    demoHome(test);
    test.writeFile(fileName::archivePointer, "2025.osv");
}
void noKeys(ScriptedKeyboard&) {}

// The printers a treasurer's office might have: a dot-matrix printer on a raw queue and a
// laser printer of the office, the system's default.
class DemoPrinters : public SystemPrinterList {
public:
    PrinterListing list() const override {
        return {{{"Epson-LX300", "Local Raw Printer", true, false}, {"Ufficio", "HP LaserJet", false, true}}, {}};
    }
};

const std::vector<Picture>& pictures() {
    static const std::vector<Picture> all{
        {"selarchi-titolo.svg", "SELARCHI: la schermata iniziale con l'anno proposto", Program::selector, demoHome,
         noKeys},
        {"selarchi-archivi.svg", "SELARCHI: l'elenco degli archivi di lavoro (F1), il primo evidenziato",
         Program::selector, demoHome, [](ScriptedKeyboard& k) { k.press(key::f1).press(key::down); }},
        {"selarchi-conferma.svg", "SELARCHI: la richiesta di conferma dopo l'anno 2025", Program::selector, demoHome,
         [](ScriptedKeyboard& k) { k.type("2025"); }},
        {"selarchi-nessun-archivio.svg", "SELARCHI: F1 quando non c'è ancora nessun archivio di lavoro",
         Program::selector, [](TestPlatform&) {}, [](ScriptedKeyboard& k) { k.press(key::f1); }},
        {"menuosv.svg", "MENUOSV: il menu principale con l'archivio di lavoro 2025", Program::menu, demoHomeOn2025,
         noKeys},
        {"menuosv-nessun-archivio.svg", "MENUOSV: la scelta 1 senza un archivio di lavoro scelto", Program::menu,
         demoHome, [](ScriptedKeyboard& k) { k.type("1"); }},
        {"menuosv-stampante.svg", "MENUOSV: dove va la lettera (scelta 3), la prima stampante evidenziata",
         Program::menu, demoHomeOn2025, [](ScriptedKeyboard& k) { k.type("3").press(key::down); }},
        {"prnquote-criteri.svg", "PRNQUOTE: i criteri, con l'identificativo 01 già scritto", Program::report,
         demoHomeOn2025, [](ScriptedKeyboard& k) { k.type("01"); }},
        {"prnquote-video-stampa.svg", "PRNQUOTE: la scelta fra Video e Stampa", Program::report, demoHomeOn2025,
         [](ScriptedKeyboard& k) { k.type("01").key("\r"); }},
        {"prnquote-prospetto.svg", "PRNQUOTE: il prospetto sullo schermo, la seconda riga evidenziata",
         Program::report, demoHomeOn2025,
         [](ScriptedKeyboard& k) { k.type("01").key("\r").type("v").press(key::down).press(key::down); }},
        {"prnquote-modulo.svg", "PRNQUOTE: la domanda sul modulo di stampa", Program::report, demoHomeOn2025,
         [](ScriptedKeyboard& k) { k.type("01").key("\r").type("s"); }},
        {"prnquote-errore.svg", "PRNQUOTE: l'errore quando manca la cartella dell'archivio di lavoro",
         Program::report,
         [](TestPlatform& test) {
             demoHome(test);
             test.writeFile(fileName::archivePointer, "2030.osv");
         },
         noKeys},
    };
    return all;
}

// Runs the program until the script has reached the picture's point and returns the picture.
std::string take(const Picture& picture) {
    // No settings of whoever draws the pictures: no variable, an empty settings folder.
    const testing::TemporaryDirectory config;
    const testing::ScopedVariable xdg("XDG_CONFIG_HOME", config.path().string());
    const testing::ScopedVariable appData("APPDATA", config.path().string());
    const testing::ScopedVariable noPrinter(printerSettingName, std::nullopt);
    const DemoPrinters printers;
    TestPlatform test;
    test.clock.date = {15, 6, 2026};  // the day dateTheArchives gives the archives
    picture.prepare(test);
    picture.keys(test.keyboard);
    std::string svg;
    test.keyboard.then([&] { svg = svgOfScreen(test.screen, picture.title); });
    try {
        switch (picture.program) {
            case Program::selector: ArchiveSelector(test.platform()).run(); break;
            case Program::menu: SuiteMenu(test.platform(), printers).run(); break;
            case Program::report: ReportProgram(test.platform()).run(); break;
        }
    } catch (const testing::ScriptExhausted&) {
        // The usual end: the picture has been taken and the program waits for the next key.
    }
    if (svg.empty()) throw std::runtime_error(std::string(picture.file) + ": the program ended before its picture");
    return svg;
}

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

int write(const fs::path& directory) {
    fs::create_directories(directory);
    for (const auto& picture : pictures()) {
        std::ofstream file(directory / picture.file, std::ios::binary | std::ios::trunc);
        file << take(picture);
        file.close();
        if (!file) {
            std::cerr << "screen_pictures: cannot write " << (directory / picture.file).string() << '\n';
            return 1;
        }
    }
    std::cout << "screen_pictures: " << pictures().size() << " pictures written into " << directory.string() << '\n';
    return 0;
}

int check(const fs::path& directory) {
    int differences = 0;
    std::set<std::string> expected;
    for (const auto& picture : pictures()) {
        expected.insert(picture.file);
        const fs::path committed = directory / picture.file;
        if (!fs::exists(committed)) {
            std::cerr << "missing: " << committed.string() << '\n';
            ++differences;
        } else if (readFile(committed) != take(picture)) {
            std::cerr << "differs from what the program draws now: " << committed.string() << '\n';
            ++differences;
        }
    }
    for (const auto& entry : fs::directory_iterator(directory))
        if (entry.path().extension() == ".svg" && !expected.contains(entry.path().filename().string())) {
            std::cerr << "no program draws it any more: " << entry.path().string() << '\n';
            ++differences;
        }
    if (differences > 0) std::cerr << "rewrite the pictures with: make pictures\n";
    return differences == 0 ? 0 : 1;
}

}  // namespace

}  // namespace osv::pictures

int main(int argc, char** argv) {
    try {
        if (argc == 2) return osv::pictures::write(argv[1]);
        if (argc == 3 && std::string(argv[1]) == "--check") return osv::pictures::check(argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "screen_pictures: " << error.what() << '\n';
        return 1;
    }
    std::cerr << "usage: screen_pictures DIR | screen_pictures --check DIR\n";
    return 2;
}
