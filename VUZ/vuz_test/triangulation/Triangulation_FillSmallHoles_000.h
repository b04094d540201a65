// Six triangles left out of a sphere in three groups, and every small hole closed.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_HoleTests.h"

void CTriangulation_tests::FillSmallHoles_000() { triangulation_test::FillSmallHoles<VUZ::CTriangulation>(); }
