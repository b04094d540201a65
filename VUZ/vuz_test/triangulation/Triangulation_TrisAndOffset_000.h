// The test hemisphere's points meshed by an advancing wave front from the origin towards +z,
// offset by 0.5 with triangles of about 0.15.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_ShapeInputs.h"

void CTriangulation_tests::TrisAndOffset_000()
{
    using namespace triangulation_test;
    ModelEntity<CPointSet> points;
    HemispherePoints(points);
    ModelEntity<CTriangulation> mesh;
    mesh->SetName("Triangulation");
    // Its front unlocks the mesh when it goes, so it goes before the mesh's holder.
    VUZ::CTrisAndOffset builder(points.Get(), 0.5f, 0.15f, 500000);
    builder.Triangulate(mesh.Get(), nullptr, nullptr, nullptr, CPoint3f::Zero(), CPoint3f::PosZ(), true);
    Check(mesh, refs::kTrisAndOffset, "TrisAndOffset_000", __LINE__);
}
