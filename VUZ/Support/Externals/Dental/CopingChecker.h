// How a manufactured coping fits the preparation it was made for: seating the coping (inner
// surface) onto the preparation as deep as it will go, judged by the vertical clearance between
// them; the interference, the marginal opening along the margin line and the error statistics of
// the land away from the margin; and their text reports.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CHeightField;
class CNURBS_Curve;
class CPointSet;
class CTriangulation;

// In: marginDistance, bandLength (clamped to the margin length and written back). Out: the rest.
struct CopingErrors {
    double marginDistance;
    double bandLength;
    double marginMin;
    double marginMax;
    double marginMean;
    double marginStdDev;
    double marginBand;
    double landMin;
    double landMax;
    double landMean;
    double landStdDev;
};

class VUZ_API CCopingChecker : public CSupportEntity {
public:
    CCopingChecker() = default;
    CCopingChecker(const CCopingChecker&) = default;
    CCopingChecker& operator=(const CCopingChecker&) = default;
    ~CCopingChecker() override;

    // Kept for its place in the sequence of stages: does nothing.
    void FitCoping_Stage1(CTriangulation* prep, CTriangulation* coping, CPointSet* margin);
    // Coarse seating: flip, centre, lift, then 96 rotation steps of an x-y compass search; the
    // motion goes into a new, unlocked transform entity. Without a usable step the coping keeps
    // its flipped, centred, lifted pose and a warning is given. The point set is ignored.
    void FitCoping_Stage1_no_margin(CTriangulation* prep, CTriangulation* coping, CPointSet* margin);
    // Fine seating by small moves and turns. When the first pose has fewer than 100 points over
    // the preparation the lift is undone and a warning given. The point set is ignored.
    void FitCoping_Stage3(CTriangulation* prep, CTriangulation* coping, CPointSet* margin);
    // The smallest clearance of the coping over the preparation (1e9 when no point is over it),
    // negative when it penetrates; stored when result is given. The curve is ignored.
    void CalculateInterference(CTriangulation* prep, CTriangulation* coping, CNURBS_Curve* margin, double* result);
    // The marginal opening at 400 samples of the margin from the coping's error values. Writes
    // folder + "errors_min_marginal_openings.txt" (the folder text ends in a separator; null is
    // the current folder); the statistics go into the record, or without one start
    // "error_statistics.txt" in the current folder. The second triangulation is ignored.
    void CalculateMarginalOpening(CTriangulation* coping, CTriangulation* other, CNURBS_Curve* margin,
                                  const char* folder, CopingErrors* errors);
    // Error statistics of the coping's points at least marginDistance from the margin whose
    // triangles are all shown: into the record, or appended to "error_statistics.txt".
    void DumpCopingError(CTriangulation* coping, CTriangulation* other, CNURBS_Curve* margin, CopingErrors* errors);

    // The smallest clearance over the field of the points that have one (1e9 for none), and
    // their number.
    static double MinimumClearance(CHeightField& field, const CTriangulation& coping, int* count);

private:
    // The smallest error value of the points within the sphere; 1e9 for none. A radius outside
    // [1e-6, 1e9] ZPK_PARAMETER_OUT_OF_RANGE; no points ZPK_INDEX_OUT_OF_RANGE; no error values ZPK_INVALID_PARAMETER.
    float ComputeMinErrorInSphericalRegion(const CTriangulation* tri, CPoint3f centre, float regionRadius) const;
};

} // namespace VUZ
