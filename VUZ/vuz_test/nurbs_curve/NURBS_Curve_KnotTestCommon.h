// What the knot, basis, sweep-chain, scan-fitting, from-points and transformation tests of the
// curve share beyond the common curve-test header: their holders, list access and the one body of
// the four sweep-chain tests and of the scan-list test.
#pragma once

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/vuz_test/VUZ_TestRoutines.h"
#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

namespace nurbs_curve_test {

using VUZ::ModelEntity;
using VUZ::Working;

// The fit of every section of a point set into curves appended to the list, as
// CNURBS_Curve_Create::ApproximateScans.
using ApproximateScansFn = void (*)(const VUZ::CPointSet&, int, VUZ::CZPK_ObjectList<VUZ::CNURBS_Curve>*, int);

// The body of CreateCurvApproximateScans_000 on the given fit; the member passes the library's.
VUZ_API void CreateCurvApproximateScansWith(ApproximateScansFn fit);

// The sweep chains: 51 frames "LocalAxis1" ... "LocalAxis51" carried along the sweep curve by 50
// matrices, the first and the last checked. With transformations the matrices carry the frame
// from curve point to curve point; otherwise they turn it at the origin and each frame is then
// moved to its curve point. Incremental matrices are applied to the frame made just before,
// accumulated ones to the first frame.
struct sSweepChain {
    bool transformations;
    bool incremental;
    const char* lastReference;
    const char* test;
    const char* file;
};
VUZ_API void RunSweepChain(const sSweepChain& chain, int firstLine, int lastLine);

} // namespace nurbs_curve_test
