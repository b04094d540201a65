// A large cone cut into four layers along the diagonal; the first three are checked.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

// Cuts a cone into layers relative to a plane through the origin, names what comes back and
// compares the leading layers with their references.
void CPointSet_tests::Segmentlayers_000()
{
    using namespace pointset_test;
    const char* const test = "CPointSet_tests::Segmentlayers_000";
    ModelEntity<CPointSet> original;
    original->SetName("OriginalPointSet");
    CTestingSupport::Pts_CreateCone(original.Get(), 5.5, 15.0);
    const VUZ::CPlane3f plane(CPoint3f(0, 0, 0), CPoint3f(1, 1, 1));
    VUZ::CZPK_ObjectList<CPointSet> layers(0);
    original->Segment.ByLayers(3, 4, &layers, &plane);
    for (int i = 0; i < layers.Count(); ++i) {
        // "Layer" takes five of the twelve characters and the terminator one, which leaves six for
        // the number.
        char name[12];
        VUZ::FormatString(name, "Layer%d", i);
        layers.GetAt(i)->SetName(name);
    }
    const auto& expected = refs::kLayers;
    // Layers past the third are named above but not compared here.
    for (int i = 0; i < 3; ++i)
        if (CPointSet* layer = VUZ::TestListEntity(layers, i, test))
            Check(layer, expected[i], "Segmentlayers_000", 34 + i);
}
