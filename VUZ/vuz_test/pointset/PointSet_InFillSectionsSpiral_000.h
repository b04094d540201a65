// The one-section cone turned into radial profiles, base filled.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::InFillSectionsSpiral_000()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> cone;
    Cone(cone.Get());
    cone->Modify.InFillSectionsSpiral(0.1f, 1.0f, true);
    Check(cone, refs::kInFillSectionsSpiral_000, "InFillSectionsSpiral_000", 21);
}
