// The segment family of the triangulation entity: cuts a mesh into separate triangulations, by a
// property of each triangle (regions), by a plane (with or without closing the cut), by a clipping
// shape, or along a cylinder.
//
// Region lists are only appended to, each region by the list's New(), so the list's temporary flag
// decides whether the regions are model entities. The operations use the triangles' statuses and
// flags as working state (see each member for what they leave).
#pragma once

#include "VUZ/Entities/Triangulation/Cache/VUZ_Triangulation_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CPlane3f;
class CPointSet;
template <class T>
class CZPK_ObjectList;

class VUZ_API CTriangulation_Segment : private CEntity_Family<CTriangulation_Support> {
public:
    enum EClippingType : int {
        ClipHorizontal = 0,  // keeps centres behind the plane through a with normal c
        ClipVertical = 1,    // the same with normal b
        ClipCylindrical = 2, // keeps centres inside the circle of radius size about a (b, c axes)
        ClipCutter = 3,      // keeps centres outside the closed profile (crossings ahead along c)
    };

    using CEntity_Family::CEntity_Family;

    // ---- regions (a null list: ZPK_NULL_PARAMETER "pSegmentedTrisList"); statuses 0, flags set after ----
    // Pieces joined through shared sides, in the order of their lowest triangle.
    void ConnectedRegions(CZPK_ObjectList<CTriangulation>* pSegmentedTrisList) const;
    // Pieces joined through shared points, from the lowest point index; a point no triangle uses
    // gives an empty triangulation.
    void ConnectedRegionsPointConnectivity(CZPK_ObjectList<CTriangulation>* pSegmentedTrisList) const;
    // One triangulation per display colour (first appearance order); statuses untouched.
    void ColouredRegions(CZPK_ObjectList<CTriangulation>* pSegmentedTrisList) const;
    // One triangulation per type (first appearance order); statuses untouched.
    void TypeRegions(CZPK_ObjectList<CTriangulation>* pSegmentedTrisList) const;
    // Regions grown across sides whose triangles turn by less than max_angle (radians, 0 ... pi,
    // else ZPK_PARAMETER_OUT_OF_RANGE "max_angle", after the list check).
    void ByCurvature(float max_angle, CZPK_ObjectList<CTriangulation>* pSegmentedTrisList) const;
    // Triangles with all corner errors below the threshold to the first output, the others to the
    // second; true when both are non-empty. Otherwise warns, sets every flag and leaves the outputs.
    // error_value outside -1e9 ... 1e9: ZPK_PARAMETER_OUT_OF_RANGE; no error values: ZPK_INVALID_PARAMETER.
    bool ByErrorValue(float error_value, CTriangulation* below, CTriangulation* above) const;

    // ---- plane cut (outputs: null ZPK_NULL_PARAMETER, not exactly a triangulation ZPK_INVALID_POINTER) ----
    // Splits the triangles the plane crosses; the part above (type 1) and below (type 2).
    void ByPlane(const CPlane3f& sectionPlane, CTriangulation* pUpperTris, CTriangulation* pLowerTris) const;
    // ByPlane, then a flat cap on the first boundary loop of each part, wound as the flat
    // triangulation makes it.
    void ByPlaneAndClose(const CPlane3f& sectionPlane, CTriangulation* pUpperTris, CTriangulation* pLowerTris) const;
    // The same with each cap wound against its part's rim, so that a closed part keeps one
    // orientation: what the command gives the user.
    void ByPlaneAndCloseOriented(const CPlane3f& sectionPlane, CTriangulation* pUpperTris,
                                 CTriangulation* pLowerTris) const;
    // ByPlane, then caps on every loop touching the plane, facing away from their part.
    void ByPlaneAndClose_General(const CPlane3f& sectionPlane, CTriangulation* pUpperTris,
                                 CTriangulation* pLowerTris) const;

    // ---- clipping and cylinder ----
    // Sorts whole triangles by their centres; true when both parts are non-empty and written.
    bool ByClipping(EClippingType type, CPoint3f a, CPoint3f b, CPoint3f c, float size, const CPointSet* profile,
                    CTriangulation* kept, CTriangulation* clipped) const;
    // Splits the triangles along the cylinder; either output may be null, not both.
    void ByCylinderBoundary(CPoint3f axis_point, CPoint3f cylinderAxisDirection, float cylinder_radius,
                            CTriangulation* inside, CTriangulation* outside) const;

private:
    void ByPlaneAndCloseHelper(const CPlane3f& plane, CTriangulation* part, bool upper) const;
};

} // namespace VUZ
