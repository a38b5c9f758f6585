#pragma once
// The control codes of the ESC/P printers the print-outs are written for: the ones the letter
// sends, and the ones the printer model understands.

namespace osv::escp {

constexpr char escape = '\x1b';
constexpr const char* initialise = "\x1b@";  // ESC @: back to the power-on settings (pica)
constexpr char initialiseCommand = '@';
constexpr char condensedOn = '\x0f';   // SI
constexpr char condensedOff = '\x12';  // DC2
constexpr char carriageReturn = '\r';
constexpr char lineFeed = '\n';
constexpr char formFeed = '\x0c';
constexpr const char* lineEnd = "\r\n";

}  // namespace osv::escp
