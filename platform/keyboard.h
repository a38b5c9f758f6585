#pragma once
// The keyboard in the old key form: an ordinary key is one character, an extended key is
// NUL followed by its scan code. Waiting for a key blocks.

#include <cstdint>
#include <map>
#include <string>

#include "platform/ascii.h"

namespace osv {

namespace key {
constexpr char enter = 13;
constexpr char tab = 9;
constexpr char escape = 27;
constexpr char backspace = 8;
constexpr std::uint8_t up = 72;
constexpr std::uint8_t down = 80;
constexpr std::uint8_t left = 75;
constexpr std::uint8_t right = 77;
constexpr std::uint8_t home = 71;
constexpr std::uint8_t end = 79;
constexpr std::uint8_t pageUp = 73;
constexpr std::uint8_t pageDown = 81;
constexpr std::uint8_t insert = 82;
constexpr std::uint8_t del = 83;
constexpr std::uint8_t f1 = 59;  // F2..F10 follow as 60..68

// The two-character form of an extended key.
inline std::string extended(std::uint8_t scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }
inline bool isExtended(const std::string& k) { return k.size() == 2 && k[0] == '\0'; }
inline bool isExtended(const std::string& k, std::uint8_t scanCode) {
    return isExtended(k) && static_cast<std::uint8_t>(k[1]) == scanCode;
}
// Upper-cases "a" to "z" only, as the old runtime did.
inline std::string upperCase(std::string k) {
    if (k.size() == 1) k[0] = ascii::upper(k[0]);
    return k;
}
inline unsigned char upperCase(unsigned char c) { return ascii::upper(c); }
}  // namespace key

class Keyboard {
public:
    virtual ~Keyboard() = default;

    // Waits for the next key: one character, or NUL + scan code. Applies key redefinitions.
    std::string readKey();
    // Waits for the next character: an extended key gives NUL and then its scan code,
    // each as one character.
    unsigned char readChar();
    // Makes an extended key (by scan code) deliver the given text instead, e.g. F1 -> "\x0c".
    void redefineKey(std::uint8_t scanCode, std::string text);
    // Forgets every key typed so far and not yet read, so that the next wait takes only a key
    // pressed from now on (before a message that must be read, not dismissed by a key typed
    // while the program was busy).
    void discardTypedAhead();

protected:
    // The next key from the device, before redefinitions.
    virtual std::string nextKey() = 0;
    // Drops what the device holds of keys already typed.
    virtual void discardDeviceKeys() {}

private:
    std::map<std::uint8_t, std::string> redefined_;
    std::string pending_;
};

}  // namespace osv
