// The modify family of the triangulation entity: the three per-triangle marks, transforms, and the
// operations that repair, rebuild and reshape the mesh.
//
// The marks: the work flag is true at rest; an operation that clears flags to mark visits sets
// them all back before it returns, and the renderer hides triangles whose flag is clear. Status
// and type are caller-chosen codes compared only for equality.
//
// Operations that rebuild the mesh (Heal, SubdivideTriangles, FillSmallHoles, RemoveLargeTriangles
// through a copy) give every triangle of the result the marks of a new triangle: flag set,
// status 0, type 0, no user data, grey.
#pragma once

#include "VUZ/Entities/Triangulation/Cache/VUZ_Triangulation_Cache.h"
#include "VUZ/Entities/Triangulation/Extract/Triangulation_Extract.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Entities/VUZ_ModifyTransforms.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Structures/Triangulation/VUZ_Colour.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CMatrix4;
class CNURBS_Curve;
class CPlane3f;
class CPointSet;
class CTriangle;

class VUZ_API CTriangulation_Modify : private CEntity_Family<CTriangulation_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // ---- marks ----
    // No per-point extra data or errors; every triangle type 0, status 0, flag set, grey; the
    // per-triangle colour mark cleared.
    void MakeBasic() const;
    void SetAllFlags(bool flag) const;
    void SetAllStatus(int status) const;
    void SetAllTypes(int type) const;
    // Triangles start_index ... end_index inclusive. end_index outside start_index .. n-1, then
    // start_index outside 0 .. n-1: ZPK_PARAMETER_OUT_OF_RANGE, nothing changed.
    void SetTypeForRange(int start_index, int end_index, int type) const;
    // Paints the status over the region reached from the start triangle through neighbour links,
    // bounded by triangles that already hold it (and, in the second form, by the stop status).
    // The start triangle is painted whatever it holds; a foreign one gives ZPK_PARAMETER_OUT_OF_RANGE "index".
    void FloodFillStatus(int status, CTriangle& tri_to_start) const;
    void FloodFillStatus(int status, int stop_status, CTriangle& tri_to_start) const;
    // Recolours the connected region of triangles of the start triangle's colour; triangles whose
    // flag is clear on entry are not entered. Every flag is set afterwards.
    void FloodFillColour(const CZPK_Colour& colour, CTriangle& tri_to_start) const;
    // Moves each point of the triangles of the type to the mean of its neighbouring points, pass
    // after pass (all means of a pass from the positions at its start). With keep_border, points on
    // the border of the type region stay. Leaves the extra point data allocated, markers used.
    void SmoothByType(int passes, int type, bool keep_border) const;
    // The same, each pass's moves through the fold guard as SmoothHoldingFolds takes them; the
    // extra point data are not used. Returns how many points were held back in some pass.
    int SmoothByTypeHoldingFolds(int passes, int type, bool keep_border) const;

    // Grows the type region by depth rings of neighbours from its border triangles, never entering
    // or passing triangles of the stop type; a depth of 0 or less changes nothing.
    void ExpandTypeRegion(int depth, int type, int stop_type) const;
    // Renumbers the points so that those used by triangles of the type come first (in the order
    // the triangles first use them) and returns their number; triangles keep their corners. The
    // extra point data stay allocated with the marker set on exactly those points.
    int MoveVerticesOfTriangleTypeToStart(int type) const;

    // ---- flagging: each rewrites every flag; checks come before any change ----
    // Set unless all three corners lie strictly below the lower or strictly above the upper
    // corner on one tested axis (corners taken as given).
    void FlagTrianglesInXYRegion(CPoint3f lower, CPoint3f upper) const;
    void FlagTrianglesInXZRegion(CPoint3f lower, CPoint3f upper) const;
    void FlagTrianglesInYZRegion(CPoint3f lower, CPoint3f upper) const;
    void FlagTrianglesInRegion(CPoint3f lower, CPoint3f upper) const;
    // Triangles with an open side.
    void FlagEdgeTriangles() const;
    // Triangles whose smallest angle is below min_angle degrees (1e-6 .. 180, else ZPK_PARAMETER_OUT_OF_RANGE).
    void FlagLargeAspectRatioTriangles(float min_angle) const;
    // Triangles facing against the direction (zero: ZPK_INVALID_PARAMETER "vecDirection").
    void FlagTrianglesOppositeVector(CPoint3f vecDirection) const;
    // Triangles whose centre lies farther than max_distance (1e-6 .. 1e9, else ZPK_PARAMETER_OUT_OF_RANGE) from the
    // curve.
    void FlagTrianglesInProximityOfCurve(const CNURBS_Curve& curve, float max_distance) const;

    // ---- undercuts ----
    // Pushes every point marked reentrant (ComputeReentrancy) out along its smoothed normal until,
    // seen from above, it lies under the rim of the undercut. Statuses: 1 on triangles with a
    // reentrant corner, 0 elsewhere. Without extra point data: ZPK_NULL_PARAMETER, nothing changed.
    void RemoveReentrancy() const;

    // ---- orientation ----
    // Reverses every triangle (corner order and neighbour slots).
    void SwitchNormals() const;
    // Orients every edge-connected piece like its lowest-index triangle; every flag set afterwards.
    // A piece whose turning would make an edge run one way in both its triangles is split at its
    // edges of more than two triangles and each surface turned on its own; one that still cannot
    // be is left as it was. Returns how many were left so.
    int UnifyNormals() const;
    void FlipFlags() const;
    // Type 2 on every triangle with an open side and on its neighbours.
    void MarkEdgeTriangles() const;

    // ---- smoothing (connectivity unchanged) ----
    // Each point to the mean of the centres of its triangles, type-4 triangles left out; with
    // keep_edges, points on an open side or on the border of the type-4 region stay.
    void Smooth(int iterations, bool keep_edges) const;
    // The same, each pass's moves through the fold guard: a point whose move would turn a
    // triangle over, leave it without area, put it on another point or make two triangles cross
    // stays where it was for that pass. Returns how many points were held back in some pass.
    int SmoothHoldingFolds(int iterations, bool keep_edges) const;
    // Each point to the mean of the points within depth edge rings (from ring 2 on the point
    // itself); a point within depth rings of an open side stays. Each pass goes through the fold
    // guard as above; returns how many points were held back in some pass.
    int SmoothUsingRecursionDepth(int iterations, int depth) const;
    // As above over the points exactly depth rings away; only the point and those are tested
    // against open sides.
    int SmoothUsingOnlyRecursionDepth(int iterations, int depth) const;

    // ---- transforms: one matrix each, handed to the triangulation's Transform ----
    // Rotate(ax, ay, az): the point turns about z by az first, then about y by ay, then about x
    // by ax. RotateAbout(axis, angle, centre) with a zero axis writes "Degenerate axis passed to
    // Rotate()" and applies the identity. Scale(CPoint3f) with components outside -1e9 .. 1e9:
    // ZPK_PARAMETER_OUT_OF_RANGE "x", "y" or "z" (in that order), mesh unchanged.
    VUZ_DECLARE_MODIFY_TRANSFORMS_CONST

    // ---- connectivity and repair ----
    // Links each side to the first other triangle at its first corner that also has its second
    // corner (points by identity, orientation not considered).
    void ReComputeAdjacency() const;
    // Removes coincident-corner and duplicate triangles, collapses needles and caps, drops fins on
    // sides shared by three or more triangles, welds identical positions. Without a triangle of
    // three distinct corners: ZPK_INVALID_PARAMETER "Input triangulation is not valid.", mesh unchanged.
    void Heal() const;

    // ---- holes, large triangles, point exchange ----
    // Through the hole filler: one hole closed by a fitted patch (remove_layers smooths the two
    // layers along it with the patch), or every hole of at most five edges by ear clipping.
    // FillHole: true when the hole was closed; false, with the reason warned, when it was not.
    bool FillHole(const CTriangulation_Extract::sOrderedEdge& loop, int ring_depth, int iterations,
                  bool remove_layers) const;
    void FillSmallHoles(CPointSet* pSkippedHolePts) const;
    // Drops every triangle with a side longer than the length. Outside 1e-6 .. 1e9: ZPK_PARAMETER_OUT_OF_RANGE; when
    // no triangle would remain: ZPK_INVALID_PARAMETER with the mesh unchanged.
    void RemoveLargeTriangles(float max_edge_length) const;
    // Exchanges the slots of two points with their extra data and error values; triangles and both
    // neighbourhood tables follow, so the shape is unchanged. ZPK_PARAMETER_OUT_OF_RANGE on "index_of_pt_a", then
    // "index_of_pt_b".
    void SwapPoints(int index_of_pt_a, int index_of_pt_b) const;

    // ---- reshaping ----
    // Each pass splits every triangle into four at its side midpoints (children 4i .. 4i+3).
    void SubdivideTriangles(int passes) const;
    // How many triangles with area one pass would ruin, the mesh unchanged: a sliver thinner than
    // the coordinates' spacing, whose midpoints in single precision fall on its long side or on a
    // corner, splits into pieces without area or on one another.
    int TrianglesSubdivisionWouldRuin() const;
    // One pass of SubdivideTriangles, split once: kept when it ruins no triangle with area, else the
    // mesh unchanged and the count of those it would ruin returned.
    int SubdivideTrianglesUnlessRuined() const;
    // Moves every point along a strongly smoothed normal by the distance, falling off to 0.2 near
    // the curve when one is given. ZPK_PARAMETER_OUT_OF_RANGE "distance" outside 1e-6 .. 1e9; ZPK_INVALID_POINTER
    // "pProximityCurv" for a curve pointer to anything but a curve. A point whose smoothed normal
    // points against its own (the mean of its triangles' normals) goes along its own. Returns at
    // how many places the offset surface breaks: pairs of triangles that share no corner and cross
    // in the offset and did not before, and triangles turned over or left without area.
    int OffsetTrianglesByDistance(float distance, const CNURBS_Curve* pProximityCurv) const;

    // ---- projection ----
    // The points on open sides moved perpendicularly onto the plane.
    void ProjectEdgePointsToPlane(const CPlane3f& plane) const;
    // Points below z = 0 spread away from the z axis by their depth, the depth shrunk to a tenth;
    // ProjectBack undoes it. A point on the z axis keeps x and y.
    void ProjectOut() const;
    void ProjectBack() const;
    // Points behind the limiting mesh pulled onto it, then relaxed within it in ten passes (all
    // averages of a pass taken before any point moves; a move that would fold a triangle is not
    // made). The limit's flags must be set. Returns 0 when done; when the result would have
    // triangles that face against the limit or have no area and did not before, their number,
    // and no point has moved.
    int ProjectToLimitingTriangles(const CTriangulation& limit) const;

    // ---- registration and layers ----
    // Moves the mesh rigidly onto the target by repeated closest-point fits; transform receives
    // the product of the fits. A non-zero tolerance leaves out points more than it in front of the
    // target. Checks in order: null target ZPK_NULL_PARAMETER, iterations outside 0 .. 1e9 and tolerance
    // outside 0 .. 1e9 ZPK_PARAMETER_OUT_OF_RANGE; an iteration with fewer than three taking part moves nothing.
    void RegisterToTriangulation(CTriangulation* pTrisToRegisterTo, int num_iters, CMatrix4& transform,
                                 float max_registration_tol) const;
    // Removes the triangles using the loop's points or those within layers - 1 rings of them; the
    // removed ones rebuild pRemovedTris when given. Triangles whose flag is clear vanish from both.
    void RemoveLayers(const CTriangulation_Extract::sOrderedEdge& loop, int layers, CTriangulation* pRemovedTris) const;
};

} // namespace VUZ
