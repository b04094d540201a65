// A torus raised four degrees in U, and a copy of it lowered four degrees again.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::ElevateReduceDegreeU_000()
{
    using namespace nurbs_surface_test;
    const char* const test = "CNURBS_Surface_tests::ElevateReduceDegreeU_000";
    const char* const file = "vuz_test\\nurbs_surface\\NURBS_Surface_ElevateReduceDegreeU_000";
    CScopedEntity<CNURBS_Surface> original(1);
    original->Create.Torus(CPoint3f::Origin(), CPoint3f::PosZ(), 4.0f, 3.0f);
    original->SetName("Original");
    CScopedEntity<CNURBS_Surface> elevated(1);
    elevated->Copy(*original);
    elevated->SetName("Elevated 4times");
    CScopedEntity<CNURBS_Surface> reduced(1);
    for (int i = 0; i < 4; ++i)
        elevated->Modify.ElevateDegreeU();
    reduced->Copy(*elevated);
    reduced->SetName("Reduced 4times");
    for (int i = 0; i < 4; ++i)
        reduced->Modify.ReduceDegreeU();
    VUZ::CheckTestResult(elevated.Get(), refs::kElevateReduceDegreeU_000_Elevated, test, file, __LINE__);
    VUZ::CheckTestResult(reduced.Get(), refs::kElevateReduceDegreeU_000_Reduced, test, file, __LINE__);
}
