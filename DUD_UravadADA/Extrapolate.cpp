#include "DUD_UravadADA/Extrapolate.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_MeshFaults.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Window/VUZ_Input.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace RuraraZuvoda {

using VUZ::CHalfEdge;
using VUZ::CPoint3f;
using VUZ::CTriFace;
using VUZ::CTriMesh;
using VUZ::CVertex;

namespace {

// A ring of a broken mesh may never come back to its start: no rotation takes more steps.
constexpr int kRingLimit = 1 << 16;

// The vertex's outgoing half-edges by rotation (h -> twin of h's next's next) until f(h) is true,
// the start comes back or the rotation breaks off; the half-edge f accepted, or null.
template <class F>
CHalfEdge* RotateUntil(const CVertex& v, F f)
{
    CHalfEdge* start = v.edge;
    CHalfEdge* h = start;
    for (int step = 0; h && step < kRingLimit; ++step) {
        if (f(h))
            return h;
        if (!h->next || !h->next->next)
            return nullptr;
        h = h->next->next->twin;
        if (h == start)
            return nullptr;
    }
    return nullptr;
}

CHalfEdge* NewHalfEdge(CTriMesh& mesh, CVertex* origin, CTriFace* face, CHalfEdge* next)
{
    CHalfEdge* h = mesh.GetHalfEdgePool().New();
    h->twin = nullptr;
    h->next = next;
    h->face = face;
    h->vertex = origin;
    h->flag = 0;
    return h;
}

CTriFace* NewFace(CTriMesh& mesh)
{
    CTriFace* f = mesh.GetFacePool().New();
    f->edge = nullptr;
    f->index = 0;
    f->reserved = 0;
    f->type = VUZ::CMeshFace::TRI_EDGE_FACE;
    f->mark = 0;
    f->normal = CPoint3f(0.0f, 0.0f, 0.0f);
    return f;
}

CVertex* NewVertex(CTriMesh& mesh, const CPoint3f& position)
{
    CPoint3f* p = mesh.GetPointPool().New();
    p->RawSet(position);
    CVertex* v = mesh.GetVertexPool().New();
    v->point = p;
    v->edge = nullptr;
    v->aux = nullptr;
    v->flag = 0;
    return v;
}

void Twin(CHalfEdge* a, CHalfEdge* b)
{
    a->twin = b;
    b->twin = a;
}

// The mean over every half-edge in use (each edge from both sides); 0.1 without half-edges.
float MeanEdgeLength(CTriMesh& mesh)
{
    double sum = 0.0;
    int count = 0;
    VUZ::CSingleObjects_Iterator<CHalfEdge> it(&mesh.GetHalfEdgePool());
    for (CHalfEdge* h = it.First(); h; h = it.Next(), ++count)
        sum += std::sqrt(static_cast<double>(h->GetSquaredLength()));
    return count > 0 ? static_cast<float>(sum / count) : 0.1f;
}

// The mean of the mesh's points, measured now (the mesh's own centre is cached from before the
// growth).
CPoint3f CentreOfMass(CTriMesh& mesh)
{
    double x = 0.0, y = 0.0, z = 0.0;
    int n = 0;
    VUZ::CSingleObjects_Iterator<CPoint3f> it(&mesh.GetPointPool());
    for (CPoint3f* p = it.First(); p; p = it.Next(), ++n) {
        x += p->x;
        y += p->y;
        z += p->z;
    }
    if (n == 0)
        return CPoint3f(0.0f, 0.0f, 0.0f);
    return CPoint3f(static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n));
}

} // namespace

CExtrapolate::CExtrapolate() = default;
CExtrapolate::CExtrapolate(const CExtrapolate& other) : ::VUZ::CAbstractEntity(other) {}
CExtrapolate& CExtrapolate::operator=(const CExtrapolate& other) { return AssignToolBase(*this, other); }
CExtrapolate::~CExtrapolate() = default;

