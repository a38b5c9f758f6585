#pragma once
// Console key events to keys in the old form: one character, or NUL followed by the scan code
// the PC's keyboard handler gave. The console hands over the key's hardware scan code, its
// virtual key, the character it types and the state of the shift keys; this turns one event
// into the keys it stands for. Pure: no console is needed.

#include <string>
#include <vector>

namespace osv::windows {

// One key event as the console reports it (KEY_EVENT_RECORD, without the console's types).
struct KeyEvent {
    bool down = true;
    unsigned repeat = 1;
    unsigned virtualKey = 0;
    unsigned scanCode = 0;
    char16_t character = 0;    // the character typed, 0 for none
    unsigned long state = 0;   // the console's control-key state bits
};

// The keys one event delivers, in order (empty for a shift key alone, a key released, or a
// character code page 437 lacks).
std::vector<std::string> keysFromEvent(const KeyEvent& event);

}  // namespace osv::windows
