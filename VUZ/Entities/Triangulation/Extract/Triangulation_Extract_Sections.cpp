// Plane and cylinder cross sections of a mesh.
#include "VUZ/Entities/Triangulation/Extract/Triangulation_Extract.h"

#include "VUZ/Entities/LineSet/Extract/LineSet_Extract.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_LinePlane.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <typeinfo>
#include <vector>

namespace VUZ {

namespace {

// Signed plane value in units of the normal's length squared; the normal need not be unit.
struct sPlaneValue {
    double ox, oy, oz, nx, ny, nz, nn;
    explicit sPlaneValue(const CPlane3f& plane)
    {
        const CPoint3f o = plane.GetOrigin();
        const CPoint3f n = plane.GetNormal();
        ox = o.x;
        oy = o.y;
        oz = o.z;
        nx = n.x;
        ny = n.y;
        nz = n.z;
        // nn is the squared length of the normal, kept so that each evaluation divides by it
        // instead of normalising.
        nn = nx * nx + ny * ny + nz * nz;
    }
    double operator()(const CPoint3f& p) const
    {
        // The sum is done in double from float corners. With normal (0, 0, 2) and the origin at
        // zero, a point at z = 3 gives 6 / 4 = 1.5, so the sign and the ratios between values are
        // reliable but the value is a distance only for a unit normal.
        return ((static_cast<double>(p.x) - ox) * nx + (static_cast<double>(p.y) - oy) * ny +
                (static_cast<double>(p.z) - oz) * nz) /
               nn;
    }
};

// Zero counts as the upper side: 0 and -1 cross, 0 and 3 do not. With this two-way split, a
// triangle whose corners lie on both sides has exactly two crossing sides, even when a corner lies
// on the plane.
bool Crosses(double da, double db) { return (da < 0.0) != (db < 0.0); }

// The cut point of a side that crosses. It depends only on the two ends and their values, not on
// their order, so both triangles of a side find the same bits.
CPoint3f CutPoint(const CPoint3f& a, double da, const CPoint3f& b, double db)
{
    // An end on the plane is returned as it stands, so the cut is the mesh point itself with no
    // rounding.
    if (da == 0.0)
        return a;
    if (db == 0.0)
        return b;
    const bool aHigh = da > db;
    const CPoint3f& h = aHigh ? a : b;
    const CPoint3f& l = aHigh ? b : a;
    const double dh = std::fabs(aHigh ? da : db);
    const double dl = std::fabs(aHigh ? db : da);
    // Interpolation starts from the higher end, whichever argument that is. Values 1 and -3 give f
    // = 1 / (3 + 1) = 0.25, a quarter of the way from the higher end to the lower. The ends must
    // cross, which keeps the divisor above zero.
    const double f = dh / (dl + dh);
    return CPoint3f(static_cast<float>(h.x + (static_cast<double>(l.x) - h.x) * f),
                    static_cast<float>(h.y + (static_cast<double>(l.y) - h.y) * f),
                    static_cast<float>(h.z + (static_cast<double>(l.z) - h.z) * f));
}

// The mean is not normalised: two unit normals at right angles give a vector of length about 0.71.
CPoint3f Mean(const CPoint3f& a, const CPoint3f& b)
{
    return CPoint3f((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, (a.z + b.z) / 2.0f);
}

// One triangle's piece of a line, directed from a to b; in a finished line the b of one segment is
// the a of the next. tri is the index in the mesh's triangle array.
struct sSegment {
    CPoint3f a, b;
    int tri;
};

// Sets every flag again however the section ends.
struct sFlagsBack {
    const CTriangulation& t;
    ~sFlagsBack()
    {
        // A destructor must not let an exception out, since that would end the program, so a
        // failure to set the flags is swallowed here.
        try {
            t.Modify.SetAllFlags(true);
        } catch (...) {
        }
    }
};

// Null is tested first because the type test dereferences the pointer. The type must be exactly
// CPointSet; a derived class is refused as well.
void CheckPointSet(CPointSet* p, const char* func)
{
    if (!p)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, func, "pCrossSectionPts", "Null Pointer");
    if (typeid(*p) != typeid(CPointSet))
        VUZ_THROW_P(ZPK_INVALID_POINTER, func, "pCrossSectionPts", "Invalid Pointer");
}

const char* const kWalkGuard = "Cross-section walk stopped: neighbour links are not symmetric";

} // namespace

int CTriangulation_Extract::OrderedCrossSection(const CPlane3f& plane, CPointSet* pCrossSectionPts,
                                                bool firstSectionOnly, const CPlane3f* pLimitPlane) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Extract::OrderedCrossSection")
    CheckPointSet(pCrossSectionPts, "VUZ::CTriangulation_Extract::OrderedCrossSection");
    CTriangulation& t = m_triangulation;
    const sPlaneValue d(plane);
    const bool limited = pLimitPlane != nullptr;
    // Without a limit plane, e is built from the section plane only because the type has no
    // default constructor; each use of e is guarded by limited.
    const sPlaneValue e(limited ? *pLimitPlane : plane);

