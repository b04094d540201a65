/*
 * Implements a triangle's links, its one-triangle geometry, two walks over neighbour links, and
 * the change between pointers and indices. Corner writes here go through SetCorner, which tells
 * the array holding the record, except in the raw conversions; neighbour writes tell nobody. Both
 * walks keep an explicit stack and use m_bFlag as an on-path mark, cleared on entry and set again
 * on leaving. Neighbours whose flag is clear beforehand are not entered, and two walks over the
 * same triangles must not overlap. Walks and geometry need pointer form.
 */
#include "VUZ/Structures/Triangulation/VUZ_Triangle.h"

#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Geometry/VUZ_TriangleMeasures.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Structures/Triangulation/VUZ_TriangleArrays.h"

#include <cmath>
#include <cstddef>
#include <ostream>
#include <vector>

template class VUZ::CZPK_Array_Base<VUZ::CTriangle>;
template class VUZ::CZPK_Array<VUZ::CTriangle>;
template class VUZ::XLinkStore<intptr_t, VUZ::CZPK_Array<VUZ::CTriangle>*>;
template class VUZ::CZPK_RangeRecord<VUZ::CTriangle>;
template class VUZ::CZPK_Array_Internal<VUZ::CTriangle>;
template class VUZ::CZPK_Array_Base<VUZ::CPointEx>;
template class VUZ::CZPK_Array<VUZ::CPointEx>;
template class VUZ::XLinkStore<intptr_t, VUZ::CZPK_Array<VUZ::CPointEx>*>;
template class VUZ::CZPK_RangeRecord<VUZ::CPointEx>;
template class VUZ::CZPK_Array_Internal<VUZ::CPointEx>;

