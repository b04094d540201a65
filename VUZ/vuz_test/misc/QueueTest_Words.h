// The queue test's input and join, shared by the test and its fact suite: nine words pushed in
// order, then popped from the front, each followed by one blank, the last blank trimmed.
#pragma once

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Queue.h"

namespace vuz_queuetest {

// The sentence's words in reading order (the stack test pushes them from the last).
inline constexpr const char* kWords[] = {"The", "quick", "brown", "fox", "jumps", "over", "the", "lazy", "dog."};

inline void PushWords(VUZ::CZPK_Queue<VUZ::CZPK_String>& queue)
{
    for (const char* word : kWords)
        queue.Push(VUZ::CZPK_String(word));
}

inline VUZ::CZPK_String JoinAndEmpty(VUZ::CZPK_Queue<VUZ::CZPK_String>& queue)
{
    VUZ::CZPK_String text;
    while (!queue.IsEmpty()) {
        text += queue.Front();
        text += " ";
        queue.Pop();
    }
    text.TrimWhiteSpace_Trailing();
    return text;
}

} // namespace vuz_queuetest
