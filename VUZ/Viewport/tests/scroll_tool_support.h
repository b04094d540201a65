// What the user does to the tools that the scroll bars drive, through the window procedure: drag
// a bar, press Escape, click right and wait for the completion; and the listed entities of a kind.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "VUZ/Viewport/tests/tool_test_helpers.h"
#include "VUZ/Window/VUZ_Operation.h"
#include "VUZ/Window/VUZ_ScrollBars.h"
#include "VUZ/Window/VUZ_Window.h"
#include "platform/win/win_test.h"

namespace scroll_test {

namespace pw = platform::win;

using tool_test::Listed;

inline VUZ::CZPK_ScrollBars& Bars() { return VUZ::Window.GetScrollBars(); }

inline bool HasBar(VUZ::CZPK_ScrollBars::Bar bar) { return Bars().GetHwnd(bar) != nullptr; }

// The thumb dragged to the position and let go there.
inline void Drag(VUZ::CZPK_ScrollBars::Bar bar, int position)
{
    ASSERT_TRUE(HasBar(bar));
    platform::test::Scroll(Bars().GetHwnd(bar), pw::SB_THUMBTRACK, position);
    platform::test::Scroll(Bars().GetHwnd(bar), pw::SB_THUMBPOSITION, position);
    platform::test::RunUntilIdle();
}

inline void Escape()
{
    platform::test::Key(pw::VK_ESCAPE, true);
    platform::test::RunUntilIdle();
}

// Returns once the completion worker is done.
inline void RightClick(int x = 300, int y = 200)
{
    platform::test::Mouse(pw::WM_RBUTTONDOWN, x, y, pw::MK_RBUTTON);
    platform::test::Mouse(pw::WM_RBUTTONUP, x, y);
    platform::test::RunUntilIdle();
    tool_test::WaitForCompletions(true);
    platform::test::RunUntilIdle();
}

} // namespace scroll_test
