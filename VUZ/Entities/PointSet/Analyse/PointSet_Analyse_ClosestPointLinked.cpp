// The removable nearest-point search. Rounding follows the vector search: squared distances are
// summed in double from double differences and rounded to float, and so is each partial sum.
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointLinked.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointGrid.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_KeySort.h"

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Solvers/VUZ_Random.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

namespace VUZ {

namespace {

float SquaredDistance(const CLinkedElement& e, float a, float b, float c) { return detail::KeySquaredDistance(e, a, b, c); }

void ClearTreeFields(CLinkedElement* e)
{
    e->parent = e->left = e->right = nullptr;
    e->chainPrev = e->chainNext = nullptr;
}

// Detaches e's neighbours from it; e keeps its own links so the pieces can be found.
void CutAround(CLinkedElement* e)
{
    if (e->prev)
        e->prev->next = nullptr;
    if (e->next)
        e->next->prev = nullptr;
}

} // namespace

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
    delete m_pGrid;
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
    for (int i = 0; i < n; ++i) {
        const CPoint3f& p = m_pPoints[i];
        detail::RotateToAxis(m_iAxis, p.x, p.y, p.z, e[i].key, e[i].second, e[i].third);
        e[i].index = i;
    }
    detail::SortByKey(e, 0, n - 1);
    m_iNumPresent = n;
    auto link = [&] {
        for (int i = 0; i < n; ++i) {
            e[i].prev = i > 0 ? &e[i - 1] : nullptr;
            e[i].next = i + 1 < n ? &e[i + 1] : nullptr;
        }
    };
    link();
    for (int i = 0; i < n; ++i)
        ClearTreeFields(&e[i]);
    m_pTreeRoot = &e[n / 2];
    CutAround(m_pTreeRoot);
    const int step = (n / 2) / 2;
    if (m_pTreeRoot->prev)
        CreateSubTree(m_pTreeRoot, m_pTreeRoot->prev, step);
    if (m_pTreeRoot->next)
        CreateSubTree(m_pTreeRoot, m_pTreeRoot->next, step);
    link();
    VUZ_FRAME_END
}

void CClosestPointLinked::CreateSubTree(CLinkedElement* pRoot, CLinkedElement* e, int step)
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CClosestPointLinked::CreateSubTree")
    // The right-hand remainder is a loop, so only left sub-segments deepen the stack.
    for (int s = step; e;) {
        const int m = s;
        s = std::max(s, 1);
        if (e->prev && e->next)
            return;
        if (e->next) {
            for (int i = 0; i < m && e->next; ++i)
                e = e->next;
        } else if (e->prev) {
            for (int i = 0; i < m && e->prev; ++i)
                e = e->prev;
        }
        ClearTreeFields(e);
        InsertIntoTree(pRoot, e);
        CutAround(e);
        if (e->prev)
            CreateSubTree(pRoot, e->prev, s / 2);
        e = e->next;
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
    float D = SquaredDistance(*s, a, b, c);
    float d = std::sqrt(D);
    CLinkedElement* best = s;
    float gapForward = identical ? 0.0f : s->key - a;
    float gapBackward = identical ? 0.0f : a - s->key;
    CLinkedElement* forward = s;
    CLinkedElement* backward = s;
    while (!(d <= gapForward && gapBackward >= d)) {
        CLinkedElement* cand;
        float gap;
        if (gapBackward <= gapForward) {
            if (!backward->prev) {
                gapBackward = d;
                continue;
            }
            cand = backward = backward->prev;
            gap = gapBackward = a - cand->key;
        } else {
            if (!forward->next) {
                gapForward = d;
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
    CLinkedElement* s = pStart ? pStart : BinarySearch(m_pTreeRoot, a);
    // With most elements taken away the grid would pass over more of them than the list holds.
    const detail::CClosestPointGrid* grid = 2 * static_cast<int64_t>(m_iNumPresent) >= m_iNumPts ? Grid() : nullptr;
    if (grid) {
        const int pos = grid->Find(m_pElements, m_pTreeRoot, a, b, c, static_cast<int>(s - m_pElements));
        if (pos >= 0)
            return &m_pElements[pos];
    }
    return Sweep(x, y, z, s, false);
}

CLinkedElement* CClosestPointLinked::FindClosestSweep(float x, float y, float z, CLinkedElement* pStart) const
{
    return Sweep(x, y, z, pStart, false);
}

const detail::CClosestPointGrid* CClosestPointLinked::Grid() const
{
    std::call_once(m_GridOnce, [this] { m_pGrid = detail::CClosestPointGrid::Build(m_pElements, m_iNumPts); });
    return m_pGrid;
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

bool CClosestPointLinked::IsPresent(const CLinkedElement* e) const
{
    return e->prev || e->next || e == m_pTreeRoot;
}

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
}

void CClosestPointLinked::FindKClosest(float x, float y, float z, int k, CZPK_Array<int>* pResults, CLinkedElement* pStart)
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
        std::ofstream out("treelist.txt", std::ios::app);
        if (!out)
            VUZ_THROW_P(ZPK_FILE_NOT_FOUND, kFunc, "treelist.txt", "Cannot open file");
        out << pNode->key << ' ' << pNode->second << ' ' << pNode->third << ' ' << '\n';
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
