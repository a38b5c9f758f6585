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

// From now on, every close (or every flush) fails with the code; 0 lets them work again.
void failCloses(unsigned long code);
void failFlushes(unsigned long code);
// How many calls have failed since the last request.
int failedCalls();

}  // namespace osv::closingFailures
