#include "VUZ/Entities/NURBS_Curve/Extract/NURBS_Curve_Extract.h"

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"

namespace VUZ {

void CNURBS_Curve_Extract::CurvaturePointMesh(float chordal_tol, float max_chord_length, CPointSet* pCurvaturePts) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Extract::CurvaturePointMesh")
    m_curve.Validate();
    if (!pCurvaturePts)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CNURBS_Curve_Extract::CurvaturePointMesh", "pCurvaturePts", "Null Pointer");
    if (!IsPointSetObject(pCurvaturePts))
        VUZ_THROW_P(ZPK_INVALID_POINTER, "VUZ::CNURBS_Curve_Extract::CurvaturePointMesh", "pCurvaturePts", "Invalid Pointer");
    if (!(chordal_tol > 0.0f))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, "VUZ::CNURBS_Curve_Extract::CurvaturePointMesh", "chordal_tol",
                    "chordal_tol must be greater than 0");
    if (!(max_chord_length > 0.0f))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, "VUZ::CNURBS_Curve_Extract::CurvaturePointMesh", "max_chord_length",
                    "max_chord_length must be greater than 0");

    const double start = m_curve.GetStartU();
    const double end = m_curve.GetEndU();
    CZPK_Array<float> params;
    m_curve.Analyse.ComputeCurvatureVector(chordal_tol, max_chord_length, start, end, &params);
    const int k = params.Count();

    pCurvaturePts->CheckSpace(1, k, PTS_DATA_PTS | PTS_DATA_CUV);
    if (static_cast<double>(params[0]) < start || static_cast<double>(params[k - 1]) > end)
        Output.Error("Knot vector overrun");
    CPointSet_Section& section = pCurvaturePts->GetSection(0);
    {
        // One notice for the whole fill.
        CHaltUpdate halt;
        for (int i = 0; i < k; ++i) {
            section.set_Pts(i, m_curve.Analyse.ComputePoint(params[i]));
            section.set_CUV(i, CPoint2f(params[i], 0.0f));
        }
    }
    pCurvaturePts->Cache.OnModify();
    VUZ_FRAME_END
}

CPointSet* CNURBS_Curve_Extract::GetMesh() const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Extract::GetMesh")
    return m_curve.Cache.GetMesh();
    VUZ_FRAME_END
}

CPointSet* CNURBS_Curve_Extract::GetRenderMesh() const { return m_curve.Cache.GetRenderMesh(); }

} // namespace VUZ
