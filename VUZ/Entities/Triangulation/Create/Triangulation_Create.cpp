/*
 * Fills m_triangulation in one of three ways: by stitching strips between neighbouring sections,
 * by splitting the cells of a regular grid, or by copying points and index triples. Each builder
 * checks its input before Reset, so refused input leaves the earlier mesh in place, then sizes the
 * arrays and writes points before triangles. Corners are pointers into the mesh's own point array,
 * so that array must not move once triangles are written. Side t1 lies between corners 1 and 2, t2
 * between 2 and 3, t3 between 3 and 1; a null link marks an open side.
 */
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_SideNeighbours.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Misc/VUZ_ScratchBlock.h"

#include <vector>

namespace VUZ {

namespace {

constexpr unsigned long kErrorValues = 0x80;

// Widened to double before subtracting, so close distances between points with large coordinates
// still compare correctly and the squares cannot overflow.
double DistSq(const CPoint3f& a, const CPoint3f& b)
{
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    const double dz = static_cast<double>(a.z) - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// Shared checks of the section builders: no empty section, and error values in every section
// when the first carries them (copying would otherwise fail half-way).
void CheckSections(const CPointSet& ps, const char* func, const char* param)
{
    const int ns = ps.GetNumSec();
    for (int s = 0; s < ns; ++s)
        if (ps.GetSection(s).GetNumPts() == 0)
            throw CZPK_Exception(ZPK_INVALID_PARAMETER, param, "Point set has an empty section.", VUZ_LOCATION(func));
    // Needs at least one section, which the callers' own count checks ensure. Error values found
    // only in later sections pass this check and are not copied, since the builders look at
    // section 0 alone to decide.
    if (ps.GetSection(0).FindFlags() & kErrorValues)
        for (int s = 1; s < ns; ++s)
            if (!(ps.GetSection(s).FindFlags() & kErrorValues))
                throw CZPK_Exception(ZPK_INDEX_OUT_OF_RANGE, param, "Index out of range!", VUZ_LOCATION(func));
}

} // namespace

// Walks each pair of neighbouring sections with one index per section. Every triangle advances one
// of the two by a segment, so a strip has nL + nU triangles.
bool CTriangulation_Create::FromOrderedPointSections(const CPointSet& orderedPts) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Create::FromOrderedPointSections";
    VUZ_FRAME_BEGIN(kFunc)
    const int ns = orderedPts.GetNumSec();
    if (ns < 2)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "orderedPts", "Point set has fewer than two scans.");
    CheckSections(orderedPts, kFunc, "orderedPts");

    CTriangulation& tri = m_triangulation;
    tri.Reset();

    // An end section borders one strip and an inner one two, hence n - 1 or 2n - 2. Sections of 5,
    // 4 and 3 points give 4 + 6 + 2 = 12, the same as strips of 4 + 3 and 3 + 2.
    int numTris = 0, maxPts = 0;
    // One open section makes the whole mesh open, and the repeated end points of the others are
    // then kept as points of their own. Four points are the least for a closed section: three
    // corners and the repeat.
    bool closed = true;
    for (int s = 0; s < ns; ++s) {
        const CPointSet_Section& sec = orderedPts.GetSection(s);
        const int n = sec.GetNumPts();
        numTris += (s == 0 || s == ns - 1) ? n - 1 : 2 * n - 2;
        if (n > maxPts)
            maxPts = n;
        if (n < 4 || sec.get_Pts(n - 1) != sec.get_Pts(0))
            closed = false;
    }
    const int numPts = orderedPts.GetNumPts() - (closed ? ns : 0);
    tri.CheckSpace(numPts, numTris);

    const bool errors = (orderedPts.GetSection(0).FindFlags() & kErrorValues) != 0;
    if (errors)
        tri.AllocErr();

    std::vector<int> offset(static_cast<std::size_t>(ns));
    int k = 0;
    for (int s = 0; s < ns; ++s) {
        const CPointSet_Section& sec = orderedPts.GetSection(s);
        offset[static_cast<std::size_t>(s)] = k;
        const int n = sec.GetNumPts() - (closed ? 1 : 0);
        for (int i = 0; i < n; ++i, ++k) {
            tri.set_Pts(k, sec.get_Pts(i));
            if (errors)
                tri.set_Error(k, sec.get_Err(i));
        }
    }

