// Arcs, sampled surfaces, height grids and arrays. Surfaces are laid out about +Z through the origin
// and then turned onto their axis and moved into place.
#include "VUZ/Entities/PointSet/Create/PointSet_Create.h"

#include "VUZ/Containers/Matrix/VUZ_Matrix.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Types/VUZ_Quaternion.h"

#include <algorithm>
#include <cmath>

namespace VUZ {

namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559;

// Rounding up keeps the steps within the spacing: 1.0 / 0.3 = 3.33 gives 4 steps of 0.25.
int CeilCount(float q) { return static_cast<int>(std::ceil(q)); }

// Keeps the arc between neighbours within the spacing: radius 1 with spacing 0.5 gives 12.57, so
// 13 points. A zero radius still gets one point.
int RingCount(float radius, float spacing)
{
    const int m = static_cast<int>(std::ceil(kTwoPi * radius / spacing));
    return m < 1 ? 1 : m;
}

// Appends one ring of m points of the radius at height z, from +X towards +Y.
void AddRing(CPointSet& ps, float radius, int m, float z)
{
    if (radius == 0.0f)
        m = 1;
    CPointSet_Section ring(m, PTS_DATA_PTS, nullptr, nullptr);
    for (int i = 0; i < m; ++i) {
        // i ends at m - 1, so the angle stops short of a full turn and the first point is not
        // repeated.
        const double a = kTwoPi * i / m;
        ring.set_Pts(i,
                     CPoint3f(static_cast<float>(radius * std::cos(a)), static_cast<float>(radius * std::sin(a)), z));
    }
    ps.AddSection(ring, nullptr);
}

// Fills a disc with concentric rings, from a single centre point (j = 0) to the rim. Radius 1 with
// spacing 0.3 gives nR = 4: rings at 0, 0.25, 0.5, 0.75 and 1 with 1, 6, 11, 16 and 21 points. nR
// must not be 0, as it divides the radius; the callers ensure this by demanding a radius of at
// least twice the spacing.
void AddDisc(CPointSet& ps, float radius, float spacing, float z)
{
    const int nR = CeilCount(radius / spacing);
    for (int j = 0; j <= nR; ++j) {
        const float rho = static_cast<float>(j) * (radius / static_cast<float>(nR));
        AddRing(ps, rho, RingCount(rho, spacing), z);
    }
}

// Turns +Z onto the axis, then moves by the offset.
void Place(CPointSet& ps, CPoint3f axis, CPoint3f offset)
{
    CMatrix4 m;
    // The turn is about the origin, so it has to come before the move; the other way round the
    // offset would be turned too. The axis may have any usable length, as it is normalised here.
    CQuaternion(CPoint3f(0, 0, 1), axis.GetNormalised()).ConvertToMatrix(&m);
    ps.Modify.Transform(m);
    ps.Modify.Translate(offset);
}

// Both bounds are allowed values.
bool InRange(double v, double lo, double hi) { return !(v < lo || v > hi); }

} // namespace

// Needs a kFunc in the calling scope, and expands to a bare if, so it must not stand directly
// before an else.
#define VUZ_CHECK_RANGE(value, lo, hi, name) \
    if (!InRange((value), (lo), (hi)))       \
    VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, name, "Parameter out of range")

// The radius and the first direction come from the start point; the end point only sets the angle.
// The points lie in the plane through the centre square to the axis, so the first one meets the
// start only if that lies in this plane.
void CPointSet_Create::Arc(CPoint3f start, CPoint3f centre, CPoint3f end, CPoint3f axis)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Create::Arc")
    const CPoint3f u = start - centre, v = end - centre;
    CPoint3f vxa;
    vxa.Cross(v, axis);
    double span = CAngle::FromReference(u, v, vxa);
    // A full turn or more counts as no span, which puts all 36 points at the same place.
    if (span >= kTwoPi)
        span = 0.0;
    // Does the remaining checks: a start equal to the centre is refused there as "refDir.Mag()".
    // The 36 points are 1/36 of the span apart, the last one step before the end.
    PitchCircleDiameter(centre, axis, u, u.Mag(), 36, span);
    VUZ_FRAME_END
}

