/*
 * Widens a mesh near its open edge into a collar, between two margin points or all round. Run
 * stores the arguments of either AddCollar form for the argumentless one, which first calls
 * MarkVertAndTriTypes: its point kinds, weights, triangle types and edge finder steer all later
 * steps. Collar points are moved, their surroundings fitted to a smoothed line, and the regions
 * smoothed by type. The steps share point indices, so the mesh's points must keep their number and
 * order during a run.
 */
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Support/Externals/Dental/DentalCollarGenerator.h"

#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Structures/Triangulation/VUZ_TriangleRoles.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace VUZ {

VUZ_INSTANTIATE_CLASS_LIST(CDentalCollarGenerator);

namespace {

constexpr unsigned long kFinderKinds = PTS_DATA_CPT | PTS_DATA_ERR;
constexpr double kBlendWidth = std::numbers::pi / 18.0;

inline CPoint3f Flat(CPoint3f v)
{
    v.z = 0.0f;
    return v;
}

inline double AngleOf(const CPoint3f& v) { return CAngle::FromReference(Flat(v), CPoint3f::PosX(), CPoint3f::PosY()); }

inline double DistXY(const CPoint3f& a, const CPoint3f& b)
{
    const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

CPointSet WorkingPointSet() { return CPointSet(kFreeEntity); }

} // namespace

// ---------------------------------------------------------------------------------------------

CEdgePointFinder::CEdgePointFinder(const CTriangulation& mesh) : m_pointSet(kFreeEntity)
{
    VUZ_FRAME_BEGIN("VUZ::CEdgePointFinder::CEdgePointFinder")
    // Every loop is kept: a start point can be set only on a single loop, so a mesh of several
    // open loops is refused there.
    mesh.Extract.EdgePointsOrdered(&m_pointSet, false);
    if (m_pointSet.GetNumSec() == 0 || m_pointSet.GetSection(0).GetNumPts() == 0)
        return;
    m_centre = Flat(m_pointSet.GetCenMass());
    CPointSet_Section& s = m_pointSet.GetSection(0);
    const int n = s.GetNumPts();
    s.CheckSpace(n, kFinderKinds);
    double least = 1e9;
    int leastAt = 0;
    for (int k = 0; k < n; ++k) {
        const CPoint3f offset = Flat(s.get_Pts(k) - m_centre);
        const double a = AngleOf(offset);
        s.set_CPt(k, offset);
        s.set_Err(k, a);
        if (a < least) {
            least = a;
            leastAt = k;
        }
    }
    // FindEdgePoint scans from index 0 for the first greater angle, so the loop has to begin at
    // its smallest angle and is expected to run in increasing angle from there.
    if (leastAt != 0)
        m_pointSet.Modify.SetStartPoint(leastAt);
    VUZ_FRAME_END
}

CEdgePointFinder::CEdgePointFinder(const CEdgePointFinder& other) : m_pointSet(kFreeEntity), m_centre(other.m_centre)
{
    m_pointSet.Copy(other.m_pointSet);
}

CEdgePointFinder& CEdgePointFinder::operator=(const CEdgePointFinder& other)
{
    if (this != &other) {
        m_pointSet.Copy(other.m_pointSet);
        m_centre = other.m_centre;
    }
    return *this;
}

CEdgePointFinder::~CEdgePointFinder() = default;

int CEdgePointFinder::GetNumEdgePoints() const
{
    return m_pointSet.GetNumSec() ? m_pointSet.GetSection(0).GetNumPts() : 0;
}

float CEdgePointFinder::FindPointAngle(CPoint3f p) const { return static_cast<float>(AngleOf(p - m_centre)); }

// Takes the first edge point with a strictly greater angle, not the nearest one: with edge points
// at 0, 10 and 20 degrees, a point at 12 gets the one at 20, and so does a point at 25, past the
// last. An empty finder gives a default point.
CPoint3f CEdgePointFinder::FindEdgePoint(CPoint3f p) const
{
    const int n = GetNumEdgePoints();
    if (n == 0)
        return CPoint3f();
    const CPointSet_Section& s = m_pointSet.GetSection(0);
    const double a = FindPointAngle(p);
    for (int k = 0; k < n; ++k)
        if (s.get_Err(k) > a)
            return s.get_Pts(k);
    return s.get_Pts(n - 1);
}

// ---------------------------------------------------------------------------------------------

CDentalCollarGenerator::CDentalCollarGenerator() = default;

CDentalCollarGenerator::CDentalCollarGenerator(const CDentalCollarGenerator& other)
    : CAbstractEntity(other), CParallelLinkListElement<CDentalCollarGenerator>()
{
    *this = other;
}

CDentalCollarGenerator& CDentalCollarGenerator::operator=(const CDentalCollarGenerator& other)
{
    if (this == &other)
        return *this;
    CAbstractEntity::operator=(other);
    m_mesh = other.m_mesh;
    m_limiting = other.m_limiting;
    m_margin = other.m_margin;
    m_numFixed = other.m_numFixed;
    m_startIndex = other.m_startIndex;
    m_endIndex = other.m_endIndex;
    m_collarHeight = other.m_collarHeight;
    m_collarWidth = other.m_collarWidth;
    m_vertKinds = other.m_vertKinds;
    m_collarWeights = other.m_collarWeights;
    // The finder stays this object's own: a run rebuilds it anyway.
    return *this;
}

CDentalCollarGenerator::~CDentalCollarGenerator() { delete m_finder; }

void CDentalCollarGenerator::AddCollar(const CPointSet& margin, int start, int end, float height,
                                       const CTriangulation& limiting, CTriangulation* mesh)
{
    VUZ_FRAME_BEGIN("VUZ::CDentalCollarGenerator::AddCollar")
    Run(margin, start, end, height, m_collarWidth, &limiting, mesh);
    VUZ_FRAME_END
}

void CDentalCollarGenerator::AddCollar(const CPointSet& margin, int start, int end, float height, float width,
                                       CTriangulation* mesh)
{
    VUZ_FRAME_BEGIN("VUZ::CDentalCollarGenerator::AddCollar")
    Run(margin, start, end, height, width, nullptr, mesh);
    VUZ_FRAME_END
}

// Keeps the addresses of the caller's objects, not copies, so they must outlive the run. start and
// end must index points of the margin's first section. A null limiting selects the push by width
// instead of the move towards a limiting surface.
void CDentalCollarGenerator::Run(const CPointSet& margin, int start, int end, float height, float width,
                                 const CTriangulation* limiting, CTriangulation* mesh)
{
    if (!mesh)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CDentalCollarGenerator::AddCollar", "mesh", "Null Pointer");
    m_margin = &margin;
    m_startIndex = start;
    m_endIndex = end;
    m_collarHeight = height;
    m_collarWidth = width;
    m_limiting = limiting;
    m_mesh = mesh;
    AddCollar();
}

void CDentalCollarGenerator::MarkVertAndTriTypes()
{
    VUZ_FRAME_BEGIN("VUZ::CDentalCollarGenerator::MarkVertAndTriTypes")
    CTriangulation& mesh = *m_mesh;
    delete m_finder;
    // Cleared before the new finder is built: if its constructor throws, the destructor must not
    // delete the old address again.
    m_finder = nullptr;
    m_finder = new CEdgePointFinder(mesh);
    // Without an edge point every point would be measured against the origin.
    if (m_finder->GetNumEdgePoints() == 0)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "", "Mesh has no open edge");

