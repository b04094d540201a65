/*
 * Drives the list templates with the fake entity tree: class lists, parent/child ownership, render
 * hooks, snapshots that lock entities, and object lists. Lambdas grouped by RunCases go to the
 * case runner together with the three class counts, so a case has to delete what it leaves listed.
 * Cases share the global class lists, the entity number counters, g_destroyed and g_warnings, so
 * they work with differences from a starting value or reset first. A new entity starts out locked;
 * it must be unlocked before CEntityList or CEntityListSelected can gather it. Two tests run
 * outside RunCases, for threads and for a failed allocation.
 */
#include "fake_entities.h"

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Allocation.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_MemoryTracker.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "testing/named_cases.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using fake::CEntity;
using fake::CPointSet;
using fake::CRealEntity;
using fake::CTrace;
// A CPointSet has three bases made from this template, for CEntity, CRealEntity and itself. Naming
// the base through Element<T> picks the level; a bare GetHeader on a CPointSet would be ambiguous.
template <class T>
using Element = VUZ::CParallelLinkListElement<T>;
template <class T>
using Header = VUZ::CParallelLinkListHeader<T>;

// The class list headers are static, one for each T. A default-built CPointSet raises all three
// counts by one; one built with a header argument passes null to the two upper levels and leaves
// their counts alone.
int Entities() { return Element<CEntity>::m_GlobalListHeader.m_count; }
int Reals() { return Element<CRealEntity>::m_GlobalListHeader.m_count; }
int Points() { return Element<CPointSet>::m_GlobalListHeader.m_count; }

// Both directions of a list visit the same parts, and the count agrees.
template <class T>
::testing::AssertionResult LinkedBothWays(const Header<T>& h, const std::vector<T*>& expect)
{
    // The walk goes over list elements, and GetPtr turns an element into its object. A broken next
    // link shows in fwd, a broken previous link in back, so one direction alone would not prove
    // the list whole.
    std::vector<T*> fwd, back;
    for (auto* p = h.m_pFirst; p; p = p->GetNext())
        fwd.push_back(p->GetPtr());
    // Inserting at the front turns the backward walk round, so back can be compared with the same
    // expect vector, order included.
    for (auto* p = h.m_pLast; p; p = p->GetPrev())
        back.insert(back.begin(), p->GetPtr());
    if (fwd != expect)
        return ::testing::AssertionFailure() << "forward walk differs";
    if (back != expect)
        return ::testing::AssertionFailure() << "backward walk differs";
    if (h.m_count != static_cast<int>(expect.size()))
        return ::testing::AssertionFailure() << "count " << h.m_count;
    return ::testing::AssertionSuccess();
}

using Case = suite_testing::NamedCase;

// Entities, real entities and point sets listed.
void RunCases(const std::vector<Case>& cases)
{
    // The counts go in as a callable, not as values, so the runner can read them anew. Three
    // numbers are compared because an object could leave one class list and stay in another.
    suite_testing::RunCasesLeavingCount(
        cases,
        [] {
            return std::array<int, 3>{Entities(), Reals(), Points()};
        },
        "left entities listed");
}

// The output callback is a plain function without an object to write to, so the texts gather in a
// global. They are stored as std::string and do not depend on the argument once the callback has
// returned.
std::vector<std::string> g_warnings;
void CatchWarning(VUZ::CZPK_String text) { g_warnings.push_back(text.GetString()); }

// Lives for a whole test, not for one case. The vector is emptied once at the start, so a case
// that compares warnings must clear it again right before the calls it checks.
struct WarningCatcher {
    WarningCatcher()
    {
        g_warnings.clear();
        VUZ::Output.InstallCallback_Warning(&CatchWarning);
    }
    ~WarningCatcher() { VUZ::Output.InstallCallback_Warning(nullptr); }
};

