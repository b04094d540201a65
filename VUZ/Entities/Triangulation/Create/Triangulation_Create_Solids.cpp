#include "VUZ/Entities/Triangulation/Create/Triangulation_Create.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/PointSet/Create/PointSet_Create.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Entities/Triangulation/Create/CylinderGenerator.h"
#include "VUZ/Entities/Triangulation/Merge/RebuildConnectivity.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_Constants.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Types/VUZ_Quaternion.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>
#include <memory>
#include <vector>

namespace VUZ {

namespace {

// From 14 passes on the triangle and edge counts no longer fit an int.
constexpr int kMaxSplits = 13;

void CheckSplits(int n, const char* func)
{
    if (n < 0 || n > kMaxSplits)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, func, "number_of_splits", "Parameter out of range");
}

void CheckSize(float v, const char* name, const char* func)
{
    if (!(v >= 0.000001f && v <= 1000000000.0f))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, func, name, "Parameter out of range");
}

// NaN and infinity pass comparisons that are written the other way round; they are out of range.
void CheckPoint(const CPoint3f& p, const char* name, const char* func)
{
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, func, name, "Parameter out of range");
}

void CheckDirection(const CPoint3f& v, const char* name, const char* func)
{
    CheckPoint(v, name, func);
    if (v.x == 0.0f && v.y == 0.0f && v.z == 0.0f)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, func, name, "Invalid direction");
}

// The checks of a solid on the axis from base to end, in the order they are reported.
void CheckAxisSolid(float radius, float approx_tri_size, const CPoint3f& base, const CPoint3f& end, const char* endName,
                    const char* func)
{
    CheckSize(radius, "radius", func);
    CheckSize(approx_tri_size, "approx_tri_size", func);
    CheckPoint(base, "base", func);
    CheckPoint(end, endName, func);
}

// A unit direction across the axis: against x, or against z where the axis has an x part.
CPoint3f AcrossAxis(const CPoint3f& axis)
{
    CPoint3f across;
    across.Cross(axis, axis.x == 0.0f ? CPoint3f(1.0f, 0.0f, 0.0f) : CPoint3f(0.0f, 0.0f, 1.0f));
    across.Normalise();
    return across;
}

// The element count of a size ratio, as the builders always took it (the float quotient truncated
// after a small raise), computed where it cannot overflow.
double CountOf(float size, float element) { return std::floor(static_cast<double>(size / element) + 0.000001f); }

// The machine's memory in bytes; unbounded where the system does not say.
double PhysicalBytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? static_cast<double>(pages) * static_cast<double>(pageSize) : HUGE_VAL;
}

// What this process can still take: the machine's memory, or less where its address space is
// limited (a job run under a limit) and partly mapped already.
double BytesThatFit()
{
    double fit = PhysicalBytes();
    rlimit space{};
    if (getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY) {
        unsigned long mappedPages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%lu", &mappedPages) != 1)
                mappedPages = 0;
            std::fclose(statm);
        }
        const double mapped = static_cast<double>(mappedPages) * static_cast<double>(sysconf(_SC_PAGESIZE));
        fit = std::min(fit, static_cast<double>(space.rlim_cur) - mapped);
    }
    return fit;
}

// A mesh of these counts must have indices that fit 32 bits (with room for the three sides of each
// triangle) and, with `copies` working copies of it, must fit the machine's memory. Refused while
// the target is still intact.
void CheckMeshSize(double points, double triangles, double copies, const char* name, const char* func)
{
    constexpr double kMaxIndex = 2147483647.0;
    if (!(points <= kMaxIndex && 3.0 * triangles <= kMaxIndex))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, func, name, "Parameter out of range");
    const double bytes = copies * (points * sizeof(CPoint3f) + triangles * sizeof(CTriangle));
    if (bytes > PhysicalBytes())
        VUZ_THROW_P(ZPK_ALLOCATION_FAILURE, func, name, "Allocation failure!");
}

// A revolved surface takes this much at its peak for each point: the circles gathered, the mesh
// and the zipper's and the welding's tables. Beyond the count it is refused whatever the memory.
constexpr double kRevolvedBytesPerPoint = 300.0;
constexpr double kMaxRevolvedPoints = 20000000.0;

// The points of the circle a profile point at distance d from the axis revolves to (before its
// closing point).
double CirclePoints(double d, float approx_tri_size)
{
    if (CMisc::IsZero(d, 0.000001))
        return 1.0;
    return std::max(6.0, std::floor(TwoPi * d / approx_tri_size + 0.5));
}

