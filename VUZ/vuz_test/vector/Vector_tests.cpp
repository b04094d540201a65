// The vector tests: end points, lengths, planes, merges, projections, segments, interpolated and
// radial vectors and the transforms.
#include "VUZ/vuz_test/vector/Vector_CreateFromInterpolationBetweenVectors_000.h"
#include "VUZ/vuz_test/vector/Vector_CreateRadialVectors_000.h"
#include "VUZ/vuz_test/vector/Vector_GeneratePlaneSurface_000.h"
#include "VUZ/vuz_test/vector/Vector_MergeVectors_000.h"
#include "VUZ/vuz_test/vector/Vector_MergeVectors_001.h"
#include "VUZ/vuz_test/vector/Vector_ProjectToPlane_000.h"
#include "VUZ/vuz_test/vector/Vector_SegmentVectorsIntoN_000.h"
#include "VUZ/vuz_test/vector/Vector_SegmentVectors_000.h"
#include "VUZ/vuz_test/vector/Vector_TransformationTests_000.h"
#include "VUZ/vuz_test/vector/Vector_VectorMiscTests_000.h"
