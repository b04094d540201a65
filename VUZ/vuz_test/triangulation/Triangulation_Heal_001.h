// Healing a disc in which every triangle occurs twice.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

// Merges a disc with its own copy so that each triangle is present twice, then heals a copy of the
// merged mesh and checks it.
void CTriangulation_tests::Heal_001()
{
    using namespace triangulation_test;
    Working<CTriangulation> disc;
    Working<CTriangulation> discCopy;
    disc->Create.Circle(CPoint3f(0, 0, 0), CPoint3f(0, 0, 1), 5.0f, 2.0f, nullptr);
    discCopy->Copy(*disc);
    VUZ::CZPK_ObjectList<CTriangulation> list;
    // Both discs belong to their Working holders, so they are added with the keep flag and the
    // list leaves them alone.
    list.Add(disc.Get(), VUZ::OBJLIST_KEEP);
    list.Add(discCopy.Get(), VUZ::OBJLIST_KEEP);
    ModelEntity<CTriangulation> merged;
    merged->SetName("Tris with duplicate tris");
    merged->Merge.Basic(list);
    ModelEntity<CTriangulation> healed;
    healed->Copy(*merged);
    healed->Modify.Heal();
    healed->SetName("Healed Tris");
    Check(healed, refs::kHeal_001, "Heal_001", __LINE__);
}