    // Declared before the flags are touched, so a normal end, the -1 returns and exceptions all
    // pass through it. The caller's own flags are not kept: they all end up set.
    sFlagsBack flagsBack{t};
    // During the section a set flag means that the triangle has neither been tried as a start nor
    // been taken into a line.
    t.Modify.SetAllFlags(true);

    const int np = t.GetNumPts();
    const int nt = t.GetNumTris();
    const CPoint3f* pts = t.get_Pts();
    CTriangle* tris = t.get_Tris();
    // Values of the corners once; cut points come from them.
    std::vector<double> dv(static_cast<std::size_t>(np));
    for (int i = 0; i < np; ++i)
        dv[static_cast<std::size_t>(i)] = d(pts[i]);
    // The index comes from pointer subtraction, so p must point into the mesh's own point array.
    const auto value = [&](const CPoint3f* p) { return dv[static_cast<std::size_t>(p - pts)]; };
    // Side k runs from corner k to corner k + 1, wrapping round, and the walk takes get_t(k) as
    // the neighbour across it. out is written only when the side crosses.
    const auto sideCut = [&](const CTriangle* tri, int k, CPoint3f* out) {
        const CPoint3f* a = tri->get_pt(k);
        const CPoint3f* b = tri->get_pt((k + 1) % 3);
        const double da = value(a), db = value(b);
        if (!Crosses(da, db))
            return false;
        *out = CutPoint(*a, da, *b, db);
        return true;
    };
    // Line number of the last line that crossed each triangle: a walk that comes back to one ends.
    std::vector<int> crossedBy(static_cast<std::size_t>(nt), -1);
    int line = 0;

    // One step of a walk; false when the walk cannot leave cur (a computational failure).
    const auto step = [&](const CTriangle* prev, CTriangle* cur, const CPoint3f& Y, CPoint3f* Z, CTriangle** next) {
        for (int j = 0; j < 3; ++j) {
            // The side shared with the triangle just left is skipped; of the two crossing sides,
            // the other one is then the way out.
            if (cur->get_t(j) == prev)
                continue;
            if (!sideCut(cur, j, Z))
                continue;
            *next = cur->get_t(j);
            if (limited) {
                const double eY = e(Y), eZ = e(*Z);
                // The piece from Y to Z passes the limit plane, so Z is pulled back onto it and
                // the walk ends as at a border. With limit values 3 at Y and -1 at Z, the new end
                // lies 3 / 4 of the way along.
                if (Crosses(eY, eZ)) {
                    *Z = CutPoint(Y, eY, *Z, eZ);
                    *next = nullptr;
                }
            }
            return true;
        }
        return false;
    };

