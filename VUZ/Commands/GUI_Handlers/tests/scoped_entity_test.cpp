// Entities held for the length of a scope: model results and working entities.
#include "VUZ/Commands/GUI_Handlers/ScopedEntity.h"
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

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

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
    CTriangulation t(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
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
        CScopedEntity<T> holder(0);
        Fill(holder.Get());
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(MemoryTracker.GetLiveCount(), live); // also when the scope ends by an exception
    EXPECT_EQ(entities_test::ListCount<T>(), listed);
    try {
        CScopedEntity<T> holder(1);
        model = holder.Get();
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(model->LockedBy(), nullptr); // a model result stays, unlocked
    EXPECT_TRUE(InSnapshot<T>(model));
    delete model;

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
    CheckKind<CNURBS_Curve>("Curve-", true);
    CheckKind<CNURBS_Surface>("Surface-", true);
    CheckKind<CLineSet>("Lines-", false);
    CheckKind<CVector>("Vector-", true);
    CheckKind<CTransform>("Transform-", true);
}

TEST(ScopedEntity, VectorForms)
{
    CVector* made[3] = {};
    {
        CScopedEntity<CVector> fromFloats(CPoint3f(1, 2, 3), CPoint3f(1, 2, 7));
        CScopedEntity<CVector> fromDoubles(CPoint3d(1, 2, 3), CPoint3d(1, 2, 7));
        CScopedEntity<CVector> fromDirection(CPoint3f(1, 2, 3), CPoint3f(0, 0, 1), 4.0f);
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
