// The removable nearest-point search. Rounding follows the vector search: squared distances are
// summed in double from double differences and rounded to float, and so is each partial sum.
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointLinked.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointIndex.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_KeySort.h"

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Solvers/VUZ_Random.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"
#include "platform/file/file_write.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace VUZ {

namespace {

float SquaredDistance(const CLinkedElement& e, float a, float b, float c)
{
    return detail::KeySquaredDistance(e, a, b, c);
}

void ClearTreeFields(CLinkedElement* e)
{
    e->parent = e->left = e->right = nullptr;
    e->chainPrev = e->chainNext = nullptr;
}

} // namespace

void* CLinkedElement::operator new[](std::size_t bytes)
{
    void* block = AllocateBlock(bytes);
    if (!block)
        throw std::bad_alloc();
    return block;
}

void CLinkedElement::operator delete[](void* block) noexcept { vuz_del(block); }

CClosestPointLinked::CClosestPointLinked(const CPoint3f* pPoints, int num, int axis)
{
    static constexpr const char* kFunc = "VUZ::CClosestPointLinked::CClosestPointLinked";
    VUZ_FRAME_BEGIN(kFunc)
    if (!pPoints)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "pPoints", "Null Pointer");
    if (num < 1 || num > 1000000000)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "num", "Parameter out of range");
    m_pPoints = pPoints;
    m_iNumPts = num;
    m_iAxis = axis;
    m_Clock.ResetClock();
    m_Clock.StartClock();
    CreateLinkedList();
    m_Clock.StopClock();
    m_Clock.ShowClock("Creating the linked list took = ");
    VUZ_FRAME_END
}

CClosestPointLinked::~CClosestPointLinked()
{
    VUZ_FRAME_TRACE("VUZ::CClosestPointLinked::~CClosestPointLinked")
    delete m_pIndex;
    if (m_pElements) {
        try {
            Free1D(m_pElements);
        } catch (...) {
            // Releasing a block that exists does not fail; a destructor must not throw either way.
        }
    }
}

void CClosestPointLinked::CreateLinkedList()
{
    VUZ_FRAME_BEGIN("VUZ::CClosestPointLinked::CreateLinkedList")
    const int n = m_iNumPts;
    Alloc1D(m_pElements, n);
    CLinkedElement* e = m_pElements;
    // Another axis leaves every element at the origin.
    const detail::RecordBlock<detail::KeyRecord> order = detail::SortedKeys(m_iAxis, m_pPoints, n);
    for (int k = 0; k < n; ++k) {
        if (k + detail::kGatherAhead < n)
            __builtin_prefetch(&m_pPoints[order[static_cast<std::size_t>(k + detail::kGatherAhead)].pos]);
        const int i = order[static_cast<std::size_t>(k)].pos;
        const CPoint3f& p = m_pPoints[i];
        detail::RotateToAxis(m_iAxis, p.x, p.y, p.z, e[k].key, e[k].second, e[k].third);
        e[k].index = i;
        e[k].prev = k > 0 ? &e[k - 1] : nullptr;
        e[k].next = k + 1 < n ? &e[k + 1] : nullptr;
    }
    m_iNumPresent = n;
    // Without a NaN key the sort leaves the keys in order, which the insertion relies on.
    bool ordered = true;
    for (int k = 0; k < n; ++k)
        ordered &= e[k].key == e[k].key;
    // The tree takes the elements in the order of the cut-and-walk over the list: the middle first,
    // then from each segment's end the element up to a step away, the step halving at each level.
    // Segments are runs of the sorted array, so the walk is an index step and the list keeps its
    // links throughout.
    m_pTreeRoot = &e[n / 2];
    const int step = (n / 2) / 2;
    if (n / 2 > 0)
        CreateSubTree(m_pTreeRoot, &e[n / 2 - 1], &e[0], ordered ? m_pTreeRoot : nullptr, step);
    if (n / 2 + 1 < n)
        CreateSubTree(m_pTreeRoot, &e[n / 2 + 1], &e[n - 1], ordered ? m_pTreeRoot : nullptr, step);
    VUZ_FRAME_END
}

