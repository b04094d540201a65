// The segments where one triangle meets two others that share an edge; the four end points in one
// section of a point set, one digest. The intersection's result flag is not looked at.
#pragma once

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "VUZ/vuz_test/misc/Misc_OneTriangle.h"
#include "VUZ/vuz_test/misc/Misc_References.h"

void CMisc_tests::TriTriIntersect_000()
{
    using VUZ::CPoint3f;
    const CPoint3f A(-0.48756f, 0.252859f, 0.136977f), B(0.093347f, 0.145495f, 0.197904f),
        C(-0.096644f, 0.196032f, -0.160317f), D(0.079194f, -0.201349f, -0.006799f), E(0.082674f, 0.43048f, 0.062643f),
        F(-0.019932f, -0.073711f, -0.012801f), G(-0.289298f, 0.146574f, 0.027775f);
    VUZ::CTriangulation* first = vuz_misc::NewOneTriangle(A, B, C);
    VUZ::CTriangulation* second = vuz_misc::NewOneTriangle(B, C, D);
    VUZ::CTriangulation* third = vuz_misc::NewOneTriangle(E, F, G);
    VUZ::CPointSet* points = new VUZ::CPointSet();
    CPoint3f result1(0.0f), result2(0.0f), result3(0.0f), result4(0.0f);
    VUZ::CIntersect::TriangleToTriangle(first->get_Tris(0), third->get_Tris(0), &result1, &result2, false);
    points->Modify.AddPoint(result1, false);
    points->Modify.AddPoint(result2, false);
    VUZ::CIntersect::TriangleToTriangle(second->get_Tris(0), third->get_Tris(0), &result3, &result4, false);
    points->Modify.AddPoint(result3, false);
    points->Modify.AddPoint(result4, false);
    VUZ::CheckTestResult(points, vuz_refs::misc::kTriTriIntersect_000, "CMisc_tests::TriTriIntersect_000",
                         "vuz_test\\misc\\TriTriIntersect_000", 83);
    points->UnlockIfCreator();
    third->UnlockIfCreator();
    second->UnlockIfCreator();
    first->UnlockIfCreator();
}
