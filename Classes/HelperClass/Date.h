#pragma once

#include <string>

#include "orv/base/Ref.h"

// A calendar instant made from a count of seconds since 1 January 1970.
// Invariant: year, month (1..12), day (1..31), hour, minute and second are the
// local time of `time` as it was when the date was made; the date string is
// the text the date was made from.
class Date : public orv::Ref {
public:
    // The text is read as an integer: decimal, hexadecimal with "0x", or octal
    // with a leading 0. Returns an autoreleased object.
    static Date* date(const std::string& text);
    // The current wall-clock time in whole seconds. Returns an autoreleased
    // object.
    static Date* nowDate();

    virtual bool initDate(const std::string& text);

    virtual long getTime_t() const { return time_; }
    virtual void setTime_t(long time) { time_ = time; }
    virtual const std::string& getDateString() const { return dateString_; }
    virtual void setDateString(const std::string& text) { dateString_ = text; }
    virtual int getYear() const { return year_; }
    virtual void setYear(int year) { year_ = year; }
    virtual int getMonth() const { return month_; }
    virtual void setMonth(int month) { month_ = month; }
    virtual int getDay() const { return day_; }
    virtual void setDay(int day) { day_ = day; }
    virtual int getHour() const { return hour_; }
    virtual void setHour(int hour) { hour_ = hour; }
    virtual int getMinute() const { return minute_; }
    virtual void setMinute(int minute) { minute_ = minute; }
    virtual int getSecond() const { return second_; }
    virtual void setSecond(int second) { second_ = second; }

    // The absolute difference of the two times in seconds; 0 without another
    // date.
    long timeInterval(const Date* other) const;

protected:
    Date() = default;

private:
    long time_ = 0;
    std::string dateString_;
    int year_ = 1970;
    int month_ = 1;
    int day_ = 1;
    int hour_ = 0;
    int minute_ = 0;
    int second_ = 0;
};