// Takes the points in the order start, centre, end, all from the first section. They are passed on
// by value, so arcPts may be the very set that is then emptied.
void CPointSet_Create::Arc(const CPointSet& arcPts, CPoint3f axis)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Create::Arc";
    VUZ_FRAME_BEGIN(kFunc)
    if (arcPts.GetNumPts() != 3)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "arcPts.GetNumPts()", "Parameter out of range");
    const CPointSet_Section& s = arcPts.GetSection(0);
    Arc(s.get_Pts(0), s.get_Pts(1), s.get_Pts(2), axis);
    VUZ_FRAME_END
}

void CPointSet_Create::Sphere(CPoint3f centre, float spacing, float radius)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Create::Sphere";
    VUZ_FRAME_BEGIN(kFunc)
    VUZ_CHECK_RANGE(spacing, 0.000001f, 1000000000.0f, "spacing");
    // The lower bound uses the spacing, so the spacing has to be checked first.
    VUZ_CHECK_RANGE(radius, 2.0f * spacing, 1000000000.0f, "radius");
    m_pointSet.Reset();
    // Rings are stacked from pole to pole at equal angles, not equal heights, so that their
    // distance along the surface stays even. Radius 1 with spacing 0.5 gives n = 7, hence 8 rings
    // of 1, 6, 10, 13, 13, 10, 6 and 1 points.
    const int n = CeilCount(static_cast<float>(radius * 3.14159265358979323846) / spacing);
    const double dphi = 3.14159265358979323846 / n;
    for (int j = 0; j <= n; ++j) {
        const double phi = j * dphi;
        const float z = static_cast<float>(radius * std::cos(phi));
        // The poles are set to exactly 0, since the computed sine of pi is not quite zero and
        // would put the point off the axis.
        const float rho = j == 0 || j == n ? 0.0f : static_cast<float>(radius * std::sin(phi));
        AddRing(m_pointSet, rho, RingCount(rho, spacing), z);
    }
    m_pointSet.Modify.Translate(centre);
    VUZ_FRAME_END
}

// The second argument is the opposite corner, not a vector. It must exceed the first by at least
// the spacing in x, y and z; a negative side is refused. The surface is built with its low corner
// at the origin and moved to the first corner at the end.
void CPointSet_Create::Cuboid(CPoint3f first, CPoint3f diagonal, float spacing)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Create::Cuboid";
    VUZ_FRAME_BEGIN(kFunc)
    const float w = diagonal.x - first.x, h = diagonal.y - first.y, d = diagonal.z - first.z;
    VUZ_CHECK_RANGE(spacing, 0.000001f, 1000000000.0f, "spacing");
    VUZ_CHECK_RANGE(w, spacing, 1000000000.0f, "width");
    VUZ_CHECK_RANGE(h, spacing, 1000000000.0f, "height");
    VUZ_CHECK_RANGE(d, spacing, 1000000000.0f, "depth");
    const int nX = CeilCount(std::fabs(w / spacing)), nY = CeilCount(std::fabs(h / spacing)),
              nZ = CeilCount(std::fabs(d / spacing));
    // W and H are rebuilt from the steps so that the loop's far edges get the same floats as the
    // last column and row of the end faces.
    const float dx = w / nX, dy = h / nY, dz = d / nZ, W = dx * nX, H = dy * nY;
    CPointSet_Section loop(2 * (nX + nY), PTS_DATA_PTS, nullptr, nullptr);
    int k = 0;
    // Four runs go round the outline, each leaving its final corner to the next, so no corner
    // appears twice. With nX = 2 and nY = 1 the runs write 2, 1, 2 and 1 points, which fills the 2
    // * (nX + nY) = 6 places.
    for (int i = 0; i < nX; ++i)
        loop.set_Pts(k++, CPoint3f(i * dx, 0, 0));
    for (int j = 0; j < nY; ++j)
        loop.set_Pts(k++, CPoint3f(W, j * dy, 0));
    for (int i = nX; i >= 1; --i)
        loop.set_Pts(k++, CPoint3f(i * dx, H, 0));
    for (int j = nY; j >= 1; --j)
        loop.set_Pts(k++, CPoint3f(0, j * dy, 0));
    m_pointSet.Reset();
    for (int layer = 0; layer <= nZ; ++layer) {
        CPointSet work(kFreeEntity);
        // The bottom and top layers are full grids, those between only the outline, so the inside
        // stays empty. A unit cube with spacing 0.5 gets layers of 9, 8 and 9 points.
        if (layer == 0 || layer == nZ) {
            for (int j = 0; j <= nY; ++j) {
                CPointSet_Section row(nX + 1, PTS_DATA_PTS, nullptr, nullptr);
                for (int i = 0; i <= nX; ++i)
                    row.set_Pts(i, CPoint3f(i * dx, j * dy, 0));
                work.AddSection(row, nullptr);
            }
        } else {
            work.AddSection(loop, nullptr);
        }
        work.Modify.TranslateZ(layer * dz);
        m_pointSet.Merge.Basic(work);
    }
    m_pointSet.Modify.Translate(first);
    VUZ_FRAME_END
}

