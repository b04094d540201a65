// Entity root, abstract and support entities: lock protocol, lists, meta data, copies, children.
#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Entities/VUZ_Entity.h"
#include "VUZ/Misc/VUZ_MemoryTracker.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"
#include "VUZ/Entities/tests/entities_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

using namespace VUZ;
using namespace entities_test;

namespace {

// The owner value of an entity still held by its creator. It is only compared, never followed, and
// differs from null (unlocked) and from the address of a snapshot that holds the entity.
const void* const kCreator = reinterpret_cast<const void*>(-1);

template <class T>
bool InSnapshot(const CEntityList<T>& list, const T* e)
{
    for (int i = 0; i < list.Size(); ++i)
        if (list[i] == e)
            return true;
    return false;
}

} // namespace

TEST(EntityRoot, NewEntityIsHeldByItsCreatorUntilUnlocked)
{
    CEntity* e = new CEntity();
    EXPECT_EQ(e->LockedBy(), kCreator);
    EXPECT_EQ(e->GetLayer(), nullptr);
    {
        // A snapshot takes only entities it can lock. This one still has its creator's lock, so it
        // is passed over and the lock is left as it was.
        CEntityList<CEntity> snapshot;
        EXPECT_FALSE(InSnapshot(snapshot, e));
        EXPECT_EQ(e->LockedBy(), kCreator);
    }
    e->Unlock();
    {
        // Once unlocked, the entity is taken and the snapshot's own address becomes the lock
        // owner. The end of the block destroys the snapshot, which releases the lock.
        CEntityList<CEntity> snapshot;
        EXPECT_TRUE(InSnapshot(snapshot, e));
        EXPECT_EQ(e->LockedBy(), &snapshot);
    }
    EXPECT_EQ(e->LockedBy(), nullptr);
    delete e;
}

TEST(EntityRoot, CreatorOnlyUnlockLeavesASnapshotsLock)
{
    CEntity* e = new CEntity();
    // Returns true only when the creator's lock was there to release. With a snapshot as owner, or
    // no owner at all, it returns false and changes nothing.
    EXPECT_TRUE(e->UnlockIfCreator());
    EXPECT_EQ(e->LockedBy(), nullptr);
    {
        CEntityList<CEntity> snapshot;
        ASSERT_EQ(e->LockedBy(), &snapshot);
        // A second unlock by the creator while the snapshot holds it: the snapshot keeps it.
        EXPECT_FALSE(e->UnlockIfCreator());
        EXPECT_EQ(e->LockedBy(), &snapshot);
    }
    EXPECT_EQ(e->LockedBy(), nullptr);
    EXPECT_FALSE(e->UnlockIfCreator());
    EXPECT_EQ(e->LockedBy(), nullptr);
    delete e;
}

TEST(EntityRoot, MetaDataRules)
{
    CEntity e(nullptr);
    const char data[] = "abcdef";
    // The size is the caller's: 6 leaves out the terminating NUL of the array. For a plain entity
    // the approximate size is just this block.
    e.SetMetaData(data, 6);
    ASSERT_NE(e.GetMetaData(), nullptr);
    EXPECT_NE(e.GetMetaData(), static_cast<const void*>(data)); // own block
    EXPECT_EQ(e.GetMetaDataSize(), 6);
    EXPECT_EQ(std::memcmp(e.GetMetaData(), "abcdef", 6), 0);
    EXPECT_EQ(e.GetApproxSize(), 6);

    void* block = e.GetMetaData();
    e.SetMetaData(nullptr, 3); // null data: the block stays
    EXPECT_EQ(e.GetMetaData(), block);
    EXPECT_EQ(e.GetMetaDataSize(), 6);

    // No size is passed, so the source must be at least as long as the block. Here 6 bytes are
    // copied and the rest is ignored.
    e.UpdateMetaData("XYZXYZ-too-long"); // as many bytes as the block holds
    EXPECT_EQ(std::memcmp(e.GetMetaData(), "XYZXYZ", 6), 0);
    EXPECT_EQ(e.GetMetaDataSize(), 6);

    // Unlike null data, a size of 0 does drop the existing block.
    e.SetMetaData(data, 0); // size 0: no block at all
    EXPECT_EQ(e.GetMetaData(), nullptr);
    EXPECT_EQ(e.GetMetaDataSize(), 0);

    e.UpdateMetaData(data); // nothing to copy into
    EXPECT_EQ(e.GetMetaData(), nullptr);

    e.SetMetaData(data, 2);
    e.DeleteMetaData();
    EXPECT_EQ(e.GetMetaData(), nullptr);
    EXPECT_EQ(e.GetMetaDataSize(), 0);
}

