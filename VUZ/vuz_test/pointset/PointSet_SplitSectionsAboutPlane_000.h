// A copy of the cone whose sections are cut where they cross the plane z = 2.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::SplitSectionsAboutPlane_000()
{
    using namespace pointset_test;
    ModelEntity<VUZ::CVector> vector;
    vector->m_Origin = VUZ::CPoint3d(0, 0, 2);
    vector->m_Direction = VUZ::CPoint3d(CPoint3f::PosZ());
    vector->m_dMagnitude = 1.0;
    const VUZ::CPlane3f plane(CPoint3f(vector->GetOrigin()), CPoint3f(vector->GetDirection()));
    sCone initial("InitialPts");
    ModelEntity<CPointSet> split;
    split->Copy(*initial);
    split->SetName("SplitSectPts");
    split->Modify.SplitSectionsAboutPlane(plane);
    Check(split, refs::kSplitSectionsAboutPlane_000, "SplitSectionsAboutPlane_000", 34);
}