// With the keys in order, a segment's neighbours in the array are the elements inserted just before
// and after it in key order; the later of them (the one next to the end the segment is entered
// from) lies below the other. A key strictly between theirs, both tree nodes, therefore hangs from
// that one, as the descent from the root would hang it; anything else (an equal key, a chain
// member) takes the descent, and so does every element when a key is NaN (deeper is null then).
void CClosestPointLinked::CreateSubTree(CLinkedElement* pRoot, CLinkedElement* e, CLinkedElement* far,
                                        CLinkedElement* deeper, int step)
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CClosestPointLinked::CreateSubTree")
    const CLinkedElement* const first = m_pElements;
    const CLinkedElement* const last = m_pElements + m_iNumPts - 1;
    // The right-hand remainder is a loop, so only left sub-segments deepen the stack.
    for (int s = step;;) {
        const int m = s;
        s = std::max(s, 1);
        CLinkedElement* const lo = std::min(e, far);
        CLinkedElement* const hi = std::max(e, far);
        // From the left end forwards, from the right end backwards, at most m elements.
        if (e == lo && e != hi)
            e += std::min<std::ptrdiff_t>(m, hi - e);
        else
            e -= std::min<std::ptrdiff_t>(m, e - lo);
        const CLinkedElement* const before = lo > first ? lo - 1 : nullptr;
        const CLinkedElement* const after = hi < last ? hi + 1 : nullptr;
        const bool between = deeper && (!before || (!before->chainPrev && before->key < e->key)) &&
                             (!after || (!after->chainPrev && e->key < after->key));
        if (between) {
            (deeper < e ? deeper->right : deeper->left) = e;
            e->parent = deeper;
        } else {
            InsertIntoTree(pRoot, e);
        }
        if (e > lo)
            CreateSubTree(pRoot, e - 1, lo, deeper ? e : nullptr, s / 2);
        if (e == hi)
            return;
        deeper = deeper ? e : nullptr;
        ++e;
        far = hi;
        s = s / 2;
    }
}

void CClosestPointLinked::InsertIntoTree(CLinkedElement* pNode, CLinkedElement* e)
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CClosestPointLinked::InsertIntoTree")
    while (pNode) {
        if (pNode->key < e->key) {
            if (!pNode->right) {
                pNode->right = e;
                e->parent = pNode;
                return;
            }
            pNode = pNode->right;
        } else if (pNode->key > e->key) {
            if (!pNode->left) {
                pNode->left = e;
                e->parent = pNode;
                return;
            }
            pNode = pNode->left;
        } else {
            CLinkedElement* last = pNode;
            while (last->chainNext)
                last = last->chainNext;
            last->chainNext = e;
            e->chainPrev = last;
            return;
        }
    }
}

CLinkedElement* CClosestPointLinked::BinarySearch(CLinkedElement* pNode, float key) const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CClosestPointLinked::BinarySearch")
    while (pNode) {
        CLinkedElement* child;
        if (pNode->key > key)
            child = pNode->left;
        else if (pNode->key < key)
            child = pNode->right;
        else
            return pNode;
        if (!child)
            return pNode;
        pNode = child;
    }
    return nullptr;
}