// Refused, the target still intact, when a surface of at least that many points cannot fit.
void CheckRevolvedSize(double points, float approx_tri_size, const char* func)
{
    const double bytes = points * kRevolvedBytesPerPoint;
    if (points <= kMaxRevolvedPoints && bytes <= BytesThatFit())
        return;
    CZPK_String why;
    why.Format("not enough memory for a revolved surface of at least %.0f points at the triangle size %g (about %.0f "
               "MB): a larger triangle size or a shorter profile fits",
               points, static_cast<double>(approx_tri_size), bytes / 1048576.0);
    VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, func, "approx_tri_size", why.GetString());
}

// Corners and neighbours of triangle i from index tables.
void SetSeedTriangle(CTriangulation& tri, int i, const int pts[3], const int nbs[3])
{
    CPoint3f* P = tri.get_Pts();
    CTriangle* T = tri.get_Tris();
    CTriangle& t = T[i];
    t.set_pt1(P + pts[0]);
    t.set_pt2(P + pts[1]);
    t.set_pt3(P + pts[2]);
    t.set_t1(T + nbs[0]);
    t.set_t2(T + nbs[1]);
    t.set_t3(T + nbs[2]);
}

// Replaces the mesh with the closed seed of np points and nt triangles, every flag set.
void SetSeedMesh(CTriangulation& tri, const CPoint3f* pts, int np, const int (*tris)[3], const int (*nbs)[3], int nt)
{
    tri.Reset();
    tri.CheckSpace(np, nt);
    for (int i = 0; i < np; ++i)
        tri.set_Pts(i, pts[i]);
    for (int i = 0; i < nt; ++i)
        SetSeedTriangle(tri, i, tris[i], nbs[i]);
    tri.Modify.SetAllFlags(true);
}

// The slot of triangle k's neighbours that names triangle i, -1 when none does.
int BackSlotOf(const int32_t* nbs, int32_t k, int32_t i)
{
    const std::size_t at = 3 * static_cast<std::size_t>(k);
    return nbs[at] == i ? 0 : nbs[at + 1] == i ? 1 : nbs[at + 2] == i ? 2 : -1;
}

// Index tables of one pass, raw: every slot is written before it is read.
struct SphereTables {
    explicit SphereTables(std::size_t slots) : corners(new int32_t[slots]), neighbours(new int32_t[slots]) {}
    std::unique_ptr<int32_t[]> corners, neighbours;
};

// Splits triangle i of (C, N) at its side midpoints mid: corners and neighbours of its four
// children, as the subdivision of the triangulation links them.
void SplitTriangle(const int32_t* C, const int32_t* N, const int32_t* mid, int32_t i, int32_t corners[12],
                   int32_t nb[12])
{
    static const int kFirst[3] = {2, 3, 1};  // the neighbour's child at the side's first corner
    static const int kSecond[3] = {1, 2, 3}; // at its second corner
    static const int kOwnFirst[3] = {1, 2, 3};
    static const int kOwnSecond[3] = {2, 3, 1};
    const std::size_t at = 3 * static_cast<std::size_t>(i);
    const int32_t A = C[at], B = C[at + 1], Cc = C[at + 2];
    const int32_t ab = mid[at], bc = mid[at + 1], ca = mid[at + 2];
    const int32_t base = 4 * i;
    const int32_t c12[12] = {bc, ca, ab, A, ab, ca, ab, B, bc, ca, bc, Cc};
    std::copy(c12, c12 + 12, corners);
    std::fill(nb, nb + 12, -1);
    nb[0] = base + 3;
    nb[1] = base + 1;
    nb[2] = base + 2;
    nb[3 * 1 + 1] = base;
    nb[3 * 2 + 2] = base;
    nb[3 * 3 + 0] = base;
    for (int e = 0; e < 3; ++e) {
        const int32_t n = N[at + e];
        if (n < 0)
            continue;
        const int slot = BackSlotOf(N, n, i);
        if (slot < 0)
            continue;
        nb[3 * kOwnFirst[e] + e] = 4 * n + kFirst[slot];
        nb[3 * kOwnSecond[e] + e] = 4 * n + kSecond[slot];
    }
}

