// The printer setting read into its form, on a system with printer queues (Windows) and on one
// without: quoted names as Windows writes them, and the ports as DOS named them.

#include <gtest/gtest.h>

#include <string>

#include "platform/printer_setting.h"

namespace osv {
namespace {

using Form = PrintTarget::Form;

TEST(PrinterSetting, QuotedNamesAndDosPortsAreTakenAsMeant) {
    const struct {
        const char* setting;
        bool queues;
        Form form;
        std::string text, path;
    } cases[] = {
        {"", true, Form::file, "stampa.prn", "stampa.prn"},
        {"\"stampe della sezione.prn\"", true, Form::file, "stampe della sezione.prn", "stampe della sezione.prn"},
        {"pagine:\"Laser Ufficio\"", true, Form::pages, "Laser Ufficio", ""},
        {"\"pagine:Laser Ufficio\"", true, Form::pages, "Laser Ufficio", ""},
        {"printer:\"Ufficio\"", true, Form::queue, "Ufficio", ""},
        {"pdf:\"lettere pdf\"", true, Form::pdfFolder, "lettere pdf", "lettere pdf"},
        // A command keeps the quoting its interpreter reads.
        {"|\"C:\\Programmi\\stampa.exe\" /q", true, Form::command, "\"C:\\Programmi\\stampa.exe\" /q", ""},
        {"|lp -d \"Laser\"", true, Form::command, "lp -d \"Laser\"", ""},
        // Only a pair of quotes around the whole is taken off.
        {"\"", true, Form::file, "\"", "\""},
        {"a\"b\"", true, Form::file, "a\"b\"", "a\"b\""},
        // The ports, as a DOS user writes them.
        {"LPT1", true, Form::device, "LPT1", "\\\\.\\LPT1"},
        {"lpt2:", true, Form::device, "lpt2:", "\\\\.\\LPT2"},
        {"PRN", true, Form::device, "PRN", "\\\\.\\LPT1"},
        {"\"LPT3\"", true, Form::device, "LPT3", "\\\\.\\LPT3"},
        {"LPT10", true, Form::file, "LPT10", "LPT10"},
        {"lpt1.prn", true, Form::file, "lpt1.prn", "lpt1.prn"},
        // Without queues (the terminal's systems) these are plain file names.
        {"LPT1", false, Form::file, "LPT1", "LPT1"},
        {"pagine:Laser", false, Form::file, "pagine:Laser", "pagine:Laser"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        const PrintTarget target = readPrinterSetting(c.setting, "stampa.prn", c.queues);
        EXPECT_EQ(target.form, c.form);
        EXPECT_EQ(target.text, c.text);
        EXPECT_EQ(target.path.string(), c.path);
    }
}

}  // namespace
}  // namespace osv
