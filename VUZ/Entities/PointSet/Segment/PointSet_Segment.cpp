/*
 * Splits a point set into parts by value, index, geometry or gaps, and writes the parts to point
 * sets the caller supplies or to new entries of a list. The operations check their arguments
 * through the shared helpers before they write. Those that fill flat outputs mostly go over the
 * points twice in the same global order, first to count and then to copy into sections of exactly
 * that size. Clipping and plane splitting instead hand a side test to CollectRuns, which keeps
 * runs of neighbouring points together as sections. Outputs are emptied before they are filled, so
 * they must be different objects from the source and from each other.
 */
#include "VUZ/Entities/PointSet/Segment/PointSet_Segment.h"

#include "VUZ/Entities/NURBS_Curve/Analyse/NURBS_Curve_Analyse.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/PointSet/Segment/PatchFinder_Internals/PointSet_Segment_PatchFinder.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <cmath>
#include <memory>
#include <vector>

namespace VUZ {

namespace {

constexpr unsigned long kPointsAndErrors = PTS_DATA_PTS | PTS_DATA_ERR;

// Null and a pointer that is not a point set are reported with different codes; the null test
// comes first so that IsPointSetObject receives a non-null pointer.
void CheckOutput(const CPointSet* out, const char* param, const char* func)
{
    if (!out)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, func, param, "Null Pointer");
    if (!IsPointSetObject(out))
        VUZ_THROW_P(ZPK_INVALID_POINTER, func, param, "Invalid Pointer");
}

// The upper output is checked first, so when both are null the error names pAbovePts.
void CheckTwoWay(const CPointSet* above, const CPointSet* below, const char* func)
{
    CheckOutput(above, "pAbovePts", func);
    CheckOutput(below, "pBelowPts", func);
}

void CheckList(const void* list, const char* func)
{
    if (!list)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, func, "pSegmentedPointSets", "Null Pointer");
}

[[noreturn]] void OutOfRange(const char* param, const char* func)
{
    VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, func, param, "Parameter out of range");
}

// Where several sections are merged into one output section, the kinds of the first section decide
// for all of them. Without sections only points are asked for.
unsigned long FirstMask(const CPointSet& ps) { return ps.GetHead() ? ps.GetHead()->FindFlags() : PTS_DATA_PTS; }

// Calls f(section, local index) for every point in global order.
template <class F>
void ForEachPoint(const CPointSet& ps, F&& f)
{
    for (int s = 0; s < ps.GetNumSec(); ++s) {
        const CPointSet_Section& sec = ps.GetSection(s);
        for (int i = 0; i < sec.GetNumPts(); ++i)
            f(sec, i);
    }
}

// Empties the output and gives it one section of n points with the mask's kinds.
CPointSet_Section& OneSection(CPointSet& out, int n, unsigned long mask)
{
    // The reset comes before the copying, so old sections of the output are gone even if a later
    // step throws.
    out.Reset();
    out.CheckSpace(1, n, mask);
    return *out.GetHead();
}

