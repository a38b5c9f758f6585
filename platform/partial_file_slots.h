#pragma once
// The new files being written beside their targets, noted for whatever removes them when the
// process is ended from outside (a signal handler, a console interrupt handler on a thread of
// its own). Such a handler may only read memory that is there whatever it interrupts: the
// names are kept in fixed storage, each slot taken and given back atomically. A name too long
// for a slot, or more files at once than slots, is not noted (and not removed that way).

#include <array>
#include <atomic>
#include <cstddef>
#include <string_view>

namespace osv {

template <class Char, std::size_t longestName>
class PartialFileSlots {
public:
    // The slot the name is noted in, or -1.
    int note(std::basic_string_view<Char> name) {
        if (name.size() >= longestName) return -1;
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            Slot& slot = slots_[i];
            if (slot.used.load()) continue;
            for (std::size_t k = 0; k < name.size(); ++k) slot.name[k] = name[k];
            slot.name[name.size()] = Char();
            slot.used.store(true);
            return static_cast<int>(i);
        }
        return -1;
    }
    void forget(int slot) {
        if (slot >= 0) slots_[static_cast<std::size_t>(slot)].used.store(false);
    }
    // Calls remove(name) for each noted name; fit for a signal handler.
    template <class Remove>
    void removeAll(Remove remove) {
        for (Slot& slot : slots_)
            if (slot.used.load()) remove(slot.name);
    }

private:
    struct Slot {
        std::atomic<bool> used{false};
        Char name[longestName];
    };
    std::array<Slot, 4> slots_;
};

}  // namespace osv
