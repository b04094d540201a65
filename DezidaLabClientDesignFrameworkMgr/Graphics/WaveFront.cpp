// The front itself: set-up, the hexagon, the main loop, node choice, front angles, edge smoothing
// and the limited kinds.
#include "DezidaLabClientDesignFrameworkMgr/Graphics/WaveFront.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/WaveFrontNodeQueue.h"

#include <cmath>
#include <new>

namespace Tavimore::Dezida::Graphics {

namespace {
constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;
const float kCos60 = Cos(float(M_PI / 3.0));
const float kSin60 = Sin(float(M_PI / 3.0));
#define WF_FN(op) DEZIDA_FN("CWaveFront", op)

CVector3<float> UnitOf(CVector3<float> v)
{
    v.Normalise();
    return v;
}
} // namespace

CWaveFrontObserver::~CWaveFrontObserver() = default;

// Lengths derive from the step: a step of 2 gives a half step of 1, a reach of 3, a squared reach
// of 9 and a normal spread of 0.2. m_reach2 reads m_reach, and members initialise in declaration
// order, so m_reach must stay declared before it. m_cellRadius is the offset radius counted in
// cells of 0.5, the size that Initialise uses: a radius of 1.3 gives 3.
CWaveFront::CWaveFront(const float& terminationHeight, const float& offsetRadius, const float& stepLength,
                       CWaveFrontObserver* pObserver)
    : m_R(offsetRadius), m_observer(pObserver), m_terminationHeight(terminationHeight), m_h(stepLength),
      m_cellRadius(int(Ceil(2.0f * offsetRadius))), m_L(stepLength), m_halfStep(0.5f * stepLength),
      m_reach(1.5f * stepLength), m_reach2(m_reach * m_reach), m_normalSpread(0.1f * stepLength)
{
    // Cosine and sine of the angle whose tangent is the spread over the step. The spread is a
    // tenth of the step, so both pairs come to about 0.995 and 0.0995, whatever the step.
    const float spread2 = m_normalSpread * m_normalSpread;
    m_deepCos = Sqrt(m_h * m_h / (spread2 + m_h * m_h));
    m_deepSin = Sqrt(1.0f - m_deepCos * m_deepCos);
    m_stepCos = Sqrt(m_L * m_L / (spread2 + m_L * m_L));
    m_stepSin = Sqrt(1.0f - m_stepCos * m_stepCos);
    m_deepSweep = ATan2(m_h, m_L);
}

CWaveFront::~CWaveFront()
{
    m_queue.reset();
    delete m_index;
    DeleteRing(m_origin);
}

HRESULT CWaveFront::FailHere(HRESULT hr, const char* message, const char* op)
{
    return Fail(*this, hr, message, Unit(), op);
}

HRESULT CWaveFront::ObserverFailed(const char* message, const char* op)
{
    AppendDescription(*m_observer);
    return FailHere(E_FAIL, message, op);
}

void CWaveFront::BeforeNewPointSearch(CWaveFrontNode*) {}

// Ends the front one reach above the height: with height 10 and step 2, nodes at z up to 13 are
// termination nodes. MakeNode asks once and stores the answer; the limited kinds replace this
// test.
bool CWaveFront::IsTerminationNode(const CWaveFrontNode* pNode)
{
    return pNode->point.z <= m_terminationHeight + m_reach;
}

HRESULT CWaveFront::Initialise(const float& minX, const float& minY, const float& minZ, const float& maxX,
                               const float& maxY, const float& maxZ, const unsigned& maxVertices)
{
    ClearDescription();
    delete m_index;
    // The counts cover the upper faces too: a box's own points lie inside.
    constexpr float kCell = 0.5f;
    m_index = new (std::nothrow) CPointVolumetricIndex(
        CPoint3<float>(minX, minY, minZ), kCell, CVolumetricIndex::CountCovering(maxX - minX, kCell),
        CVolumetricIndex::CountCovering(maxY - minY, kCell), CVolumetricIndex::CountCovering(maxZ - minZ, kCell));
    if (!m_index)
        return FailHere(E_FAIL, "Failed to allocate volumetric index.", WF_FN("Initialise"));
    const HRESULT hr = m_index->Initialise();
    if (Failed(hr)) {
        AppendDescription(*m_index);
        return FailHere(hr, "Failed to initialise volumetric index.", WF_FN("Initialise"));
    }
    m_runs.stale = true;
    try {
        // Sized after the index's own Initialise, which has raised zero counts to 1 and refused a
        // product too large for its table. A failed allocation arrives as an exception and becomes
        // a result below.
        m_cellsSearched.assign(uint64_t(m_index->GetXCount()) * m_index->GetYCount() * m_index->GetZCount(), 0);
        m_markedCells.clear();
    } catch (const std::exception&) {
        return FailHere(E_FAIL, "Failed to allocate cells searched array.", WF_FN("Initialise"));
    }
    m_maxVertices = maxVertices;
    return S_OK;
}

HRESULT CWaveFront::AddScanPoints(CDynamicArray<CPoint3<float>>& points)
{
    ClearDescription();
    m_scanPointCount += points.GetElementCount();
    m_runs.stale = true;
    if (!m_index)
        return FailHere(E_FAIL, "Failed to add scan points.", WF_FN("AddScanPoints"));
    if (Failed(m_index->AddPointArray(points))) {
        AppendDescription(*m_index);
        return FailHere(E_FAIL, "Failed to add scan points.", WF_FN("AddScanPoints"));
    }
    return S_OK;
}

void CWaveFront::SetLimitingBox(const CPoint3<float>& minimum, const CPoint3<float>& maximum)
{
    m_limitMin = minimum;
    m_limitMax = maximum;
}

bool CWaveFront::InLimitingBox(const CPoint3<float>& p) const
{
    return p.x >= m_limitMin.x && p.y >= m_limitMin.y && p.z >= m_limitMin.z && p.x <= m_limitMax.x &&
           p.y <= m_limitMax.y && p.z <= m_limitMax.z;
}

// The node comes back unlinked; the caller sets prev and next and then calls CalculateNodeAngle.
// The termination test runs after point and normal are set, because the polygon kind reads both.
CWaveFrontNode* CWaveFront::MakeNode(uint32_t vertex, const CPoint3<float>& point, const CVector3<float>& normal)
{
    auto* node = new CWaveFrontNode;
    node->vertexIndex = vertex;
    node->point = point;
    node->normal = normal;
    node->termination = IsTerminationNode(node);
    Touched(node);
    return node;
}

// The queue exists only during the main loop of ConstructAndProgressWaveFront. Outside it this
// does nothing, so set-up and smoothing can use the same node code.
void CWaveFront::Touched(CWaveFrontNode* pNode)
{
    if (m_queue)
        m_queue->Touch(pNode);
}

void CWaveFront::Forget(CWaveFrontNode* pNode)
{
    if (m_queue)
        m_queue->Drop(pNode);
}

// Leaves the neighbours' links alone, so the ring must already lead past the node. The queue drops
// it first, or it would keep a pointer to freed memory.
void CWaveFront::DeleteNode(CWaveFrontNode* pNode)
{
    Forget(pNode);
    delete pNode;
}

// Carries over vertex, position and normal only; links, angle, flags and triangle index keep their
// defaults, and the queue is not told.
CWaveFrontNode* CWaveFront::CopyNode(const CWaveFrontNode* pNode)
{
    auto* copy = new CWaveFrontNode;
    copy->vertexIndex = pNode->vertexIndex;
    copy->point = pNode->point;
    copy->normal = pNode->normal;
    return copy;
}

void CWaveFront::DeleteRing(CWaveFrontNode* pNode)
{
    if (!pNode)
        return;
    // Cutting the link into the first node turns the ring into a chain with a null end; without
    // the cut the walk would come back to a freed node. A lone node linked to itself works too, as
    // the cut clears its own next.
    if (pNode->prev)
        pNode->prev->next = nullptr;
    while (pNode) {
        CWaveFrontNode* next = pNode->next;
        delete pNode;
        pNode = next;
    }
}

// True for a ring of three nodes or more. With one or two nodes, next->next is the origin again
// and no gap is left to fill.
bool CWaveFront::FrontIsOpen(const CWaveFrontNode* pOrigin)
{
    return pOrigin && pOrigin->next && pOrigin->prev && pOrigin->next->next != pOrigin &&
           pOrigin->prev != pOrigin->next;
}

// Only what the observer receives is flipped; nodes keep the normal as found, so front angles do
// not depend on m_reverse.
HRESULT CWaveFront::AddVertexToObserver(const CPoint3<float>& point, const CVector3<float>& normal, uint32_t* pIndex)
{
    const CVector3<float> given = m_reverse ? -normal : normal;
    return m_observer->AddVertex(&point, &given, pIndex);
}

// n1 is the triangle across edge a-b and n2 the one across b-c. Reversed, the corners go out as c,
// b, a, so the first edge is c-b and the neighbours swap with it. A non-null op replaces the
// default message, and the observer's own result is returned.
HRESULT CWaveFront::AddTriangleToObserver(const CWaveFrontNode* a, const CWaveFrontNode* b, const CWaveFrontNode* c,
                                          const int32_t* n1, const int32_t* n2, int32_t* pOut, const char* op)
{
    const HRESULT hr = m_reverse
                           ? m_observer->AddTriangle(&c->vertexIndex, &b->vertexIndex, &a->vertexIndex, n2, n1, pOut)
                           : m_observer->AddTriangle(&a->vertexIndex, &b->vertexIndex, &c->vertexIndex, n1, n2, pOut);
    if (Failed(hr)) {
        AppendDescription(*m_observer);
        FailHere(hr, op ? op : "Observer failed to add new triangle", WF_FN("AddTriangle"));
    }
    return hr;
}

// Measures the angle from the previous neighbour round to the next one about the node's normal,
// from 0 to 2 pi. Between vectors, % is the dot product and * the cross product. False means that
// a link is missing and the node is unchanged.
bool CWaveFront::CalculateNodeAngle(CWaveFrontNode* pNode)
{
    const CWaveFrontNode* P = pNode->prev;
    const CWaveFrontNode* X = pNode->next;
    if (!P || !X)
        return false;
    const CVector3<float> u = UnitOf(P->point - pNode->point);
    const CVector3<float> w = UnitOf(X->point - pNode->point);
    CVector3<float> n = pNode->normal;
    const float du = n % u;
    const float dw = n % w;
    // The two cross products are the opposite normals of the plane through both edges; the
    // neighbours' normals decide which of them to use.
    auto edgePlaneNormal = [&] {
        const CVector3<float> c = UnitOf(u * w);
        const CVector3<float> d = UnitOf(w * u);
        const CVector3<float> m = UnitOf(P->normal + X->normal);
        return (c % m) > (d % m) ? c : d;
    };
    // An edge within about 14 degrees of the normal's line projects to almost nothing, so its
    // direction round the normal would be mostly rounding error. The normal of the edges' plane is
    // used instead.
    auto nearOne = [](float v) { return std::fabs(v - 1.0f) <= 0.03f || std::fabs(v + 1.0f) <= 0.03f; };
    bool fold = false;
    if (nearOne(du) || nearOne(dw))
        n = edgePlaneNormal();
    else
        fold = (P->normal % n) < 0.0f && (X->normal % n) < 0.0f;
    // axis * (u * axis) is the part of u at right angles to the axis. With the axis along z, the
    // previous node along x and the next along y, theta is pi / 2 and (b * axis) % a is 1, so the
    // result is pi / 2. With the next node along -y the sign turns and the result is 3 pi / 2.
    auto sweep = [&](const CVector3<float>& axis) {
        const CVector3<float> a = UnitOf(axis * (u * axis));
        const CVector3<float> b = UnitOf(axis * (w * axis));
        float ab = a % b;
        // Rounding can push the dot product of two unit vectors just past 1, where the arc cosine
        // is undefined.
        ab = ab > 1.0f ? 1.0f : (ab < -1.0f ? -1.0f : ab);
        const float theta = ACos(ab);
        return ((b * axis) % a) >= 0.0f ? theta : kTwoPi - theta;
    };
    float angle = sweep(n);
    // The stored angle is an input as well as the result: a larger new value is measured again
    // about the normal of the edges' plane. Resetting the angle before a call can therefore change
    // the outcome.
    if (angle > pNode->angle)
        angle = sweep(edgePlaneNormal());
    // When both neighbours' normals point away from the node's, the smaller side of the corner is
    // taken: 4.5 becomes about 1.78.
    if (fold && angle > kPi)
        angle = kTwoPi - angle;
    pNode->angle = angle;
    pNode->neighbourDistanceSquared = (X->point - P->point).GetLengthSquared();
    Touched(pNode);
    return true;
}

// Finds six points round the centre, turning the search direction by 60 degrees about the centre's
// normal, links them into a ring and passes on the six triangles that join them to the centre. The
// local array owns the nodes until m_origin takes the ring at the end, so a failure frees them and
// leaves no front.
HRESULT CWaveFront::InitialiseWaveFront(CWaveFrontNode* pCentre)
{
    DeleteRing(m_origin);
    m_origin = nullptr;
    CWaveFrontNode* nodes[6] = {};
    int made = 0;
    auto fail = [&](HRESULT hr, const char* message) {
        for (int i = 0; i < made; ++i)
            delete nodes[i];
        return FailHere(hr, message, WF_FN("InitialiseWaveFront"));
    };
    CVector3<float> direction = Perpendicular(pCentre->normal);
    for (int i = 0; i < 6; ++i) {
        CPoint3<float> point;
        CVector3<float> normal;
        bool valid = false;
        const HRESULT hr = FindSurfacePointWithNormal(pCentre, direction, &point, &normal, &valid);
        if (Failed(hr))
            return fail(hr, "Error finding intial wave front point");
        if (!valid)
            return fail(E_FAIL, "Failed to find point on initial wave front.");
        if (!InLimitingBox(point))
            return fail(E_FAIL, "Point being added is not within the limiting bounding box");
        uint32_t vertex = 0;
        const HRESULT added = AddVertexToObserver(point, normal, &vertex);
        ++m_vertexCount;
        if (Failed(added)) {
            AppendDescription(*m_observer);
            return fail(added, "Observer failed to add initial wave front point vertex");
        }
        nodes[made++] = MakeNode(vertex, point, normal);
        direction = UnitOf(Rotate(direction, pCentre->normal, kCos60, kSin60));
    }
    for (int i = 0; i < 6; ++i) {
        nodes[i]->prev = nodes[(i + 5) % 6];
        nodes[i]->next = nodes[(i + 1) % 6];
    }
    // Needs the finished links, as an angle reads both neighbours. Triangle i is recorded in node
    // i; for i = 0 neither adjoining triangle has its number yet, for i = 5 both do.
    for (int i = 0; i < 6; ++i) {
        CWaveFrontNode* n = nodes[i];
        if (!CalculateNodeAngle(n))
            return fail(E_FAIL, "Failed to find angles between initial nodes.");
        const HRESULT hr = m_reverse ? m_observer->AddTriangle(&n->next->vertexIndex, &pCentre->vertexIndex,
                                                               &n->vertexIndex, &n->next->triangleIndex,
                                                               &n->prev->triangleIndex, &n->triangleIndex)
                                     : m_observer->AddTriangle(&n->vertexIndex, &pCentre->vertexIndex,
                                                               &n->next->vertexIndex, &n->prev->triangleIndex,
                                                               &n->next->triangleIndex, &n->triangleIndex);
        if (Failed(hr)) {
            AppendDescription(*m_observer);
            return fail(hr, "Observer failed to add initial wave front triangle");
        }
    }
    m_origin = nodes[0];
    return S_OK;
}

// Finds a first surface point, grows the hexagon round it, then advances the node with the
// smallest angle until none can advance, fewer than three nodes remain or the observer stops it.
// Initialise, AddScanPoints and an observer must come first. Being stopped is a success, reported
// through pOutStoppedByObserver.
HRESULT CWaveFront::ConstructAndProgressWaveFront(const CPoint3<float>& startPoint,
                                                  const CVector3<float>& searchDirection,
                                                  const bool& reverseOrientation, bool* pOutStoppedByObserver)
{
    static const char* const op = WF_FN("ConstructAndProgressWaveFront");
    ClearDescription();
    if (!pOutStoppedByObserver)
        return FailHere(E_FAIL, "pOutStoppedByObserver cannot be null.", op);
    *pOutStoppedByObserver = false;
    if (m_scanPointCount == 0 || !m_index)
        return FailHere(E_FAIL, "No scan points available for initialisation.", op);
    if (!m_observer)
        return FailHere(E_FAIL, "Observer equals null when initialising.", op);
    m_reverse = reverseOrientation;

    CPoint3<float> hit;
    bool found = false;
    HRESULT hr = FindSurfacePointUsingVolIndex(startPoint, searchDirection, &hit, &found);
    if (Failed(hr))
        return FailHere(hr, "Error occurred while searching for initial point.", op);
    if (!found)
        return FailHere(E_FAIL, "Could not find initial point.", op);
    // The cone for the first normal has the spread as its radius at the distance of the hit. With
    // a spread of 0.2 and a hit 10 away, the cosine is about 0.9998 and the sine about 0.02.
    const float d2 = (hit - startPoint).GetLengthSquared();
    const float spread2 = m_normalSpread * m_normalSpread;
    const float spreadCos = Sqrt(d2 / (d2 + spread2));
    const float spreadSin = Sqrt(1.0f - spreadCos * spreadCos);
    CVector3<float> normal;
    bool valid = false;
    hr = FindSurfaceNormalAtPoint(startPoint, searchDirection, &spreadCos, &spreadSin, &valid, &normal);
    if (Failed(hr) || !valid)
        return FailHere(Failed(hr) ? hr : E_FAIL, "Failed to find surface normal at initial point.", op);
    if (!InLimitingBox(hit))
        return FailHere(E_FAIL, "Point being added is not within the limiting bounding box", op);
    // The centre can live on the stack because the ring holds only the six nodes around it.
    CWaveFrontNode centre;
    hr = AddVertexToObserver(hit, normal, &centre.vertexIndex);
    if (Failed(hr))
        return ObserverFailed("Observer failed to add initial surface point vertex", op);
    ++m_vertexCount;
    centre.point = hit;
    centre.normal = normal;
    hr = InitialiseWaveFront(&centre);
    if (Failed(hr))
        return FailHere(hr, "Failed to create initial wave front from initial point.", op);

    if (m_scanPointCount == 0)
        return FailHere(E_FAIL, "No scan points available for wave front progression.", op);
    if (!m_origin)
        return FailHere(E_FAIL, "No nodes available for wave front progression", op);
    CWaveFrontNode* node = nullptr;
    bool unprogressable = false;
    bool progressableFound = false;
    hr = FindNextNodeToProgress(&node, &unprogressable, &progressableFound);
    if (Failed(hr))
        return FailHere(hr, "Error while finding next node to progress.", op);
    // The queue lives as long as the loop, whichever way it ends.
    struct SQueueScope {
        std::unique_ptr<CWaveFrontNodeQueue>& queue;
        ~SQueueScope() { queue.reset(); }
    } queueScope{m_queue};
    m_queue = std::make_unique<CWaveFrontNodeQueue>(m_origin);
    while (progressableFound && FrontIsOpen(m_origin)) {
        // The node may be deleted below, so the origin moves back by one to stay on the ring.
        if (node == m_origin)
            m_origin = node->prev;
        bool progressed = false;
        hr = ProgressWaveFrontNode(node, &progressed, 0);
        if (Failed(hr))
            return FailHere(hr, "Error progressing wave front node", op);
        if (progressed)
            DeleteNode(node);
        hr = NextNodeToProgress(&node, &unprogressable, &progressableFound);
        if (Failed(hr))
            return FailHere(hr, "Error while finding next node to progress.", op);
        *pOutStoppedByObserver = !m_observer->ShouldContinue();
        if (m_vertexCount - m_vertexCountAtLastReport >= 200) {
            m_vertexCountAtLastReport = m_vertexCount;
            m_observer->UpdateMeshProgress();
        }
        if (*pOutStoppedByObserver)
            break;
    }
    // With the queue gone, Touched and Forget do nothing during stitching and smoothing.
    m_queue.reset();
    // A stopped front is left as it is. Otherwise stitching, when enabled, takes the place of
    // smoothing. Smoothing needs a front without stuck nodes, or an open one whose stuck runs are
    // notches; any other open front fails. FrontIsOpen is tested first because
    // StuckNodesAreEdgeNotches follows m_origin without checking it.
    if (!*pOutStoppedByObserver) {
        if (m_stitch) {
            hr = StitchUnprogressableNodes();
            if (Failed(hr))
                return FailHere(hr, "Error while stitching unprogressable nodes.", op);
        } else if (!unprogressable || (FrontIsOpen(m_origin) && StuckNodesAreEdgeNotches())) {
            hr = SmoothEdge();
            if (Failed(hr))
                return FailHere(hr, "Failed to smooth wave front edge.", op);
        } else if (FrontIsOpen(m_origin)) {
            return FailHere(E_FAIL, "Wave front failed to progress to completion.", op);
        }
        m_observer->UpdateMeshProgress();
    }
    return S_OK;
}

// Walks the ring for the progressable node with the smallest angle. The strict comparison keeps
// the first one met from m_origin, so angles 2.0, 1.2 and 1.2 give the second node. Termination
// nodes are passed over and do not count as unprogressable.
HRESULT CWaveFront::FindNextNodeToProgress(CWaveFrontNode** ppOutNodeToProgress, bool* pUnprogressableNodesExist,
                                           bool* pProgressableNodeFound)
{
    static const char* const op = WF_FN("FindNextNodeToProgress");
    if (!ppOutNodeToProgress)
        return FailHere(E_FAIL, "ppOutNodeToProgress is null.", op);
    if (!pUnprogressableNodesExist)
        return FailHere(E_FAIL, "pUnprogressableNodesExist is null.", op);
    if (!pProgressableNodeFound)
        return FailHere(E_FAIL, "pProgressableNodeFound is null.", op);
    *ppOutNodeToProgress = nullptr;
    *pUnprogressableNodesExist = false;
    *pProgressableNodeFound = false;
    if (!m_origin)
        return FailHere(E_FAIL, "Wave front origin is null.", op);
    CWaveFrontNode* best = nullptr;
    CWaveFrontNode* node = m_origin;
    do {
        if (!node->termination) {
            if (!node->progressable)
                *pUnprogressableNodesExist = true;
            else if (!best || node->angle < best->angle)
                best = node;
        }
        if (!node->next)
            return FailHere(E_FAIL, "Wave front contains a NULL node.", op);
        node = node->next;
        // When the observer stops the walk, the best node so far is returned and the flags cover
        // only the part visited.
        if (node != m_origin && !m_observer->ShouldContinue())
            break;
    } while (node != m_origin);
    *ppOutNodeToProgress = best;
    *pProgressableNodeFound = best != nullptr;
    return S_OK;
}

// The queue's node is the walk's: the smallest angle, and where that is shared the walk decides.
// It asks the observer nothing: the main loop asks after every step.
HRESULT CWaveFront::NextNodeToProgress(CWaveFrontNode** ppOutNodeToProgress, bool* pUnprogressableNodesExist,
                                       bool* pProgressableNodeFound)
{
    CWaveFrontNode* node = nullptr;
    const CWaveFrontNodeQueue::EAnswer answer = m_queue->Next(&node);
    if (answer == CWaveFrontNodeQueue::EAnswer::eWalk)
        return FindNextNodeToProgress(ppOutNodeToProgress, pUnprogressableNodesExist, pProgressableNodeFound);
    *ppOutNodeToProgress = node;
    *pProgressableNodeFound = node != nullptr;
    *pUnprogressableNodesExist = m_queue->UnprogressableNodesExist();
    return S_OK;
}

// Where the limit leaves a corner narrower than the new-point search can fill (a concave crease
// running into two termination bands), the nodes there stay stuck between termination nodes. Such
// a run is a notch in the open edge, not an unfinished surface, when the termination nodes that
// bound it are no further apart than the edge smoothing closes.
bool CWaveFront::StuckNodesAreEdgeNotches() const
{
    // Moves to a termination node, so that runs of stuck nodes can be measured from one bound to
    // the next. A ring without any has no bounds to measure and gives false.
    const CWaveFrontNode* start = m_origin;
    do {
        if (!start->next)
            return false;
        start = start->next;
    } while (!start->termination && start != m_origin);
    if (!start->termination)
        return false;
    // The square of twice the reach, which has to agree with the limit in SmoothEdge. A step of 2
    // gives 4 * 9 = 36, a distance of 6.
    const float threshold = 4.0f * m_reach2;
    const CWaveFrontNode* node = start;
    do {
        const CWaveFrontNode* next = node->next;
        if (!next)
            return false;
        if (!next->termination) {
            const CWaveFrontNode* bound = next;
            // Ends at start at the latest, which is a termination node. A progressable node within
            // the run means that the front is unfinished, not notched.
            while (!bound->termination) {
                if (bound->progressable || !bound->next)
                    return false;
                bound = bound->next;
            }
            if ((bound->point - node->point).GetLengthSquared() >= threshold)
                return false;
            next = bound;
        }
        node = next;
    } while (node != start);
    return true;
}

// Makes one lap and fills the nodes whose angle is below pi and whose neighbours are less than two
// reaches apart. The origin marks the end of the lap and is not filled, so this loop does not
// delete it.
HRESULT CWaveFront::SmoothEdge()
{
    const float threshold = 4.0f * m_reach2;
    if (!m_origin || !m_origin->next)
        return S_OK;
    CWaveFrontNode* node = m_origin->next;
    while (node != m_origin && FrontIsOpen(m_origin)) {
        CWaveFrontNode* next = node->next;
        if (node->angle < kPi && node->neighbourDistanceSquared < threshold) {
            const HRESULT hr = PerformSingleProgression(node);
            if (Failed(hr))
                return FailHere(hr, "Failed to progress node during smoothing.", WF_FN("SmoothEdge"));
            DeleteNode(node);
        }
        node = next;
    }
    return S_OK;
}

// Appends to both arrays without emptying them; entries added together belong to one node, in ring
// order from m_origin. A triangle index of -1 comes out as 4294967295.
HRESULT CWaveFront::GetWaveFrontIndices(CDynamicArray<unsigned int>* pOutVertexIndices,
                                        CDynamicArray<unsigned int>* pOutTriangleIndices)
{
    static const char* const op = WF_FN("GetWaveFrontIndices");
    ClearDescription();
    if (!pOutVertexIndices)
        return FailHere(E_FAIL, "pOutVertexIndices is null.", op);
    if (!pOutTriangleIndices)
        return FailHere(E_FAIL, "pOutTriangleIndices is null.", op);
    if (!m_origin)
        return FailHere(E_FAIL, "Wave front origin node is null.", op);
    const CWaveFrontNode* node = m_origin;
    do {
        pOutVertexIndices->AddElement(node->vertexIndex);
        pOutTriangleIndices->AddElement(unsigned(node->triangleIndex));
        if (!node->next)
            return FailHere(E_FAIL, "Wave front contains a NULL node.", op);
        node = node->next;
    } while (node != m_origin);
    return S_OK;
}

// ---- limited kinds ----

CPolygonLimitedWaveFront::CPolygonLimitedWaveFront(const float& terminationHeight, const float& offsetRadius,
                                                   const float& stepLength, const bool& heightLimit,
                                                   const bool& stylusOffset, CWaveFrontObserver* pObserver)
    : CWaveFront(terminationHeight, offsetRadius, stepLength, pObserver), m_heightLimit(heightLimit),
      m_stylusOffset(stylusOffset)
{}

CPolygonLimitedWaveFront::~CPolygonLimitedWaveFront() = default;

// Replaces the earlier polygon. The bounds are taken as given, so they have to enclose the pairs,
// or IsInside would reject points that the polygon holds.
void CPolygonLimitedWaveFront::SetPolygon(const SLimitingPolygon& polygon)
{
    m_polygon.RemoveAll(true);
    m_polygon.AddElements(polygon.pairs);
    m_minX = polygon.minX;
    m_minY = polygon.minY;
    m_maxX = polygon.maxX;
    m_maxY = polygon.maxY;
}

bool CPolygonLimitedWaveFront::IsInside(float x, float y) const
{
    if (x < m_minX || x > m_maxX || y < m_minY || y > m_maxY)
        return false;
    const uint32_t n = m_polygon.GetElementCount();
    // Adds up the edges that cross the horizontal line through y. For an anticlockwise square from
    // 0 to 10 and the point (5, 5), the rising edge at x = 10 and the falling one at x = 0 each
    // give -1, so the sum is -2 and the point is inside. A clockwise square gives 2, so the
    // polygon's direction does not matter.
    int sum = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const SXYPair& a = m_polygon[i == 0 ? n - 1 : i - 1];
        const SXYPair& b = m_polygon[i];
        const float f1 = a.y - y;
        const float f2 = b.y - y;
        if (!((f1 < 0 && f2 > 0) || (f1 > 0 && f2 < 0)))
            continue;
        const float c = float(double(a.x) + (double(y) - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y));
        if (f2 - f1 >= 0)
            sum += c < x ? 1 : -1;
        else
            sum += c > x ? 1 : -1;
    }
    return sum != 0;
}

