// Sixteen points of one scan interpolated at degree 3 with each of the five parametrisations;
// "Uniform" and "Greville" stand at the same height.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_KnotTestCommon.h"

void CNURBS_Curve_tests::InterpolateScan_001()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(InterpolateScan_001);
    static const float kPoints[16][2] = {
        {-0.837085f, -0.220793f}, {-0.442658f, 0.795284f},  {-0.303323f, 0.525188f}, {-0.239014f, 0.602358f},
        {-0.18328f, 0.538049f},   {-0.0418006f, 0.833869f}, {0.386924f, -0.514469f}, {0.646302f, -0.516613f},
        {0.637728f, 0.456592f},   {0.749196f, 0.424437f},   {0.697749f, 0.362272f},  {0.702036f, 0.310825f},
        {0.729904f, 0.327974f},   {0.729904f, 0.306538f},   {0.663451f, 0.29582f},   {0.867095f, -0.589496f},
    };
    ModelEntity<VUZ::CPointSet> scan;
    for (const auto& p : kPoints)
        scan->Modify.AddPoint(p[0], p[1], 0.0f, false);
    scan->SetRenderSize(2.0f);
    scan->SetRenderType(VUZ::RENDER_POLYLINES);
    struct sMethod {
        const char* name;
        double height;
    };
    static const sMethod kMethods[5] = {
        {"Chord length", 0.0}, {"Centripetal", 5.0}, {"Universal", 10.0}, {"Uniform", 15.0}, {"Greville", 15.0}};
    ModelEntity<VUZ::CNURBS_Curve> curves[5] = {ModelEntity<VUZ::CNURBS_Curve>(), ModelEntity<VUZ::CNURBS_Curve>(),
                                                ModelEntity<VUZ::CNURBS_Curve>(), ModelEntity<VUZ::CNURBS_Curve>(),
                                                ModelEntity<VUZ::CNURBS_Curve>()};
    for (int m = 0; m < 5; ++m) {
        curves[m]->SetName(kMethods[m].name);
        curves[m]->Create.InterpolateScan(scan->GetSection(0), 3, m);
        if (kMethods[m].height != 0.0)
            curves[m]->Modify.TranslateZ(kMethods[m].height);
    }
    VUZ::CheckTestResult(curves[0].Get(), refs::kInterpolateScan_001_ChordLength, test, file, __LINE__);
    VUZ::CheckTestResult(curves[1].Get(), refs::kInterpolateScan_001_Centripetal, test, file, __LINE__);
    VUZ::CheckTestResult(curves[2].Get(), refs::kInterpolateScan_001_Universal, test, file, __LINE__);
    VUZ::CheckTestResult(curves[3].Get(), refs::kInterpolateScan_001_Uniform, test, file, __LINE__);
    VUZ::CheckTestResult(curves[4].Get(), refs::kInterpolateScan_001_Greville, test, file, __LINE__);
}
