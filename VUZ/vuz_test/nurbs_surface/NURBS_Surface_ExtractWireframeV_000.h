// The first two iso-curves of the V wireframe of the scaled fixture surface 000.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::ExtractWireframeV_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ExtractWireframeV_000);
    ExtractWireframe(false, refs::kExtractWireframeV_000_Curve1, refs::kExtractWireframeV_000_Curve2, test, file,
                     __LINE__);
}
