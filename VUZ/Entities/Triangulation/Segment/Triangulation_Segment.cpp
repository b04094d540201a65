// Segmentation into regions: by connectivity, colour, type, curvature and error value.
#include "VUZ/Entities/Triangulation/Segment/Triangulation_Segment.h"

#include "VUZ/Entities/Triangulation/Extract/TrianglesByStatus.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace VUZ {

namespace {

// The caller passes its own function name and line, so the exception points to the segmenter and
// not to this helper. The segmenters call it before they change any flag or status.
void CheckList(const CZPK_ObjectList<CTriangulation>* list, const char* function, long line)
{
    if (!list)
        detail::ThrowParam(ZPK_NULL_PARAMETER, function, "pSegmentedTrisList", "Null Pointer", VUZ_SOURCE_FILE, line,
                           VUZ_SOURCE_STAMP);
}

// One new list member per region number 0 ... count - 1 (held in the statuses); then every flag
// set and every status 0.
void ExtractRegions(CTriangulation& tri, int count, CZPK_ObjectList<CTriangulation>* list)
{
    // Must come before the reset below, since the statuses are the only record of which region a
    // triangle belongs to.
    ExtractTrianglesByStatus(tri, count, list);
    tri.Modify.SetAllFlags(true);
    tri.Modify.SetAllStatus(0);
}

// The region segmenters: every status -1, then number(tris, nt) writes each triangle's region into
// its status and returns the count of regions, which are extracted.
template <class Number>
void SegmentByStatus(CTriangulation& tri, CZPK_ObjectList<CTriangulation>* list, Number number)
{
    // -1 means not yet assigned. It cannot be mistaken for a region, because those are numbered
    // from 0.
    tri.Modify.SetAllStatus(-1);
    const int regions = number(tri.get_Tris(), tri.GetNumTris());
    ExtractRegions(tri, regions, list);
}

// The grouping segmenters: triangles whose keys are the same form one group, groups numbered in
// the order of their first triangle. Each group in turn is the flagged set extracted into a new
// list member; then every flag is set.
template <class Key, class Same>
void ExtractGroups(CTriangulation& tri, CZPK_ObjectList<CTriangulation>* list, Key key, Same same)
{
    // Keys red, blue, red, green give first = {0, 1, 3} and group = {0, 1, 0, 2}.
    const int nt = tri.GetNumTris();
    CTriangle* tris = tri.get_Tris();
    std::vector<int> group(static_cast<size_t>(nt));
    std::vector<int> first;
    for (int i = 0; i < nt; ++i) {
        size_t g = 0;
        // Compares with the first triangle of each known group only, so the work grows with
        // triangles times groups. Ending at first.size() means the key is new.
        while (g < first.size() && !same(key(tris[first[g]]), key(tris[i])))
            ++g;
        if (g == first.size())
            first.push_back(i);
        group[static_cast<size_t>(i)] = static_cast<int>(g);
    }
    for (size_t g = 0; g < first.size(); ++g) {
        // Every flag is rewritten in each round, so exactly the triangles of group g are set when
        // the extraction runs.
        for (int i = 0; i < nt; ++i)
            tris[i].set_flag(group[static_cast<size_t>(i)] == static_cast<int>(g));
        tri.Extract.FlaggedTriangles(list->New());
    }
    // The loop leaves only the last group flagged, so all flags are set again before returning.
    tri.Modify.SetAllFlags(true);
}

// The bitwise test tells 0.0 from -0.0 and treats identical NaN patterns as the same, unlike a
// comparison with ==. Members other than r, g and b play no part.
bool SameColour(const CZPK_Colour& a, const CZPK_Colour& b)
{
    return std::memcmp(&a.r, &b.r, sizeof(float)) == 0 && std::memcmp(&a.g, &b.g, sizeof(float)) == 0 &&
           std::memcmp(&a.b, &b.b, sizeof(float)) == 0;
}

} // namespace

void CTriangulation_Segment::ConnectedRegions(CZPK_ObjectList<CTriangulation>* pSegmentedTrisList) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Segment::ConnectedRegions";
    VUZ_FRAME_BEGIN(kFunc)
    CheckList(pSegmentedTrisList, kFunc, __LINE__);
    CTriangulation& tri = m_triangulation;
    SegmentByStatus(tri, pSegmentedTrisList, [&tri](CTriangle* tris, int nt) {
        int regions = 0;
        for (int i = 0; i < nt; ++i) {
            // Already claimed by the fill from an earlier triangle. As seeds are taken in index
            // order, regions are numbered by their lowest triangle.
            if (tris[i].get_status() != -1)
                continue;
            tri.Modify.FloodFillStatus(regions, tris[i]);
            ++regions;
        }
        return regions;
    });
    VUZ_FRAME_END
}

void CTriangulation_Segment::ConnectedRegionsPointConnectivity(
    CZPK_ObjectList<CTriangulation>* pSegmentedTrisList) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Segment::ConnectedRegionsPointConnectivity";
    VUZ_FRAME_BEGIN(kFunc)
    CheckList(pSegmentedTrisList, kFunc, __LINE__);
    CTriangulation& tri = m_triangulation;
    SegmentByStatus(tri, pSegmentedTrisList, [&tri](CTriangle* tris, int nt) {
        std::vector<int> region;
        const int regions = PointConnectedRegions(tri, false, region);
        // The regions arrive in a separate vector, one entry per triangle, and are copied into the
        // statuses because ExtractRegions works from those.
        for (int i = 0; i < nt; ++i)
            tris[i].set_status(region[static_cast<size_t>(i)]);
        return regions;
    });
    VUZ_FRAME_END
}

