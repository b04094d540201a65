/*
 * Fills the gap between a mesh's first boundary loop and a given section with a skirt of
 * triangles, and outputs a copy of the mesh with that skirt joined on. Each variant first pairs
 * boundary points with section points, by anchors at closest points or by merging polar angles.
 * The mean pair distance and the two point spacings then give the number of intermediate rings,
 * and the pairs give their shape, along straight lines or curves. Last, loop, rings and section
 * are zipped in that order, so the loop and the section must start at matching points and run the
 * same way.
 */
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_Skirting.h"

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_Offset.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace VUZ {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Boundary point and section point of each pair, with the two inner control points of the smooth
// variant.
struct sPairs {
    // Parallel arrays: entry k of each belongs to pair k. The control points c1 and c2 are filled
    // by the smooth variant only, so the count is taken from the boundary points.
    std::vector<CPoint3f> boundary, section, c1, c2;
    size_t Count() const { return boundary.size(); }
};

// The caller passes its own function name and line, so the exception reports the place of the
// check and not this helper.
void ThrowTooFew(const char* function, long line)
{
    throw CZPK_Exception(ZPK_INDEX_OUT_OF_RANGE,
                         GetVUZExceptionLocation(function, VUZ_SOURCE_FILE, line, VUZ_SOURCE_STAMP));
}

// Sum of the n - 1 segment lengths over n - 1.
double MeanSpacing(const CPointSet_Section& s)
{
    const int n = s.GetNumPts();
    double sum = 0.0;
    for (int i = 1; i < n; ++i)
        sum += PointDistance(s.get_Pts(i - 1), s.get_Pts(i));
    return n > 1 ? sum / (n - 1) : 0.0;
}

double MeanPairDistance(const sPairs& pairs)
{
    // Divides by the number of pairs, so CheckPairs has to run first.
    double sum = 0.0;
    for (size_t k = 0; k < pairs.Count(); ++k)
        sum += PointDistance(pairs.boundary[k], pairs.section[k]);
    return sum / static_cast<double>(pairs.Count());
}

// Checked before anything is built from the pairs: without a pair, or with both spacings 0, the
// band has no sound ring count.
void CheckPairs(const sPairs& pairs, double sL, double sS, const char* function)
{
    if (pairs.Count() == 0 || sL + sS == 0.0)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, function, "", "Unable to pair the mesh boundary with the section.");
}

// Equals the whole number of mean spacings in D, less one. D = 10 with spacings 1 and 3 gives 5 -
// 1 = 4 rings, hence five bands of width 2. A D below the mean spacing gives -1, which the callers
// treat as no rings.
int RingCount(double D, double sL, double sS) { return static_cast<int>(-1.0 - std::trunc(-2.0 * D / (sS + sL))); }

// Overwrites the last point with the first instead of appending one, so the count stays the same;
// sections of fewer than two points are left alone.
void CloseSection(CPointSet_Section& s)
{
    const int n = s.GetNumPts();
    if (n > 1)
        s.set_Pts(n - 1, s.get_Pts(0));
}

// Rings on the straight lines between the pair points, thinned towards the section and evenly
// re-spaced.
void LinearRings(const sPairs& pairs, int N, double sS, CPointSet& rings)
{
    const int np = static_cast<int>(pairs.Count());
    for (int r = 0; r < N; ++r) {
        CPointSet_Section ring;
        ring.CheckSpace(np + 1, PTS_DATA_PTS);
        for (int p = 0; p < np; ++p) {
            const CPoint3f d = pairs.section[p] - pairs.boundary[p];
            // The rings stay clear of both ends: N = 3 places them at 1/4, 1/2 and 3/4 of the way,
            // since the boundary and the section are added separately by Assemble.
            ring.set_Pts(p, pairs.boundary[p] + d * static_cast<float>(r + 1) / static_cast<float>(N + 1));
        }
        ring.set_Pts(np, ring.get_Pts(0));
        rings.Modify.AddSection(ring, nullptr);
    }
    for (int r = 0; r < N; ++r) {
        // The thinning distance grows with the ring's place: with sS = 2 and N = 3 it is 0.5, 1.0
        // and 1.5. The ring is closed again afterwards, so that its last point equals its first
        // before the re-spacing.
        rings.Modify.ReduceDataDistBasedAtSection(
            static_cast<float>(sS) * static_cast<float>(r + 1) / static_cast<float>(N + 1), r);
        CloseSection(rings.GetSection(r));
    }
    rings.Modify.SpacePointsUniformly();
}

