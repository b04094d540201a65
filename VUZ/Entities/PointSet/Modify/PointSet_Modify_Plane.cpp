/*
 * Trims, flattens, clamps, splits, offsets and untangles the points of a set, mostly against a
 * plane or a coordinate limit. Simple moves go through one point visitor that writes back only
 * what its callback reports as changed. Operations that drop or regroup points work per section
 * and rebuild the index order themselves. ProjectOut and ProjectBack are a pair: the second undoes
 * the first, up to rounding. Offset checks its normals across all sections before the first point
 * moves.
 */
#include "VUZ/Entities/PointSet/Modify/PointSet_Modify.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Types/VUZ_Matrix4.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace VUZ {

namespace {

// The callback gets a copy of the point and returns whether to store it, so returning false leaves
// the section unwritten. It must not add or remove points or sections, because the loops rely on
// their indices.
template <class F>
void ForEachPoint(CPointSet& ps, F&& f)
{
    for (int s = 0; s < ps.GetNumSec(); ++s) {
        CPointSet_Section& section = ps.GetSection(s);
        for (int i = 0; i < section.GetNumPts(); ++i) {
            CPoint3f p = section.get_Pts(i);
            if (f(p))
                section.set_Pts(i, p);
        }
    }
}

double SignedDistance(const CPoint3f& p, const CPlane3f& plane)
{
    return CIntersect::LineParameterOfPoint(p, plane.GetOrigin(), plane.GetNormal());
}

// Coordinate k (0 x, 1 y, 2 z) clamped from below (lower) or above; NaN compares false and stays.
void Force(CPointSet& ps, int k, float value, bool lower)
{
    // A limit of 2 from below turns 1.5 into 2 and leaves 3 alone. A coordinate equal to the limit
    // is not rewritten, and a NaN limit changes nothing.
    ForEachPoint(ps, [&](CPoint3f& p) {
        float& c = k == 0 ? p.x : (k == 1 ? p.y : p.z);
        if (lower ? c < value : c > value) {
            c = value;
            return true;
        }
        return false;
    });
}

void SetCoordinateZero(CPointSet& ps, int k)
{
    ForEachPoint(ps, [&](CPoint3f& p) {
        (k == 0 ? p.x : (k == 1 ? p.y : p.z)) = 0.0f;
        return true;
    });
}

// The radial move of the unfolding: out (+1) or back (-1) from the z axis by the depth d. On the
// axis there is no radial direction: x and y stay.
void MoveRadially(CPoint3f& p, double d, double sign)
{
    // r is taken before x changes, so both coordinates move along the old direction: (3, 4) moved
    // out by 5 has r = 5 and becomes (6, 8). Moving back by more than r carries the point through
    // the axis to the other side.
    const double r = std::sqrt(static_cast<double>(p.x) * p.x + static_cast<double>(p.y) * p.y);
    if (r == 0.0)
        return;
    p.x = static_cast<float>(p.x + sign * (p.x / r) * d);
    p.y = static_cast<float>(p.y + sign * (p.y / r) * d);
}

// Consecutive segments stay joined: the end index of one is the start index of the next. After a
// loop is cut out, the two indices of a segment need no longer be neighbours.
struct sSegment {
    int from, to;       // point indices of the ends
    int64_t a[2], b[2]; // plane coordinates of the ends
};

} // namespace

void CPointSet_Modify::TrimByPlane(const CPlane3f& plane)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::TrimByPlane")
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s) {
        // Kept points are packed towards the front in their old order. With distances -1, 2, -3,
        // 4, elements 1 and 3 go to slots 0 and 1 and the count drops by two. The write slot never
        // passes the read index, so no unread point is overwritten. Points exactly on the plane
        // stay.
        CPointSet_Section& section = m_pointSet.GetSection(s);
        const int n = section.GetNumPts();
        int kept = 0;
        for (int i = 0; i < n; ++i) {
            // A NaN distance keeps the point.
            if (SignedDistance(section.get_Pts(i), plane) < 0.0)
                continue;
            if (kept != i)
                section.CopyElement(kept, i, nullptr);
            ++kept;
        }
        if (kept < n)
            section.DecrementNumPts(n - kept);
    }
    // The index stands still after a delete, because the loop relies on the deleted section
    // leaving the set and the next one taking its place. Sections that were empty before the trim
    // go too.
    for (int s = 0; s < m_pointSet.GetNumSec();) {
        if (m_pointSet.GetSection(s).GetNumPts() == 0)
            delete &m_pointSet.GetSection(s);
        else
            ++s;
    }
    VUZ_FRAME_END
}

