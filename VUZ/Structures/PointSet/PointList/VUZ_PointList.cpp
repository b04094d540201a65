/*
 * Keeps points in doubly linked lists with pooled elements, and keeps those lists linked in a
 * grid. Insertions go through Link, which takes an element from the free list; Delete and Clear
 * return elements there, and the blocks holding them are released only with the list. CheckMaxDist
 * and CheckMinDist use these operations to thin or densify a list in place. A list or grid has a
 * single Spin cursor, so two walks over the same object at once disturb each other.
 */
#include "VUZ/Structures/PointSet/PointList/VUZ_PointList.h"

#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Solvers/VUZ_Random.h"
#include "VUZ/Structures/PointSet/ParametricSection.h"
#include "VUZ/Structures/PointSet/VUZ_PointSet_Section.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"
#include "platform/file/file_write.h"

#include <sstream>
#include <utility>

namespace VUZ {

namespace {

float SquaredGap(const CPoint3f& a, const CPoint3f& b) { return static_cast<float>(DistanceSquared(a, b)); }

} // namespace

CPointList_Vector::CPointList_Vector(int n) : m_num_elements(n), m_pElements(nullptr)
{
    Alloc1D(m_pElements, n);
    // The elements are chained through m_pNext so that GetFreeElement can take the whole block as
    // its free list.
    for (int i = 0; i < n; ++i) {
        CPointList_Element& e = m_pElements[i];
        e.m_anchor_port = e.m_anchor_star = false;
        e.m_pPrev = e.m_pPort = e.m_pStar = nullptr;
        e.m_pNext = i + 1 < n ? &m_pElements[i + 1] : nullptr;
    }
}

CPointList_Vector::~CPointList_Vector()
{
    if (m_pElements)
        Free1D(m_pElements);
}

CPointList::CPointList()
    : m_mem_step(100), m_num_vectors(0), m_num_points(0), m_max_vectors(0), m_vector_step(100), m_pVectors(nullptr),
      m_pFirst(nullptr), m_pLast(nullptr), m_pFree(nullptr), m_pSpin(nullptr), m_pPrevList(nullptr),
      m_pNextList(nullptr){VUZ_FRAME_BEGIN("VUZ::CPointList::CPointList") VUZ_FRAME_END}