// The sphere's passes on index tables sized once for the last pass: each pass splits every
// triangle in four at its side midpoints exactly as the subdivision of the triangulation does
// (the same points, order and links), then puts every point back on the unit sphere. The last
// pass writes its children straight into the mesh, the way the last subdivision pass writes it.
void SplitSphere(CTriangulation& tri, int passes)
{
    int64_t lastPts = tri.GetNumPts(), lastTris = tri.GetNumTris();
    for (int pass = 0; pass < passes; ++pass) {
        lastPts += 3 * lastTris / 2; // a closed mesh: one new point per side
        lastTris *= 4;
    }
    // The last pass reads tables of a quarter of the final triangles and writes none.
    const std::size_t slots = static_cast<std::size_t>(3 * (lastTris / 4));
    std::vector<CPoint3f> P;
    P.reserve(static_cast<std::size_t>(lastPts));
    SphereTables cur(slots), next(slots);
    std::unique_ptr<int32_t[]> mid(new int32_t[slots]);
    int32_t nt = tri.GetNumTris();
    {
        const CPoint3f* pts = tri.get_Pts();
        const CTriangle* tris = tri.get_Tris();
        for (int i = 0; i < tri.GetNumPts(); ++i)
            P.push_back(pts[i]);
        int32_t* C = cur.corners.get();
        int32_t* N = cur.neighbours.get();
        for (int i = 0; i < nt; ++i) {
            const CTriangle& t = tris[i];
            for (const CPoint3f* c : {t.get_pt1(), t.get_pt2(), t.get_pt3()})
                *C++ = tri.Analyse.GetPointIndex(c);
            for (const CTriangle* n : {t.get_t1(), t.get_t2(), t.get_t3()})
                *N++ = n ? tri.Analyse.GetTriangleIndex(n) : -1;
        }
    }
    for (int pass = 0; pass < passes; ++pass) {
        const int32_t* C = cur.corners.get();
        const int32_t* N = cur.neighbours.get();
        // A side's midpoint is made by the first of its two triangles; the later one reads it.
        for (int32_t i = 0; i < nt; ++i) {
            for (int e = 0; e < 3; ++e) {
                const std::size_t at = 3 * static_cast<std::size_t>(i);
                const int32_t n = N[at + e];
                int32_t shared = -1;
                if (n >= 0) {
                    const int slot = n < i ? BackSlotOf(N, n, i) : -1;
                    if (slot >= 0)
                        shared = mid[3 * static_cast<std::size_t>(n) + slot];
                }
                if (shared < 0) {
                    shared = static_cast<int32_t>(P.size());
                    const CPoint3f m = (P[static_cast<std::size_t>(C[at + e])] +
                                        P[static_cast<std::size_t>(C[at + (e + 1) % 3])]) *
                                       0.5f;
                    P.push_back(m);
                }
                mid[at + e] = shared;
            }
        }
        for (CPoint3f& p : P)
            p.Normalise();
        if (pass + 1 == passes)
            break;
        int32_t* C2 = next.corners.get();
        int32_t* N2 = next.neighbours.get();
        for (int32_t i = 0; i < nt; ++i)
            SplitTriangle(C, N, mid.get(), i, C2 + 12 * static_cast<std::size_t>(i),
                          N2 + 12 * static_cast<std::size_t>(i));
        std::swap(cur, next);
        nt *= 4;
    }

    CHaltUpdate halt;
    const ERenderType renderType = tri.GetRenderType();
    const int np = static_cast<int>(P.size());
    tri.Reset();
    tri.CheckSpace(np, 4 * nt);
    CPoint3f* wp = tri.get_Pts();
    CTriangle* wt = tri.get_Tris();
    for (int i = 0; i < np; ++i)
        wp[i].RawSet(P[static_cast<std::size_t>(i)]);
    const int32_t* C = cur.corners.get();
    const int32_t* N = cur.neighbours.get();
    for (int32_t i = 0; i < nt; ++i) {
        int32_t corners[12], nb[12];
        SplitTriangle(C, N, mid.get(), i, corners, nb);
        for (int k = 0; k < 4; ++k) {
            CTriangle& t = wt[4 * i + k];
            t.RawSetPt1(wp + corners[3 * k]);
            t.RawSetPt2(wp + corners[3 * k + 1]);
            t.RawSetPt3(wp + corners[3 * k + 2]);
            t.set_t1(nb[3 * k] >= 0 ? wt + nb[3 * k] : nullptr);
            t.set_t2(nb[3 * k + 1] >= 0 ? wt + nb[3 * k + 1] : nullptr);
            t.set_t3(nb[3 * k + 2] >= 0 ? wt + nb[3 * k + 2] : nullptr);
            t.set_flag(true);
        }
    }
    tri.Cache.Reset();
    tri.SetRenderType(renderType);
}

} // namespace

void CTriangulation_Create::Sphere(CPoint3f centre, float radius, int number_of_splits) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Create::Sphere";
    VUZ_FRAME_BEGIN(kFunc)
    CheckSplits(number_of_splits, kFunc);
    CheckSize(radius, "radius", kFunc);
    CheckPoint(centre, "centre", kFunc);
    // The translation refuses the same centre, but only after the sphere was built.
    (void)CMatrix4().Translate(centre);

    static const CPoint3f kPts[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    static const int kTris[8][3] = {{4, 0, 2}, {4, 2, 1}, {4, 1, 3}, {4, 3, 0},
                                    {5, 2, 0}, {5, 1, 2}, {5, 3, 1}, {5, 0, 3}};
    static const int kNbs[8][3] = {{3, 4, 1}, {0, 5, 2}, {1, 6, 3}, {2, 7, 0},
                                   {5, 0, 7}, {6, 1, 4}, {7, 2, 5}, {4, 3, 6}};

    CTriangulation& tri = m_triangulation;
    SetSeedMesh(tri, kPts, 6, kTris, kNbs, 8);

    if (number_of_splits > 0)
        SplitSphere(tri, number_of_splits);
    tri.Modify.Scale(radius, radius, radius);
    tri.Modify.Translate(centre);
    VUZ_FRAME_END
}

