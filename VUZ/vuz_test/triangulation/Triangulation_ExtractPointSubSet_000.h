// Two spread-out vertex subsets of the test hemisphere, one ring and three rings apart.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_ShapeInputs.h"

void CTriangulation_tests::ExtractPointSubSet_000()
{
    using namespace triangulation_test;
    ModelEntity<CTriangulation> original;
    OriginalHemisphere(original);
    ModelEntity<CPointSet> subset1;
    subset1->SetName("VertexSubset1");
    original->Extract.VertexSubset(1, subset1.Get());
    ModelEntity<CPointSet> subset2;
    subset2->SetName("VertexSubset2");
    original->Extract.VertexSubset(3, subset2.Get());
    const int line = __LINE__;
    Check(subset1, refs::kVertexSubset1, "ExtractPointSubSet_000", line);
    Check(subset2, refs::kVertexSubset2, "ExtractPointSubSet_000", line);
}