// The side the normal points to is kept, so reversing the normal keeps the other half.
void CPointSet_Modify::TrimByPlane(float x, float y, float z, CPoint3f normal)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::TrimByPlane")
    const CPlane3f plane(CPoint3f(x, y, z), normal);
    TrimByPlane(plane);
    VUZ_FRAME_END
}

void CPointSet_Modify::ProjectToPlane(const CPlane3f& plane)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::ProjectToPlane")
    const CPoint3f n = plane.GetNormal();
    // Stepping back t normals gives the foot of the perpendicular: for the plane z = 2 with normal
    // (0, 0, 1), the point (1, 1, 5) has t = 3 and lands on z = 2. The sum is done in double and
    // narrowed once per coordinate.
    ForEachPoint(m_pointSet, [&](CPoint3f& p) {
        const double t = SignedDistance(p, plane);
        p = CPoint3f(static_cast<float>(p.x - t * n.x), static_cast<float>(p.y - t * n.y),
                     static_cast<float>(p.z - t * n.z));
        return true;
    });
    VUZ_FRAME_END
}

void CPointSet_Modify::ProjectToPlaneXY()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::ProjectToPlaneXY")
    SetCoordinateZero(m_pointSet, 2);
    VUZ_FRAME_END
}

void CPointSet_Modify::ProjectToPlaneYZ()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::ProjectToPlaneYZ")
    SetCoordinateZero(m_pointSet, 0);
    VUZ_FRAME_END
}

void CPointSet_Modify::ProjectToPlaneZX()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::ProjectToPlaneZX")
    SetCoordinateZero(m_pointSet, 1);
    VUZ_FRAME_END
}

// A minimum passes true because it raises values lying below it; a maximum passes false. The
// method name is also pasted into the frame's text.
#define VUZ_PS_FORCE(NAME, K, LOWER)                     \
    void CPointSet_Modify::NAME(float value)             \
    {                                                    \
        VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::" #NAME) \
        Force(m_pointSet, K, value, LOWER);              \
        VUZ_FRAME_END                                    \
    }
VUZ_PS_FORCE(ForceMinX, 0, true)
VUZ_PS_FORCE(ForceMinY, 1, true)
VUZ_PS_FORCE(ForceMinZ, 2, true)
VUZ_PS_FORCE(ForceMaxX, 0, false)
VUZ_PS_FORCE(ForceMaxY, 1, false)
VUZ_PS_FORCE(ForceMaxZ, 2, false)
#undef VUZ_PS_FORCE

void CPointSet_Modify::SplitSectionsAboutPlane(const CPlane3f& plane)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::SplitSectionsAboutPlane";
    VUZ_FRAME_BEGIN(kFunc)
    if (m_pointSet.GetNumSec() != 1)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "m_pointSet.GetNumSec()", "Parameter out of range");
    CPointSet_Section& section = m_pointSet.GetSection(0);
    const int n = section.GetNumPts();
    // Runs of consecutive points on one side, as [first, end) point ranges.
    std::vector<std::pair<int, int>> runs;
    // The starting value has no effect, since the first point opens a run whatever its side. Sides
    // + + - - + give the runs [0,2), [2,4) and [4,5).
    bool side = false;
    for (int i = 0; i < n; ++i) {
        // On the plane or not a number: the negative side.
        const bool positive = SignedDistance(section.get_Pts(i), plane) > 0.0;
        if (i == 0 || positive != side)
            runs.emplace_back(i, i);
        side = positive;
        runs.back().second = i + 1;
    }
    // An empty section has no runs and also leaves here, so from this point on there are at least
    // two points and both end points can be read.
    if (runs.size() < 2) {
        Output.DebugOut("All points lie on one side of the plane!");
        return;
    }
    const unsigned long kinds = section.FindFlags();
    const bool closed = section.get_Pts(n - 1) == section.get_Pts(0);
    std::vector<std::unique_ptr<CPointSet_Section>> parts;
    auto fill = [&](std::initializer_list<std::pair<int, int>> ranges) {
        int count = 0;
        for (const auto& r : ranges)
            count += r.second - r.first;
        auto part = std::make_unique<CPointSet_Section>(count, kinds, nullptr, nullptr);
        int j = 0;
        for (const auto& r : ranges)
            for (int i = r.first; i < r.second; ++i)
                part->CopyElement(j++, i, &section);
        parts.push_back(std::move(part));
    };
    // In a closed section the first and last points coincide and so share a side, which makes the
    // number of runs odd and at least three. For runs [0,2), [2,4), [4,6) the joined part takes
    // points 4, 5, 1 and the loop below adds 2, 3.
    std::size_t first = 0, end = runs.size();
    if (closed) {
        // The first and last runs meet at the repeated point: the last run, then the first
        // without its first point.
        fill({runs.back(), {runs.front().first + 1, runs.front().second}});
        first = 1;
        end = runs.size() - 1;
    }
    for (std::size_t r = first; r < end; ++r)
        fill({runs[r]});
    // The parts were filled from this section, so it may go only after the last fill; the
    // reference must not be used afterwards.
    delete &section;
    for (const auto& part : parts)
        m_pointSet.AddSection(*part, nullptr);
    VUZ_FRAME_END
}

