// The NURBS surface tests: transformations.
#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TransformationTests_000.h"
