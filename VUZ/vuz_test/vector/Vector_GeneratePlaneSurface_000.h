// The unit square surface about a vector of unnormalised direction (1, 0.5, 0).
#pragma once

#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/vuz_test/vector/Vector_Fixture.h"

void CVector_tests::GeneratePlaneSurface_000()
{
    using namespace vuz_vectortest;
    // The direction is stored with its length of about 1.118. The magnitude is a float literal
    // widened to double, so it is slightly off 0.2.
    Written v("Vector", CPoint3d(0, 0, 0), CPoint3d(1.0, 0.5, 0.0), 0.2f);
    VUZ::ModelEntity<VUZ::CNURBS_Surface> plane;
    plane->SetName("GeneratedPlane");
    // Writes into the surface created above, which must therefore exist first.
    v->Extract.GeneratePlaneSurface(1.0f, 1.0f, plane.Get());
    VUZ::CheckTestResult(plane.Get(), vuz_refs::vector::kGeneratePlaneSurface_000,
                         "CVector_tests::GeneratePlaneSurface_000", "vuz_test\\vector\\Vector_GeneratePlaneSurface_000",
                         34);
}