void CPointSet_Modify::ProjectOut()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::ProjectOut")
    ForEachPoint(m_pointSet, [](CPoint3f& p) {
        if (!(p.z < 0.0f))
            return false;
        // The point (3, 4, -5) has d = 5 and becomes (6, 8, -0.5). Keeping a tenth of the depth as
        // a negative z lets ProjectBack recognise the moved points and recover d.
        const double d = -static_cast<double>(p.z);
        MoveRadially(p, d, 1.0);
        p.z = static_cast<float>(-0.1 * d);
        return true;
    });
    VUZ_FRAME_END
}

void CPointSet_Modify::ProjectBack()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::ProjectBack")
    ForEachPoint(m_pointSet, [](CPoint3f& p) {
        if (!(p.z < 0.0f))
            return false;
        // Ten times the remaining depth restores the original one: (6, 8, -0.5) gives d = 5 and
        // returns to (3, 4, -5).
        const double d = -10.0 * p.z;
        MoveRadially(p, d, -1.0);
        p.z = static_cast<float>(-d);
        return true;
    });
    VUZ_FRAME_END
}

void CPointSet_Modify::Offset(float distance)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::Offset";
    VUZ_FRAME_BEGIN(kFunc)
    const CPointSet_Section* head = m_pointSet.GetHead();
    if (!head)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "m_pointSet.GetHead()", "Null Pointer");
    // The head section decides for the whole set: its Nms are used if present, otherwise its CNm.
    // The two kinds are never mixed within a call.
    const bool normals = head->get_Nms() != nullptr;
    // Every section with points must hold the kind in use, or nothing moves.
    bool usable = normals || head->get_CNm();
    for (int s = 0; usable && s < m_pointSet.GetNumSec(); ++s) {
        const CPointSet_Section& section = m_pointSet.GetSection(s);
        if (section.GetNumPts() > 0 && !(normals ? section.get_Nms() : section.get_CNm()))
            usable = false;
    }
    if (!usable)
        VUZ_THROW_P(ZPK_GEOMETRY_UNHANDLED_15, kFunc, "CPointSet_Modify::m_pointSet", "Point set has no normals");
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s) {
        CPointSet_Section& section = m_pointSet.GetSection(s);
        for (int i = 0; i < section.GetNumPts(); ++i) {
            const CPoint3f& nm = normals ? section.get_Nms(i) : section.get_CNm(i);
            section.set_Pts(i, section.get_Pts(i) + nm * distance);
        }
    }
    VUZ_FRAME_END
}

