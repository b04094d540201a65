// The creation family of the triangulation entity: meshes zipped from ordered point sections, from
// a regular grid of points, from points with corner indices, offsets, and generated solids.
#pragma once

#include "VUZ/Entities/Triangulation/Cache/VUZ_Triangulation_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

class CNURBS_Curve;
class CPointSet;

class VUZ_API CTriangulation_Create : private CEntity_Family<CTriangulation_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // Zips consecutive sections into bands, taking the shorter diagonal (a tie advances the upper
    // section). When every section is closed (at least 4 points, last equal to first) each band is
    // a closed ring and the closing points are dropped. Every input check runs before the mesh is
    // emptied; never returns false.
    bool FromOrderedPointSections(const CPointSet& orderedPts) const;
    // A grid of equal sections, each cell split along its second and third corner.
    bool FromRegularPointsSet(const CPointSet& regularPts) const;
    // numPts points and numTris triangles of three point indices each; neighbours rebuilt from the
    // shared sides. Counts and indices are checked before the mesh is emptied.
    void FromPointsAndIndices(int numPts, int numTris, CPoint3f* pts, int* indices) const;
    // Zips consecutive sections through their mutually closest point pairs, every pair a rung.
    // Works on a copy; all-closed sections are first turned to start and run like the first one,
    // and each ring's seam is closed (closing points stay in the point array). Mixed sections only
    // print a message. Expects an empty mesh; every check runs before the mesh changes.
    void FromOrderedPointSectionsUsingAnchorPoints(const CPointSet& orderedPtsOrig) const;

    // This mesh becomes tris moved along its averaged normals by offset_distance ([1e-6, 1e9],
    // else ZPK_PARAMETER_OUT_OF_RANGE). An empty tris: ZPK_INVALID_PARAMETER with this mesh unchanged.
    void UsingOffsetFromTris(const CTriangulation& tris, float offset_distance) const;
    // The original, rows of join triangles from its first open loop to the same loop of the
    // offset, then the offset; both inputs must match in counts. Rows 1 to 1e9. Returns false.
    bool FromOriginalAndOffsetted(const CTriangulation& originalTris, const CTriangulation& offsetTris,
                                  int number_of_tri_rows_in_join) const;

    // Generated solids. Point, triangle and corner order is fixed: stored mesh checksums depend on
    // it. Every argument check runs before the target changes.

    // The tube radius reached at curve parameter u.
    struct sRadiusTransition {
        float u;
        float radius;
        sRadiusTransition() {}
        sRadiusTransition(float u_, float radius_) : u(u_), radius(radius_) {}
    };

    // Octahedron refined number_of_splits times, points pushed back onto the sphere after each
    // pass. Passes outside 0 .. 13 (the counts would overflow), a radius outside 1e-6 .. 1e9 or a
    // centre coordinate outside -1e9 .. 1e9: ZPK_PARAMETER_OUT_OF_RANGE.
    void Sphere(CPoint3f centre, float radius, int number_of_splits) const;
    // Axis-aligned box between two opposite corners (either order), twelve triangles refined
    // number_of_splits times. A zero extent: ZPK_INVALID_PARAMETER.
    void Cuboid(CPoint3f cornerPt, CPoint3f oppositeCornerPt, int number_of_splits) const;
    // Flat disc of radius / approx_tri_size rings facing along the normal, built from six
    // 60-degree sectors. The first ring lies along normal x (startDirection x normal), unnormalised,
    // or along an orthogonal of the normal when startDirection is null.
    void Circle(CPoint3f centre, CPoint3f normal, float radius, float approx_tri_size,
                const CPoint3f* startDirection) const;
    // The generator's closed cylinder placed from base to top: local (x, y, z) goes to
    // base + x A + y B + z D with D the unit axis. A size not below the radius or the length gives
    // an empty mesh without a message.
    void Cylinder(CPoint3f base, CPoint3f top, float radius, float approx_tri_size) const;
    // Closed cone: a disc at the base facing away from the apex joined to a flipped copy lifted
    // towards the apex in proportion to each point's distance from the rim.
    void Cone(CPoint3f base, CPoint3f apex, float radius, float approx_tri_size) const;
    // Copies of a one-section profile at i * step along the direction for every whole i below
    // count, zipped into a strip (open profile) or an uncapped tube (closed profile). An empty or
    // multi-section profile only warns and gives false, the target unchanged; a count that is not finite or above
    // 1e9 is ZPK_PARAMETER_OUT_OF_RANGE, one that gives fewer than two copies ZPK_INVALID_PARAMETER, both with the
    // target unchanged. True when the target was made.
    bool ExtrudeProfile(const CPointSet& profile, CPoint3f direction, float count, float step) const;
    // Every point of the profile (in-filled to 0.866 approx_tri_size, one section) becomes a closed
    // circle about the axis, a point on the axis a single point; the circles are zipped by the
    // anchored zipper and coincident points merged. A profile of zero length: ZPK_INVALID_PARAMETER; two
    // consecutive points on the axis: ZPK_INDEX_OUT_OF_RANGE; both with the target unchanged.
    void FromRevolvedProfile(const CPointSet& profilePts, CPoint3f axisPoint, CPoint3f axisDirection,
                             float approx_tri_size) const;
    // Uncapped tube of closed rings of num_pts_circle points along the curve, facing away from it.
    // The radius runs linearly from initial_radius through each transition (in increasing u) to
    // final_radius; each segment gets the number of steps of length max_distance that fit its
    // slant length, and every ring carries the radius of the step before it.
    void UsingVariableRadiusCirclesAlongCurve(int num_pts_circle, float max_distance, float initial_radius,
                                              float final_radius,
                                              const CZPK_Array<sRadiusTransition>& radiusTransitions,
                                              const CNURBS_Curve& curve) const;
    // Ring torus of radius / size circles of minor_radius / size points each, facing outward.
    void Torus(CPoint3f centre, CPoint3f normal, float major_radius, float minor_radius, float approx_tri_size) const;
};

} // namespace VUZ