// The runs of consecutive points of each section on one side become sections of that side's
// output, in source order; every section starts on the lower side. True when both received points;
// otherwise both are emptied.
template <class Upper>
bool CollectRuns(const CPointSet& src, CPointSet& lowerOut, CPointSet& upperOut, Upper&& upper)
{
    // A section with sides low, low, up, up, low gives two lower sections, of 2 points and 1
    // point, and one upper section of 2 points.
    std::vector<int> run;
    for (int s = 0; s < src.GetNumSec(); ++s) {
        const CPointSet_Section& sec = src.GetSection(s);
        const unsigned long mask = sec.FindFlags();
        bool side = false;
        run.clear();
        auto flush = [&] {
            // Happens when the very first point of a section is on the upper side, or when the
            // section has no points.
            if (run.empty())
                return;
            // The run is copied in one go: every point keeps all its per-point data.
            CPointSet_Section work;
            work.CheckSpace(static_cast<int>(run.size()), mask);
            for (size_t k = 0; k < run.size(); ++k)
                work.CopyElement(static_cast<int>(k), run[k], &sec);
            (side ? upperOut : lowerOut).Modify.AddSection(work, nullptr);
            run.clear();
        };
        for (int i = 0; i < sec.GetNumPts(); ++i) {
            const bool up = upper(sec.get_Pts(i));
            // The flush must come before the side changes, because it reads side to choose the
            // output for the run just ended.
            if (up != side) {
                flush();
                side = up;
            }
            run.push_back(i);
        }
        // Closes the last run, so that a run never continues into the next section.
        flush();
    }
    // The result is all or nothing: if every point fell on one side, the caller gets two empty
    // outputs rather than a full copy in one of them.
    if (lowerOut.GetNumPts() == 0 || upperOut.GetNumPts() == 0) {
        lowerOut.Reset();
        upperOut.Reset();
        return false;
    }
    for (CPointSet* out : {&lowerOut, &upperOut}) {
        out->SetRenderSize(static_cast<float>(src.GetRenderSize()));
        out->SetRenderType(src.GetRenderType());
    }
    return true;
}

double Dot(const CPoint3f& a, const CPoint3f& b)
{
    // Each product is formed in double, which holds the product of two floats without rounding.
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}

// trunc(f) clamped to 0 ... n - 1 (the far end joins the last bin; NaN the first).
int Bin(double f, int n)
{
    // Written as a negation so that NaN, which fails every comparison, also ends here.
    if (!(f > 0.0))
        return 0;
    // Tested before the cast, so a huge or infinite value never reaches the conversion to int.
    // With n = 4, both 3.2 and 4.0 give bin 3.
    if (f >= static_cast<double>(n - 1))
        return n - 1;
    return static_cast<int>(f);
}

} // namespace

// ---- by value, index and section ----

bool CPointSet_Segment::ByPatches(int number_of_patches, CZPK_ObjectList<CPointSet>* pSegmentedPointSets)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Segment::ByPatches")
    CPatchFinder finder;
    return finder.FindPatches(m_pointSet, number_of_patches, pSegmentedPointSets);
    VUZ_FRAME_END
}

// Replaces one section by two that share the split point: 5 points split at index 2 become points
// 0 to 2 and points 2 to 4. At index 0 the first part is a single point and the second holds all
// of them. The const covers only this helper object; the point set itself is changed.
void CPointSet_Segment::SplitSectionAtIndex(int section_index, int point_index) const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Segment::SplitSectionAtIndex")
    if (section_index < 0 || section_index > m_pointSet.GetNumSec() - 1)
        OutOfRange("section_index", vuz_frame_name_);
    CPointSet_Section& S = m_pointSet.GetSection(section_index);
    const int n = S.GetNumPts();
    if (point_index < 0 || point_index > n - 1)
        OutOfRange("point_index", vuz_frame_name_);
    const unsigned long mask = S.FindFlags();
    const int i = point_index;
    // Both parts are held by unique_ptr until they are inserted, so an exception while copying
    // frees them and leaves the point set as it was.
    auto first = std::make_unique<CPointSet_Section>(i + 1, mask, nullptr, nullptr);
    auto second = std::make_unique<CPointSet_Section>(n - i, mask, nullptr, nullptr);
    for (int k = 0; k <= i; ++k)
        first->CopyElement(k, k, &S);
    for (int k = i; k < n; ++k)
        second->CopyElement(k - i, k, &S);
    // S serves as source for both copies and as the reference position for both insertions, so it
    // has to live until after them.
    m_pointSet.Modify.InsertSection(second.release(), &S);
    m_pointSet.Modify.InsertSection(first.release(), &S);
    delete &S; // leaves the list: first and second stand in its place
    VUZ_FRAME_END
}

