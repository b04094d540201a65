// Runs rows of the Tests menu on a development machine with a dump root of its own, and reads the
// model they leave: for the suites of the test folders.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/vuz_test/tests/dump_root.h"
#include "testing/new_entities.h"
#include "testing/output_capture.h"

namespace vuz_test {

struct TestRows {
    TestDumpRoot dumps;
    std::unique_ptr<command_test::CommandHarness> own;
    command_test::CommandHarness& h;

    // With an application of its own.
    explicit TestRows(const char* tag)
        : dumps(true, true, tag), own(std::make_unique<command_test::CommandHarness>(true)), h(*own)
    {}
    // With the suite's application, for a suite whose files share one; a member run of an earlier
    // test may have taken its channels.
    TestRows(command_test::CommandHarness& shared, const char* tag) : dumps(true, true, tag), h(shared)
    {
        command_test::CommandHarness::Capture();
    }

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
        EXPECT_FALSE(vuz_test::HeldByCreator(all[i])) << all[i]->GetName().GetString();
        names.emplace_back(all[i]->GetName().GetString());
    }
    return names;
}

} // namespace vuz_test

namespace vuz_test {

// Runs a transformation row: 21 passing checks, the base and its copies <copies>1 ... <copies>21
// left named and unlocked in the model.
template <class T>
void ExpectTransformationRow(TestRows& rows, const char* popup, const char* testClass, const char* base,
                             const char* copies)
{
    command_test::CommandHarness::ClearModel();
    rows.Run(popup, "TransformationTests_000");
    EXPECT_EQ(TestRows::Count(std::string("Test passed: ") + testClass + "::TransformationTests_000"), 21);
    std::vector<std::string> expected{base};
    for (int i = 1; i <= 21; ++i)
        expected.push_back(copies + std::to_string(i));
    EXPECT_EQ(UnlockedNames<T>(), expected);
}

// The same with an application of its own.
template <class T>
void ExpectTransformationRow(const char* popup, const char* testClass, const char* base, const char* copies)
{
    TestRows rows("vuz_transformation_rows_");
    ExpectTransformationRow<T>(rows, popup, testClass, base, copies);
}

// The same on the suite's application.
template <class T>
void ExpectTransformationRow(command_test::CommandHarness& h, const char* popup, const char* testClass,
                             const char* base, const char* copies)
{
    TestRows rows(h, "vuz_transformation_rows_");
    ExpectTransformationRow<T>(rows, popup, testClass, base, copies);
}

} // namespace vuz_test

namespace vuz_test {

// One member run from its row "Tests<popup><member>" of the harness, reference dumps off; the
// entities it made stay readable until the run ends, when they are deleted. Every check of the
// row must pass: a constant that drifts from its pair fails here too, and a row that throws ends
// early with one error line and skips its later checks.
struct MemberRun {
    TestDumpRoot dumps{false, false, "vuz_member_run_"};
    NewEntities made;
    OutputCapture out;
    int32_t failures = VUZ::TestFailureCount.load();

    MemberRun(command_test::CommandHarness& h, const char* popup, const char* member)
    {
        EXPECT_TRUE(h.Run((std::string("Tests") + popup + member).c_str())) << member;
        EXPECT_EQ(out.tests, std::vector<std::string>{}) << member;
        EXPECT_EQ(out.errors, std::vector<std::string>{}) << member;
        EXPECT_EQ(VUZ::TestFailureCount.load(), failures) << member;
    }
    template <class T>
    T* Named(const char* name)
    {
        for (T* e : made.Of<T>())
            if (std::string(e->GetName().GetString()) == name)
                return e;
        ADD_FAILURE() << "no entity " << name;
        return nullptr;
    }
    // The same for an entity the test cannot go on without: a missing one ends the test here.
    template <class T>
    T* Need(const char* name)
    {
        T* e = Named<T>(name);
        if (!e)
            throw std::runtime_error(std::string("no entity ") + name);
        return e;
    }
    template <class T>
    std::vector<T*> All()
    {
        return made.Of<T>();
    }
    // How many debug lines of the run equal the line.
    int Count(const std::string& line) const
    {
        return static_cast<int>(std::count(out.debug.begin(), out.debug.end(), line));
    }
    bool Debugged(const std::string& line) const { return Count(line) > 0; }
};

// A member run from one family's row (kRow, "CNURBS_Curve") on the application its suite shares.
template <const char* kRow, command_test::CommandHarness& (*kHarness)()>
struct RowMemberRun : MemberRun {
    explicit RowMemberRun(const char* member) : MemberRun(kHarness(), kRow, member) {}
};

// A point set's points in section order.
inline std::vector<VUZ::CPoint3f> SetPoints(const VUZ::CPointSet* s)
{
    std::vector<VUZ::CPoint3f> out;
    for (int k = 0; s && k < s->GetNumSec(); ++k)
        for (int i = 0; i < s->GetSection(k).GetNumPts(); ++i)
            out.push_back(s->GetSection(k).get_Pts(i));
    return out;
}

// The entity's digest as checksum text.
template <class T>
std::string Digest(T* e)
{
    return e ? std::string(e->Debug.GetCRC().ToString().GetString()) : std::string("(none)");
}

} // namespace vuz_test