bool CExtrapolate::IsBoundaryVertex(const CVertex& vertex)
{
    return RotateUntil(vertex, [](const CHalfEdge* h) { return !h->face || !h->twin || !h->twin->face; }) != nullptr;
}

CHalfEdge* CExtrapolate::GetAnyLeavingBoundaryEdge(const CVertex& vertex)
{
    return RotateUntil(vertex, [](const CHalfEdge* h) { return !h->face; });
}

// Pool order, the newest chunk first: a grown mesh keeps its new vertices in chunks after the
// converted ones, so each level goes on from the ring the last one added (a single-chunk mesh is
// searched in plain pool order).
CVertex* CExtrapolate::GetAnyBoundaryVertex(CTriMesh* mesh)
{
    VUZ::CSingleObjects<CVertex>& pool = mesh->GetVertexPool();
    for (int chunk = pool.GetChunkCount() - 1; chunk >= 0; --chunk) {
        VUZ::CSingleObjects_Iterator<CVertex> it(&pool);
        for (CVertex* v = it.FirstFrom(chunk); v && it.GetChunkIndex() == chunk; v = it.Next())
            if (IsBoundaryVertex(*v))
                return v;
    }
    return nullptr;
}

void CExtrapolate::GetProjectedPointsDirection(const CPoint3f& centre, const CVertex* vertex, const VUZ::CVector& axis,
                                               CPoint3f& direction)
{
    const CPoint3f a(axis.GetDirection());
    const CPoint3f o(axis.GetOrigin());
    const CPoint3f& p = *vertex->point;
    const CPoint3f c1 = centre - a * static_cast<float>(VUZ::CVectorOps::Dot(centre - o, a));
    const CPoint3f p1 = p - a * static_cast<float>(VUZ::CVectorOps::Dot(p - o, a));
    direction = (p1 - c1).GetNormalised();
}

void CExtrapolate::ExtrapolateBoundaryPoints(CTriMesh* mesh, const VUZ::CVector& axis, VUZ::CPointSet* points)
{
    CVertex* s = mesh ? GetAnyBoundaryVertex(mesh) : nullptr;
    CHalfEdge* first = s ? GetAnyLeavingBoundaryEdge(*s) : nullptr;
    if (!first)
        return; // no open boundary: nothing to grow
    const float m = MeanEdgeLength(*mesh);
    const CPoint3f centre = CentreOfMass(*mesh);

    // The loop from s along its face-less half-edges: loop[i] runs from vertex i to vertex i + 1.
    std::vector<CHalfEdge*> loop;
    for (CHalfEdge* b = first; b && !b->face;) {
        loop.push_back(b);
        b = b->next;
        if (b == first || static_cast<int>(loop.size()) > mesh->GetNumHalfEdges())
            break;
    }
    const int k = static_cast<int>(loop.size());

    std::vector<CVertex*> grown(k);
    for (int i = 0; i < k; ++i) {
        CVertex* v = loop[i]->vertex;
        CPoint3f dir;
        GetProjectedPointsDirection(centre, v, axis, dir);
        grown[i] = NewVertex(*mesh, *v->point + dir * m);
        if (points)
            points->Modify.AddPoint(*grown[i]->point, false);
    }

    // Quad i: v, w on the old boundary edge, v', w' outside them; triangles (v, w, v') and
    // (v', w, w'), split along v'-w. The old boundary half-edge v->w opens the first.
    std::vector<CHalfEdge*> outward(k); // v -> v' of quad i - 1, twinned with quad i's v' -> v
    std::vector<CHalfEdge*> inward(k);  // v' -> v of quad i
    std::vector<CHalfEdge*> border(k);  // the new boundary half-edge v' -> w'
    for (int i = 0; i < k; ++i) {
        const int j = (i + 1) % k;
        CHalfEdge* b = loop[i];
        CVertex* w = loop[j]->vertex;
        CVertex* v1 = grown[i];
        CVertex* w1 = grown[j];

        CTriFace* f1 = NewFace(*mesh);
        CHalfEdge* e2 = NewHalfEdge(*mesh, v1, f1, b); // v' -> v
        CHalfEdge* e1 = NewHalfEdge(*mesh, w, f1, e2); // w -> v'
        b->face = f1;
        b->next = e1;
        f1->edge = b;

        CTriFace* f2 = NewFace(*mesh);
        CHalfEdge* e5 = NewHalfEdge(*mesh, w1, f2, nullptr); // w' -> v'
        CHalfEdge* e4 = NewHalfEdge(*mesh, w, f2, e5);       // w -> w'
        CHalfEdge* e3 = NewHalfEdge(*mesh, v1, f2, e4);      // v' -> w
        e5->next = e3;
        f2->edge = e3;
        Twin(e1, e3);

        border[i] = NewHalfEdge(*mesh, v1, nullptr, nullptr);
        Twin(border[i], e5);
        v1->edge = border[i];
        inward[i] = e2;
        outward[j] = e4;
    }
    for (int i = 0; i < k; ++i) {
        Twin(inward[i], outward[i]);
        border[i]->next = border[(i + 1) % k];
    }
}

