// The cone split at x = 0 into coloured sections; the point nearest the diagonal through the
// origin, looked up by its section and index.
#pragma once

#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::ClosestPointToVector_001()
{
    using namespace pointset_test;
    Working<CPointSet> cone;
    Cone(cone.Get());
    ModelEntity<CPointSet> split;
    split->SetName("Cone");
    Working<CPointSet> behind;
    VUZ::CZPK_Array<VUZ::CPlane3f> planes;
    planes.PushBack(VUZ::CPlane3f(CPoint3f::Origin(), CPoint3f::PosX()));
    cone->Segment.ByPlanes(planes, split.Get(), behind.Get());
    split->Merge.Basic(*behind);
    const CPoint3f colours[] = {CPoint3f(0, 1, 0), CPoint3f(0, 0, 1)};
    ColourSections(split.Get(), colours, 2);
    ModelEntity<VUZ::CVector> vector;
    vector->SetName("Vector");
    vector->m_Origin = VUZ::CPoint3d(0, 0, 0);
    vector->m_Direction = VUZ::CPoint3d(CPoint3f(1.0f, 1.0f, 1.0f));
    vector->m_dMagnitude = 1.0;
    int section = 0, index = 0;
    split->Analyse.ComputeClosestPointToLine(CPoint3f(vector->GetOrigin()), CPoint3f(vector->GetDirection()), &section,
                                             &index);
    OnePoint closest("ClosestPoint", split->GetSection(section).get_Pts(index));
    Check(closest.set, refs::kClosestPointToVector_001, "ClosestPointToVector_001", 83);
}
