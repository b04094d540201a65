// The data of a NURBS curve: closed, non-rational and periodic flags, homogeneous control points
// (x, y, z stored multiplied by the weight w) and the knot vector with the order (-1 while unset).
// A sized curve has number of knots = number of control points + order.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Structures/NURBS/VUZ_NURBS_KnotVector.h"
#include "VUZ/Structures/NURBS/VUZ_NURBS_Record.h"
#include "VUZ/Types/VUZ_ValueArrays.h"

namespace VUZ {

namespace detail {
// Tolerance from the control polygon: maxDeviation × smallest weight / (farthest point from the origin + 1).
VUZ_API float ControlPointTolerance(const CZPK_Array<CCtrlPoint>& pts, float maxDeviation);
} // namespace detail

class CNURBS_Curve_Base;
extern template class VUZ_API CNURBS_Record<CNURBS_Curve_Base>;

class VUZ_API CNURBS_Curve_Base : public CNURBS_Record<CNURBS_Curve_Base> {
public:
    CNURBS_Curve_Base();
    // In no list and on no layer.
    explicit CNURBS_Curve_Base(void*);
    // Real-entity part, flags, control points and knots with the order; callbacks stay behind.
    CNURBS_Curve_Base(const CNURBS_Curve_Base& other);
    CNURBS_Curve_Base& operator=(const CNURBS_Curve_Base& other);
    ~CNURBS_Curve_Base() override;

    // Unsized again: no control points or knots, order -1, flags false.
    void Reset();

    bool IsClosed() const { return m_bClosed; }
    void SetClosed(bool closed) { m_bClosed = closed; }
    bool IsNonRational() const { return m_bNonRational; }
    void SetNonRational(bool nonRational) { m_bNonRational = nonRational; }
    bool IsPeriodic() const { return m_bPeriodic; }
    void SetPeriodic(bool periodic) { m_bPeriodic = periodic; }

    int GetOrder() const { return m_Knots.GetOrder(); }
    int GetDegree() const { return m_Knots.GetDegree(); }
    int GetNumKnots() const { return m_Knots.Count(); }
    int GetNumCtrl() const { return m_Knots.GetNumCtrl(); }
    int GetUpperIndex() const { return m_Knots.GetNumCtrl() - 1; }
    int GetNumKnotSpans() const { return m_Knots.GetNumKnotSpans(); }
    double GetStartU() const { return m_Knots.GetStart(); }
    double GetEndU() const { return m_Knots.GetEnd(); }
    double GetRangeU() const { return m_Knots.GetRange(); }

    CCtrlPoint* get_CtrlPts() { return m_CtrlPts.Count() ? m_CtrlPts.GetArray() : nullptr; }
    const CCtrlPoint* get_CtrlPts() const { return m_CtrlPts.Count() ? m_CtrlPts.GetArray() : nullptr; }
    CCtrlPoint& get_CtrlPts(int i) { return m_CtrlPts[i]; }
    const CCtrlPoint& get_CtrlPts(int i) const { return m_CtrlPts[i]; }
    CCtrlPoint& set_CtrlPts(int i, const CCtrlPoint& p) { return m_CtrlPts[i] = p; }

    // Knot i (checked); the setter tells the knot vector's owner.
    const double* get_Knots() const { return m_Knots.Count() ? m_Knots.GetArray() : nullptr; }
    double get_Knots(int i) const { return m_Knots[i]; }
    void set_Knots(int i, double value) { m_Knots.Set(i, value); }

    CZPK_Array_Internal<CCtrlPoint>& GetCtrlPtArray() { return m_CtrlPts; }
    const CZPK_Array_Internal<CCtrlPoint>& GetCtrlPtArray() const { return m_CtrlPts; }
    CNURBS_KnotVector& GetKnotVector() { return m_Knots; }
    const CNURBS_KnotVector& GetKnotVector() const { return m_Knots; }

    // No knots: ZPK_GEOMETRY_UNHANDLED "This is an invalid curve".
    void Validate() const;
    // Sets the order and numCtrl control points (existing ones kept); a knot count that changes
    // gets the clamped uniform vector on [0, 1]. numCtrl >= order >= 1, counts within 32 bits,
    // else ZPK_INDEX_OUT_OF_RANGE with nothing changed. An unset order with knots present only warns.
    void CheckSpace(unsigned numCtrl, unsigned order);
    // Maximum deviation x smallest weight / (largest distance of a control point from the origin + 1).
    float CalculateTolerance() const;
    int GetApproxSize() const override;

private:
    void Init();
    void Free();

    bool m_bClosed;
    bool m_bNonRational;
    bool m_bPeriodic;
    CZPK_Array_Internal<CCtrlPoint> m_CtrlPts;
    CNURBS_KnotVector m_Knots;
};

// The clamped uniform knot vector of numCtrl points on [0, 1] in float precision, into knots.
VUZ_API void FillClampedUniformKnots(CNURBS_KnotVector& knots, int numCtrl, int order);

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CNURBS_Curve_Base, "class VUZ::CNURBS_Curve_Base")
