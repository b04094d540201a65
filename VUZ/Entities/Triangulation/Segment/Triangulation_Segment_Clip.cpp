// Segmentation by clipping shapes (whole triangles by their centres) and along a cylinder.
#include "VUZ/Entities/Triangulation/Segment/Triangulation_Segment.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge_Parts.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Support/General/Intersection/ProfileIntersection.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <cmath>
#include <memory>

namespace VUZ {

namespace {

// A product of two floats is exact in double, so only the additions round.
double Dot(const CPoint3f& a, const CPoint3f& b)
{
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}

// Position of p along dir, counted in lengths of dir: with dir (0,0,2), a point 3 above origin
// gives 6/4 = 1.5. The sign holds for a dir of any length; the value is a distance only for a unit
// dir.
double Along(const CPoint3f& p, const CPoint3f& origin, const CPoint3f& dir)
{
    return Dot(p - origin, dir) / Dot(dir, dir);
}

} // namespace

bool CTriangulation_Segment::ByClipping(EClippingType type, CPoint3f a, CPoint3f b, CPoint3f c, float size,
                                        const CPointSet* profile, CTriangulation* kept, CTriangulation* clipped) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Segment::ByClipping")
    if (!kept || !clipped)
        return false;
    // The cutter needs its profile; without one nothing is clipped.
    if (type == ClipCutter && !profile)
        return false;
    CTriangulation& tri = m_triangulation;
    std::unique_ptr<CProfileIntersection> cutter;
    if (type == ClipCutter)
        cutter = std::make_unique<CProfileIntersection>();
    // Triangles the switch passes over keep this flag and are not counted, so an unknown type ends
    // with both counts 0 and returns false.
    tri.Modify.SetAllFlags(true);
    const int nt = tri.GetNumTris();
    CTriangle* tris = tri.get_Tris();
    int numKept = 0, numClipped = 0;
    // Compared with a squared distance below, so no root is needed and the sign of size has no
    // effect.
    const double size2 = static_cast<double>(size) * size;
    for (int i = 0; i < nt; ++i) {
        const CPoint3f centre = tri.TrisCoM[i];
        bool keep;
        switch (type) {
        // The test is strict: a centre exactly on the plane gives 0 and is clipped.
        case ClipHorizontal: keep = Along(centre, a, c) < 0.0; break;
        case ClipVertical: keep = Along(centre, a, b) < 0.0; break;
        case ClipCylindrical: {
            // x and y are in lengths of b and c, so size is a true radius only when both are unit
            // vectors at right angles.
            const double x = Along(centre, a, b);
            const double y = Along(centre, a, c);
            keep = x * x + y * y < size2;
            break;
        }
        case ClipCutter: {
            cutter->CalcIntersections(profile, centre, b, c);
            // Even-odd rule: a centre within a square profile has one crossing ahead, is odd and
            // is clipped; one outside has none or two and is kept.
            int ahead = 0;
            for (int k = 0; k < cutter->GetNumIntersections(); ++k)
                ahead += Along(cutter->GetIntersection(k), centre, c) > 0.0 ? 1 : 0;
            keep = (ahead % 2) == 0;
            break;
        }
        default: continue;
        }
        tris[i].set_flag(keep);
        ++(keep ? numKept : numClipped);
    }
    bool written = false;
    if (numKept > 0 && numClipped > 0) {
        // Both parts are extracted before either output is reset, so the source is read in full
        // even if it is also an output.
        CZPK_ObjectList<CTriangulation> parts(1);
        CTriangulation* first = parts.New();
        tri.Extract.FlaggedTriangles(first);
        // The flags marked the kept triangles; flipped, they select exactly the rest for the
        // second extraction.
        tri.Modify.FlipFlags();
        CTriangulation* second = parts.New();
        tri.Extract.FlaggedTriangles(second);
        kept->Reset();
        clipped->Reset();
        kept->Copy(*first);
        clipped->Copy(*second);
        written = true;
    }
    tri.Modify.SetAllFlags(true);
    return written;
    VUZ_FRAME_END
}

