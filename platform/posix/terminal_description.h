#pragma once
// What the system's description of the terminal (TERM) says about drawing full screens,
// looked up without taking the terminal or sending it anything.

namespace osv {

enum class TerminalDescription {
    drawable,        // a screen with cursor addressing
    unknown,         // the system has no description of this type
    notAddressable,  // no cursor addressing (dumb, paper, generic types)
};

TerminalDescription lookUpTerminal(int outputDescriptor);

}  // namespace osv
