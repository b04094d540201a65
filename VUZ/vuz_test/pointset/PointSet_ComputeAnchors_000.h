// Anchor pairs between a flattened, lifted sphere and a sphere, as alternating points.
#pragma once

#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_Offset.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::ComputeAnchors_000()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> first;
    first->SetName("Sphere1Points");
    CTestingSupport::Pts_CreateSphere(first.Get(), 3.0);
    ModelEntity<CPointSet> second;
    second->SetName("Sphere2Points");
    CTestingSupport::Pts_CreateSphere(second.Get(), 3.0);
    first->Modify.ProjectToPlaneXY();
    first->Modify.TranslateZ(3.2);
    const int count1 = first->GetNumPts() - 1, count2 = second->GetNumPts() - 1;
    VUZ::CZPK_Array<VUZ::sAnchor> anchors;
    bool flag = false;
    ModelEntity<CPointSet> pairs;
    pairs->SetName("Point-Anchor");
    const VUZ::CPointSet_Section& a = first->GetSection(0);
    const VUZ::CPointSet_Section& b = second->GetSection(0);
    VUZ::CPointSet_Analyse::ComputeClosestIndices(a.get_Pts(), count1, b.get_Pts(), count2, &anchors, &flag);
    for (int k = 0; k < anchors.Count(); ++k) {
        pairs->Modify.AddPoint(a.get_Pts(anchors[k].a), false);
        pairs->Modify.AddPoint(b.get_Pts(anchors[k].b), false);
    }
    Check(pairs, refs::kComputeAnchors_000, "ComputeAnchors_000", 50);
}
