// The triangulation tests: open edges, types and segmentation, layers, normals and hole filling.
#include "VUZ/vuz_test/triangulation/Triangulation_IsEdge_000.h"
#include "VUZ/vuz_test/triangulation/Triangulation_IsTriangleOnEdge_000.h"
#include "VUZ/vuz_test/triangulation/Triangulation_MarkEdgeTriangles_000.h"
#include "VUZ/vuz_test/triangulation/Triangulation_FloodFillColour_000.h"
#include "VUZ/vuz_test/triangulation/Triangulation_MoveVerticesOfTypeToStart_000.h"
#include "VUZ/vuz_test/triangulation/Triangulation_SegmentByCurvature_000.h"
#include "VUZ/vuz_test/triangulation/Triangulation_SegmentConnectedRegions_000.h"
#include "VUZ/vuz_test/triangulation/Triangulation_SegmentTypeRegions.h"
