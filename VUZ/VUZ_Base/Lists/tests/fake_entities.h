// A small entity tree with what the list templates rely on: the root with its class list and
// parent/child part, one real level, one drawable kind with a class list of its own and render
// hooks, a lockless trace object. Kept out of namespace VUZ so it never meets the real classes.
#pragma once

#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace fake {

struct CLayer {
    bool visible = true;
};

inline std::atomic<int> g_destroyed{0};
inline std::atomic<int> g_traceDestroyed{0};

class CEntity : public VUZ::CParallelLinkListElement<CEntity>, public VUZ::CParentChildLinkListElement<CEntity> {
public:
    // Owner and layer hold their first values before the object is reachable through the list.
    CEntity() : VUZ::CParallelLinkListElement<CEntity>(&m_GlobalListHeader, DeferLink{}) { LinkToList(); }
    explicit CEntity(void*) : VUZ::CParallelLinkListElement<CEntity>(nullptr) {}
    ~CEntity() override { ++g_destroyed; }

    void Unlock() { m_owner = nullptr; }
    const void* LockedBy() const { return m_owner; }
    bool IsLayerVisable() const { return !m_layer || m_layer->visible; }
    void SetLayer(CLayer* layer) { m_layer = layer; }

private:
    friend struct VUZ::detail::EntityListAccess;
    void Lock(const void* owner) { m_owner = owner; }

    const void* m_owner = reinterpret_cast<const void*>(-1);
    CLayer* m_layer = nullptr;
};

class CRealEntity : public CEntity, public VUZ::CParallelLinkListElement<CRealEntity> {
public:
    CRealEntity() = default;
    explicit CRealEntity(void* p) : CEntity(p), VUZ::CParallelLinkListElement<CRealEntity>(nullptr) {}
    bool IsSelected() const { return m_selected; }
    void Select(bool on) { m_selected = on; }
    virtual void Render() {}

private:
    bool m_selected = false;
};

class CPointSet : public CRealEntity,
                  public VUZ::CRenderCallbacks<CPointSet>,
                  public VUZ::CParallelLinkListElement<CPointSet> {
public:
    CPointSet() : m_name(MakeName(GetNextEntityNumber())) {}
    explicit CPointSet(VUZ::CParallelLinkListHeader<CPointSet>* header)
        : CRealEntity(nullptr), VUZ::CParallelLinkListElement<CPointSet>(header)
    {}
    void Render() override { Static(this); }

    int GetNextEntityNumber() { return VUZ::CParallelLinkListElement<CPointSet>::GetNextEntityNumber(); }
    const std::string& Name() const { return m_name; }

private:
    static std::string MakeName(int n)
    {
        char buf[32];
        std::snprintf(buf, sizeof buf, "Points-%.3d", n);
        return buf;
    }
    std::string m_name;
};

// Trace objects: a class list of their own, no lock, never deleted through a list.
class CTrace : public VUZ::CParallelLinkListElement<CTrace> {
public:
    CTrace() = default;
    explicit CTrace(VUZ::CParallelLinkListHeader<CTrace>* header) : VUZ::CParallelLinkListElement<CTrace>(header) {}
    virtual ~CTrace() { ++g_traceDestroyed; }
};

} // namespace fake

template <>
struct VUZ::LinkListDeletesObjects<fake::CTrace> : std::false_type {};
template <>
inline constexpr bool VUZ::ObjectListCanCreate<fake::CPointSet> = true;