TEST(EntityRoot, ChildEntities)
{
    CEntity parent(nullptr);
    // A deliberately meaningless non-null start value: with no children the call has to overwrite
    // it with null, not merely leave it alone.
    CEntity** children = reinterpret_cast<CEntity**>(&parent); // must be replaced
    int count = -1;
    parent.GetChildEnts(children, &count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(children, nullptr);

    CEntity* a = new CEntity(nullptr);
    CEntity* b = new CEntity(nullptr);
    parent.Adopt(a);
    parent.Adopt(b);
    // Counted after both children exist, so the only change the next call can cause is the array
    // it allocates.
    const int32_t live = MemoryTracker.GetLiveCount();
    parent.GetChildEnts(children, &count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(children[0], a);
    EXPECT_EQ(children[1], b);
    EXPECT_EQ(MemoryTracker.GetLiveCount(), live + 1); // the caller's array is tracked
    // The caller owns the array but not the entities in it. Only the array is released here; the
    // parent deletes the children, which is why they are on the heap.
    Free1D(children);
    EXPECT_EQ(MemoryTracker.GetLiveCount(), live);
    // The children die with the parent.
}

TEST(EntityRoot, OwnNameFlag)
{
    CEntity e(nullptr);
    EXPECT_FALSE(e.IsRenamed());
    EXPECT_EQ(e.GetName().Length(), 0);
    e.SetName("Preparation");
    EXPECT_TRUE(e.IsRenamed());
    EXPECT_EQ(Str(e.GetName()), "Preparation");

    CLayer::ResetLayerNumber();
    // A layer numbers itself even when constructed with a null list, but an automatic name does
    // not count as renamed; only SetName sets that flag.
    CLayer layer(nullptr);
    EXPECT_EQ(Str(layer.GetName()), "Layer-000");
    EXPECT_FALSE(layer.IsRenamed());
}

TEST(EntityRoot, ListsAndTrackerPerConstructor)
{
    const int entities = ListCount<CEntity>();
    const int32_t live = MemoryTracker.GetLiveCount();
    {
        // The null form stays off the list but is still registered with the memory tracker, hence
        // live + 1 until the block ends.
        CEntity plain(nullptr);
        EXPECT_FALSE(InList<CEntity>(&plain));
        EXPECT_EQ(ListCount<CEntity>(), entities);
        EXPECT_EQ(MemoryTracker.GetLiveCount(), live + 1);
    }
    EXPECT_EQ(MemoryTracker.GetLiveCount(), live);

    // The default constructor joins the list of each level of the class, here CEntity and
    // CAbstractEntity, but not that of the sibling class. The cast below serves only to compare
    // addresses.
    CAbstractEntity* a = new CAbstractEntity();
    EXPECT_TRUE(InList<CEntity>(a));
    EXPECT_TRUE(InList<CAbstractEntity>(a));
    EXPECT_FALSE(InList<CSupportEntity>(reinterpret_cast<CSupportEntity*>(a)));
    delete a;
    EXPECT_FALSE(InList<CEntity>(a));
    EXPECT_FALSE(InList<CAbstractEntity>(a));

    const int supports = ListCount<CSupportEntity>();
    CSupportEntity* s = new CSupportEntity(nullptr);
    EXPECT_EQ(ListCount<CEntity>(), entities);
    EXPECT_EQ(ListCount<CSupportEntity>(), supports);
    delete s;
    EXPECT_EQ(ListCount<CEntity>(), entities);
    EXPECT_EQ(ListCount<CSupportEntity>(), supports);

    CSupportEntity* listed = new CSupportEntity();
    EXPECT_TRUE(InList<CEntity>(listed));
    EXPECT_TRUE(InList<CSupportEntity>(listed));
    delete listed;
    EXPECT_EQ(ListCount<CSupportEntity>(), supports);
    EXPECT_EQ(MemoryTracker.GetLiveCount(), live);
}

// A copy is a new object: its own lists, lock, registration and meta-data block.
TEST(EntityRoot, CopiesAreNewEntities)
{
    // Both totals have to return to these values. The sum can expose a wrong pair of registrations
    // that leaves the count balanced.
    const int32_t live = MemoryTracker.GetLiveCount();
    const uintptr_t sum = MemoryTracker.GetAddressSum();
    CLayer::ResetLayerNumber();
    CLayer* layer = new CLayer();
    layer->Unlock();
    {
        CAbstractEntity source;
        source.SetName("source");
        source.SetMetaData("meta", 4);
        source.SetLayer(layer);
        source.SetWindowHandle(platform::win::CreateWindowHandle());
        // Without this the snapshot on the next line would skip the source, and the copy would not
        // be made from an entity locked by someone else.
        source.Unlock();
        // Declared after the source, so it is destroyed first and releases the lock while the
        // source still exists.
        CEntityList<CAbstractEntity> held; // a snapshot holds the source while it is copied
        ASSERT_EQ(source.LockedBy(), &held);

        // Name, renamed flag and meta data come across, the last in a block of its own. Lock,
        // layer and window do not: sharing the window handle would have two entities destroy the
        // same window. The layer therefore still counts one entity.
        CAbstractEntity copy(source);
        EXPECT_EQ(copy.LockedBy(), kCreator);
        EXPECT_EQ(copy.GetLayer(), nullptr);
        EXPECT_EQ(copy.GetWindowHandle(), nullptr);
        EXPECT_TRUE(InList<CEntity>(&copy));
        EXPECT_TRUE(InList<CAbstractEntity>(&copy));
        EXPECT_EQ(Str(copy.GetName()), "source");
        EXPECT_TRUE(copy.IsRenamed());
        ASSERT_NE(copy.GetMetaData(), nullptr);
        EXPECT_NE(copy.GetMetaData(), source.GetMetaData());
        EXPECT_EQ(std::memcmp(copy.GetMetaData(), "meta", 4), 0);
        EXPECT_EQ(layer->GetEntityCount(), 1);

        // Assignment takes the data and keeps the target's own object state.
        CAbstractEntity target;
        // Gives the target a smaller block first, so the assignment has to replace 2 bytes with 4.
        target.SetMetaData("xy", 2);
        target = source;
        EXPECT_EQ(target.LockedBy(), kCreator);
        EXPECT_EQ(target.GetLayer(), nullptr);
        EXPECT_EQ(target.GetMetaDataSize(), 4);
        EXPECT_NE(target.GetMetaData(), source.GetMetaData());
        EXPECT_EQ(Str(target.GetName()), "source");
        source.SetLayer(nullptr);
    }
    delete layer;
    EXPECT_EQ(MemoryTracker.GetLiveCount(), live);
    EXPECT_EQ(MemoryTracker.GetAddressSum(), sum);
}

TEST(EntityRoot, WindowIsDestroyedWithTheEntity)
{
    const int windows = platform::win::GetLiveWindowCount();
    HWND w = platform::win::CreateWindowHandle();
    CEntity* e = new CEntity(nullptr);
    // The entity takes ownership of the handle: deleting it destroys the window, so the caller
    // must not.
    e->SetWindowHandle(w);
    EXPECT_EQ(e->GetWindowHandle(), w);
    delete e;
    EXPECT_FALSE(platform::win::IsWindow(w));
    EXPECT_EQ(platform::win::GetLiveWindowCount(), windows);
}

TEST(EntityRoot, CoreDumpWritesTwoLines)
{
    CEntity e(nullptr);
    e.SetName("Crown 36");
    const std::string path = ::testing::TempDir() + "entity_core_dump.txt";
    e.CoreDump(path.c_str());
    std::ifstream in(path);
    std::string first, second, third;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, "Object name: Crown 36");
    EXPECT_EQ(second, "No debugging information available for this object");
    EXPECT_FALSE(std::getline(in, third));
    std::remove(path.c_str());
    e.CoreDump("/nonexistent-folder/dump.txt"); // nothing, no failure
}

// Entities built on one thread while another takes snapshots: a snapshot only ever holds entities
// it locked itself, never one still being built (those carry their creator's lock from the start).
TEST(EntityRoot, SnapshotsNeverTakeEntitiesUnderConstruction)
{
    std::atomic<bool> done{false};
    // A plain int is enough: only the snapshot thread writes it, and it is read after the join.
    int wrongOwner = 0;
    std::thread snapshots([&] {
        while (!done.load()) {
            // Built and destroyed on each pass, so its locks are released before the next one is
            // taken.
            CEntityList<CAbstractEntity> list;
            for (int i = 0; i < list.Size(); ++i)
                if (list[i]->LockedBy() != &list)
                    ++wrongOwner;
        }
    });
    for (int i = 0; i < 3000; ++i) {
        // Never unlocked, so no snapshot may take it at any moment up to the delete. If one did,
        // the owner read below would be the snapshot's address.
        CAbstractEntity* e = new CAbstractEntity();
        EXPECT_EQ(e->LockedBy(), kCreator);
        delete e;
    }
    done.store(true);
    // The flag must be set before this, or the loop would not end and the join would wait forever.
    snapshots.join();
    EXPECT_EQ(wrongOwner, 0);
}
