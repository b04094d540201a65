// Layers group entities for display and deletion. Each keeps its entities oldest first under a
// lock of its own and destroys its oldest entity when a new one takes it beyond its maximum (the
// recycle layer keeps the last deleted entities this way).
//
// Lock order: the entity-access lock before a layer's lock. An evicted entity is destroyed after
// the layer's lock is left.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Queue.h"

#include <atomic>
#include <cstdint>

namespace VUZ {

class CLayer;
VUZ_EXTERN_CLASS_LIST(CLayer);

class VUZ_API CLayer : public CAbstractEntity, public CParallelLinkListElement<CLayer> {
public:
    // In every entity list and the layer list; named "Layer-%.3d" from the layer counter.
    CLayer();
    // In the given layer list only (none for null); numbered like the others.
    explicit CLayer(CParallelLinkListHeader<CLayer>* header);
    // Entities still on the layer are left on no layer; a current or recycle layer stops being one.
    ~CLayer() override;
    CLayer(const CLayer&) = delete;
    CLayer& operator=(const CLayer&) = delete;

    void SetCurrentLayer();
    static CLayer* GetCurrentLayer() { return s_pCurrentLayer.load(std::memory_order_acquire); }
    void SetRecycleLayer();
    static CLayer* GetRecycleLayer() { return s_pRecycleLayer.load(std::memory_order_acquire); }
    // Restarts the default names at Layer-000.
    static void ResetLayerNumber() { s_iLayerCounter.store(0); }

    // Nothing is evicted until the next AddEntity.
    void SetMaxEntityCount(int n);
    int GetMaxEntityCount() const { return m_iMaxEntityCount.load(std::memory_order_relaxed); }
    void SetVisible(bool visible) { m_bVisible.store(visible, std::memory_order_relaxed); }
    bool IsVisible() const { return m_bVisible.load(std::memory_order_relaxed); }

    int GetEntityCount() const;
    // The entities oldest first.
    CZPK_Array<CEntity*> GetEntities() const;

    // Called by CEntity::SetLayer only, which keeps the entity's layer and the queues in step.
    // Appends the entity; beyond the maximum the oldest one is taken out and destroyed.
    void AddEntity(CEntity* entity);
    // Takes out every occurrence of the entity; the others keep their order.
    void RemoveEntity(CEntity* entity);

private:
    struct Guard;
    void Init();

    std::atomic<int32_t> m_iMaxEntityCount;
    CZPK_Queue<CEntity*> m_Entities; // borrowed, oldest first
    mutable CRITICAL_SECTION m_Lock;
    std::atomic<bool> m_bVisible;

    static std::atomic<CLayer*> s_pCurrentLayer;
    static std::atomic<CLayer*> s_pRecycleLayer;
    static std::atomic<int32_t> s_iLayerCounter;
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CLayer, "class VUZ::CLayer")
