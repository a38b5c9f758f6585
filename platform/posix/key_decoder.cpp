#include "platform/posix/key_decoder.h"

#include <cstdint>

#include "platform/ascii.h"
#include "code_page/code_page_437.h"
#include "platform/keyboard.h"

namespace osv {

namespace {

constexpr char esc = '\x1b';
// Longer than any real key sequence: whatever runs on that long is swallowed.
constexpr std::size_t longestSequence = 32;

struct Entry {
    const char* sequence;
    std::uint8_t scanCode;
};

// The forms the common terminals send, with and without application cursor keys.
constexpr Entry builtInSequences[] = {
    // Arrows: CSI (normal mode) and SS3 (application mode).
    {"\x1b[A", key::up}, {"\x1bOA", key::up},
    {"\x1b[B", key::down}, {"\x1bOB", key::down},
    {"\x1b[C", key::right}, {"\x1bOC", key::right},
    {"\x1b[D", key::left}, {"\x1bOD", key::left},
    // Home and End: xterm, tmux/screen/linux console, rxvt.
    {"\x1b[H", key::home}, {"\x1bOH", key::home}, {"\x1b[1~", key::home}, {"\x1b[7~", key::home},
    {"\x1b[F", key::end}, {"\x1bOF", key::end}, {"\x1b[4~", key::end}, {"\x1b[8~", key::end},
    // The editing block.
    {"\x1b[2~", key::insert}, {"\x1b[3~", key::del},
    {"\x1b[5~", key::pageUp}, {"\x1b[6~", key::pageDown},
    // F1-F4: SS3 (xterm), CSI n ~ (vt220, rxvt), the Linux console's CSI [ A..E (F1-F5).
    {"\x1bOP", key::f1}, {"\x1bOQ", key::f1 + 1}, {"\x1bOR", key::f1 + 2}, {"\x1bOS", key::f1 + 3},
    {"\x1b[11~", key::f1}, {"\x1b[12~", key::f1 + 1}, {"\x1b[13~", key::f1 + 2}, {"\x1b[14~", key::f1 + 3},
    {"\x1b[[A", key::f1}, {"\x1b[[B", key::f1 + 1}, {"\x1b[[C", key::f1 + 2}, {"\x1b[[D", key::f1 + 3},
    {"\x1b[[E", key::f1 + 4},
    // F5-F10.
    {"\x1b[15~", key::f1 + 4}, {"\x1b[17~", key::f1 + 5}, {"\x1b[18~", key::f1 + 6},
    {"\x1b[19~", key::f1 + 7}, {"\x1b[20~", key::f1 + 8}, {"\x1b[21~", key::f1 + 9},
};

// The numeric keypad in application mode (which keypad transmit mode turns on in xterm):
// Enter and the operators are the characters the PC's keypad gave.
struct CharacterEntry {
    const char* sequence;
    char character;
};
constexpr CharacterEntry keypadSequences[] = {
    {"\x1bOM", key::enter}, {"\x1bOo", '/'}, {"\x1bOj", '*'}, {"\x1bOm", '-'}, {"\x1bOk", '+'},
};

bool isCsiParameterOrIntermediate(unsigned char b) { return b >= 0x20 && b <= 0x3F; }
bool isFinalByte(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

// What a plain byte stands for. NUL is what Ctrl-@ sends; the old keyboard gave NUL + 3 for it.
// The Backspace key sends 127 (or 8, as Ctrl-H does on the PC too); every other control
// character is the PC's own code: Enter is 13 (the terminal's CR), Ctrl-J stays 10.
std::string ordinaryKey(unsigned char byte) {
    switch (byte) {
    case 0: return key::extended(3);
    case 127:
    case 8: return std::string(1, key::backspace);
    default: return std::string(1, static_cast<char>(byte));
    }
}

// Alt held with a letter, a digit, "-" or "=": the terminal sends ESC and the character, the
// PC gave NUL and the scan code of the key. The letters by keyboard row, each row's first
// scan code; then the digit row, 1 to 9 and 0, with - and = after it.
struct AltRow {
    std::string_view keys;
    std::uint8_t firstScanCode;
};
constexpr AltRow altRows[] = {
    {"qwertyuiop", 16},
    {"asdfghjkl", 30},
    {"zxcvbnm", 44},
    {"1234567890-=", 120},
};

// The key for Alt and the character; "" for a combination the PC keyboard gave nothing for.
std::string altKey(unsigned char byte) {
    const unsigned char c = ascii::lower(byte);
    for (const auto& row : altRows) {
        const auto at = row.keys.find(static_cast<char>(c));
        if (c != 0 && at != std::string_view::npos)
            return key::extended(static_cast<std::uint8_t>(row.firstScanCode + at));
    }
    return {};
}

std::size_t utf8LengthFromLead(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;  // a stray continuation byte or an invalid lead
}

// The code point of a complete UTF-8 character, or 0 when it is overlong or out of range.
char32_t decodeUtf8(const std::string& bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    char32_t c = 0;
    char32_t smallest = 0;
    switch (bytes.size()) {
    case 2: c = lead & 0x1F; smallest = 0x80; break;
    case 3: c = lead & 0x0F; smallest = 0x800; break;
    default: c = lead & 0x07; smallest = 0x10000; break;
    }
    for (std::size_t i = 1; i < bytes.size(); ++i) c = (c << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return c;
}

}  // namespace

KeyDecoder::KeyDecoder() {
    for (const auto& entry : builtInSequences) sequences_[entry.sequence] = key::extended(entry.scanCode);
    for (const auto& entry : keypadSequences) sequences_[entry.sequence] = std::string(1, entry.character);
}

bool KeyDecoder::addSequence(std::string sequence, std::string key) {
    if (sequence.size() < 2 || sequence.front() != esc || key.empty()) return false;
    sequences_[std::move(sequence)] = std::move(key);
    return true;
}

std::vector<std::string> KeyDecoder::feed(std::string_view bytes) {
    std::vector<std::string> keys;
    for (char b : bytes) take(static_cast<unsigned char>(b), keys);
    return keys;
}

std::vector<std::string> KeyDecoder::flush() {
    std::vector<std::string> keys;
    if (auto it = sequences_.find(pending_); it != sequences_.end()) {
        // A key whose sequence could have grown into a longer one, and did not.
        finishSequence(it->second, keys);
    } else if (pending_.size() == 1) {
        finishSequence(std::string(1, esc), keys);
    } else if (pending_.size() == 2) {
        // ESC O and ESC [ are also what Alt+O and Alt+[ send.
        finishSequence(altKey(static_cast<unsigned char>(pending_[1])), keys);
    } else {
        finishSequence({}, keys);  // a sequence cut short: no key the user can have meant
    }
    utf8_.clear();
    utf8Length_ = 0;
    return keys;
}

void KeyDecoder::finishSequence(std::string key, std::vector<std::string>& keys) {
    // After ESC ESC the second ESC began a key pressed with Alt, which the PC gave nothing
    // for (Alt with Esc, an arrow, a function key): nothing is delivered.
    if (!altEscape_ && !key.empty()) keys.push_back(std::move(key));
    altEscape_ = false;
    pending_.clear();
}

void KeyDecoder::take(unsigned char byte, std::vector<std::string>& keys) {
    if (pending_.size() == 1 && byte == esc) {  // ESC ESC: the second one pressed with Alt
        altEscape_ = true;
        return;
    }
    if (!pending_.empty()) {
        pending_.push_back(static_cast<char>(byte));
        resolveEscape(keys);
        return;
    }
    if (byte == esc) {
        utf8_.clear();
        utf8Length_ = 0;
        pending_.push_back(esc);
        resolveEscape(keys);
        return;
    }
    takeOrdinary(byte, keys);
}

void KeyDecoder::takeOrdinary(unsigned char byte, std::vector<std::string>& keys) {
    if (utf8Length_ > 0) {
        if ((byte & 0xC0) == 0x80) {
            utf8_.push_back(static_cast<char>(byte));
            if (utf8_.size() == utf8Length_) {
                const char32_t c = decodeUtf8(utf8_);
                utf8_.clear();
                utf8Length_ = 0;
                if (c != 0) {
                    if (auto b = cp437::fromUnicode(c)) keys.emplace_back(1, static_cast<char>(*b));
                }
            }
            return;
        }
        // A broken character: forget it and take this byte afresh.
        utf8_.clear();
        utf8Length_ = 0;
    }
    if (byte < 0x80) {
        keys.push_back(ordinaryKey(byte));
        return;
    }
    utf8Length_ = utf8LengthFromLead(byte);
    if (utf8Length_ > 0) utf8_.push_back(static_cast<char>(byte));
}

bool KeyDecoder::isPrefixOfLongerSequence(const std::string& bytes) const {
    auto it = sequences_.upper_bound(bytes);
    return it != sequences_.end() && it->first.size() > bytes.size() && it->first.compare(0, bytes.size(), bytes) == 0;
}

void KeyDecoder::resolveEscape(std::vector<std::string>& keys) {
    const bool longer = isPrefixOfLongerSequence(pending_);
    if (!longer) {
        if (auto it = sequences_.find(pending_); it != sequences_.end()) {
            finishSequence(it->second, keys);
            return;
        }
    }
    if (longer || pending_.size() == 1) return;  // wait for more

    const auto last = static_cast<unsigned char>(pending_.back());
    if (auto it = sequences_.find(pending_.substr(0, pending_.size() - 1)); it != sequences_.end()) {
        // A key held back because a longer sequence begins with it: the longer one it was not.
        finishSequence(it->second, keys);
        take(last, keys);
        return;
    }
    // Not a known key: find out whether it is a sequence still running, a whole one to
    // swallow, or a character typed with Alt.
    const char introducer = pending_[1];
    if (introducer != '[' && introducer != 'O') {
        const std::string rest = pending_.substr(2);
        finishSequence(altKey(static_cast<unsigned char>(introducer)), keys);
        for (char b : rest) take(static_cast<unsigned char>(b), keys);
        return;
    }
    if (last < 0x20 || last > 0x7E) {
        // A control byte cannot be part of a sequence: drop what came before, take it afresh.
        finishSequence({}, keys);
        take(last, keys);
        return;
    }
    bool complete = false;
    if (introducer == 'O') {
        complete = pending_.size() >= 3;
    } else if (pending_.size() >= 3 && pending_[2] == '[') {
        complete = pending_.size() >= 4;  // the Linux console's ESC [ [ letter
    } else {
        complete = pending_.size() >= 3 && !isCsiParameterOrIntermediate(last) && isFinalByte(last);
    }
    if (complete || pending_.size() >= longestSequence) finishSequence({}, keys);
}

}  // namespace osv
