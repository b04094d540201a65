// The 10 x 10 height grid measured against the plane through its centre of mass whose normal
// points towards its principal axis; "Plane" outlines a square of that plane.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_MeasureCommon.h"

void CTriangulation_tests::ErrorFromVecPla_000()
{
    using namespace triangulation_test;
    sHeightGridAxis grid("PlaneNormal");
    const sCentreAndAxis& ca = grid.ca;
    ModelEntity<CPointSet> outline;
    outline->SetName("Plane");
    for (CPoint3f d :
         {CPoint3f(1, 1, 0), CPoint3f(1, -1, 0), CPoint3f(-1, -1, 0), CPoint3f(-1, 1, 0), CPoint3f(1, 1, 0)}) {
        CPoint3f across;
        across.Cross(ca.axis, d);
        outline->Modify.AddPoint(ca.centre + across * 10.0f, false);
    }
    outline->SetRenderType(static_cast<VUZ::ERenderType>(1));
    grid.analysed->Analyse.ErrorFromPlane(VUZ::CPlane3f(Origin(*grid.vector), Direction(*grid.vector)));
    Check(grid.analysed, refs::kErrorFromVecPla, "ErrorFromVecPla_000", __LINE__);
}
