#pragma once
// The services a program of the suite receives: what DOS and the PC gave the old programs.

#include "platform/clock.h"
#include "platform/directory.h"
#include "platform/keyboard.h"
#include "platform/os_error.h"
#include "platform/printer.h"
#include "platform/program_launcher.h"
#include "platform/record_file.h"
#include "platform/screen.h"
#include "platform/speaker.h"

namespace osv {

struct Platform {
    Screen& screen;
    Keyboard& keyboard;
    Speaker& speaker;
    const Clock& clock;
    Directory& directory;  // the program's current directory, the suite home at start
    Printer& printer;  // where print-outs go, as the settings said when the program started
    ProgramLauncher& launcher;
    // The printer as the settings say now, for a program that changes them.
    const PrinterFactory& printerFactory;
};

}  // namespace osv
