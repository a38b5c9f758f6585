#pragma once
// The one error type of the suite: an old runtime error number and its Italian message.

#include <stdexcept>
#include <string>

namespace osv {

namespace errorNumber {
constexpr int illegalFunctionCall = 5;
constexpr int fileNotFound = 53;
constexpr int deviceIoError = 57;
constexpr int badRecordNumber = 63;
constexpr int pathFileAccessError = 75;
constexpr int pathNotFound = 76;
}  // namespace errorNumber

class OsError : public std::runtime_error {
public:
    explicit OsError(int number);
    int number() const { return number_; }
    // The message the old runtime showed for an error number.
    static std::string messageFor(int number);

private:
    int number_;
};

}  // namespace osv
