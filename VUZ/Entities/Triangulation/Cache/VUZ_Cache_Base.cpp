#include "VUZ/Entities/Triangulation/Cache/VUZ_Cache_Base.h"

#include <cstdint>
#include <mutex>

namespace VUZ {

CCache_Base::CCache_Base() : m_CenMass(Marker()), m_Min(Marker()), m_Max(Marker()) {}

namespace {

// The values are computed on first use by whichever thread asks, the render thread among them.
// A leaf lock, taken only to read or publish a value and never while one is computed (a
// computation may take the entity lock or a cache's own), keeps a reader from seeing half of a
// value; one lock of a small table per cache address, so that caches need no member for it.
std::mutex& LockOf(const void* cache)
{
    static std::mutex locks[64];
    return locks[(reinterpret_cast<std::uintptr_t>(cache) >> 6) % 64];
}

} // namespace

CPoint3f CCache_Base::GetCenMass()
{
    {
        std::lock_guard<std::mutex> lock(LockOf(this));
        if (!IsMarker(m_CenMass))
            return m_CenMass;
    }
    CPoint3f centre = Marker();
    ComputeCentreOfMass(&centre);
    std::lock_guard<std::mutex> lock(LockOf(this));
    m_CenMass = centre;
    return m_CenMass;
}

CPoint3f CCache_Base::GetMin() { return BoxCorner(&CCache_Base::m_Min); }

CPoint3f CCache_Base::GetMax() { return BoxCorner(&CCache_Base::m_Max); }

CPoint3f CCache_Base::BoxCorner(CPoint3f CCache_Base::*corner)
{
    {
        std::lock_guard<std::mutex> lock(LockOf(this));
        if (!IsMarker(this->*corner))
            return this->*corner;
    }
    CPoint3f min = Marker(), max = Marker();
    ComputeMinMaxBox(&min, &max);
    std::lock_guard<std::mutex> lock(LockOf(this));
    m_Min = min;
    m_Max = max;
    return this->*corner;
}

void CCache_Base::SetModified()
{
    std::lock_guard<std::mutex> lock(LockOf(this));
    m_CenMass = Marker();
    m_Min = Marker();
    m_Max = Marker();
}

void CCache_Base::SetMinMaxBoxModified()
{
    std::lock_guard<std::mutex> lock(LockOf(this));
    m_Min = Marker();
    m_Max = Marker();
}

void CCache_Base::SetCenOfMassModified()
{
    std::lock_guard<std::mutex> lock(LockOf(this));
    m_CenMass = Marker();
}

} // namespace VUZ
