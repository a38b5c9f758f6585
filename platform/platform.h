#pragma once
// The services a program of the suite receives: what DOS and the PC gave the old programs.

#include "clock.h"
#include "directory.h"
#include "keyboard.h"
#include "os_error.h"
#include "printer.h"
#include "program_launcher.h"
#include "record_file.h"
#include "screen.h"
#include "speaker.h"

namespace osv {

struct Platform {
    Screen& screen;
    Keyboard& keyboard;
    Speaker& speaker;
    const Clock& clock;
    Directory& directory;  // the program's current directory, the suite home at start
    Printer& printer;
    ProgramLauncher& launcher;
};

}  // namespace osv
