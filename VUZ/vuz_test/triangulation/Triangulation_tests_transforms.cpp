// The triangulation tests: transformations.
#include "VUZ/vuz_test/triangulation/Triangulation_TransformationTests_000.h"