    for (int i = 0; i < nt; ++i) {
        CTriangle* T0 = tris + i;
        if (!T0->get_flag())
            continue;
        // Cleared before the tests below, so a triangle is tried as a start at most once. A walk
        // does not look at flags, so a triangle rejected here can still become part of a line
        // started elsewhere.
        T0->set_flag(false);
        const double v0 = value(T0->get_pt1()), v1 = value(T0->get_pt2()), v2 = value(T0->get_pt3());
        const bool allBelow = v0 < 0.0 && v1 < 0.0 && v2 < 0.0;
        // Uses the same rule for zero as Crosses. A triangle lying in the plane, or touching it
        // from above, counts as above and yields nothing.
        const bool allAbove = v0 >= 0.0 && v1 >= 0.0 && v2 >= 0.0;
        if (allBelow || allAbove)
            continue;
        // A line may start only in a triangle wholly on the non-negative side of the limit plane.
        // Triangles that straddle it are reached by walking, where step trims them.
        if (limited && !(e(*T0->get_pt1()) >= 0.0 && e(*T0->get_pt2()) >= 0.0 && e(*T0->get_pt3()) >= 0.0))
            continue;

        CPoint3f X[3];
        bool cut[3];
        int numCut = 0;
        for (int k = 0; k < 3; ++k)
            numCut += (cut[k] = sideCut(T0, k, &X[k])) ? 1 : 0;
        if (numCut != 2) {
            Output.Warning("A computational error occured whilst calculating intersections");
            // Sections already added for earlier lines stay in the output set when the method
            // fails here or in a walk.
            return -1;
        }
        // k is chosen so that sides k and k + 1 are the cut ones: sides 0 and 1 give 0, sides 1
        // and 2 give 1, sides 2 and 0 give 2. The first segment runs from side k + 1 to side k, so
        // the forward walk leaves over side k.
        const int k = cut[0] && cut[1] ? 0 : (cut[1] && cut[2] ? 1 : 2);
        const int k1 = (k + 1) % 3;
        std::deque<sSegment> segs;
        segs.push_back({X[k1], X[k], i});
        crossedBy[static_cast<std::size_t>(i)] = line;

        // Forward from side k.
        bool atBorder = false;
        {
            CPoint3f Y = X[k];
            const CTriangle* prev = T0;
            CTriangle* next = T0->get_t(k);
            for (;;) {
                if (!next) {
                    atBorder = true;
                    break;
                }
                // Back at the start, the line is closed; atBorder stays false and the backward
                // walk is skipped.
                if (next == T0)
                    break;
                CTriangle* cur = next;
                const int ci = static_cast<int>(cur - tris);
                // With one-sided neighbour links a walk could circle without ever meeting T0.
                // Meeting a triangle already stamped with this line's number stops it, and the
                // line is then treated as open.
                if (crossedBy[static_cast<std::size_t>(ci)] == line) {
                    Output.Warning("%s", kWalkGuard);
                    atBorder = true;
                    break;
                }
                CPoint3f Z;
                if (!step(prev, cur, Y, &Z, &next)) {
                    Output.Warning("A computational error occured whilst calculating intersections");
                    return -1;
                }
                segs.push_back({Y, Z, ci});
                Y = Z;
                // Keeps the outer loop from starting a second line in this triangle.
                cur->set_flag(false);
                crossedBy[static_cast<std::size_t>(ci)] = line;
                prev = cur;
            }
        }
        // Backward from side k + 1 when the line did not come round.
        if (atBorder) {
            CPoint3f Y = X[k1];
            const CTriangle* prev = T0;
            CTriangle* next = T0->get_t(k1);
            while (next && next != T0) {
                CTriangle* cur = next;
                const int ci = static_cast<int>(cur - tris);
                if (crossedBy[static_cast<std::size_t>(ci)] == line) {
                    Output.Warning("%s", kWalkGuard);
                    break;
                }
                CPoint3f Z;
                if (!step(prev, cur, Y, &Z, &next)) {
                    Output.Warning("A computational error occurred whilst calculating intersections");
                    return -1;
                }
                // The walk goes against the line's direction, so each segment is put in front with
                // its ends swapped, which keeps every b joined to the next a.
                segs.push_front({Z, Y, ci});
                Y = Z;
                cur->set_flag(false);
                crossedBy[static_cast<std::size_t>(ci)] = line;
                prev = cur;
            }
        }
        // A new number makes the stamps of earlier lines harmless, so crossedBy need not be
        // cleared between lines.
        ++line;

        std::vector<sSegment> s(segs.begin(), segs.end());
        // A limited line is delivered running from its lower limit value to its higher one.
        // Turning it round means reversing the order of the segments and also swapping the ends of
        // each.
        if (limited && e(s.back().b) < e(s.front().a)) {
            std::vector<sSegment> r;
            r.reserve(s.size());
            for (auto it = s.rbegin(); it != s.rend(); ++it)
                r.push_back({it->b, it->a, it->tri});
            s.swap(r);
        }

        const int n = static_cast<int>(s.size());
        // Closure is judged from the points, not from how the walk ended. This relies on CutPoint
        // giving the same bits for a side from either of its triangles.
        const bool closed = s.back().b == s.front().a;
        CPointSet_Section section(n + 1, PTS_DATA_PTS | PTS_DATA_NMS | PTS_DATA_IND, nullptr, nullptr);
        const auto nm = [&](int seg) { return t.TrisNms[s[static_cast<std::size_t>(seg)].tri]; };
        const auto idx = [&](int seg) {
            return t.Analyse.GetTriangleIndex(tris + s[static_cast<std::size_t>(seg)].tri);
        };
        for (int p = 0; p < n - 1; ++p) {
            section.set_Pts(p, s[static_cast<std::size_t>(p)].a);
            section.set_Ind(p, idx(p));
            section.set_Nms(p, Mean(nm(p), nm(p + 1)));
        }
        // There are n + 1 points but n triangles, so the last two points share the last triangle's
        // index and this normal. On a closed line it also takes in the first triangle.
        const CPoint3f lastNormal = closed ? Mean(nm(n - 1), nm(0)) : nm(n - 1);
        section.set_Pts(n - 1, s[static_cast<std::size_t>(n - 1)].a);
        section.set_Ind(n - 1, idx(n - 1));
        section.set_Nms(n - 1, lastNormal);
        section.set_Pts(n, s[static_cast<std::size_t>(n - 1)].b);
        section.set_Ind(n, idx(n - 1));
        section.set_Nms(n, lastNormal);
        pCrossSectionPts->Modify.AddSection(section, nullptr);

        if (firstSectionOnly)
            break;
    }
    return 0;
    VUZ_FRAME_END
}

