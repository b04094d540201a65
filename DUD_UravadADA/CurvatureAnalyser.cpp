#include "DUD_UravadADA/CurvatureAnalyser.h"

#include <cmath>
#include <vector>

#include "VUZ/Containers/Matrix/VUZ_Matrix.h"
#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace RuraraZuvoda {

using VUZ::CHalfEdge;
using VUZ::CPoint3f;
using VUZ::CVertex;

namespace {

// A ring of a broken mesh may never come back to its start: no rotation takes more steps.
constexpr int kRingLimit = 1 << 16;

// Normal equations whose determinant is below this share of the product of their rows' lengths
// hold no paraboloid: the ring is too small, lies on a line or on the two tangent axes (a sound
// ring of a scan stays above 1e-11).
constexpr double kSingularFit = 1e-12;
constexpr double kTinyDeterminant = 1e-30;
// Normal equations whose condition number (Frobenius norms of the matrix and of its inverse)
// passes this give a fit that the single-precision rounding of the ring's points (6e-8) moves by
// more than a tenth; the fans of a CAD part's long thin faces reach 1e10 and more.
constexpr double kIllConditioned = 1e6;

// The condition number of the symmetric 3 x 3 normal equations: |A| |adj A| / |det A|, which no
// scale of the mesh changes.
double ConditionNumber(const double a[3][3])
{
    double adj[3][3];
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) {
            const int r1 = (k + 1) % 3, r2 = (k + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            adj[r][k] = a[r1][c1] * a[r2][c2] - a[r1][c2] * a[r2][c1];
        }
    const double det = a[0][0] * adj[0][0] + a[0][1] * adj[1][0] + a[0][2] * adj[2][0];
    double na = 0, nadj = 0;
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) {
            na += a[r][k] * a[r][k];
            nadj += adj[r][k] * adj[r][k];
        }
    return det != 0.0 ? std::sqrt(na) * std::sqrt(nadj) / std::fabs(det) : INFINITY;
}

// The vertex's outgoing half-edges, from its own one on to the next half-edge of each one's twin,
// until the start comes back or a twin or next is missing.
template <class F>
void ForEachOutgoing(CVertex* vertex, F f)
{
    CHalfEdge* start = vertex->edge;
    CHalfEdge* h = start;
    for (int step = 0; h && step < kRingLimit; ++step) {
        f(h);
        if (!h->twin)
            return;
        h = h->twin->next;
        if (h == start)
            return;
    }
}

// Whether the vertex lies on an open edge: its rotation meets a side without a twin or a face.
// Its ring then lies on one side of it, and no paraboloid through the vertex fits that ring with
// the normal its faces give: the curvature there is not known.
bool OnOpenEdge(CVertex* vertex)
{
    bool open = false;
    ForEachOutgoing(vertex, [&](CHalfEdge* h) { open = open || !h->face || !h->twin || !h->twin->face; });
    return open;
}

// The pool position of each of the triangulation's points. The mesh lists a converted chunk in
// the reverse of the input order; should the positions not bear that out, pool order is taken.
std::vector<int> PointIndexOfVertices(VUZ::CTriMesh& mesh, const VUZ::CTriangulation& tri)
{
    std::vector<CVertex*> vertices;
    VUZ::CSingleObjects_Iterator<CVertex> it(&mesh.GetVertexPool());
    for (CVertex* v = it.First(); v; v = it.Next())
        vertices.push_back(v);
    const int n = static_cast<int>(vertices.size());
    std::vector<int> index(n);
    bool reversed = n == tri.GetNumPts();
    for (int j = 0; j < n && reversed; ++j) {
        const CPoint3f& a = *vertices[j]->point;
        const CPoint3f& b = tri.get_Pts()[n - 1 - j];
        reversed = a.x == b.x && a.y == b.y && a.z == b.z;
    }
    for (int j = 0; j < n; ++j)
        index[j] = reversed ? n - 1 - j : j;
    return index;
}

} // namespace

CCurvatureAnalyser::CCurvatureAnalyser() = default;
CCurvatureAnalyser::CCurvatureAnalyser(const CCurvatureAnalyser& other)
    : VUZ::CAbstractEntity(other), m_GaussianCurvature(other.m_GaussianCurvature),
      m_MeanCurvature(other.m_MeanCurvature)
{
}
CCurvatureAnalyser& CCurvatureAnalyser::operator=(const CCurvatureAnalyser& other)
{
    VUZ::CAbstractEntity::operator=(other);
    m_GaussianCurvature = other.m_GaussianCurvature;
    m_MeanCurvature = other.m_MeanCurvature;
    return *this;
}
CCurvatureAnalyser::~CCurvatureAnalyser() = default;

