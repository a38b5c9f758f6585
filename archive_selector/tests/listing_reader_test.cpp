/*
 * Checks ListingReader against a table of listing texts: each text is read item by item until
 * atEnd, and the items must match the expected list in order.
 */
#include "archive_selector/listing_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace osv {
namespace {

std::vector<std::string> allItems(const std::string& content) {
    ListingReader reader(content);
    std::vector<std::string> items;
    while (!reader.atEnd()) items.push_back(reader.readItem());
    return items;
}

TEST(ListingReader, ReadsItemsTheOldWay) {
    using namespace std::string_literals;
    struct Case {
        std::string content;
        std::vector<std::string> items;
    };
    // CR LF ends an item and commas split items. Padding is trimmed and a quoted part keeps its
    // commas and CR LF. Text after a closing quote is dropped, NULs vanish and a lone LF stays
    // inside an item. An open quote runs to the end and a trailing comma adds no empty item.
    const Case cases[] = {
        {"a,b\r\nc\r\n", {"a", "b", "c"}},
        {"   padded line   \r\n", {"padded line"}},
        {"\r\n\r\nx", {"", "", "x"}},
        {"\"q, \r\nx \" ignored,y\r\n", {"q, \r\nx ", "y"}},
        {"a\0b \0\r\n"s, {"ab"}},
        {"lone\nfeed\r\nend", {"lone\nfeed", "end"}},
        {"\"unterminated, quote", {"unterminated, quote"}},
        {"last,", {"last"}},
    };
    for (const auto& c : cases) EXPECT_EQ(allItems(c.content), c.items) << c.content;
}

}  // namespace
}  // namespace osv
