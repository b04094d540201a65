// The six grid-type offsets of a cone, each moved beside the cone along its own axis.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ZovTypeOffset_000()
{
    using namespace pointset_test;
    const char* const m = "ZovTypeOffset_000";
    CScopedEntity<CPointSet> cone(1);
    CTestingSupport::Pts_CreateCone(cone.Get(), 0.5, 3.0);
    const CPoint3f lo = cone->GetMin(), hi = cone->GetMax();
    CScopedEntity<CPointSet> negX(1);
    negX->SetName("Points-NegX");
    negX->Create.GridOffsetNegX(*cone, 0.5f, 0.1f);
    negX->Modify.Translate(2.0f * (lo.x - hi.x), 0.0, 0.0);
    CScopedEntity<CPointSet> negY(1);
    negY->SetName("Points-NegY");
    negY->Create.GridOffsetNegY(*cone, 0.5f, 0.1f);
    negY->Modify.Translate(0.0, 2.0f * (lo.y - hi.y), 0.0);
    CScopedEntity<CPointSet> negZ(1);
    negZ->SetName("Points-NegZ");
    negZ->Create.GridOffsetNegZ(*cone, 0.5f, 0.1f);
    negZ->Modify.Translate(0.0, 0.0, lo.z - hi.z);
    CScopedEntity<CPointSet> posX(1);
    posX->SetName("Points-PosX");
    posX->Create.GridOffsetPosX(*cone, 0.5f, 0.1f);
    posX->Modify.Translate(2.0f * (hi.x - lo.x), 0.0, 0.0);
    CScopedEntity<CPointSet> posY(1);
    posY->SetName("Points-PosY");
    posY->Create.GridOffsetPosY(*cone, 0.5f, 0.1f);
    posY->Modify.Translate(0.0, 2.0f * (hi.y - lo.y), 0.0);
    CScopedEntity<CPointSet> posZ(1);
    posZ->SetName("Points-PosZ");
    posZ->Create.GridOffsetPosZ(*cone, 0.5f, 0.1f);
    posZ->Modify.Translate(0.0, 0.0, hi.z - lo.z);
    CScopedEntity<CPointSet>* offsets[] = {&negX, &negY, &negZ, &posX, &posY, &posZ};
    for (auto* o : offsets)
        (*o)->SetRenderType(VUZ::RENDER_POLYLINES);
    const char* const expected[] = {refs::kZovNegX, refs::kZovNegY, refs::kZovNegZ,
                                    refs::kZovPosX, refs::kZovPosY, refs::kZovPosZ};
    for (int i = 0; i < 6; ++i)
        Check(*offsets[i], expected[i], m, 62 + i);
}
