// The model entities made while a test runs: gathered from the global entity list against a
// snapshot taken at construction, and deleted when the test's scope ends.
#pragma once

#include "VUZ/Entities/VUZ_RealEntity.h"

#include <set>
#include <vector>

namespace vuz_test {

// Whether the entity still carries its maker's lock. While a viewport draws, a frame's snapshot
// may lock any unlocked entity for a moment, so "unlocked" is asked this way.
inline bool HeldByCreator(const VUZ::CEntity* e) { return e->LockedBy() == reinterpret_cast<const void*>(-1); }

inline std::set<VUZ::CRealEntity*> AllEntities()
{
    std::set<VUZ::CRealEntity*> all;
    for (auto* p = VUZ::CParallelLinkListElement<VUZ::CRealEntity>::m_GlobalListHeader.m_pFirst; p; p = p->GetNext())
        all.insert(p->GetPtr());
    return all;
}

struct NewEntities {
    std::set<VUZ::CRealEntity*> before = AllEntities();
    std::vector<VUZ::CRealEntity*> made;

    // In list order.
    std::vector<VUZ::CRealEntity*>& Collect()
    {
        made.clear();
        for (auto* p = VUZ::CParallelLinkListElement<VUZ::CRealEntity>::m_GlobalListHeader.m_pFirst; p;
             p = p->GetNext())
            if (!before.count(p->GetPtr()))
                made.push_back(p->GetPtr());
        return made;
    }
    template <class T>
    std::vector<T*> Of()
    {
        std::vector<T*> out;
        for (VUZ::CRealEntity* e : Collect())
            if (T* t = dynamic_cast<T*>(e))
                out.push_back(t);
        return out;
    }
    ~NewEntities()
    {
        for (VUZ::CRealEntity* e : Collect())
            delete e;
    }
};

} // namespace vuz_test
