// A point-set data part without the entity's cache: the tests watch its two callbacks directly.
#pragma once

#include "VUZ/Structures/PointSet/VUZ_PointSet_Base.h"
#include "VUZ/vuz_test/tests/entity_test_support.h"

struct FakePointSet : VUZ::CPointSet_Base {
    int modified = 0;
    int errorModified = 0;

    FakePointSet() : VUZ::CPointSet_Base(static_cast<void*>(nullptr)) { Watch(); }
    void Watch()
    {
        SetOnModifyCallback(new entity_test::Counter(&modified));
        SetOnErrorModifyCallback(new entity_test::Counter(&errorModified));
    }

    using VUZ::CPointSet_Base::InsertIntoSectionList;
    using VUZ::CPointSet_Base::RemoveFromSectionList;

    void Transform(const VUZ::CMatrix4&) override {}
    VUZ::CPoint3f GetCenMass() override { return {}; }
    VUZ::CPoint3f GetMin() override { return {}; }
    VUZ::CPoint3f GetMax() override { return {}; }
    void Render() override {}
    void RenderMoving() override {}
    void ImportVUV(std::istream&, VUZ::sVUV_IndexBlock&, int) override {}
    void ExportVUV(std::ostream&, VUZ::CZPK_Array<VUZ::sVUV_IndexBlock>*, int) override {}
};

// A section of n points (i, 10 i, 0) with the extra kinds of the mask.
inline VUZ::CPointSet_Section* MakeSection(int n, unsigned long mask, FakePointSet* owner = nullptr)
{
    auto* s = new VUZ::CPointSet_Section(n, mask, owner, nullptr);
    for (int i = 0; i < n; ++i)
        s->set_Pts(i, VUZ::CPoint3f(static_cast<float>(i), static_cast<float>(10 * i), 0.0f));
    return s;
}
