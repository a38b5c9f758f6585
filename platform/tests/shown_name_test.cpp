#include <gtest/gtest.h>

#include "platform/shown_name.h"

namespace osv {
namespace {

TEST(ShownName, PrintableNamesStayAndControlBytesAreEscapedAsAShellWritesThem) {
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"lpt1.prn", "lpt1.prn"},
        {"stampe/città è.prn", "stampe/città è.prn"},  // accents are printable UTF-8
        {"it's a\\b.prn", "it's a\\b.prn"},           // nothing to escape: not quoted at all
        {"a\x1b]2;pwned\x07.prn", "$'a\\033]2;pwned\\a.prn'"},
        {"two\nlines", "$'two\\nlines'"},
        {"tab\there\r", "$'tab\\there\\r'"},
        {"del\x7f", "$'del\\177'"},
        {"c1 \xC2\x9B" "31m", "$'c1 \\302\\23331m'"},  // U+009B, the 8-bit CSI, in UTF-8
        {"latin1 \xE8", "$'latin1 \\350'"},            // not UTF-8
        {"cut \xE2\x82", "$'cut \\342\\202'"},          // a character cut short
        {"quote's\\\x01", "$'quote\\'s\\\\\\001'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shownName(c.name), c.shown);
        // Shown twice is shown once: an escaped name holds no byte left to escape.
        EXPECT_EQ(shownName(shownName(c.name)), shownName(c.name));
    }
}

}  // namespace
}  // namespace osv
