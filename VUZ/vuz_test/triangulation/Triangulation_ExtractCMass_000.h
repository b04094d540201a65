// The centre of mass of the half sphere of radius 4, printed and kept as a point.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_MeasureCommon.h"

void CTriangulation_tests::ExtractCMass_000()
{
    using namespace triangulation_test;
    ModelEntity<CTriangulation> mesh;
    NamedHemisphere(mesh);
    const CPoint3f centre = mesh->Extract.CentreOfMass();
    VUZ::Output.DebugOut("Centre of mass  = %f, %f, %f", double(centre.x), double(centre.y), double(centre.z));
    ModelEntity<CPointSet> kept;
    kept->SetName("CentreOfMass");
    kept->Modify.AddPoint(centre, false);
    Check(kept, refs::kExtractCMass, "ExtractCMass_000", __LINE__);
}
