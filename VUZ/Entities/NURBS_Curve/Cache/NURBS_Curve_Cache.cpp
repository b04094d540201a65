#include "VUZ/Entities/NURBS_Curve/Cache/NURBS_Curve_Cache.h"

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"

namespace VUZ {

CNURBS_Curve_Cache::CNURBS_Curve_Cache(CNURBS_Curve& curve) : CNURBS_Curve_Support(curve), CCache_Base()
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Cache::CNURBS_Curve_Cache")
    m_pMesh = m_pRenderMesh = nullptr;
    m_pGrevPts = nullptr;
    m_pSearchVector = nullptr;
    m_curve.GetCtrlPtArray().SetOnModifiedCallback(
        new CCallBack_Void<CNURBS_Curve_Cache>(this, &CNURBS_Curve_Cache::OnModify));
    m_curve.GetKnotVector().SetOnModifiedCallback(
        new CCallBack_Void<CNURBS_Curve_Cache>(this, &CNURBS_Curve_Cache::OnModify));
    Init();
    VUZ_FRAME_END
}

CNURBS_Curve_Cache::~CNURBS_Curve_Cache()
{
    m_curve.GetCtrlPtArray().SetOnModifiedCallback(nullptr);
    m_curve.GetKnotVector().SetOnModifiedCallback(nullptr);
    try {
        Free();
    } catch (...) {
        // Releasing what exists does not fail; a destructor must not throw either way.
    }
}

void CNURBS_Curve_Cache::Init()
{
    m_pMesh = nullptr;
    m_pRenderMesh = nullptr;
    m_pGrevPts = nullptr;
    m_pSearchVector = nullptr;
}

void CNURBS_Curve_Cache::Free()
{
    if (m_pGrevPts)
        Free1D(m_pGrevPts);
    delete m_pMesh;
    m_pMesh = nullptr;
    delete m_pRenderMesh;
    m_pRenderMesh = nullptr;
    delete m_pSearchVector;
    m_pSearchVector = nullptr;
}

void CNURBS_Curve_Cache::Reset()
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Cache::Reset")
    Free();
    Init();
    VUZ_FRAME_END
}

void CNURBS_Curve_Cache::OnModify()
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Cache::OnModify")
    Reset();
    SetModified();
    VUZ_FRAME_END
}

CPointSet* CNURBS_Curve_Cache::GetMesh()
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Cache::GetMesh")
    if (!m_pMesh) {
        // Stored before it is filled: a failed fill leaves the empty set in place.
        m_pMesh = new CPointSet(kFreeEntity);
        m_curve.Extract.CurvaturePointMesh(0.001f, 10000.0f, m_pMesh);
    }
    return m_pMesh;
    VUZ_FRAME_END
}

CPointSet* CNURBS_Curve_Cache::GetRenderMesh()
{
    if (!m_pRenderMesh) {
        m_pRenderMesh = new CPointSet(kFreeEntity);
        const CPoint3f lo = m_curve.GetMin();
        const CPoint3f hi = m_curve.GetMax();
        const CPoint3d diagonal(static_cast<double>(hi.x) - lo.x, static_cast<double>(hi.y) - lo.y,
                                static_cast<double>(hi.z) - lo.z);
        const double tolerance = 1e-5 * diagonal.Mag();
        m_curve.Extract.CurvaturePointMesh(static_cast<float>(tolerance), 10000.0f, m_pRenderMesh);
    }
    return m_pRenderMesh;
}

CClosestPointVector* CNURBS_Curve_Cache::GetSearchVector()
{
    if (!m_pSearchVector) {
        CPointSet* mesh = m_curve.Extract.GetMesh();
        if (!mesh)
            return nullptr;
        const CPointSet_Section* first = mesh->GetHead();
        const CPoint3f* pts = first ? first->get_Pts() : nullptr;
        const int count = first ? first->GetNumPts() : 0;
        m_pSearchVector = new CClosestPointVector(pts, count, 0);
    }
    return m_pSearchVector;
}

float* CNURBS_Curve_Cache::GetGrevPts()
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Cache::GetGrevPts")
    if (!m_pGrevPts) {
        const int n = m_curve.GetNumCtrl();
        float* g = nullptr;
        Alloc1D(g, n);
        const CNURBS_KnotVector& knots = m_curve.GetKnotVector();
        const int order = m_curve.GetOrder();
        const int degree = order - 1;
        const bool periodic = m_curve.IsPeriodic();
        const bool closed = m_curve.IsClosed();
        try {
            const double start = n > 0 && periodic ? m_curve.GetStartU() : 0.0;
            const double end = n > 0 && periodic ? m_curve.GetEndU() : 0.0;
            for (int i = 0; i < n; ++i) {
                float sum = 0.0f;
                for (int j = 0; j < degree; ++j)
                    sum = static_cast<float>(static_cast<double>(sum) + knots[i + j + 1]);
                float value = static_cast<float>(static_cast<double>(sum) / (order - 1));
                if (periodic) {
                    const double v = value;
                    if (start > v)
                        value = static_cast<float>(closed ? end - (start - v) : start);
                    else if (end < v)
                        value = static_cast<float>(closed ? start + (v - end) : end);
                }
                g[i] = value;
            }
        } catch (...) {
            if (g)
                Free1D(g);
            throw;
        }
        m_pGrevPts = g;
    }
    return m_pGrevPts;
    VUZ_FRAME_END
}

void CNURBS_Curve_Cache::ComputeMinMaxBox(CPoint3f* min, CPoint3f* max)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Cache::ComputeMinMaxBox")
    const CZPK_Array<CCtrlPoint>& pts = m_curve.GetCtrlPtArray();
    const CCtrlPoint& first = pts[0];
    float lo[3] = {static_cast<float>(first.x / first.w), static_cast<float>(first.y / first.w),
                   static_cast<float>(first.z / first.w)};
    float hi[3] = {lo[0], lo[1], lo[2]};
    for (int i = 0; i < pts.Count(); ++i) {
        const CCtrlPoint& p = pts[i];
        const double c[3] = {p.x / p.w, p.y / p.w, p.z / p.w};
        for (int k = 0; k < 3; ++k) {
            if (static_cast<double>(lo[k]) > c[k])
                lo[k] = static_cast<float>(c[k]);
            else if (static_cast<double>(hi[k]) < c[k])
                hi[k] = static_cast<float>(c[k]);
        }
    }
    min->RawSet(CPoint3f(lo[0], lo[1], lo[2]));
    max->RawSet(CPoint3f(hi[0], hi[1], hi[2]));
    VUZ_FRAME_END
}

void CNURBS_Curve_Cache::ComputeCentreOfMass(CPoint3f* centre)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Cache::ComputeCentreOfMass")
    const CZPK_Array<CCtrlPoint>& pts = m_curve.GetCtrlPtArray();
    CPoint3d sum(0.0, 0.0, 0.0);
    for (int i = 0; i < pts.Count(); ++i)
        sum += pts[i].GetCartesianPt();
    sum /= static_cast<double>(pts.Count());
    centre->RawSet(CPoint3f(sum));
    VUZ_FRAME_END
}

} // namespace VUZ
