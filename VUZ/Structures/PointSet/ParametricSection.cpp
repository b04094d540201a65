/*
 * Spaces fill-in points evenly between two points, and resamples whole sections along their own
 * polylines. CParaPoints::SetParaPoints passes each section's points to its CParametricSection,
 * Smooth evens out the evaluation parameters across the entries, and GetParaPoints writes back the
 * points found at those parameters. Smoothing leaves the stored points alone, so the results still
 * lie on the polylines that were read in. The caller must fill every slot with a section object
 * before SetParaPoints runs.
 */
#include "VUZ/Structures/PointSet/ParametricSection.h"

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Structures/PointSet/VUZ_PointSet_Base.h"
#include "VUZ/Structures/PointSet/VUZ_PointSet_Section.h"

#include <climits>

namespace VUZ {

template class CZPK_Array_Base<CParametricSection*>;
template class CZPK_Array<CParametricSection*>;

// Length 10 and distance 4 give q = 2.5 and n = 2, so the points lie at 10/3 and 20/3. As n + 1
// exceeds q, the new gaps are shorter than distance.
void CalcInFillPoints(CPoint3f& a, CPoint3f& b, float distance, CPointSet_Section* section)
{
    static constexpr const char* kFunc = "VUZ::CalcInFillPoints";
    VUZ_FRAME_BEGIN(kFunc)
    const float length = static_cast<float>(PointDistance(a, b));
    const float q = length / distance;
    // Also a NaN quotient: nothing to fill.
    if (!(q >= 1.0f))
        return;
    // Converting a float too large for int is undefined, so this test must precede the cast. A
    // distance of 0 between distinct points makes q infinite and also ends here.
    if (q >= static_cast<float>(INT_MAX))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "distance", "Parameter out of range");
    const int n = static_cast<int>(q);
    section->CheckSpace(n, PTS_DATA_PTS);
    const CPoint3f d = b - a;
    for (int i = 0; i < n; ++i)
        section->set_Pts(i, a + d * static_cast<float>(i + 1) / static_cast<float>(n + 1));
    VUZ_FRAME_END
}

CParametricSection::CParametricSection()
    : m_min_param(0.0f), m_max_param(1.0f){VUZ_FRAME_BEGIN("VUZ::CParametricSection::CParametricSection") VUZ_FRAME_END}

      CParametricSection::~CParametricSection()
{
    VUZ_FRAME_TRACE("VUZ::CParametricSection::~CParametricSection")
}

void CParametricSection::ResetSection()
{
    VUZ_FRAME_BEGIN("VUZ::CParametricSection::ResetSection")
    m_points.Reset();
    m_params.Reset();
    m_eval_params.Reset();
    VUZ_FRAME_END
}

void CParametricSection::SetPoints(const CPoint3f* points, int n)
{
    VUZ_FRAME_BEGIN("VUZ::CParametricSection::SetPoints")
    ResetSection();
    m_points.CheckSpace(n);
    m_params.CheckSpace(n);
    m_eval_params.CheckSpace(n);
    for (int i = 0; i < n; ++i)
        m_points[i] = points[i];
    m_min_param = 0.0f;
    m_max_param = 1.0f;
    if (n == 0)
        return;
    float c = 0.0f;
    m_params[0] = 0.0f;
    // Points at x = 0, 1 and 4 get running lengths 0, 1, 4 here and, divided by the total below,
    // the parameters 0, 0.25, 1.
    for (int i = 1; i < n; ++i) {
        c = static_cast<float>(c + PointDistance(m_points[i - 1], m_points[i]));
        m_params[i] = c;
    }
    const float total = c;
    for (int i = 0; i < n; ++i) {
        // Coincident points only: no length to divide by, every parameter 0.
        const float t = total == 0.0f ? 0.0f : m_params[i] / total;
        m_params[i] = t;
        m_eval_params[i] = t;
    }
    VUZ_FRAME_END
}

