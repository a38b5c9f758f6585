/*
 * Checks two pure helpers for system printers: whether a driver model name marks a printer that is
 * sent its own bytes unchanged, and the printer setting text built for a printer. That text takes
 * one of two forms depending on the flag: a prefixed name, or a shell pipeline into lp.
 */
#include <gtest/gtest.h>

#include "platform/system_printers.h"

namespace osv {
namespace {

// Each row pairs a model name with the expected answer. The plotter row shows that letters "raw"
// inside a longer word do not count, and an empty name gives false.
TEST(SystemPrinters, DriversThatTakeThePrintersOwnBytes) {
    const struct {
        const char* model;
        bool bytes;
    } cases[] = {
        {"Local Raw Printer", true},
        {"Raw Queue", true},
        {"Epson 9-Pin Series", true},
        {"Epson 24-Pin Series", true},
        {"EPSON LQ-570 ESC/P 2", true},
        {"Generic / Text Only", true},
        {"Generic text-only printer", true},
        {"OKI Dot Matrix", true},
        {"HP LaserJet Pro M404", false},
        {"Drawing Office Plotter", false},  // "raw" only as a word
        {"Microsoft Print to PDF", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(driverTakesPrinterBytes(c.model), c.bytes) << c.model;
}

TEST(SystemPrinters, SettingForAPrinterByItsForm) {
    // The dot-matrix printer has its third field set and the laser its fourth. With true they
    // become printer: and pagine: names; with false, a raw lp pipeline or one that goes through
    // pdf first.
    const SystemPrinter dotMatrix{"Epson-LX_300.2", "", true, false};
    const SystemPrinter laser{"Ufficio", "", false, true};
    EXPECT_EQ(printerSettingFor(dotMatrix, true), "printer:Epson-LX_300.2");
    EXPECT_EQ(printerSettingFor(laser, true), "pagine:Ufficio");
    EXPECT_EQ(printerSettingFor(dotMatrix, false), "|lp -d Epson-LX_300.2 -o raw");
    EXPECT_EQ(printerSettingFor(laser, false), "pdf|lp -d Ufficio");
    // A name the shell would read as more than one word, or as a command, stays one word.
    const SystemPrinter odd{"Sala 'A'; $(rm x)", "", true, false};
    // For the shell form the whole name is put in single quotes, and each quote inside it is
    // written as '\'' so that it closes, escapes and reopens; the prefixed form keeps the name
    // exactly as written.
    EXPECT_EQ(printerSettingFor(odd, false), "|lp -d 'Sala '\\''A'\\''; $(rm x)' -o raw");
    EXPECT_EQ(printerSettingFor(odd, true), "printer:Sala 'A'; $(rm x)");
}

}  // namespace
}  // namespace osv