// Boundary loop, rings and section zipped into the skirt, then the output: a copy of the mesh
// with the skirt merged on and joined along the boundary.
void Assemble(const CTriangulation& mesh, CPointSet& loop, CPointSet& rings, CPointSet& section, bool smooth,
              CTriangulation* out)
{
    Working<CPointSet> all;
    // The zipping follows the order of the sections, so they go in from the mesh outwards.
    all->Merge.Basic(loop);
    if (rings.GetNumSec() > 0)
        all->Merge.Basic(rings);
    all->Merge.Basic(section);
    Working<CTriangulation> skirt;
    (void)skirt->Create.FromOrderedPointSections(*all);
    // Smoothing comes before the merge, while the skirt is still a mesh of its own, so the input
    // mesh's triangles are not touched by it.
    if (smooth)
        skirt->Modify.Smooth(3, true);
    out->Copy(mesh);
    out->Merge.Ordered(*skirt, true);
}

// The radial loops: E (the mesh boundary) and S (the section), each restarted at its point of
// least polar angle about its centre and turned to run counterclockwise; the angles are returned
// in the order of the points.
struct sRadialLoops {
    Working<CPointSet> E, S;
    std::vector<double> angleE, angleS;
};

// Stores each point's polar angle as its error value; the index of the first least angle.
int SetAngles(CPointSet& xy)
{
    // The angles are measured about the origin, so the caller must have moved the loop's centre
    // there. Keeping them as error values ties each angle to its point when the loop is restarted
    // or reversed.
    xy.CheckSpace(PTS_DATA_ERR);
    CPointSet_Section& s = xy.GetSection(0);
    double least = 1.0e9;
    int minIndex = 0;
    for (int i = 0; i < s.GetNumPts(); ++i) {
        const double a = CAngle::FromReference(s.get_Pts(i), CPoint3f(1.0f, 0.0f, 0.0f), CPoint3f(0.0f, 1.0f, 0.0f));
        s.set_Err(i, a);
        if (a < least) {
            least = a;
            minIndex = i;
        }
    }
    return minIndex;
}

void ReadAngles(const CPointSet& xy, std::vector<double>& angles)
{
    const CPointSet_Section& s = xy.GetSection(0);
    angles.resize(static_cast<size_t>(s.GetNumPts()));
    for (int i = 0; i < s.GetNumPts(); ++i)
        angles[i] = s.get_Err(i);
}

// The loop and its flattened copy xy get the same restarts and reversals, so index i means the
// same point in both; the angles come from xy while the loop keeps its heights.
void RestartAndOrient(CPointSet& loop, CPointSet& xy, std::vector<double>& angles)
{
    const int minIndex = SetAngles(xy);
    loop.Modify.SetStartPoint(minIndex);
    xy.Modify.SetStartPoint(minIndex);
    ReadAngles(xy, angles);
    // A majority of rising or falling steps decides the direction, so the one jump across the zero
    // angle does not. Angles 0.1, 6.0, 4.0, 2.0 give +1 - 1 - 1 = -1, and the loop is reversed.
    // Equal angles count as rising.
    int sense = 0;
    for (size_t i = 1; i < angles.size(); ++i)
        sense += angles[i] - angles[i - 1] >= 0.0 ? 1 : -1;
    if (sense < 0) {
        // The reversed loop already carries increasing angles from its start: they are kept.
        loop.Modify.ReverseScanDirection();
        xy.Modify.ReverseScanDirection();
        // Reversing moves the start point to the end, so the loop is restarted at its last index.
        const int last = loop.GetNumPts() - 1;
        loop.Modify.SetStartPoint(last);
        xy.Modify.SetStartPoint(last);
        ReadAngles(xy, angles);
    }
}