namespace VUZ {

namespace {

const CPoint3f& Marker()
{
    static const CPoint3f marker(1.0e12f, 1.0e12f, 1.0e12f);
    return marker;
}

[[noreturn]] void ThrowIndex(const char* function, long line)
{
    detail::ThrowParam(ZPK_PARAMETER_OUT_OF_RANGE, function, "ind", "Parameter out of range", VUZ_SOURCE_FILE, line,
                       VUZ_SOURCE_STAMP);
}

// Explicit stack of the neighbour walks: meshes of millions of triangles make paths far deeper
// than a thread's stack allows for recursion.
template <class Frame>
class WalkStack {
public:
    void Push(const Frame& f)
    {
        if (m_size < kInline)
            m_inline[m_size] = f;
        else
            m_more.push_back(f);
        ++m_size;
    }
    // The first 48 frames lie inline, so frame 49 is the first in the vector. A reference from
    // here is good only until the next Push or Pop, as the vector may move its frames. The stack
    // must not be empty.
    Frame& Top() { return m_size <= kInline ? m_inline[m_size - 1] : m_more.back(); }
    void Pop()
    {
        if (m_size > kInline)
            m_more.pop_back();
        --m_size;
    }
    bool Empty() const { return m_size == 0; }

private:
    static constexpr std::size_t kInline = 48;
    Frame m_inline[kInline];
    std::vector<Frame> m_more;
    std::size_t m_size = 0;
};

// Works on byte addresses: a corner 36 bytes past the start, at 12 bytes a point, gives index 3.
// Null gives -1, because 0 is the index of the first element.
intptr_t IndexOf(const void* p, const void* start, std::size_t size)
{
    if (!p)
        return -1;
    return (reinterpret_cast<intptr_t>(p) - reinterpret_cast<intptr_t>(start)) / static_cast<intptr_t>(size);
}

template <class T>
T* FromIndex(const void* field, T* start)
{
    const intptr_t i = reinterpret_cast<intptr_t>(field);
    return i == -1 ? nullptr : start + i;
}

// Keeps the number in the pointer's own bits; such a pointer must not be followed.
template <class T>
T* AsIndex(intptr_t i)
{
    return reinterpret_cast<T*>(i);
}

} // namespace

CPoint3f* CTriangle::SetCorner(int i, CPoint3f* p)
{
    // Looked up before the store: the notice goes to the array that held the record when it changed.
    CZPK_Array<CTriangle>* holder = CZPK_Array_Internal<CTriangle>::m_searchSet.GetInRangeArray(
        reinterpret_cast<intptr_t>(this));
    m_pt[i] = p;
    if (holder)
        static_cast<CZPK_Array_Internal<CTriangle>*>(holder)->SetModified();
    return p;
}

CPoint3f* CTriangle::get_pt(int i) const
{
    // The cast turns a negative index into a large one, so a single comparison refuses both sides.
    if (static_cast<unsigned>(i) >= 3u)
        ThrowIndex("VUZ::CTriangle::get_pt", __LINE__);
    return m_pt[i];
}

CPoint3f* CTriangle::set_pt(int i, CPoint3f* p)
{
    if (static_cast<unsigned>(i) >= 3u)
        ThrowIndex("VUZ::CTriangle::set_pt", __LINE__);
    return SetCorner(i, p);
}

CTriangle* CTriangle::get_t(int i) const
{
    if (static_cast<unsigned>(i) >= 3u)
        ThrowIndex("VUZ::CTriangle::get_t", __LINE__);
    return m_t[i];
}

CTriangle* CTriangle::set_t(int i, CTriangle* t)
{
    if (static_cast<unsigned>(i) >= 3u)
        ThrowIndex("VUZ::CTriangle::set_t", __LINE__);
    return m_t[i] = t;
}

CPoint3f CTriangle::ComputeNormal() const
{
    // Only a warning: the normal is still computed from the repeated corner.
    if (HasRepeatedCorner())
        Output.Warning("Bad triangle in triangulation");
    return ComputeNormalQuietly();
}

CPoint3f CTriangle::ComputeNormalQuietly() const
{
    if (!m_pt[0] || !m_pt[1] || !m_pt[2])
        return Marker();
    return CVectorOps::GetVectorNormal(*m_pt[0], *m_pt[1], *m_pt[2]);
}

bool CTriangle::HasRepeatedCorner() const
{
    return m_pt[0] && m_pt[1] && m_pt[2] && (m_pt[0] == m_pt[1] || m_pt[1] == m_pt[2] || m_pt[2] == m_pt[0]);
}

CPoint3f CTriangle::ComputeCentreOfMass() const
{
    if (!m_pt[0] || !m_pt[1] || !m_pt[2])
        return Marker();
    return tri_measure::AsPoint(tri_measure::Centre(*m_pt[0], *m_pt[1], *m_pt[2]));
}

void CTriangle::SwitchNormal()
{
    CPoint3f* first = m_pt[0];
    set_pt1(m_pt[2]);
    set_pt3(first);
    // With corners A, B, C turned into C, B, A, the first edge is now C-B, which t2 lay across,
    // and the second B-A, which t1 lay across. The edge between A and C keeps t3.
    CTriangle* t = m_t[0];
    m_t[0] = m_t[1];
    m_t[1] = t;
}

// Depth 0 labels this triangle alone, depth 1 also its neighbours. The flag marks only the current
// path, so a triangle can be met again by another route unless newType equals stopType, which
// closes it once labelled.
void CTriangle::SetTriangleType(int depth, int newType, int stopType)
{
    if (m_type == stopType)
        return;
    struct Frame {
        CTriangle* tri;
        long long depth; // below 0 never reaches 0: unlimited
        int next;
    };
    WalkStack<Frame> stack;
    m_bFlag = false;
    m_type = newType;
    stack.Push({this, depth, 0});
    while (!stack.Empty()) {
        Frame& f = stack.Top();
        if (f.depth == 0 || f.next > 2) {
            f.tri->m_bFlag = true;
            stack.Pop();
            continue;
        }
        CTriangle* n = f.tri->m_t[f.next++];
        if (!n || !n->m_bFlag || n->m_type == stopType)
            continue;
        const long long d = f.depth - 1;
        n->m_bFlag = false;
        n->m_type = newType;
        stack.Push({n, d, 0});
    }
}

// absDist is an input as well: the caller starts it with the largest distance to accept, and no
// result is written when this triangle lies farther away.
void CTriangle::RecurseToClosestTriangle(const CPoint3f& p, double* signedDist, double* absDist, const CTriangle** best,
                                         bool sameType) const
{
    struct Frame {
        const CTriangle* tri;
        int next;
    };
    // Measures t; true when it is at least as near as the best so far (and became the best).
    auto enter = [&](const CTriangle* t) {
        t->m_bFlag = false;
        const double d = CDistance::PointToTriangle(p, *t, nullptr, nullptr);
        const double a = std::fabs(d);
        // Equal distance goes on, so a walk can cross triangles that share the nearest point: with
        // absDist at 2.0, a triangle at 2.0 is entered and one at 2.5 is not. The negated form
        // refuses NaN too.
        if (!(a <= *absDist)) {
            t->m_bFlag = true;
            return false;
        }
        *signedDist = d;
        *absDist = a;
        *best = t;
        return true;
    };
    if (!enter(this))
        return;
    WalkStack<Frame> stack;
    stack.Push({this, 0});
    while (!stack.Empty()) {
        Frame& f = stack.Top();
        if (f.next > 2) {
            f.tri->m_bFlag = true;
            stack.Pop();
            continue;
        }
        const CTriangle* n = f.tri->m_t[f.next++];
        if (!n || !n->m_bFlag || (sameType && n->m_type != f.tri->m_type))
            continue;
        if (enter(n))
            stack.Push({n, 0});
    }
}

void CTriangle::RecurseToClosestTriangle(const CPoint3f& p, double& signedDist, double& absDist, CTriangle*& best,
                                         bool sameType)
{
    // Starts from best, so that the caller's value survives when no triangle is near enough.
    const CTriangle* b = best;
    RecurseToClosestTriangle(p, &signedDist, &absDist, &b, sameType);
    best = const_cast<CTriangle*>(b);
}

void CTriangle::ConvertPointersToIndex(const CPoint3f* pts, const CTriangle* tris)
{
    for (int i = 0; i < 3; ++i)
        SetCorner(i, AsIndex<CPoint3f>(IndexOf(m_pt[i], pts, sizeof(CPoint3f))));
    for (int i = 0; i < 3; ++i)
        m_t[i] = AsIndex<CTriangle>(IndexOf(m_t[i], tris, sizeof(CTriangle)));
}

void CTriangle::ConvertIndexToPointers(CPoint3f* pts, CTriangle* tris)
{
    // A converted record without neighbours holds -1 three times, so three zeros are taken for a
    // record never converted.
    if (!m_t[0] && !m_t[1] && !m_t[2])
        return;
    for (int i = 0; i < 3; ++i)
        SetCorner(i, FromIndex(m_pt[i], pts));
    for (int i = 0; i < 3; ++i)
        m_t[i] = FromIndex(m_t[i], tris);
}

void CTriangle::RawConvertPointersToIndex(const CPoint3f* pts, const CTriangle* tris)
{
    for (int i = 0; i < 3; ++i) {
        m_pt[i] = AsIndex<CPoint3f>(IndexOf(m_pt[i], pts, sizeof(CPoint3f)));
        m_t[i] = AsIndex<CTriangle>(IndexOf(m_t[i], tris, sizeof(CTriangle)));
    }
}

void CTriangle::RawConvertIndexToPointers(CPoint3f* pts, CTriangle* tris)
{
    // No test for fresh records here: their zeros would come out as the first point and the first
    // triangle.
    for (int i = 0; i < 3; ++i) {
        m_pt[i] = FromIndex(m_pt[i], pts);
        m_t[i] = FromIndex(m_t[i], tris);
    }
}

std::ostream& operator<<(std::ostream& os, const CTriangle& t)
{
    for (int i = 0; i < 3; ++i) {
        const CPoint3f& p = *t.m_pt[i];
        if (i)
            os << ' ';
        os << p.x << ' ' << p.y << ' ' << p.z;
    }
    return os;
}

} // namespace VUZ
