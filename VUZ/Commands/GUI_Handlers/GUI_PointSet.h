// The point-set commands: registration of a point set onto a master entity, and the point sets
// extracted from selected point sets. A command object lives for one handler call.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"

namespace VUZ {

class VUZ_API GUI_PointSet : public CAbstractEntity {
public:
    GUI_PointSet() = default;
    ~GUI_PointSet() override;

    // ---- registration: the moved point set's motion kept as a new transform ----
    void RegisterToCPoints();
    void RegisterToPoints();
    void RegisterToCurve();
    void RegisterToSurface();
    void RegisterToTriangulation();

    // ---- extraction: one new point set per source ----
    void ExtractCrossSection();
    void ExtractRandom();
    void ExtractEveryNthPoint();
    void ExtractEveryNthScan();
    void ExtractSubset();
    void ExtractScanStartAndEnd();
    void ExtractCMass();
    void ExtractBoundingBoxPts();
    void ExtractOrientedBoundingBoxPts();

    // ---- extreme points: one-point sets ----
    void ExtractHighestPtX();
    void ExtractLowestPtX();
    void ExtractHighestPtY();
    void ExtractLowestPtY();
    void ExtractHighestPtZ();
    void ExtractLowestPtZ();
};

} // namespace VUZ