void CTriangulation_Create::Cuboid(CPoint3f cornerPt, CPoint3f oppositeCornerPt, int number_of_splits) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Create::Cuboid";
    VUZ_FRAME_BEGIN(kFunc)
    CheckSplits(number_of_splits, kFunc);
    CheckPoint(cornerPt, "cornerPt", kFunc);
    CheckPoint(oppositeCornerPt, "oppositeCornerPt", kFunc);
    const float x0 = std::min(cornerPt.x, oppositeCornerPt.x), x1 = std::max(cornerPt.x, oppositeCornerPt.x);
    const float y0 = std::min(cornerPt.y, oppositeCornerPt.y), y1 = std::max(cornerPt.y, oppositeCornerPt.y);
    const float z0 = std::min(cornerPt.z, oppositeCornerPt.z), z1 = std::max(cornerPt.z, oppositeCornerPt.z);
    if (x1 - x0 == 0.0f || y1 - y0 == 0.0f || z1 - z0 == 0.0f)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "cornerPt, oppositeCornerPt", "Points do not describe a volume.");

    const CPoint3f pts[8] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1},
                             {x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}};
    static const int kTris[12][3] = {{0, 2, 3}, {0, 1, 2}, {1, 0, 5}, {5, 0, 4}, {1, 5, 6}, {1, 6, 2},
                                     {6, 5, 4}, {6, 4, 7}, {3, 6, 7}, {3, 2, 6}, {7, 0, 3}, {4, 0, 7}};
    static const int kNbs[12][3] = {{1, 9, 10}, {2, 5, 0},  {1, 3, 4},  {2, 11, 6}, {2, 6, 5},  {4, 9, 1},
                                    {4, 3, 7},  {6, 11, 8}, {9, 7, 10}, {0, 5, 8},  {11, 0, 8}, {3, 10, 7}};

    CTriangulation& tri = m_triangulation;
    SetSeedMesh(tri, pts, 8, kTris, kNbs, 12);
    tri.Modify.SubdivideTriangles(number_of_splits);
    VUZ_FRAME_END
}

void CTriangulation_Create::Circle(CPoint3f centre, CPoint3f normal, float radius, float approx_tri_size,
                                   const CPoint3f* startDirection) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Create::Circle";
    VUZ_FRAME_BEGIN(kFunc)
    CheckSize(radius, "radius", kFunc);
    CheckSize(approx_tri_size, "approx_tri_size", kFunc);
    CheckPoint(centre, "centre", kFunc);
    CheckDirection(normal, "normal", kFunc);
    if (startDirection)
        CheckPoint(*startDirection, "startDirection", kFunc);
    {
        // Six sectors of n rings, then their merge and the copy into the target.
        const double rings = CountOf(radius, approx_tri_size);
        CheckMeshSize(6.0 * (rings + 1.0) * (rings + 2.0) / 2.0, 6.0 * rings * rings, 3.0, "approx_tri_size", kFunc);
    }

    CPoint3f d;
    if (startDirection) {
        CPoint3f t;
        t.Cross(*startDirection, normal);
        if (CMisc::IsZero(t.SqMag(), 0.000001))
            VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "normal, startDirection",
                        "Normal is parallel to start direction.");
        d.Cross(normal, t);
    } else {
        d = normal.CalcOrthogonalDir();
    }

    const int n = CMisc::FloatToInt(radius / approx_tri_size, 0.000001f);
    const double h = static_cast<double>(radius) / n;
    const double sixth = TwoPi / 6.0;
    CMatrix4 r60;
    r60.Rotate(normal, sixth);

    // Working meshes are ordinary live triangulations: they take names like any other.
    auto sector = std::make_unique<CTriangulation>();
    sector->CheckSpace((n + 1) * (n + 2) / 2, n * n);
    {
        CPoint3f* P = sector->get_Pts();
        CTriangle* T = sector->get_Tris();
        if (P)
            P[0] = CPoint3f(0.0f, 0.0f, 0.0f);
        int nt = 0;
        for (int k = 1; k <= n; ++k) {
            const int c = k * (k + 1) / 2;
            const int p = (k - 1) * k / 2;
            CMatrix4 step;
            step.Rotate(normal, sixth / k);
            P[c] = d * static_cast<float>(k * h);
            for (int j = 1; j < k; ++j)
                P[c + j] = P[c + j - 1] * step;
            P[c + k] = P[c] * r60;
            for (int m = 0; m < k; ++m, ++nt) {
                T[nt].set_pt1(P + p + m);
                T[nt].set_pt2(P + c + m);
                T[nt].set_pt3(P + c + m + 1);
                T[nt].set_flag(true);
            }
            for (int m = 0; m + 1 < k; ++m, ++nt) {
                T[nt].set_pt1(P + p + m);
                T[nt].set_pt2(P + c + m + 1);
                T[nt].set_pt3(P + p + m + 1);
                T[nt].set_flag(true);
            }
        }
        sector->Modify.ReComputeAdjacency();
    }

    std::unique_ptr<CTriangulation> copies[6];
    for (int i = 0; i < 6; ++i) {
        copies[i] = std::make_unique<CTriangulation>();
        if (i == 0) {
            copies[i]->Copy(*sector);
        } else {
            copies[i]->Copy(*copies[i - 1]);
            copies[i]->Transform(r60);
        }
    }
    // The sixth sector closes onto the first exactly, without the rounding of five rotations.
    for (int k = 0; k <= n; ++k)
        copies[5]->set_Pts(k * (k + 1) / 2 + k, copies[0]->get_Pts(k * (k + 1) / 2));

    sector->Reset();
    {
        CZPK_ObjectList<CTriangulation> list;
        for (int i = 0; i < 6; ++i)
            list.Add(copies[i].get(), 2);
        sector->Merge.Ordered(list, true);
    }
    CRebuildConnectivity().RebuildConnectivity(sector.get());
    sector->Modify.Translate(centre);

    m_triangulation.Reset();
    m_triangulation.Copy(*sector);
    VUZ_FRAME_END
}

