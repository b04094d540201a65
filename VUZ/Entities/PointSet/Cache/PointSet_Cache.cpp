/*
 * Computes the extent, centre of mass and error statistics of a point set, and remembers the curve
 * and surface it was last registered to. Two callbacks placed in the point set's slots keep this
 * in step: a changed point clears everything and marks the base cache modified, while a changed
 * error or velocity drops only the statistics. The statistics are built on first request and owned
 * here.
 */
#include "VUZ/Entities/PointSet/Cache/PointSet_Cache.h"

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Cache/VUZ_Cache_Extent.h"
#include "VUZ/Misc/VUZ_Frame.h"

#include <cmath>

namespace VUZ {

CPointSet_Cache::CPointSet_Cache(CPointSet& pointSet) : CPointSet_Support(pointSet), CCache_Base()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Cache::CPointSet_Cache")
    Init();
    // Comes after Init, since a notice deletes m_pErrorStats and the pointer has to be null or
    // valid by then.
    InstallCallbacks();
    VUZ_FRAME_END
}

CPointSet_Cache::~CPointSet_Cache()
{
    // The point set's sections are freed after the cache; their notices must not reach it.
    m_pointSet.SetOnModifyCallback(nullptr);
    m_pointSet.SetOnErrorModifyCallback(nullptr);
    Free();
}

void CPointSet_Cache::InstallCallbacks()
{
    m_pointSet.SetOnModifyCallback(new CCallBack_Void<CPointSet_Cache>(this, &CPointSet_Cache::OnModify));
    m_pointSet.SetOnErrorModifyCallback(new CCallBack_Void<CPointSet_Cache>(this, &CPointSet_Cache::OnErrorsModify));
}

// Overwrites the statistics pointer without deleting it, so Free has to run first once the cache
// has been in use, as Reset does.
void CPointSet_Cache::Init()
{
    m_pErrorStats = nullptr;
    m_LastCurve = EntityIdentity{};
    m_LastSurface = EntityIdentity{};
}

void CPointSet_Cache::Free()
{
    delete m_pErrorStats;
    m_pErrorStats = nullptr;
}

void CPointSet_Cache::Reset()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Cache::Reset")
    Free();
    Init();
    VUZ_FRAME_END
}

void CPointSet_Cache::OnModify()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Cache::OnModify")
    Reset();
    SetModified();
    VUZ_FRAME_END
}

// The box, the centre and the remembered curve and surface don't depend on errors or velocities,
// so they stay.
void CPointSet_Cache::OnErrorsModify()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Cache::OnErrorsModify")
    delete m_pErrorStats;
    m_pErrorStats = nullptr;
    VUZ_FRAME_END
}

// A null curve has the empty identity, so it matches while no curve is remembered.
bool CPointSet_Cache::IsLastRegisteredCurve(const CNURBS_Curve* curve) const { return Same(m_LastCurve, curve); }

void CPointSet_Cache::SetLastRegisteredCurve(const CNURBS_Curve* curve) { m_LastCurve = Identity(curve); }

// The result belongs to the cache and is deleted on the next change of a point, error or velocity,
// so callers must not keep it across one.
CErrorStats* CPointSet_Cache::GetErrorStats()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Cache::GetErrorStats")
    if (m_pErrorStats)
        return m_pErrorStats;
    const CPointSet_Section* head = m_pointSet.GetHead();
    // Only the first section decides whether there are statistics at all.
    if (!head || (!head->get_Err() && !head->get_Vel()))
        return nullptr;

    // Each section gives its errors, else its velocities; one with neither gives nothing.
    auto values = [&](int s, int& count) -> const double* {
        const CPointSet_Section& section = m_pointSet.GetSection(s);
        count = section.GetNumPts();
        if (const double* e = section.get_Err())
            return e;
        if (const double* v = section.get_Vel())
            return v;
        // A zero count keeps the loop below from reading through the null pointer.
        count = 0;
        return nullptr;
    };
    const int sections = m_pointSet.GetNumSec();
    m_pErrorStats = ComputeErrorStatsOf(m_pointSet.GetNumPts(), [&](auto each) {
        for (int s = 0; s < sections; ++s) {
            int count = 0;
            const double* v = values(s, count);
            for (int i = 0; i < count; ++i)
                each(v[i]);
        }
    });
    return m_pErrorStats;
    VUZ_FRAME_END
}

void CPointSet_Cache::ComputeMinMaxBox(CPoint3f* min, CPoint3f* max)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Cache::ComputeMinMaxBox")
    if (m_pointSet.GetNumSec() == 0) {
        min->RawSet(CPoint3f(0.0f, 0.0f, 0.0f));
        max->RawSet(CPoint3f(0.0f, 0.0f, 0.0f));
        return;
    }
    if (m_pointSet.GetNumPts() == 0)
        return;
    // Starting from a real point needs no artificial limits; the check above guarantees that there
    // is one.
    detail::CExtentBox box(m_pointSet.get_Pts(0));
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s) {
        const CPointSet_Section& section = m_pointSet.GetSection(s);
        const CPoint3f* p = section.get_Pts();
        const int n = section.GetNumPts();
        for (int i = 0; i < n; ++i)
            box.Add(p[i]);
    }
    box.Store(min, max);
    VUZ_FRAME_END
}

void CPointSet_Cache::ComputeCentreOfMass(CPoint3f* centre)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Cache::ComputeCentreOfMass")
    float sx = 0.0f, sy = 0.0f, sz = 0.0f;
    int count = 0;
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s) {
        const CPointSet_Section& section = m_pointSet.GetSection(s);
        const CPoint3f* p = section.get_Pts();
        const int n = section.GetNumPts();
        // Single-precision sums depend on the order of adding, so visiting the points differently
        // can change the last digits.
        for (int i = 0; i < n; ++i) {
            sx += p[i].x;
            sy += p[i].y;
            sz += p[i].z;
        }
        count += n;
    }
    CPoint3f c(sx, sy, sz);
    c /= static_cast<float>(count);
    centre->RawSet(c);
    VUZ_FRAME_END
}

} // namespace VUZ
