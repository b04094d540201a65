// The cone's outline areas on the three axis planes and on the plane across -x.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_DataChannels.h"

void CPointSet_tests::ComputePolygonArea_000()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> cone;
    Cone(cone.Get());
    VUZ::CZPK_Array<float> areas(4);
    const VUZ::CPointSet_Analyse& a = cone->Analyse;
    areas[0] = a.ComputePolygonAreaXY();
    areas[1] = a.ComputePolygonAreaYZ();
    areas[2] = a.ComputePolygonAreaZX();
    areas[3] = a.ComputePolygonAreaInPlane(CPoint3f::NegX());
    VUZ::Output.DebugOut("Polygon Area XY = %f", double(areas[0]));
    VUZ::Output.DebugOut("Polygon Area YZ = %f", double(areas[1]));
    VUZ::Output.DebugOut("Polygon Area ZX = %f", double(areas[2]));
    VUZ::Output.DebugOut("Polygon Area in plane = %f", double(areas[3]));
    CheckArray(areas, refs::kComputePolygonArea_000, "ComputePolygonArea_000", __LINE__);
}
