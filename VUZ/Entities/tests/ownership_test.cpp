// Who owns an entity: free entities held by Working<T> and by value, model entities held by
// ModelEntity<T> until they are published, abandoned or released.
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/tests/entities_test_support.h"
#include "VUZ/Misc/VUZ_MemoryTracker.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "examples/sample_die_mesh.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace ownership_test {
namespace {

using namespace VUZ;

template <class T>
bool InSnapshot(const T* e)
{
    CEntityList<T> snapshot;
    for (int i = 0; i < snapshot.Size(); ++i)
        if (snapshot[i] == e)
            return true;
    return false;
}

// Gives the working entity storage of the memory tracker; false for kinds that are not filled.
template <class T>
bool Fill(T*)
{
    return false;
}
bool Fill(CTriangulation* t)
{
    t->CheckSpace(3, 1);
    return true;
}
bool Fill(CPointSet* p)
{
    p->CheckSpace(1, 3, 1);
    return true;
}
bool Fill(CLineSet* l)
{
    for (int i = 0; i < 200; ++i)
        l->Modify.AddLine(CPoint3f(0, 0, 0), CPoint3f(1, 0, 0));
    return true;
}
bool Fill(CTriMesh* m)
{
    CTriangulation t(kFreeEntity);
    t.CheckSpace(3, 1);
    t.set_Pts(1, CPoint3f(1, 0, 0));
    t.set_Pts(2, CPoint3f(0, 1, 0));
    t.get_Tris(0).set_pt1(t.get_Pts());
    t.get_Tris(0).set_pt2(t.get_Pts() + 1);
    t.get_Tris(0).set_pt3(t.get_Pts() + 2);
    m->ConvertFrom(&t);
    return true;
}

// workingUnnamed: the kind's list-header form has no name (the mesh and the line set name theirs).
template <class T>
void CheckKind(const char* prefix, bool workingUnnamed)
{
    SCOPED_TRACE(prefix);
    const int listed = entities_test::ListCount<T>();
    T* model = nullptr;
    {
        ModelEntity<T> holder;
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
        Working<T> holder;
        ASSERT_NE(holder.Get(), nullptr);
        EXPECT_FALSE(entities_test::InList<T>(holder.Get()));
        // The line set's list-header form stays in the entity lists, only out of the line-set list.
        if constexpr (!std::is_same_v<T, CLineSet>) {
            EXPECT_FALSE(entities_test::InList<CEntity>(holder.Get()));
        }
        if (workingUnnamed) {
            EXPECT_EQ(holder->GetName().Length(), 0);
        }
        if (Fill(holder.Get())) {
            EXPECT_GT(MemoryTracker.GetLiveCount(), live);
        }
    }
    EXPECT_EQ(MemoryTracker.GetLiveCount(), live); // destroyed at the end, nowhere kept
    try {
        Working<T> holder;
        Fill(holder.Get());
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(MemoryTracker.GetLiveCount(), live); // also when the scope ends by an exception
    EXPECT_EQ(entities_test::ListCount<T>(), listed);
    try {
        ModelEntity<T> holder;
        model = holder.Get();
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(model->LockedBy(), nullptr); // a model result stays, unlocked
    EXPECT_TRUE(InSnapshot<T>(model));
    delete model;

    {
        Working<T> none(nullptr);
        EXPECT_EQ(none.Get(), nullptr);
        EXPECT_FALSE(none.IsModel());
        ModelEntity<T> nothing(nullptr);
        EXPECT_FALSE(nothing);
        EXPECT_TRUE(nothing.IsModel());
    }
    {
        ModelEntity<T> dropped;
        dropped.DeleteEntity();
        EXPECT_EQ(dropped.Get(), nullptr);
        EXPECT_EQ(entities_test::ListCount<T>(), listed);
    }
    EXPECT_EQ(entities_test::ListCount<T>(), listed);
}

} // namespace
} // namespace ownership_test

namespace ownership_test {
namespace {

TEST(Ownership, EachKindFreeAndModel)
{
    CheckKind<CPointSet>("Points-", true);
    CheckKind<CTriangulation>("Triangulation-", true);
    CheckKind<CTriMesh>("MeshNet-", false); // the mesh names its list form too
    CheckKind<CNURBS_Curve>("Curve-", true);
    CheckKind<CNURBS_Surface>("Surface-", true);
    CheckKind<CLineSet>("Lines-", false);
    CheckKind<CVector>("Vector-", true);
    CheckKind<CTransform>("Transform-", true);
}

TEST(Ownership, ModelVectorForms)
{
    CVector* made[3] = {};
    {
        ModelEntity<CVector> fromFloats(CPoint3f(1, 2, 3), CPoint3f(1, 2, 7));
        ModelEntity<CVector> fromDoubles(CPoint3d(1, 2, 3), CPoint3d(1, 2, 7));
        ModelEntity<CVector> fromDirection(CPoint3f(1, 2, 3), CPoint3f(0, 0, 1), 4.0f);
        made[0] = fromFloats.Get();
        made[1] = fromDoubles.Get();
        made[2] = fromDirection.Get();
        for (CVector* v : made)
            EXPECT_FALSE(InSnapshot<CVector>(v));
    }
    for (CVector* v : made) {
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(InSnapshot<CVector>(v));
        EXPECT_EQ(entities_test::Str(v->GetName()).rfind("Vector-", 0), 0u);
        EXPECT_DOUBLE_EQ(v->GetMagnitude(), 4.0);
        EXPECT_DOUBLE_EQ(v->GetDirection().x, 0.0);
        EXPECT_DOUBLE_EQ(v->GetDirection().y, 0.0);
        EXPECT_DOUBLE_EQ(v->GetDirection().z, 1.0);
        EXPECT_DOUBLE_EQ(v->GetOrigin().z, 3.0);
        delete v;
    }
}

TEST(Ownership, ModelPointSetForms)
{
    const int listed = entities_test::ListCount<CPointSet>();
    CPointSet* kept = nullptr;
    {
        ModelEntity<CPointSet> one(CPoint3f(1.0f, 0.0f, 0.0f));
        kept = one.Get();
        EXPECT_TRUE(one.IsModel());
        ASSERT_EQ(kept->GetNumPts(), 1);
        EXPECT_EQ(kept->get_Pts(0), CPoint3f(1.0f, 0.0f, 0.0f));
    }
    EXPECT_EQ(entities_test::ListCount<CPointSet>(), listed + 1);
    EXPECT_EQ(kept->LockedBy(), nullptr);
    delete kept;

    CPointSet* sections = nullptr;
    {
        ModelEntity<CPointSet> grid(2, 5, 1u);
        sections = grid.Get();
        EXPECT_EQ(sections->GetNumSec(), 2);
        EXPECT_EQ(sections->GetNumPts(), 10);
    }
    delete sections;
}

// A free entity held by value is in no list either; its destructor frees what it holds.
TEST(Ownership, FreeEntityByValue)
{
    const int listed = entities_test::ListCount<CTriangulation>();
    const int entities = entities_test::ListCount<CEntity>();
    const int32_t live = MemoryTracker.GetLiveCount();
    {
        CTriangulation local(kFreeEntity);
        EXPECT_FALSE(entities_test::InList<CTriangulation>(&local));
        EXPECT_EQ(local.GetName().Length(), 0);
        local.CheckSpace(300, 100);
        EXPECT_EQ(entities_test::ListCount<CTriangulation>(), listed);
    }
    EXPECT_EQ(MemoryTracker.GetLiveCount(), live);
    EXPECT_EQ(entities_test::ListCount<CEntity>(), entities);
}

// Moves hand the one entity on: the moved-from holder is empty and ends without touching it; an
// assignment ends the entity held before by the holder's own rule.
TEST(Ownership, MovedFromHoldersAreEmpty)
{
    const int32_t live = MemoryTracker.GetLiveCount();
    const int listed = entities_test::ListCount<CPointSet>();
    {
        Working<CPointSet> a;
        CPointSet* held = a.Get();
        held->CheckSpace(1, 50, 1);
        Working<CPointSet> b(std::move(a));
        EXPECT_EQ(a.Get(), nullptr);
        EXPECT_FALSE(a);
        EXPECT_EQ(b.Get(), held);
        Working<CPointSet> c;
        c->CheckSpace(1, 50, 1);
        c = std::move(b); // c's own set is freed here, b's goes on in c
        EXPECT_EQ(c.Get(), held);
        EXPECT_EQ(b.Get(), nullptr);
        std::unique_ptr<CPointSet> owner = std::move(c);
        EXPECT_EQ(owner.get(), held);
        EXPECT_EQ(c.Get(), nullptr);
        EXPECT_FALSE(entities_test::InList<CPointSet>(held));
    }
    EXPECT_EQ(MemoryTracker.GetLiveCount(), live);
    EXPECT_EQ(entities_test::ListCount<CPointSet>(), listed);

    CPointSet* first = nullptr;
    CPointSet* second = nullptr;
    {
        ModelEntity<CPointSet> a;
        first = a.Get();
        ModelEntity<CPointSet> b(std::move(a));
        EXPECT_EQ(a.Get(), nullptr);
        EXPECT_EQ(b.Get(), first);
        EXPECT_FALSE(InSnapshot<CPointSet>(first));
        ModelEntity<CPointSet> c;
        second = c.Get();
        c = std::move(b); // the set c held is published now, first goes on in c
        EXPECT_EQ(second->LockedBy(), nullptr);
        EXPECT_TRUE(InSnapshot<CPointSet>(second));
        EXPECT_FALSE(InSnapshot<CPointSet>(first));
        EXPECT_EQ(c.Get(), first);
    }
    EXPECT_EQ(first->LockedBy(), nullptr);
    EXPECT_TRUE(InSnapshot<CPointSet>(first));
    EXPECT_EQ(entities_test::ListCount<CPointSet>(), listed + 2);
    delete first;
    delete second;
    EXPECT_EQ(entities_test::ListCount<CPointSet>(), listed);
}

// Publish shows the entity at once; Abandon removes it from the model (a failed step leaves
// nothing); Release hands it on still locked, so no snapshot sees it until its new owner unlocks.
TEST(Ownership, PublishAbandonRelease)
{
    const int listed = entities_test::ListCount<CTriangulation>();
    CTriangulation* shown = nullptr;
    {
        ModelEntity<CTriangulation> result;
        shown = result.Publish();
        EXPECT_EQ(result.Get(), nullptr);
        EXPECT_TRUE(InSnapshot<CTriangulation>(shown));
    }
    EXPECT_EQ(shown->LockedBy(), nullptr);
    delete shown;

    try {
        ModelEntity<CTriangulation> result;
        try {
            result->CheckSpace(10, 5);
            throw 1; // the step fails
        } catch (int) {
            result.Abandon();
            throw;
        }
    } catch (int) {
    }
    EXPECT_EQ(entities_test::ListCount<CTriangulation>(), listed);

    CTriangulation* taken = nullptr;
    {
        ModelEntity<CTriangulation> result;
        taken = result.Release();
        EXPECT_FALSE(result);
    }
    EXPECT_TRUE(entities_test::InList<CTriangulation>(taken));
    EXPECT_FALSE(InSnapshot<CTriangulation>(taken)); // its maker still holds it
    EXPECT_TRUE(taken->UnlockIfCreator());
    EXPECT_TRUE(InSnapshot<CTriangulation>(taken));
    delete taken;

    Working<CTriangulation> work;
    CTriangulation* loose = work.Release();
    EXPECT_EQ(work.Get(), nullptr);
    EXPECT_FALSE(entities_test::InList<CTriangulation>(loose));
    delete loose;
    EXPECT_EQ(entities_test::ListCount<CTriangulation>(), listed);
}

// At the size of a scan: the sample die in a working mesh leaves the model lists as they were and
// gives back all it took; in a model holder it is in the model, shown, once the scope ends.
TEST(Ownership, SampleDieFreeAndModel)
{
    const int listed = entities_test::ListCount<CTriangulation>();
    const int entities = entities_test::ListCount<CEntity>();
    const int32_t live = MemoryTracker.GetLiveCount();
    {
        Working<CTriangulation> die;
        sample_die::Build(*die);
        ASSERT_GT(die->GetNumTris(), 150000);
        EXPECT_EQ(entities_test::ListCount<CTriangulation>(), listed);
        EXPECT_EQ(entities_test::ListCount<CEntity>(), entities);
        EXPECT_GT(MemoryTracker.GetLiveCount(), live);
    }
    EXPECT_EQ(MemoryTracker.GetLiveCount(), live);

    CTriangulation* model = nullptr;
    {
        ModelEntity<CTriangulation> die;
        model = die.Get();
        sample_die::Build(*die);
        EXPECT_FALSE(InSnapshot<CTriangulation>(model));
    }
    EXPECT_TRUE(InSnapshot<CTriangulation>(model));
    EXPECT_GT(model->GetNumTris(), 150000);
    delete model;
    EXPECT_EQ(entities_test::ListCount<CTriangulation>(), listed);
    EXPECT_EQ(MemoryTracker.GetLiveCount(), live);
}

} // namespace
} // namespace ownership_test