void CCurvatureAnalyser::GetGaussianCurvature(VUZ::CZPK_Array<double>& out) const { out = m_GaussianCurvature; }
void CCurvatureAnalyser::GetMeanCurvature(VUZ::CZPK_Array<double>& out) const { out = m_MeanCurvature; }

bool CCurvatureAnalyser::ComputeAverageNormal(CVertex* vertex, sAxis& normal) const
{
    double x = 0.0, y = 0.0, z = 0.0;
    int count = 0;
    ForEachOutgoing(vertex, [&](CHalfEdge* h) {
        if (!h->face)
            return;
        x += h->face->normal.x;
        y += h->face->normal.y;
        z += h->face->normal.z;
        ++count;
    });
    if (count == 0)
        return false;
    x /= count;
    y /= count;
    z /= count;
    const double d = std::sqrt(x * x + y * y + z * z);
    if (d < 1e-6)
        return false;
    normal.origin = *vertex->point;
    normal.direction = CPoint3f(static_cast<float>(x / d), static_cast<float>(y / d), static_cast<float>(z / d));
    normal.magnitude = 1.0;
    return true;
}

bool CCurvatureAnalyser::ComputeLocalCoordinateSystem(CVertex* vertex, const sAxis& normal, sAxis& u, sAxis& v) const
{
    const CPoint3f& p = *vertex->point;
    const CVertex* neighbour = vertex->edge ? vertex->edge->GetEnd() : nullptr;
    if (!neighbour || !neighbour->point)
        return false;
    CPoint3f q;
    VUZ::CMisc::ProjectPointToPlane(*neighbour->point, p, normal.direction, &q);
    const CPoint3f along = q - p;
    u.origin = p;
    u.magnitude = along.Mag();
    if (u.magnitude == 0.0)
        return false;
    u.direction = along.GetNormalised();
    v.origin = p;
    v.direction = VUZ::CVectorOps::Cross(normal.direction, u.direction).GetNormalised();
    v.magnitude = 1.0;
    return true;
}

void CCurvatureAnalyser::ComputePointsToFitParaboloid(CVertex* vertex, const sAxis& u, const sAxis& v, const sAxis& n,
                                                      VUZ::CZPK_Array<CPoint3f>& points) const
{
    const CPoint3f& p = *vertex->point;
    auto local = [&](const CPoint3f& q) {
        const CPoint3f d = q - p;
        points.PushBack(CPoint3f(static_cast<float>(VUZ::CVectorOps::Dot(d, u.direction)),
                                 static_cast<float>(VUZ::CVectorOps::Dot(d, v.direction)),
                                 static_cast<float>(VUZ::CVectorOps::Dot(d, n.direction))));
    };
    local(p);
    ForEachOutgoing(vertex, [&](CHalfEdge* h) {
        if (h->twin && h->twin->vertex && h->twin->vertex->point)
            local(*h->twin->vertex->point);
    });
}

bool CCurvatureAnalyser::FitLeastSquareParaboloid(const VUZ::CZPK_Array<CPoint3f>& points, double& a, double& b,
                                                  double& c) const
{
    return FitParaboloid(points, a, b, c, nullptr);
}

