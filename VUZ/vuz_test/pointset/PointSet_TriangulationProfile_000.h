// The profile offset of a sphere mesh cut by a plane facing -Z.
#pragma once

#include "VUZ/Entities/Triangulation/Create/Triangulation_Create.h"
#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

// Builds a sphere mesh and a plane, creates the profile point set from the two and checks it.
void CPointSet_tests::TriangulationProfile_000()
{
    using namespace pointset_test;
    ModelEntity<VUZ::CTriangulation> sphere;
    sphere->Create.Sphere(CPoint3f(0.2f, 1.1f, 2.3f), 1.01f, 5);
    const VUZ::CPlane3f plane(CPoint3f(-0.1f, 0.2f, -2.1f), CPoint3f(0.0f, 0.0f, -1.0f));
    // The vector makes the plane visible in the model; the profile is computed from the mesh and
    // the plane alone.
    ModelEntity<VUZ::CVector> normal;
    normal->Create.FromPlane(plane);
    normal->m_dMagnitude = 1.0;
    ModelEntity<CPointSet> profile;
    profile->Create.TriangulationProfile(*sphere, plane, 0.5f);
    Check(profile, refs::kTriangulationProfile_000, "TriangulationProfile_000", 24);
}