// The outward sweep of the vector search, stepping along list links so that removed elements are
// never met. For the identical search both gaps start at 0.
CLinkedElement* CClosestPointLinked::Sweep(float x, float y, float z, CLinkedElement* pStart, bool identical) const
{
    float a, b, c;
    if (!detail::RotateToAxis(m_iAxis, x, y, z, a, b, c))
        return nullptr;
    if (!m_pTreeRoot)
        return nullptr;
    CLinkedElement* s = pStart ? pStart : BinarySearch(m_pTreeRoot, a);
    if (detail::Unordered(a, b, c))
        return identical ? nullptr : s;
    float D = detail::StartDistance(SquaredDistance(*s, a, b, c));
    float d = std::sqrt(D);
    CLinkedElement* best = s;
    float gapForward = identical ? 0.0f : s->key - a;
    float gapBackward = identical ? 0.0f : a - s->key;
    CLinkedElement* forward = s;
    CLinkedElement* backward = s;
    bool backwardDone = false, forwardDone = false;
    while (!(d <= gapForward && gapBackward >= d) && !(backwardDone && forwardDone)) {
        CLinkedElement* cand;
        float gap;
        if (detail::StepBackward(gapBackward, gapForward, backwardDone, forwardDone)) {
            if (!backward->prev) {
                gapBackward = d;
                backwardDone = true;
                continue;
            }
            cand = backward = backward->prev;
            gap = gapBackward = a - cand->key;
        } else {
            if (!forward->next) {
                gapForward = d;
                forwardDone = true;
                continue;
            }
            cand = forward = forward->next;
            gap = gapForward = cand->key - a;
        }
        if (detail::SweepImproves(*cand, b, c, gap, D, d))
            best = cand;
    }
    if (identical && d != 0.0f)
        return nullptr;
    return best;
}

CLinkedElement* CClosestPointLinked::FindClosestQuick(float x, float y, float z, CLinkedElement* pStart) const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CClosestPointLinked::FindClosestQuick")
    float a, b, c;
    if (!m_pTreeRoot || !detail::RotateToAxis(m_iAxis, x, y, z, a, b, c))
        return Sweep(x, y, z, pStart, false);
    detail::CClosestPointIndex::Start start{pStart ? static_cast<int>(pStart - m_pElements) : -1,
                                            [](const void* owner, float key) {
                                                const auto* s = static_cast<const CClosestPointLinked*>(owner);
                                                return static_cast<int>(s->BinarySearch(s->m_pTreeRoot, key) -
                                                                        s->m_pElements);
                                            },
                                            this};
    // With most elements taken away the tree would pass over more of them than the list holds.
    const detail::CClosestPointIndex* index = 2 * static_cast<int64_t>(m_iNumPresent) >= m_iNumPts ? Index() : nullptr;
    if (index) {
        const int pos = index->Find(m_pElements, a, b, c, start);
        if (pos >= 0)
            return &m_pElements[pos];
    }
    return Sweep(x, y, z, &m_pElements[start.Get(a)], false);
}

CLinkedElement* CClosestPointLinked::FindClosestSweep(float x, float y, float z, CLinkedElement* pStart) const
{
    return Sweep(x, y, z, pStart, false);
}

const detail::CClosestPointIndex* CClosestPointLinked::Index() const
{
    if (!m_IndexMade.load(std::memory_order_acquire)) {
        std::call_once(m_IndexOnce,
                       [this] { m_pIndex = detail::CClosestPointIndex::Build(m_pElements, m_iNumPts, m_pTreeRoot); });
        m_IndexMade.store(true, std::memory_order_release);
    }
    return m_pIndex;
}

CLinkedElement* CClosestPointLinked::FindIdenticalQuick(float x, float y, float z, CLinkedElement* pStart) const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CClosestPointLinked::FindIdenticalQuick")
    return Sweep(x, y, z, pStart, true);
}

CLinkedElement* CClosestPointLinked::FindRandom()
{
    CLinkedElement* result = nullptr;
    VUZ_FRAME_BEGIN("VUZ::CClosestPointLinked::FindRandom")
    const float r = CRandom::GetRandomFloat(0.0f, 1.0f);
    if (m_pTreeRoot) {
        const int k = static_cast<int>(r * static_cast<float>(m_iNumPresent - 1));
        // The list head: the smallest tree key, then back along its equal keys.
        CLinkedElement* e = m_pTreeRoot;
        while (e->left)
            e = e->left;
        while (e->prev)
            e = e->prev;
        for (int i = 0; i < k && e->next; ++i)
            e = e->next;
        result = e;
    }
    VUZ_FRAME_END
    return result;
}