void CTriangulation_Create::Cylinder(CPoint3f base, CPoint3f top, float radius, float approx_tri_size) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Create::Cylinder";
    VUZ_FRAME_BEGIN(kFunc)
    CheckAxisSolid(radius, approx_tri_size, base, top, "top", kFunc);
    {
        // Two caps of `rings` rings and the wall between them; the top cap is built apart first.
        const double rings = std::floor(static_cast<double>(radius / approx_tri_size) + 0.5);
        const double spacing = rings > 0.0 ? radius / rings : approx_tri_size;
        const double rows = std::floor(std::fabs(static_cast<double>((top - base).Mag()) / spacing) + 0.5) + 1.0;
        CheckMeshSize(2.0 * (3.0 * rings * (rings + 1.0) + 1.0) + rows * 6.0 * rings,
                      12.0 * rings * rings + 12.0 * rows * rings, 2.0, "approx_tri_size", kFunc);
    }

    CPoint3d D(top - base);
    const double mag = D.Mag();
    if (mag != 0.0)
        D *= 1.0 / mag;
    const float length = (top - base).Mag();

    // Signed running minimum: once a negative component is taken no later one replaces it. The
    // stored meshes depend on this choice.
    const double comp[3] = {D.x, D.y, D.z};
    double m = 1.0;
    int k = 0;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(comp[i]) < m) {
            k = i;
            m = comp[i];
        }
    const CPoint3d e(k == 0 ? 1.0 : 0.0, k == 1 ? 1.0 : 0.0, k == 2 ? 1.0 : 0.0);
    CPoint3d B, A;
    B.Cross(D, e);
    A.Cross(B, D);
    const double bm = B.Mag(), am = A.Mag();
    if (bm != 0.0)
        B *= 1.0 / bm;
    if (am != 0.0)
        A *= 1.0 / am;

    CMatrix4 place;
    const CPoint3d rows[3] = {A, B, D};
    for (int r = 0; r < 3; ++r) {
        place.m[r][0] = rows[r].x;
        place.m[r][1] = rows[r].y;
        place.m[r][2] = rows[r].z;
        place.m[r][3] = 0.0;
    }
    place.m[3][0] = base.x;
    place.m[3][1] = base.y;
    place.m[3][2] = base.z;
    place.m[3][3] = 1.0;

    m_triangulation.Reset();
    CCylinderGenerator().GenerateCylinder(m_triangulation, approx_tri_size, radius, length);
    if (m_triangulation.GetNumPts() > 0)
        m_triangulation.Transform(place);
    VUZ_FRAME_END
}

