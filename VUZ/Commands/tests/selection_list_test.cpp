/*
 * Checks how a selection list gathers the selected entities that meet its registered requests,
 * locks them and hands them out by kind and index. A vector of unique pointers owns the selected
 * entities, and captured output lets the help text of a failed verification be compared line by
 * line. The sequence is to register requests, verify, read the results, then reset or destroy the
 * list, which gives the locks back. Inner blocks end a list's life early so that the locks can be
 * inspected afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "VUZ/Commands/VUZ_SelectionList.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Layer.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "testing/output_capture.h"

using namespace VUZ;

namespace {

// Selected, unlocked entities that the test owns.
template <class T>
T* Selected(std::vector<std::unique_ptr<CRealEntity>>& owner, bool select = true)
{
    // The raw pointer stays valid for the caller while the vector owns the entity, so the vector
    // must outlive its use.
    T* e = new T;
    e->SetSelected(select);
    e->Unlock();
    owner.emplace_back(e);
    return e;
}

} // namespace

TEST(SelectionList, CountsAndHelpLines)
{
    std::vector<std::unique_ptr<CRealEntity>> owner;
    vuz_test::OutputCapture out;
    {
        CSelectionList none("Needs a point set.");
        none.SetMultipleEntityRequest(CSelectionList::PointSet, "To be registered.", 1);
        // A minimum of 0 with no upper bound makes this request optional, so the failure below
        // comes from the first request alone.
        none.SetMultipleEntityRequest(CSelectionList::PointSet, "Others.", 0, CSelectionList::kNoUpperBound);
        EXPECT_FALSE(none.VerifyRequestedEntities());
        EXPECT_EQ(out.shown,
                  (std::vector<std::string>{"Needs a point set.", "Entity requirements and order:",
                                            " 1 Pointset => To be registered.", " Min 0 Pointset => Others."}));
        EXPECT_EQ(none.Pts(0), nullptr);
    }
    CPointSet* first = Selected<CPointSet>(owner);
    CPointSet* second = Selected<CPointSet>(owner);
    // Unselected, so it must not be counted: the expected total below stays at 2.
    Selected<CPointSet>(owner, false);
    {
        CSelectionList pts("100% of the points.");
        pts.SetMultipleEntityRequest(CSelectionList::PointSet, "To be registered.", 1);
        pts.SetMultipleEntityRequest(CSelectionList::PointSet, "Others.", 0, CSelectionList::kNoUpperBound);
        // Emptied first, so the check below sees just what a successful verification prints, which
        // is nothing.
        out.Clear();
        ASSERT_TRUE(pts.VerifyRequestedEntities());
        EXPECT_TRUE(out.shown.empty());
        // The first request takes one point set and the open-ended one takes the other. Both share
        // one index range, so index 0 is the first request's and index 1 the second's.
        EXPECT_EQ(pts.GetPtsListCount(), 2);
        EXPECT_EQ(pts.Pts(0), first);
        EXPECT_EQ(pts.Pts(1), second);
        EXPECT_EQ(pts.Pts(2), nullptr);
        EXPECT_EQ(pts.Tris(0), nullptr);
        // A kind that was not requested has no list at all, as opposed to an empty one.
        EXPECT_EQ(pts.GetTrisList(), nullptr);
        EXPECT_EQ(first->LockedBy() != nullptr, true);
        // Verifying again releases the first snapshot's locks before taking new ones.
        ASSERT_TRUE(pts.VerifyRequestedEntities());
        EXPECT_EQ(pts.GetPtsListCount(), 2);
        pts.Reset();
        EXPECT_EQ(first->LockedBy(), nullptr);
        EXPECT_EQ(pts.Pts(0), nullptr);
        // Succeeds without registering again, so Reset drops the entities and locks but keeps the
        // requests. The new locks are left for the destructor to release, which is checked after
        // the block.
        ASSERT_TRUE(pts.VerifyRequestedEntities());
    }
    EXPECT_EQ(first->LockedBy(), nullptr);
    EXPECT_EQ(second->LockedBy(), nullptr);

    // A "%" of a description prints unchanged; bounded plural and the unknown kind.
    CSelectionList tris("Cut 50% %s %d.");
    tris.SetMultipleEntityRequest(CSelectionList::Triangulation, "Meshes.", 2, 3);
    tris.SetMultipleEntityRequest(CSelectionList::RealEntity, "Anything.", 2, CSelectionList::kNoUpperBound);
    tris.SetMultipleEntityRequest(static_cast<CSelectionList::EntityType>(9), "Odd.", 1);
    out.Clear();
    // No triangulation exists, so the first request already fails, yet the help text still lists
    // all three requests.
    EXPECT_FALSE(tris.VerifyRequestedEntities());
    EXPECT_EQ(out.shown, (std::vector<std::string>{"Cut 50% %s %d.", "Entity requirements and order:",
                                                   "Min 2  Max 3 Triangulations => Meshes.",
                                                   " Min 2 Real Entitys => Anything.", " 1 Unknown => Odd."}));
}

TEST(SelectionList, KindsShareAndOrder)
{
    std::vector<std::unique_ptr<CRealEntity>> owner;
    vuz_test::OutputCapture out;
    CPointSet* pts = Selected<CPointSet>(owner);
    CTriangulation* tri = Selected<CTriangulation>(owner);
    CTransform* trn = Selected<CTransform>(owner);
    {
        // "Any entity" is checked last: it gets what the specific kinds left.
        CSelectionList list("Mixed.");
        list.SetMultipleEntityRequest(CSelectionList::RealEntity, "Any.", 1);
        list.SetMultipleEntityRequest(CSelectionList::PointSet, "Points.", 1);
        list.SetMultipleEntityRequest(CSelectionList::Transform, "Transform.", 1);
        ASSERT_TRUE(list.VerifyRequestedEntities());
        EXPECT_EQ(list.Pts(0), pts);
        EXPECT_EQ(list.Trns(0), trn);
        EXPECT_EQ(list.GetEntListCount(), 1);
        // Of the three entities, the point set and the transform go to their own requests, which
        // leaves the triangulation, although the general request was registered first.
        EXPECT_EQ(list.Ents(0), tri);
        EXPECT_FALSE(list.IsUniqueEntityTypeSelected());
    }
    {
        // Kinds fail in the order 1, 0, 3, 4, 5, 2, 7, 6: the point sets are taken before the
        // triangulation check fails, the transforms are never reached.
        CSelectionList list("Order.");
        list.SetMultipleEntityRequest(CSelectionList::Transform, "T.", 1);
        // One triangulation is selected, so a minimum of 2 cannot be met.
        list.SetMultipleEntityRequest(CSelectionList::Triangulation, "Two.", 2);
        list.SetMultipleEntityRequest(CSelectionList::PointSet, "P.", 1);
        EXPECT_FALSE(list.VerifyRequestedEntities());
        // A failed verification keeps what it gathered: the point set and the single triangulation
        // remain readable.
        EXPECT_EQ(list.GetPtsListCount(), 1);
        EXPECT_EQ(list.GetTrisListCount(), 1);
        EXPECT_EQ(list.GetTrnList(), nullptr);
        EXPECT_EQ(trn->LockedBy(), nullptr);
    }
    {
        CSelectionList empty("No requests.");
        out.Clear();
        // With nothing requested the result is false, and no help text appears.
        EXPECT_FALSE(empty.VerifyRequestedEntities());
        EXPECT_TRUE(out.shown.empty());
    }
}

TEST(SelectionList, HiddenLayerAndDestroyVerified)
{
    std::vector<std::unique_ptr<CRealEntity>> owner;
    vuz_test::OutputCapture out;
    CLayer* hidden = new CLayer;
    hidden->SetVisible(false);
    hidden->Unlock();
    CPointSet* onHidden = Selected<CPointSet>(owner);
    // This entity is selected and unlocked, so the hidden layer is the one thing that keeps it out
    // of the list.
    onHidden->SetLayer(hidden);
    CPointSet* shown = Selected<CPointSet>(owner);
    {
        CSelectionList list("One.");
        list.SetMultipleEntityRequest(CSelectionList::PointSet, "P.", 1);
        ASSERT_TRUE(list.VerifyRequestedEntities());
        EXPECT_EQ(list.Pts(0), shown);
        // The handler replaces its source.
        owner.back().release();
        // The owner let go of its pointer just before, because this call destroys the entity and a
        // second delete would follow at the clear below.
        list.DestroyVerified(CSelectionList::PointSet, 0);
        EXPECT_EQ(list.Pts(0), nullptr);
        // The verified slot remains and reads as null, while the underlying list no longer holds
        // the entity.
        EXPECT_EQ(list.GetPtsListCount(), 1);
        EXPECT_EQ(list.GetPtsList()->Count(), 0);
        list.DestroyVerified(CSelectionList::PointSet, 0); // already gone: nothing
        list.DestroyVerified(CSelectionList::PointSet, 5);
        list.DestroyVerified(CSelectionList::Triangulation, 0);
    }
    EXPECT_EQ(onHidden->LockedBy(), nullptr);
    // The entities go before the layer, since one of them still refers to it.
    owner.clear();
    delete hidden;
}