    const int n = mesh.GetNumPts();
    m_vertKinds.Reset();
    m_collarWeights.Reset();
    m_vertKinds.PushBack(FREE_VERT, n);
    m_collarWeights.PushBack(0.0f, n);

    m_numFixed = 0;
    // Only the leading run of edge points becomes fixed, as the loop ends at the first point off
    // the edge. The later moves of collar points start at index m_numFixed, so the mesh should
    // list its edge points first.
    for (int i = 0; i < n && mesh.Analyse.IsPointOnEdge(i); ++i) {
        m_vertKinds[i] = FIXED_VERT;
        ++m_numFixed;
    }

    const CPoint3f centre = Flat(mesh.GetCenMass());
    const CPointSet_Section& margin = m_margin->GetSection(0);
    // The collar runs in increasing angle from the end point to the start point. If the start
    // angle is the smaller, it gets a full turn added, as do point angles below aE: end at 100 and
    // start at 40 degrees give the range 100 to 400.
    const double aE = AngleOf(Flat(margin.get_Pts(m_endIndex)) - centre);
    double aS = AngleOf(Flat(margin.get_Pts(m_startIndex)) - centre);
    const bool wraps = aS < aE;
    if (wraps)
        aS += 2.0 * std::numbers::pi;

    for (int i = m_numFixed; i < n; ++i) {
        const CPoint3f& p = mesh.get_Pts(i);
        const CPoint3f e = m_finder->FindEdgePoint(p);
        const float dz = p.z - e.z;
        if (dz > m_collarHeight)
            continue;
        // Equal indices mean a collar all round, which has no ends to fade at.
        if (m_startIndex == m_endIndex) {
            m_vertKinds[i] = COLLAR_VERT;
            m_collarWeights[i] = 1.0f;
            continue;
        }
        double a = AngleOf(p - centre);
        if (wraps && a < aE)
            a += 2.0 * std::numbers::pi;
        if (a > aS || a < aE) {
            m_vertKinds[i] = NON_COLLAR_VERT;
        } else {
            m_vertKinds[i] = COLLAR_VERT;
            // The weight rises linearly from 0 at either end to 1 ten degrees inside. In a range
            // of 100 to 400 degrees, a point at 35 counts as 395, lies 5 from the start and gets
            // 0.5; one at 70 counts as 430 and falls outside.
            m_collarWeights[i] = static_cast<float>(std::min(1.0, std::min(a - aE, aS - a) / kBlendWidth));
        }
    }

