// Plane equality survives copy construction, assignment and Copy, holds for another origin on the
// same plane, and fails for the same plane with the opposite normal.
#pragma once

#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"

void CMisc_tests::PlaneTest_000()
{
    using VUZ::CPlane3f;
    using VUZ::CPoint3f;
    const char* const name = "CMisc_tests::PlaneTest_000";
    const CPoint3f normal(0.707f, 0.707f, 0.707f);
    const CPlane3f plane1(CPoint3f(5.0f, 5.0f, 5.0f), normal);
    const CPlane3f plane2(CPoint3f(1.056624f, 6.056624f, 7.886751f), normal);
    const CPlane3f plane3(plane2);
    CPlane3f plane4;
    plane4 = plane3;
    CPlane3f plane5;
    plane5.Copy(plane4);
    const CPlane3f plane6(CPoint3f(5.0f, 5.0f, 5.0f), CPoint3f(-0.707f, -0.707f, -0.707f));
    VUZ::TestAssert(plane1 == plane2, "plane1 == plane2", name);
    VUZ::TestAssert(plane2 == plane3, "plane2 == plane3", name);
    VUZ::TestAssert(plane3 == plane4, "plane3 == plane4", name);
    VUZ::TestAssert(plane4 == plane5, "plane4 == plane5", name);
    VUZ::TestAssert(plane5 != plane6, "plane5 != plane6", name);
}
