#pragma once
// The output policy with the suite's data files to protect: what every program and tool of the
// suite writes through.

#include <string>
#include <vector>

#include "platform/output_policy.h"
#include "suite_data/suite_names.h"

namespace osv {

inline const OutputPolicy& suiteOutputPolicy() {
    static const OutputPolicy policy(std::vector<std::string>(suiteDataFileNames.begin(), suiteDataFileNames.end()),
                                     "un file dei dati della Gestione O.S.V.");
    return policy;
}

}  // namespace osv
