// The triangulation tests: clipping, cylinder, plane and error-value cuts, point-to-triangle
// lines, ring smoothing, stitching, point exchange and three constructions from point sets.
#include "VUZ/vuz_test/triangulation/Triangulation_SegmentByClippingPlane_000.h"
#include "VUZ/vuz_test/triangulation/Triangulation_SegmentByCylinder_000.h"
#include "VUZ/vuz_test/triangulation/Triangulation_SegmentByPlane_000.h"
#include "VUZ/vuz_test/triangulation/Triangulation_SegmentByPlane_001.h"
#include "VUZ/vuz_test/triangulation/Triangulation_SegmentErrorValue_000.h"
#include "VUZ/vuz_test/triangulation/Triangulation_ShowPointsToTris_000.h"
#include "VUZ/vuz_test/triangulation/Triangulation_SmoothUsingRecursionDepth_000.h"
#include "VUZ/vuz_test/triangulation/Triangulation_Stitching_000.h"
#include "VUZ/vuz_test/triangulation/Triangulation_SwapPoints_000.h"
#include "VUZ/vuz_test/triangulation/Triangulation_TriangulateRegularMesh_000.h"
#include "VUZ/vuz_test/triangulation/Triangulation_TrisAndOffset_000.h"
#include "VUZ/vuz_test/triangulation/Triangulation_TrisLevelSet_000.h"
