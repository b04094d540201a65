// Layers: names, the entity queue, eviction beyond the maximum, removal, destruction.
#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Entities/VUZ_Layer.h"
#include "VUZ/Entities/tests/entities_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

using namespace VUZ;
using namespace entities_test;

namespace {

// Checks how a CLayer queues its entities in order of arrival, destroys the oldest beyond its
// maximum, and lets go of them on removal or on its own destruction. Probes write their address
// into this set as they die, so a test can ask whether one is gone without touching it. The
// fixture clears the set before each test and afterwards deletes the probes that are not in it.
std::set<const CEntity*> g_destroyed;

// Records its own destruction.
class Probe : public CAbstractEntity {
public:
    Probe() : CAbstractEntity(nullptr) {}
    ~Probe() override { g_destroyed.insert(this); }
};

// Copies the layer's entities, front first, into a vector that compares with ==. Callers may also
// take entities off the layer while they walk the copy.
std::vector<CEntity*> Queue(const CLayer& layer)
{
    CZPK_Array<CEntity*> a = layer.GetEntities();
    std::vector<CEntity*> v;
    for (int i = 0; i < a.Count(); ++i)
        v.push_back(a[i]);
    return v;
}

class LayerTest : public ::testing::Test {
protected:
    void SetUp() override { g_destroyed.clear(); }
    // Runs after the test body has returned, so layers on its stack have already ended. Probes
    // destroyed by a layer or by the test are skipped, which prevents a second delete.
    void TearDown() override
    {
        for (CEntity* e : owned)
            if (!g_destroyed.count(e))
                delete e;
    }
    Probe* New()
    {
        Probe* p = new Probe();
        owned.push_back(p);
        return p;
    }
    // Pointers here may dangle once a layer has evicted a probe, so compare them with g_destroyed
    // before using them.
    std::vector<CEntity*> owned;
};

} // namespace

TEST_F(LayerTest, DefaultNamesCountEveryLayer)
{
    CLayer::ResetLayerNumber();
    CLayer* first = new CLayer();
    // This list must outlive the second layer, which is a member of it until deleted.
    CParallelLinkListHeader<CLayer> ownList;
    CLayer* second = new CLayer(&ownList);
    EXPECT_EQ(Str(first->GetName()), "Layer-000");
    // The second layer is in its own list and not in the class list, yet it still takes the next
    // number.
    EXPECT_EQ(Str(second->GetName()), "Layer-001");
    EXPECT_FALSE(first->IsRenamed());
    EXPECT_TRUE(first->IsVisible());
    EXPECT_EQ(first->GetMaxEntityCount(), 1000000000);
    EXPECT_TRUE(InList<CLayer>(first));
    EXPECT_FALSE(InList<CLayer>(second));
    EXPECT_FALSE(InList<CEntity>(second));
    EXPECT_EQ(ownList.m_count, 1);
    delete first;
    delete second;
    EXPECT_EQ(ownList.m_count, 0);
}

TEST_F(LayerTest, OldestEntityIsEvictedBeyondTheMaximum)
{
    CLayer layer(nullptr);
    layer.SetMaxEntityCount(2);
    Probe* a = New();
    Probe* b = New();
    Probe* c = New();
    a->SetLayer(&layer);
    b->SetLayer(&layer);
    c->SetLayer(&layer);
    // With a maximum of 2, adding c to {a, b} pushes out a, the first to arrive. The evicted
    // entity is destroyed, not just unlinked.
    EXPECT_EQ(Queue(layer), (std::vector<CEntity*>{b, c}));
    EXPECT_TRUE(g_destroyed.count(a));
    EXPECT_FALSE(g_destroyed.count(b));
    b->SetLayer(nullptr);
    c->SetLayer(nullptr);
}