    const CPoint3f* pts = mesh.get_Pts();
    for (int t = 0; t < mesh.GetNumTris(); ++t) {
        CTriangle& tri = mesh.get_Tris(t);
        bool outer = true, band = true;
        for (int c = 0; c < 3; ++c) {
            const int k = m_vertKinds[static_cast<int>(tri.get_pt(c) - pts)];
            outer = outer && (k == FREE_VERT || k == FIXED_VERT);
            band = band && k != FREE_VERT;
        }
        // Three fixed corners pass both tests, and outer wins. Otherwise a triangle without a free
        // corner is band, even at non-collar points, and one that mixes free corners with collar
        // or non-collar ones is blend.
        tri.set_type(outer ? TRI_COLLAR_OUTER : band ? TRI_COLLAR_BAND : TRI_COLLAR_BLEND);
    }
    VUZ_FRAME_END
}

namespace {

// The indices of the points on the border of a type region, from index `from` on.
std::vector<int> RegionBorder(const CTriangulation& mesh, int type, int from)
{
    std::vector<int> border;
    for (int i = std::max(from, 0); i < mesh.GetNumPts(); ++i)
        if (mesh.Analyse.IsPointOnEdgeOfTypeRegion(i, type))
            border.push_back(i);
    return border;
}

// The mask does not change during the sweep, so newly retyped triangles spread no further and one
// call adds one ring at most. atPoint needs an entry for every mesh point.
void RetypeTrisAtPoints(CTriangulation& mesh, const std::vector<char>& atPoint, int fromType, int toType)
{
    const CPoint3f* pts = mesh.get_Pts();
    for (int t = 0; t < mesh.GetNumTris(); ++t) {
        CTriangle& tri = mesh.get_Tris(t);
        if (tri.get_type() != fromType)
            continue;
        for (int c = 0; c < 3; ++c)
            if (atPoint[tri.get_pt(c) - pts]) {
                tri.set_type(toType);
                break;
            }
    }
}

std::vector<char> BorderMask(const CTriangulation& mesh, int type)
{
    std::vector<char> mask(static_cast<size_t>(mesh.GetNumPts()), 0);
    for (int i : RegionBorder(mesh, type, 0))
        mask[i] = 1;
    return mask;
}

} // namespace

