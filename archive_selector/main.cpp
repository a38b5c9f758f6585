// SELARCHI on the real screen and keyboard of the system the build is for.

#include "platform/full_screen_program.h"
#include "suite/suite_programs.h"

int main() { return osv::runSuiteProgram("selarchi", osv::suitePrograms()); }
