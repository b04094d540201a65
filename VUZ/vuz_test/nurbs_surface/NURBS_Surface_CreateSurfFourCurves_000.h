// The patch bounded by two four-point cubics and the two straight cubics joining their ends.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::CreateSurfFourCurves_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(CreateSurfFourCurves_000);
    VUZ::CZPK_ObjectList<VUZ::CNURBS_Curve> list(0);
    VUZ::CZPK_Array<CPoint3f> A, B, C, D;
    TwoFourPointCurves(list, A, B);
    C.PushBack(A[0], 1);
    C.PushBack(B[0], 1);
    list.New()->Create.FromTwoPoints(C, 4, 3);
    list.GetAt(2)->SetName("Curve3");
    D.PushBack(A[3], 1);
    D.PushBack(B[3], 1);
    list.New()->Create.FromTwoPoints(D, 4, 3);
    list.GetAt(3)->SetName("Curve4");
    ModelEntity<CNURBS_Surface> surface;
    surface->Create.FromFourCurves(list);
    surface->SetName("Surface");
    const char* const curveRefs[4] = {refs::kCreateSurfFourCurves_000_Curve1, refs::kCreateSurfFourCurves_000_Curve2,
                                      refs::kCreateSurfFourCurves_000_Curve3, refs::kCreateSurfFourCurves_000_Curve4};
    for (int i = 0; i < 4; ++i)
        VUZ::CheckTestResult(list.GetAt(i), curveRefs[i], test, file, __LINE__);
    VUZ::CheckTestResult(surface.Get(), refs::kCreateSurfFourCurves_000, test, file, __LINE__);
}
