#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

#include <climits>

namespace VUZ {

bool CNURBS_Surface_Analyse::IsClosedInU() const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Analyse::IsClosedInU")
    m_surface.Validate();
    const double su = m_surface.GetStartU(), eu = m_surface.GetEndU();
    const double sv = m_surface.GetStartV(), ev = m_surface.GetEndV();
    const double vm = sv + 0.5 * (ev - sv), um = su + 0.5 * (eu - su);
    const float dU = (ComputePointAtUV(su, vm, nullptr) - ComputePointAtUV(eu, vm, nullptr)).Mag();
    const float dV = (ComputePointAtUV(um, sv, nullptr) - ComputePointAtUV(um, ev, nullptr)).Mag();
    return dV > dU;
    VUZ_FRAME_END
}

bool CNURBS_Surface_Analyse::IsPointOnEdge(int ctrlPtIndex) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Analyse::IsPointOnEdge")
    m_surface.Validate();
    const int nu = m_surface.GetNumCtrlU(), nv = m_surface.GetNumCtrlV();
    if (ctrlPtIndex < 0 || ctrlPtIndex > nu * nv - 1)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "ctrlPtIndex", "Parameter out of range");
    return ctrlPtIndex < nu || ctrlPtIndex >= (nv - 1) * nu || ctrlPtIndex % nu == 0 || (ctrlPtIndex + 1) % nu == 0;
    VUZ_FRAME_END
}

int CNURBS_Surface_Analyse::GetApproxSize() const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Analyse::GetApproxSize")
    const long long bytes = static_cast<long long>(m_surface.GetApproxSize()) + static_cast<long long>(sizeof(CNURBS_Surface));
    return bytes > INT_MAX ? INT_MAX : static_cast<int>(bytes);
    VUZ_FRAME_END
}

} // namespace VUZ
