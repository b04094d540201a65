// A three-triangle hole in a sphere widened by four layers, then closed by a fitted patch with
// and without smoothing of the join.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_HoleTests.h"

void CTriangulation_tests::FillHole_000() { triangulation_test::FillHole<VUZ::CTriangulation>(); }