    CPoint3f* P = numPts ? tri.get_Pts() : nullptr;
    CTriangle* T = numTris ? tri.get_Tris() : nullptr;
    // above[j] is the triangle of this strip on segment j of the upper section. After the swap it
    // serves as below for the next strip, where that section is the lower one. A strip steps over
    // every upper segment, so no stale entry is read.
    std::vector<int> below(static_cast<std::size_t>(maxPts), -1), above(static_cast<std::size_t>(maxPts), -1);
    int t = 0;
    for (int s = 0; s + 1 < ns; ++s) {
        const int nL = orderedPts.GetSection(s).GetNumPts() - 1;
        const int nU = orderedPts.GetSection(s + 1).GetNumPts() - 1;
        const int offL = offset[static_cast<std::size_t>(s)];
        const int offU = offset[static_cast<std::size_t>(s + 1)];
        // Closed sections store nL points: index nL wraps to 0.
        auto L = [&](int i) -> CPoint3f* { return P + offL + (closed && i == nL ? 0 : i); };
        auto U = [&](int j) -> CPoint3f* { return P + offU + (closed && j == nU ? 0 : j); };
        int i = 0, j = 0;
        const int first = t;
        bool prevUpper = false;
        while (i < nL || j < nU) {
            // Takes the shorter of the two diagonals; a tie advances the upper section. With L(i)
            // = (0,0,0), L(i+1) = (1,0,0), U(j) = (0,0,1) and U(j+1) = (3,0,1) the squares are 2
            // and 10, so the lower one advances. A section at its end is tested first, as it has
            // no next point to measure.
            bool upper;
            if (i == nL)
                upper = true;
            else if (j == nU)
                upper = false;
            else
                upper = !(DistSq(*U(j), *L(i + 1)) < DistSq(*L(i), *U(j + 1)));
            CTriangle& nt = T[t];
            nt.set_pt1(L(i));
            nt.set_pt2(U(j));
            if (upper) {
                nt.set_pt3(U(j + 1));
                above[static_cast<std::size_t>(j)] = t;
                ++j;
            } else {
                nt.set_pt3(L(i + 1));
                // Side 3 of this triangle is lower segment i, which is side 2 of the triangle
                // found in the strip below.
                if (s > 0) {
                    CTriangle& under = T[below[static_cast<std::size_t>(i)]];
                    nt.set_t3(&under);
                    under.set_t2(&nt);
                }
                ++i;
            }
            nt.set_flag(true);
            // Side 1 is the edge shared with the previous triangle, which that one holds as side 3
            // if it advanced the upper section and as side 2 if the lower.
            if (t != first) {
                CTriangle& prev = T[t - 1];
                nt.set_t1(&prev);
                if (prevUpper)
                    prev.set_t3(&nt);
                else
                    prev.set_t2(&nt);
            }
            // The indices are already advanced, so this holds for the strip's last triangle only,
            // whose leading edge is the first triangle's side 1.
            if (closed && i + j == nL + nU) {
                if (upper)
                    nt.set_t3(&T[first]);
                else
                    nt.set_t2(&T[first]);
                T[first].set_t1(&nt);
            }
            prevUpper = upper;
            ++t;
        }
        below.swap(above);
    }
    Output.ShowText("Number of triangles = %d", tri.GetNumTris());
    return true;
    VUZ_FRAME_END
}

