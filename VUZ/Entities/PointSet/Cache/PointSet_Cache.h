// Derived values of a point set: centre of mass, extent, the statistics of the per-point errors
// (or velocities), and the curve and surface the points were last registered to.
//
// The remembered curve and surface are compared by address and by the entity's serial number,
// so a new entity built at a freed one's address is not taken for it.
#pragma once

#include "VUZ/Entities/Triangulation/Cache/VUZ_Cache_Base.h"
#include "VUZ/Entities/VUZ_Entity.h"
#include "VUZ/Misc/VUZ_Export.h"

#include <cstdint>

namespace VUZ {

class CPointSet;
class CNURBS_Curve;
class CNURBS_Surface;

// The reference of a point-set helper to its point set.
class VUZ_API CPointSet_Support {
public:
    explicit CPointSet_Support(CPointSet& pointSet) : m_pointSet(pointSet) {}

protected:
    CPointSet& m_pointSet;
};

class VUZ_API CPointSet_Cache : public CPointSet_Support, public CCache_Base {
public:
    // Installs its two callbacks in the point set's slots (the point set owns them).
    explicit CPointSet_Cache(CPointSet& pointSet);
    // Takes its callbacks out of the slots: the point data outlive the cache.
    ~CPointSet_Cache();

    // Statistics and the remembered curve and surface forgotten.
    void Reset();
    // A point changed: everything cleared.
    void OnModify();
    // An error or velocity changed: only the statistics.
    void OnErrorsModify();
    // (Re)installs the two callbacks, after the point data were reset.
    void InstallCallbacks();

    // Computed on first use and shown; null without a first section holding errors or velocities.
    CErrorStats* GetErrorStats();

    bool IsLastRegisteredCurve(const CNURBS_Curve* curve) const;
    void SetLastRegisteredCurve(const CNURBS_Curve* curve);
    // Surfaces are entities declared elsewhere; the check needs their entity part only.
    template <class Surface>
    bool IsLastRegisteredSurface(const Surface* surface) const
    {
        return Same(m_LastSurface, static_cast<const CEntity*>(surface));
    }
    template <class Surface>
    void SetLastRegisteredSurface(const Surface* surface)
    {
        m_LastSurface = Identity(static_cast<const CEntity*>(surface));
    }

    // Both corners (0, 0, 0) without sections; nothing written with sections but no points.
    void ComputeMinMaxBox(CPoint3f* min, CPoint3f* max) override;
    // Single-precision sum of all points over their number.
    void ComputeCentreOfMass(CPoint3f* centre) override;

private:
    struct EntityIdentity {
        const void* address = nullptr;
        uint64_t serial = 0;
    };
    static EntityIdentity Identity(const CEntity* e)
    {
        return e ? EntityIdentity{e, e->GetSerialNumber()} : EntityIdentity{};
    }
    static bool Same(const EntityIdentity& id, const CEntity* e)
    {
        const EntityIdentity other = Identity(e);
        return id.address == other.address && id.serial == other.serial;
    }

    void Init();
    void Free();

    CErrorStats* m_pErrorStats;
    EntityIdentity m_LastCurve;
    EntityIdentity m_LastSurface;
};

} // namespace VUZ