CPoint3f CParametricSection::GetPointAtParameter(float t) const
{
    static constexpr const char* kFunc = "VUZ::CParametricSection::GetPointAtParameter";
    const int n = m_points.Count();
    if (n == 0)
        VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, kFunc);
    // A NaN parameter counts as below the range.
    if (!(t > m_min_param))
        return m_points[0];
    if (t >= m_max_param)
        return m_points[n - 1];
    // All parameters 0: the bisection would never end.
    if (n >= 2 && m_params[n - 1] == 0.0f)
        return m_points[0];
    int lo = 0, hi = n - 1, mid = 0;
    // Bisection keeps m_params[lo] <= t < m_params[hi], which the two range checks above
    // establish. With parameters 0, 0.25, 1 and t = 0.5, mid = 1 brackets t at once and f = 0.25 /
    // 0.75 = 1/3. The strict upper comparison keeps that divisor above 0 even where repeated
    // points share a parameter.
    for (int steps = 0;; ++steps) {
        mid = (lo + hi) / 2;
        if (m_params[mid] <= t && t < m_params[mid + 1])
            break;
        // Parameters that are not numbers (points that are not) never bracket t.
        if (steps > 64)
            VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, kFunc);
        if (m_params[mid] <= t)
            lo = mid;
        else
            hi = mid;
    }
    const float f = (t - m_params[mid]) / (m_params[mid + 1] - m_params[mid]);
    return m_points[mid] * (1.0f - f) + m_points[mid + 1] * f;
}

void CParametricSection::GetPoints(CPoint3f* out) const
{
    VUZ_FRAME_BEGIN("VUZ::CParametricSection::GetPoints")
    for (int i = 0; i < m_points.Count(); ++i)
        out[i] = GetPointAtParameter(m_eval_params[i]);
    VUZ_FRAME_END
}

CParaPoints::CParaPoints(){VUZ_FRAME_BEGIN("VUZ::CParaPoints::CParaPoints") VUZ_FRAME_END}

CParaPoints::~CParaPoints()
{
    VUZ_FRAME_TRACE("VUZ::CParaPoints::~CParaPoints")
}

namespace {

CParametricSection& Entry(const CParaPoints& a, int i, const char* func)
{
    CParametricSection* p = a[i];
    if (!p)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, func, "CParaPoints", "Null Pointer");
    return *p;
}

} // namespace

// A null entry throws midway: the entries before it already hold their new points by then.
void CParaPoints::SetParaPoints(const CPointSet_Base& pointSet)
{
    static constexpr const char* kFunc = "VUZ::CParaPoints::SetParaPoints";
    const int ns = pointSet.GetNumSec();
    CheckSpace(ns);
    for (int s = 0; s < ns; ++s) {
        const CPointSet_Section& section = pointSet.GetSection(s);
        Entry(*this, s, kFunc).SetPoints(section.get_Pts(), section.GetNumPts());
    }
}

void CParaPoints::GetParaPoints(CPointSet_Base* pointSet) const
{
    static constexpr const char* kFunc = "VUZ::CParaPoints::GetParaPoints";
    const int ns = pointSet->GetNumSec();
    for (int s = 0; s < ns; ++s) {
        CPointSet_Section& section = pointSet->GetSection(s);
        const CParametricSection& entry = Entry(*this, s, kFunc);
        // The section must hold the entry's points.
        if (section.GetNumPts() < entry.GetNumPts())
            VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, kFunc);
        entry.GetPoints(section.get_Pts());
    }
}

// Entry 0 sets how many parameters are smoothed, so every other entry needs at least as many.
// Three entries with 0.1, 0.2 and 0.6 at the same index all become 0.3 after one pass. A parameter
// equal in all entries, such as the 0 of the first points, does not move.
void CParaPoints::Smooth()
{
    static constexpr const char* kFunc = "VUZ::CParaPoints::Smooth";
    VUZ_FRAME_BEGIN(kFunc)
    const int s = Count();
    if (s == 0)
        return;
    const int m = Entry(*this, 0, kFunc).m_eval_params.Count();
    CZPK_Array<float> e(s);
    for (int pass = 0; pass < 50; ++pass) {
        for (int j = 0; j < m; ++j) {
            // The old values are copied out first; averaging in place would mix neighbours already
            // updated in this pass with ones that are not.
            for (int k = 0; k < s; ++k)
                e[k] = Entry(*this, k, kFunc).m_eval_params[j];
            for (int k = 0; k < s; ++k) {
                // In double: an entry averaged with itself keeps its value exactly.
                const double sum = static_cast<double>(e[(k + s - 1) % s]) + e[k] + e[(k + 1) % s];
                Entry(*this, k, kFunc).m_eval_params[j] = static_cast<float>(sum / 3.0);
            }
        }
    }
    VUZ_FRAME_END
}

} // namespace VUZ
