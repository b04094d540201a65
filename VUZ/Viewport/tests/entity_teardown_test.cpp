// Entities deleted on one thread while frames are drawn on another: every entity class leaves the
// drawn list before any part of its own goes, so no frame draws an entity being destroyed.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/System/tests/shell_app.h"
#include "VUZ/Viewport/VUZ_Annotation.h"
#include "VUZ/Viewport/VUZ_Viewport.h"

using namespace VUZ;

namespace {

// Set on the deleting thread: its next layer change waits until the test lets it go on. The first
// one of a deletion is the base destructor taking the entity off its layer, when every part of the
// entity's own class has gone.
thread_local bool t_pauseAtLayerChange = false;

// One deletion held at that point; ending the hold lets it finish.
class DeletionHeld {
public:
    explicit DeletionHeld(CRealEntity* entity)
    {
        Reset();
        m_thread = std::thread([entity] {
            t_pauseAtLayerChange = true;
            delete entity;
        });
    }
    ~DeletionHeld()
    {
        {
            std::lock_guard<std::mutex> lock(s_lock);
            s_resume = true;
            s_changed.notify_all();
        }
        m_thread.join();
    }
    DeletionHeld(const DeletionHeld&) = delete;
    DeletionHeld& operator=(const DeletionHeld&) = delete;

    bool WaitHeld()
    {
        std::unique_lock<std::mutex> lock(s_lock);
        return s_changed.wait_for(lock, std::chrono::seconds(30), [] { return s_held; });
    }

    // The layer-change hook of the output channel.
    static void OnLayerChange()
    {
        if (!t_pauseAtLayerChange)
            return;
        t_pauseAtLayerChange = false;
        std::unique_lock<std::mutex> lock(s_lock);
        s_held = true;
        s_changed.notify_all();
        s_changed.wait(lock, [] { return s_resume; });
    }

private:
    static void Reset()
    {
        std::lock_guard<std::mutex> lock(s_lock);
        s_held = s_resume = false;
    }

    std::thread m_thread;
    static inline std::mutex s_lock;
    static inline std::condition_variable s_changed;
    static inline bool s_held = false;
    static inline bool s_resume = false;
};

bool Listed(const CRealEntity* entity)
{
    CEntityListAll<CRealEntity> all;
    for (int i = 0; i < all.Size(); ++i)
        if (all[i] == entity)
            return true;
    return false;
}

struct EntityKind {
    const char* name;
    CRealEntity* (*make)();
};

template <class T>
CRealEntity* Make()
{
    return new T;
}

const EntityKind kKinds[] = {
    {"PointSet", &Make<CPointSet>},           {"LineSet", &Make<CLineSet>},
    {"Curve", &Make<CNURBS_Curve>},           {"Surface", &Make<CNURBS_Surface>},
    {"Triangulation", &Make<CTriangulation>}, {"Vector", &Make<CVector>},
    {"Transform", &Make<CTransform>},         {"HalfEdgeMesh", &Make<CTriMesh>},
    {"Annotation", &Make<CAnnotation>},
};

class EntityTeardown : public testing::TestWithParam<EntityKind> {};

} // namespace

TEST_P(EntityTeardown, OutOfTheDrawnListBeforeItsOwnPartsGo)
{
    shell_test::App app;
    ASSERT_EQ(app.Start(), 0);
    Output.InstallCallback_LayerChange(&DeletionHeld::OnLayerChange);
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        CRealEntity* entity = GetParam().make();
        entity->Unlock();
        ASSERT_TRUE(Listed(entity));
        DeletionHeld deletion(entity);
        ASSERT_TRUE(deletion.WaitHeld());
        EXPECT_FALSE(Listed(entity));
        // A frame as the render thread draws it, with the deletion under way: an entity still
        // listed here would be drawn through a class already destroyed.
        Viewport.ForceRedraw();
    }
    InstallOutputHandlers();
}

INSTANTIATE_TEST_SUITE_P(EveryKind, EntityTeardown, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<EntityKind>& info) { return std::string(info.param.name); });
