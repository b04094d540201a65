// The start frame of the sweep curve turned by 50 step rotations, each applied to the frame made
// just before; every frame is then moved to its curve point. Also the body of the three other
// sweep-chain tests.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_KnotTestCommon.h"

namespace nurbs_curve_test {

// Grows a list from one start frame to 51 frames, using 50 matrices computed in a single call. The
// chain's flags choose rotations or full transformations, and whether each matrix acts on the
// preceding frame or on frame 0. Only the first and last frames are compared with references.
void RunSweepChain(const sSweepChain& chain, int firstLine, int lastLine)
{
    constexpr int kSteps = 50;
    ModelEntity<VUZ::CNURBS_Curve> curve;
    SweepCurve(curve.Get());
    const float s = static_cast<float>(curve->GetStartU()), e = static_cast<float>(curve->GetEndU());
    VUZ::CZPK_ObjectList<VUZ::CLineSet> frames(0);
    VUZ::CLineSet* first = frames.New();
    AddStartFrame(*curve, first);
    // Full transformations act on a frame already in place on the curve, so this move must come
    // before any copy is taken.
    if (chain.transformations)
        first->Modify.Translate(curve->Analyse.ComputePoint(curve->GetStartU()));
    VUZ::CZPK_Array<VUZ::CMatrix4> matrices;
    matrices.SetMemStep(kSteps);
    if (chain.transformations)
        curve->Analyse.ComputeMultipleSweepTransformations(s, e, kSteps, &matrices, chain.incremental);
    else
        curve->Analyse.ComputeMultipleSweepRotations(s, e, kSteps, &matrices, chain.incremental);
    char name[32];
    for (int i = 0; i < kSteps; ++i) {
        // The index is taken before New() adds a frame. At i = 3 the list holds frames 0 to 3, so
        // an incremental chain copies frame 3 into the new frame 4, while an accumulated one
        // copies frame 0.
        const int from = chain.incremental ? frames.Count() - 1 : 0;
        VUZ::CLineSet* source = VUZ::TestListEntity(frames, from, chain.test);
        VUZ::CLineSet* next = frames.New();
        if (source)
            next->Copy(*source);
        next->Transform(matrices[i]);
        if (chain.transformations) {
            VUZ::FormatString(name, "LocalAxis%d", i + 1);
            if (VUZ::CLineSet* named = VUZ::TestListEntity(frames, i, chain.test))
                named->SetName(name);
        }
    }
    if (!chain.transformations) {
        const float d = (e - s) / kSteps;
        // Rotated frames move to the curve only after the whole chain exists; moving one earlier
        // would carry its offset into the copies made from it.
        for (int k = 0; k <= kSteps; ++k) {
            VUZ::CLineSet* frame = VUZ::TestListEntity(frames, k, chain.test);
            if (!frame)
                continue;
            frame->Modify.Translate(curve->Analyse.ComputePoint(k * d));
            VUZ::FormatString(name, "LocalAxis%d", k + 1);
            frame->SetName(name);
        }
    } else if (VUZ::CLineSet* last = VUZ::TestListEntity(frames, kSteps, chain.test)) {
        // The loop above names frame i in step i, which leaves the frame added by the last step to
        // be named LocalAxis51 here.
        VUZ::FormatString(name, "LocalAxis%d", kSteps + 1);
        last->SetName(name);
    }
    // Frame 0 has the same reference in both modes; the last frame's reference comes from the
    // chain.
    if (VUZ::CLineSet* frame = VUZ::TestListEntity(frames, 0, chain.test))
        VUZ::CheckTestResult(frame, refs::kFirstSweepFrame, chain.test, chain.file, firstLine);
    if (VUZ::CLineSet* frame = VUZ::TestListEntity(frames, kSteps, chain.test))
        VUZ::CheckTestResult(frame, chain.lastReference, chain.test, chain.file, lastLine);
}

} // namespace nurbs_curve_test

void CNURBS_Curve_tests::ComputeMultipleSweepRotations_000()
{
    using namespace nurbs_curve_test;
    // The flags select rotations, then steps relative to the preceding frame.
    RunSweepChain({false, true, refs::kComputeMultipleSweepRotations_000,
                   "CNURBS_Curve_tests::ComputeMultipleSweepRotations_000",
                   "vuz_test\\nurbs_curve\\NURBS_Curve_ComputeMultipleSweepRotations_000"},
                  __LINE__, __LINE__);
}