TEST(LinkLists, ClassLists)
{
    RunCases({
        {"a point set is in three lists and leaves all three",
         [] {
             // Differences from these starting counts are compared, so entities already listed do
             // no harm. The case checks the arrival in the three lists; the departure after delete
             // shows in the counts RunCases passes on.
             const int e0 = Entities(), r0 = Reals(), p0 = Points();
             auto* p = new CPointSet;
             EXPECT_EQ(Entities(), e0 + 1);
             EXPECT_EQ(Reals(), r0 + 1);
             EXPECT_EQ(Points(), p0 + 1);
             delete p;
         }},
        {"a null header changes no count",
         [] {
             const int e0 = Entities(), r0 = Reals(), p0 = Points();
             // The null header is for the CPointSet level; this constructor also builds
             // CRealEntity and CEntity with null, which is why none of the three counts moves.
             auto* p = new CPointSet(static_cast<Header<CPointSet>*>(nullptr));
             EXPECT_EQ(Entities(), e0);
             EXPECT_EQ(Reals(), r0);
             EXPECT_EQ(Points(), p0);
             EXPECT_EQ(static_cast<Element<CPointSet>*>(p)->GetHeader(), nullptr);
             delete p;
         }},
        {"removing the first, a middle and the last object keeps the list linked",
         [] {
             // Victims 0, 1 and 2 are the first, middle and last of three, which touch m_pFirst,
             // both neighbours and m_pLast in turn. The two survivors are then deleted as well, so
             // the step to an empty list is covered each time.
             for (int victim = 0; victim < 3; ++victim) {
                 // A header on the stack keeps the sets out of the global lists. All its sets are
                 // deleted before the end of the loop body, so nothing is left in it when it ends.
                 Header<CPointSet> h;
                 std::vector<CPointSet*> ps{new CPointSet(&h), new CPointSet(&h), new CPointSet(&h)};
                 ASSERT_TRUE(LinkedBothWays(h, ps));
                 delete ps[victim];
                 ps.erase(ps.begin() + victim);
                 EXPECT_TRUE(LinkedBothWays(h, ps)) << "victim " << victim;
                 delete ps[0];
                 delete ps[1];
                 EXPECT_EQ(h.m_pFirst, nullptr);
                 EXPECT_EQ(h.m_pLast, nullptr);
             }
         }},
        {"a header deletes the objects still in it, the trace header none",
         [] {
             // No pointer to the three sets is kept: the header owns them from here on, and
             // deleting it is what ends them.
             auto* h = new Header<CPointSet>;
             for (int i = 0; i < 3; ++i)
                 new CPointSet(h);
             const int d0 = fake::g_destroyed;
             delete h;
             EXPECT_EQ(fake::g_destroyed - d0, 3);

             // The trace header spares its objects but lets them go, so they can end after it.
             auto* th = new Header<CTrace>;
             auto* t1 = new CTrace(th);
             auto* t2 = new CTrace(th);
             delete th;
             EXPECT_EQ(fake::g_traceDestroyed, 0);
             // A spared object must not keep a pointer to its old header or neighbours, since its
             // own destructor runs later, when the header is gone.
             EXPECT_EQ(t1->GetHeader(), nullptr);
             EXPECT_EQ(t2->GetHeader(), nullptr);
             EXPECT_EQ(t1->GetNext(), nullptr);
             delete t1; // leaving touches no freed header
             delete t2;
             fake::g_traceDestroyed = 0;
         }},
        {"the first number after a reset is 0, other counters keep running",
         [] {
             // The counter is static and earlier cases have moved it, so it is reset before names
             // are compared. The format pads to three digits: number 0 gives Points-000, number 1
             // gives Points-001.
             Element<CPointSet>::ResetEntityNumber();
             auto* p = new CPointSet;
             EXPECT_EQ(p->Name(), "Points-000");
             auto* q = new CPointSet;
             EXPECT_EQ(q->Name(), "Points-001");
             // The cast is needed because CPointSet declares a GetNextEntityNumber of its own,
             // which draws from the point set counter. A call also uses up a number, so the later
             // one gives realBefore + 1 if the reset left this counter alone.
             const int realBefore = static_cast<Element<CRealEntity>*>(p)->GetNextEntityNumber();
             Element<CPointSet>::ResetEntityNumber();
             EXPECT_EQ(static_cast<Element<CRealEntity>*>(p)->GetNextEntityNumber(), realBefore + 1);
             // This set is named Points-000 while p, still alive, has that name too: after a
             // reset, names are no longer unique.
             auto* r = new CPointSet;
             EXPECT_EQ(r->Name(), "Points-000");
             delete p;
             delete q;
             delete r;
         }},
    });
}

