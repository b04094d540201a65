// Entities held for the length of a scope: model results and working entities.
#include "VUZ/Commands/GUI_Handlers/ScopedEntity.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/tests/entities_test_support.h"
#include "VUZ/Misc/VUZ_MemoryTracker.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <gtest/gtest.h>

#include <string>

using namespace VUZ;

namespace {

template <class T>
bool InSnapshot(const T* e)
{
    CEntityList<T> snapshot;
    for (int i = 0; i < snapshot.Size(); ++i)
        if (snapshot[i] == e)
            return true;
    return false;
}

void Fill(CTriangulation* t) { t->CheckSpace(3, 1); }
void Fill(CPointSet* p) { p->CheckSpace(1, 3, 1); }
void Fill(CTriMesh* m)
{
    CTriangulation t(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    t.CheckSpace(3, 1);
    t.set_Pts(1, CPoint3f(1, 0, 0));
    t.set_Pts(2, CPoint3f(0, 1, 0));
    t.get_Tris(0).set_pt1(t.get_Pts());
    t.get_Tris(0).set_pt2(t.get_Pts() + 1);
    t.get_Tris(0).set_pt3(t.get_Pts() + 2);
    m->ConvertFrom(&t);
}

template <class T>
void CheckKind(const char* prefix, bool workingUnnamed)
{
    SCOPED_TRACE(prefix);
    const int listed = entities_test::ListCount<T>();
    T* model = nullptr;
    {
        CScopedEntity<T> holder(1);
        model = holder.Get();
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(entities_test::InList<T>(model));
        EXPECT_EQ(entities_test::Str(model->GetName()).rfind(prefix, 0), 0u);
        EXPECT_FALSE(InSnapshot<T>(model)); // still locked by its maker
    }
    EXPECT_EQ(model->LockedBy(), nullptr);
    EXPECT_TRUE(InSnapshot<T>(model));
    delete model;
    EXPECT_EQ(entities_test::ListCount<T>(), listed);

    const int32_t live = MemoryTracker.GetLiveCount();
    {
        CScopedEntity<T> holder(0);
        ASSERT_NE(holder.Get(), nullptr);
        EXPECT_FALSE(entities_test::InList<T>(holder.Get()));
        EXPECT_FALSE(entities_test::InList<CEntity>(holder.Get()));
        if (workingUnnamed) {
            EXPECT_EQ(holder->GetName().Length(), 0);
        }
        Fill(holder.Get());
        EXPECT_GT(MemoryTracker.GetLiveCount(), live);
    }
    EXPECT_EQ(MemoryTracker.GetLiveCount(), live); // destroyed at the end, nowhere kept

    {
        CScopedEntity<T> none(7);
        EXPECT_EQ(none.Get(), nullptr);
    }
    {
        CScopedEntity<T> dropped(1);
        dropped.DeleteEntity();
        EXPECT_EQ(dropped.Get(), nullptr);
        EXPECT_EQ(entities_test::ListCount<T>(), listed);
    }
    EXPECT_EQ(entities_test::ListCount<T>(), listed);
}

} // namespace

TEST(ScopedEntity, ModesForEachKind)
{
    CheckKind<CPointSet>("Points-", true);
    CheckKind<CTriangulation>("Triangulation-", true);
    CheckKind<CTriMesh>("MeshNet-", false); // the mesh names its list form too
}

TEST(ScopedEntity, OnePointFormTreatsTheOriginAsNoPoint)
{
    const int listed = entities_test::ListCount<CPointSet>();
    {
        CScopedEntity<CPointSet> none(CPoint3f(0.0f, 0.0f, 0.0f));
        ASSERT_NE(none.Get(), nullptr);
        EXPECT_EQ(none.GetMode(), 0);
        EXPECT_EQ(none->GetNumPts(), 0);
        EXPECT_EQ(entities_test::ListCount<CPointSet>(), listed);
    }
    CPointSet* kept = nullptr;
    {
        CScopedEntity<CPointSet> one(CPoint3f(1.0f, 0.0f, 0.0f));
        kept = one.Get();
        EXPECT_EQ(one.GetMode(), 1);
        ASSERT_EQ(kept->GetNumPts(), 1);
        EXPECT_EQ(kept->get_Pts(0), CPoint3f(1.0f, 0.0f, 0.0f));
    }
    EXPECT_EQ(entities_test::ListCount<CPointSet>(), listed + 1);
    EXPECT_EQ(kept->LockedBy(), nullptr);
    delete kept;

    CPointSet* sections = nullptr;
    {
        CScopedEntity<CPointSet> grid(2, 5, 1u);
        sections = grid.Get();
        EXPECT_EQ(sections->GetNumSec(), 2);
        EXPECT_EQ(sections->GetNumPts(), 10);
    }
    delete sections;
}
