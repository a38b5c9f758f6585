#pragma once
// What the closing-failure tests ask of the side's stand-in for its close and flush calls:
// each side's stand-in (posix_stand_in.cpp, windows_stand_in.cpp) fails them on request with
// that side's own error codes.

#include <filesystem>
#include <vector>

namespace osv::closingFailures {

// A side's error code, and how a failed write with it reads: the old number and the cause.
struct Cause {
    unsigned long code;
    int number;
    const char* words;
};
// A full disk or a quota (61), and another failure (57), in the side's codes.
std::vector<Cause> causes();
// A device that takes any print-out.
std::filesystem::path device();

// What the stand-in is asked to do: fail every close, or every flush, with the code (0: do
// what the system does); and how many calls it has failed since.
struct Requests {
    unsigned long closeCode = 0;
    unsigned long flushCode = 0;
    int failed = 0;
};
inline Requests& requests() {
    static Requests pending;
    return pending;
}
inline void failCloses(unsigned long code) { requests() = {code, 0, 0}; }
inline void failFlushes(unsigned long code) { requests() = {0, code, 0}; }
inline int failedCalls() { return requests().failed; }

}  // namespace osv::closingFailures
