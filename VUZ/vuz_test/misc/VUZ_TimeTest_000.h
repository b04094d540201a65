// Calendar time and time span: the fields and texts of a fixed UTC time, tick counts, a time set
// from a tick count and recomputed from its fields, and the span between the two; one digest check
// of the joined texts. The last line shows the current time and is not checked.
#pragma once

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Containers/VUZ_Time.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "VUZ/vuz_test/misc/Misc_References.h"

void CMisc_tests::VUZ_TimeTest_000()
{
    using VUZ::CZPK_String;
    const VUZ::CZPK_Time t1(6, 31, 19, 11, 7, 2007);
    const CZPK_String fields[] = {
        CZPK_String(t1.GetSeconds()), CZPK_String(t1.GetMinutes()),   CZPK_String(t1.GetHours()),
        CZPK_String(t1.GetDay()),     CZPK_String(t1.GetDayOfWeek()), CZPK_String(t1.GetMonth()),
        CZPK_String(t1.GetYear()),    CZPK_String(t1.GetDayOfYear()), CZPK_String(t1.GetDaylightSaving()),
    };
    const CZPK_String ymd = t1.GetDateYMD();
    const CZPK_String mdy = t1.GetDateMDY();
    const CZPK_String dmy = t1.GetDateDMY();
    const CZPK_String dst = t1.GetDaylightSavingText();
    const CZPK_String monthLower = t1.GetMonthNameLower();
    const CZPK_String monthUpper = t1.GetMonthNameUpper();
    const CZPK_String month = t1.GetMonthName();
    const CZPK_String dayLower = t1.GetDayNameLower();
    const CZPK_String dayUpper = t1.GetDayNameUpper();
    const CZPK_String day = t1.GetDayName();

    CZPK_String summary;
    for (const CZPK_String& f : fields)
        summary += f + " ";
    for (const CZPK_String* text : {&day, &dayUpper, &dayLower, &month, &monthUpper, &monthLower, &dst, &dmy, &mdy})
        summary += *text + " ";
    summary += ymd;
    VUZ::Output.ShowText("%s", summary.GetString());

    const CZPK_String tick1(static_cast<double>(t1.GetTickCount()));
    VUZ::Output.ShowText("%s", tick1.GetString());
    VUZ::CZPK_Time t2;
    t2.SetTime(1234567891);
    const CZPK_String tick2(static_cast<double>(t2.GetTickCount()));
    VUZ::Output.ShowText("%s", tick2.GetString());
    const CZPK_String tick3(static_cast<double>(t2.UpdateTickCount()));
    VUZ::Output.ShowText("%s", tick3.GetString());
    const VUZ::CZPK_TimeSpan span(t1, t2);
    const CZPK_String spanText = span.GetString();
    VUZ::Output.ShowText("%s", spanText.GetString());

    CZPK_String result = summary + " " + tick1 + " " + tick2 + " " + tick3 + " " + spanText;
    VUZ::CheckMD5CRC(vuz_refs::misc::kTimeTest_000, result.GetCRC(), "vuz_test\\misc\\VUZ_TimeTest_000", 147,
                     "CMisc_tests::VUZ_TimeTest_000");

    VUZ::CZPK_Time t3;
    t3.SetToNow();
    VUZ::Output.ShowText("%s", (t3.GetTimeString() + " " + t3.GetDateDMY()).GetString());
}
