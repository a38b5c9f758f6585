/*
 * Reads the machine's clock and gives today's local date as day, month from 1, and full year.
 */
#include "platform/clock.h"

namespace osv {

bool localTime(std::time_t moment, std::tm& local) { return ::localtime_s(&local, &moment) == 0; }

Date SystemClock::today() const {
    std::tm local{};
    localTime(std::time(nullptr), local);
    return Date{local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

}  // namespace osv
