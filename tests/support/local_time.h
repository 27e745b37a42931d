#pragma once
// A local calendar time for the tests that set the game's clock.
#include <ctime>

namespace test {

// year-month-day hour:minute:second as a std::tm (months from 1, as written).
inline std::tm At(int year, int month, int day, int hour, int minute, int second = 0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

}  // namespace test
