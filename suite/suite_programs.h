#pragma once
// The full-screen programs of the suite by name, each as its run on the real platform: the
// list every program's main() hands to the entry point, so that a side that runs the next
// program in the same process (Windows) has them all.

#include <vector>

#include "platform/full_screen_program.h"
#include "suite_data/suite_output_policy.h"

namespace osv {

const std::vector<SuiteProgram>& suitePrograms();

// A program's main(): the named program of the suite on the real platform, started in the
// current directory; refused there, with a message on standard error and before the screen is
// taken, when that is the programs' own folder and holds no data (startFailureStatus).
int startSuiteProgram(const char* name);

}  // namespace osv
