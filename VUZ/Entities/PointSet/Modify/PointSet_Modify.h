// The modify family of the point-set entity: in-place edits of one point set: adding, removing,
// ordering, turning and closing sections; rigid transforms and per-point data; smoothing; planar
// operations and offsets; noise; in-fill; registration. Operations on one section take an index in
// 0 ... sections - 1 (ZPK_PARAMETER_OUT_OF_RANGE "section_index" outside); their whole-set forms run over every
// section and check every section before they change any.
#pragma once

#include "VUZ/Entities/PointSet/Cache/PointSet_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Entities/VUZ_ModifyTransforms.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CMatrix4;
class CNURBS_Curve;
class CNURBS_Surface;
class CPlane3f;
class CPointList;
class CPointSet_Section;
class CTriangulation;

class VUZ_API CPointSet_Modify : private CEntity_Family<CPointSet_Support> {
public:
    // Key of each section for SortSections.
    enum SortType : int { SORT_BY_START_POINTS = 0, SORT_BY_END_POINTS = 1, SORT_BY_COM = 2 };

    using CEntity_Family::CEntity_Family;

    // ---- sections and points ----
    // A copy of the section after `after` (null: at the end); an empty section is not added and
    // warns "Attempting to add section with zero points"; a foreign `after` adds nothing.
    void AddSection(const CPointSet_Section& section, const CPointSet_Section* after);
    // A new last section of the list's points in list order (the list's walk is restarted).
    void AddSection(CPointList* list);
    // The section object itself after `after`; the point set owns it once linked.
    void InsertSection(CPointSet_Section* section, const CPointSet_Section* after);
    // Appends to the last section; a new section with the point when the set holds no point or the
    // flag is set and the last section holds points. An empty last section takes the point itself.
    void AddPoint(CPoint3f point, bool newSection);
    void AddPoint(float x, float y, float z, bool newSection);
    // By global index (ZPK_PARAMETER_OUT_OF_RANGE "index"); a section left empty stays.
    void RemovePoint(int index);
    // ZPK_PARAMETER_OUT_OF_RANGE "remove_index".
    void RemoveSection(int remove_index);
    void ReverseSectionOrder();
    // The point becomes the section's first; a closed section stays closed. point_index 1 ... n - 1
    // (closed) or 1 ... n (open), else ZPK_PARAMETER_OUT_OF_RANGE "point_index"; 0 changes nothing.
    void SetStartPoint_ForSection(int section_index, int point_index);
    // On a point set of exactly one section (ZPK_PARAMETER_OUT_OF_RANGE "m_pointSet.GetNumSec()").
    void SetStartPoint(int point_index);
    // Reverses one section (points and per-point data).
    void ReverseScanDirectionAtSection(int section_index);
    void ReverseScanDirection();
    // Reverses sections 1, 3, 5 ...: a zig-zag scan becomes one-directional.
    void BiToUniDirection();
    // Reverses sections so that each starts next to the start of the one before (2 sections or
    // more, ZPK_PARAMETER_OUT_OF_RANGE "m_pointSet.GetNumSec()"; an empty section ZPK_INDEX_OUT_OF_RANGE, nothing changed).
    void UnifyScanDirection();
    // An open section gets a copy of its first point, with its per-point data, at the end.
    // An empty section: ZPK_INDEX_OUT_OF_RANGE.
    void CloseProfileAtSection(int section_index);
    void CloseProfile();
    // Reorders the sections into a chain of nearest keys; render type 1 afterwards. Fewer than 3
    // sections: nothing.
    void SortSections(SortType key);
    // One section holding all points in global order and nothing else.
    void MakeBasic();

    // ---- rigid transforms: one matrix from the CMatrix4 builder of the same name ----
    VUZ_DECLARE_MODIFY_TRANSFORMS

    // ---- per-point data ----
    // Drops the kinds of the mask from every section; nothing when it holds the points bit. The
    // user pointers are never dropped.
    void RemoveData(unsigned long mask);
    // Every kind but the points and the user pointers.
    void RemoveDataExtended();
    void SetColourAtSection(CPoint3f colour, int section_index);
    void SetColour(CPoint3f colour);

    // ---- smoothing along the sections ----
    // Each pass replaces every interior point (every point of a closed section) by the mean of it
    // and its two neighbours of the pass before; a closed section stays closed.
    void SmoothScansAveAtSection(int passes, int section_index);
    void SmoothScansAve(int passes);
    // Averages the interior points whose angle is below min_angle (radians, 1e-6 ... 180 - 1e-6,
    // ZPK_PARAMETER_OUT_OF_RANGE "min_angle"), and the seam of a closed section in every sweep; one sweep when
    // `once`, else until nothing changes (at most 1000 sweeps, then a warning).
    void SmoothMinAngleAtSection(float min_angle, int section_index, bool once);
    void SmoothMinAngle(float min_angle, bool once);
    // passes x 10 averagings of the normals (else the closest normals) of the interior points,
    // normalised.
    void SmoothNormals(int passes);
    // Averages the closest (u, v) of the interior points.
    void SmoothParameters(int passes);