TEST_F(LayerTest, LoweredMaximumShrinksOneEntityPerAddition)
{
    CLayer layer(nullptr);
    std::vector<Probe*> p;
    // All probes are made before any can die, because a later one might get a freed address and be
    // taken for destroyed.
    for (int i = 0; i < 8; ++i)
        p.push_back(New());
    for (int i = 0; i < 5; ++i)
        p[i]->SetLayer(&layer);
    layer.SetMaxEntityCount(1);
    EXPECT_EQ(layer.GetEntityCount(), 5); // nothing at once
    // Five are held and the maximum is 1: adding p[5] evicts p[0] and adding p[6] evicts p[1], so
    // the count stays at 5 both times.
    p[5]->SetLayer(&layer);
    EXPECT_EQ(layer.GetEntityCount(), 5);
    EXPECT_TRUE(g_destroyed.count(p[0]));
    p[6]->SetLayer(&layer);
    EXPECT_EQ(layer.GetEntityCount(), 5);
    EXPECT_TRUE(g_destroyed.count(p[1]));
    EXPECT_EQ(g_destroyed.size(), 2u);
    for (CEntity* e : Queue(layer))
        e->SetLayer(nullptr);
}

TEST_F(LayerTest, RemovalKeepsTheOrderAndReports)
{
    CLayer layer(nullptr);
    Probe* a = New();
    Probe* b = New();
    Probe* c = New();
    Probe* absent = New();
    for (Probe* e : {a, b, c})
        e->SetLayer(&layer);
    // Capturing starts after the three additions, so the single layer change counted below comes
    // from the removal that found nothing.
    OutputCapture out;
    layer.RemoveEntity(absent);
    EXPECT_EQ(Queue(layer), (std::vector<CEntity*>{a, b, c}));
    EXPECT_EQ(out.layerChanges, 1);
    b->SetLayer(nullptr);
    EXPECT_EQ(Queue(layer), (std::vector<CEntity*>{a, c}));
    EXPECT_EQ(b->GetLayer(), nullptr);
    // Destroying an entity takes it off its layer.
    delete a;
    EXPECT_EQ(Queue(layer), (std::vector<CEntity*>{c}));
    c->SetLayer(nullptr);
}

TEST_F(LayerTest, MovingBetweenLayersAndVisibility)
{
    CLayer one(nullptr), two(nullptr);
    Probe* e = New();
    EXPECT_TRUE(e->IsLayerVisable()); // no layer counts as visible
    e->SetLayer(&one);
    e->SetLayer(&two);
    // SetLayer takes the entity off its old layer before it joins the new one, so it is never
    // counted twice.
    EXPECT_EQ(one.GetEntityCount(), 0);
    EXPECT_EQ(two.GetEntityCount(), 1);
    two.SetVisible(false);
    EXPECT_FALSE(e->IsLayerVisable());
    e->SetLayer(nullptr);
}

// A layer destroyed with entities still on it, or while it is the current or recycle layer,
// leaves nothing pointing at it.
TEST_F(LayerTest, DestroyedLayerLeavesNoDanglingPointers)
{
    CLayer* layer = new CLayer(nullptr);
    layer->SetCurrentLayer();
    layer->SetRecycleLayer();
    Probe* e = New();
    e->SetLayer(layer);
    delete layer;
    // The probe outlives its layer, so its back pointer must have been cleared; the fixture
    // deletes the probe later.
    EXPECT_EQ(e->GetLayer(), nullptr);
    EXPECT_EQ(CLayer::GetCurrentLayer(), nullptr);
    EXPECT_EQ(CLayer::GetRecycleLayer(), nullptr);
}

// Layers still alive when the process ends are deleted by their class list; the trace frames of
// those destructors must not reach the trace list, which may have ended first.
TEST(LayerExitTest, LayersLeftAtExitEndCleanly)
{
    // The statement runs in a child process. std::exit runs static destructors but does not unwind
    // the block, so the layer is still alive when its class list ends; a crash there would not
    // give exit code 0.
    EXPECT_EXIT(
        {
            CLayer* layer = new CLayer();
            layer->SetCurrentLayer();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
