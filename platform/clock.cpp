/*
 * Turns the system time into today's local date, with the month counted from 1 and the year in
 * full.
 */
#include "clock.h"

#include <ctime>

namespace osv {

Date SystemClock::today() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return Date{local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

}  // namespace osv