// Expects the mesh boundary already in loops.E and fills loops.S itself.
void RadialLoops(const CPointSet_Section& section, CSkirtTris::RadialCentreType type, sRadialLoops& loops)
{
    loops.S->Modify.AddSection(section, nullptr);
    Working<CPointSet> exy, sxy;
    // Projection and translation are done on copies, because the skirt needs the points in their
    // original places.
    exy->Copy(*loops.E);
    sxy->Copy(*loops.S);
    exy->Modify.ProjectToPlaneXY();
    sxy->Modify.ProjectToPlaneXY();
    CPoint3f cE, cS;
    if (type == CSkirtTris::OWN_CENTRES) {
        cE = exy->GetCenMass();
        cS = sxy->GetCenMass();
    } else if (type == CSkirtTris::MESH_EDGE_CENTRE) {
        cE = cS = exy->GetCenMass();
    } else {
        cE = cS = sxy->GetCenMass();
    }
    // Each centre becomes the origin about which SetAngles measures. With one shared centre, equal
    // angles in the two loops mean the same direction from the same point.
    exy->Modify.Translate(-cE);
    sxy->Modify.Translate(-cS);
    RestartAndOrient(*loops.E, *exy, loops.angleE);
    RestartAndOrient(*loops.S, *sxy, loops.angleS);
}

// Index pairs of the merge by angle, from (first, first) to (last, last); a tie advances the
// section.
std::vector<std::pair<int, int>> MergeByAngle(const std::vector<double>& aE, const std::vector<double>& aS)
{
    // Both lists must hold at least one angle. Each step advances exactly one index, so the result
    // has nE + nS - 1 pairs. For aE = 0, 1, 2 and aS = 0, 0.5, 2 it is (0,0), (0,1), (1,1), (1,2),
    // (2,2). Once one loop is at its end, the other is walked out alone.
    const int nE = static_cast<int>(aE.size());
    const int nS = static_cast<int>(aS.size());
    std::vector<std::pair<int, int>> out;
    out.reserve(static_cast<size_t>(nE + nS));
    int i = 0, j = 0;
    out.emplace_back(0, 0);
    while (i < nE - 1 || j < nS - 1) {
        if (i == nE - 1)
            ++j;
        else if (j == nS - 1)
            ++i;
        else if (aS[j + 1] <= aE[i + 1])
            ++j;
        else
            ++i;
        out.emplace_back(i, j);
    }
    return out;
}

void CheckLoop(const CPointSet& loop, const CPointSet_Section& section, const char* function, long line)
{
    // Must pass before RadialLoops, which reads section 0 of both loops.
    if (loop.GetNumSec() < 1 || loop.GetSection(0).GetNumPts() < 2 || section.GetNumPts() < 2)
        ThrowTooFew(function, line);
}

} // namespace

