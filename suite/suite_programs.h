#pragma once
// The full-screen programs of the suite by name, each as its run on the real platform: the
// list every program's main() hands to the entry point, so that a side that runs the next
// program in the same process (Windows) has them all.

#include <vector>

#include "platform/full_screen_program.h"
#include "suite_data/suite_output_policy.h"

namespace osv {

const std::vector<SuiteProgram>& suitePrograms();

}  // namespace osv