namespace {

using Key = std::array<uint32_t, 6>;

// The key holds the raw bits of the six floats, so only bit-identical ends match, and the order of
// the ends matters: a to b and b to a have different keys.
Key KeyOf(const CPoint3f& a, const CPoint3f& b)
{
    const float f[6] = {a.x, a.y, a.z, b.x, b.y, b.z};
    Key k;
    std::memcpy(k.data(), f, sizeof f);
    return k;
}

} // namespace

int CTriangulation_Extract::CrossSectionCylinderIntersection(CPoint3f cylinderAxisPoint, CPoint3f cylinderAxisDirection,
                                                             double cylinder_radius, CPointSet* pCrossSectionPts,
                                                             const double* pCylinderLength) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Extract::CrossSectionCylinderIntersection")
    const char* func = "VUZ::CTriangulation_Extract::CrossSectionCylinderIntersection";
    CheckPointSet(pCrossSectionPts, func);
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(cylinder_radius >= 1e-6 && cylinder_radius <= 1e9))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, func, "cylinder_radius", "Parameter out of range");
    if (pCylinderLength && !(*pCylinderLength >= 1e-6 && *pCylinderLength <= 1e9))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, func, "*pCylinderLength", "Parameter out of range");
    if (!CMisc::IsValidDirection(cylinderAxisDirection))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, func, "cylinderAxisDirection", "Invalid direction");

    CTriangulation& t = m_triangulation;
    const CPoint3f A = cylinderAxisPoint;
    CPoint3f D = cylinderAxisDirection;
    D.Normalise();
    const double R = cylinder_radius;
    const bool limited = pCylinderLength != nullptr;
    const float L = limited ? static_cast<float>(*pCylinderLength) : 0.0f;
    // The far end of the axial range. Without a length L is 0 and E equals A, but the range test
    // is then not made.
    const CPoint3f E(A.x + L * D.x, A.y + L * D.y, A.z + L * D.z);
    // After rounding to float, D is only nearly of unit length; dividing by dd takes that error
    // out of the axial positions.
    const double dd = static_cast<double>(D.x) * D.x + static_cast<double>(D.y) * D.y + static_cast<double>(D.z) * D.z;
    const auto axial = [&](const CPoint3f& p, const CPoint3f& from) {
        return ((static_cast<double>(p.x) - from.x) * D.x + (static_cast<double>(p.y) - from.y) * D.y +
                (static_cast<double>(p.z) - from.z) * D.z) /
               dd;
    };

    // Both containers live outside the block, so the results outlast the working line set, which
    // is destroyed before the output is written.
    std::vector<std::vector<CLineSegment3f>> chains;
    std::map<Key, std::deque<CPoint3f>> normals;
    {
        // An ordinary listed line set: it takes a name while it lives.
        CLineSet work;
        const int nt = t.GetNumTris();
        const CTriangle* tris = t.get_Tris();
        for (int i = 0; i < nt; ++i) {
            const CTriangle& tri = tris[i];
            bool inside[3];
            for (int k = 0; k < 3; ++k)
                inside[k] = CDistance::PointToLine(*tri.get_pt(k), A, D, nullptr) < R;
            // Only the corners decide, and one at exactly the radius counts as outside. Mixed
            // corners always leave two sides with one end inside and one outside.
            if (inside[0] == inside[1] && inside[1] == inside[2])
                continue;
            CPoint3f X[3];
            bool cut[3] = {false, false, false};
            int numCut = 0;
            for (int k = 0; k < 3; ++k) {
                if (inside[k] == inside[(k + 1) % 3])
                    continue;
                CPoint3f o1, o2;
                if (CIntersect::LineSegToCylinder(*tri.get_pt(k), *tri.get_pt((k + 1) % 3), A, D, R, &o1, &o2) > 0) {
                    // One end of this side is inside and the other outside, so the first hit is
                    // taken as the cut and the second is not used.
                    X[k] = o1;
                    cut[k] = true;
                    ++numCut;
                }
            }
            if (numCut != 2) {
                Output.Warning("A computational error occured whilst calculating intersections");
                // Nothing has been written to the output set at this point, so on failure the
                // caller's set keeps its former content.
                return -1;
            }
            const int k = cut[0] && cut[1] ? 0 : (cut[1] && cut[2] ? 1 : 2);
            const CPoint3f& a = X[k];
            const CPoint3f& b = X[(k + 1) % 3];
            // A segment that leaves the axial range is dropped whole.
            if (limited && !(axial(a, A) >= 0.0 && axial(b, A) >= 0.0 && axial(a, E) <= 0.0 && axial(b, E) <= 0.0))
                continue;
            work.Modify.AddLine(a, b, t.TrisNms[i]);
        }
        std::vector<CLineSegment3f> remaining;
        remaining.reserve(static_cast<std::size_t>(work.GetNumLines()));
        for (int i = 0; i < work.GetNumLines(); ++i) {
            const CLineSegment3f& l = work.get_Lines(i);
            if (l.start == l.end)
                continue;
            remaining.push_back(l);
            // Chaining receives bare segments, so the normals are kept aside under their end
            // points. A queue is needed because several segments can share the same two ends.
            normals[KeyOf(l.start, l.end)].push_back(work.get_Normals(i));
        }
        chains = CLineSet_Extract::ChainSegments(remaining);
    }

    // The chaining may turn a segment round; its normal is found under either direction.
    const auto takeNormal = [&](const CLineSegment3f& s) {
        for (const Key& k : {KeyOf(s.start, s.end), KeyOf(s.end, s.start)}) {
            auto it = normals.find(k);
            if (it != normals.end() && !it->second.empty()) {
                const CPoint3f n = it->second.front();
                // Each normal is handed out once, so coinciding segments each get their own. A
                // segment found under neither direction gets a zero normal.
                it->second.pop_front();
                return n;
            }
        }
        return CPoint3f(0.0f, 0.0f, 0.0f);
    };

    // Emptied only after the last point where the method can return -1.
    pCrossSectionPts->Reset();
    for (const auto& chain : chains) {
        const int m = static_cast<int>(chain.size());
        CPointSet_Section section(m + 1, PTS_DATA_PTS | PTS_DATA_NMS, nullptr, nullptr);
        for (int j = 0; j < m; ++j) {
            const CLineSegment3f& s = chain[static_cast<std::size_t>(j)];
            const CPoint3f n = takeNormal(s);
            // The start is written for the first segment only; later starts are the previous ends.
            // Three segments give four points with the normals of segments 0, 0, 1 and 2.
            if (j == 0) {
                section.set_Pts(0, s.start);
                section.set_Nms(0, n);
            }
            section.set_Pts(j + 1, s.end);
            section.set_Nms(j + 1, n);
        }
        pCrossSectionPts->Modify.AddSection(section, nullptr);
    }
    return 0;
    VUZ_FRAME_END
}

} // namespace VUZ
