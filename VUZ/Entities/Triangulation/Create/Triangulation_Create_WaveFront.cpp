/*
 * Keeps the open edge of a growing mesh as a closed, doubly linked ring of nodes and turns
 * insertions and removals into triangles. InsertBefore adds a node outside an edge and Remove cuts
 * off a corner; both feed the callback and the output mesh and update the mean normal and centre
 * of the nodes involved. From the mean normal UpdateVariables derives the open angle by which
 * GetMinAngleNode picks a node, and PushFront fills that angle with insertions and removals.
 * CAddTris writes the triangles, using the point indices stored in the nodes.
 */
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_WaveFront.h"

#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_Offset.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_Matrix4.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace VUZ {

namespace {

constexpr double kPi = std::numbers::pi;

double Dist2(const CPoint3f& a, const CPoint3f& b) { return DistanceSquared(a, b); }

double Dot(const CPoint3f& a, const CPoint3f& b) { return CVectorOps::Dot(a, b); }

CPoint3f Centroid(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c) { return (a + b + c) / 3.0f; }

// Appends one triangle (and its point when given) to the mesh; returns the index of the triangle.
int AppendTriangle(CTriangulation* tris, const CPoint3f* p, int i1, int i2, int i3)
{
    // The old counts are the new indices: with 7 points and 6 triangles, the new point becomes 7
    // and the new triangle 6.
    const int np = tris->GetNumPts();
    const int nt = tris->GetNumTris();
    // Bad indices fail before the mesh grows.
    if (!p)
        (void)tris->get_Pts(i1);
    (void)tris->get_Pts(i2);
    (void)tris->get_Pts(i3);
    tris->CheckSpace(np + (p ? 1 : 0), nt + 1);
    if (p) {
        tris->set_Pts(np, *p);
        i1 = np;
    }
    // The corners are addresses of mesh points, so they are taken after CheckSpace has made room,
    // not before.
    CTriangle& t = tris->get_Tris(nt);
    t.set_pt1(&tris->get_Pts(i1));
    t.set_pt2(&tris->get_Pts(i2));
    t.set_pt3(&tris->get_Pts(i3));
    t.set_t1(nullptr);
    t.set_t2(nullptr);
    t.set_t3(nullptr);
    // The value is the index of the first corner: that of the appended point when there is one,
    // otherwise i1 as given.
    return i1;
}

} // namespace

// The mean is not rescaled to unit length: (0, 0, 1) and (0, 1, 0) give (0, 0.5, 0.5). Code that
// measures along it has to divide by its squared length, as Blocked does.
void CWaveFrontNode::AddToNormal(const CPoint3f& n)
{
    ++m_iNumNormals;
    m_NormalSum += n;
    m_MeanNormal = m_NormalSum / static_cast<float>(m_iNumNormals);
}

// The mean of the centroids of the triangles added at this node lies towards the finished mesh,
// which lets Blocked tell the meshed side from the open one.
void CWaveFrontNode::AddToCentre(const CPoint3f& g)
{
    ++m_iNumCentres;
    m_CentreSum += g;
    m_MeanCentre = m_CentreSum / static_cast<float>(m_iNumCentres);
}

CWaveFront::~CWaveFront()
{
    if (m_pHead) {
        // The head goes last because the loop compares against it to detect the end of the ring.
        // The null test covers a lone first node, which has not been linked yet.
        CWaveFrontNode* x = m_pHead->m_pNext;
        while (x && x != m_pHead) {
            CWaveFrontNode* next = x->m_pNext;
            delete x;
            x = next;
        }
        delete m_pHead;
        m_pHead = nullptr;
    }
    if (m_pOutput)
        m_pOutput->UnlockIfCreator();
}

int CWaveFront::Count() const
{
    if (!m_pHead)
        return 0;
    int n = 1;
    for (const CWaveFrontNode* x = m_pHead->m_pNext; x && x != m_pHead; x = x->m_pNext)
        ++n;
    return n;
}

// Meant for an empty front: the head is simply overwritten, and older nodes would be neither freed
// nor linked.
CWaveFrontNode* CWaveFront::AddFirstNode(const CPoint3f& p)
{
    CWaveFrontNode* n = new CWaveFrontNode();
    n->m_Position = p;
    m_pHead = n;
    return n;
}

CWaveFrontNode* CWaveFront::AddSecondNode(const CPoint3f& p)
{
    CWaveFrontNode* n = new CWaveFrontNode();
    n->m_Position = p;
    if (m_pHead) {
        // Two nodes form a ring in which each is both the previous and the next of the other.
        // InsertBefore relies on these links being set.
        n->m_pPrevious = n->m_pNext = m_pHead;
        m_pHead->m_pPrevious = m_pHead->m_pNext = n;
    }
    m_pHead = n;
    return n;
}