      CPointList::~CPointList()
{
    VUZ_FRAME_TRACE("VUZ::CPointList::~CPointList")
    for (int i = 0; i < m_num_vectors; ++i)
        delete m_pVectors[i];
    if (m_pVectors)
        Free1D(m_pVectors);
}

// With the constructor's steps, a block holds 100 elements, so the 101st point without any
// deletion brings a second block. The returned element's m_pNext still points into the free list
// until Link overwrites it.
CPointList_Element* CPointList::GetFreeElement()
{
    if (!m_pFree) {
        if (!m_pVectors) {
            Alloc1D(m_pVectors, m_vector_step);
            m_max_vectors = m_vector_step;
        } else if (m_num_vectors == m_max_vectors) {
            // Only the table of block pointers is copied. The elements stay where they are, so
            // pointers to them survive the growth.
            CPointList_Vector** table = nullptr;
            Alloc1D(table, m_max_vectors + m_vector_step);
            for (int i = 0; i < m_num_vectors; ++i)
                table[i] = m_pVectors[i];
            Free1D(m_pVectors);
            m_pVectors = table;
            m_max_vectors += m_vector_step;
        }
        CPointList_Vector* block = new CPointList_Vector(m_mem_step);
        m_pVectors[m_num_vectors++] = block;
        m_pFree = block->m_pElements;
    }
    CPointList_Element* e = m_pFree;
    m_pFree = e->m_pNext;
    return e;
}

// A null prev or next marks that end of the list; in an empty list both are null and e becomes
// first and last at once.
CPointList_Element* CPointList::Link(const CPoint3f& p, CPointList_Element* prev, CPointList_Element* next)
{
    CPointList_Element* e = GetFreeElement();
    e->m_point = p;
    e->m_pPrev = prev;
    e->m_pNext = next;
    if (prev)
        prev->m_pNext = e;
    else
        m_pFirst = e;
    if (next)
        next->m_pPrev = e;
    else
        m_pLast = e;
    ++m_num_points;
    return e;
}

CPointList_Element* CPointList::PushBack(const CPoint3f& p) { return Link(p, m_pLast, nullptr); }

CPointList_Element* CPointList::PushFront(const CPoint3f& p) { return Link(p, nullptr, m_pFirst); }

CPointList_Element* CPointList::InsertAfter(const CPoint3f& p, CPointList_Element* at)
{
    return at ? Link(p, at, at->m_pNext) : nullptr;
}

CPointList_Element* CPointList::InsertBefore(const CPoint3f& p, CPointList_Element* at)
{
    return at ? Link(p, at->m_pPrev, at) : nullptr;
}

// Returns the following element so that a loop can carry on. The deleted one goes to the head of
// the free list and is the first to be reused, so pointers to it must not be kept.
CPointList_Element* CPointList::Delete(CPointList_Element* e)
{
    if (!e)
        return nullptr;
    CPointList_Element* next = e->m_pNext;
    CPointList_Element* prev = e->m_pPrev;
    if (prev)
        prev->m_pNext = next;
    else
        m_pFirst = next;
    if (next)
        next->m_pPrev = prev;
    else
        m_pLast = prev;
    e->m_pPrev = nullptr;
    e->m_pNext = m_pFree;
    m_pFree = e;
    --m_num_points;
    return next;
}

void CPointList::Clear()
{
    if (!m_pFirst)
        return;
    // Splices the whole chain in front of the free list in one step, whatever its length; the
    // blocks stay allocated for later points.
    m_pLast->m_pNext = m_pFree;
    m_pFree = m_pFirst;
    m_pFirst = m_pLast = nullptr;
    m_num_points = 0;
}

// Gives A, B, C, A, ... for a list of three: handing out the last element sets the cursor to null,
// which means start at the first. It never signals the end of a round, so callers count the steps.
CPointList_Element* CPointList::Spin()
{
    if (!m_pFirst)
        return nullptr;
    CPointList_Element* e = m_pSpin ? m_pSpin->m_pNext : m_pFirst;
    if (!e) // the cursor's element was taken out of the list's end
        e = m_pFirst;
    m_pSpin = e == m_pLast ? nullptr : e;
    return e;
}

// Removes points closer than distance to the last one kept. Points at x = 0, 1, 2, 3, 4 with
// distance 2 leave 0, 2, 4. The first and last points always stay, even if the last gap is then
// too short.
void CPointList::CheckMaxDist(float distance)
{
    VUZ_FRAME_BEGIN("VUZ::CPointList::CheckMaxDist")
    if (m_num_points < 3)
        return;
    const float limit = distance * distance;
    CPointList_Element* prev = m_pFirst;
    CPointList_Element* cur = prev->m_pNext;
    while (cur) {
        if (SquaredGap(prev->m_point, cur->m_point) >= limit) {
            prev = cur;
            cur = cur->m_pNext;
        } else if (cur == m_pLast) {
            break;
        } else {
            cur = Delete(cur);
        }
    }
    VUZ_FRAME_END
}

// Fills gaps longer than distance: a gap of 5 with distance 2 gets two points, 5/3 apart. cur is
// fixed before the insertions, so new points are not examined themselves.
void CPointList::CheckMinDist(float distance)
{
    VUZ_FRAME_BEGIN("VUZ::CPointList::CheckMinDist")
    if (m_num_points < 2)
        return;
    const float limit = distance * distance;
    CPointSet_Section fill;
    CPointList_Element* prev = m_pFirst;
    CPointList_Element* cur = prev->m_pNext;
    while (cur) {
        if (SquaredGap(prev->m_point, cur->m_point) > limit) {
            CPoint3f a = prev->m_point, b = cur->m_point;
            // CalcInFillPoints leaves the section untouched when there is nothing to fill, so it
            // is emptied first; otherwise the previous gap's points could be inserted again.
            fill.CheckSpace(0, PTS_DATA_PTS);
            CalcInFillPoints(a, b, distance, &fill);
            CPointList_Element* at = prev;
            for (int i = 0; i < fill.GetNumPts(); ++i)
                at = InsertAfter(fill.get_Pts(i), at);
        }
        prev = cur;
        cur = cur->m_pNext;
    }
    VUZ_FRAME_END
}

void CPointList::DeleteRandom(int n)
{
    VUZ_FRAME_BEGIN("VUZ::CPointList::DeleteRandom")
    for (int k = 0; k < n && m_num_points > 0; ++k) {
        const int r = CRandom::GetRandomInt(0, m_num_points - 1);
        // From a reset cursor, r calls pass over elements 0 to r - 1 and the next call gives
        // element r.
        ResetSpin();
        for (int i = 0; i < r; ++i)
            Spin();
        Delete(Spin());
    }
    ResetSpin();
    VUZ_FRAME_END
}

void CPointList::DebugList()
{
    ResetSpin();
    std::ostringstream out;
    out << "m_num_points = " << m_num_points << '\n';
    out << "m_pFirst = " << static_cast<const void*>(m_pFirst) << '\n';
    for (int i = 0; i < m_num_points; ++i) {
        const CPointList_Element* e = Spin();
        out << static_cast<const void*>(e->m_pPrev) << ' ' << static_cast<const void*>(e) << ' '
            << static_cast<const void*>(e->m_pNext) << '\n';
    }
    out << "m_pLast = " << static_cast<const void*>(m_pLast) << '\n';
    platform::file::WriteWholeFile("debug.txt", out.str());
    ResetSpin();
}

// ---- CPointGrid ----

CPointGrid::CPointGrid()
    : m_num_lists(0), m_pFirst(nullptr), m_pLast(nullptr),
      m_pSpin(nullptr){VUZ_FRAME_BEGIN("VUZ::CPointGrid::CPointGrid") VUZ_FRAME_END}

