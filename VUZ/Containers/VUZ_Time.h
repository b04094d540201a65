// Points in universal time and the spans between them.
#pragma once

#include <cstdint>

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Containers/VUZ_String.h"

namespace VUZ {

// A point in universal time: the calendar breakdown and the seconds since 1970-01-01 00:00:00 UTC.
// The calendar fields are always the breakdown of the tick count.
class VUZ_API CZPK_Time {
public:
    CZPK_Time();
    // month 1-12, full year
    CZPK_Time(int seconds, int minutes, int hours, int day, int month, int year);

    void SetToNow();
    void SetTime(int64_t tick);

    // yeardays: day of the year, 0-365
    static int64_t CalculateTickCount(int seconds, int minutes, int hours, int yeardays, int years);
    static int64_t CalculateTickCountCalendarInput(int seconds, int minutes, int hours, int days, int months,
                                                   int years);
    int64_t UpdateTickCount() const;

    int64_t GetTickCount() const { return m_tick; }
    int GetSeconds() const { return m_sec; }
    int GetMinutes() const { return m_min; }
    int GetHours() const { return m_hour; }
    int GetDay() const { return m_mday; }
    int GetMonth() const { return m_mon + 1; }
    int GetYear() const { return m_year + 1900; }
    int GetDayOfWeek() const { return m_wday; }
    int GetDayOfYear() const { return m_yday; }
    // The calendar record's daylight-saving flag (0 for the UTC times made here).
    int GetDaylightSaving() const { return m_isdst; }

    CZPK_String GetDayName() const;
    CZPK_String GetDayNameUpper() const;
    CZPK_String GetDayNameLower() const;
    CZPK_String GetMonthName() const;
    CZPK_String GetMonthNameUpper() const;
    CZPK_String GetMonthNameLower() const;
    CZPK_String GetDaylightSavingText() const;
    CZPK_String GetDateDMY() const;
    CZPK_String GetDateMDY() const;
    CZPK_String GetDateYMD() const;
    CZPK_String GetTimeString() const;

private:
    // broken-down calendar record, in the platform's order
    int32_t m_sec = 0;
    int32_t m_min = 0;
    int32_t m_hour = 0;
    int32_t m_mday = 1;
    int32_t m_mon = 0;
    int32_t m_year = 70;
    int32_t m_wday = 4;
    int32_t m_yday = 0;
    int32_t m_isdst = 0;
    int64_t m_tick = 0;
};

// Distance between two times.
class VUZ_API CZPK_TimeSpan {
public:
    CZPK_TimeSpan() = default;
    CZPK_TimeSpan(const CZPK_Time& a, const CZPK_Time& b);

    void SetSeconds(int s);
    void SetMinutes(int m);
    void SetHours(int h);
    void SetDays(int d);

    int GetSeconds() const { return m_seconds; }
    int GetMinutes() const { return m_minutes; }
    int GetHours() const { return m_hours; }
    int GetDays() const { return m_days; }

    // days:hh:mm:ss
    CZPK_String GetString() const;

private:
    int32_t m_seconds = 0;
    int32_t m_minutes = 0;
    int32_t m_hours = 0;
    int32_t m_days = 0;
};

} // namespace VUZ