bool CPolygonLimitedWaveFront::IsTerminationNode(const CWaveFrontNode* pNode)
{
    // With the height limit on, nodes at or above the termination height go on whatever the
    // polygon says; below it the polygon decides.
    if (m_heightLimit && pNode->point.z >= m_terminationHeight)
        return false;
    CPoint3<float> q = pNode->point;
    if (m_stylusOffset) {
        const CVector3<float> z(0.0f, 0.0f, 1.0f);
        // The double cross product is the horizontal part of the normal, so the tested position
        // moves sideways by the offset radius: with radius 1.5 and normal (0.6, 0, 0.8) it shifts
        // by 1.5 along x.
        const CVector3<float> h = UnitOf(z * (pNode->normal * z));
        q = q + h * m_R;
    }
    return !IsInside(q.x, q.y);
}

CPlaneLimitedWaveFront::CPlaneLimitedWaveFront(const float& terminationHeight, const float& offsetRadius,
                                               const float& stepLength, CWaveFrontObserver* pObserver)
    : CWaveFront(terminationHeight, offsetRadius, stepLength, pObserver)
{}

CPlaneLimitedWaveFront::~CPlaneLimitedWaveFront() = default;

void CPlaneLimitedWaveFront::AddPlane(const CPlane3<float>& plane) { m_planes.AddElement(plane); }

// A node ends the front when it is less than one reach in front of any plane: with step 2, one at
// 2.5 ends and one at 3.0 goes on. The dot product is a distance only for unit normals. The
// termination height plays no part here, and without planes no node ends the front.
bool CPlaneLimitedWaveFront::IsTerminationNode(const CWaveFrontNode* pNode)
{
    for (const CPlane3<float>& plane : m_planes)
        if ((pNode->point - plane.point) % plane.normal < m_reach)
            return true;
    return false;
}

} // namespace Tavimore::Dezida::Graphics