// Each source section becomes a one-section point set of its own, with the data kinds of that
// section. At least two sections are required, and the new sets are added in section order.
void CPointSet_Segment::ByScans(CZPK_ObjectList<CPointSet>* pSegmentedPointSets) const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Segment::ByScans")
    CheckList(pSegmentedPointSets, vuz_frame_name_);
    const int numSec = m_pointSet.GetNumSec();
    if (numSec < 2 || numSec > 1000000000)
        OutOfRange("m_pointSet.GetNumSec()", vuz_frame_name_);
    for (int s = 0; s < numSec; ++s) {
        const CPointSet_Section& src = m_pointSet.GetSection(s);
        CPointSet_Section& dst = OneSection(*pSegmentedPointSets->New(), src.GetNumPts(), src.FindFlags());
        for (int i = 0; i < src.GetNumPts(); ++i)
            dst.CopyElement(i, i, &src);
    }
    VUZ_FRAME_END
}

// Merges all sections into two flat outputs holding only points and errors. A point whose error
// equals the limit counts as above: errors 0.1, 0.5, 0.5 with limit 0.5 give 1 below and 2 above.
bool CPointSet_Segment::ByErrorValue(float error_val, CPointSet* pAbovePts, CPointSet* pBelowPts) const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Segment::ByErrorValue")
    CheckTwoWay(pAbovePts, pBelowPts, vuz_frame_name_);
    // The negated range test refuses NaN as well.
    if (!(error_val >= -1e9f && error_val <= 1e9f))
        OutOfRange("error_val", vuz_frame_name_);
    // Every section is checked before any error is read, so a set that has errors in some sections
    // only is refused with the outputs untouched.
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s)
        if (!m_pointSet.GetSection(s).get_Err())
            VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pSec->Err", "Null Pointer");
    const double value = error_val;
    // A NaN error counts as above.
    auto below = [&](const CPointSet_Section& sec, int i) { return sec.get_Err(i) < value; };
    int numAbove = 0, numBelow = 0;
    ForEachPoint(m_pointSet, [&](const CPointSet_Section& sec, int i) { ++(below(sec, i) ? numBelow : numAbove); });
    // Leaves before OneSection is called: when no split results, both outputs keep their former
    // content.
    if (numAbove == 0 || numBelow == 0)
        return false;
    CPointSet_Section& up = OneSection(*pAbovePts, numAbove, kPointsAndErrors);
    CPointSet_Section& down = OneSection(*pBelowPts, numBelow, kPointsAndErrors);
    // The same test runs in the same order as in the counting pass, so ka and kb end exactly at
    // the sizes reserved.
    int ka = 0, kb = 0;
    ForEachPoint(m_pointSet, [&](const CPointSet_Section& sec, int i) {
        CPointSet_Section& dst = below(sec, i) ? down : up;
        const int k = below(sec, i) ? kb++ : ka++;
        dst.set_Pts(k, sec.get_Pts(i));
        dst.set_Err(k, sec.get_Err(i));
    });
    return true;
    VUZ_FRAME_END
}

bool CPointSet_Segment::ByPlaneInZ(float z, CPointSet* pAbovePts, CPointSet* pBelowPts) const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Segment::ByPlaneInZ")
    CheckTwoWay(pAbovePts, pBelowPts, vuz_frame_name_);
    // A point exactly on the plane counts as above, and so does one whose z is NaN.
    auto below = [&](const CPointSet_Section& sec, int i) { return sec.get_Pts(i).z < z; };
    int numAbove = 0, numBelow = 0;
    ForEachPoint(m_pointSet, [&](const CPointSet_Section& sec, int i) { ++(below(sec, i) ? numBelow : numAbove); });
    if (numAbove == 0 || numBelow == 0)
        return false;
    // One mask serves both outputs: points from every section are copied into sections made with
    // the first section's kinds.
    const unsigned long mask = FirstMask(m_pointSet);
    CPointSet_Section& up = OneSection(*pAbovePts, numAbove, mask);
    CPointSet_Section& down = OneSection(*pBelowPts, numBelow, mask);
    int ka = 0, kb = 0;
    ForEachPoint(m_pointSet, [&](const CPointSet_Section& sec, int i) {
        if (below(sec, i))
            down.CopyElement(kb++, i, &sec);
        else
            up.CopyElement(ka++, i, &sec);
    });
    return true;
    VUZ_FRAME_END
}