void CPointSet_Modify::RemoveSelfIntersections()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::RemoveSelfIntersections")
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s) {
        CPointSet_Section& section = m_pointSet.GetSection(s);
        const int n = section.GetNumPts();
        // A crossing needs a segment two places after another.
        if (n < 4)
            continue;
        CPoint3d a1, a2;
        CPoint3f c;
        {
            // A set holding just this section, so that the axes and the centre describe it alone
            // and not the whole point set.
            CPointSet work(kFreeEntity);
            work.Modify.AddSection(section, nullptr);
            CMatrix3 axes;
            work.Analyse.ComputePrincipalAxes(&axes);
            a1 = axes.GetCol(0);
            a2 = axes.GetCol(1);
            c = work.GetCenMass();
        }
        // 64-bit plane coordinates: 32 bits overflow beyond about 214.7 units from the centre.
        std::vector<int64_t> uv(static_cast<std::size_t>(2 * n));
        for (int i = 0; i < n; ++i) {
            const CPoint3f& p = section.get_Pts(i);
            // Steps of 1e-7 units, cut towards zero: 1.5 becomes 15000000. Crossings are judged in
            // the plane of the first two axes, so height along the third axis plays no part.
            uv[static_cast<std::size_t>(2 * i)] = static_cast<int64_t>(
                CIntersect::LineParameterOfPoint(p, CPoint3d(c), a1) * 1e7);
            uv[static_cast<std::size_t>(2 * i + 1)] = static_cast<int64_t>(
                CIntersect::LineParameterOfPoint(p, CPoint3d(c), a2) * 1e7);
        }
        std::vector<sSegment> segs;
        segs.reserve(static_cast<std::size_t>(n - 1));
        for (int i = 0; i + 1 < n; ++i) {
            sSegment seg{i, i + 1, {uv[2 * i], uv[2 * i + 1]}, {uv[2 * i + 2], uv[2 * i + 3]}};
            segs.push_back(seg);
        }
        bool replaced = false;
        // Written as k + 2 < size because the list shrinks during the search, and size - 2 would
        // wrap around in unsigned arithmetic once one segment is left.
        for (std::size_t k = 0; k + 2 < segs.size(); ++k) {
            // The direct neighbour is skipped, since it shares an end point with segment k.
            for (std::size_t j = k + 2; j < segs.size(); ++j) {
                if (!SegmentsCross2D(segs[k].a, segs[k].b, segs[j].a, segs[j].b))
                    continue;
                // Segment k keeps its start and takes over the end of segment j, and everything
                // after k up to j goes. If 0-1 crosses 3-4 in a six-point line, 0-4 and 4-5
                // remain, leaving points 0, 4, 5. The crossing point itself is not added.
                segs[k].to = segs[j].to;
                segs[k].b[0] = segs[j].b[0];
                segs[k].b[1] = segs[j].b[1];
                segs.erase(segs.begin() + static_cast<std::ptrdiff_t>(k + 1),
                           segs.begin() + static_cast<std::ptrdiff_t>(j + 1));
                replaced = true;
                break;
            }
        }
        if (!replaced)
            continue;
        // The positions are copied out before the section is shortened, because a surviving index
        // such as 5 may lie beyond the new count of 3.
        std::vector<CPoint3f> pts;
        pts.reserve(segs.size() + 1);
        for (const sSegment& seg : segs)
            pts.push_back(section.get_Pts(seg.from));
        pts.push_back(section.get_Pts(segs.back().to));
        section.DecrementNumPts(n - static_cast<int>(pts.size()));
        for (std::size_t i = 0; i < pts.size(); ++i)
            section.set_Pts(static_cast<int>(i), pts[i]);
    }
    VUZ_FRAME_END
}

} // namespace VUZ
