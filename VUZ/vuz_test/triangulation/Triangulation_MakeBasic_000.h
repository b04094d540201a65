// A cone with normals, errors and changed triangles, and a copy reduced to its basic data.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

// Gives a cone extra data, strips a copy with MakeBasic and checks both meshes. Flag, status and
// type are also tested directly on one triangle, and a failure there is reported without stopping
// the later checks.
void CTriangulation_tests::MakeBasic_000()
{
    using namespace triangulation_test;
    ModelEntity<CTriangulation> cone;
    cone->Create.Cone(CPoint3f(0, 0, 0), CPoint3f(0, 0, 5), 5.0f, 0.5f);
    cone->SetName("OriginalCone");
    cone->Analyse.ComputeSmoothNormals(30, true, false);
    cone->Analyse.ErrorFromPlane(VUZ::CPlane3f(CPoint3f(0, 5.5f, 0), CPoint3f(1, 1, 0)));
    // The first ten triangles get values that differ from those expected after the reset: flag
    // true, status 0 and type 0.
    for (int i = 0; i < 10; ++i) {
        VUZ::CTriangle& tri = cone->get_Tris(i);
        tri.set_flag(false);
        tri.set_status(1);
        tri.set_type(1);
    }
    ModelEntity<CTriangulation> basic;
    // Copied after the changes, so the copy has something to reset while the cone keeps its data.
    basic->Copy(*cone);
    basic->SetName("BasicCone");
    basic->Modify.MakeBasic();
    // Index 5 lies within the changed range 0 to 9; a triangle from 10 upwards would not show
    // whether these changes were undone.
    const VUZ::CTriangle& tri = basic->get_Tris(5);
    if (!tri.get_flag())
        VUZ::Output.TestOut("CTriangulation - MakeBasic Test Failed: m_flag status not reset correctly.");
    if (tri.get_status() != 0)
        VUZ::Output.TestOut("CTriangulation - MakeBasic Test Failed: m_status status not reset correctly.");
    if (tri.get_type() != 0)
        VUZ::Output.TestOut("CTriangulation - MakeBasic Test Failed: m_type status not reset correctly.");
    Check(cone, refs::kMakeBasicCone, "MakeBasic_000", __LINE__);
    Check(basic, refs::kMakeBasicCopy, "MakeBasic_000", __LINE__);
}