// The index runs through all sections in order, and the point it names goes to both outputs. With
// 10 points and index 3, the lower output gets points 0 to 3 (4 points) and the upper one points 3
// to 9 (7 points). An empty set refuses every index.
void CPointSet_Segment::AtPointNumber(int point_index, CPointSet* pAbovePts, CPointSet* pBelowPts) const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Segment::AtPointNumber")
    CheckTwoWay(pAbovePts, pBelowPts, vuz_frame_name_);
    const int total = m_pointSet.GetNumPts();
    if (point_index < 0 || point_index > total - 1)
        OutOfRange("point_index", vuz_frame_name_);
    const unsigned long mask = FirstMask(m_pointSet);
    CPointSet_Section& down = OneSection(*pBelowPts, point_index + 1, mask);
    CPointSet_Section& up = OneSection(*pAbovePts, total - point_index, mask);
    int g = 0, ka = 0, kb = 0;
    ForEachPoint(m_pointSet, [&](const CPointSet_Section& sec, int i) {
        if (g <= point_index)
            down.CopyElement(kb++, i, &sec);
        if (g >= point_index)
            up.CopyElement(ka++, i, &sec);
        ++g;
    });
    VUZ_FRAME_END
}

// ---- clipping ----

bool CPointSet_Segment::ByClipping(int type, CPoint3f a, CPoint3f b, CPoint3f c, float radius, CPointSet* pAbovePts,
                                   CPointSet* pBelowPts, const CPointSet* reference) const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Segment::ByClipping")
    CheckTwoWay(pAbovePts, pBelowPts, vuz_frame_name_);
    if (type < 0 || type > 3)
        OutOfRange("type", vuz_frame_name_);
    if (type == 2 && !(radius >= 1e-6f && radius <= 1e9f))
        OutOfRange("radius", vuz_frame_name_);
    // Returns before the resets, so the outputs keep their content here, unlike a clip that finds
    // points on one side only.
    if (type == 3 && !reference)
        return false;
    // The reference profile is read after this, so it must not be one of the outputs.
    pAbovePts->Reset();
    pBelowPts->Reset();
    const double cc = Dot(c, c);
    // The profile's crossings with the plane through each point, counted ahead of it along c: the
    // crossings of CProfileIntersection, each vertex's side taken once for its two segments.
    std::vector<double> sides;
    auto crossingsAhead = [&](const CPoint3f& p) {
        int crossings = 0;
        // Each section of the reference is a polyline of its own: no segment joins the end of one
        // to the start of the next.
        for (int s = 0; s < reference->GetNumSec(); ++s) {
            const CPointSet_Section& sec = reference->GetSection(s);
            const int n = sec.GetNumPts();
            if (n < 2)
                continue;
            const CPoint3f* pts = sec.get_Pts();
            sides.resize(static_cast<size_t>(n));
            for (int k = 0; k < n; ++k)
                sides[static_cast<size_t>(k)] = CIntersect::LineParameterOfPoint(pts[k], p, b);
            for (int k = 0; k + 1 < n; ++k) {
                const double va = sides[static_cast<size_t>(k)], vb = sides[static_cast<size_t>(k) + 1];
                // Zero belongs to the non-negative side, so a profile passing through the plane at
                // a vertex counts once: sides -1, 0, 1 give a crossing for the first segment and
                // none for the second.
                if ((va >= 0.0 && vb >= 0.0) || (va < 0.0 && vb < 0.0))
                    continue;
                CPoint3f x;
                CIntersect::LineSegToPlaneBySides(pts[k], pts[k + 1], va, vb, &x);
                // Only crossings ahead of p along c count. Dividing by the squared length of c
                // turns the projection into a parameter in units of c and leaves its sign
                // unchanged.
                if (Dot(x - p, c) / cc > 0.0)
                    ++crossings;
            }
        }
        return crossings;
    };
    // Types 0 and 1 test the side of a plane through a, with normal c or b. Type 2 compares the
    // distance formed from the parameters along b and c with the radius: 3 and 4 with radius 5 lie
    // on the boundary and count as above. Type 3 is a parity test: an odd number of profile
    // crossings ahead of the point means above.
    auto above = [&](const CPoint3f& p) {
        switch (type) {
        case 0: return CIntersect::LineParameterOfPoint(p, a, c) >= 0.0;
        case 1: return CIntersect::LineParameterOfPoint(p, a, b) >= 0.0;
        case 2: {
            const double u = CIntersect::LineParameterOfPoint(p, a, b), w = CIntersect::LineParameterOfPoint(p, a, c);
            return std::sqrt(u * u + w * w) - radius >= 0.0;
        }
        default: return crossingsAhead(p) % 2 == 1;
        }
    };
    return CollectRuns(m_pointSet, *pBelowPts, *pAbovePts, above);
    VUZ_FRAME_END
}

