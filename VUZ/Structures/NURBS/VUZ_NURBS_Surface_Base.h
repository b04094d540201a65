// The data of a NURBS surface: closed, periodic and non-rational flags, the five shape parameters
// of the surface fitting with their presets, the U x V control net, one knot vector per direction
// (orders -1 while unset) and two switches of the surface operations.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Structures/NURBS/VUZ_CtrlPtsCollection2D.h"
#include "VUZ/Structures/NURBS/VUZ_NURBS_KnotVector.h"
#include "VUZ/Structures/NURBS/VUZ_NURBS_Record.h"

namespace VUZ {

class CNURBS_Surface_Base;
extern template class VUZ_API CNURBS_Record<CNURBS_Surface_Base>;

class VUZ_API CNURBS_Surface_Base : public CNURBS_Record<CNURBS_Surface_Base> {
public:
    CNURBS_Surface_Base();
    // In no list and on no layer.
    explicit CNURBS_Surface_Base(void*);
    // Real-entity part and every member; callbacks stay behind.
    CNURBS_Surface_Base(const CNURBS_Surface_Base& other);
    CNURBS_Surface_Base& operator=(const CNURBS_Surface_Base& other);
    ~CNURBS_Surface_Base() override;

    // Unsized again, fit type 1.
    void Reset();

    bool IsClosedU() const { return m_bClosedU; }
    void SetClosedU(bool b) { m_bClosedU = b; }
    bool IsClosedV() const { return m_bClosedV; }
    void SetClosedV(bool b) { m_bClosedV = b; }
    bool IsNonRational() const { return m_bNonRational; }
    void SetNonRational(bool b) { m_bNonRational = b; }
    bool IsPeriodicInU() const { return m_bPeriodicU; }
    void SetPeriodicInU(bool b) { m_bPeriodicU = b; }
    bool IsPeriodicInV() const { return m_bPeriodicV; }
    void SetPeriodicInV(bool b) { m_bPeriodicV = b; }
    // Toggled by the normal flip; evaluation and rendering reverse the normal while set.
    bool IsNormalsReversed() const { return m_bNormalsReversed; }
    void SetNormalsReversed(bool b) { m_bNormalsReversed = b; }
    // Clamped (true) or free boundary control points in smoothing and projection.
    bool IsFitEdgeClamp() const { return m_bFitEdgeClamp; }
    void SetFitEdgeClamp(bool b) { m_bFitEdgeClamp = b; }

    // Shape parameters: floats in, doubles kept. Alpha and Beta weight the surface fitting.
    void SetAlpha(float a) { m_dAlpha = a; }
    double GetAlpha() const { return m_dAlpha; }
    void SetBeta(float b) { m_dBeta = b; }
    double GetBeta() const { return m_dBeta; }
    void SetGamma(float g) { m_dGamma = g; }
    double GetGamma() const { return m_dGamma; }
    void SetDelta(float d) { m_dDelta = d; }
    double GetDelta() const { return m_dDelta; }
    void SetOmega(float o) { m_dOmega = o; }
    double GetOmega() const { return m_dOmega; }
    // Presets 0 ... 5; any other value changes nothing.
    void SetFitType(int type);
    void SetFitType00() { SetFitType(0); }
    void SetFitType01() { SetFitType(1); }
    void SetFitType02() { SetFitType(2); }
    void SetFitType03() { SetFitType(3); }
    void SetFitType04() { SetFitType(4); }
    void SetFitType05() { SetFitType(5); }

    // ---- control net ----
    CCtrlPoint* get_CtrlPts() { return m_CtrlPts.Count() ? m_CtrlPts.GetArray() : nullptr; }
    const CCtrlPoint* get_CtrlPts() const { return m_CtrlPts.Count() ? m_CtrlPts.GetArray() : nullptr; }
    CCtrlPoint& get_CtrlPts(int u, int v) { return m_CtrlPts(u, v); }
    const CCtrlPoint& get_CtrlPts(int u, int v) const { return m_CtrlPts(u, v); }
    CCtrlPoint& set_CtrlPts(int u, int v, CCtrlPoint p) { return m_CtrlPts(u, v) = p; }
    int GetNumCtrl() const { return m_CtrlPts.Count(); }
    int GetNumCtrlU() const { return m_CtrlPts.GetNumPtsU(); }
    int GetNumCtrlV() const { return m_CtrlPts.GetNumPtsV(); }
    int GetUpperIndexU() const { return m_CtrlPts.GetNumPtsU() - 1; }
    int GetUpperIndexV() const { return m_CtrlPts.GetNumPtsV() - 1; }
    CCtrlPtsCollection2D& GetCtrlPtGrid() { return m_CtrlPts; }
    const CCtrlPtsCollection2D& GetCtrlPtGrid() const { return m_CtrlPts; }

    // ---- knots ----
    int GetOrderU() const { return m_KnotsU.GetOrder(); }
    int GetDegreeU() const { return m_KnotsU.GetDegree(); }
    int GetNumKnotsU() const { return m_KnotsU.Count(); }
    int GetNumKnotSpansU() const { return m_KnotsU.GetNumKnotSpans(); }
    double GetStartU() const { return m_KnotsU.GetStart(); }
    double GetEndU() const { return m_KnotsU.GetEnd(); }
    int GetOrderV() const { return m_KnotsV.GetOrder(); }
    int GetDegreeV() const { return m_KnotsV.GetDegree(); }
    int GetNumKnotsV() const { return m_KnotsV.Count(); }
    int GetNumKnotSpansV() const { return m_KnotsV.GetNumKnotSpans(); }
    double GetStartV() const { return m_KnotsV.GetStart(); }
    double GetEndV() const { return m_KnotsV.GetEnd(); }
    CNURBS_KnotVector& GetKnotVectorU() { return m_KnotsU; }
    const CNURBS_KnotVector& GetKnotVectorU() const { return m_KnotsU; }
    CNURBS_KnotVector& GetKnotVectorV() { return m_KnotsV; }
    const CNURBS_KnotVector& GetKnotVectorV() const { return m_KnotsV; }

    // A knot vector empty: ZPK_INVALID_SURFACE "This is an invalid surface".
    void Validate() const;
    // Sets both orders and the u x v net; a knot count that changes gets the clamped uniform
    // vector on [0, 1]. u >= orderU >= 1 and v >= orderV >= 1 within 32 bits, else ZPK_INDEX_OUT_OF_RANGE with
    // nothing changed. An unset U order with a set V order warns and gives ZPK_INVALID_SURFACE.
    void CheckSpace(unsigned u, unsigned v, unsigned orderU, unsigned orderV);
    float CalculateTolerance() const;
    int GetApproxSize() const override;

private:
    void Init();
    void Free();

    bool m_bClosedU;
    bool m_bClosedV;
    bool m_bNonRational;
    bool m_bPeriodicU;
    bool m_bPeriodicV;
    double m_dAlpha;
    double m_dBeta;
    double m_dGamma;
    double m_dDelta;
    double m_dOmega;
    CCtrlPtsCollection2D m_CtrlPts;
    CNURBS_KnotVector m_KnotsU;
    CNURBS_KnotVector m_KnotsV;
    bool m_bNormalsReversed;
    bool m_bFitEdgeClamp;
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CNURBS_Surface_Base, "class VUZ::CNURBS_Surface_Base")
