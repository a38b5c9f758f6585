#pragma once
// The workbook library names every workbook's application "Microsoft Excel" in the package's
// docProps/app.xml and offers no way to say otherwise: the member is written again, naming the
// suite, in the finished file.

#include <string>

namespace osv::spreadsheetExport {

// `zip` is a whole .xlsx package as the library wrote it (no ZIP64 records). Its app.xml
// member is replaced by one whose Application is `application` (XML-escaped here); every other
// member is kept byte for byte. False, with `zip` unchanged, when the package is not as
// expected.
bool setWorkbookApplication(std::string& zip, const std::string& application);

}  // namespace osv::spreadsheetExport
