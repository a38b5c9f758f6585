#pragma once
// osvdata pdf: a file of captured print-outs (such as lpt1.prn) drawn as a PDF, each print-out
// from a new page, as the printer would have printed it.

#include <filesystem>
#include <ostream>

namespace osv::printoutPdf {

// Reads `input` and writes the PDF to `output`, saying what was written on `out` and what went
// wrong on `err`. Returns the exit status: 0 written, 2 when the input is missing, unreadable
// or holds nothing printed, or the PDF could not be written (then OUT is left as it was).
int writePrintoutPdf(const std::filesystem::path& input, const std::filesystem::path& output, std::ostream& out,
                     std::ostream& err);

}  // namespace osv::printoutPdf