bool CClosestPointLinked::IsPresent(const CLinkedElement* e) const { return e->prev || e->next || e == m_pTreeRoot; }

CLinkedElement* CClosestPointLinked::FindNextValidElement(int pos) const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CClosestPointLinked::FindNextValidElement")
    for (int i = std::max(pos, 0); i < m_iNumPts; ++i)
        if (IsPresent(&m_pElements[i]))
            return &m_pElements[i];
    return nullptr;
}

CLinkedElement* CClosestPointLinked::FindPrevValidElement(int pos) const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CClosestPointLinked::FindPrevValidElement")
    for (int i = std::min(pos, m_iNumPts - 1); i >= 0; --i)
        if (IsPresent(&m_pElements[i]))
            return &m_pElements[i];
    return nullptr;
}

void CClosestPointLinked::Remove(CLinkedElement* e)
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CClosestPointLinked::Remove")
    if (e->prev)
        e->prev->next = e->next;
    if (e->next)
        e->next->prev = e->prev;
    e->prev = e->next = nullptr;
    RemoveFromTree(e);
    --m_iNumPresent;
    if (m_pIndex)
        m_pIndex->SetPresent(static_cast<int>(e - m_pElements), false);
}

void CClosestPointLinked::RemoveFromTree(const CLinkedElement* e)
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CClosestPointLinked::RemoveFromTree")
    if (e->chainPrev) {
        e->chainPrev->chainNext = e->chainNext;
        if (e->chainNext)
            e->chainNext->chainPrev = e->chainPrev;
        return;
    }
    CLinkedElement* const parent = e->parent;
    CLinkedElement** slot = !parent ? &m_pTreeRoot : (parent->right == e ? &parent->right : &parent->left);
    CLinkedElement* L = e->left;
    CLinkedElement* R = e->right;
    if (CLinkedElement* c = e->chainNext) {
        c->chainPrev = nullptr;
        c->parent = parent;
        c->left = L;
        c->right = R;
        if (L)
            L->parent = c;
        if (R)
            R->parent = c;
        *slot = c;
        return;
    }
    if (!L && !R) {
        *slot = nullptr;
        return;
    }
    if (!L || !R) {
        CLinkedElement* only = L ? L : R;
        only->parent = parent;
        *slot = only;
        return;
    }
    int lc = 0, rc = 0;
    CLinkedElement* greatest = L;
    for (CLinkedElement* p = L; p; p = p->right, ++lc)
        greatest = p;
    CLinkedElement* smallest = R;
    for (CLinkedElement* p = R; p; p = p->left, ++rc)
        smallest = p;
    if (lc < rc) {
        greatest->right = R;
        R->parent = greatest;
        L->parent = parent;
        *slot = L;
    } else {
        smallest->left = L;
        L->parent = smallest;
        R->parent = parent;
        *slot = R;
    }
}

void CClosestPointLinked::ReInsert(CLinkedElement* e)
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CClosestPointLinked::ReInsert")
    ClearTreeFields(e);
    const int pos = static_cast<int>(e - m_pElements);
    CLinkedElement* before = FindPrevValidElement(pos - 1);
    CLinkedElement* after = FindNextValidElement(pos + 1);
    if (m_pTreeRoot)
        InsertIntoTree(m_pTreeRoot, e);
    else
        m_pTreeRoot = e;
    e->prev = before;
    e->next = after;
    if (before)
        before->next = e;
    if (after)
        after->prev = e;
    ++m_iNumPresent;
    if (m_pIndex)
        m_pIndex->SetPresent(static_cast<int>(e - m_pElements), true);
}

