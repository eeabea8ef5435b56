/*
 * Turns a text holding seconds since 1970 into local calendar fields, and compares two such times.
 */
#include "HelperClass/Date.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"
#include "orv/platform/WallClock.h"

Date* Date::date(const std::string& text) {
    return orv::createAutoreleased(new (std::nothrow) Date(), &Date::initDate, text);
}

Date* Date::nowDate() {
    // Through the wall-clock seam, so tests can fix "now".
    long seconds = static_cast<long>(std::floor(orv::WallClock::nowSeconds()));
    return date(std::to_string(seconds));
}

bool Date::initDate(const std::string& text) {
    // Base 0 lets the prefix choose: "0x10" gives 16, "010" gives 8 and "10" gives 10; text
    // without a number gives 0.
    time_ = std::strtol(text.c_str(), nullptr, 0);
    dateString_ = text;
    std::time_t instant = static_cast<std::time_t>(time_);
    std::tm local{};
    if (!localtime_r(&instant, &local)) {
        ORV_LOG_WARNING("无法换算的时间: %s", text.c_str());
        return true;  // the time stands; the calendar fields keep their start values
    }
    // The tm fields count years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    year_ = local.tm_year + 1900;
    month_ = local.tm_mon + 1;
    day_ = local.tm_mday;
    hour_ = local.tm_hour;
    minute_ = local.tm_min;
    second_ = local.tm_sec;
    return true;
}

long Date::timeInterval(const Date* other) const {
    if (!ORV_CHECK(other, "comparing a date with no date"))
        return 0;
    return std::labs(time_ - other->time_);
}
