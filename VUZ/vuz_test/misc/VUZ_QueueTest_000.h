// Nine words through a string queue, joined in push order by single blanks; one digest check.
#pragma once

#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "VUZ/vuz_test/misc/Misc_References.h"
#include "VUZ/vuz_test/misc/QueueTest_Words.h"

void CMisc_tests::VUZ_QueueTest_000()
{
    VUZ::CZPK_Queue<VUZ::CZPK_String> queue;
    vuz_queuetest::PushWords(queue);
    VUZ::CZPK_String text = vuz_queuetest::JoinAndEmpty(queue);
    VUZ::Output.DebugOut("%s", text.GetString());
    VUZ::CheckMD5CRC(vuz_refs::misc::kQueueTest_000, text.GetCRC(), "vuz_test\\misc\\VUZ_QueueTest_000", 27,
                     "CMisc_tests::VUZ_QueueTest_000");
}