void CWaveFront::UpdateVariables(CWaveFrontNode* node)
{
    if (!node->m_pPrevious || !node->m_pNext)
        return;
    const CPoint3f a = (node->m_pPrevious->m_Position - node->m_Position).GetNormalised();
    const CPoint3f b = (node->m_pNext->m_Position - node->m_Position).GetNormalised();
    // The dot product gives only 0 to 180 degrees, so the side is decided by the cross product
    // with the mean normal. For the node at (1, 0, 0) of a flat unit hexagon running
    // anticlockwise, with mean normal +z, the edges enclose 120 degrees; c points away from the
    // previous edge, so the open angle is 240.
    double angle = CAngle::DotProdToRadians(Dot(a, b));
    CPoint3f c;
    c.Cross(b, node->m_MeanNormal);
    c.Normalise();
    if (Dot(c, a) < 0.0)
        angle = 2.0 * kPi - angle;
    node->m_dAngle = angle;
}

void CWaveFront::UpdateAllNodes()
{
    if (!m_pHead)
        return;
    CWaveFrontNode* x = m_pHead;
    do {
        UpdateVariables(x);
        x = x->m_pNext;
    } while (x && x != m_pHead);
}

CWaveFrontNode* CWaveFront::GetMinAngleNode() const
{
    if (Count() < 3)
        return nullptr;
    CWaveFrontNode* best = nullptr;
    // Starts above any possible angle, so the result stays null only if no node is active. Among
    // equal angles the first one from the head wins.
    float smallest = 1.0e9f;
    CWaveFrontNode* x = m_pHead;
    do {
        if (x->m_bActive && x->m_dAngle < smallest) {
            smallest = static_cast<float>(x->m_dAngle);
            best = x;
        }
        x = x->m_pNext;
    } while (x != m_pHead);
    return best;
}

void CWaveFront::Remove(CWaveFrontNode* node)
{
    CWaveFrontNode* p = node->m_pPrevious;
    CWaveFrontNode* n = node->m_pNext;
    // A front of two nodes has no corner to cut, so the call does nothing and the node stays
    // alive. Pairs of removals in PushFront rely on this when the first one closes the last
    // triangle.
    if (!p || !n || p == n || p == node)
        return;
    if (m_fpTriangleCallback)
        m_fpTriangleCallback(n->m_Position, node->m_Position, p->m_Position);
    // The corners run against the front, so the new edge from p to n runs with it, just as after
    // an insertion. Neighbouring triangles thus cross their shared edge in opposite directions and
    // keep one orientation.
    if (m_pOutput)
        CAddTris::AddTriangle(m_pOutput, n->m_iPointIndex, node->m_iPointIndex, p->m_iPointIndex);
    const CPoint3f normal = CVectorOps::GetVectorNormal(n->m_Position, node->m_Position, p->m_Position);
    // The averages come before UpdateVariables, which reads the mean normal.
    p->AddToNormal(normal);
    n->AddToNormal(normal);
    const CPoint3f g = Centroid(p->m_Position, node->m_Position, n->m_Position);
    p->AddToCentre(g);
    n->AddToCentre(g);
    p->m_pNext = n;
    UpdateVariables(p);
    // The angle has changed, so a frozen neighbour becomes a candidate again. Stopped tests it
    // anew when it is picked; its termination index is left as it was.
    p->m_bActive = true;
    n->m_pPrevious = p;
    UpdateVariables(n);
    n->m_bActive = true;
    if (m_pHead == node)
        m_pHead = p;
    delete node;
}

// The front takes ownership of x, and n must already be linked in a ring. Only the angle of p is
// final here; those of x and n wait for the next insertion or for the removal of n, so a series of
// insertions must end with that removal.
void CWaveFront::InsertBefore(CWaveFrontNode* x, CWaveFrontNode* n)
{
    CWaveFrontNode* p = n->m_pPrevious;
    x->m_pPrevious = p;
    x->m_pNext = n;
    p->m_pNext = x;
    n->m_pPrevious = x;
    m_pHead = x;
    const CPoint3f normal = CVectorOps::GetVectorNormal(p->m_Position, x->m_Position, n->m_Position);
    x->AddToNormal(normal);
    p->AddToNormal(normal);
    n->AddToNormal(normal);
    const CPoint3f g = Centroid(p->m_Position, x->m_Position, n->m_Position);
    x->AddToCentre(g);
    p->AddToCentre(g);
    n->AddToCentre(g);
    UpdateVariables(p);
    p->m_bActive = true;
    n->m_bActive = true;
    if (m_fpTriangleCallback)
        m_fpTriangleCallback(p->m_Position, x->m_Position, n->m_Position);
    // Appends the position of x as a new mesh point and keeps its index, which later triangles at
    // this node refer to.
    if (m_pOutput)
        x->m_iPointIndex = CAddTris::AddTriangle(m_pOutput, x->m_Position, n->m_iPointIndex, p->m_iPointIndex);
}

