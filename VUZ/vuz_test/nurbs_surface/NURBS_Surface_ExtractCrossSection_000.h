// The points where the plane x = 0 cuts the cylinder.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

// Cuts a cylinder with a plane and holds only the resulting point set against its reference.
void CNURBS_Surface_tests::ExtractCrossSection_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ExtractCrossSection_000);
    ModelEntity<CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateCylinder(surface.Get());
    surface->SetName("Surface");
    ModelEntity<VUZ::CPointSet> section;
    section->SetName("CrossSection");
    // Origin zero and direction +X make the plane x = 0, because the plane's point and normal are
    // both read back from this vector.
    ModelEntity<VUZ::CVector> normal(CPoint3f::Zero(), CPoint3f::PosX());
    const VUZ::CPlane3f plane(CPoint3f(normal->GetOrigin()), CPoint3f(normal->GetDirection()));
    surface->Extract.CrossSection(plane, 0.1f, 0.01f, section.Get());
    VUZ::CheckTestResult(section.Get(), refs::kExtractCrossSection_000, test, file, __LINE__);
}
