// The summary `osvdata show` gives of a captured print-out, over any bytes: the letters it finds
// cover the file from its first printer reset to its end, one after the other, each starting
// with the reset; the listing and the faults it points out are UTF-8 text with no control
// character but their own line ends, whatever the letters hold.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz/text_checks.h"
#include "tools/print_out_viewer.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    using namespace osv::printOutViewer;

    const PrintOut printOut = readPrintOut(bytes);
    std::size_t next = printOut.bytesBeforeFirstLetter + 1;  // counted from 1
    for (const Letter& letter : printOut.letters) {
        check(letter.firstByte == next && letter.lastByte >= letter.firstByte + 1);
        check(bytes.substr(letter.firstByte - 1, 2) == "\x1b@");
        check(letter.complete == (bytes[letter.lastByte - 1] == '\f'));
        next = letter.lastByte + 1;
    }
    check(next == size + 1);

    std::ostringstream out, err;
    const int status = showPrintOut("lpt1.prn", bytes, out, err);
    check(status == 0 || status == 1);
    check((status == 0) == err.str().empty());
    osv::fuzz::checkShownText(out.str());
    osv::fuzz::checkShownText(err.str());
    return 0;
}