// The hook is a plain function pointer and cannot capture anything, so the call count and the last
// object drawn are kept in globals.
int g_renderCalls = 0;
CPointSet* g_rendered = nullptr;
void DrawPoints(CPointSet* p)
{
    ++g_renderCalls;
    g_rendered = p;
}

TEST(LinkLists, ParentChildAndHooks)
{
    RunCases({
        {"deleting an entity deletes its subtree",
         [] {
             auto* root = new CPointSet;
             auto* a = new CPointSet;
             auto* b = new CPointSet;
             auto* c = new CPointSet;
             root->Adopt(a);
             root->Adopt(b);
             a->Adopt(c);
             // The tree is root with a and b, and c below a. The CEntity destructor counts once
             // per entity, so deleting root adds 4. The three others must not be deleted by hand
             // afterwards.
             const int d0 = fake::g_destroyed;
             delete root;
             EXPECT_EQ(fake::g_destroyed - d0, 4);
         }},
        {"adopting another entity's child moves it",
         [] {
             auto* p1 = new CPointSet;
             auto* p2 = new CPointSet;
             auto* child = new CPointSet;
             p1->Adopt(child);
             EXPECT_EQ(p1->GetChildren()->m_count, 1);
             p2->Adopt(child);
             EXPECT_EQ(p1->GetChildren()->m_count, 0);
             EXPECT_EQ(p2->GetChildren()->m_count, 1);
             EXPECT_EQ(child->GetParent(), static_cast<VUZ::CParentChildLinkListElement<CEntity>*>(p2));
             // p1 goes first on purpose: the child has moved, so this must leave it alive for p2
             // to delete.
             delete p1;
             delete p2; // takes the child with it
         }},
        {"adopting itself or an ancestor changes nothing",
         [] {
             auto* g = new CPointSet;
             auto* p = new CPointSet;
             auto* c = new CPointSet;
             g->Adopt(p);
             p->Adopt(c);
             // The chain is g, p, c from the top down. Letting c adopt g or p would close a ring,
             // and deletion by subtree would then have no end. The refused calls must also leave
             // the existing links as they were, hence the count of 3 at the end.
             c->Adopt(c);
             c->Adopt(g);
             c->Adopt(p);
             EXPECT_EQ(g->GetParent(), nullptr);
             EXPECT_EQ(c->GetChildren()->m_count, 0);
             EXPECT_EQ(g->GetChildren()->m_count, 1);
             EXPECT_EQ(p->GetChildren()->m_count, 1);
             const int d0 = fake::g_destroyed;
             delete g;
             EXPECT_EQ(fake::g_destroyed - d0, 3);
         }},
        {"an orphan adopted leaves the orphan list; destruction leaves it too",
         [] {
             // The orphan list is one static list shared by all CEntity objects, so the case
             // compares with o0. The count goes from o0 + 2 to o0 + 1 by adoption and back to o0
             // by deleting b.
             auto& orphans = VUZ::CParentChildLinkListElement<CEntity>::m_ListHeader;
             const int o0 = orphans.m_count;
             auto* parent = new CPointSet;
             auto* a = new CPointSet;
             auto* b = new CPointSet;
             a->AddToOrphanList();
             b->AddToOrphanList();
             EXPECT_EQ(orphans.m_count, o0 + 2);
             parent->Adopt(a);
             EXPECT_EQ(orphans.m_count, o0 + 1);
             EXPECT_EQ(a->GetOrphanListHeader(), nullptr);
             delete b;
             EXPECT_EQ(orphans.m_count, o0);
             delete parent;
         }},
        {"render hooks",
         [] {
             CPointSet p;
             g_renderCalls = 0;
             p.Render();
             EXPECT_EQ(g_renderCalls, 0);
             VUZ::CRenderCallbacks<CPointSet>::InstallCallback_Static(&DrawPoints);
             p.Render();
             EXPECT_EQ(g_renderCalls, 1);
             EXPECT_EQ(g_rendered, &p);
             // The hook is shared by the whole class, not held by p. Left installed, it would
             // still be called when other point sets render.
             VUZ::CRenderCallbacks<CPointSet>::InstallCallback_Static(nullptr);
         }},
    });
}

