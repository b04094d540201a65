// Meshes and point sets of the design core's unit tests, unlisted and made in code: open domes
// (rim ring first, apex last), a mesh's vertices as a point set, the standard arch as a jaw curve.
#pragma once

#include "DUD_UravadADA/tests/addin_meshes.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "ZerevaRovo/JawCurve.h"

namespace zr_test {

inline VUZ::CTriangulation* NewDome(double radius, int rings = 8, int around = 24)
{
    auto* mesh = new VUZ::CTriangulation(static_cast<addin_test::TriHeader*>(nullptr));
    addin_test::MakeDome(*mesh, radius, around, rings);
    return mesh;
}

inline VUZ::CPointSet* NewPointsOf(const VUZ::CTriangulation& mesh)
{
    auto* set = new VUZ::CPointSet(static_cast<addin_test::PtsHeader*>(nullptr));
    addin_test::PointsOf(mesh, *set);
    return set;
}

// The standard arch's 16 points and a cubic through them.
struct ArchEntities {
    VUZ::CPointSet points{static_cast<addin_test::PtsHeader*>(nullptr)};
    VUZ::CNURBS_Curve curve{static_cast<VUZ::CParallelLinkListHeader<VUZ::CNURBS_Curve>*>(nullptr)};
    ArchEntities()
    {
        for (int i = 0; i < 16; ++i)
            points.Modify.AddPoint(RuraraZuvoda::Dovezuze::CJawCurve::StandardArchPoint(true, i), false);
        curve.Create.InterpolateScan(*points.GetHead(), 3, 0);
    }
};

} // namespace zr_test