void CClosestPointLinked::FindKClosest(float x, float y, float z, int k, CZPK_Array<int>* pResults,
                                       CLinkedElement* pStart)
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CClosestPointLinked::FindKClosest")
    std::vector<CLinkedElement*> taken;
    for (int i = 0; i < k; ++i) {
        // After the first removal the given start may be gone: later searches start from the tree.
        CLinkedElement* e = FindClosestQuick(x, y, z, i == 0 ? pStart : nullptr);
        if (!e)
            break;
        pResults->PushBack(e->index);
        taken.push_back(e);
        Remove(e);
    }
    for (CLinkedElement* e : taken)
        ReInsert(e);
}

void CClosestPointLinked::RemoveIdentical(const CLinkedElement* pNode)
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CClosestPointLinked::RemoveIdentical")
    for (const CLinkedElement* m = pNode; m; m = m->chainNext) {
        for (CLinkedElement* o = m->chainNext; o;) {
            CLinkedElement* const following = o->chainNext;
            if (o->key == m->key && o->second == m->second && o->third == m->third)
                Remove(o);
            o = following;
        }
    }
}

void CClosestPointLinked::RemoveIdenticalPoints()
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CClosestPointLinked::RemoveIdenticalPoints")
    // Pre-order with a stack of its own: after removals the tree may be deep. Only later chain
    // members are removed, so the tree nodes stay as they are during the visit.
    std::vector<CLinkedElement*> stack;
    if (m_pTreeRoot)
        stack.push_back(m_pTreeRoot);
    while (!stack.empty()) {
        CLinkedElement* node = stack.back();
        stack.pop_back();
        RemoveIdentical(node);
        if (node->right)
            stack.push_back(node->right);
        if (node->left)
            stack.push_back(node->left);
    }
}

void CClosestPointLinked::CheckTree(const CLinkedElement* pNode) const
{
    static constexpr const char* kFunc = "VUZ::CClosestPointLinked::CheckTree";
    VUZ_FRAME_BEGIN(kFunc)
    if (!pNode)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "pNode", "Null Pointer");
    if (pNode->left)
        CheckTree(pNode->left);
    if (pNode->right)
        CheckTree(pNode->right);
    VUZ_FRAME_END
}

void CClosestPointLinked::PrintTree(const CLinkedElement* pNode, int depth) const
{
    static constexpr const char* kFunc = "VUZ::CClosestPointLinked::PrintTree";
    VUZ_FRAME_BEGIN(kFunc)
    if (pNode) {
        if (pNode->right)
            PrintTree(pNode->right, depth + 1);
        if (pNode->left)
            PrintTree(pNode->left, depth + 1);
        std::ostringstream line;
        line << pNode->key << ' ' << pNode->second << ' ' << pNode->third << ' ' << '\n';
        if (!platform::file::AppendText("treelist.txt", line.str()))
            VUZ_THROW_P(ZPK_FILE_NOT_FOUND, kFunc, "treelist.txt", "Cannot open file");
    }
    VUZ_FRAME_END
}

CPoint3f CClosestPointLinked::FindClosestExhaustive(float x, float y, float z)
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CClosestPointLinked::FindClosestExhaustive")
    float D = 0.0f;
    int best = -1;
    for (int i = 0; i < m_iNumPts; ++i) {
        const CPoint3f& p = m_pPoints[i];
        const double dx = static_cast<double>(x) - p.x;
        const double dy = static_cast<double>(y) - p.y;
        const double dz = static_cast<double>(z) - p.z;
        const float q = static_cast<float>(dx * dx + dy * dy + dz * dz);
        if (best < 0 || q < D) {
            D = q;
            best = i;
        }
    }
    m_ExhaustiveResult = m_pPoints[best];
    return m_ExhaustiveResult;
}

void CClosestPointLinked::TestClassSpeed()
{
    VUZ_FRAME_BEGIN("VUZ::CClosestPointLinked::TestClassSpeed")
    VUZ_FRAME_END
}

} // namespace VUZ