// ---------------------------------------------------------------------------------------------

// Five unlocked point sets in creation order, deleted at the end of the scope.
struct FivePoints {
    // A new entity has the non-null owner -1, which snapshots read as locked. Unlock makes it
    // available. Creation order is list order, so with all five free, index i of a snapshot is
    // ps[i].
    FivePoints()
    {
        for (auto*& p : ps) {
            p = new CPointSet;
            p->Unlock();
        }
    }
    // A snapshot declared after this object in the same scope ends first and so releases its locks
    // while the entities still exist. A case that deletes an entity itself must set its entry to
    // null, which delete then ignores.
    ~FivePoints()
    {
        for (auto* p : ps)
            delete p;
    }
    CPointSet* ps[5];
};

TEST(EntityLists, Snapshots)
{
    WarningCatcher warnings;
    RunCases({
        {"two of five held by another snapshot",
         [] {
             FivePoints f;
             // Hold two: a snapshot over a private list that holds ps[1] and ps[3] is not possible
             // (a part is in one list), so lock them through a first snapshot and free the rest.
             auto* holder = new VUZ::CEntityList<CPointSet>;
             // The holder now owns all five. Unlocking 0, 2 and 4 leaves 1 and 3 with it, so the
             // next snapshot gathers three, packed without gaps: its index 1 is ps[2].
             ASSERT_EQ(holder->Size(), 5);
             for (int i : {0, 2, 4})
                 (*holder)[i]->Unlock();
             VUZ::CEntityList<CPointSet> second;
             ASSERT_EQ(second.Size(), 3);
             EXPECT_EQ(second[0], f.ps[0]);
             EXPECT_EQ(second[1], f.ps[2]);
             EXPECT_EQ(second[2], f.ps[4]);
             for (int i = 0; i < 3; ++i)
                 EXPECT_EQ(second[i]->LockedBy(), &second);
             EXPECT_EQ(f.ps[1]->LockedBy(), holder);
             // The holder still lists ps[0], which second has locked since. Release therefore has
             // to compare the owner first; clearing it blindly would free an entity another
             // snapshot is using.
             delete holder;
             EXPECT_EQ(f.ps[1]->LockedBy(), nullptr);
             EXPECT_EQ(f.ps[0]->LockedBy(), &second); // another snapshot's lock stays
         }},
        {"a hidden layer is excluded, no layer counts as visible",
         [] {
             FivePoints f;
             fake::CLayer hidden{false}, shown{true};
             f.ps[0]->SetLayer(&hidden);
             f.ps[1]->SetLayer(&shown);
             {
                 // The inner block ends this snapshot before the next is taken; otherwise its four
                 // entities would still be locked and again would find one instead of five.
                 VUZ::CEntityList<CPointSet> s;
                 ASSERT_EQ(s.Size(), 4);
                 EXPECT_EQ(s[0], f.ps[1]);
             }
             hidden.visible = true;
             VUZ::CEntityList<CPointSet> again;
             EXPECT_EQ(again.Size(), 5);
             EXPECT_EQ(again[0], f.ps[0]);
         }},
        {"the selected variant and its Reset",
         [] {
             FivePoints f;
             f.ps[1]->Select(true);
             f.ps[4]->Select(true);
             fake::CLayer hidden{false};
             f.ps[4]->SetLayer(&hidden);
             VUZ::CEntityListSelected<CPointSet> s;
             // Of the two selected sets, ps[4] is on a hidden layer, so one remains. Entities
             // passed over are not locked either, as the null owner of ps[0] shows.
             ASSERT_EQ(s.Size(), 1);
             EXPECT_EQ(s[0], f.ps[1]);
             EXPECT_EQ(f.ps[1]->LockedBy(), &s);
             EXPECT_EQ(f.ps[0]->LockedBy(), nullptr);
             f.ps[2]->Select(true);
             s.Reset(nullptr);
             ASSERT_EQ(s.Size(), 1); // ps[1] is locked by s itself, so only ps[2] is gathered
             // After Reset(nullptr) the gathered ps[2] has no owner, unlike entities gathered by
             // the constructor. ps[1] keeps s as its owner although it is no longer an element.
             EXPECT_EQ(s[0], f.ps[2]);
             EXPECT_EQ(f.ps[2]->LockedBy(), nullptr);
             EXPECT_EQ(f.ps[1]->LockedBy(), &s);
         }},
        {"indices outside warn once each and give null",
         [] {
             FivePoints f;
             VUZ::CEntityList<CPointSet> s;
             g_warnings.clear();
             // With five entities the valid indices are 0 to 4, so -1 and 5 are the nearest ones
             // outside at either end.
             EXPECT_EQ(s[-1], nullptr);
             EXPECT_EQ(s[s.Size()], nullptr);
             EXPECT_EQ(g_warnings,
                       (std::vector<std::string>{"CEntityList index out of range", "CEntityList index out of range"}));
         }},
        {"an entity deleted by the holder is not touched",
         [] {
             auto* f = new FivePoints;
             {
                 VUZ::CEntityList<CPointSet> s;
                 delete f->ps[2];
                 // Keeps the FivePoints destructor from deleting this entity a second time. When s
                 // ends, it must still release the other four.
                 f->ps[2] = nullptr;
             }
             for (int i : {0, 1, 3, 4})
                 EXPECT_EQ(f->ps[i]->LockedBy(), nullptr);
             delete f;
         }},
        {"DeleteAll",
         [] {
             const int p0 = Points();
             for (int i = 0; i < 3; ++i)
                 (new CPointSet)->Unlock();
             VUZ::CEntityList<CPointSet> s;
             ASSERT_EQ(s.Size(), 3);
             const int d0 = fake::g_destroyed;
             s.DeleteAll();
             EXPECT_EQ(fake::g_destroyed - d0, 3);
             EXPECT_EQ(Points(), p0);
             // Deleting does not shrink a snapshot: the size stays 3 and the slots read as null.
             // Code that loops up to Size() after a deletion has to expect null entries.
             EXPECT_EQ(s.Size(), 3);
             for (int i = 0; i < 3; ++i)
                 EXPECT_EQ(s[i], nullptr);
         }},
        {"DeleteAt on a selected snapshot deletes one entity, keeps the count and releases the rest",
         [] {
             const int p0 = Points();
             CPointSet* made[3];
             for (auto*& p : made) {
                 p = new CPointSet;
                 p->Unlock();
                 p->Select(true);
             }
             {
                 VUZ::CEntityListSelected<CPointSet> s;
                 ASSERT_EQ(s.Size(), 3);
                 const int d0 = fake::g_destroyed;
                 // Slot 1 is emptied and the others keep their index, so made[2] is still at 2.
                 // The repeated call and index 7, beyond the three slots, must do nothing, which
                 // the count of one destroyed entity proves.
                 s.DeleteAt(1);
                 s.DeleteAt(1); // already gone
                 s.DeleteAt(7);
                 EXPECT_EQ(fake::g_destroyed - d0, 1);
                 EXPECT_EQ(s.Size(), 3);
                 EXPECT_EQ(s[1], nullptr);
                 EXPECT_EQ(s[2], made[2]);
             }
             EXPECT_EQ(made[0]->LockedBy(), nullptr);
             EXPECT_EQ(made[2]->LockedBy(), nullptr);
             delete made[0];
             delete made[2];
             EXPECT_EQ(Points(), p0);
         }},
        {"an empty class list gives no array",
         [] {
             const int live = VUZ::MemoryTracker.GetLiveCount();
             VUZ::CEntityList<CPointSet> s;
             EXPECT_EQ(s.Size(), 0);
             // Compared while s is still alive, so an empty snapshot holds no tracked memory at
             // all.
             EXPECT_EQ(VUZ::MemoryTracker.GetLiveCount(), live);
         }},
        {"CEntityListAll takes every object and locks none",
         [] {
             FivePoints f;
             // Taken first so that all five are locked. The second list still gets five, and ps[0]
             // still names held as owner afterwards, so locks are neither respected nor changed.
             VUZ::CEntityList<CPointSet> held;
             VUZ::CEntityListAll<CPointSet> all;
             EXPECT_EQ(all.Size(), 5);
             EXPECT_EQ(f.ps[0]->LockedBy(), &held);
             // Declared before the traces so that they leave a header that still exists. CTrace
             // has no lock functions, so this also shows that CEntityListAll needs none of its
             // type.
             Header<CTrace> th;
             CTrace t1(&th), t2(&th);
             VUZ::CEntityListAll<CTrace> traces(&th);
             EXPECT_EQ(traces.Size(), 2);
             EXPECT_EQ(traces[1], &t2);
         }},
    });
}

