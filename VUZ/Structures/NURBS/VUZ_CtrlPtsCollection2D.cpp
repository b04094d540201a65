/*
 * Lays a two-dimensional net over a flat array, with the two counts kept beside the points to turn
 * (u, v) into an element index. Assignment, reset and two-dimensional resizing update points and
 * counts together, since a stale U count would make the accessors pick the wrong element.
 */
#include "VUZ/Structures/NURBS/VUZ_CtrlPtsCollection2D.h"

#include "VUZ/Misc/VUZ_Exception.h"

#include <climits>

namespace VUZ {

CCtrlPtsCollection2D& CCtrlPtsCollection2D::operator=(const CCtrlPtsCollection2D& other)
{
    if (this != &other) {
        Points::operator=(other);
        m_iNumU = other.m_iNumU;
        m_iNumV = other.m_iNumV;
    }
    return *this;
}

CCtrlPtsCollection2D::~CCtrlPtsCollection2D() = default;

void CCtrlPtsCollection2D::Reset()
{
    Points::Reset();
    m_iNumU = 0;
    m_iNumV = 0;
}

void CCtrlPtsCollection2D::CheckSpace(int u, int v)
{
    if (u == m_iNumU && v == m_iNumV)
        return;
    // Checked before anything changes: a refused size keeps the net.
    if (u < 0 || v < 0 || static_cast<int64_t>(u) * v > INT_MAX)
        VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, "VUZ::CCtrlPtsCollection2D::CheckSpace");
    // Old points are not carried over, because under another U count the same element is another
    // point: element 5 is (1, 1) for U = 4 but (2, 1) for U = 3.
    Points::Reset();
    Points::CheckSpace(u * v);
    m_iNumU = u;
    m_iNumV = v;
}

void CCtrlPtsCollection2D::ThrowIndex(const char* parameter, long line)
{
    throw CZPK_Exception(
        ZPK_PARAMETER_OUT_OF_RANGE, CZPK_String(parameter), CZPK_String("Parameter out of range"),
        GetVUZExceptionLocation("VUZ::CCtrlPtsCollection2D::operator ()", VUZ_SOURCE_FILE, line, VUZ_SOURCE_STAMP));
}

CCtrlPoint& CCtrlPtsCollection2D::operator()(int u, int v)
{
    // The array's own bounds cannot replace this check: with U = 4 and V = 2, (4, 0) would give
    // element 4, which exists but is point (0, 1).
    if (u < 0 || u >= m_iNumU)
        ThrowIndex("u_index", __LINE__);
    if (v < 0 || v >= m_iNumV)
        ThrowIndex("v_index", __LINE__);
    return CZPK_Array<CCtrlPoint>::operator[](u + m_iNumU * v);
}

const CCtrlPoint& CCtrlPtsCollection2D::operator()(int u, int v) const
{
    if (u < 0 || u >= m_iNumU)
        ThrowIndex("u_index", __LINE__);
    if (v < 0 || v >= m_iNumV)
        ThrowIndex("v_index", __LINE__);
    return CZPK_Array<CCtrlPoint>::operator[](u + m_iNumU * v);
}

int64_t CCtrlPtsCollection2D::GetAllocatedSize() const noexcept
{
    return Points::GetAllocatedSize() + static_cast<int64_t>(sizeof(*this));
}

} // namespace VUZ
