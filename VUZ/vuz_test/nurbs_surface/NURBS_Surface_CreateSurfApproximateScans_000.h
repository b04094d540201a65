// The render meshes of the U wireframe of fixture surface 001 merged into one point set of
// sections and approximated by a surface; only the point set and the surface reach the model.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::CreateSurfApproximateScans_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(CreateSurfApproximateScans_000);
    Working<CNURBS_Surface> source;
    CTestingSupport::Surf_CreateTestObject_001(source.Get());
    VUZ::CZPK_ObjectList<VUZ::CNURBS_Curve> curves(1);
    source->Extract.WireframeCurvesInU(&curves);
    // The meshes belong to their curves: the list only borrows them.
    VUZ::CZPK_ObjectList<VUZ::CPointSet> meshes(1);
    for (int i = 0; i < curves.Count(); ++i) {
        VUZ::CPointSet* mesh = curves.GetAt(i)->Extract.GetRenderMesh();
        if (mesh && mesh->GetNumPts() > 4)
            meshes.Add(mesh, VUZ::OBJLIST_KEEP);
    }
    ModelEntity<VUZ::CPointSet> sections;
    sections->SetName("MultiSectionPointSet");
    sections->Merge.Basic(meshes);
    ModelEntity<CNURBS_Surface> surface;
    surface->Create.ApproximateScans(*sections, 15, 5, 5);
    VUZ::CheckTestResult(surface.Get(), refs::kCreateSurfApproximateScans_000_Surface, test, file, __LINE__);
    VUZ::CheckTestResult(sections.Get(), refs::kCreateSurfApproximateScans_000_Points, test, file, __LINE__);
}
