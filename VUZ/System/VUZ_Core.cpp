#include "VUZ/System/VUZ_Core.h"

#include <cstdio>
#include <unordered_map>

#include "VUZ/Entities/VUZ_Entity.h"
#include "VUZ/Misc/VUZ_MemoryTracker.h"
#include "platform/win/win_dialogs.h"

namespace VUZ {

namespace {

void DestroyAllEntities()
{
    detail::EntityAccessGuard lock;
    CParallelLinkListHeader<CEntity>& all = CParallelLinkListElement<CEntity>::m_GlobalListHeader;
    // The snapshot by address and serial number: an address the destruction frees and reuses is
    // not taken for an entity of the snapshot.
    std::unordered_map<const CEntity*, uint64_t> snapshot;
    snapshot.reserve(static_cast<std::size_t>(all.m_count));
    for (CParallelLinkListElement<CEntity>* p = all.m_pFirst; p; p = p->GetNext()) {
        CEntity* e = p->GetPtr();
        snapshot.emplace(e, e->GetSerialNumber());
    }
    for (CParallelLinkListElement<CEntity>* p = all.m_pFirst; p; p = p->GetNext())
        p->GetPtr()->SetLayer(nullptr);
    // Entities an earlier destruction took with it have left the list; what is left of the
    // snapshot always stands ahead of anything made since, which is not destroyed.
    while (CParallelLinkListElement<CEntity>* first = all.m_pFirst) {
        CEntity* e = first->GetPtr();
        auto it = snapshot.find(e);
        if (it == snapshot.end() || it->second != e->GetSerialNumber())
            break;
        snapshot.erase(it);
        delete e;
    }
}

} // namespace

void CZPK_Core::CheckMemoryStatus(const char* path)
{
    ++m_iChecks;
    m_lastPath = path ? path : "";
    DestroyAllEntities();
    const uintptr_t outstanding = MemoryTracker.GetAddressSum();
    if (outstanding != 0) {
        char text[128];
        std::snprintf(text, sizeof text, "Memory allocation mis-match detected - %d - %d...!",
                      static_cast<int>(MemoryTracker.GetLiveCount()), static_cast<int32_t>(outstanding));
        platform::win::MessageBoxA(nullptr, text, "Warning", platform::win::MB_OK);
    }
}

} // namespace VUZ