bool CWaveFront::Blocked(const CWaveFrontNode* node, double r2) const
{
    const CPoint3f& m = node->m_MeanNormal;
    const double mm = Dot(m, m);
    const CWaveFrontNode* q = m_pHead;
    do {
        if (q != node) {
            const double d2 = Dist2(node->m_Position, q->m_Position);
            // A node counts only if it and this one face each other across the open side. With
            // this node at 0 and its mean centre at x = -0.5, a node at x = 2 passes (6.25 against
            // 4), while one at x = -2 is skipped (2.25 against 4).
            if (d2 <= r2 && !(Dist2(node->m_MeanCentre, q->m_Position) < d2) &&
                !(Dist2(node->m_Position, q->m_MeanCentre) < d2)) {
                const double qq = Dot(q->m_MeanNormal, q->m_MeanNormal);
                const double h1 = mm > 0.0 ? Dot(q->m_Position - node->m_Position, m) / mm : 0.0;
                const double h2 = qq > 0.0 ? Dot(node->m_Position - q->m_Position, q->m_MeanNormal) / qq : 0.0;
                if (std::fabs(h1) <= r2 / 2.0 && std::fabs(h2) <= r2 / 2.0) {
                    // Joined to the node along the front without leaving the radius: no block.
                    bool joined = false;
                    for (int way = 0; way < 2 && !joined; ++way) {
                        // Walks from q in both directions and gives up a direction at the first
                        // node on or outside the radius. Near neighbours along the same stretch of
                        // front would otherwise always block.
                        const CWaveFrontNode* x = way == 0 ? q->m_pNext : q->m_pPrevious;
                        while (x && x != q) {
                            if (x == node) {
                                joined = true;
                                break;
                            }
                            if (Dist2(x->m_Position, node->m_Position) >= r2)
                                break;
                            x = way == 0 ? x->m_pNext : x->m_pPrevious;
                        }
                    }
                    if (!joined)
                        return true;
                }
            }
        }
        q = q->m_pNext;
    } while (q && q != m_pHead);
    return false;
}

