// The frame of the add-in's command tests: the application started, the model and the output
// cleared and the add-in's handlers installed; the model is cleared again at the end.
#pragma once

#include <gtest/gtest.h>

#include "VUZ/Commands/tests/command_harness.h"

extern "C" int InstallHandlers();

namespace addin_test {

class AddinCommands : public ::testing::Test {
protected:
    AddinCommands()
    {
        command_test::CommandHarness::ClearModel();
        command_test::CommandHarness::ClearOutput();
        EXPECT_EQ(InstallHandlers(), 0);
    }
    ~AddinCommands() override { command_test::CommandHarness::ClearModel(); }

    command_test::CommandHarness h;
};

} // namespace addin_test
