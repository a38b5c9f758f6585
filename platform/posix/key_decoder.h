#pragma once
// Terminal input bytes to keys in the old form: one character, or NUL followed by a scan code.
// Pure and table-driven: escape sequences come from a built-in table of the common terminal
// forms (xterm, tmux, the Linux console, vt) plus whatever the terminal's own description adds.
// UTF-8 text becomes code page 437 bytes; characters the code page lacks are dropped, and
// escape sequences that are not in the table are swallowed whole. ESC followed by one
// character is that character typed with Alt: the PC's extended key (Alt+A is NUL + 30), or
// nothing where the PC keyboard gave nothing.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace osv {

class KeyDecoder {
public:
    // Starts with the built-in table.
    KeyDecoder();

    // Adds (or replaces) a sequence, e.g. a key string of the terminal description. Only
    // sequences that start with ESC and are at least two bytes long are taken; returns
    // whether it was.
    bool addSequence(std::string sequence, std::string key);

    // Feeds input bytes; returns the keys they complete, in order.
    std::vector<std::string> feed(std::string_view bytes);
    // The ESC delay passed with no more input: a lone ESC becomes the Esc key, ESC and one
    // character an Alt key, a longer incomplete sequence nothing; an incomplete UTF-8
    // character is dropped. Returns the keys so completed.
    std::vector<std::string> flush();
    // Whether bytes are held back waiting for more input (the caller then waits only the
    // ESC delay before calling flush).
    bool hasPending() const { return !pending_.empty(); }

private:
    void take(unsigned char byte, std::vector<std::string>& keys);
    void takeOrdinary(unsigned char byte, std::vector<std::string>& keys);
    void resolveEscape(std::vector<std::string>& keys);
    // Ends the pending sequence, delivering the key it stands for ("" for none).
    void finishSequence(std::string key, std::vector<std::string>& keys);
    bool isPrefixOfLongerSequence(const std::string& bytes) const;

    std::map<std::string, std::string> sequences_;
    std::string pending_;      // an escape sequence begun
    bool altEscape_ = false;   // the pending sequence came after an ESC: Alt was held
    std::string utf8_;         // a UTF-8 character begun
    std::size_t utf8Length_ = 0;
};

}  // namespace osv
