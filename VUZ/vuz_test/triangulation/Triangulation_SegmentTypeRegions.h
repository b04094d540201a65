// Splits by type: the test grid 002 with its first half of type 3, and a cylinder in six blocks of
// types 0, 1, 2, 0, 1, 2.
#pragma once

#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/vuz_test/triangulation/Triangulation_Regions.h"

// Each row builds "OriginalTriangulation", sets triangle types by index and passes the mesh to
// TypeRegionsAndCheck with one reference string per type region it expects. The types must be in
// place before that call, because the regions come from them. The reference tables are static
// arrays, so they outlive the call.
void CTriangulation_tests::SegmentTypeRegions_000()
{
    using namespace triangulation_test;
    ModelEntity<CTriangulation> original;
    original->SetName("OriginalTriangulation");
    CTestingSupport::Tris_CreateTestObject_002(original.Get());
    // Integer division leaves the middle triangle of an odd count in the second half: of 7
    // triangles only 0, 1 and 2 become type 3.
    for (int i = 0; i < original->GetNumTris() / 2; ++i) {
        original->get_Tris(i).set_type(3);
        original->get_Tris(i).set_flag(false);
    }
    static const char* const references[] = {refs::kSegmentTypeRegions_000_1, refs::kSegmentTypeRegions_000_2};
    TypeRegionsAndCheck(*original, references, "SegmentTypeRegions_000", __LINE__);
}

void CTriangulation_tests::SegmentTypeRegions_001()
{
    using namespace triangulation_test;
    ModelEntity<CTriangulation> original;
    original->SetName("OriginalTriangulation");
    const VUZ::CVector axis(CPoint3f::Zero(), CPoint3f(0, 0, 5));
    CPoint3f d(float(axis.GetDirection().x), float(axis.GetDirection().y), float(axis.GetDirection().z));
    d.Normalise();
    // The unit direction times the length 5 restores the full axis, so the cylinder ends at start
    // + a = (0, 0, 5).
    const CPoint3f a = d * float(axis.GetMagnitude());
    const CPoint3f start(float(axis.GetOrigin().x), float(axis.GetOrigin().y), float(axis.GetOrigin().z));
    original->Create.Cylinder(start, start + a, 0.5f, 0.1f);
    // Six blocks of q triangles; any triangles beyond them keep the cylinder's type.
    const int q = original->GetNumTris() / 6;
    // Blocks k and k + 3 share a type: with q = 10, type 0 covers triangles 0 to 9 and 30 to 39.
    for (int k = 0; k < 6; ++k)
        for (int i = k * q; i < (k + 1) * q; ++i)
            original->get_Tris(i).set_type(k % 3);
    static const char* const references[] = {refs::kSegmentTypeRegions_001_1, refs::kSegmentTypeRegions_001_2,
                                             refs::kSegmentTypeRegions_001_3};
    TypeRegionsAndCheck(*original, references, "SegmentTypeRegions_001", __LINE__);
}

void CTriangulation_tests::SetTypeForRange_000()
{
    using namespace triangulation_test;
    sGrid000 original("OriginalTriangulation", 11);
    // The ranges are written with inclusive ends that meet without a gap: 79 then 80, 139 then
    // 140, up to the highest index.
    original->Modify.SetTypeForRange(0, 79, 1);
    original->Modify.SetTypeForRange(80, 139, 3);
    original->Modify.SetTypeForRange(140, original->GetNumTris() - 1, 5);
    static const char* const references[] = {refs::kSetTypeForRange1, refs::kSetTypeForRange3, refs::kSetTypeForRange5};
    TypeRegionsAndCheck(*original, references, "SetTypeForRange_000", __LINE__);
}