      CPointGrid::~CPointGrid()
{
    VUZ_FRAME_TRACE("VUZ::CPointGrid::~CPointGrid")
    while (m_pFirst)
        Delete(m_pFirst);
}

int CPointGrid::Count() const
{
    VUZ_FRAME_BEGIN("VUZ::CPointGrid::Count")
    return m_num_lists;
    VUZ_FRAME_END
}

// The grid owns the new list and deletes it in Delete or its destructor.
CPointList* CPointGrid::NewList()
{
    VUZ_FRAME_BEGIN("VUZ::CPointGrid::NewList")
    CPointList* list = new CPointList;
    list->m_pPrevList = m_pLast;
    if (m_pLast)
        m_pLast->m_pNextList = list;
    else
        m_pFirst = list;
    m_pLast = list;
    ++m_num_lists;
    return list;
    VUZ_FRAME_END
}

void CPointGrid::Delete(CPointList* list)
{
    VUZ_FRAME_BEGIN("VUZ::CPointGrid::Delete")
    if (!list)
        return;
    if (list->m_pPrevList)
        list->m_pPrevList->m_pNextList = list->m_pNextList;
    else
        m_pFirst = list->m_pNextList;
    if (list->m_pNextList)
        list->m_pNextList->m_pPrevList = list->m_pPrevList;
    else
        m_pLast = list->m_pPrevList;
    // Stepping back lets the next Spin give the list after the deleted one; if the first list
    // goes, the null cursor starts at the new first.
    if (m_pSpin == list) // a cursor on a deleted list would dangle
        m_pSpin = list->m_pPrevList;
    delete list;
    --m_num_lists;
    VUZ_FRAME_END
}

void CPointGrid::ResetSpin()
{
    VUZ_FRAME_BEGIN("VUZ::CPointGrid::ResetSpin")
    m_pSpin = nullptr;
    VUZ_FRAME_END
}

CPointList* CPointGrid::Spin()
{
    VUZ_FRAME_BEGIN("VUZ::CPointGrid::Spin")
    if (!m_pFirst)
        return nullptr;
    CPointList* list = m_pSpin ? m_pSpin->m_pNextList : m_pFirst;
    if (!list)
        list = m_pFirst;
    m_pSpin = list == m_pLast ? nullptr : list;
    return list;
    VUZ_FRAME_END
}

// Two null pointers start the walk. Lists A, B, C give (A, B), (B, C), (C, null), (null, null),
// and one more call starts over, so the caller has to stop in time. The position lives in the
// arguments, independent of Spin.
void CPointGrid::GetNextPair(CPointList** first, CPointList** second)
{
    VUZ_FRAME_BEGIN("VUZ::CPointGrid::GetNextPair")
    if (!*first && !*second) {
        *first = m_pFirst;
        *second = m_pFirst ? m_pFirst->m_pNextList : nullptr;
        return;
    }
    *first = *first ? (*first)->m_pNextList : nullptr;
    *second = *first ? (*first)->m_pNextList : nullptr;
    VUZ_FRAME_END
}

// ---- CPointGrid_Element ----

CPointGrid_Element::CPointGrid_Element()
    : m_first_value(1), m_second_value(0), m_point(1e9f, 1e9f, 1e9f), m_pTop(nullptr), m_pBottom(nullptr),
      m_pLeft(nullptr), m_pRight(nullptr)
{}

int CPointGrid_Element::GetNumNeighbours() const
{
    return (m_pTop != nullptr) + (m_pBottom != nullptr) + (m_pLeft != nullptr) + (m_pRight != nullptr);
}

// One step moves left to top, top to right, right to bottom and bottom to left; four steps restore
// the start. Only this element's links turn, not those its neighbours hold to it.
void CPointGrid_Element::RotateCW(int n)
{
    for (int i = 0; i < n; ++i) {
        CPointGrid_Element* top = m_pTop;
        m_pTop = m_pLeft;
        m_pLeft = m_pBottom;
        m_pBottom = m_pRight;
        m_pRight = top;
    }
}

void CPointGrid_Element::RotateCCW(int n)
{
    for (int i = 0; i < n; ++i) {
        CPointGrid_Element* top = m_pTop;
        m_pTop = m_pRight;
        m_pRight = m_pBottom;
        m_pBottom = m_pLeft;
        m_pLeft = top;
    }
}

void CPointGrid_Element::MirrorTB() { std::swap(m_pTop, m_pBottom); }

void CPointGrid_Element::MirrorLR() { std::swap(m_pLeft, m_pRight); }

} // namespace VUZ
