// The creation family of the point-set entity: fills its point set with a primitive (pitch circle,
// arc, sampled surfaces in rings or rows, a height grid, an array). Argument checks throw ZPK_PARAMETER_OUT_OF_RANGE
// "Parameter out of range" with the argument's name and leave the point set as it was.
#pragma once

#include "VUZ/Entities/PointSet/Cache/PointSet_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CPlane3f;
class CTriangulation;
class CZPK_Matrix;
template <class T>
class CZPK_Array;

class VUZ_API CPointSet_Create : private CEntity_Family<CPointSet_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // One section of num_pts points about the axis at the radius, starting along refDir made
    // perpendicular to the axis and stepping counter-clockwise by span / num_pts; a span of 2 pi
    // does not repeat the first point. Radius outside 0 .. 1e9, num_pts outside 1 .. 1e9, an axis
    // or refDir length outside 1e-6 .. 1e9: ZPK_PARAMETER_OUT_OF_RANGE; axis and refDir within about 8 degrees of
    // parallel: ZPK_GEOMETRY_UNHANDLED_15. The point set is unchanged on failure.
    void PitchCircleDiameter(CPoint3f centre, CPoint3f axis, CPoint3f refDir, double radius, int num_pts, double span);
    // 36 points about the centre from start towards end, counter-clockwise about the axis; the last
    // lies one step short of the end.
    void Arc(CPoint3f start, CPoint3f centre, CPoint3f end, CPoint3f axis);
    // Start, centre and end from the first section of a set of exactly 3 points.
    void Arc(const CPointSet& arcPts, CPoint3f axis);
    // Latitude rings from the +Z pole to the -Z pole.
    void Sphere(CPoint3f centre, float spacing, float radius);
    // Bottom face rows, side-wall loops, top face rows.
    void Cuboid(CPoint3f first, CPoint3f diagonal, float spacing);
    // One minor circle per section, turned about the axis.
    void Torus(CPoint3f centre, CPoint3f axis, float spacing, float major_radius, float minor_radius);
    // A filled disc of concentric rings, centre point first.
    void Circle(CPoint3f centre, CPoint3f axis, float spacing, float radius);
    // Bottom disc, wall rings, top disc.
    void Cylinder(CPoint3f base, CPoint3f top, float spacing, float radius);
    // Wall rings up to the apex point, then the base disc.
    void Cone(CPoint3f base, CPoint3f apex, float spacing, float radius);
    // One section per column, one point per row at (j s, -i s, base + v[i][j]) with its foot as the
    // closest point, red for non-zero and blue for zero. A spacing of 0 is derived from the values.
    void FromMatrix(const CZPK_Matrix& values, float spacing, float base_height);
    void FromMatrix(double** values, int rows, int columns, float spacing, float base_height);
    // The first section's points become the array's; later sections and other data kinds stay.
    void FromArray(CZPK_Array<CPoint3f>& points);

    // ---- profiles and grid offsets ----
    // Cuts the scan with planes of normal b, `step` apart from its extreme point along -b up to (not
    // including) the one along +b; per plane one section of the crossings ordered along a x b (entry
    // and exit of each pass). A plane with no or an odd number of crossings warns and adds nothing. A
    // step outside [0.000001, 1e9]: ZPK_PARAMETER_OUT_OF_RANGE "step" before the point set is emptied; a step too small
    // to move the plane ends the scan with a warning.
    void ProfileIntersections(const CPointSet& scan, CPoint3f a, CPoint3f b, float step);
    // The closed outline of the profile in the plane: offset outwards by offset_dist in the plane,
    // then the contour offset_dist inside that, appended as a section and projected onto the plane
    // (earlier sections turn and project with it). offset_dist outside [0.000001, 1e9]: ZPK_PARAMETER_OUT_OF_RANGE;
    // a first profile point outside the outward offset: ZPK_GEOMETRY_UNHANDLED_15 "Profile offsetting malfunction
    // occurred", the point set unchanged. Without an inward contour nothing is added.
    void ProfileOffset(const CPointSet& profile, const CPlane3f& plane, float offset_dist);
    // ProfileOffset of every vertex of the mesh.
    void TriangulationProfile(const CTriangulation& mesh, const CPlane3f& plane, float offset_dist);
    // The grid-type offset of the source seen from the named side; this point set is the output.
    void GridOffsetNegX(const CPointSet& source, float offset_dist, float step_over);
    void GridOffsetPosX(const CPointSet& source, float offset_dist, float step_over);
    void GridOffsetNegY(const CPointSet& source, float offset_dist, float step_over);
    void GridOffsetPosY(const CPointSet& source, float offset_dist, float step_over);
    void GridOffsetNegZ(const CPointSet& source, float offset_dist, float step_over);
    void GridOffsetPosZ(const CPointSet& source, float offset_dist, float step_over);
};

} // namespace VUZ