void CDentalCollarGenerator::AddCollar()
{
    VUZ_FRAME_BEGIN("VUZ::CDentalCollarGenerator::AddCollar")
    CTriangulation& mesh = *m_mesh;
    MarkVertAndTriTypes();
    const int n = mesh.GetNumPts();

    // B: everything but the collar band; E: its smoothed open edge, the line the band meets.
    for (int t = 0; t < mesh.GetNumTris(); ++t)
        mesh.get_Tris(t).set_flag(mesh.get_Tris(t).get_type() != TRI_COLLAR_BAND);
    // Extracted before any point moves, so the line follows the mesh as it came in. The flags
    // serve only this selection and are all set again afterwards.
    CTriangulation rest(kFreeEntity);
    mesh.Extract.FlaggedTriangles(&rest);
    mesh.Modify.SetAllFlags(true);

    CPointSet edge = WorkingPointSet();
    if (rest.GetNumTris() > 0)
        rest.Extract.EdgePointsOrdered(&edge, false);
    CZPK_Array<CPoint3f> edgePts;
    std::unique_ptr<CClosestPointVector> search;
    if (edge.GetNumPts() > 0) {
        edge.Modify.SmoothScansAve(10);
        edge.Merge.Sections();
        const CPointSet_Section& s = edge.GetSection(0);
        for (int k = 0; k < s.GetNumPts(); ++k)
            edgePts.PushBack(s.get_Pts(k));
        search = std::make_unique<CClosestPointVector>(edgePts.GetArray(), edgePts.Count(), 0);
    }
    auto closestOnEdge = [&](const CPoint3f& p, CPoint3f* out) {
        if (!search)
            return false;
        const int k = search->FindClosestQuick(p, nullptr);
        if (k < 0)
            return false;
        *out = edgePts[k];
        return true;
    };

    const int from = std::max(m_numFixed, 0);
    if (m_limiting) {
        const CTriangulation& lim = *m_limiting;
        // The limiting surface must match the mesh point for point, as one index reads both. The
        // move is horizontal and scaled by the weight: a target 0.4 away at weight 0.5 gives 0.2.
        // Only points on the band's border also change height, to that of the smoothed line.
        for (int i = from; i < n; ++i) {
            if (m_vertKinds[i] != COLLAR_VERT)
                continue;
            const CPoint3f d = Flat(lim.get_Pts(i) - mesh.get_Pts(i));
            CPoint3f p = mesh.get_Pts(i) + d * m_collarWeights[i];
            CPoint3f c;
            if (mesh.Analyse.IsPointOnEdgeOfTypeRegion(i, TRI_COLLAR_BAND) && closestOnEdge(p, &c))
                p.z = c.z;
            mesh.set_Pts(i, p);
        }
        const std::vector<int> border = RegionBorder(mesh, 5, from);
        std::vector<char> onBorder(static_cast<size_t>(n), 0);
        for (int i : border)
            onBorder[i] = 1;
        // New positions are collected first and written together, so the order of the points does
        // not affect a pass. A point goes to the mean of its collar neighbours on the same border,
        // its own position left out; with fewer than two it stays.
        for (int pass = 0; pass < 5; ++pass) {
            std::vector<CPoint3f> moved;
            std::vector<int> which;
            for (int i : border) {
                const CPtsToPts_Element& nbrs = mesh.PtsToPts[i];
                CPoint3d sum(0.0, 0.0, 0.0);
                int count = 0;
                for (int k = 0; k < nbrs.Count(); ++k) {
                    const int j = static_cast<int>(nbrs[k] - mesh.get_Pts());
                    if (onBorder[j] && m_vertKinds[j] == COLLAR_VERT) {
                        sum += mesh.get_Pts(j);
                        ++count;
                    }
                }
                if (count >= 2) {
                    which.push_back(i);
                    moved.push_back(CPoint3f(sum / count));
                }
            }
            for (size_t k = 0; k < which.size(); ++k)
                mesh.set_Pts(which[k], moved[k]);
        }
    } else {
        // Taken once before the loop, because the pushes themselves shift the centre of mass.
        const CPoint3f centre = mesh.GetCenMass();
        for (int i = from; i < n; ++i) {
            if (m_vertKinds[i] != COLLAR_VERT)
                continue;
            const CPoint3f p = mesh.get_Pts(i);
            const CPoint3f e = m_finder->FindEdgePoint(p);
            const float dz = p.z - e.z;
            const double rE = DistXY(centre, e), rP = DistXY(centre, p);
            CPoint3f u = Flat(p - centre);
            u.Normalise();
            double w = static_cast<double>(m_collarWidth) * m_collarWeights[i];
            if (!mesh.Analyse.IsPointOnEdgeOfTypeRegion(i, TRI_COLLAR_BAND))
                w = w * dz / m_collarHeight;
            // Brings the point out to radius rE + w, never inwards. Off the band's border w
            // shrinks with height: with width 0.5, weight 1 and half the collar height it is 0.25,
            // so at edge radius 5 a point at 4.8 moves 0.45 to 5.25, while one at 5.4 stays.
            const double push = rE - rP + w;
            if (push > 0.0)
                mesh.set_Pts(i, p + u * static_cast<float>(push));
        }
    }

    // Points on the border of the type 2 region that lie above the collar height, collar points
    // excepted, snap to the smoothed line. Outer triangles at that border then become blend; the
    // last pass leaves the types alone.
    for (int pass = 0; pass < 3; ++pass) {
        const std::vector<char> border = BorderMask(mesh, 2);
        for (int i = 0; i < n; ++i) {
            if (!border[i] || m_vertKinds[i] == COLLAR_VERT)
                continue;
            const CPoint3f& p = mesh.get_Pts(i);
            CPoint3f c;
            if (p.z - m_finder->FindEdgePoint(p).z > m_collarHeight && closestOnEdge(p, &c))
                mesh.set_Pts(i, c);
        }
        if (pass < 2)
            RetypeTrisAtPoints(mesh, border, TRI_COLLAR_OUTER, TRI_COLLAR_BLEND);
    }

    // The first ring starts at the blend border and the next two at the seam's own, so the seam is
    // up to three triangles deep and made of outer triangles only.
    for (int ring = 0; ring < 3; ++ring)
        RetypeTrisAtPoints(mesh, BorderMask(mesh, ring == 0 ? TRI_COLLAR_BLEND : TRI_SEAM_BAND), TRI_COLLAR_OUTER,
                           TRI_SEAM_BAND);

    // SmoothByType picks its triangles by type, so the regions must be complete before the first
    // call and may be cleared only after the last.
    mesh.Modify.ExpandTypeRegion(5, TRI_COLLAR_BLEND, TRI_COLLAR_BAND);
    mesh.Modify.SmoothByType(6, TRI_SEAM_BAND, true);
    mesh.Modify.SmoothByType(6, TRI_COLLAR_BLEND, true);
    mesh.Modify.SmoothByType(3, TRI_COLLAR_BAND, true);
    mesh.Modify.SetAllTypes(TRI_UNTYPED);

    // A second region for smoothing starts from the triangles that touch non-collar points; a
    // collar all round has none. Triangle types the caller had set before the run are lost.
    std::vector<char> nonCollar(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i)
        nonCollar[i] = m_vertKinds[i] == NON_COLLAR_VERT;
    RetypeTrisAtPoints(mesh, nonCollar, TRI_UNTYPED, TRI_COLLAR_AWAY);
    mesh.Modify.ExpandTypeRegion(8, TRI_COLLAR_AWAY, -1);
    mesh.Modify.SmoothByType(5, TRI_COLLAR_AWAY, true);
    VUZ_FRAME_END
}

} // namespace VUZ
