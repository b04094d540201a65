// Four circular arcs about the Z axis at heights 0 to 3; a mismatch does not stop the later checks.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

// Drives four named curves from one table of arcs: all are created first, then each is checked
// against the reference in its own row.
void CNURBS_Curve_tests::CreateConics_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(CreateConics_000);
    struct sArc {
        float height, radius, start, end;
        const char* reference;
    };
    // Angles are in degrees and may run past a full turn: 120 to 420 sweeps 300 degrees, as do 30
    // to 330 and 210 to 510. Only the last row, 0 to 360, closes the circle.
    static const sArc arcs[] = {{0.0f, 1.0f, 30.0f, 330.0f, refs::kCreateConics_000_1},
                                {1.0f, 1.5f, 120.0f, 420.0f, refs::kCreateConics_000_2},
                                {2.0f, 2.0f, 210.0f, 510.0f, refs::kCreateConics_000_3},
                                {3.0f, 2.5f, 0.0f, 360.0f, refs::kCreateConics_000_4}};
    ModelEntity<VUZ::CNURBS_Curve> c1;
    ModelEntity<VUZ::CNURBS_Curve> c2;
    ModelEntity<VUZ::CNURBS_Curve> c3;
    ModelEntity<VUZ::CNURBS_Curve> c4;
    VUZ::CNURBS_Curve* const curves[] = {c1.Get(), c2.Get(), c3.Get(), c4.Get()};
    const char* const names[] = {"ConeSection1", "ConeSection2", "ConeSection3", "ConeSection4"};
    for (int i = 0; i < 4; ++i)
        curves[i]->SetName(names[i]);
    for (int i = 0; i < 4; ++i) {
        // The first arc stays at the exact origin; row i = 2 moves its centre to (0, 0, 2).
        CPoint3f centre = CPoint3f::Origin();
        if (i > 0)
            centre += CPoint3f::PosZ() * arcs[i].height;
        curves[i]->Create.CircularArc(centre, CPoint3f::PosX(), CPoint3f::PosY(), arcs[i].radius, arcs[i].start,
                                      arcs[i].end);
    }
    for (int i = 0; i < 4; ++i)
        VUZ::CheckTestResult(curves[i], arcs[i].reference, test, file, __LINE__);
}
