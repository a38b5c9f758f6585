#pragma once
// Today's date.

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

class SystemClock : public Clock {
public:
    Date today() const override;
};

}  // namespace osv
