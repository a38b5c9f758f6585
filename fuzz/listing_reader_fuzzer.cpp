// The directory listing the selector reads item by item. Whatever the file holds, reading
// ends (each item takes at least one byte), and no item holds a NUL character or is longer
// than the file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "archive_selector/listing_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    osv::ListingReader reader(std::string(reinterpret_cast<const char*>(data), size));
    std::size_t items = 0;
    while (!reader.atEnd()) {
        const std::string item = reader.readItem();
        if (item.find('\0') != std::string::npos || item.size() > size) std::abort();
        if (++items > size) std::abort();  // an item that took no byte: the reading would never end
    }
    if (!reader.readItem().empty()) std::abort();  // past the end every item is empty
    return 0;
}