bool CPointSet_Segment::ByPlanes(const CZPK_Array<CPlane3f>& planes, CPointSet* pExternalPts,
                                 CPointSet* pInternalPts) const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Segment::ByPlanes")
    // Both outputs receive runs: a missing one is refused before either is touched.
    CheckOutput(pExternalPts, "pExternalPts", vuz_frame_name_);
    CheckOutput(pInternalPts, "pInternalPts", vuz_frame_name_);
    pExternalPts->Reset();
    pInternalPts->Reset();
    const int n = planes.Count();
    // Internal means strictly behind every plane; a point on one of them is external. Without
    // planes every point is external, so CollectRuns empties both outputs and the result is false.
    auto internal = [&](const CPoint3f& p) {
        if (n == 0)
            return false;
        for (int k = 0; k < n; ++k)
            if (CIntersect::LineParameterOfPoint(p, planes[k].GetOrigin(), planes[k].GetNormal()) >= 0.0)
                return false; // NaN counts as behind the plane
        return true;
    };
    // External takes the lower role, the side on which each section starts.
    return CollectRuns(m_pointSet, *pExternalPts, *pInternalPts, internal);
    VUZ_FRAME_END
}

// ---- layers, octants and scan gaps ----

void CPointSet_Segment::ByLayers(int segmentation_axis, int num_layers, CZPK_ObjectList<CPointSet>* pSegmentedPointSets,
                                 const CPlane3f* plane) const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Segment::ByLayers")
    if (segmentation_axis < 0 || segmentation_axis > 3)
        OutOfRange("segmentation_axis", vuz_frame_name_);
    if (num_layers < 1 || num_layers > 1000000000)
        OutOfRange("num_layers", vuz_frame_name_);
    CheckList(pSegmentedPointSets, vuz_frame_name_);
    if (segmentation_axis == 3 && !plane)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "segmentation_axis",
                    "Incorrect input to function SegmentLayers");

    std::vector<float> planeValues; // one per point in global order, for code 3
    float start, extent;
    auto coord = [&](const CPoint3f& p) { return segmentation_axis == 0 ? p.x : (segmentation_axis == 1 ? p.y : p.z); };
    if (segmentation_axis == 3) {
        float lo = 1e9f, hi = -1e9f;
        planeValues.reserve(static_cast<size_t>(m_pointSet.GetNumPts()));
        ForEachPoint(m_pointSet, [&](const CPointSet_Section& sec, int i) {
            const float v = static_cast<float>(
                CIntersect::LineParameterOfPoint(sec.get_Pts(i), plane->GetOrigin(), plane->GetNormal()));
            planeValues.push_back(v);
            if (v < lo)
                lo = v;
            if (v > hi)
                hi = v;
        });
        start = lo;
        extent = hi - lo;
    } else {
        const CPoint3f lo = m_pointSet.GetMin(), hi = m_pointSet.GetMax();
        start = coord(lo);
        extent = coord(hi) - coord(lo);
    }
    const float thickness = extent / static_cast<float>(num_layers);
    // Points without extent along the axis are refused here, before the thickness is used as a
    // divisor and before the list grows.
    if (thickness == 0.0f)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "Specified axis could not segment.",
                    "Incorrect input to function SegmentLayers");

    std::vector<int> layerOf;
    layerOf.reserve(static_cast<size_t>(m_pointSet.GetNumPts()));
    std::vector<int> counts(static_cast<size_t>(num_layers), 0);
    int g = 0;
    // Bins each point once and remembers the result for the filling pass. For z from 0 to 10 and 5
    // layers the thickness is 2: z = 4 goes to layer index 2, and z = 10 gives 5, which Bin pulls
    // back to 4.
    ForEachPoint(m_pointSet, [&](const CPointSet_Section& sec, int i) {
        const float v = segmentation_axis == 3 ? planeValues[static_cast<size_t>(g)] : coord(sec.get_Pts(i));
        const int layer = Bin(static_cast<double>((v - start) / thickness), num_layers);
        layerOf.push_back(layer);
        ++counts[static_cast<size_t>(layer)];
        ++g;
    });
    // Filled through the point sets New returned: entries already in the list stay untouched.
    std::vector<CPointSet_Section*> layers(static_cast<size_t>(num_layers));
    // An empty layer still gets its point set, so the new entries match the layer numbers one to
    // one. The warning counts layers from 1.
    for (int j = 0; j < num_layers; ++j) {
        if (counts[static_cast<size_t>(j)] == 0)
            Output.Warning("Layer %d is a empty point set", j + 1);
        layers[static_cast<size_t>(j)] = &OneSection(*pSegmentedPointSets->New(), counts[static_cast<size_t>(j)],
                                                     PTS_DATA_PTS);
    }
    std::vector<int> next(static_cast<size_t>(num_layers), 0);
    g = 0;
    ForEachPoint(m_pointSet, [&](const CPointSet_Section& sec, int i) {
        const size_t layer = static_cast<size_t>(layerOf[static_cast<size_t>(g++)]);
        layers[layer]->set_Pts(next[layer]++, sec.get_Pts(i));
    });
    VUZ_FRAME_END
}