void CSkirtTris::SkirtTriangulation(const CTriangulation& mesh, const CPointSet_Section& section, CTriangulation* out,
                                    int bands) const
{
    static constexpr const char* kFunc = "VUZ::CSkirtTris::SkirtTriangulation";
    VUZ_FRAME_BEGIN(kFunc)
    CTriangulation& m = const_cast<CTriangulation&>(mesh); // its tables fill on demand
    CZPK_Array<CTriangulation_Extract::sOrderedEdge> records;
    m.Extract.EdgePointsOrdered(&records, true);
    if (records.Count() < 1 || records[0].ptIndices.Count() < 2 || section.GetNumPts() < 2)
        ThrowTooFew(kFunc, __LINE__);
    const CZPK_Array<int>& ids = records[0].ptIndices;
    CPointSet_Section L;
    L.CheckSpace(ids.Count(), PTS_DATA_PTS);
    for (int i = 0; i < ids.Count(); ++i)
        L.set_Pts(i, m.get_Pts(ids[i]));
    // The last point of each loop is taken as a repeat of the first, so nL and nS count the
    // distinct points. An open section would lose its last point here.
    const int nL = L.GetNumPts() - 1;
    const int nS = section.GetNumPts() - 1;

    std::vector<int> toB(static_cast<size_t>(nL), -1), toA(static_cast<size_t>(std::max(nS, 1)), -1);
    CAnchorPoints::ComputeClosestIndices(L.get_Pts(), nL, section.get_Pts(), nS, toB.data(), toA.data());
    CZPK_Array<sAnchor> anchors;
    bool same = false;
    CAnchorPoints::ComputeAnchors(toB.data(), nL, toA.data(), &anchors, &same);
    // The section is walked backwards when it runs against the boundary.
    const int dir = same ? 1 : -1;

    sPairs pairs;
    const int na = anchors.Count();
    for (int k = 0; k < na; ++k) {
        const int next = k + 1 < na ? k + 1 : 0;
        // da and db are the steps to the next anchor along each loop, wrapped past the start. With
        // nS = 10 and opposite directions, going from b = 2 to b = 8 gives 6, turned into 10 - 6 =
        // 4 steps: 1, 0, 9, 8.
        int da = anchors[next].a - anchors[k].a;
        if (da < 0)
            da += nL;
        int db = anchors[next].b - anchors[k].b;
        if (db < 0)
            db = same ? db + nS : -db;
        else if (db > 0 && !same)
            db = nS - db;
        // The longer side advances point by point and the shorter one in proportion, repeating
        // points: da = 5 and db = 2 give section steps 0, 0, 0, 1, 1. A single anchor has itself
        // as next, so it yields no steps and no pairs, and the divisions below are not reached.
        const int steps = std::max(da, db);
        for (int mstep = 0; mstep < steps; ++mstep) {
            int ia, ib;
            if (da > db) {
                ia = anchors[k].a + mstep;
                ib = anchors[k].b + dir * (mstep * db / da);
            } else {
                ib = anchors[k].b + dir * mstep;
                ia = anchors[k].a + mstep * da / db;
            }
            // Index nL itself is valid, as it is the closing point; only indices beyond it are
            // wrapped.
            if (ia > nL)
                ia -= nL;
            if (same && ib > nS)
                ib -= nS;
            if (!same && ib < 0)
                ib += nS;
            pairs.boundary.push_back(L.get_Pts(ia));
            pairs.section.push_back(section.get_Pts(ib));
        }
    }
    const double sL = MeanSpacing(L);
    const double sS = MeanSpacing(section);
    // This also guards the use of anchors[0] further down: without anchors there are no pairs, and
    // the call ends here.
    CheckPairs(pairs, sL, sS, kFunc);
    const double D = MeanPairDistance(pairs);
    // Zero bands means that the count is worked out from the spacings; otherwise b bands need b -
    // 1 rings, so one band has none.
    const int N = bands != 0 ? bands - 1 : RingCount(D, sL, sS);

    Working<CPointSet> rings;
    if (N > 0)
        LinearRings(pairs, N, sS, *rings);

    // The loop restarted at the first anchor, and the section at its partner, walked its way.
    Working<CPointSet> loop, target;
    {
        CPointSet_Section s;
        s.CheckSpace(nL + 1, PTS_DATA_PTS);
        for (int i = 0; i < nL; ++i)
            s.set_Pts(i, L.get_Pts((anchors[0].a + i) % nL));
        s.set_Pts(nL, s.get_Pts(0));
        loop->Modify.AddSection(s, nullptr);
    }
    {
        const int n = section.GetNumPts();
        CPointSet_Section s;
        s.CheckSpace(n, PTS_DATA_PTS);
        for (int i = 0; i < n; ++i) {
            // The remainder of a negative number is negative in C++, hence the correction: b = 2,
            // dir = -1, i = 4 and nS = 10 give -2, which becomes 8.
            int idx = (anchors[0].b + dir * i) % nS;
            if (idx < 0)
                idx += nS;
            s.set_Pts(i, section.get_Pts(idx));
        }
        CloseSection(s);
        target->Modify.AddSection(s, nullptr);
    }
    Assemble(mesh, *loop, *rings, *target, false, out);
    VUZ_FRAME_END
}

