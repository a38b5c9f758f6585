/*
 * Reads items by moving position_ through content_: blanks and NULs are skipped, a quoted or a
 * plain item is collected, and skipToDelimiter consumes the rest of the item through its
 * delimiter, so the next call starts just after it.
 */
#include "archive_selector/listing_reader.h"

namespace osv {

namespace {
constexpr char quote = '"';
constexpr char comma = ',';
constexpr char carriageReturn = '\r';
constexpr char lineFeed = '\n';
}  // namespace

std::string ListingReader::readItem() {
    while (!atEnd() && (content_[position_] == ' ' || content_[position_] == '\0')) ++position_;

    std::string item;
    if (!atEnd() && content_[position_] == quote) {
        for (++position_; !atEnd() && content_[position_] != quote; ++position_)
            if (content_[position_] != '\0') item += content_[position_];
        if (!atEnd()) ++position_;  // the closing quote
        skipToDelimiter();          // whatever follows it up to the comma or line end is not read
        return item;
    }

    // A lone LF does not end a plain item: "a\nb\r" reads as "a\nb".
    while (!atEnd()) {
        const char c = content_[position_];
        if (c == comma || c == carriageReturn) break;
        if (c != '\0') item += c;
        ++position_;
    }
    skipToDelimiter();
    while (!item.empty() && item.back() == ' ') item.pop_back();
    return item;
}

void ListingReader::skipToDelimiter() {
    while (!atEnd()) {
        const char c = content_[position_++];
        if (c == comma) return;
        if (c == carriageReturn) {
            // CR followed by LF counts as one delimiter, so a CRLF line end does not produce an
            // extra empty item.
            if (!atEnd() && content_[position_] == lineFeed) ++position_;
            return;
        }
    }
}

}  // namespace osv
