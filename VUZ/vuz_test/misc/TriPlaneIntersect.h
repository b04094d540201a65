// A triangle against seven planes: one corner, a corner and the opposite edge, an edge in the
// plane, two edges crossed, the triangle in the plane and no contact. Seven codes, 18 assertions.
#pragma once

#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/misc/TriPlaneIntersect_Cases.h"

void CMisc_tests::TriPlaneIntersect() { vuz_triplane::RunTriPlaneCases(&VUZ::CIntersect::TriangleToPlane); }
