// End points and the point at u = 0.5 of one vector, then five changes applied one after the
// other, each followed by a digest.
#pragma once

#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/vuz_test/vector/Vector_Fixture.h"

void CVector_tests::VectorMiscTests_000()
{
    using namespace vuz_vectortest;
    VUZ_VECTOR_ROW_NAMES(VectorMiscTests_000);
    FromTo v("Vector", CPoint3f(0, 0, 0), CPoint3f(10, 0, 0));
    // A wrong point only writes a failure text; the test goes on to the later checks.
    if (v->Extract.GetStartPoint() != CPoint3f(0, 0, 0))
        VUZ::Output.TestOut("GetStartPoint test failed: point incorrect");
    if (v->Extract.GetEndPoint() != CPoint3f(10, 0, 0))
        VUZ::Output.TestOut("GetEndPoint test failed: point incorrect");
    CPoint3f p;
    v->Extract.CalcPointAtU(0.5f, &p);
    // Halfway along a vector ten long from the origin is (5, 0, 0), compared without a tolerance.
    if (p != CPoint3f(5, 0, 0))
        VUZ::Output.TestOut("CalcPointAtU test failed: point incorrect");
    // From here each change starts from the result of the one before, so the order is part of what
    // the digests expect. The length goes from 10 to 5, then back to 10 before Normalise.
    v->Modify.HalfMagnitude();
    VUZ::CheckTestResult(v.Get(), refs::kFirstHalfOfTen, test, file, 54);
    v->Modify.DoubleMagnitude();
    VUZ::CheckTestResult(v.Get(), refs::kDoubled, test, file, 62);
    v->Modify.Normalise();
    VUZ::CheckTestResult(v.Get(), refs::kNormalised, test, file, 70);
    v->Modify.FlipDir();
    VUZ::CheckTestResult(v.Get(), refs::kFlipped, test, file, 78);
    v->Modify.Reverse();
    VUZ::CheckTestResult(v.Get(), refs::kReversed, test, file, 86);
}
