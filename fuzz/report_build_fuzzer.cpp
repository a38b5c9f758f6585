// A whole PRNQUOTE session over arbitrary payments and index files, in a temporary suite
// home: the report is built, viewed and printed, or the session stops on the fatal-error
// screen; never a crash, a hang or a half-written print-out.
// Input: two bytes (low first) giving the length of the payments file, its bytes, then the
// index file's bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/testing/test_platform.h"
#include "report_program/report_program.h"
#include "suite_data/suite_names.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const char* bytes = reinterpret_cast<const char*>(data);
    std::size_t paymentsLength = data[0] | (static_cast<std::size_t>(data[1]) << 8);
    if (paymentsLength > size - 2) paymentsLength = size - 2;
    const std::string payments(bytes + 2, paymentsLength);
    const std::string index(bytes + 2 + paymentsLength, size - 2 - paymentsLength);

    osv::testing::TestPlatform test;
    test.writeFile(osv::fileName::archivePointer, "2025.osv");
    test.writeFile(osv::fileName::section, std::string(osv::recordLength::section, 'S'));
    test.writeFile(std::string("2025.osv/") + osv::fileName::payments, payments);
    test.writeFile(std::string("2025.osv/") + osv::fileName::paymentIndex, index);

    // All payments, viewed (moving through the whole report), then printed in both layouts.
    test.keyboard.type("\r\r").type("v");
    for (auto scan : {osv::key::end, osv::key::pageDown, osv::key::down, osv::key::right, osv::key::right,
                      osv::key::right, osv::key::right, osv::key::right, osv::key::left, osv::key::pageUp,
                      osv::key::up, osv::key::home})
        test.keyboard.press(scan);
    test.keyboard.type("\x1b").type("\r\r").type("s").type("n");
    test.keyboard.type("\r\r").type("s").type("s").type("\x1b\x1b\x1b\x1b");

    osv::ReportProgram program(test.platform());
    int status = 0;
    try {
        status = program.run();
    } catch (const osv::testing::ScriptExhausted&) {
        std::abort();  // the session asked for more keys than a normal one or a fatal stop
    }
    if (status == 0) {
        check(test.launcher.started.size() == 1 && test.launcher.started[0] == osv::programName::menu);
        check(test.printer.jobs == 2);
        check(test.printer.bytes.compare(0, 2, "\x1b@") == 0 && test.printer.bytes.back() == '\f');
        check(!test.exists(osv::fileName::reportWork));
        // Two letters: their own two resets and two form feeds, none from the data.
        const std::string& bytes = test.printer.bytes;
        check(std::count(bytes.begin(), bytes.end(), '\x1b') == 2 && std::count(bytes.begin(), bytes.end(), '\f') == 2);
    } else {
        // A bad index entry, or totals that no number can hold.
        const std::string farewell = program.farewell();
        check(farewell.find("Numero del record errato") != std::string::npos ||
              farewell.rfind("Overflow nel modulo PRNQUOTE all'indirizzo buildReport", 0) == 0);
        check(test.launcher.started.empty() && test.printer.jobs == 0);
    }
    return 0;
}