void CTriangulation_Segment::ByCylinderBoundary(CPoint3f axis_point, CPoint3f cylinderAxisDirection,
                                                float cylinder_radius, CTriangulation* inside,
                                                CTriangulation* outside) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Segment::ByCylinderBoundary";
    VUZ_FRAME_BEGIN(kFunc)
    if (!CMisc::IsValidDirection(cylinderAxisDirection))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "cylinderAxisDirection", "Invalid direction");
    // Written as a negated range so that a NaN radius is refused too.
    if (!(cylinder_radius >= 1.0e-6f && cylinder_radius <= 1.0e9f))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "cylinder_radius", "Parameter out of range");
    if (!inside && !outside)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "", "No output pointer given");
    CPoint3f u = cylinderAxisDirection;
    u.Normalise();
    const double r = cylinder_radius;
    const int nt = m_triangulation.GetNumTris();
    CTriangulation_Merge_Parts in(nt), out(nt);
    const CTriangle* tris = m_triangulation.get_Tris();
    // The line has no ends, so neither has the cylinder. A point exactly at the radius counts as
    // outside.
    const auto isIn = [&](const CPoint3f& p) { return CDistance::PointToLine(p, axis_point, u, nullptr) < r; };
    // A crossing this near an end of its edge is that end: a corner off the cylinder only by
    // rounding would otherwise leave a piece without area beside it (or with that corner twice).
    const CPoint3f size = m_triangulation.GetMax() - m_triangulation.GetMin();
    // Scales with the mesh: a box diagonal of 100 gives 0.0001.
    const double atEnd = 1.0e-6 * std::sqrt(Dot(size, size));
    // Both triangles of a shared edge pass it the same way round, so their crossings are equal.
    const auto crossing = [&](const CPoint3f& p, const CPoint3f& q) {
        CPoint3f x, unused;
        // Ordering the ends by value makes the arithmetic identical for both neighbours; a
        // last-digit difference would leave their new corners unequal and the seam open.
        const bool pFirst = p > q;
        const CPoint3f& a = pFirst ? p : q;
        const CPoint3f& b = pFirst ? q : p;
        const int count = CIntersect::LineSegToCylinder(a, b, axis_point, u, r, &x, &unused);
        if (count != 1)
            VUZ_THROW_P(ZPK_INVALID_OPERATION, kFunc, "", "Error: Number of intersections is not equal to 1.");
        // Returns the corner itself, not the computed point, because add finds repeated corners by
        // exact comparison.
        if (std::sqrt(Dot(x - a, x - a)) <= atEnd)
            return a;
        if (std::sqrt(Dot(x - b, x - b)) <= atEnd)
            return b;
        return x;
    };
    // A piece with a corner twice is no triangle: the crossing fell on a corner.
    const auto add = [](CTriangulation_Merge_Parts& part, const CPoint3f& a, const CPoint3f& b, const CPoint3f& c) {
        if (!(a == b) && !(b == c) && !(a == c))
            part.Add(a, b, c);
    };
    for (int i = 0; i < nt; ++i) {
        const CTriangle& t = tris[i];
        const CPoint3f P[3] = {*t.get_pt1(), *t.get_pt2(), *t.get_pt3()};
        // Weights 1, 3 and 6 give each mix of corners its own sum: 0 is all outside, 10 all
        // inside. Corners 1 and 2 inside make 9, which leaves corner 0 as the odd one out.
        const int code = (isIn(P[0]) ? 1 : 0) + (isIn(P[1]) ? 3 : 0) + (isIn(P[2]) ? 6 : 0);
        // Only corners are tested: with none inside, the triangle goes out whole, wherever its
        // sides run.
        if (code == 0) {
            out.Add(t);
            continue;
        }
        if (code == 10) {
            in.Add(t);
            continue;
        }
        // v is the corner alone on its side, so both edges leaving it have one end inside and one
        // outside, as crossing requires.
        const int v = (code == 1 || code == 9) ? 0 : (code == 3 || code == 7) ? 1 : 2;
        const bool vInside = code == 1 || code == 3 || code == 6;
        const CPoint3f& pv = P[v];
        const CPoint3f& pn = P[(v + 1) % 3];
        const CPoint3f& pp = P[(v + 2) % 3];
        const CPoint3f xn = crossing(pv, pn);
        const CPoint3f xp = crossing(pv, pp);
        CTriangulation_Merge_Parts& own = vInside ? in : out;
        CTriangulation_Merge_Parts& other = vInside ? out : in;
        // The lone corner's tip goes to its own side and the remaining quad, split along pn-xp, to
        // the other; all three keep the source winding. If both crossings snap to pv, the first
        // two pieces are dropped and pn, pp, pv is the whole triangle again.
        add(own, pv, xn, xp);
        add(other, xn, pn, xp);
        add(other, pn, pp, xp);
    }
    // Outputs are written only after the loop, so an exception from crossing leaves both as they
    // were.
    if (inside)
        in.ConstructTriangulation(inside);
    if (outside)
        out.ConstructTriangulation(outside);
    VUZ_FRAME_END
}

} // namespace VUZ