    // ---- planes and offsets ----
    // Drops the points behind the plane (signed distance < 0) and the sections left empty.
    void TrimByPlane(const CPlane3f& plane);
    void TrimByPlane(float x, float y, float z, CPoint3f normal);
    // ProjectToPlane moves every point onto the plane along its normal; per-point data untouched.
    // ForceMin and ForceMax clamp one coordinate of every point from below or above; NaN
    // coordinates stay.
    VUZ_DECLARE_MODIFY_PROJECTIONS_AND_BOUNDS
    // The one section (ZPK_PARAMETER_OUT_OF_RANGE "m_pointSet.GetNumSec()" otherwise) becomes one section per run
    // of points on one side; a closed section joins its first and last runs.
    void SplitSectionsAboutPlane(const CPlane3f& plane);
    // Points below z = 0 move out from the z axis by their depth, z to a tenth; ProjectBack undoes it.
    void ProjectOut();
    void ProjectBack();
    // Every point moved along its normal (else closest normal) by the distance.
    void Offset(float distance);
    // Cuts the loops out of every section that crosses itself in its principal plane.
    void RemoveSelfIntersections();

    // ---- noise: the library's generator seeded with the time in seconds or with 1 ----
    // A uniform offset in [min, max] on each coordinate.
    void AddNoiseXYZ(float min, float max, bool seedFromTime);
    // Approximately Gaussian offsets (standard deviation in micrometres, 1 ... 500).
    void AddNoiseXYZGaussian(float standard_deviation, bool seedFromTime);
    // As the Gaussian form, each coordinate scaled by the normal's.
    void AddNoiseNormal(float standard_deviation, bool seedFromTime);

    // ---- in-fill ----
    // Every section gets evenly spaced points on its gaps longer than the tolerance; the points it
    // had stay, in order. The gap from the last point back to the first is not filled. Tolerance
    // outside 1e-6 .. 1e9: ZPK_PARAMETER_OUT_OF_RANGE "tolerance".
    void InFillMaxDistance(float tolerance);
    // One new section: the in-fill along every section as stored, then rungs between consecutive
    // sections (thinned and densified to the tolerance): first between mutually nearest points,
    // then between the runs of points in between. Fewer than 2 sections: ZPK_PARAMETER_OUT_OF_RANGE
    // "m_pointSet.GetNumSec()"; an empty section: ZPK_INDEX_OUT_OF_RANGE, nothing added.
    void InFillSections(float tolerance);
    // One new section per point: the in-fill from the point down to the base centre (centre of
    // mass in x and y, the lowest z); points within the tolerance of it add none.
    void InFillProfile(float tolerance);
    // The turn in-fill of a scan in turns about the axis (CInFillSpiral::InFillSpiral).
    void InFillSpiral(float tolerance, CPoint3f axis_point, CPoint3f axis_dir, bool fill_base);
    // Radial profiles of a one-section spiral scan (CInFillSpiral::CreateSectionsSpiral).
    void InFillSectionsSpiral(float tolerance, float max_tol, bool fill_base);

    // ---- thinning and re-spacing ----
    // Drops every point closer than the distance to the last kept one; the last point survives.
    // Returns the number removed. An empty section: ZPK_INDEX_OUT_OF_RANGE.
    int ReduceDataDistBasedAtSection(float min_distance, int section_index);
    int ReduceDataDistBased(float min_distance);
    // Drops the interior points within the tolerance of the chord between the kept points.
    int ReduceDataChordBasedAtSection(float chord_tolerance, int section_index);
    int ReduceDataChordBased(float chord_tolerance);
    // Re-spaced evenly along the polyline, keeping the count, the end points and the other data.
    void SpacePointsUniformlyAtSection(int section_index);
    void SpacePointsUniformly();
    // Every section re-sampled to the count (coordinates only), 1 ... 1e9 "num_pts_each_section".
    void SpacePointsUniformly(int num_pts_each_section);
    // m points evenly spaced in index (coordinates only), 2 ... 1e9 "num_pts_in_section".
    void UnifyNumberOfPointsAtSection(int num_pts_in_section, int section_index);
    void UnifyNumberOfPoints(int num_pts_in_section);
    // A run of identical consecutive points collapses to its last one; returns the number removed.
    int RemoveIdenticalConsecutive();
    // Gaps longer than the spacing's standard deviation get points, one per three mean gaps.
    void ReverseDataReduction();

    // ---- registration: the point set moved rigidly onto a target that is not changed ----
    // Each round pairs every point with its closest point on the target and moves the set by the
    // best rigid fit of the pairs nearer than max_dist (1e9: all); a round whose fit fails moves
    // by the identity. A given out-matrix ends as the product of the rounds: it carries the points
    // as they were before the call onto their final places. Rounds below 1 do nothing and leave
    // the out-matrix as it was.
    void RegisterToCurve(const CNURBS_Curve& target, int rounds, CMatrix4* out, double max_dist);
    void RegisterToSurface(const CNURBS_Surface& target, int rounds, CMatrix4* out, double max_dist);
    void RegisterToTriangulation(const CTriangulation& target, int rounds, CMatrix4* out, double max_dist);
    // The same against the target's unflagged points, through one search built for the call; each
    // point's search starts where its partner of the round before was found. The out-matrix
    // starts as the identity even for rounds below 1. One line per round on the debug channel.
    void RegisterToPoints(const CPointSet& target, int rounds, CMatrix4* out, double max_dist);
    // One fit to the target's points paired by global index; out receives that fit. Different
    // point counts: an error text, false, nothing moved and out untouched.
    bool RegisterToCPoints(const CPointSet& target, CMatrix4* out);

private:
    // The rounds of the curve, surface and triangulation forms; closest fills the closest points.
    void RegisterRounds(int rounds, CMatrix4* out, double max_dist, void (*closest)(CPointSet&, const void*),
                        const void* target);
    void CheckSectionIndex(int section_index, const char* function) const;
    // ZPK_INDEX_OUT_OF_RANGE (as the point access gives it) when any section holds fewer than minPoints points.
    void CheckSectionsHoldPoints(int minPoints, const char* function) const;
};

} // namespace VUZ
