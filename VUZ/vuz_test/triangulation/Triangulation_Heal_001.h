// Healing a disc in which every triangle occurs twice.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

void CTriangulation_tests::Heal_001()
{
    using namespace triangulation_test;
    CScopedEntity<CTriangulation> disc(kHoldWorkingEntity);
    CScopedEntity<CTriangulation> discCopy(kHoldWorkingEntity);
    disc->Create.Circle(CPoint3f(0, 0, 0), CPoint3f(0, 0, 1), 5.0f, 2.0f, nullptr);
    discCopy->Copy(*disc);
    VUZ::CZPK_ObjectList<CTriangulation> list;
    list.Add(disc.Get(), VUZ::OBJLIST_KEEP);
    list.Add(discCopy.Get(), VUZ::OBJLIST_KEEP);
    CScopedEntity<CTriangulation> merged(kHoldTestEntity);
    merged->SetName("Tris with duplicate tris");
    merged->Merge.Basic(list);
    CScopedEntity<CTriangulation> healed(kHoldTestEntity);
    healed->Copy(*merged);
    healed->Modify.Heal();
    healed->SetName("Healed Tris");
    Check(healed, refs::kHeal_001, "Heal_001", __LINE__);
}
