/*
 * Builds a closed cylinder mesh from triangles of roughly a requested size. A flat bottom disc is
 * laid out ring by ring, copied upwards and turned over as the top, and the two rims are joined by
 * columns of wall triangles. The steps share the target, the spacing and the length through
 * members, and an array with the rim triangles in angular order passes from the rings to the wall.
 * They must run in that order, because each finds points and triangles by the index formulas of
 * the one before.
 */
#include "VUZ/Entities/Triangulation/Create/CylinderGenerator.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_Constants.h"
#include "VUZ/Types/VUZ_Matrix4.h"

#include <cmath>

namespace VUZ {

// Starts at (radius, 0, 0) and runs counterclockwise seen from +z. The start is not repeated at
// the end, so callers wrap the index themselves.
void CCylinderGenerator::GetPointsOnCircle(float radius, int count, CZPK_Array<CPoint3f>& out)
{
    out.Clear();
    const float step = static_cast<float>(TwoPi / count);
    float a = 0.0f;
    for (int i = 0; i < count; ++i, a += step)
        out.PushBack(CPoint3f(radius * std::cos(a), radius * std::sin(a), 0.0f), 1);
}

// Ring 1: six triangles (ring point i + 2, ring point i + 1, centre), each turning clockwise seen
// from +z. Within a ring every triangle meets the one before it across its second side; the
// triangles with a side on the ring leave their first side open for the next ring.
void CCylinderGenerator::GenerateFirstRing()
{
    CTriangulation& tri = *m_triangulation;
    CPoint3f* P = tri.get_Pts();
    CTriangle* T = tri.get_Tris();
    P[0] = CPoint3f(0.0f, 0.0f, 0.0f);
    CZPK_Array<CPoint3f> ring;
    GetPointsOnCircle(m_spacing, 6, ring);
    for (int k = 0; k < 6; ++k)
        P[1 + k] = ring[k];
    for (int i = 0; i < 6; ++i) {
        CTriangle& t = T[i];
        t.set_pt1(P + 1 + (i + 1) % 6);
        t.set_pt2(P + 1 + i);
        t.set_pt3(P);
        // Side two joins ring point i + 1 to the centre and is shared with the previous triangle;
        // i + 5 steps back one without going negative, so triangle 0 meets triangle 5.
        t.set_t2(T + (i + 5) % 6);
        t.set_t3(T + (i + 1) % 6);
    }
}

// Ring j has 6j points and, per sector, j triangles with a side on ring j alternating with j - 1
// with a side on ring j - 1; the latter close the open sides of ring j - 1's edge triangles.
void CCylinderGenerator::GenerateRings(int rings, CZPK_Array<int>& edgeTris)
{
    CTriangulation& tri = *m_triangulation;
    CPoint3f* P = tri.get_Pts();
    CTriangle* T = tri.get_Tris();
    CZPK_Array<CPoint3f> ring;
    CZPK_Array<int> newEdges;
    for (int j = 2; j <= rings; ++j) {
        // Start indices that follow from the rings already laid: for j = 2 the new points begin at
        // 7, the inner ring at 1 and the new triangles at 6, and 18 triangles bring the total to
        // 24.
        const int first = 3 * j * (j - 1) + 1;
        const int inner = 3 * (j - 1) * (j - 2) + 1;
        const int base = 6 * (j - 1) * (j - 1);
        const int count = 12 * j - 6;
        GetPointsOnCircle(static_cast<float>(j) * m_spacing, 6 * j, ring);
        for (int k = 0; k < 6 * j; ++k)
            P[first + k] = ring[k];
        // The three lookups wrap, so the last sector closes onto the first point and triangle of
        // its ring.
        const auto outer = [&](int k) { return P + first + k % (6 * j); };
        const auto in = [&](int k) { return P + inner + k % (6 * (j - 1)); };
        const auto at = [&](int r) { return T + base + (r + count) % count; };
        newEdges.Clear();
        int r = 0;
        for (int s = 0; s < 6; ++s)
            for (int k = 0; k < j; ++k) {
                // o and i number the points along the outer and inner ring. A sector advances j
                // steps outside but only j - 1 inside, so its last edge triangle already stands on
                // the first inner point of the next sector.
                const int o = s * j + k;
                const int i = s * (j - 1) + k;
                CTriangle& a = *at(r);
                a.set_pt1(outer(o + 1));
                a.set_pt2(outer(o));
                a.set_pt3(in(i));
                a.set_t2(at(r - 1));
                a.set_t3(at(r + 1));
                newEdges.PushBack(base + r, 1);
                ++r;
                if (k + 1 < j) {
                    CTriangle& b = *at(r);
                    b.set_pt1(in(i + 1));
                    b.set_pt2(outer(o + 1));
                    b.set_pt3(in(i));
                    b.set_t1(at(r + 1));
                    b.set_t2(at(r - 1));
                    CTriangle& below = T[edgeTris[i]];
                    b.set_t3(&below);
                    below.set_t1(&b);
                    ++r;
                }
            }
        // Replaced only when the ring is complete, as the triangles above still look up the
        // previous ring's edge triangles.
        edgeTris = newEdges;
    }
}

void CCylinderGenerator::AppendTopCap(int rimCount)
{
    CTriangulation& tri = *m_triangulation;
    const int np = tri.GetNumPts();
    const int nt = tri.GetNumTris();
    tri.CheckSpace(2 * np, 2 * nt);
    CPoint3f* P = tri.get_Pts();
    CTriangle* T = tri.get_Tris();
    for (int p = 0; p < np; ++p)
        P[np + p] = CPoint3f(P[p].x, P[p].y, P[p].z + m_length);
    // The rim is the last rimCount points. Both rims move inwards by one spacing: with length 10
    // and spacing 1 they end at z = 1 and z = 9. This follows the copy, since a bottom rim raised
    // earlier would lift the top one too.
    for (int m = np - rimCount; m < np; ++m) {
        P[m].z += m_spacing;
        P[np + m].z -= m_spacing;
    }
    const auto copyOf = [&](const CTriangle* t) { return t ? T + nt + (t - T) : nullptr; };
    for (int i = 0; i < nt; ++i) {
        const CTriangle& from = T[i];
        CTriangle& to = T[nt + i];
        to.set_pt1(P + np + (from.get_pt1() - P));
        to.set_pt2(P + np + (from.get_pt2() - P));
        to.set_pt3(P + np + (from.get_pt3() - P));
        to.set_t1(copyOf(from.get_t1()));
        to.set_t2(copyOf(from.get_t2()));
        to.set_t3(copyOf(from.get_t3()));
        // Turns the copy to face upwards. GenerateStrips relies on the result: corner two is still
        // the same rim point, and the rim side is now the second, not the first.
        to.SwitchNormal();
    }
}

// Column m rises from rim segment m in rows of two triangles: a (lower left corner, lower right,
// upper left) and b (lower right, upper right, upper left).
void CCylinderGenerator::GenerateStrips(const CZPK_Array<int>& edgeTris, int capTriCount)
{
    CTriangulation& tri = *m_triangulation;
    const float h = m_length - 2.0f * m_spacing;
    // Rounds to the nearest row count, then makes 0 into 1 and 1 into 2, so the division below
    // never meets zero.
    int rows = static_cast<int>(h / m_spacing + 0.5f);
    if (rows < 2)
        rows += 1;
    const float rowHeight = h / rows;
    const int cols = edgeTris.Count();

    const int np0 = tri.GetNumPts();
    const int nt0 = tri.GetNumTris();
    tri.CheckSpace(np0 + (rows - 1) * cols, nt0 + 2 * rows * cols);
    CPoint3f* P = tri.get_Pts();
    CTriangle* T = tri.get_Tris();
    const auto bottomEdge = [&](int m) { return T + edgeTris[m % cols]; };
    const auto topEdge = [&](int m) { return T + edgeTris[m % cols] + capTriCount; };
    // Only the levels between the rims get new points, rows - 1 per column; the rims' own points
    // are reused, which leaves no gap between wall and caps.
    for (int m = 0; m < cols; ++m)
        for (int r = 1; r < rows; ++r)
            P[np0 + m * (rows - 1) + (r - 1)] = *bottomEdge(m)->get_pt2() + CPoint3f(0.0f, 0.0f, r * rowHeight);
    const auto level = [&](int m, int r) {
        m %= cols;
        if (r == 0)
            return bottomEdge(m)->get_pt2();
        if (r == rows)
            return topEdge(m)->get_pt2();
        return P + np0 + m * (rows - 1) + (r - 1);
    };
    const auto lower = [&](int m, int r) { return T + nt0 + 2 * (((m + cols) % cols) * rows + r); };
    for (int m = 0; m < cols; ++m)
        for (int r = 0; r < rows; ++r) {
            CTriangle& a = *lower(m, r);
            CTriangle& b = *(lower(m, r) + 1);
            a.set_pt1(level(m, r));
            a.set_pt2(level(m + 1, r));
            a.set_pt3(level(m, r + 1));
            b.set_pt1(level(m + 1, r));
            b.set_pt2(level(m + 1, r + 1));
            b.set_pt3(level(m, r + 1));
            if (r == 0) {
                a.set_t1(bottomEdge(m));
                bottomEdge(m)->set_t1(&a);
            } else {
                a.set_t1(lower(m, r - 1) + 1);
            }
            a.set_t2(&b);
            // The left side borders the upper triangle of the previous column; lower adds cols
            // before the remainder so that column 0 reaches the last one.
            a.set_t3(lower(m - 1, r) + 1);
            b.set_t1(lower(m + 1, r));
            if (r == rows - 1) {
                b.set_t2(topEdge(m));
                topEdge(m)->set_t2(&b);
            } else {
                b.set_t2(lower(m, r + 1));
            }
            b.set_t3(&a);
        }
}

void CCylinderGenerator::GenerateCylinder(CTriangulation& target, float approx_tri_size, float radius, float length)
{
    VUZ_FRAME_BEGIN("VUZ::CCylinderGenerator::GenerateCylinder")
    m_triangulation = &target;
    m_spacing = approx_tri_size;
    m_length = length;
    // Written as a negation so that NaN also returns here, with the target unchanged.
    if (!(radius > approx_tri_size && length > approx_tri_size))
        return;
    {
        // A zero, negative or tiny size asks for counts that would wrap the indices: refused
        // while the target is untouched.
        constexpr double kMaxIndex = 2147483647.0;
        // Worked out in double before any conversion to int. The row estimate ignores the two
        // spacings the caps take and adds one, so it is on the high side; three corners per
        // triangle must also fit.
        const double rings = std::floor(static_cast<double>(radius / approx_tri_size + 0.5f));
        const double rows = rings >= 1.0 && rings <= kMaxIndex
                                ? std::floor(static_cast<double>(length) * rings / radius + 0.5) + 1.0
                                : 0.0;
        const double points = 2.0 * (3.0 * rings * (rings + 1.0) + 1.0) + rows * 6.0 * rings;
        const double triangles = 12.0 * rings * rings + 12.0 * rows * rings;
        if (!(rows >= 1.0 && points <= kMaxIndex && 3.0 * triangles <= kMaxIndex))
            VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "approx_tri_size", "Parameter out of range");
    }
    const int rings = static_cast<int>(radius / approx_tri_size + 0.5f);
    // Fitted so that the last ring lands on the radius: radius 10 and size 3 give 3 rings spaced
    // 3.33. A length under 6.67 then ends with the warning, before the target is reset.
    const float spacing = radius / rings;
    if (length - 2.0f * spacing < 0.0f) {
        Output.Warning("Cylinder length is below two ring spacings");
        return;
    }
    target.Reset();
    m_spacing = spacing;

    // One centre plus 6j points per ring, and 6 times rings squared triangles: 37 and 54 for 3
    // rings.
    const int capPts = 3 * rings * (rings + 1) + 1;
    const int capTris = 6 * rings * rings;
    target.CheckSpace(capPts, capTris);
    GenerateFirstRing();
    CZPK_Array<int> edgeTris;
    for (int i = 0; i < 6; ++i)
        edgeTris.PushBack(i, 1);
    GenerateRings(rings, edgeTris);
    AppendTopCap(6 * rings);
    GenerateStrips(edgeTris, capTris);

    // The corners changed behind the neighbourhood tables' backs.
    target.PtsToTris.Clear();
    target.PtsToPts.Clear();
    // The top centre, the copy of point 0, sits at index capPts. The swap makes it the last point,
    // so the two cap centres are the first and last points of the mesh.
    target.Modify.SwapPoints(capPts, target.GetNumPts() - 1);
    target.Modify.SetAllFlags(true);
    target.SetRenderType(RENDER_WIREFRAME);
    VUZ_FRAME_END
}

} // namespace VUZ
