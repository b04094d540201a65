// The surface's modification family; its operations come with the NURBS operations.
#pragma once

#include "VUZ/Entities/NURBS_Surface/Cache/NURBS_Surface_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Entities/VUZ_ModifyTransforms.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CPointSet;
class CMatrix4;
class CTriangulation;
template <class T>
class CZPK_ObjectList;

class VUZ_API CNURBS_Surface_Modify : private CEntity_Family<CNURBS_Surface_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // Pull the control net onto the points: each iteration solves x, y and z of every control point
    // by least squares against the points at their closest (u, v), then parameterises the points
    // again; degrees, knots and weights stay. Every point of every section ends with its closest
    // (u, v), point and error against the final surface, also for 0 iterations.
    // Checks, in order, before anything changes: the surface (Validate); iterations outside
    // [0, 1000000000]: ZPK_PARAMETER_OUT_OF_RANGE "num_fitting_iterations"; null points: ZPK_NULL_PARAMETER, not exactly a point
    // set: ZPK_INVALID_POINTER, no points: ZPK_INVALID_PARAMETER, all naming "pPointsToFitTo".
    // The open fit uses the points of all sections and weighs in the surface's Alpha and Beta.
    void FitOpenSurfaceToPoints(CPointSet* pPointsToFitTo, int num_fitting_iterations);
    // The same surface for a caller that keeps only the surface: after the last solve the points
    // are not parameterised again, so they keep the (u, v) they were fitted at.
    void FitOpenSurfaceShapeToPoints(CPointSet* pPointsToFitTo, int num_fitting_iterations);
    // The fit of a surface wrapped in u (its last order - 1 columns repeat its first ones), from the
    // points of the first section only. Not closed in u: ZPK_INVALID_SURFACE "Surface not closed in u". A net
    // that matches worse across its u seam than across its v seam is left as it is, with a warning.
    void FitClosedSurfaceToPoints(CPointSet* pPointsToFitTo, int num_fitting_iterations);

    // Inserts the value num_insertions times (row by row, the net keeps its shape up to the float
    // blending factors); the other direction's knots come back through float. A count below 1 or
    // a knot raised above the degree: nothing changes. Outside the domain: ZPK_PARAMETER_OUT_OF_RANGE "u_value"
    // ("v_value"); the V twin tests the range before the count.
    void InsertKnotAtU(double u_value, int num_insertions);
    void InsertKnotAtV(double v_value, int num_insertions);
    // Removes one occurrence of the knot without a removability test; both knot vectors come back
    // through float. Outside [start, end) : ZPK_PARAMETER_OUT_OF_RANGE "u_value" ("v_value"); no knot: ZPK_INVALID_PARAMETER.
    void RemoveKnotAtU(double u_value);
    void RemoveKnotAtV(double v_value);
    // The same for the knot at that index; outside the knots: ZPK_PARAMETER_OUT_OF_RANGE "u_index" ("v_index").
    void RemoveKnotAtUIndex(int u_index);
    void RemoveKnotAtVIndex(int v_index);
    // One pass over the interior knots removing what stays within the surface's tolerance in
    // every row.
    void RemoveRedundantKnotsInU();
    void RemoveRedundantKnotsInV();
    // U, then V; exceptions pass as those threw them.
    void RemoveRedundantKnotsInUV();

    // Exchanges the directions: net transposed; orders, knots (through float), closed and periodic
    // flags trade places.
    void SwapUV();
    // Runs the direction backwards: knots mirrored within their range (through float), net reversed.
    void ReverseU();
    void ReverseV();
    // Maps the direction's range onto [start, end]; only its knots change (through float).
    // end <= start: ZPK_INVALID_PARAMETER; periodic in that direction: ZPK_INVALID_SURFACE.
    void ReparameteriseU(double start_value, double end_value);
    void ReparameteriseV(double start_value, double end_value);

    // ---- knot multiplicity lowering ----
    // Drops the first occurrence of the knot and the control row before it; nothing is blended, so
    // the shape changes. The other direction's knots come back through float. Outside the domain:
    // ZPK_PARAMETER_OUT_OF_RANGE "u_value" ("v_value"); no such knot: ZPK_INVALID_PARAMETER; the first knot: ZPK_INDEX_OUT_OF_RANGE.
    void LowerKnotMultiplicityAtU(double u_value);
    void LowerKnotMultiplicityAtV(double v_value);
    // Lowers every run of equal interior knots (found in float) to a single knot.
    void RemoveKnotMultiplicitiesInU();
    void RemoveKnotMultiplicitiesInV();
    void RemoveKnotMultiplicitiesInUV();

    // ---- degree, clamping, rebuild, projection, offset, transforms, smoothing ----
    // Each transform builds one matrix and hands it to the surface's Transform; they open no frame
    // and let the matrix's exceptions (ZPK_PARAMETER_OUT_OF_RANGE outside [-1e9, 1e9]) pass with the surface unchanged.
    VUZ_DECLARE_MODIFY_TRANSFORMS
    // Toggles the normals-reversed flag and resets the cache; the net stays.
    void FlipNormals();
    // Registers a copy of the points (all sections as one) to this surface and moves the surface by
    // the inverse of the accumulated matrix; *pMatrix (when given) receives the matrix applied.
    // Singular accumulated matrix: ZPK_INVALID_OPERATION with the surface unchanged.
    void RegisterToPoints(const CPointSet& points, int iterations, CMatrix4* pMatrix, double max_distance);
    // This surface's registration point mesh registered to the other surface; the surface moves by
    // the accumulated matrix itself.
    void RegisterToSurface(const CNURBS_Surface& other, int iterations, CMatrix4* pMatrix, double max_distance);
    // The same with the triangulation's vertices.
    void RegisterToTriangulation(const CTriangulation& triangulation, int iterations, CMatrix4* pMatrix,
                                 double max_distance);
    // Not supported: writes a warning and changes neither surface.
    void MatchEdgePosition(CNURBS_Surface* pOther);

    // Degree + 1 in the direction, same shape (Bezier decomposition per line); the knots come back
    // through float. Periodic in the direction: ZPK_INVALID_SURFACE; degree 0: ZPK_INVALID_PARAMETER. Nothing is written
    // before every line is done.
    void ElevateDegreeU();
    void ElevateDegreeV();
    // Every surface of the list raised to the list's highest order in that direction. Null: reason
    // 0 "pSurfs"; fewer than 2: ZPK_INVALID_PARAMETER. A failing elevation stops the walk there.
    static void MakeDegreeUniformU(CZPK_ObjectList<CNURBS_Surface>* pSurfs);
    static void MakeDegreeUniformV(CZPK_ObjectList<CNURBS_Surface>* pSurfs);
    // Degree - 1 when every line stays within CalculateTolerance(); otherwise a warning and nothing
    // changes (not an exception: callers read the order). Periodic: ZPK_INVALID_SURFACE; degree 1: ZPK_INVALID_PARAMETER.
    void ReduceDegreeU();
    void ReduceDegreeV();

    // Unclamped ends (same shape over the domain), marked periodic; a closed surface's seam pairs
    // are made equal. Already periodic: a debug text only.
    void UnclampInU();
    void UnclampInV();
    void UnclampInUV();
    // A periodic direction gets end knots of full multiplicity and keeps the part of the net over
    // its domain. The surface is rebuilt from a reset (off its layer, default settings, normals not
    // reversed), keeping its render type; a failure leaves it as it was.
    void ClampInU();
    void ClampInV();
    void ClampInUV();
    // Closes the direction with C(degree - 1) continuity, or with C0 (first and last rows on their
    // mean) and a warning when it has fewer than 3 * degree + 1 knots.
    void CloseInU();
    void CloseInV();
    // Clear the closed flag only.
    void OpenInU();
    void OpenInV();

    // num_knot_spans uniform spans in the direction (knots through float): new knots inserted, old
    // ones removed. [1, 1e9] else ZPK_PARAMETER_OUT_OF_RANGE "num_knot_spans"; periodic: ZPK_INVALID_SURFACE "Surface is
    // unclamped". A failure leaves the surface as it was.
    void RebuildSurfaceInU(int num_knot_spans);
    void RebuildSurfaceInV(int num_knot_spans);
    void RebuildSurfaceInUV(int num_knot_spans_u, int num_knot_spans_v);

    // Five passes of the weighted moving average, each moved control point then snapped onto the
    // nearest point of the cloud (one section, ZPK_INVALID_PARAMETER "Multiple sections"; empty: ZPK_INVALID_PARAMETER).
    void ProjectToPointSet(const CPointSet& pointsToProjectTo);
    // Every control point moved by distance along the unit normal at its Greville parameters; on a
    // closed periodic direction the wrapped duplicates move with their partners. On an even-order
    // closed periodic direction two entries of the cached Greville table become the domain ends.
    void ApproximateOffset(float distance);

    // Plain average of each control point with its net neighbours (x, y, z in float); rational
    // surfaces get a warning. Iterations outside [0, 1e9]: ZPK_PARAMETER_OUT_OF_RANGE "number_of_iterations".
    void SmoothUsingMovingAverage(int number_of_iterations);
    // The same towards the points interpolated at the Greville parameters, all four components.
    void SmoothUsingMovingAverageWeighted(int number_of_iterations);
    // Each coordinate moved by the mean of N uniform draws in [-1, 1), N = (1000 / (2 sd))^2, from
    // the library's generator (seeded with the time in seconds, or 1). sd outside [1, 500]: ZPK_PARAMETER_OUT_OF_RANGE
    // "std_deviation". Closed seams are copied over afterwards.
    void AddNoiseToControlPoints(float std_deviation, bool seed_from_time);

    // The surface extended beyond one boundary by distance (model units): the boundary row pushed
    // out along the parameter direction, a ruled strip to it with the surface's mean knot spacing,
    // joined to the surface and one copy of the joint knot removed. The result is reset (name kept,
    // no layer, default settings). Distance outside [1e-6, 1e9] (floats): ZPK_PARAMETER_OUT_OF_RANGE "distance";
    // periodic in u or v: ZPK_INVALID_SURFACE "Surface is unclamped". A failure leaves the surface as it was.
    void ExtrapolateStartU(double distance);
    void ExtrapolateEndU(double distance);
    void ExtrapolateStartV(double distance);
    void ExtrapolateEndV(double distance);
};

} // namespace VUZ
