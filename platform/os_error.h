#pragma once
// The one error type of the suite: an old runtime error number and its Italian message.

#include <stdexcept>
#include <string>

namespace osv {

namespace errorNumber {
constexpr int illegalFunctionCall = 5;
constexpr int overflow = 6;
constexpr int deviceTimeout = 24;
constexpr int fileNotFound = 53;
constexpr int deviceIoError = 57;
constexpr int diskFull = 61;
constexpr int badRecordNumber = 63;
constexpr int pathFileAccessError = 75;
constexpr int pathNotFound = 76;
}  // namespace errorNumber

class OsError : public std::runtime_error {
public:
    explicit OsError(int number);
    // With the cause in the user's words (UTF-8), for what the program leaves on standard
    // error after the terminal is given back; the message stays the old runtime's.
    OsError(int number, std::string detail);
    int number() const { return number_; }
    const std::string& detail() const { return detail_; }
    // The message the old runtime showed for an error number.
    static std::string messageFor(int number);

private:
    int number_;
    std::string detail_;
};

}  // namespace osv
