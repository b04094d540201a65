// The curve's creation family: straight curves, control nets, circular arcs and the fits of scans.
// Every operation overwrites the family's curve; name, layer and entity settings stay.
#pragma once

#include "VUZ/Entities/NURBS_Curve/Cache/NURBS_Curve_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

class CPointSet;
class CPointSet_Section;
template <class T>
class CZPK_ObjectList;

class VUZ_API CNURBS_Curve_Create : private CEntity_Family<CNURBS_Curve_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // The straight segment with uniform speed: inner control points at the Greville abscissae of
    // the knot vector (kept when the counts already match). The curve is not emptied first.
    void FromTwoPoints(CPoint3f start, CPoint3f end, int num_ctrl, int degree);
    void FromTwoPoints(const CZPK_Array<CPoint3f>& pts, int num_ctrl, int degree);
    // The points of the net's one section as control points on clamped uniform knots.
    void FromCtrlNet(const CPointSet& ctrlNet, int degree);
    void FromFourPoints(CPoint3f p0, CPoint3f p1, CPoint3f p2, CPoint3f p3, int degree);
    void FromFourPoints(const CZPK_Array<CPoint3f>& pts, int degree);
    // Rational quadratic arc of one to four segments; angles in degrees from X towards Y. A sweep
    // of 0 or above 360 degrees has no defined middle point: ZPK_INVALID_PARAMETER, curve untouched.
    void CircularArc(CPoint3f centre, CPoint3f X, CPoint3f Y, float radius, float startAngle, float endAngle);

    // Global interpolation through every point of the scan. Types: 0 chordal, 1 centripetal,
    // 2 universal, 3 uniform, anything else Greville abscissae.
    void InterpolateScan(const CPointSet_Section& scan, int degree, int type);
    // One curve per section of at least 4 points, appended through the list.
    static void InterpolateScans(const CPointSet& pointSet, CZPK_ObjectList<CNURBS_Curve>* list, int degree, int type);
    // Least-squares fit on clamped uniform knots; chord-length parameters unless the scan's own
    // closest-UV u values are asked for and present.
    void ApproximateScan(const CPointSet_Section& scan, int num_ctrl_pts, int degree, bool useOwnParameters);
    // Least-squares fit of the control points to the present knots, at the scan's closest-UV u.
    void ApproximateScan(const CPointSet_Section& scan);
    static void ApproximateScans(const CPointSet& pointSet, int num_ctrl_pts, CZPK_ObjectList<CNURBS_Curve>* list,
                                 int degree);

private:
    // data: the record {basis index, degree, last knot index, float knots}.
    static double CalcBlendingFunction(double u, void* data);
    static double CalcBlendingFunctionDeriv(double u, void* data);
};

} // namespace VUZ