TEST(EntityLists, ObjectLists)
{
    WarningCatcher warnings;
    RunCases({
        {"New on a temporary list: in no class list, deleted with the list",
         [] {
             const int p0 = Points();
             const int d0 = fake::g_destroyed;
             {
                 // With 1 the list is temporary and owns what New makes; p must not be deleted by
                 // the case.
                 VUZ::CZPK_ObjectList<CPointSet> list(1);
                 CPointSet* p = list.New();
                 EXPECT_EQ(Points(), p0);
                 EXPECT_EQ(list.m_count, 1);
                 EXPECT_EQ(list.GetFirst(), p);
             }
             EXPECT_EQ(fake::g_destroyed - d0, 1);
         }},
        {"New on a lasting list: listed, locked until the list ends",
         [] {
             const int p0 = Points();
             CPointSet* p = nullptr;
             {
                 VUZ::CZPK_ObjectList<CPointSet> list(0);
                 p = list.New();
                 EXPECT_EQ(Points(), p0 + 1);
                 VUZ::CEntityList<CPointSet> s;
                 // The new entity is in the class list but locked, so a snapshot passes over it.
                 // Once the lasting list ends, the entity lives on unlocked, the next snapshot
                 // finds it, and the case has to delete it.
                 EXPECT_EQ(s.Size(), 0);
             }
             {
                 VUZ::CEntityList<CPointSet> s;
                 ASSERT_EQ(s.Size(), 1);
                 EXPECT_EQ(s[0], p);
             }
             delete p;
         }},
        {"GetAt then GetNext, and an index beyond",
         [] {
             // These objects live on the stack, so they are added with OBJLIST_KEEP: a mode that
             // deletes would call delete on them. The list is declared after them and ends first.
             CPointSet a(static_cast<Header<CPointSet>*>(nullptr)), b(static_cast<Header<CPointSet>*>(nullptr)),
                 c(static_cast<Header<CPointSet>*>(nullptr));
             VUZ::CZPK_ObjectList<CPointSet> list;
             for (auto* p : {&a, &b, &c})
                 list.Add(p, VUZ::OBJLIST_KEEP);
             // GetAt also places the cursor that GetNext moves on from. From index 2, the last,
             // the next is null; from index 1 further down it is &c.
             EXPECT_EQ(list.GetAt(2), &c);
             EXPECT_EQ(list.GetNext(), nullptr);
             g_warnings.clear();
             EXPECT_EQ(list.GetAt(3), nullptr);
             EXPECT_EQ(list.GetAt(-1), nullptr);
             EXPECT_EQ(g_warnings, (std::vector<std::string>{"Index out of range", "Index out of range"}));
             EXPECT_EQ(list.GetAt(1), &b);
             EXPECT_EQ(list.GetNext(), &c);
         }},
        {"PopFront of mode-1 nodes hands over the first and the list deletes the others",
         [] {
             auto* list = new VUZ::CZPK_ObjectList<CPointSet>;
             std::vector<CPointSet*> ps;
             for (int i = 0; i < 3; ++i) {
                 ps.push_back(new CPointSet(static_cast<Header<CPointSet>*>(nullptr)));
                 list->Add(ps.back(), VUZ::OBJLIST_DELETE);
             }
             EXPECT_EQ(list->GetFirst(), ps[0]);
             const int d0 = fake::g_destroyed;
             // PopFront passes ownership to the caller even for a node added with OBJLIST_DELETE.
             // Nothing is destroyed here, the list later deletes the remaining two, and ps[0] is
             // left for the case to delete.
             EXPECT_EQ(list->PopFront(), ps[0]);
             EXPECT_EQ(fake::g_destroyed, d0);
             EXPECT_EQ(list->m_count, 2);
             EXPECT_EQ(list->GetNext(), nullptr); // the cursor stood on the removed node
             delete list;
             EXPECT_EQ(fake::g_destroyed - d0, 2);
             delete ps[0];
         }},
        {"mode 0 unlocks, Clear empties and keeps the flag",
         [] {
             CPointSet p(static_cast<Header<CPointSet>*>(nullptr));
             EXPECT_NE(p.LockedBy(), nullptr);
             VUZ::CZPK_ObjectList<CPointSet> list(1);
             // The same object is added twice with different modes, so a list accepts duplicates
             // and the mode belongs to the node. The unlocking node clears the initial owner, and
             // the keeping node does not undo that.
             list.Add(&p, VUZ::OBJLIST_UNLOCK);
             list.Add(&p, VUZ::OBJLIST_KEEP);
             list.Clear();
             EXPECT_EQ(p.LockedBy(), nullptr);
             EXPECT_EQ(list.m_count, 0);
             EXPECT_EQ(list.GetFirst(), nullptr);
             EXPECT_EQ(list.IsTemporary(), 1);
         }},
    });
}

