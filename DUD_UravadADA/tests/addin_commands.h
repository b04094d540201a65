// The frame of the add-in's command tests: the application started, the model and the output
// cleared and the add-in's handlers installed; the model is cleared again at the end. With the
// short names those tests go by; a test takes them with `using namespace addin_test;`.
#pragma once

#include <gtest/gtest.h>

#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

extern "C" int InstallHandlers();

namespace addin_test {

using command_test::CommandHarness;
using command_test::Lines;
using VUZ::CPoint3f;
using VUZ::CPointSet;
using VUZ::CTriangulation;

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
