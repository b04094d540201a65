// The error statistics of a box follow its error values when they are scaled by ten.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

namespace triangulation_test {

// "Test_Equal (<left> (<value>) ==|!= <right> (<expected>), tolerance: <tol>)", numbers as the
// string class writes a double; passed on DebugOut, failed on TestOut.
inline void TestEqual(double value, const char* left, double expected, const char* right, const char* test)
{
    const double tolerance = 1e-6;
    const bool equal = VUZ::CMisc::IsZero(value - expected, tolerance);
    VUZ::CZPK_String text("Test_Equal (");
    text += left;
    text += " (";
    text += value;
    text += equal ? ") == " : ") != ";
    text += right;
    text += " (";
    text += expected;
    text += "), tolerance: ";
    text += tolerance;
    text += ")";
    if (equal)
        VUZ::Output.DebugOut("Test passed: %s", text.GetString());
    else
        VUZ::Output.TestOut("Test failed (%s): %s", test, text.GetString());
}

} // namespace triangulation_test

void CTriangulation_tests::ErrorStats_000()
{
    using namespace triangulation_test;
    const sTestNames names("ErrorStats_000");
    ModelEntity<CTriangulation> box;
    box->Create.Cuboid(CPoint3f(0, 0, 0), CPoint3f(1, 1, 1), 2);
    box->AllocErr();
    for (int i = 0; i < box->GetNumPts(); ++i) {
        const CPoint3f& p = box->get_Pts(i);
        box->set_Error(i, std::sqrt(double(p.x) * p.x + double(p.y) * p.y + double(p.z) * p.z));
    }
    const VUZ::CErrorStats initial(*box->GetErrorStats());
    for (int i = 0; i < box->GetNumPts(); ++i)
        box->set_Error(i, 10.0 * box->get_Error(i));
    const VUZ::CErrorStats updated(*box->GetErrorStats());
    const char* test = names.test.c_str();
    TestEqual(updated.GetMeanError(), "updatedStats.GetMeanError()", 10.0 * initial.GetMeanError(),
              "10.0f * initialStats.GetMeanError()", test);
    TestEqual(updated.GetMaxError(), "updatedStats.GetMaxError()", 10.0 * initial.GetMaxError(),
              "10.0f * initialStats.GetMaxError()", test);
    TestEqual(updated.GetMinError(), "updatedStats.GetMinError()", 10.0 * initial.GetMinError(),
              "10.0f * initialStats.GetMinError()", test);
    TestEqual(updated.GetAbsMeanError(), "updatedStats.GetAbsMeanError()", 10.0 * initial.GetAbsMeanError(),
              "10.0f * initialStats.GetAbsMeanError()", test);
    TestEqual(updated.GetStDevError(), "updatedStats.GetStDevError()", 10.0 * initial.GetStDevError(),
              "10.0f * initialStats.GetStDevError()", test);
    TestEqual(updated.GetMeanSqError(), "updatedStats.GetMeanSqError()", 100.0 * initial.GetMeanSqError(),
              "100.0f * initialStats.GetMeanSqError()", test);
    Check(box, refs::kErrorStats, "ErrorStats_000", __LINE__);
}