TEST(EntityLists, ThreadsNeverShareAnEntity)
{
    std::vector<CPointSet*> ps;
    for (int i = 0; i < 50; ++i) {
        ps.push_back(new CPointSet);
        ps.back()->Unlock();
    }
    // Threads can clash at the same moment, so the counter is atomic. An entity held by two
    // snapshots has one owner field, so at least one of them could read a foreign address there.
    std::atomic<int> clashes{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int k = 0; k < 1000; ++k) {
                VUZ::CEntityList<CPointSet> s;
                // The size is not checked: while other threads hold entities, a snapshot may get
                // few or none, and that is no error.
                for (int i = 0; i < s.Size(); ++i)
                    if (s[i]->LockedBy() != &s)
                        ++clashes;
            }
        });
    // The threads must be finished before owners are read and entities deleted, since their
    // snapshots point into the same 50 objects.
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(clashes, 0);
    for (auto* p : ps) {
        EXPECT_EQ(p->LockedBy(), nullptr);
        delete p;
    }
}

TEST(EntityLists, FailedSnapshotGivesBackItsLocks)
{
    FivePoints f;
    // Taken after the five sets exist and before the countdown starts, so the later comparison
    // covers the failed snapshot alone.
    const int live = VUZ::MemoryTracker.GetLiveCount();
    // Object list, entity array and the first node succeed; the second node fails.
    VUZ::SetAllocationFailureCountdown(3);
    try {
        // The constructor throws, so the destructor of s never runs. Locks already taken and
        // memory already allocated have to be given back on the throwing path itself.
        VUZ::CEntityList<CPointSet> s;
        VUZ::SetAllocationFailureCountdown(-1);
        FAIL() << "no exception";
    } catch (const VUZ::CZPK_Exception& e) {
        EXPECT_EQ(static_cast<int>(e.GetReasonCode()), 2);
    }
    // The line inside the try block is skipped when the exception comes, so the countdown is
    // switched off here too, before anything else allocates.
    VUZ::SetAllocationFailureCountdown(-1);
    for (auto* p : f.ps)
        EXPECT_EQ(p->LockedBy(), nullptr);
    EXPECT_EQ(VUZ::MemoryTracker.GetLiveCount(), live);
    // The entity-access lock was left: another thread takes a snapshot.
    int got = -1;
    // A new thread is used because a lock left held by this thread might let the same thread in
    // again and hide the mistake. If it were still held, the join would not return.
    std::thread other([&] {
        VUZ::CEntityList<CPointSet> s;
        got = s.Size();
    });
    other.join();
    // Reading got needs no further guard after the join. Five means that no entity stayed locked
    // by the failed attempt.
    EXPECT_EQ(got, 5);
}

} // namespace
