/*
 * Keeps each layer's queue of borrowed entity pointers, oldest first, and the shared pointers to
 * the current and the recycle layer. AddEntity and RemoveEntity change the queue under the layer's
 * lock, while the counting and listing members read it under the same lock. An entity pushed out
 * by the maximum leaves the queue inside the lock and is destroyed after it. Constructors finish
 * Init, which also prepares the lock, before the layer is linked into its layer list.
 */
#include "VUZ/Entities/VUZ_Layer.h"

#include "VUZ/Misc/VUZ_Output.h"
#include "platform/win/win_sync.h"

namespace VUZ {

VUZ_INSTANTIATE_CLASS_LIST(CLayer);

// Constant initialisation puts these three in place before dynamic initialisation starts, so a
// layer built by a static object in another source finds them ready.
constinit std::atomic<CLayer*> CLayer::s_pCurrentLayer{nullptr};
constinit std::atomic<CLayer*> CLayer::s_pRecycleLayer{nullptr};
constinit std::atomic<int32_t> CLayer::s_iLayerCounter{0};

struct CLayer::Guard {
    explicit Guard(const CLayer* layer) : section(&layer->m_Lock) { VUZ::EnterCriticalSection(section); }
    ~Guard() { VUZ::LeaveCriticalSection(section); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    CRITICAL_SECTION* section;
};

CLayer::CLayer()
    : CAbstractEntity(), CParallelLinkListElement<CLayer>(&CParallelLinkListElement<CLayer>::m_GlobalListHeader,
                                                          CParallelLinkListElement<CLayer>::DeferLink{})
{
    Init();
    CParallelLinkListElement<CLayer>::LinkToList();
}

CLayer::CLayer(CParallelLinkListHeader<CLayer>* header)
    : CAbstractEntity(nullptr), CParallelLinkListElement<CLayer>(header, CParallelLinkListElement<CLayer>::DeferLink{})
{
    Init();
    CParallelLinkListElement<CLayer>::LinkToList();
}

void CLayer::Init()
{
    m_iMaxEntityCount.store(1000000000, std::memory_order_relaxed);
    CZPK_String name;
    // fetch_add returns the value before the increment, so the first layer is "Layer-000". Three
    // digits are a minimum width: number 1000 gives "Layer-1000".
    name.Format("Layer-%.3d", static_cast<int>(s_iLayerCounter.fetch_add(1)));
    SetDefaultName(name);
    m_bVisible.store(true, std::memory_order_relaxed);
    platform::win::InitializeCriticalSection(&m_Lock.section);
    Output.LayerChange();
}

CLayer::~CLayer()
{
    CLayer* self = this;
    s_pCurrentLayer.compare_exchange_strong(self, nullptr);
    // A failed exchange overwrites self with the pointer it found, so it is set again before the
    // second comparison.
    self = this;
    s_pRecycleLayer.compare_exchange_strong(self, nullptr);
    {
        // Normally empty by now; anything left must not point at a destroyed layer.
        Guard g(this);
        while (!m_Entities.IsEmpty()) {
            CEntity* e = m_Entities.GetAndPop();
            if (e && e->m_pLayer == this)
                e->m_pLayer = nullptr;
        }
        m_Entities.Reset();
    }
    platform::win::DeleteCriticalSection(&m_Lock.section);
}

void CLayer::SetCurrentLayer()
{
    s_pCurrentLayer.store(this, std::memory_order_release);
    Output.LayerChange();
}

void CLayer::SetRecycleLayer() { s_pRecycleLayer.store(this, std::memory_order_release); }

void CLayer::SetMaxEntityCount(int n) { m_iMaxEntityCount.store(n, std::memory_order_relaxed); }

int CLayer::GetEntityCount() const
{
    Guard g(this);
    return m_Entities.Count();
}

CZPK_Array<CEntity*> CLayer::GetEntities() const
{
    Guard g(this);
    // The private copy is emptied, not the layer's queue. The returned pointers are borrowed and
    // the lock ends with the call, so they hold no longer than the entities live.
    CZPK_Queue<CEntity*> copy(m_Entities);
    CZPK_Array<CEntity*> out;
    out.CheckSpace(copy.Count());
    for (int i = 0; !copy.IsEmpty(); ++i)
        out[i] = copy.GetAndPop();
    return out;
}

void CLayer::AddEntity(CEntity* entity)
{
    CEntity* evicted = nullptr;
    {
        Guard g(this);
        m_Entities.Push(entity);
        // With a maximum of 2 and A, B queued, adding C makes 3 and evicts A. One call evicts at
        // most one entity, so a layer holding 10 when its maximum drops to 5 stays at 10 with the
        // next add.
        if (m_Entities.Count() > m_iMaxEntityCount.load(std::memory_order_relaxed)) {
            evicted = m_Entities.Front();
            m_Entities.Pop();
        }
        Output.LayerChange();
    }
    // Outside the layer's lock: the destruction takes the entity-access lock.
    delete evicted;
}

void CLayer::RemoveEntity(CEntity* entity)
{
    Guard g(this);
    CZPK_Queue<CEntity*> old(m_Entities);
    m_Entities.Reset();
    while (!old.IsEmpty()) {
        CEntity* e = old.GetAndPop();
        if (e != entity)
            m_Entities.Push(e);
    }
    Output.LayerChange();
}

} // namespace VUZ
