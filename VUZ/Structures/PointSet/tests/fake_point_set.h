// A point-set data part without the entity's cache: the tests watch its two callbacks directly.
#pragma once

#include "VUZ/Structures/PointSet/VUZ_PointSet_Base.h"
#include "VUZ/vuz_test/tests/entity_test_support.h"
#include "testing/inert_entity.h"

struct FakePointSet : vuz_test::Inert<VUZ::CPointSet_Base> {
    int modified = 0;
    int errorModified = 0;

    FakePointSet() : Inert(static_cast<void*>(nullptr)) { Watch(); }
    void Watch()
    {
        SetOnModifyCallback(new entity_test::Counter(&modified));
        SetOnErrorModifyCallback(new entity_test::Counter(&errorModified));
    }

    using VUZ::CPointSet_Base::InsertIntoSectionList;
    using VUZ::CPointSet_Base::RemoveFromSectionList;
};

// A section of n points (i, 10 i, 0) with the extra kinds of the mask.
inline VUZ::CPointSet_Section* MakeSection(int n, unsigned long mask, FakePointSet* owner = nullptr)
{
    auto* s = new VUZ::CPointSet_Section(n, mask, owner, nullptr);
    for (int i = 0; i < n; ++i)
        s->set_Pts(i, VUZ::CPoint3f(static_cast<float>(i), static_cast<float>(10 * i), 0.0f));
    return s;
}
