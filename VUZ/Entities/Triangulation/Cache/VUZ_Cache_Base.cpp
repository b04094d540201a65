#include "VUZ/Entities/Triangulation/Cache/VUZ_Cache_Base.h"

namespace VUZ {

CCache_Base::CCache_Base() : m_CenMass(Marker()), m_Min(Marker()), m_Max(Marker()) {}

CPoint3f CCache_Base::GetCenMass()
{
    if (IsMarker(m_CenMass))
        ComputeCentreOfMass(&m_CenMass);
    return m_CenMass;
}

CPoint3f CCache_Base::GetMin()
{
    if (IsMarker(m_Min))
        ComputeMinMaxBox(&m_Min, &m_Max);
    return m_Min;
}

CPoint3f CCache_Base::GetMax()
{
    if (IsMarker(m_Max))
        ComputeMinMaxBox(&m_Min, &m_Max);
    return m_Max;
}

void CCache_Base::SetModified()
{
    m_CenMass = Marker();
    m_Min = Marker();
    m_Max = Marker();
}

void CCache_Base::SetMinMaxBoxModified()
{
    m_Min = Marker();
    m_Max = Marker();
}

void CCache_Base::SetCenOfMassModified() { m_CenMass = Marker(); }

} // namespace VUZ
