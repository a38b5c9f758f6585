// menuosv, the suite's menu, on the real screen and keyboard of the system the build is for.

#include "platform/full_screen_program.h"
#include "suite/suite_programs.h"

int main() { return osv::runSuiteProgram("menuosv", osv::suitePrograms()); }
