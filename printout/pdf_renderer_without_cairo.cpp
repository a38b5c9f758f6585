// The PDF renderer where the build has no cairo (the Windows cross-build: Debian has no cairo
// for MinGW). Drawing fails, so `osvdata pdf` writes nothing instead of something else; the
// printer setting's PDF forms are served on Windows by its printing system instead.

#include <stdexcept>

#include "printout/pdf_renderer.h"

namespace osv::printout {

const bool pdfDrawingAvailable = false;

std::string renderPdf(const Printout&, const DocumentInfo&) {
    throw std::runtime_error("PDF: questa versione della Gestione O.S.V. non disegna PDF (manca la libreria di disegno cairo)");
}

std::string printoutToPdf(std::string_view printerBytes, const DocumentInfo& info) {
    return renderPdf(readPrintout(printerBytes), info);
}

}  // namespace osv::printout