void CTriangulation_Create::Cone(CPoint3f base, CPoint3f apex, float radius, float approx_tri_size) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Create::Cone";
    VUZ_FRAME_BEGIN(kFunc)
    CheckAxisSolid(radius, approx_tri_size, base, apex, "apex", kFunc);

    CPoint3f axis = apex - base;
    const float height = axis.Mag();
    axis.Normalise();
    const CPoint3f start = AcrossAxis(axis);

    auto t1 = std::make_unique<CTriangulation>();
    t1->Create.Circle(base, -axis, radius, approx_tri_size, &start);
    auto t2 = std::make_unique<CTriangulation>();
    t2->Copy(*t1);
    {
        const int nt = t2->GetNumTris();
        CTriangle* T = t2->get_Tris();
        for (int i = 0; i < nt; ++i)
            T[i].SwitchNormal();
    }
    const int np = t2->GetNumPts();
    CPoint3f* P = t2->get_Pts();
    for (int i = 0; i < np; ++i) {
        const float d = radius - (P[i] - base).Mag();
        // The rim ring stays exactly where it is so that the rebuild joins it to the base.
        if (d > 0.1 * approx_tri_size)
            P[i] = P[i] + axis * (d / radius) * height;
    }
    t1->Merge.Ordered(*t2, true);

    m_triangulation.Reset();
    m_triangulation.Copy(*t1);
    m_triangulation.Modify.SetAllFlags(true);
    t2.reset();
    t1.reset();
    VUZ_FRAME_END
}

bool CTriangulation_Create::ExtrudeProfile(const CPointSet& profile, CPoint3f direction, float count, float step) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Create::ExtrudeProfile";
    VUZ_FRAME_BEGIN(kFunc)
    if (profile.GetNumPts() == 0) {
        Output.Warning("Profile point set has no points");
        return false;
    }
    if (profile.GetNumSec() != 1) {
        Output.Warning("Profile point set more than one section");
        return false;
    }
    // An unbounded count would append sections until memory runs out.
    if (!std::isfinite(count) || count > 1000000000.0f)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "count", "Parameter out of range");
    CheckPoint(direction, "direction", kFunc);
    if (!std::isfinite(step))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "step", "Parameter out of range");
    // The zipper needs two sections; refuse here while the target is still intact.
    if (!(count > 1.0f))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "count", "Point set has fewer than two scans.");

    direction.Normalise();
    CPointSet work(kFreeEntity);
    CPointSet sections(kFreeEntity);
    work.Copy(profile);
    const CMatrix4 shift = CMatrix4().Translate(direction * step);
    for (int i = 0; static_cast<float>(i) < count; ++i) {
        sections.Modify.AddSection(work.GetSection(0), nullptr);
        work.Transform(shift);
    }
    m_triangulation.Create.FromOrderedPointSections(sections);
    return true;
    VUZ_FRAME_END
}

void CTriangulation_Create::Torus(CPoint3f centre, CPoint3f normal, float major_radius, float minor_radius,
                                  float approx_tri_size) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Create::Torus";
    VUZ_FRAME_BEGIN(kFunc)
    CheckSize(major_radius, "major_radius", kFunc);
    CheckSize(minor_radius, "minor_radius", kFunc);
    CheckSize(approx_tri_size, "approx_tri_size", kFunc);
    CheckPoint(centre, "centre", kFunc);
    CheckDirection(normal, "normal", kFunc);
    {
        const double grid = CountOf(minor_radius, approx_tri_size) * CountOf(major_radius, approx_tri_size);
        CheckMeshSize(grid, 2.0 * grid, 1.0, "approx_tri_size", kFunc);
    }

    const CPoint3f u = AcrossAxis(normal);
    CPoint3f w;
    w.Cross(normal, u);

    const int nMinor = CMisc::FloatToInt(minor_radius / approx_tri_size, 0.000001f);
    const int nMajor = CMisc::FloatToInt(major_radius / approx_tri_size, 0.000001f);
    // A zero count would leave an empty grid; refuse it while the target is still intact.
    if (nMinor < 1)
        VUZ_THROW_P(ZPK_INDEX_OUT_OF_RANGE, kFunc, "minor_radius", "Index out of range!");
    if (nMajor < 1)
        VUZ_THROW_P(ZPK_INDEX_OUT_OF_RANGE, kFunc, "major_radius", "Index out of range!");

    CTriangulation& tri = m_triangulation;
    const int np = nMajor * nMinor;
    tri.Reset();
    tri.CheckSpace(np, 2 * np);

    CPoint3f* P = tri.get_Pts();
    CMatrix4 rotMinor;
    rotMinor.Rotate(w, TwoPi / nMinor);
    P[0] = u * minor_radius;
    for (int j = 1; j < nMinor; ++j)
        P[j] = P[j - 1] * rotMinor;
    tri.Modify.Translate(u * major_radius);
    P = tri.get_Pts();
    CMatrix4 rotMajor;
    rotMajor.Rotate(normal, TwoPi / nMajor);
    for (int k = nMinor; k < np; ++k)
        P[k] = P[k - nMinor] * rotMajor;

    CTriangle* T = tri.get_Tris();
    auto idx = [&](int i, int j) { return CMisc::Convert2DTo1DIndexAndWrap(i, j, nMajor, nMinor); };
    for (int i = 0; i < nMajor; ++i)
        for (int j = 0; j < nMinor; ++j) {
            const int c = idx(i, j);
            CTriangle& a = T[2 * c];
            a.set_pt1(P + idx(i + 1, j));
            a.set_pt2(P + c);
            a.set_pt3(P + idx(i, j + 1));
            a.set_t1(T + 2 * idx(i, j - 1) + 1);
            a.set_t2(T + 2 * idx(i - 1, j) + 1);
            a.set_t3(T + 2 * c + 1);
            CTriangle& b = T[2 * c + 1];
            b.set_pt1(P + idx(i, j + 1));
            b.set_pt2(P + idx(i + 1, j + 1));
            b.set_pt3(P + idx(i + 1, j));
            b.set_t1(T + 2 * idx(i, j + 1));
            b.set_t2(T + 2 * idx(i + 1, j));
            b.set_t3(T + 2 * c);
        }
    tri.Modify.Translate(centre);
    tri.Modify.SetAllFlags(true);
    VUZ_FRAME_END
}

} // namespace VUZ

