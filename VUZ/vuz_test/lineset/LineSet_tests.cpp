// The line-set tests: adding lines, box edges, copies, end and mid points, colours, projections,
// clamping and the transforms.
#include "VUZ/vuz_test/lineset/LineSet_AddLine_000.h"
#include "VUZ/vuz_test/lineset/LineSet_AddLinesFromBoundingBox_000.h"
#include "VUZ/vuz_test/lineset/LineSet_Copy_000.h"
#include "VUZ/vuz_test/lineset/LineSet_CreatePointSet_000.h"
#include "VUZ/vuz_test/lineset/LineSet_CreatePointSet_MidPoint_000.h"
#include "VUZ/vuz_test/lineset/LineSet_ForceMinMax_000.h"
#include "VUZ/vuz_test/lineset/LineSet_ProjectToPlane_000.h"
#include "VUZ/vuz_test/lineset/LineSet_ProjectXY_000.h"
#include "VUZ/vuz_test/lineset/LineSet_ProjectYZ_000.h"
#include "VUZ/vuz_test/lineset/LineSet_ProjectZX_000.h"
#include "VUZ/vuz_test/lineset/LineSet_SetColour_000.h"
#include "VUZ/vuz_test/lineset/LineSet_TransformationTests_000.h"