void CExtrapolate::Extrapolate_GUI()
{
    VUZ::CEntityListSelected<VUZ::CTriangulation> tris;
    if (tris.Size() != 1) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("This routine requires one triangulation");
        return;
    }
    CTriMesh mesh(VUZ::kFreeEntity);
    mesh.ConvertFrom(tris[0]);
    VUZ::CDiagnostics clock;
    VUZ::ModelEntity<VUZ::CPointSet> ring;

    VUZ::CEntityListSelected<VUZ::CVector> vectors;
    if (vectors.Size() != 1) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("This routine requires one vector");
        return; // the empty point set stays in the model
    }
    int levels = VUZ::Input.GetInt("Enter  the no. of levels: ");
    if (levels > 0 && !GetAnyBoundaryVertex(&mesh)) {
        VUZ::Output.Warning("The triangulation has no open boundary");
        levels = 0;
    }
    for (int i = 0; i < levels; ++i)
        ExtrapolateBoundaryPoints(&mesh, *vectors[0], ring.Get());
    if (ring->GetNumPts() > 0) {
        ring->SetRenderSize(1.0f);
        ring->SetRenderType(VUZ::RENDER_POINTS);
    } else {
        ring.DeleteEntity();
    }
    clock.ShowClock("Time to generate TriMesh with new Peirpherical boundary points: ");

    VUZ::ModelEntity<VUZ::CTriangulation> grownMesh;
    mesh.UpdateTriangles();
    mesh.ConvertTo(grownMesh.Get());
    // Rings grown straight out from an axis run back over the mesh where its boundary is not
    // convex about it, fold onto each other where the boundary turns back, and lose their area
    // where the boundary runs along the axis; the mesh's own triangles come first and stay as
    // they were, so only the rings' are searched for crossings, and a ring that only touches a face
    // of the mesh (laid along it, a corner on it) does not cross it.
    const VUZ::CTriangle* first = grownMesh->get_Tris();
    const std::ptrdiff_t own = tris[0]->GetNumTris();
    VUZ::sSurfaceFaults made = VUZ::SurfaceFaultsOf(*grownMesh, false);
    made.crossings = VUZ::CountCrossingPairs(
        *grownMesh, [&](const VUZ::CTriangle& t) { return &t - first >= own; }, true);
    if (const std::string added = VUZ::FaultsAddedInWords(made, VUZ::SurfaceFaultsOf(*tris[0], false));
        !added.empty()) {
        grownMesh.DeleteEntity();
        ring.DeleteEntity();
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("The boundary cannot be extrapolated soundly: the grown triangulation would have %s. "
                            "Nothing was made.",
                            added.c_str());
    }
}

} // namespace RuraraZuvoda
