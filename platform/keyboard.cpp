#include "platform/keyboard.h"

namespace osv {

std::string Keyboard::readKey() {
    if (!pending_.empty()) {
        // A key half taken by readChar: hand out the rest of it.
        std::string rest = std::move(pending_);
        pending_.clear();
        return rest;
    }
    std::string k;
    do {
        k = nextKey();
        if (key::isExtended(k)) {
            auto it = redefined_.find(static_cast<std::uint8_t>(k[1]));
            if (it != redefined_.end()) k = it->second;
        }
    } while (k.empty());  // a key redefined to nothing is swallowed
    return k;
}

unsigned char Keyboard::readChar() {
    if (pending_.empty()) pending_ = readKey();
    const auto c = static_cast<unsigned char>(pending_.front());
    pending_.erase(0, 1);
    return c;
}

void Keyboard::discardTypedAhead() {
    pending_.clear();
    discardDeviceKeys();
}

void Keyboard::redefineKey(std::uint8_t scanCode, std::string text) { redefined_[scanCode] = std::move(text); }

}  // namespace osv
