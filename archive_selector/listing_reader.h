#pragma once
// Sequential reading of a text file item by item, the way the old runtime's INPUT # read
// string items: leading blanks skipped, an item ends at a comma or at a line end (CR, with the
// LF right after it taken too), trailing blanks removed, NUL characters dropped; an item that
// starts with a double quote runs to the next double quote, line ends included.

#include <cstddef>
#include <string>

namespace osv {

class ListingReader {
public:
    explicit ListingReader(std::string content) : content_(std::move(content)) {}

    bool atEnd() const { return position_ >= content_.size(); }
    // The next item; "" at the end of the file or for an empty line.
    std::string readItem();

private:
    void skipToDelimiter();

    std::string content_;
    std::size_t position_ = 0;
};

}  // namespace osv
