// The point-set tests.
#include "VUZ/vuz_test/pointset/PointSet_TransformationTests_000.h"