bool CTriangulation_Create::FromRegularPointsSet(const CPointSet& regularPts) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Create::FromRegularPointsSet";
    VUZ_FRAME_BEGIN(kFunc)
    const int n = regularPts.GetSection(0).GetNumPts();
    const int S = regularPts.GetNumSec();
    if (S < 2)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "regularPts", "Point set has fewer than two scans.");
    if (n < 2)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "regularPts", "Point set has fewer than two points.");
    for (int s = 1; s < S; ++s)
        if (regularPts.GetSection(s).GetNumPts() != n)
            VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "regularPts", "This is not a regular point set.");
    CheckSections(regularPts, kFunc, "regularPts");

    CTriangulation& tri = m_triangulation;
    tri.Reset();
    tri.CheckSpace(S * n, (2 * S - 2) * (n - 1));
    const bool errors = (regularPts.GetSection(0).FindFlags() & kErrorValues) != 0;
    if (errors)
        tri.AllocErr();
    // Raw writes of points and corners: the arrays were just sized, so the cached data that a
    // notice per element would clear is already clear, and each notice costs a lookup of the
    // holding array.
    CPoint3f* P = tri.get_Pts();
    CTriangle* T = tri.get_Tris();
    int k = 0;
    for (int s = 0; s < S; ++s) {
        const CPointSet_Section& sec = regularPts.GetSection(s);
        for (int i = 0; i < n; ++i, ++k) {
            P[k].RawSet(sec.get_Pts(i));
            if (errors)
                tri.set_Error(k, sec.get_Err(i));
        }
    }
    for (int s = 0; s + 1 < S; ++s) {
        for (int i = 0; i + 1 < n; ++i) {
            const int a = s * n + i, b = a + 1, c = (s + 1) * n + i, d = c + 1;
            // Two triangles per cell, row by row: with n = 4, the cell s = 1, i = 2 starts at
            // triangle 10.
            const int t = 2 * (s * (n - 1) + i);
            CTriangle& lo = T[t];
            lo.RawSetPt1(P + a);
            lo.RawSetPt2(P + b);
            lo.RawSetPt3(P + c);
            // The neighbour is the upper triangle of the same cell one row down, 2(n - 1) - 1
            // places back: with n = 4, triangle 6 links to triangle 1.
            lo.set_t1(s == 0 ? nullptr : &T[t - 2 * n + 3]);
            lo.set_t2(&T[t + 1]);
            lo.set_t3(i == 0 ? nullptr : &T[t - 1]);
            CTriangle& hi = T[t + 1];
            hi.RawSetPt1(P + c);
            hi.RawSetPt2(P + b);
            hi.RawSetPt3(P + d);
            hi.set_t1(&lo);
            hi.set_t2(i == n - 2 ? nullptr : &T[t + 2]);
            hi.set_t3(s == S - 2 ? nullptr : &T[t + 2 * n - 2]);
        }
    }
    tri.Cache.OnPtsModify();
    tri.Cache.OnTrisModify();
    return true;
    VUZ_FRAME_END
}

void CTriangulation_Create::FromPointsAndIndices(int numPts, int numTris, CPoint3f* pts, int* indices) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Create::FromPointsAndIndices";
    VUZ_FRAME_BEGIN(kFunc)
    if (numPts < 0)
        VUZ_THROW_P(ZPK_INDEX_OUT_OF_RANGE, kFunc, "numPts", "Index out of range!");
    if (numTris < 0)
        VUZ_THROW_P(ZPK_INDEX_OUT_OF_RANGE, kFunc, "numTris", "Index out of range!");
    if (!pts && numPts > 0)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "pts", "Null Pointer");
    if (!indices && numTris > 0)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "indices", "Null Pointer");
    // 3 * numTris can exceed an int, so the count runs in long long. Every index is checked here
    // because it is later used unchecked as a pointer offset.
    for (long long q = 0; q < 3LL * numTris; ++q)
        if (indices[q] < 0 || indices[q] >= numPts)
            VUZ_THROW_P(ZPK_INDEX_OUT_OF_RANGE, kFunc, "indices", "Index out of range!");

    CTriangulation& tri = m_triangulation;
    tri.Reset();
    // The corners' point numbers are the indices: the neighbour links the adjacency rebuild would
    // find are found from them before the arrays are made, so that their work memory is given
    // back first, and each triangle is then written once.
    const CScratchBlock<int32_t> across(3 * static_cast<std::size_t>(numTris));
    detail::SideNeighbours(indices, numTris, numPts, across.get());
    tri.CheckSpaceForOverwrite(numPts, numTris);
    // Raw writes: the arrays were just sized, so the cached data that a notice per element would
    // clear is already clear, and each notice costs a lookup of the holding array.
    CPoint3f* P = tri.get_Pts();
    for (int i = 0; i < numPts; ++i)
        P[i].RawSet(pts[i]);
    if (numTris > 0) {
        CTriangle* T = tri.get_Tris();
        auto link = [T](int32_t t) { return t < 0 ? nullptr : T + t; };
        for (int j = 0; j < numTris; ++j) {
            // Constructs the triangle in its slot before any setter runs, so nothing depends on
            // what the memory held.
            CTriangle& t = *::new (static_cast<void*>(T + j)) CTriangle();
            const int* corner = indices + 3 * static_cast<std::size_t>(j);
            const int32_t* a = across.get() + 3 * static_cast<std::size_t>(j);
            t.RawSetPt1(P + corner[0]);
            t.RawSetPt2(P + corner[1]);
            t.RawSetPt3(P + corner[2]);
            // Entry k of the triple belongs to side k + 1, and link turns a negative entry into
            // null, an open side.
            t.set_t1(link(a[0]));
            t.set_t2(link(a[1]));
            t.set_t3(link(a[2]));
        }
    }
    // What the rebuild leaves: the point rows follow the links made.
    tri.PtsToPts.Clear();
    tri.PtsToTris.Clear();
    VUZ_FRAME_END
}

} // namespace VUZ