void CSkirtTris::SkirtTriangulationRadialCentres(const CTriangulation& mesh, const CPointSet_Section& section,
                                                 RadialCentreType type, CTriangulation* out) const
{
    static constexpr const char* kFunc = "VUZ::CSkirtTris::SkirtTriangulationRadialCentres";
    VUZ_FRAME_BEGIN(kFunc)
    CTriangulation& m = const_cast<CTriangulation&>(mesh);
    sRadialLoops loops;
    m.Extract.EdgePointsOrdered(loops.E.Get(), true);
    CheckLoop(*loops.E, section, kFunc, __LINE__);
    RadialLoops(section, type, loops);
    const CPointSet_Section& E = loops.E->GetSection(0);
    const CPointSet_Section& S = loops.S->GetSection(0);
    sPairs pairs;
    // The merge runs from the first to the last point of both loops, so each of their points
    // appears in at least one pair.
    for (const auto& [i, j] : MergeByAngle(loops.angleE, loops.angleS)) {
        pairs.boundary.push_back(E.get_Pts(i));
        pairs.section.push_back(S.get_Pts(j));
    }
    const double sL = MeanSpacing(E);
    const double sS = MeanSpacing(S);
    CheckPairs(pairs, sL, sS, kFunc);
    const int N = RingCount(MeanPairDistance(pairs), sL, sS);
    Working<CPointSet> rings;
    if (N > 0)
        LinearRings(pairs, N, sS, *rings);
    Assemble(mesh, *loops.E, *rings, *loops.S, false, out);
    VUZ_FRAME_END
}