void CTriangulation_Segment::ColouredRegions(CZPK_ObjectList<CTriangulation>* pSegmentedTrisList) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Segment::ColouredRegions";
    VUZ_FRAME_BEGIN(kFunc)
    CheckList(pSegmentedTrisList, kFunc, __LINE__);
    // Colours are the same only when red, green and blue are the same bit for bit.
    ExtractGroups(
        m_triangulation, pSegmentedTrisList, [](CTriangle& t) { return t.GetTriShow().m_colour; }, SameColour);
    VUZ_FRAME_END
}

void CTriangulation_Segment::TypeRegions(CZPK_ObjectList<CTriangulation>* pSegmentedTrisList) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Segment::TypeRegions";
    VUZ_FRAME_BEGIN(kFunc)
    CheckList(pSegmentedTrisList, kFunc, __LINE__);
    // Types 7, 0, 7 give two list members, the one for 7 first, because groups follow the order of
    // appearance and not the value.
    ExtractGroups(
        m_triangulation, pSegmentedTrisList, [](CTriangle& t) { return t.get_type(); },
        [](int a, int b) { return a == b; });
    VUZ_FRAME_END
}

void CTriangulation_Segment::ByCurvature(float max_angle, CZPK_ObjectList<CTriangulation>* pSegmentedTrisList) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Segment::ByCurvature";
    VUZ_FRAME_BEGIN(kFunc)
    CheckList(pSegmentedTrisList, kFunc, __LINE__);
    const float pi = static_cast<float>(4.0 * std::atan(1.0));
    // Written as a negated range so that NaN is refused as well. Both 0 and pi are accepted.
    if (!(max_angle >= 0.0f && max_angle <= pi))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "max_angle", "Parameter out of range");
    CTriangulation& tri = m_triangulation;
    SegmentByStatus(tri, pSegmentedTrisList, [&tri, max_angle](CTriangle* tris, int nt) {
        CZPK_Array<CTriangle*> queue;
        queue.SetMemStep(1000);
        int regions = 0;
        for (int s = 0; s < nt; ++s) {
            if (tris[s].get_status() != -1)
                continue;
            // The status is set when a triangle is queued, not when it is taken out, so no
            // triangle enters the queue twice.
            tris[s].set_status(regions);
            queue.PushBack(&tris[s]);
            while (!queue.IsEmpty()) {
                CTriangle* t = queue.Front();
                queue.PopFront();
                const CPoint3f nt0 = tri.TrisNms[t];
                for (int k = 0; k < 3; ++k) {
                    CTriangle* u = t->get_t(k);
                    if (!u || u->get_status() != -1)
                        continue;
                    // The angle is measured across one shared edge, not against the seed: with a
                    // limit of 0.2, a strip bending by 0.1 at each edge stays one region however
                    // far it turns in total. The test is strict, so a limit of 0 leaves each
                    // triangle on its own. A neighbour turned down here keeps -1 and can still be
                    // reached over another edge or start a region.
                    if (CAngle::FromTwoVecs(nt0, tri.TrisNms[u]) < max_angle) {
                        u->set_status(regions);
                        queue.PushBack(u);
                    }
                }
            }
            Output.DebugOut("Region %d found", regions);
            ++regions;
        }
        return regions;
    });
    VUZ_FRAME_END
}

bool CTriangulation_Segment::ByErrorValue(float error_value, CTriangulation* below, CTriangulation* above) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Segment::ByErrorValue";
    VUZ_FRAME_BEGIN(kFunc)
    if (!(error_value >= -1.0e9f && error_value <= 1.0e9f))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "error_value", "Parameter out of range");
    CTriangulation& tri = m_triangulation;
    // Tested before any flag is changed, so a mesh without errors is left as it was.
    if (!tri.get_Error())
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "", "Triangulation has no error values.");
    tri.Modify.SetAllFlags(true);
    const int nt = tri.GetNumTris();
    CTriangle* tris = tri.get_Tris();
    int kept = 0;
    for (int i = 0; i < nt; ++i) {
        // A triangle is below only if all three corners are: with a limit of 0.5, corners of 0.1,
        // 0.2 and 0.6 put it above. The loop stops at the first corner that decides this.
        bool low = true;
        for (int k = 0; k < 3 && low; ++k) {
            // Narrowed to the precision of error_value. A stored 0.1 then equals a limit of 0.1f
            // and counts as above, whereas the unrounded double is slightly smaller and would
            // count as below.
            const float e = static_cast<float>(tri.get_Error(tri.Analyse.GetPointIndex(tris[i].get_pt(k))));
            // A value that is not a number counts as below.
            low = !(e >= error_value);
        }
        tris[i].set_flag(low);
        kept += low ? 1 : 0;
    }
    // Both sides need at least one triangle. Otherwise neither output mesh is touched and the
    // result is false.
    if (kept > 0 && kept < nt) {
        tri.Extract.FlaggedTriangles(below);
        // The second set is the exact complement of the first, so each triangle goes to one output
        // only.
        tri.Modify.FlipFlags();
        tri.Extract.FlaggedTriangles(above);
        return true;
    }
    // Without a split the flags from the test have no further use, and all are set again.
    tri.Modify.SetAllFlags(true);
    Output.Warning("Error value is not within error extents");
    return false;
    VUZ_FRAME_END
}

} // namespace VUZ
