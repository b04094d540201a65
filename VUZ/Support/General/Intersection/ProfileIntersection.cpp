/*
 * Cuts the polylines of a point set with a plane, keeps the crossings sorted along a direction,
 * and builds a point-in-profile test on that. CalcIntersections fills the one shared list that the
 * getters read, and IsInnerXY refills it for its own line, discarding earlier results.
 */
#include "VUZ/Support/General/Intersection/ProfileIntersection.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <algorithm>
#include <utility>

namespace VUZ {

namespace {

// Projects x - o on d in units of d's length, so d need not be normalised but must not be zero.
// With o.x = 1, x.x = 5 and d = (2, 0, 0) the result is 8 / 4 = 2.
float Parameter(const CPoint3f& x, const CPoint3f& o, const CPoint3f& d)
{
    const CPoint3f v = x - o;
    const double num = static_cast<double>(v.x) * d.x + static_cast<double>(v.y) * d.y + static_cast<double>(v.z) * d.z;
    const double den = static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y + static_cast<double>(d.z) * d.z;
    return static_cast<float>(num / den);
}

} // namespace

void CProfileIntersection::CalcIntersections(const CPointSet* profile, CPoint3f planePoint, CPoint3f planeNormal,
                                             CPoint3f direction)
{
    VUZ_FRAME_BEGIN("VUZ::CProfileIntersection::CalcIntersections")
    m_points.clear();
    if (!profile)
        return;
    for (int s = 0; s < profile->GetNumSec(); ++s) {
        const CPointSet_Section& sec = profile->GetSection(s);
        // No segment joins the last point to the first, so a closed outline has to repeat its
        // first point. Sections with fewer than two points add nothing.
        for (int k = 0; k + 1 < sec.GetNumPts(); ++k) {
            CPoint3f x;
            if (CIntersect::LineSegToPlane(sec.get_Pts(k), sec.get_Pts(k + 1), planePoint, planeNormal, &x) != 0)
                m_points.push_back(x);
        }
    }
    std::vector<std::pair<float, CPoint3f>> keyed;
    keyed.reserve(m_points.size());
    for (const CPoint3f& x : m_points)
        keyed.emplace_back(Parameter(x, planePoint, direction), x);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        m_points[i] = keyed[i].second;
    VUZ_FRAME_END
}

CPoint3f CProfileIntersection::GetIntersection(int i) const
{
    if (i < 0 || i >= GetNumIntersections()) {
        Output.Warning("Intersection request out of bounds");
        return CPoint3f(0.0f, 0.0f, 0.0f);
    }
    return m_points[static_cast<size_t>(i)];
}

bool CProfileIntersection::IsInnerXY(CPointSet* profile, CPoint3f p)
{
    VUZ_FRAME_BEGIN("VUZ::CProfileIntersection::IsInnerXY")
    CalcIntersections(profile, p, CPoint3f(0.0f, 1.0f, 0.0f), CPoint3f(1.0f, 0.0f, 0.0f));
    // The list ascends in x, so counting can stop at the first crossing not left of p. Crossings
    // at 0 and 4 give k = 1 (inside) for p.x = 1 and k = 2 (outside) for p.x = 5.
    int k = 0;
    while (k < GetNumIntersections() && p.x - m_points[static_cast<size_t>(k)].x > 0.0f)
        ++k;
    return (k % 2) == 1;
    VUZ_FRAME_END
}

} // namespace VUZ