void CPointSet_Segment::Octants(CZPK_ObjectList<CPointSet>* pSegmentedPointSets) const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Segment::Octants")
    CheckList(pSegmentedPointSets, vuz_frame_name_);
    const CPoint3f lo = m_pointSet.GetMin(), hi = m_pointSet.GetMax();
    const float half[3] = {(hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f, (hi.z - lo.z) * 0.5f};
    const float low[3] = {lo.x, lo.y, lo.z};
    // An axis without extent puts every point in its lower half.
    auto index = [&](float v, int a) {
        // Dividing by half the extent gives 0 to 2, so the centre (1) falls in the upper half and
        // the maximum (2) is clamped into it.
        return half[a] > 0.0f ? Bin(static_cast<double>((v - low[a]) / half[a]), 2) : 0;
    };
    // One bit per axis: upper x, lower y and upper z give 1 + 0 + 4 = 5.
    auto octant = [&](const CPoint3f& p) { return index(p.x, 0) + 2 * index(p.y, 1) + 4 * index(p.z, 2); };
    int counts[8] = {};
    ForEachPoint(m_pointSet, [&](const CPointSet_Section& sec, int i) { ++counts[octant(sec.get_Pts(i))]; });
    CPointSet_Section* out[8] = {};
    // Empty octants add nothing to the list, so a position among the new entries need not equal
    // the octant number. Their slots stay null and are not touched below, because the filling pass
    // computes the same octant for each point as the counting pass.
    for (int o = 0; o < 8; ++o) // ix fastest, iz slowest
        if (counts[o] > 0)
            out[o] = &OneSection(*pSegmentedPointSets->New(), counts[o], PTS_DATA_PTS);
    int next[8] = {};
    ForEachPoint(m_pointSet, [&](const CPointSet_Section& sec, int i) {
        const int o = octant(sec.get_Pts(i));
        out[o]->set_Pts(next[o]++, sec.get_Pts(i));
    });
    VUZ_FRAME_END
}

