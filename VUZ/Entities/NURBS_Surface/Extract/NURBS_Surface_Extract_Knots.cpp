/*
 * Copies one of the surface's two knot vectors into an array supplied by the caller. Both entry
 * points share one helper, which validates the surface and rejects a null array before it empties
 * anything, so a call refused there leaves the array as it was.
 */
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

namespace VUZ {

namespace {

// The array emptied (block freed, memory step back to 100), then every knot in stored order.
void CopyKnots(const CNURBS_Surface& surface, const CNURBS_KnotVector& knots, CZPK_Array<double>* out,
               const char* where, const char* name)
{
    surface.Validate();
    if (!out)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, where, name, "Null Pointer");
    out->Reset();
    out->CheckSpace(knots.Count());
    // Repeated knots stay repeated: 0 0 0 1 1 1 gives six entries.
    for (int i = 0; i < knots.Count(); ++i)
        (*out)[i] = knots[i];
}

} // namespace

void CNURBS_Surface_Extract::KnotVectorU(CZPK_Array<double>* pKnotsU) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Extract::KnotVectorU")
    CopyKnots(m_surface, m_surface.GetKnotVectorU(), pKnotsU, vuz_frame_name_, "pKnotsU");
    VUZ_FRAME_END
}

void CNURBS_Surface_Extract::KnotVectorV(CZPK_Array<double>* pKnotsV) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Extract::KnotVectorV")
    CopyKnots(m_surface, m_surface.GetKnotVectorV(), pKnotsV, vuz_frame_name_, "pKnotsV");
    VUZ_FRAME_END
}

} // namespace VUZ
