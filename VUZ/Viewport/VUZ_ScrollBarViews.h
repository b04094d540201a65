// Views that the scroll bars drive: part of a point set or of a triangulation, a cross section of
// a triangulation, and a point moved along a curve or over a surface that a left click copies
// into a point set. A bar callback is a plain function, so each tool keeps its working state in
// class-wide members; there is one current operation, so one instance of each at most.
#pragma once

#include <cstdint>

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/Window/VUZ_Operation.h"

namespace VUZ {

class CNURBS_Curve;
class CNURBS_Surface;
class CPointSet;
class CTriangulation;
class CVector;

// The slab of the cross-section views: across the normal, through the centre of the extent
// (lo, hi) at position 500, half a diagonal along the normal at 0 and against it at 1000; its
// half thickness is the diagonal over the divisor (unbounded at 0).
struct sViewSlab {
    sViewSlab(const CPoint3f& lo, const CPoint3f& hi, const CPoint3f& normal, int divisor, int position);
    // Also for an unordered distance.
    bool Shows(const CPoint3f& p) const;

    CPoint3f point;
    CPoint3f normal;
    float halfThickness;
};

// H0 the share of the points shown, V0 where the window of shown points starts.
class VUZ_API CPointsViewPartOf : public COperation {
public:
    CPointsViewPartOf();
    ~CPointsViewPartOf() override;
    void Start();
    static void OnH0Scroll(int position);
    static void OnV0Scroll(int position);

    static CPointSet* GetPointSet() { return s_pPointSet; }

private:
    bool m_bBarsCreated = false;

    static CPointSet* s_pPointSet;
};

// H0 the first triangle index, H1 the last, V0 how much of that range is shown.
class VUZ_API CTrianglesViewPartOf : public COperation {
public:
    CTrianglesViewPartOf();
    ~CTrianglesViewPartOf() override;
    void Start();
    static void OnH0Scroll(int position);
    static void OnH1Scroll(int position);
    static void OnV0Scroll(int position);

    static CTriangulation* GetTriangulation() { return s_pTriangulation; }
    static int GetFirst() { return s_iFirst; }
    static int GetLast() { return s_iLast; }

private:
    // The first or last index from a bar, then the view again.
    static void MoveBound(int32_t* bound, int position);

    bool m_bBarsCreated = false;

    static CTriangulation* s_pTriangulation;
    static int32_t s_iFirst;
    static int32_t s_iLast;
};

// The triangles whose centres lie in a slab across the view direction of the start: H0 divides
// the extent's diagonal into the slab's half thickness, V0 moves the slab along the normal.
class VUZ_API CTrianglesViewCrossSection : public COperation {
public:
    CTrianglesViewCrossSection();
    ~CTrianglesViewCrossSection() override;
    void Start();
    static void OnH0Scroll(int position);
    static void OnV0Scroll(int position);

    static CTriangulation* GetTriangulation() { return s_pTriangulation; }
    static int GetDivisor() { return s_iDivisor; }
    static CPoint3f GetNormal() { return s_normal; }

private:
    bool m_bBarsCreated = false;

    static CTriangulation* s_pTriangulation;
    static CPoint3f s_normal;
    static int32_t s_iDivisor;
};

// H0 moves a marker along the curve's parameter range; a left click copies the point.
class VUZ_API CCurveViewPoint : public COperation {
public:
    // Shows the H0 bar already; the destructor always removes it.
    CCurveViewPoint();
    ~CCurveViewPoint() override;
    void Start();
    bool LButtonDown(int x, int y, CPoint3f point, CPoint3f direction) override;
    static void OnH0Scroll(int position);

    CPointSet* GetExtracted() const { return m_pExtracted; }
    static CNURBS_Curve* GetCurve() { return s_pCurve; }
    static CVector* GetMarker() { return s_pMarker; }

private:
    CPointSet* m_pExtracted = nullptr;

    static CNURBS_Curve* s_pCurve;
    static CVector* s_pMarker;
};

// H0 moves a marker along u, V0 along v; a left click copies the point.
class VUZ_API CSurfaceViewPoint : public COperation {
public:
    CSurfaceViewPoint();
    ~CSurfaceViewPoint() override;
    void Start();
    bool LButtonDown(int x, int y, CPoint3f point, CPoint3f direction) override;
    static void OnH0Scroll(int position);
    static void OnV0Scroll(int position);

    CPointSet* GetExtracted() const { return m_pExtracted; }
    static CNURBS_Surface* GetSurface() { return s_pSurface; }
    static CVector* GetMarker() { return s_pMarker; }

private:
    CPointSet* m_pExtracted = nullptr;
    bool m_bBarsCreated = false;

    static CNURBS_Surface* s_pSurface;
    static CVector* s_pMarker;
};

} // namespace VUZ