// Cuts a scan where the distance between neighbouring points exceeds the mean by more than three
// standard deviations, and drops short pieces. Sections already in the output stay, and the new
// ones join them. Without such a gap a long enough scan comes out as a single section.
void CPointSet_Segment::MultipleScansOnAverageDist(const CPointSet_Section& scan, CPointSet* pSegmentedScans) const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Segment::MultipleScansOnAverageDist")
    CheckOutput(pSegmentedScans, "pSegmentedScans", vuz_frame_name_);
    const int n = scan.GetNumPts();
    if (!scan.get_Pts() || n < 3) {
        Output.Warning("Not enough points to be segmented");
        return;
    }
    std::vector<float> gaps(static_cast<size_t>(n - 1));
    double sum = 0.0;
    for (int k = 0; k < n - 1; ++k) {
        gaps[static_cast<size_t>(k)] = static_cast<float>(PointDistance(scan.get_Pts(k), scan.get_Pts(k + 1)));
        sum += gaps[static_cast<size_t>(k)];
    }
    const double mean = sum / (n - 1);
    double sq = 0.0;
    for (float d : gaps)
        sq += (d - mean) * (d - mean);
    const float threshold = static_cast<float>(mean + 3.0 * std::sqrt(sq / (n - 1)));
    std::vector<char> marked(static_cast<size_t>(n), 0);
    // Both ends of a long gap are marked, so the loop below ends one piece before the gap and
    // starts the next one after it.
    for (int k = 0; k < n - 1; ++k)
        if (gaps[static_cast<size_t>(k)] > threshold)
            marked[static_cast<size_t>(k)] = marked[static_cast<size_t>(k + 1)] = 1;

    const bool errors = scan.get_Err() != nullptr;
    auto emit = [&](int s, int r) {
        CPointSet_Section* dst;
        if (pSegmentedScans->GetNumSec() == 0)
            dst = &OneSection(*pSegmentedScans, r, PTS_DATA_PTS);
        else
            dst = new CPointSet_Section(r, PTS_DATA_PTS, pSegmentedScans, nullptr);
        for (int k = 0; k < r; ++k)
            dst->set_Pts(k, scan.get_Pts(s + k));
        if (errors) {
            dst->CheckSpace(r, kPointsAndErrors);
            for (int k = 0; k < r; ++k)
                dst->set_Err(k, scan.get_Err(s + k));
        }
    };
    // Take 40 points with one long gap between 19 and 20. At k = 19 points 0 to 19 are emitted and
    // s becomes 19; at k = 20 the piece 19 to 20 is too short and is dropped, which removes the
    // gap; s becomes 20.
    int s = 0;
    for (int k = 0; k < n - 1; ++k)
        if (marked[static_cast<size_t>(k)]) {
            // A difference above 15 means at least 17 points, since both ends belong to the piece.
            if (k - s > 15)
                emit(s, k - s + 1);
            s = k;
        }
    // The loop stops short of the last point, so the piece that ends there is handled here by the
    // same length rule; in the example it is points 20 to 39.
    if ((n - 1) - s > 15)
        emit(s, n - s);
    VUZ_FRAME_END
}

} // namespace VUZ
