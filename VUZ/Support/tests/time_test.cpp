/*
 * Checks calendar times, their texts and time spans. A table of dates drives both accepted and
 * refused input: accepted rows are read back field by field, refused ones must throw with a given
 * parameter name and message. ExpectRefused does that comparison for the other tests as well.
 * Further tests cover input by day of the year, rejected setters, which must leave the old value
 * in place, and the printed forms.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "VUZ/Containers/VUZ_Time.h"
#include "VUZ/Misc/VUZ_Exception.h"

using namespace VUZ;

namespace {

// The first six fields follow the argument order of the CZPK_Time constructor: seconds, minutes,
// hours, day, month, year. A null param marks a row that has to be accepted, and its message is
// not used.
struct CalendarCase {
    int s, mi, h, d, mo, y;
    const char* param;   // null: accepted
    const char* message; // expected message when refused
};

// Checks run in table order: the first bad field is the one reported.
const CalendarCase kCalendar[] = {
    {0, 0, 0, 29, 2, 2000, nullptr, nullptr},
    {0, 0, 0, 1, 1, 1970, nullptr, nullptr}, // tick 0 is a valid time
    {59, 59, 23, 31, 12, 2037, nullptr, nullptr},
    {0, 0, 0, 29, 2, 2001, "days", "Days are not in the range 1-28 for the given month."},
    {0, 0, 0, 29, 2, 1900 + 200, "days", "Days are not in the range 1-28 for the given month."}, // 2100
    {0, 0, 0, 30, 2, 2000, "days", "Days are not in the range 1-29 for the given month."},
    {0, 0, 0, 31, 4, 2010, "days", "Days are not in the range 1-30 for the given month."},
    {0, 0, 0, 0, 6, 2010, "days", "Days are not in the range 1-30 for the given month."},
    {0, 0, 0, 32, 1, 2010, "days", "Days are not in the range 1-31 for the given month."},
    {0, 0, 0, 0, 12, 2010, "days", "Days are not in the range 1-31 for the given month."},
    {0, 0, 0, 31, 12, 1969, "years", "Years before 1970 cannot be inputted."},
    {0, 0, 0, 1, 13, 2010, "months", "Months are not in the range 1-12."},
    {0, 0, 0, 1, 0, 1969, "months", "Months are not in the range 1-12."},
    {60, 0, 0, 1, 1, 1969, "seconds", "Seconds are not in the range 0-59."},
    {-1, 0, 0, 1, 1, 2010, "seconds", "Seconds are not in the range 0-59."},
    {0, 60, 24, 1, 1, 2010, "minutes", "Minutes are not in the range 0-59."},
    {0, 0, 24, 1, 1, 2010, "hours", "Hours are not in the range 0-23."},
    {0, 0, -1, 0, 0, 1969, "hours", "Hours are not in the range 0-23."},
};

// The start of the expected text, up to where the source location begins.
std::string Expected(const char* param) { return std::string("Param name - ") + param + " Location - "; }

// Compares the start and the end of the exception text and leaves the location between them open,
// since that changes whenever the throwing code moves.
void ExpectRefused(const std::function<void()>& call, const char* param, const char* message)
{
    try {
        call();
        // Reached when the call returned without throwing.
        ADD_FAILURE() << "accepted, expected " << message;
    } catch (const CZPK_Exception& e) {
        EXPECT_EQ(e.GetReasonCode(), ZPK_INVALID_PARAMETER);
        const std::string text = e.what();
        EXPECT_EQ(text.rfind(Expected(param), 0), 0u) << text;
        // The message runs straight into the general text of the reason code, with no separator
        // between them.
        const std::string tail = std::string(" Message - ") + message + "Geometry Exception: Invalid parameter";
        // Has to stop the check here: for a shorter text the unsigned subtraction below would wrap
        // around and substr would throw.
        ASSERT_GE(text.size(), tail.size()) << text;
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
    }
}

} // namespace

TEST(TimeValues, CalendarInputTable)
{
    // Some rows hold several bad fields to pin down the order of the checks: 60 seconds in 1969 is
    // reported as seconds, minute 60 with hour 24 as minutes, and month 0 in 1969 as months.
    for (const CalendarCase& c : kCalendar) {
        SCOPED_TRACE(std::to_string(c.d) + "/" + std::to_string(c.mo) + "/" + std::to_string(c.y));
        if (c.param == nullptr) {
            CZPK_Time t(c.s, c.mi, c.h, c.d, c.mo, c.y);
            EXPECT_EQ(t.GetDay(), c.d);
            EXPECT_EQ(t.GetMonth(), c.mo);
            EXPECT_EQ(t.GetYear(), c.y);
            EXPECT_EQ(t.GetHours(), c.h);
            EXPECT_EQ(t.GetMinutes(), c.mi);
            EXPECT_EQ(t.GetSeconds(), c.s);
            // the day of the year leads back to the same tick
            EXPECT_EQ(t.UpdateTickCount(), t.GetTickCount());
        } else {
            // Refused rows call the static calculation directly, without building an object.
            ExpectRefused([&] { CZPK_Time::CalculateTickCountCalendarInput(c.s, c.mi, c.h, c.d, c.mo, c.y); }, c.param,
                          c.message);
        }
    }
}

TEST(TimeValues, DayOfYearInputAndTickChecks)
{
    // 2000-12-31 is day 365 of a leap year
    EXPECT_EQ(CZPK_Time::CalculateTickCount(0, 0, 0, 365, 2000),
              CZPK_Time::CalculateTickCountCalendarInput(0, 0, 0, 31, 12, 2000));
    // Days of the year count from 0, so day 0 of 1970 is 1 January and just the time of day is
    // left: 10800 + 240 + 5 = 11045.
    EXPECT_EQ(CZPK_Time::CalculateTickCount(5, 4, 3, 0, 1970), 3 * 3600 + 4 * 60 + 5);

    // Day 365 is the last one of a leap year, so 366 is out of range even in 2000.
    ExpectRefused([] { CZPK_Time::CalculateTickCount(0, 0, 0, 366, 2000); }, "yeardays",
                  "Yeardays are not in the range 0-365.");
    ExpectRefused([] { CZPK_Time::CalculateTickCount(0, 0, 0, 10, 1969); }, "years",
                  "Years before 1970 cannot be inputted.");
    // Minute, day and year are all wrong here; the minute is checked first and is the one
    // reported.
    ExpectRefused([] { CZPK_Time::CalculateTickCount(0, 61, 0, 400, 1969); }, "minutes",
                  "Minutes are not in the range 0-59.");

    CZPK_Time t(9, 7, 5, 12, 11, 2010);
    const int64_t before = t.GetTickCount();
    ExpectRefused([&] { t.SetTime(-1); }, "tick_count", "The tick count must be greater than zero.");
    // A refused SetTime must change neither the tick count nor the calendar fields derived from
    // it.
    EXPECT_EQ(t.GetTickCount(), before);
    EXPECT_EQ(t.GetDay(), 12);
    t.SetTime(0);
    EXPECT_EQ(t.GetYear(), 1970);
    EXPECT_EQ(t.GetDayName(), CZPK_String("Thursday"));
}

TEST(TimeValues, Texts)
{
    // 5:07:09 on 12 November: the one-digit time values show the padding, and day and month differ
    // so that swapped fields would be noticed.
    CZPK_Time t(9, 7, 5, 12, 11, 2010);
    EXPECT_STREQ(t.GetDateYMD().GetString(), "2010-11-12");
    EXPECT_STREQ(t.GetTimeString().GetString(), "05:07:09");
    EXPECT_STREQ(t.GetDateDMY().GetString(), "12/11/2010");
    EXPECT_STREQ(t.GetDateMDY().GetString(), "11/12/2010");
    EXPECT_STREQ(t.GetDayName().GetString(), "Friday");
    EXPECT_STREQ(t.GetDayNameUpper().GetString(), "FRIDAY");
    EXPECT_STREQ(t.GetDayNameLower().GetString(), "friday");
    EXPECT_STREQ(t.GetMonthName().GetString(), "November");
    EXPECT_STREQ(t.GetMonthNameUpper().GetString(), "NOVEMBER");
    EXPECT_STREQ(t.GetMonthNameLower().GetString(), "november");
    EXPECT_EQ(t.GetDaylightSavingText().Length(), 0);

    CZPK_Time march(0, 0, 0, 5, 3, 2010);
    // In this form the month is padded to two digits and the day is not.
    EXPECT_STREQ(march.GetDateYMD().GetString(), "2010-03-5");
}

TEST(TimeValues, Spans)
{
    CZPK_Time a(0, 0, 0, 1, 1, 2010);
    CZPK_Time b = a;
    // 90061 seconds are 86400 + 3600 + 60 + 1, one of each unit, which prints as 1:01:01:01. The
    // span has no sign, so both argument orders give the same text.
    b.SetTime(a.GetTickCount() + 90061);
    EXPECT_STREQ(CZPK_TimeSpan(a, b).GetString().GetString(), "1:01:01:01");
    EXPECT_STREQ(CZPK_TimeSpan(b, a).GetString().GetString(), "1:01:01:01");
    b.SetTime(a.GetTickCount() + 59);
    EXPECT_STREQ(CZPK_TimeSpan(b, a).GetString().GetString(), "0:00:00:59");

    CZPK_TimeSpan s;
    ExpectRefused([&] { s.SetSeconds(60); }, "Seconds", "Seconds are not in the range 0-59.");
    ExpectRefused([&] { s.SetMinutes(-1); }, "Minutes", "minutes are not in the range 0-59.");
    ExpectRefused([&] { s.SetHours(24); }, "Hours", "Hours are not in the range 0-23.");
    ExpectRefused([&] { s.SetDays(-1); }, "Days", "The number of days must not be negative.");
    // The four refused setters must have left the new span at zero.
    EXPECT_STREQ(s.GetString().GetString(), "0:00:00:00");
}
