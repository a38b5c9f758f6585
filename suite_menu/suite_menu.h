#pragma once
// MENUOSV, the suite's menu: shows the work archive chosen with SELARCHI and starts PRNQUOTE
// or SELARCHI in its own place, in the suite home directory; and opens the printer settings
// screen, where the user chooses where letters go.

#include <string>

#include "platform/platform.h"
#include "platform/system_printers.h"
#include "suite_data/suite_names.h"

namespace osv {

class SuiteMenu {
public:
    static constexpr const char* reportProgram = programName::report;
    static constexpr const char* selectorProgram = programName::selector;

    // The system's printers are offered on the printer settings screen (choice 3).
    SuiteMenu(Platform& platform, const SystemPrinterList& systemPrinters);

    // Runs until the operator leaves (0 or Esc) or a program has been started in the menu's
    // place. The real launcher never returns from a start; a test launcher does, and the run
    // then ends.
    void run();

    // The archive name shown on the menu: the first four characters of the pointer record, or
    // empty when no work archive is selected.
    const std::string& archiveName() const { return archiveName_; }

private:
    void readArchivePointer();
    void drawMenuScreen();
    void showMessage();
    // Starts a program in the menu's place; true when it was started.
    bool startProgram(const std::string& name);

    Platform& platform_;
    const SystemPrinterList& systemPrinters_;
    std::string archiveName_;
    std::string message_;  // an attention message shown until the next key
};

}  // namespace osv