void CPointSet_Create::Torus(CPoint3f centre, CPoint3f axis, float spacing, float major_radius, float minor_radius)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Create::Torus";
    VUZ_FRAME_BEGIN(kFunc)
    VUZ_CHECK_RANGE(spacing, 0.000001f, major_radius / 2.0f, "spacing");
    VUZ_CHECK_RANGE(major_radius, 2.0f * spacing, 1000000000.0f, "major_radius");
    VUZ_CHECK_RANGE(minor_radius, 2.0f * spacing, 1000000000.0f, "minor_radius");
    m_pointSet.Reset();
    const int nMajor = CeilCount(major_radius / spacing);
    const int m = RingCount(minor_radius, spacing);
    for (int k = 0; k < nMajor; ++k) {
        const CMatrix4 turn = CMatrix4().Rotate(CPoint3f(0, 0, 1), k * kTwoPi / nMajor);
        CPointSet_Section ring(m, PTS_DATA_PTS, nullptr, nullptr);
        for (int i = 0; i < m; ++i) {
            const double a = kTwoPi * i / m;
            // The tube's circle stands in the YZ plane, moved out by major_radius before the turn
            // about Z carries it round the ring.
            const CPoint3f p(0, static_cast<float>(minor_radius * std::cos(a)) + major_radius,
                             static_cast<float>(minor_radius * std::sin(a)));
            ring.set_Pts(i, p * turn);
        }
        m_pointSet.AddSection(ring, nullptr);
    }
    Place(m_pointSet, axis, centre);
    VUZ_FRAME_END
}

// Makes a filled disc, not just an outline.
void CPointSet_Create::Circle(CPoint3f centre, CPoint3f axis, float spacing, float radius)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Create::Circle";
    VUZ_FRAME_BEGIN(kFunc)
    VUZ_CHECK_RANGE(spacing, 0.000001f, radius / 2.0f, "spacing");
    VUZ_CHECK_RANGE(radius, 2.0f * spacing, 1000000000.0f, "radius");
    m_pointSet.Reset();
    AddDisc(m_pointSet, radius, spacing, 0.0f);
    Place(m_pointSet, axis, centre);
    VUZ_FRAME_END
}

// Every check of the cylinder and the cone comes before the point set is touched.
#define VUZ_CHECK_TUBE(spacing, radius, h)                            \
    VUZ_CHECK_RANGE(spacing, 0.000001f, radius / 2.0f, "spacing");    \
    VUZ_CHECK_RANGE(radius, 2.0f * spacing, 1000000000.0f, "radius"); \
    VUZ_CHECK_RANGE(h, spacing, 1000000000.0f, "height");             \
    const int nC = CeilCount(h / spacing);                            \
    VUZ_CHECK_RANGE(nC, 2, 1000000000, "num_circles");                \
    const float dz = h / nC

void CPointSet_Create::Cylinder(CPoint3f base, CPoint3f top, float spacing, float radius)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Create::Cylinder";
    VUZ_FRAME_BEGIN(kFunc)
    const float h = (top - base).Mag();
    // Declares nC and dz for the code below. A height equal to the spacing passes the height check
    // but gives nC = 1 and is refused as "num_circles", so the height has to be greater than the
    // spacing.
    VUZ_CHECK_TUBE(spacing, radius, h);
    m_pointSet.Reset();
    AddDisc(m_pointSet, radius, spacing, 0.0f);
    const int m = RingCount(radius, spacing);
    // Heights 0 and h are left out because the discs already hold the rims there. Each ring has
    // the same count and starts at +X, so the wall points line up along the axis.
    for (int j = 1; j <= nC - 1; ++j)
        AddRing(m_pointSet, radius, m, j * dz);
    AddDisc(m_pointSet, radius, spacing, h);
    Place(m_pointSet, top - base, base);
    VUZ_FRAME_END
}