bool CCurvatureAnalyser::FitParaboloid(const VUZ::CZPK_Array<CPoint3f>& points, double& a, double& b, double& c,
                                       bool* illConditioned) const
{
    double xxxx = 0, xxxy = 0, xxyy = 0, xyyy = 0, yyyy = 0, rxx = 0, rxy = 0, ryy = 0;
    for (int i = 0; i < points.Count(); ++i) {
        const double x = points[i].x, y = points[i].y, z = points[i].z;
        xxxx += x * x * x * x;
        xxxy += x * x * x * y;
        xxyy += x * x * y * y;
        xyyy += x * y * y * y;
        yyyy += y * y * y * y;
        rxx += z * x * x;
        rxy += z * x * y;
        ryy += z * y * y;
    }
    VUZ::CZPK_Matrix m(3, 3);
    const double rows[3][3] = {{xxxx, xxxy, xxyy}, {xxxy, xxyy, xyyy}, {xxyy, xyyy, yyyy}};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            m[r][k] = rows[r][k];
    double scale = 1.0;
    for (const auto& row : rows)
        scale *= std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]);
    const double det = rows[0][0] * (rows[1][1] * rows[2][2] - rows[1][2] * rows[2][1]) -
                       rows[0][1] * (rows[1][0] * rows[2][2] - rows[1][2] * rows[2][0]) +
                       rows[0][2] * (rows[1][0] * rows[2][1] - rows[1][1] * rows[2][0]);
    if (!(scale > 0.0) || !(std::fabs(det) > kSingularFit * scale))
        return false;
    if (illConditioned && ConditionNumber(rows) > kIllConditioned) {
        *illConditioned = true;
        return false;
    }
    // The library's inversion refuses a determinant below an absolute bound that a fine mesh in
    // metres passes under: such a matrix is inverted scaled to unit trace.
    const double trace = rows[0][0] + rows[1][1] + rows[2][2];
    const bool tiny = std::fabs(det) < kTinyDeterminant;
    if (tiny)
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                m[r][k] = rows[r][k] / trace;
    double determinant = 0.0;
    VUZ::CZPK_Matrix inverse(m.GetInverted(&determinant));
    if (tiny)
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                inverse[r][k] /= trace;
    const double rhs[3] = {rxx, rxy, ryy};
    double out[3];
    for (int r = 0; r < 3; ++r)
        out[r] = inverse[r][0] * rhs[0] + inverse[r][1] * rhs[1] + inverse[r][2] * rhs[2];
    a = out[0];
    b = out[1];
    c = out[2];
    return true;
}

void CCurvatureAnalyser::CurvatureAnalyser_GUI()
{
    VUZ::CEntityListSelected<VUZ::CTriangulation> tris;
    if (tris.Size() != 1) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("This routine requires one triangulation");
        return;
    }
    VUZ::CTriangulation& tri = *tris[0];
    VUZ::CTriMesh mesh(VUZ::kFreeEntity);
    mesh.ConvertFrom(&tri);
    if (!mesh.UpdateTriangles())
        return;

    // Everything is computed before anything is kept, so a singular fit leaves no trace.
    const std::vector<int> pointOf = PointIndexOfVertices(mesh, tri);
    std::vector<double> gaussian(pointOf.size(), 0.0), mean(pointOf.size(), 0.0);
    VUZ::CSingleObjects_Iterator<CVertex> it(&mesh.GetVertexPool());
    int j = 0, singular = 0, rim = 0, unsteady = 0;
    for (CVertex* vertex = it.First(); vertex; vertex = it.Next(), ++j) {
        if (OnOpenEdge(vertex)) {
            ++rim;
            continue; // K = H = 0: not known on the rim
        }
        sAxis n, u, v;
        if (!ComputeAverageNormal(vertex, n) || !ComputeLocalCoordinateSystem(vertex, n, u, v))
            continue; // no normal or no tangent: K = H = 0
        VUZ::CZPK_Array<CPoint3f> points;
        ComputePointsToFitParaboloid(vertex, u, v, n, points);
        double a = 0.0, b = 0.0, c = 0.0;
        bool illConditioned = false;
        if (!FitParaboloid(points, a, b, c, &illConditioned)) {
            ++(illConditioned ? unsteady : singular);
            continue; // no paraboloid through this ring: K = H = 0 here, the rest of the mesh goes on
        }
        gaussian[pointOf[j]] = 4.0 * a * c - b * b;
        mean[pointOf[j]] = a + c;
    }
    for (std::size_t i = 0; i < gaussian.size(); ++i) {
        m_GaussianCurvature.PushBack(gaussian[i]);
        m_MeanCurvature.PushBack(mean[i]);
    }
    if (rim > 0)
        VUZ::Output.Warning("No curvature at the %d vertices on open edges: their neighbours lie on one side only; "
                            "they show 0.",
                            rim);
    if (singular > 0)
        VUZ::Output.Warning("No curvature at %d of %d vertices: their neighbours are too few or lie on a line to fit "
                            "a surface through; they show 0.",
                            singular, static_cast<int>(pointOf.size()));
    if (unsteady > 0)
        VUZ::Output.Warning("No curvature at %d of %d vertices: the fit of a surface through their neighbours is "
                            "ill-conditioned (condition number above %.0e), so the rounding of their points alone "
                            "would change it; they show 0 and stay out of the colour range.",
                            unsteady, static_cast<int>(pointOf.size()), kIllConditioned);
    tri.AllocErr();
    for (int i = 0; i < tri.GetNumPts() && i < static_cast<int>(gaussian.size()); ++i)
        tri.set_Error(i, gaussian[i]);
    VUZ::Viewport.GetSwitches().m_ErrorScale.SwitchOn();
}

} // namespace RuraraZuvoda
