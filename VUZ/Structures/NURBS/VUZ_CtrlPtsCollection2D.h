// The control net of a NURBS surface: a tracked array of U x V homogeneous control points, point
// (u, v) at element u + U * v (the U index runs fastest).
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_ValueArrays.h"

#include <cstdint>

namespace VUZ {

class VUZ_API CCtrlPtsCollection2D : public CZPK_Array_Internal<CCtrlPoint> {
    using Points = CZPK_Array_Internal<CCtrlPoint>;

public:
    CCtrlPtsCollection2D() noexcept : m_iNumU(0), m_iNumV(0) {}
    // Points and both counts; callbacks stay with their owner.
    CCtrlPtsCollection2D(const CCtrlPtsCollection2D& other)
        : Points(other), m_iNumU(other.m_iNumU), m_iNumV(other.m_iNumV)
    {}
    CCtrlPtsCollection2D& operator=(const CCtrlPtsCollection2D& other);
    ~CCtrlPtsCollection2D() override;

    // Empty array, block released, U = V = 0.
    void Reset();
    // Same dimensions: nothing changes. Otherwise all points are replaced by u * v default points.
    // A negative size, or a net of more than 2^31 - 1 points, throws ZPK_INDEX_OUT_OF_RANGE with nothing changed.
    void CheckSpace(int u, int v);
    using Points::CheckSpace;

    // Point (u, v): u outside 0 ... U - 1 gives ZPK_PARAMETER_OUT_OF_RANGE "u_index", then v outside 0 ... V - 1
    // ZPK_PARAMETER_OUT_OF_RANGE "v_index".
    CCtrlPoint& operator()(int u, int v);
    const CCtrlPoint& operator()(int u, int v) const;

    int GetNumPtsU() const noexcept { return m_iNumU; }
    int GetNumPtsV() const noexcept { return m_iNumV; }
    // Capacity times the size of a control point, plus this object.
    int64_t GetAllocatedSize() const noexcept;

private:
    [[noreturn]] static void ThrowIndex(const char* parameter, long line);

    int32_t m_iNumU;
    int32_t m_iNumV;
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CCtrlPtsCollection2D, "class VUZ::CCtrlPtsCollection2D")
