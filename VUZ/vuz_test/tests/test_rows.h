// Runs rows of the Tests menu on a development machine with a dump root of its own, and reads the
// model they leave: for the suites of the test folders.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/vuz_test/tests/dump_root.h"

namespace vuz_test {

struct TestRows {
    TestDumpRoot dumps;
    command_test::CommandHarness h{true};

    explicit TestRows(const char* tag) : dumps(true, true, tag) {}

    // Runs the row "Tests<popup><member>"; no failure text, error or failed check may come of it.
    void Run(const char* popup, const char* member)
    {
        using command_test::CommandHarness;
        CommandHarness::ClearOutput();
        const int32_t failures = VUZ::TestFailureCount.load();
        ASSERT_TRUE(h.Run((std::string("Tests") + popup + member).c_str())) << member;
        EXPECT_EQ(CommandHarness::Tests(), command_test::Lines{}) << member;
        EXPECT_EQ(CommandHarness::Errors(), command_test::Lines{}) << member;
        EXPECT_EQ(VUZ::TestFailureCount.load(), failures) << member;
    }

    // How many debug lines equal the text.
    static int Count(const std::string& text)
    {
        const command_test::Lines d = command_test::CommandHarness::Debugs();
        return static_cast<int>(std::count(d.begin(), d.end(), text));
    }
};

// The model's entities of a kind, by name, all unlocked.
template <class T>
std::vector<std::string> UnlockedNames()
{
    VUZ::CEntityListAll<T> all;
    std::vector<std::string> names;
    for (int i = 0; i < all.Size(); ++i) {
        EXPECT_EQ(all[i]->LockedBy(), nullptr) << all[i]->GetName().GetString();
        names.emplace_back(all[i]->GetName().GetString());
    }
    return names;
}

} // namespace vuz_test

namespace vuz_test {

// Runs a transformation row: 21 passing checks, the base and its copies <copies>1 ... <copies>21
// left named and unlocked in the model.
template <class T>
void ExpectTransformationRow(const char* popup, const char* testClass, const char* base, const char* copies)
{
    TestRows rows("vuz_transformation_rows_");
    command_test::CommandHarness::ClearModel();
    rows.Run(popup, "TransformationTests_000");
    EXPECT_EQ(TestRows::Count(std::string("Test passed: ") + testClass + "::TransformationTests_000"), 21);
    std::vector<std::string> expected{base};
    for (int i = 1; i <= 21; ++i)
        expected.push_back(copies + std::to_string(i));
    EXPECT_EQ(UnlockedNames<T>(), expected);
}

} // namespace vuz_test
