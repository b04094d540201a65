// Progressing front nodes (one triangle, two triangles, or a new point ahead with take-back), the
// hole-danger test, and the stitching that closes a front left with unprogressable nodes.
#include "DezidaLabClientDesignFrameworkMgr/Graphics/WaveFront.h"

#include <cfloat>

namespace Tavimore::Dezida::Graphics {

namespace {
#define WF_FN(op) DEZIDA_FN("CWaveFront", op)
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kStitchAngle = 2.0943952f; // 120 degrees

float Distance2(const CWaveFrontNode* a, const CWaveFrontNode* b) { return (a->point - b->point).GetLengthSquared(); }

// b follows a on the front.
void Link(CWaveFrontNode* a, CWaveFrontNode* b)
{
    a->next = b;
    b->prev = a;
}

// After a double progression the kept node has left the front: its link onwards is cleared.
HRESULT Detached(HRESULT hr, CWaveFrontNode*& link)
{
    if (!Failed(hr))
        link = nullptr;
    return hr;
}
} // namespace

HRESULT CWaveFront::Recompute(std::initializer_list<CWaveFrontNode*> nodes, const char* op)
{
    for (CWaveFrontNode* n : nodes)
        if (!n || !CalculateNodeAngle(n))
            return FailHere(E_FAIL, "Failed to calculate angle between nodes when progressing a node.", op);
    return S_OK;
}

HRESULT CWaveFront::ProgressWaveFrontNode(CWaveFrontNode* pNode, bool* pOutNodeProgressed, unsigned depth)
{
    static const char* const op = WF_FN("ProgressWaveFrontNode");
    if (!pOutNodeProgressed)
        return FailHere(E_FAIL, "pOutNodeProgressed is null.", op);
    *pOutNodeProgressed = false;
    if (depth >= 3)
        return S_OK;
    CWaveFrontNode* P = pNode->prev;
    CWaveFrontNode* X = pNode->next;
    HRESULT hr = S_OK;
    if (pNode->angle < kHalfPi && pNode->neighbourDistanceSquared < m_reach2) {
        hr = PerformSingleProgression(pNode);
        if (Failed(hr))
            return FailHere(hr, "Failed to perform single progression.", op);
        *pOutNodeProgressed = true;
    } else {
        // A front of three nodes has no second node to absorb.
        const bool roomForTwo = X->next != P;
        bool done = false;
        if (roomForTwo && X->next->vertexIndex != pNode->vertexIndex) {
            if (Distance2(X->next, P) < m_reach2 && pNode->angle < kPi && X->angle < kPi) {
                hr = PerformDoubleProgressionWithNextNext(pNode);
                if (Failed(hr))
                    return FailHere(hr, "Failed to perform double progression with next-next.", op);
                *pOutNodeProgressed = done = true;
            } else if (Distance2(X, P->prev) < m_reach2 && pNode->angle < kPi && P->angle < kPi) {
                hr = PerformDoubleProgressionWithPrevPrev(pNode);
                if (Failed(hr))
                    return FailHere(hr, "Failed to perform double progression with prev-prev.", op);
                *pOutNodeProgressed = done = true;
            }
        }
        if (!done) {
            hr = PerformRecursiveProgression(pNode, pOutNodeProgressed, depth);
            if (Failed(hr))
                return FailHere(hr, "Failed to perform recursive progression.", op);
        }
    }
    if (!*pOutNodeProgressed) {
        pNode->progressable = false;
        CalculateNodeAngle(pNode);
    }
    return S_OK;
}

HRESULT CWaveFront::PerformSingleProgression(CWaveFrontNode* N)
{
    static const char* const op = WF_FN("PerformSingleProgression");
    CWaveFrontNode* P = N->prev;
    CWaveFrontNode* X = N->next;
    Link(P, X);
    HRESULT hr = Recompute({P, X, P->prev, X->next}, op);
    if (Failed(hr))
        return hr;
    hr = AddTriangleToObserver(P, N, X, &P->triangleIndex, &N->triangleIndex, &P->triangleIndex, nullptr);
    if (Failed(hr))
        return hr;
    if (X->next->vertexIndex == N->vertexIndex)
        X->triangleIndex = P->triangleIndex;
    for (CWaveFrontNode* n : {P, X, P->prev, X->next})
        n->progressable = true;
    return S_OK;
}

// Closes the run a -> b -> c -> d by the triangles (b, c, d) and (a, b, d); the absorbed node of
// b and c is deleted, and the origin passes to heir when it was the absorbed one.
HRESULT CWaveFront::CloseTwo(CWaveFrontNode* a, CWaveFrontNode* b, CWaveFrontNode* c, CWaveFrontNode* d,
                             CWaveFrontNode* absorbed, CWaveFrontNode* heir, const char* op)
{
    Link(a, d);
    HRESULT hr = Recompute({a, d, a->prev, d->next}, op);
    if (Failed(hr))
        return hr;
    int32_t t = -1;
    hr = AddTriangleToObserver(b, c, d, &b->triangleIndex, &c->triangleIndex, &t, nullptr);
    if (Failed(hr))
        return hr;
    hr = AddTriangleToObserver(a, b, d, &a->triangleIndex, &t, &a->triangleIndex, nullptr);
    if (Failed(hr))
        return hr;
    for (CWaveFrontNode* n : {a, d, a->prev, d->next})
        n->progressable = true;
    if (absorbed == m_origin)
        m_origin = heir;
    DeleteNode(absorbed);
    return S_OK;
}

HRESULT CWaveFront::PerformDoubleProgressionWithNextNext(CWaveFrontNode* N)
{
    CWaveFrontNode* X = N->next;
    return Detached(CloseTwo(N->prev, N, X, X->next, X, N->prev, WF_FN("PerformDoubleProgressionWithNextNext")),
                    N->next);
}

HRESULT CWaveFront::PerformDoubleProgressionWithPrevPrev(CWaveFrontNode* N)
{
    CWaveFrontNode* P = N->prev;
    return Detached(CloseTwo(P->prev, P, N, N->next, P, N->next, WF_FN("PerformDoubleProgressionWithPrevPrev")),
                    N->prev);
}

// Gives back the vertex of a node made by a failed attempt: the newest with the newest triangle
// when the attempt closed a triangle on it, an older one by index with the front renumbered.
HRESULT CWaveFront::TakeBackVertex(CWaveFrontNode* K, bool withNewestTriangle, const char* op)
{
    if (K->vertexIndex + 1 == m_vertexCount) {
        if (withNewestTriangle && Failed(m_observer->RemoveLastTriangle()))
            return ObserverFailed("Failed to remove previous triangle.", op);
        if (Failed(m_observer->RemoveLastVertex()))
            return ObserverFailed("Failed to remove previous vertex.", op);
    } else {
        bool lastTriangleRemoved = false;
        if (Failed(m_observer->RemoveVertex(&K->vertexIndex, &lastTriangleRemoved)))
            return ObserverFailed("Failed to remove vertex.", op);
        const uint32_t removed = K->vertexIndex;
        K->vertexIndex = UINT32_MAX; // off the front already
        if (Failed(VertexRemoved(removed)))
            return FailHere(E_FAIL, "Failed to handle removal of vertex.", op);
    }
    --m_vertexCount;
    return S_OK;
}

HRESULT CWaveFront::PerformRecursiveProgression(CWaveFrontNode* N, bool* pOutNodeProgressed, unsigned depth)
{
    static const char* const op = WF_FN("PerformRecursiveProgression");
    *pOutNodeProgressed = false;
    bool danger = false;
    HRESULT hr = InDangerOfEnclosingHoleInWaveFront(N, &danger);
    if (Failed(hr))
        return FailHere(hr, "Failed to check for hole being enclosed.", op);
    if (danger)
        return S_OK;
    const CVector3<float> direction = NewPointDirection(N);
    BeforeNewPointSearch(N);
    CPoint3<float> point;
    CVector3<float> normal;
    bool valid = false;
    hr = FindSurfacePointWithNormal(N, direction, &point, &normal, &valid);
    if (Failed(hr))
        return FailHere(hr, "Error when finding new node point.", op);
    if (!valid)
        return S_OK;
    if (!InLimitingBox(point))
        return FailHere(E_FAIL, "Point being added is not within the limiting bounding box", op);
    uint32_t vertex = 0;
    if (Failed(AddVertexToObserver(point, normal, &vertex)))
        return ObserverFailed("Observer failed to add new vertex", op);
    ++m_vertexCount;
    if (m_vertexCount > m_maxVertices)
        return FailHere(E_FAIL, "Max vertices exceeded by wavefront.", op);

    CWaveFrontNode* M = MakeNode(vertex, point, normal);
    CWaveFrontNode* P = N->prev;
    // The edge P -> N keeps its triangle while the attempt runs; a take-back puts it back.
    const int32_t savedPrevTriangle = P->triangleIndex;
    CWaveFrontNode C;
    // The copy lives on this stack: the main loop's queue must not keep it.
    struct SForgetCopy {
        CWaveFront& front;
        CWaveFrontNode& copy;
        ~SForgetCopy() { front.Forget(&copy); }
    } forgetCopy{*this, C};
    C.vertexIndex = N->vertexIndex;
    C.point = N->point;
    C.normal = N->normal;
    C.termination = N->termination;
    C.angle = N->angle;
    C.prev = P;
    C.next = M;
    if (!CalculateNodeAngle(&C)) {
        DeleteNode(M);
        return FailHere(E_FAIL, "Failed to find angle with neighbours of node copy.", op);
    }
    N->prev = M;
    M->angle = kTwoPi;
    M->prev = &C;
    M->next = N;
    if (!CalculateNodeAngle(N)) {
        N->prev = P;
        DeleteNode(M);
        return FailHere(E_FAIL, "Failed to find angle with neighbours of original node.", op);
    }

    bool progressed = false;
    hr = ProgressWaveFrontNode(&C, &progressed, depth + 1);
    if (Failed(hr)) {
        if (C.prev) {
            M->prev = C.prev;
            C.prev->next = C.next;
        }
        return FailHere(hr, "Error recursively progressing node", op);
    }
    if (progressed) {
        hr = ProgressWaveFrontNode(N, pOutNodeProgressed, depth + 1);
        if (Failed(hr))
            return FailHere(hr, "Error recursively progressing node", op);
        if (*pOutNodeProgressed)
            return S_OK;
        // The copy absorbed its predecessor: the front on that side is new and stays.
        if (!C.prev)
            return S_OK;
        bool tookBack = false;
        for (CWaveFrontNode* K = N->prev; K && K != P && K->vertexIndex >= vertex && K->vertexIndex != UINT32_MAX;
             K = N->prev) {
            Link(K->prev, N);
            if (K == m_origin)
                m_origin = N;
            hr = TakeBackVertex(K, true, op);
            DeleteNode(K);
            if (Failed(hr))
                return hr;
            tookBack = true;
        }
        if (tookBack && N->prev == P) {
            P->triangleIndex = savedPrevTriangle;
            CalculateNodeAngle(P);
        }
        return S_OK;
    }
    Link(C.prev, N);
    P->triangleIndex = savedPrevTriangle;
    // The copy closed nothing, so no triangle stands on the new point: the newest triangle is
    // the surface's own.
    hr = TakeBackVertex(M, false, op);
    DeleteNode(M);
    if (Failed(hr))
        return hr;
    CalculateNodeAngle(P);
    return S_OK;
}

HRESULT CWaveFront::VertexRemoved(uint32_t removedVertexIndex)
{
    if (!m_origin)
        return S_OK;
    CWaveFrontNode* node = m_origin;
    do {
        if (node->vertexIndex == removedVertexIndex)
            return FailHere(E_FAIL, "A Node contains the vertex removed.", WF_FN("VertexRemoved"));
        if (node->vertexIndex > removedVertexIndex && node->vertexIndex != UINT32_MAX)
            --node->vertexIndex;
        node = node->next;
    } while (node && node != m_origin);
    return S_OK;
}

HRESULT CWaveFront::InDangerOfEnclosingHoleInWaveFront(CWaveFrontNode* pWaveFrontNode, bool* pOutDangerOfHole)
{
    static const char* const op = WF_FN("InDangerOfEnclosingHoleInWaveFront");
    if (!pWaveFrontNode)
        return FailHere(E_FAIL, "pWaveFrontNode is null.", op);
    if (!pOutDangerOfHole)
        return FailHere(E_FAIL, "pOutDangerOfHole is null.", op);
    const float T = 1.1f * m_reach2;
    CWaveFrontNode* f = pWaveFrontNode;
    CWaveFrontNode* b = pWaveFrontNode;
    float df = 0.0f, db = 0.0f;
    auto met = [&] { return f == b || f->prev == b; };
    auto wholeFrontNear = [&] {
        unsigned count = 0;
        const CWaveFrontNode* n = pWaveFrontNode;
        do {
            ++count;
            n = n->next;
        } while (n && n != pWaveFrontNode && count <= 5);
        *pOutDangerOfHole = count <= 5;
        return S_OK;
    };
    while (df < T || db < T) {
        if (df < T) {
            if (!f->next)
                return FailHere(E_FAIL, "Wave front contains a NULL node.", op);
            f = f->next;
            df = Distance2(f, pWaveFrontNode);
            if (met())
                return wholeFrontNear();
        }
        if (db < T) {
            if (!b->prev)
                return FailHere(E_FAIL, "Wave front contains a NULL node.", op);
            b = b->prev;
            db = Distance2(b, pWaveFrontNode);
            if (met())
                return wholeFrontNear();
        }
        if (!m_observer->ShouldContinue())
            return S_OK;
    }
    for (CWaveFrontNode* k = f; k != b; k = k->next) {
        if (!k)
            return FailHere(E_FAIL, "Wave front contains a NULL node.", op);
        if (Distance2(k, pWaveFrontNode) <= T) {
            *pOutDangerOfHole = true;
            return S_OK;
        }
        if (!m_observer->ShouldContinue())
            return S_OK;
    }
    return S_OK;
}

// ---- stitching ----

HRESULT CWaveFront::MarkAllNodesAsProgressable(CWaveFrontNode* pFirst)
{
    static const char* const op = WF_FN("MarkAllNodesAsProgressable");
    CWaveFrontNode* node = pFirst;
    do {
        if (node->termination)
            return FailHere(E_FAIL, "Should not be any termination nodes.", op);
        node->progressable = true;
        if (!node->next)
            return FailHere(E_FAIL, "Wave front contains a NULL node.", op);
        node = node->next;
        if (node != pFirst && !m_observer->ShouldContinue())
            return S_OK;
    } while (node != pFirst);
    return S_OK;
}

HRESULT CWaveFront::SingleProgressAsMuchAsPossible(CWaveFrontNode** ppFrontOrigin, float threshold, bool* pProgressed)
{
    static const char* const op = WF_FN("SingleProgressAsMuchAsPossible");
    *pProgressed = false;
    CWaveFrontNode* const own = m_origin;
    const bool swapped = ppFrontOrigin != &m_origin;
    if (swapped)
        m_origin = *ppFrontOrigin;
    auto finish = [&](HRESULT hr) {
        if (swapped) {
            *ppFrontOrigin = m_origin;
            m_origin = own;
        }
        return hr;
    };
    HRESULT hr = MarkAllNodesAsProgressable(m_origin);
    if (Failed(hr))
        return finish(FailHere(hr, "Unable to set nodes to be progressable.", op));
    while (FrontIsOpen(m_origin)) {
        CWaveFrontNode* N = nullptr;
        bool unprogressable = false, found = false;
        hr = FindNextNodeToProgress(&N, &unprogressable, &found);
        if (Failed(hr))
            return finish(FailHere(hr, "Error while finding next node to progress.", op));
        if (!found || N->angle > kStitchAngle)
            break;
        const bool qualifies = N->neighbourDistanceSquared < threshold && Distance2(N->prev, N) < threshold &&
                               Distance2(N->next, N) < threshold;
        if (!qualifies) {
            N->progressable = false;
            continue;
        }
        N->progressable = true;
        if (N == m_origin)
            m_origin = N->prev;
        hr = PerformSingleProgression(N);
        if (Failed(hr))
            return finish(FailHere(hr, "Failed to perform single progression.", op));
        DeleteNode(N);
        *pProgressed = true;
    }
    return finish(S_OK);
}

HRESULT CWaveFront::FindClosestNonAdjPairOnWaveFront(CWaveFrontNode* pStart, CWaveFrontNode** ppOutFirst,
                                                     CWaveFrontNode** ppOutSecond)
{
    static const char* const op = WF_FN("FindClosestNonAdjPairOnWaveFront");
    float best = FLT_MAX;
    *ppOutFirst = *ppOutSecond = nullptr;
    CWaveFrontNode* A = pStart;
    do {
        if (!A->next || !A->next->next || !A->prev)
            return FailHere(E_FAIL, "Wave front contains a NULL node.", op);
        CWaveFrontNode* F = A->next->next;
        CWaveFrontNode* B = A->prev;
        for (int step = 0; step < 5; ++step) {
            if (step > 0) {
                F = F->next;
                B = B->prev;
                if (!F || !B)
                    return FailHere(E_FAIL, "Wave front contains a NULL node.", op);
            }
            if (F == B || F->prev == B)
                return S_OK;
        }
        const uint32_t a = A->vertexIndex;
        for (CWaveFrontNode* C = F; C != B; C = C->next) {
            if (!C || !C->next || !C->prev)
                return FailHere(E_FAIL, "Wave front contains a NULL node.", op);
            if (C->vertexIndex == a || C->prev->vertexIndex == a || C->next->vertexIndex == a ||
                C->vertexIndex == A->prev->vertexIndex || C->vertexIndex == A->next->vertexIndex)
                continue;
            const float d = Distance2(C, A);
            if (d < best) {
                best = d;
                *ppOutFirst = A;
                *ppOutSecond = C;
            }
        }
        A = A->next;
    } while (A != pStart);
    return S_OK;
}

HRESULT CWaveFront::SplitWaveFront(CWaveFrontNode** ppOutSecondFront)
{
    static const char* const op = WF_FN("SplitWaveFront");
    *ppOutSecondFront = nullptr;
    CWaveFrontNode* A = nullptr;
    CWaveFrontNode* B = nullptr;
    HRESULT hr = FindClosestNonAdjPairOnWaveFront(m_origin, &A, &B);
    if (Failed(hr))
        return FailHere(hr, "Failed to find closest node pair.", op);
    if (!A)
        return S_OK;
    if (B == m_origin)
        std::swap(A, B);
    // B -> A2 -> (A's next) closes one ring, A -> B2 -> (B's next) the other.
    CWaveFrontNode* A2 = CopyNode(A);
    CWaveFrontNode* B2 = CopyNode(B);
    Link(A2, A->next);
    Link(B2, B->next);
    Link(B, A2);
    Link(A, B2);
    hr = Recompute({A, B, A2, B2}, op);
    if (Failed(hr))
        return hr;
    // The origin must stay in A's ring, or both fronts would be one.
    bool originInFirst = false;
    for (CWaveFrontNode* n = A;;) {
        if (n == m_origin)
            originInFirst = true;
        n = n->next;
        if (n == A || originInFirst)
            break;
    }
    if (!originInFirst)
        m_origin = A;
    *ppOutSecondFront = B;
    return S_OK;
}

HRESULT CWaveFront::JoinWaveFronts(CWaveFrontNode** ppMainOrigin, CWaveFrontNode* pSecondOrigin)
{
    static const char* const op = WF_FN("JoinWaveFronts");
    CWaveFrontNode* P = nullptr;
    CWaveFrontNode* Q = nullptr;
    float best = FLT_MAX;
    CWaveFrontNode* p = *ppMainOrigin;
    do {
        CWaveFrontNode* q = pSecondOrigin;
        do {
            const float d = Distance2(p, q);
            if (d < best) {
                best = d;
                P = p;
                Q = q;
            }
            q = q->next;
        } while (q != pSecondOrigin);
        p = p->next;
    } while (p != *ppMainOrigin);
    if (P->vertexIndex == Q->vertexIndex) {
        CWaveFrontNode* pn = P->next;
        CWaveFrontNode* qn = Q->next;
        Link(P, qn);
        Link(Q, pn);
        return Recompute({P, Q}, op);
    }
    CWaveFrontNode* P2 = CopyNode(P);
    CWaveFrontNode* Q2 = CopyNode(Q);
    CWaveFrontNode* pn = P->next;
    CWaveFrontNode* qp = Q->prev;
    Link(P, Q);
    Link(qp, Q2);
    Link(Q2, P2);
    Link(P2, pn);
    return Recompute({P, P2, Q, Q2}, op);
}

HRESULT CWaveFront::RemoveDuplicateNodes(CWaveFrontNode** ppFrontOrigin)
{
    CWaveFrontNode* A = *ppFrontOrigin;
    bool left = false;
    // The node after the run is taken before the run goes: `last` is among the nodes deleted.
    auto unlinkAfter = [&](CWaveFrontNode* last) {
        CWaveFrontNode* after = last->next;
        for (CWaveFrontNode* d = A->next; d != after;) {
            CWaveFrontNode* next = d->next;
            if (d == *ppFrontOrigin)
                *ppFrontOrigin = nullptr;
            DeleteNode(d);
            d = next;
        }
        Link(A, after);
        if (!*ppFrontOrigin)
            *ppFrontOrigin = after;
        CalculateNodeAngle(A);
    };
    while (FrontIsOpen(*ppFrontOrigin)) {
        if (A == *ppFrontOrigin && left)
            break;
        if (A->next->vertexIndex == A->vertexIndex) {
            unlinkAfter(A->next);
        } else if (A->next->next->vertexIndex == A->vertexIndex) {
            unlinkAfter(A->next->next);
        } else {
            A = A->next;
            left = true;
        }
    }
    return S_OK;
}

HRESULT CWaveFront::StitchUnprogressableNodes()
{
    static const char* const op = WF_FN("StitchUnprogressableNodes");
    const float T = 4.0f * m_reach2;
    bool progressed = false;
    HRESULT hr = SingleProgressAsMuchAsPossible(&m_origin, T, &progressed);
    if (Failed(hr))
        return FailHere(hr, "Failed to perform initial single progressions.", op);
    auto length = [](const CWaveFrontNode* origin) {
        unsigned count = 0;
        for (const CWaveFrontNode* n = origin; n;) {
            ++count;
            n = n->next;
            if (n == origin)
                break;
        }
        return count;
    };
    while (FrontIsOpen(m_origin)) {
        progressed = false;
        const unsigned before = length(m_origin);
        CWaveFrontNode* second = nullptr;
        hr = SplitWaveFront(&second);
        if (Failed(hr))
            return FailHere(hr, "Failed to split wave front in two.", op);
        if (second) {
            bool p1 = false, p2 = false;
            hr = SingleProgressAsMuchAsPossible(&m_origin, T, &p1);
            if (Failed(hr))
                return FailHere(hr, "Failed to perform single progressions on split wave front (first half).", op);
            RemoveDuplicateNodes(&m_origin);
            const bool mainCollapsed = !FrontIsOpen(m_origin);
            hr = SingleProgressAsMuchAsPossible(&second, T, &p2);
            if (Failed(hr))
                return FailHere(hr, "Failed to perform single progressions on split wave front (second half).", op);
            RemoveDuplicateNodes(&second);
            const bool secondCollapsed = !FrontIsOpen(second);
            progressed = p1 || p2;
            if (mainCollapsed && secondCollapsed) {
                DeleteRing(m_origin);
                DeleteRing(second);
                m_origin = nullptr;
                return S_OK;
            }
            if (mainCollapsed) {
                DeleteRing(m_origin);
                m_origin = second;
            } else if (secondCollapsed) {
                DeleteRing(second);
            } else {
                hr = JoinWaveFronts(&m_origin, second);
                if (Failed(hr))
                    return FailHere(hr, "Failed to join wave fronts.", op);
                if (!m_origin)
                    return FailHere(E_FAIL, "Origin is null after joining wavefronts.", op);
            }
        }
        bool p3 = false;
        hr = SingleProgressAsMuchAsPossible(&m_origin, T, &p3);
        if (Failed(hr))
            return FailHere(hr, "Failed to perform single progressions on new, single wavefront.", op);
        RemoveDuplicateNodes(&m_origin);
        progressed = progressed || p3;
        const bool goOn = m_observer->ShouldContinue();
        m_observer->UpdateMeshProgress();
        // A split and join can rebuild the very front they started from, ears and all: a pass
        // that leaves the front no shorter has not progressed.
        if (!goOn || !progressed || length(m_origin) >= before)
            return S_OK;
    }
    return S_OK;
}

} // namespace Tavimore::Dezida::Graphics
