// Nine words pushed on a string stack and taken back from the top: the sentence in reverse push
// order; one digest of its characters.
#pragma once

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Stack.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "VUZ/vuz_test/misc/Misc_References.h"
#include "VUZ/vuz_test/misc/QueueTest_Words.h"

namespace vuz_stacktest {

// "dog." first, "The" last.
inline void PushWords(VUZ::CZPK_Stack<VUZ::CZPK_String>& stack)
{
    for (int i = 8; i >= 0; --i)
        stack.Push(VUZ::CZPK_String(vuz_queuetest::kWords[i]));
}

// Each top word and a blank appended, then popped; the last blank trimmed.
inline VUZ::CZPK_String PopSentence(VUZ::CZPK_Stack<VUZ::CZPK_String>& stack)
{
    VUZ::CZPK_String sentence;
    while (stack.Count() > 0) {
        sentence += stack.Top() + " ";
        stack.Pop();
    }
    sentence.TrimWhiteSpace_Trailing();
    return sentence;
}

} // namespace vuz_stacktest

void CMisc_tests::VUZ_StackTest_000()
{
    VUZ::CZPK_Stack<VUZ::CZPK_String> stack;
    vuz_stacktest::PushWords(stack);
    VUZ::CZPK_String sentence = vuz_stacktest::PopSentence(stack);
    VUZ::Output.DebugOut(sentence);
    // The same sentence as the queue test's.
    VUZ::CheckMD5CRC(vuz_refs::misc::kQueueTest_000, sentence.GetCRC(), "vuz_test\\misc\\VUZ_StackTest_000", __LINE__,
                     "CMisc_tests::VUZ_StackTest_000");
}
