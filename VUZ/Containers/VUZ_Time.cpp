/*
 * Converts between a count of seconds since 1970 in universal time and its calendar fields, and
 * prints both. A CZPK_Time takes a new value only through SetTime, which refills the calendar
 * fields from the tick, so the two stay in step. Calendar input first goes the other way: it is
 * range checked, turned into a tick by UtcTick and then broken down again. A CZPK_TimeSpan needs
 * only the ticks of two times and splits their distance through its own checked setters.
 */
#include "VUZ/Containers/VUZ_Time.h"

#include <cctype>
#include <cstdio>
#include <ctime>

#include "VUZ/Misc/VUZ_Exception.h"

namespace VUZ {

namespace {

const char* const kDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Runs each character through convert into a local buffer. The longest names in the tables have 9
// characters, so 16 bytes hold them with the terminator; a text of more than 15 characters would
// be cut.
CZPK_String Cased(const char* text, int (*convert)(int))
{
    char buf[16];
    std::size_t i = 0;
    // The character functions of the C library are defined only for unsigned char values and EOF,
    // hence the inner cast. The bound on i keeps one byte for the terminator.
    for (; text[i] != '\0' && i + 1 < sizeof buf; ++i)
        buf[i] = static_cast<char>(convert(static_cast<unsigned char>(text[i])));
    buf[i] = '\0';
    return CZPK_String(buf);
}

// Lets a name pass through Cased with its spelling unchanged.
int Identity(int c) { return c; }

// An index outside the table gives an empty text instead of a read past the array.
const char* DayName(int wday) { return (wday >= 0 && wday < 7) ? kDayNames[wday] : ""; }

const char* MonthName(int mon) { return (mon >= 0 && mon < 12) ? kMonthNames[mon] : ""; }

// Takes the caller's name so that the exception points at the public method. Seconds stop at 59,
// so a leap second written as 60 is refused.
void CheckClock(const char* func, int seconds, int minutes, int hours)
{
    if (seconds < 0 || seconds > 59)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, func, "seconds", "Seconds are not in the range 0-59.");
    if (minutes < 0 || minutes > 59)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, func, "minutes", "Minutes are not in the range 0-59.");
    if (hours < 0 || hours > 23)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, func, "hours", "Hours are not in the range 0-23.");
}

// Seconds since 1970 of a universal time; timegm normalises a day of the month past the
// month's end, which is how a day of the year is turned into a date.
int64_t UtcTick(int seconds, int minutes, int hours, int mday, int mon, int year)
{
    std::tm t{};
    t.tm_sec = seconds;
    t.tm_min = minutes;
    t.tm_hour = hours;
    t.tm_mday = mday;
    t.tm_mon = mon;
    // struct tm counts years from 1900, so 2024 is stored as 124.
    t.tm_year = year - 1900;
    t.tm_isdst = 0;
    return static_cast<int64_t>(timegm(&t));
}

} // namespace

CZPK_Time::CZPK_Time() { SetToNow(); }

CZPK_Time::CZPK_Time(int seconds, int minutes, int hours, int day, int month, int year)
{
    SetTime(CalculateTickCountCalendarInput(seconds, minutes, hours, day, month, year));
}

void CZPK_Time::SetToNow() { SetTime(static_cast<int64_t>(std::time(nullptr))); }

// Both refusals come before the first assignment, so a rejected tick leaves the previous time
// whole.
void CZPK_Time::SetTime(int64_t tick)
{
    // A tick of exactly 0 (the epoch itself) is a valid time; only earlier ones are refused.
    if (tick < 0)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, "VUZ::CZPK_Time::SetTime", "tick_count",
                    "The tick count must be greater than zero.");
    std::time_t t = static_cast<std::time_t>(tick);
    std::tm b{};
    // gmtime_r fills the caller's record, not a shared static one, and returns null when the year
    // does not fit its field.
    if (gmtime_r(&t, &b) == nullptr)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, "VUZ::CZPK_Time::SetTime", "tick_count",
                    "The tick count must be greater than zero.");
    m_sec = b.tm_sec;
    m_min = b.tm_min;
    m_hour = b.tm_hour;
    m_mday = b.tm_mday;
    m_mon = b.tm_mon;
    m_year = b.tm_year;
    m_wday = b.tm_wday;
    m_yday = b.tm_yday;
    m_isdst = b.tm_isdst;
    m_tick = tick;
}

// The day of the year counts from 0 and is passed on as a day of January. Day 59 of 2023 becomes
// January 60, which normalises to 1 March; in 2024 the same day is 29 February.
int64_t CZPK_Time::CalculateTickCount(int seconds, int minutes, int hours, int yeardays, int years)
{
    const char* func = "VUZ::CZPK_Time::CalculateTickCount";
    CheckClock(func, seconds, minutes, hours);
    if (yeardays < 0 || yeardays > 365)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, func, "yeardays", "Yeardays are not in the range 0-365.");
    if (years < 1970)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, func, "years", "Years before 1970 cannot be inputted.");
    return UtcTick(seconds, minutes, hours, yeardays + 1, 0, years);
}