namespace VUZ {

void CTriangulation_Create::FromRevolvedProfile(const CPointSet& profilePts, CPoint3f axisPoint, CPoint3f axisDirection,
                                                float approx_tri_size) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Create::FromRevolvedProfile";
    VUZ_FRAME_BEGIN(kFunc)
    CheckSize(approx_tri_size, "approx_tri_size", kFunc);
    CheckPoint(axisPoint, "axisPoint", kFunc);
    CheckDirection(axisDirection, "axisDirection", kFunc);

    const float spacing = 0.866f * approx_tri_size;
    {
        // Each in-filled profile point is at least one point of the surface: a profile far longer
        // than the spacing is refused before the in-fill itself fills memory.
        double atLeast = 0.0;
        for (int s = 0; s < profilePts.GetNumSec(); ++s) {
            const CPointSet_Section& sec = profilePts.GetSection(s);
            for (int i = 0; i + 1 < sec.GetNumPts(); ++i)
                atLeast += std::max(0.0, PointDistance(sec.get_Pts(i), sec.get_Pts(i + 1)) / spacing - 1.0);
        }
        CheckRevolvedSize(atLeast, approx_tri_size, kFunc);
    }

    CPointSet work(kFreeEntity);
    work.Copy(profilePts);
    work.Modify.InFillMaxDistance(spacing);
    work.Modify.MakeBasic();
    if (work.GetNumSec() == 0 || work.GetHead()->GetLength() == 0.0f)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "profilePts", "No points to revolve.");

    const CPointSet_Section& section = *work.GetHead();
    const int n = section.GetNumPts();
    std::vector<double> dist(n), along(n);
    std::vector<CPoint3f> foot(n);
    const CPoint3d unit = CPoint3d(axisDirection).GetNormalised();
    double reach = 0.0, surfacePoints = 0.0;
    for (int i = 0; i < n; ++i) {
        dist[i] = CDistance::PointToLine(section.get_Pts(i), axisPoint, axisDirection, &foot[i]);
        along[i] = CVectorOps::Dot(CPoint3d(foot[i]) - CPoint3d(axisPoint), unit);
        reach = std::max(reach, PointDistance(section.get_Pts(i), axisPoint));
        surfacePoints += CirclePoints(dist[i], approx_tri_size);
        // Two fans in a row leave a band without triangles, which the zipper refuses only after
        // the target was emptied.
        if (i > 0 && CMisc::IsZero(dist[i], 0.000001) && CMisc::IsZero(dist[i - 1], 0.000001))
            VUZ_THROW_P(ZPK_INDEX_OUT_OF_RANGE, kFunc, "profilePts", "Two consecutive profile points on the axis.");
    }
    CheckRevolvedSize(surfacePoints, approx_tri_size, kFunc);
    // Neighbours on one circle (a ring about the axis, a repeated point) make a band of faces
    // lying on one another. The tolerance follows the profile's size, and its distance from the
    // axis point, where float rounding grows.
    const double same = 0.00001 * section.GetLength() + 0.000001 * reach;
    for (int i = 1; i < n; ++i)
        if (std::fabs(dist[i] - dist[i - 1]) <= same && std::fabs(along[i] - along[i - 1]) <= same)
            VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "profilePts",
                        "Neighbouring profile points revolve to the same circle, so the surface would lie on "
                        "itself: the profile must step towards or away from the axis, or along it.");

    // Working sets live in the model like any new point set, but only for this call.
    const double pi = 4.0 * std::atan(1.0);
    auto circles = std::make_unique<CPointSet>();
    auto circle = std::make_unique<CPointSet>();
    for (int i = 0; i < n; ++i) {
        if (CMisc::IsZero(dist[i], 0.000001)) {
            circle->Modify.AddPoint(foot[i], false);
        } else {
            // Counted, and bounded, by the size check above.
            const int m = static_cast<int>(CirclePoints(dist[i], approx_tri_size));
            CPointSet_Create(*circle).PitchCircleDiameter(foot[i], axisDirection, section.get_Pts(i) - foot[i], dist[i],
                                                          m, 2.0 * pi);
            circle->Modify.CloseProfile();
        }
        circles->Merge.Basic(*circle);
        circle->Reset();
    }

    m_triangulation.Reset();
    m_triangulation.Create.FromOrderedPointSectionsUsingAnchorPoints(*circles);
    CRebuildConnectivity().RebuildConnectivity(&m_triangulation);
    VUZ_FRAME_END
}

} // namespace VUZ

