// Small helpers of the interactive-tool tests: the listed entities of a class and a press
// straight down the view onto a model point.
#pragma once

#include <vector>

#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/Window/VUZ_Operation.h"
#include "platform/win/win_test.h"
#include "platform/win/win_thread.h"

namespace tool_test {

template <class T>
std::vector<T*> Listed()
{
    std::vector<T*> out;
    VUZ::CEntityList<T> list;
    for (int i = 0; i < list.Size(); ++i)
        out.push_back(list[i]);
    return out;
}

// The pick line through (x, y) straight down the z axis.
template <class Op>
bool PressAt(Op* op, float x, float y)
{
    return op->LButtonDown(0, 0, VUZ::CPoint3f(x, y, 100.0f), VUZ::CPoint3f(0.0f, 0.0f, -1.0f));
}

// Returns once no completion worker runs. With pump set, the window thread's queue is run meanwhile,
// for completions that wait on it.
inline void WaitForCompletions(bool pump = false)
{
    while (VUZ::COperation::GetLiveCompletionCount() > 0) {
        if (pump)
            platform::test::RunUntilIdle();
        platform::win::Sleep(1);
    }
}

} // namespace tool_test