int64_t CZPK_Time::CalculateTickCountCalendarInput(int seconds, int minutes, int hours, int days, int months, int years)
{
    const char* func = "VUZ::CZPK_Time::CalculateTickCountCalendarInput";
    CheckClock(func, seconds, minutes, hours);
    if (months < 1 || months > 12)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, func, "months", "Months are not in the range 1-12.");
    if (years < 1970)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, func, "years", "Years before 1970 cannot be inputted.");
    // The month and year must be checked before this point, because the day limit depends on both.
    switch (months) {
    case 4:
    case 6:
    case 9:
    case 11:
        if (days < 1 || days > 30)
            VUZ_THROW_P(ZPK_INVALID_PARAMETER, func, "days", "Days are not in the range 1-30 for the given month.");
        break;
    case 2:
        if (IsLeapYear(years)) {
            if (days < 1 || days > 29)
                VUZ_THROW_P(ZPK_INVALID_PARAMETER, func, "days", "Days are not in the range 1-29 for the given month.");
        } else if (days < 1 || days > 28) {
            VUZ_THROW_P(ZPK_INVALID_PARAMETER, func, "days", "Days are not in the range 1-28 for the given month.");
        }
        break;
    default:
        if (days < 1 || days > 31)
            VUZ_THROW_P(ZPK_INVALID_PARAMETER, func, "days", "Days are not in the range 1-31 for the given month.");
        break;
    }
    // struct tm counts months from 0, while the input counts from 1.
    return UtcTick(seconds, minutes, hours, days, months - 1, years);
}

// Recomputes the tick from the stored fields and returns it; m_tick is left alone. m_yday already
// counts from 0, as CalculateTickCount expects.
int64_t CZPK_Time::UpdateTickCount() const { return CalculateTickCount(m_sec, m_min, m_hour, m_yday, m_year + 1900); }

CZPK_String CZPK_Time::GetDayName() const { return CZPK_String(DayName(m_wday)); }

CZPK_String CZPK_Time::GetDayNameUpper() const { return Cased(DayName(m_wday), ::toupper); }

CZPK_String CZPK_Time::GetDayNameLower() const { return Cased(DayName(m_wday), ::tolower); }

CZPK_String CZPK_Time::GetMonthName() const { return Cased(MonthName(m_mon), Identity); }

CZPK_String CZPK_Time::GetMonthNameUpper() const { return Cased(MonthName(m_mon), ::toupper); }

CZPK_String CZPK_Time::GetMonthNameLower() const { return Cased(MonthName(m_mon), ::tolower); }

// struct tm uses a negative flag for "unknown", so only a positive one yields the text.
CZPK_String CZPK_Time::GetDaylightSavingText() const { return CZPK_String(m_isdst > 0 ? "DST" : ""); }

CZPK_String CZPK_Time::GetDateDMY() const
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d/%d/%d", m_mday, m_mon + 1, m_year + 1900);
    return CZPK_String(buf);
}

CZPK_String CZPK_Time::GetDateMDY() const
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d/%d/%d", m_mon + 1, m_mday, m_year + 1900);
    return CZPK_String(buf);
}

// Only the month is padded to two digits: 5 March 2024 prints as 2024-03-5.
CZPK_String CZPK_Time::GetDateYMD() const
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d-%02d-%d", m_year + 1900, m_mon + 1, m_mday);
    return CZPK_String(buf);
}

CZPK_String CZPK_Time::GetTimeString() const
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", m_hour, m_min, m_sec);
    return CZPK_String(buf);
}

// The order of the two times does not matter, since the sign is dropped. A distance of 90061
// seconds gives 1 day, then 25 % 24 = 1 hour, 1501 % 60 = 1 minute and 1 second.
CZPK_TimeSpan::CZPK_TimeSpan(const CZPK_Time& a, const CZPK_Time& b)
{
    int64_t d = a.GetTickCount() - b.GetTickCount();
    if (d < 0)
        d = -d;
    SetDays(static_cast<int>(d / 86400));
    SetHours(static_cast<int>((d / 3600) % 24));
    SetMinutes(static_cast<int>((d / 60) % 60));
    SetSeconds(static_cast<int>(d % 60));
}

void CZPK_TimeSpan::SetSeconds(int s)
{
    if (s < 0 || s > 59)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, "VUZ::CZPK_TimeSpan::SetSeconds", "Seconds",
                    "Seconds are not in the range 0-59.");
    m_seconds = s;
}

void CZPK_TimeSpan::SetMinutes(int m)
{
    if (m < 0 || m > 59)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, "VUZ::CZPK_TimeSpan::SetMinutes", "Minutes",
                    "minutes are not in the range 0-59.");
    m_minutes = m;
}

void CZPK_TimeSpan::SetHours(int h)
{
    if (h < 0 || h > 23)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, "VUZ::CZPK_TimeSpan::SetHours", "Hours", "Hours are not in the range 0-23.");
    m_hours = h;
}

// Days are the largest unit and have no upper limit here, while the smaller units must stay below
// one of the next.
void CZPK_TimeSpan::SetDays(int d)
{
    if (d < 0)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, "VUZ::CZPK_TimeSpan::SetDays", "Days",
                    "The number of days must not be negative.");
    m_days = d;
}

CZPK_String CZPK_TimeSpan::GetString() const
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d:%02d", m_days, m_hours, m_minutes, m_seconds);
    return CZPK_String(buf);
}

} // namespace VUZ
