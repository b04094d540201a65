// The message boxes a test caused, read back from the platform's log of them.
#pragma once

#include "platform/win/win_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vuz_test {

// Exactly one box shown since the log was last cleared, with this caption and this text.
inline ::testing::AssertionResult OneMessageBox(const std::string& caption, const std::string& text)
{
    const std::vector<platform::test::BoxRecord> boxes = platform::test::MessageBoxLog();
    if (boxes.size() != 1)
        return ::testing::AssertionFailure() << boxes.size() << " message boxes";
    if (boxes[0].caption != caption || boxes[0].text != text)
        return ::testing::AssertionFailure()
               << "caption \"" << boxes[0].caption << "\", text \"" << boxes[0].text << "\"";
    return ::testing::AssertionSuccess();
}

} // namespace vuz_test