namespace VUZ {

void CTriangulation_Create::UsingVariableRadiusCirclesAlongCurve(int num_pts_circle, float max_distance,
                                                                 float initial_radius, float final_radius,
                                                                 const CZPK_Array<sRadiusTransition>& radiusTransitions,
                                                                 const CNURBS_Curve& curve) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Create::UsingVariableRadiusCirclesAlongCurve";
    VUZ_FRAME_BEGIN(kFunc)
    if (num_pts_circle < 3)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "num_pts_circle", "Less than 3 points per circle specified.");
    if (!(max_distance > 0.0f))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "max_distance", "Max distance not greater than zero.");
    if (!(initial_radius > 0.0f) || !(final_radius > 0.0f))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "initial_radius", "Radius not greater than zero.");
    if (!std::isfinite(max_distance))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "max_distance", "Parameter out of range");
    if (!std::isfinite(initial_radius) || !std::isfinite(final_radius))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "initial_radius", "Parameter out of range");
    curve.Validate();

    const double pi = 4.0 * std::atan(1.0);
    const int nT = radiusTransitions.Count();
    std::vector<double> u(nT + 2);
    std::vector<float> r(nT + 2);
    u[0] = curve.GetStartU();
    r[0] = initial_radius;
    for (int i = 0; i < nT; ++i) {
        u[i + 1] = radiusTransitions[i].u;
        r[i + 1] = radiusTransitions[i].radius;
    }
    u[nT + 1] = curve.GetEndU();
    r[nT + 1] = final_radius;

    CPointSet templ(kFreeEntity);
    CPointSet_Create(templ).PitchCircleDiameter(CPoint3f(0, 0, 0), CPoint3f(0, 0, 1), CPoint3f(0, 1, 0), initial_radius,
                                                num_pts_circle, 2.0 * pi);
    templ.Modify.CloseProfile();

    const CPoint3f start = curve.Analyse.ComputePoint(u[0]);
    CMatrix4 M = CMatrix4().Translate(start.x, start.y, start.z);
    CMatrix4 R;
    CQuaternion(CPoint3f(0, 0, 1), curve.Analyse.ComputeTangent(u[0]).GetNormalised()).ConvertToMatrix(&R);

    // The circles are model point sets for the call only.
    std::vector<std::unique_ptr<CPointSet>> circles;
    auto addCircle = [&](const CMatrix4& placing) {
        circles.push_back(std::make_unique<CPointSet>());
        circles.back()->Copy(templ);
        circles.back()->Transform(placing);
    };
    addCircle(R * M);

    for (int i = 0; i <= nT; ++i) {
        if (!(r[i + 1] > 0.0f) || (i > 0 && !(r[i] > 0.0f)))
            VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "radiusTransitions", "Radius not greater than zero.");
        const float arc = curve.Analyse.ComputeDistanceAlongCurve(0.001f, u[i], u[i + 1]);
        const float dr = r[i + 1] - r[i];
        const float steps = std::sqrt(arc * arc + dr * dr) / max_distance + 0.5f;
        if (!(steps <= 1000000000.0f))
            VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "max_distance", "Parameter out of range");
        const int N = static_cast<int>(steps);
        CZPK_Array<CMatrix4> S;
        curve.Analyse.ComputeMultipleSweepTransformations(u[i], u[i + 1], N, &S, false);
        const float delta = dr / static_cast<float>(N);
        for (int k = 0; k < N; ++k) {
            addCircle(R * M * S[k]);
            const float s = (r[i] + static_cast<float>(k + 1) * delta) / (r[i] + static_cast<float>(k) * delta);
            templ.Transform(CMatrix4().Scale(s, s, 1.0));
        }
        // No step: there is no last sweep matrix (ZPK_NULL_PARAMETER from the empty array).
        M = M * S.Back();
    }

    CPointSet rings(kFreeEntity);
    for (const auto& c : circles)
        rings.Modify.AddSection(c->GetSection(0), nullptr);
    m_triangulation.Create.FromOrderedPointSections(rings);
    // The zipper faces the rings' inside; the tube faces away from the curve.
    for (int i = 0; i < m_triangulation.GetNumTris(); ++i)
        m_triangulation.get_Tris(i).SwitchNormal();
    VUZ_FRAME_END
}

} // namespace VUZ
