// The six grid-type offsets of a cone, each moved beside the cone along its own axis: twice the
// cone's extent along X and Y, once along Z.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

// Runs six offset methods on one cone from a table that pairs each with a name, a shift and a
// reference. The results are moved, switched to polylines and then checked in table order.
void CPointSet_tests::ZovTypeOffset_000()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> cone;
    CTestingSupport::Pts_CreateCone(cone.Get(), 0.5, 3.0);
    // The shifts come from the bounds of the cone itself, which is not moved, so all six use the
    // same extents.
    const CPoint3f lo = cone->GetMin(), hi = cone->GetMax();
    using Offset = void (VUZ::CPointSet_Create::*)(const CPointSet&, float, float);
    const struct {
        const char* name;
        // A pointer to a member function lets one loop call all six methods; they must share the
        // signature of Offset.
        Offset offset;
        // The sign of the shift follows the side: with x from -0.5 to 0.5, NegX moves by 2 * (-0.5
        // - 0.5) = -2 and PosX by +2.
        double dx, dy, dz;
        const char* reference;
    } sides[] = {
        {"Points-NegX", &VUZ::CPointSet_Create::GridOffsetNegX, 2.0f * (lo.x - hi.x), 0, 0, refs::kZovNegX},
        {"Points-NegY", &VUZ::CPointSet_Create::GridOffsetNegY, 0, 2.0f * (lo.y - hi.y), 0, refs::kZovNegY},
        {"Points-NegZ", &VUZ::CPointSet_Create::GridOffsetNegZ, 0, 0, lo.z - hi.z, refs::kZovNegZ},
        {"Points-PosX", &VUZ::CPointSet_Create::GridOffsetPosX, 2.0f * (hi.x - lo.x), 0, 0, refs::kZovPosX},
        {"Points-PosY", &VUZ::CPointSet_Create::GridOffsetPosY, 0, 2.0f * (hi.y - lo.y), 0, refs::kZovPosY},
        {"Points-PosZ", &VUZ::CPointSet_Create::GridOffsetPosZ, 0, 0, hi.z - lo.z, refs::kZovPosZ},
    };
    // One entity per table row; the array, the loops and the table must keep the same length.
    ModelEntity<CPointSet> offsets[6] = {ModelEntity<CPointSet>(), ModelEntity<CPointSet>(), ModelEntity<CPointSet>(),
                                         ModelEntity<CPointSet>(), ModelEntity<CPointSet>(), ModelEntity<CPointSet>()};
    for (int i = 0; i < 6; ++i) {
        offsets[i]->SetName(sides[i].name);
        (offsets[i]->Create.*sides[i].offset)(*cone, 0.5f, 0.1f);
        // The shift follows the offset, which is built from the cone where it stands.
        offsets[i]->Modify.Translate(sides[i].dx, sides[i].dy, sides[i].dz);
    }
    for (auto& o : offsets)
        o->SetRenderType(VUZ::RENDER_POLYLINES);
    for (int i = 0; i < 6; ++i)
        Check(offsets[i], sides[i].reference, "ZovTypeOffset_000", 62 + i);
}