void CSkirtTris::SkirtTriangulationRadialCentresSmooth(const CTriangulation& mesh, const CPointSet_Section& section,
                                                       RadialCentreType type, CTriangulation* out) const
{
    static constexpr const char* kFunc = "VUZ::CSkirtTris::SkirtTriangulationRadialCentresSmooth";
    VUZ_FRAME_BEGIN(kFunc)
    CTriangulation& m = const_cast<CTriangulation&>(mesh);
    CZPK_Array<CTriangulation_Extract::sOrderedEdge> records;
    m.Extract.EdgePointsOrdered(&records, true);
    if (records.Count() < 1 || records[0].ptIndices.Count() < 2 || section.GetNumPts() < 2)
        ThrowTooFew(kFunc, __LINE__);
    const CZPK_Array<int>& ids = records[0].ptIndices;
    const CZPK_Array<int>& triIds = records[0].triIndices;
    const int n = ids.Count();

    // The boundary loop with, as its normals, the directions in which the mesh surface leaves it.
    sRadialLoops loops;
    {
        CPointSet_Section s;
        s.CheckSpace(n, PTS_DATA_PTS | PTS_DATA_NMS);
        CPoint3f centre(0.0f, 0.0f, 0.0f);
        for (int i = 0; i < n; ++i) {
            s.set_Pts(i, m.get_Pts(ids[i]));
            centre += s.get_Pts(i);
        }
        centre /= static_cast<float>(n);
        const int nt = triIds.Count();
        for (int i = 0; i < n; ++i) {
            // The two edge triangles meeting at point i are i - 1 and i. The first and last points
            // are the same place, so both use the first and the last triangle: with n = 5 and nt =
            // 4, point 2 takes triangles 1 and 2, points 0 and 4 take 0 and 3.
            const int ta = (i == 0 || i == n - 1) ? 0 : i - 1;
            const int tb = (i == 0 || i == n - 1) ? nt - 1 : i;
            const CPoint3f c = (m.TrisNms[triIds[ta]] + m.TrisNms[triIds[tb]]) / 2.0f;
            CPoint3f v = s.get_Pts(i) - centre;
            v.Normalise();
            // Crossing the z axis with the outward direction v gives a horizontal tangent of the
            // loop, and crossing that with the mean normal gives a direction in the surface. For v
            // = +x and a normal of +z the tangent is +y and the result +x, pointing outwards.
            const CPoint3f t = CVectorOps::Cross(CPoint3f(0.0f, 0.0f, 1.0f), v);
            CPoint3f d = CVectorOps::Cross(t, c);
            d.Normalise();
            // Stored with the points so that they can still be read by point index after
            // RadialLoops has reordered the loop.
            s.set_Nms(i, d);
        }
        loops.E->Modify.AddSection(s, nullptr);
    }
    RadialLoops(section, type, loops);
    const CPointSet_Section& E = loops.E->GetSection(0);
    const CPointSet_Section& S = loops.S->GetSection(0);

    sPairs pairs;
    double sumD = 0.0;
    for (const auto& [i, j] : MergeByAngle(loops.angleE, loops.angleS)) {
        const CPoint3f p0 = E.get_Pts(i);
        const CPoint3f p3 = S.get_Pts(j);
        const CPoint3f d = p3 - p0;
        const float len = d.Mag();
        // The curve leaves the boundary along the mesh surface, and its handle grows with the gap.
        // For p0 = (0,0,0), p3 = (10,0,0) and direction (0,0,1), p1 is (0,0,3) and p2 is (3,0,3).
        const CPoint3f p1 = p0 + E.get_Nms(i) * (0.3f * len);
        const CPoint3f p2 = p1 + d * 0.3f;
        pairs.boundary.push_back(p0);
        pairs.section.push_back(p3);
        pairs.c1.push_back(p1);
        pairs.c2.push_back(p2);
        sumD += len;
    }
    const double sL = MeanSpacing(E);
    const double sS = MeanSpacing(S);
    CheckPairs(pairs, sL, sS, kFunc);
    const int N = RingCount(sumD / static_cast<double>(pairs.Count()), sL, sS);

    Working<CPointSet> rings;
    if (N > 0) {
        const int np = static_cast<int>(pairs.Count());
        std::vector<CPointSet_Section> ringPts(static_cast<size_t>(N));
        // No extra closing point is reserved here, unlike in LinearRings; CloseSection later
        // overwrites the last one.
        for (CPointSet_Section& ring : ringPts)
            ring.CheckSpace(np, PTS_DATA_PTS);
        Working<CNURBS_Curve> curve;
        CZPK_Array<CPoint3f> ctrl(4);
        // Going pair by pair builds each curve once, and it then supplies one point to each of the
        // N rings.
        for (int p = 0; p < np; ++p) {
            ctrl[0] = pairs.boundary[p];
            ctrl[1] = pairs.c1[p];
            ctrl[2] = pairs.c2[p];
            ctrl[3] = pairs.section[p];
            curve->Create.FromFourPoints(ctrl, 3);
            for (int r = 0; r < N; ++r)
                ringPts[r].set_Pts(p, curve->Analyse.ComputePoint(static_cast<double>(r + 1) / (N + 1)));
        }
        for (const CPointSet_Section& ring : ringPts)
            rings->Modify.AddSection(ring, nullptr);
        // 5/9 of pi is 100 degrees, in radians.
        const float minAngle = static_cast<float>(kPi * static_cast<double>(5.0f / 9.0f));
        rings->Modify.SmoothMinAngle(minAngle, true);
        for (int r = 0; r < N; ++r) {
            CloseSection(rings->GetSection(r));
            rings->Modify.ReduceDataDistBasedAtSection(
                static_cast<float>(sS) * static_cast<float>(r + 1) / static_cast<float>(N + 1), r);
            // The smoothing amount falls towards both ends of the band: for N = 5 the rings get 0,
            // 10, 20, 20 and 10. The ring is closed again afterwards, as smoothing may part its
            // ends.
            rings->Modify.SmoothScansAveAtSection(10 * std::min(3, std::min(r, N - r)), r);
            CloseSection(rings->GetSection(r));
        }
        rings->Modify.SpacePointsUniformly();
    }
    Assemble(mesh, *loops.E, *rings, *loops.S, true, out);
    VUZ_FRAME_END
}

} // namespace VUZ
