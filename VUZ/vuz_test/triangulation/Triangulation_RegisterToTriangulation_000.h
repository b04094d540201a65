// A 10 x 10 mesh of the test surface registered in five iterations to a moved, turned and
// smoothed copy of itself.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_ShapeInputs.h"

// Both copies are taken from the untouched mesh before one is displaced, so the other starts
// registration from the original pose; all three meshes are then checked, the source included.
void CTriangulation_tests::RegisterToTriangulation_000()
{
    using namespace triangulation_test;
    Working<VUZ::CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateTestObject_001(surface.Get());
    Working<CPointSet> grid;
    surface->Extract.PointMesh_Regular(10, 10, grid.Get(), 0, 100, 0, 100, true);
    ModelEntity<CTriangulation> before;
    before->SetName("BeforeRegistration");
    // 10 x 10 grid points give 9 x 9 cells of two triangles each, hence the 162 triangles noted
    // with the references.
    before->Create.FromOrderedPointSections(*grid);
    ModelEntity<CTriangulation> target;
    NamedCopy(target, "ToRegisterTo", *before);
    ModelEntity<CTriangulation> after;
    NamedCopy(after, "AfterRegistration", *before);
    VUZ::CMatrix4 rotation;
    rotation.Rotate(0.1, -0.3, 0.3);
    // Translation and rotation do not commute, so swapping these two steps would give another
    // target and another digest.
    target->Modify.Translate(0.5, 0.2, 0.5);
    target->Modify.Transform(rotation);
    target->Modify.Smooth(1, false);
    VUZ::CMatrix4 registration;
    after->Modify.RegisterToTriangulation(target.Get(), 5, registration, 0.0f);
    const int line = __LINE__;
    Check(after, refs::kRegisterAfter, "RegisterToTriangulation_000", line);
    Check(target, refs::kRegisterTarget, "RegisterToTriangulation_000", line);
    Check(before, refs::kRegisterBefore, "RegisterToTriangulation_000", line);
}
