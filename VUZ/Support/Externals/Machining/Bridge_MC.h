// Machining paths of a bridge over its scan: passes from the profile inward to the spine curve
// (or a centre point), each at the height a tool may reach over the scan (from its depth map);
// and the operations that raise path points over a spigot or a curve and give them a feed rate.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CNURBS_Curve;
class CPointSet;

class VUZ_API CBridge_MC : public CSupportEntity {
public:
    CBridge_MC() = default;
    ~CBridge_MC() override;

    // Fills the path with one section per pass, profile first. Spine and centre may be null, the
    // spine taking precedence; with neither an error is shown and the path is left as it was.
    // Null path, scan or profile ZPK_NULL_PARAMETER; the depth-map arguments as the depth map refuses them
    // and a step-over outside [1e-6, 1e9] ZPK_PARAMETER_OUT_OF_RANGE on entry; more than 1e9 path points ZPK_PARAMETER_OUT_OF_RANGE
    // "step_over"; all before the path is touched. A profile within one step-over of the spine
    // gives the single profile pass and a warning.
    void CreatePath(CPointSet* path, CPointSet* scan, CPointSet* profile, CNURBS_Curve* spine, CPointSet* centre,
                    double tool_radius, double corner_radius, double step_over, int smoothing, const char* cacheFile,
                    bool spiral, float grid_step);
    // Raises points over a horizontal cylinder of radius rho whose axis runs from start to end at
    // the height of end, so that a ball tool of radius t just touches it.
    void ClearSpigot(CPointSet* path, CPoint3f start, CPoint3f end, float rho, float tool_radius);
    // Raises every point to at least the curve where the curve crosses the point's cross-section.
    void RestrictByCurve(CPointSet* path, CNURBS_Curve* curve);
    // Every point's velocity becomes the rate (the channel added where missing).
    void SetFeedRate(CPointSet* path, float feedRate);
    // Changes nothing.
    void CreateClearanceLevel(CPointSet* first, CPointSet* second);
};

} // namespace VUZ