// Returns 1 when the nested work may have deleted nodes beyond the one passed in. The recursive
// calls below must then return at once, since their own node may be gone; after 0 it still exists.
int CWaveFront::PushFront(CWaveFrontNode* node, CPointSet_Analyse_Offset& offset, float triangleSize,
                          float offsetDistance)
{
    int result = 0;
    VUZ_FRAME_BEGIN("VUZ::CWaveFront::PushFront")
    if (Count() < 3)
        return 0;
    float L = triangleSize;
    // Neighbours first, along strictly falling angles.
    if (!node->m_pPrevious->m_bActive && node->m_dAngle > node->m_pPrevious->m_dAngle &&
        PushFront(node->m_pPrevious, offset, L, offsetDistance))
        return 1;
    if (!node->m_pNext->m_bActive && node->m_dAngle > node->m_pNext->m_dAngle &&
        PushFront(node->m_pNext, offset, L, offsetDistance))
        return 1;

    // Two neighbouring corners, each under 135 degrees, are closed together with two triangles.
    // The first removal chooses the diagonal: taking out node first joins p to n, and the triangle
    // at p then uses that edge.
    const double closeAngle = 3.0 * kPi * 0.25;
    const double L2 = static_cast<double>(L) * L;
    if (node->m_dAngle < closeAngle) {
        CWaveFrontNode* p = node->m_pPrevious;
        if (p->m_dAngle < closeAngle && Dist2(node->m_Position, p->m_Position) < L2) {
            if (p->m_dAngle < node->m_dAngle) {
                Remove(node);
                Remove(p);
            } else {
                Remove(p);
                Remove(node);
            }
            return 1;
        }
        CWaveFrontNode* n = node->m_pNext;
        if (n->m_dAngle < closeAngle && n->m_dAngle < node->m_dAngle) {
            if (Dist2(node->m_Position, n->m_Position) < L2) {
                Remove(node);
                Remove(n);
            } else {
                Remove(n);
                Remove(node);
            }
            return 1;
        }
    }

    // Number of new vertices, splitting the angle into k + 1 parts: 200 degrees gives k = 3 and
    // steps of 50, and 90 degrees gives k = 1 and steps of 45. Sharper corners are closed by the
    // removal below, so k is at least 1 from there on.
    const int k = static_cast<int>(3.0 * node->m_dAngle / kPi);
    if (node->m_dAngle < kPi / 2.0) {
        Remove(node);
        return 0;
    }

    // Four triangle sizes, passed squared: a size of 0.5 gives a radius of 2 and the argument 4.
    // The node freezes until a change beside it activates it again.
    const double R = 4.0 * L;
    if (Blocked(node, R * R)) {
        node->m_bActive = false;
        return 0;
    }

    const CPoint3f normal = node->m_MeanNormal;
    const double delta = node->m_dAngle / (k + 1);
    CMatrix4 M;
    M.Rotate(normal, delta);
    CPoint3f v = (node->m_pPrevious->m_Position - node->m_Position).GetNormalised();
    v = v * M;
    // All vertices are found before the ring is touched, so a failed search can freeze the node
    // and leave the front and the mesh as they were.
    std::vector<CPoint3f> vertices(static_cast<std::size_t>(k));
    int retries = 0;
    for (int i = 0; i < k;) {
        const CPoint3f q = node->m_Position + v * L - normal * 0.01f;
        CPoint3f o;
        const bool found = offset.CalcOffsetPoint(q, normal, offsetDistance, &o, nullptr) != nullptr;
        bool failed = false;
        if (!found) {
            Output.Warning("No offset point found");
            failed = true;
        } else if (Dist2(node->m_Position, o) > 2.0 * static_cast<double>(L) * L) {
            Output.Warning("Offset distance out-of-bounds");
            failed = true;
        }
        if (failed) {
            // The same direction is tried again with a step 10 percent shorter, up to ten times
            // per vertex; the eleventh failure freezes the node. The shorter step also applies to
            // the remaining vertices and tightens the distance limit of about 1.41 L.
            L *= 0.9f;
            if (++retries > 10) {
                node->m_bActive = false;
                return 0;
            }
            continue;
        }
        vertices[static_cast<std::size_t>(i)] = o;
        retries = 0;
        v = v * M;
        ++i;
    }

    const double third = L / 3.0;
    for (int i = 0; i < k; ++i) {
        CWaveFrontNode* p = node->m_pPrevious;
        CWaveFrontNode* n = node->m_pNext;
        // A vertex that would land within a third of a step of the node beyond the neighbour is
        // dropped, and removing the neighbour joins the front to that existing node. The last
        // vertex is treated the same way on the other side.
        if (i == 0 && PointDistance(p->m_pPrevious->m_Position, vertices.front()) < third) {
            Remove(p);
        } else if (i == k - 1 && PointDistance(n->m_pNext->m_Position, vertices.back()) < third) {
            Remove(n);
        } else {
            CWaveFrontNode* x = new CWaveFrontNode();
            x->m_Position = vertices[static_cast<std::size_t>(i)];
            InsertBefore(x, node);
        }
    }
    // Closes the gap between the last new node and the next one and settles the pending angles.
    // Without merging, k = 3 yields three inserted triangles plus this one.
    Remove(node);
    result = 1;
    VUZ_FRAME_END
    return result;
}

int CAddTris::AddTriangle(CTriangulation* tris, const CPoint3f& a, const CPoint3f& b, const CPoint3f& c)
{
    static constexpr const char* kFunc = "VUZ::CAddTris::AddTriangle";
    VUZ_FRAME_BEGIN(kFunc)
    if (!tris)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "output", "Null Pointer");
    // Empties the mesh first, so this overload starts a mesh and the other two extend it.
    tris->Reset();
    tris->CheckSpace(3, 1);
    tris->set_Pts(0, a);
    tris->set_Pts(1, b);
    tris->set_Pts(2, c);
    CTriangle& t = tris->get_Tris(0);
    t.set_pt1(&tris->get_Pts(0));
    t.set_pt2(&tris->get_Pts(1));
    t.set_pt3(&tris->get_Pts(2));
    t.set_t1(nullptr);
    t.set_t2(nullptr);
    t.set_t3(nullptr);
    VUZ_FRAME_END
    return 0;
}

int CAddTris::AddTriangle(CTriangulation* tris, int i1, int i2, int i3)
{
    static constexpr const char* kFunc = "VUZ::CAddTris::AddTriangle";
    VUZ_FRAME_BEGIN(kFunc)
    if (!tris)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "output", "Null Pointer");
    AppendTriangle(tris, nullptr, i1, i2, i3);
    // No point was added, so this is the index of the last point already there; Remove ignores it.
    return tris->GetNumPts() - 1;
    VUZ_FRAME_END
}

int CAddTris::AddTriangle(CTriangulation* tris, const CPoint3f& p, int i2, int i3)
{
    static constexpr const char* kFunc = "VUZ::CAddTris::AddTriangle";
    VUZ_FRAME_BEGIN(kFunc)
    if (!tris)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "output", "Null Pointer");
    // The 0 is a placeholder that the new point's index replaces. That index is returned, and
    // InsertBefore stores it in the node.
    return AppendTriangle(tris, &p, 0, i2, i3);
    VUZ_FRAME_END
}

} // namespace VUZ
