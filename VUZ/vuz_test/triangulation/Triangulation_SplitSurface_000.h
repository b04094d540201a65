// A row without a body: it runs and reports nothing.
#pragma once

#include "VUZ/vuz_test/VUZ_TestClasses.h"

void CTriangulation_tests::SplitSurface_000() {}