void CPointSet_Create::Cone(CPoint3f base, CPoint3f apex, float spacing, float radius)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Create::Cone";
    VUZ_FRAME_BEGIN(kFunc)
    const float h = (apex - base).Mag();
    VUZ_CHECK_TUBE(spacing, radius, h);
    m_pointSet.Reset();
    for (int k = 1; k <= nC; ++k) {
        // Radius 1, height 1 and spacing 0.25 give nC = 4 and ring radii 0.75, 0.5, 0.25 and 0.
        // The last is set outright, as rounding in the subtraction could leave a small ring
        // instead of one apex point.
        const float rk = k == nC ? 0.0f : radius - k * (radius / nC);
        // The ring's circumference is divided by the height step.
        AddRing(m_pointSet, rk, RingCount(rk, dz), k * dz);
    }
    AddDisc(m_pointSet, radius, spacing, 0.0f);
    Place(m_pointSet, apex - base, base);
    VUZ_FRAME_END
}

namespace {

// One section per column along +X, with the rows running towards -Y, so the grid seen from above
// lies like the written matrix. Each place keeps both its foot on the base plane and the point
// raised by the value.
template <class Value>
void FillHeightGrid(CPointSet& ps, int rows, int columns, float spacing, float base_height, Value value)
{
    // A spacing of 0 asks for an automatic one that makes the longer side ten times the largest
    // magnitude: 11 rows, 5 columns and a largest value of 2 give 10 * 2 / 10 = 2. An all-zero
    // matrix gets 1.
    if (spacing == 0.0f) {
        double largest = 0.0;
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < columns; ++j)
                largest = std::max(largest, std::fabs(value(i, j)));
        spacing = largest == 0.0 ? 1.0f : static_cast<float>(10.0 * largest / std::max(1, std::max(rows, columns) - 1));
    }
    ps.Reset();
    ps.CheckSpace(columns, rows, PTS_DATA_PTS | PTS_DATA_CPT | PTS_DATA_COL);
    for (int j = 0; j < columns; ++j) {
        CPointSet_Section& sec = ps.GetSection(j);
        for (int i = 0; i < rows; ++i) {
            const double v = value(i, j);
            const CPoint3f foot(j * spacing, -i * spacing, base_height);
            sec.set_CPt(i, foot);
            sec.set_Pts(i, CPoint3f(foot.x, foot.y, static_cast<float>(base_height + v)));
            CPoint3f colour;
            // Only two colours come out: one for zero, one for everything else, whatever the size
            // of the value.
            CMisc::MapValueToColour(v != 0.0 ? 1.0f : 0.0f, 0.0f, 1.0f, &colour);
            sec.set_Col(i, colour);
        }
    }
    ps.SetRenderType(RENDER_POINTS);
}

} // namespace

void CPointSet_Create::FromMatrix(const CZPK_Matrix& values, float spacing, float base_height)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Create::FromMatrix")
    FillHeightGrid(m_pointSet, values.GetNumRows(), values.GetNumCols(), spacing, base_height,
                   [&](int i, int j) { return values[i][j]; });
    VUZ_FRAME_END
}

// values must hold rows pointers, each to at least columns doubles; nothing here checks them.
void CPointSet_Create::FromMatrix(double** values, int rows, int columns, float spacing, float base_height)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Create::FromMatrix")
    FillHeightGrid(m_pointSet, rows, columns, spacing, base_height, [&](int i, int j) { return values[i][j]; });
    VUZ_FRAME_END
}

// Overwrites the first section only; further sections stay. Without any section, one is added
// first.
void CPointSet_Create::FromArray(CZPK_Array<CPoint3f>& points)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Create::FromArray")
    const int n = points.Count();
    if (m_pointSet.GetNumSec() < 1) {
        CPointSet_Section s(n, PTS_DATA_PTS, nullptr, nullptr);
        m_pointSet.AddSection(s, nullptr);
        if (n == 0)
            return;
    }
    CPointSet_Section& first = m_pointSet.GetSection(0);
    if (first.GetNumPts() != n)
        first.CheckSpace(n, PTS_DATA_PTS);
    for (int i = 0; i < n; ++i)
        first.set_Pts(i, points[i]);
    VUZ_FRAME_END
}

} // namespace VUZ
