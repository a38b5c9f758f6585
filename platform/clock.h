#pragma once
// Today's date, and the local time of a moment.

#include <ctime>

namespace osv {

struct Date {
    int day = 1;
    int month = 1;
    int year = 1980;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual Date today() const = 0;
};

// The system's clock in the local time zone (supplied by the platform side).
class SystemClock : public Clock {
public:
    Date today() const override;
};

// The local broken-down time of a moment; false when the system cannot convert it.
bool localTime(std::time_t moment, std::tm& local);

}  // namespace osv
