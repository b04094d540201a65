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

// A preparation: a flat shoulder ring at z = 0 from radius outer in to radius, then a dome of that
// radius (apex at z = radius), about the vertical axis through (cx, cy).
inline VUZ::CTriangulation* NewPreparation(double radius = 2.0, double outer = 3.0, int around = 64, int rings = 16,
                                           float cx = 0.0f, float cy = 0.0f)
{
    std::vector<std::pair<double, double>> prof{{outer, 0.0}, {0.5 * (outer + radius), 0.0}};
    for (int j = 0; j <= rings; ++j) {
        const double phi = 0.5 * dental_test::kPi * j / rings;
        prof.emplace_back(j == rings ? 0.0 : radius * std::cos(phi), radius * std::sin(phi));
    }
    tri_test::MeshData m = dental_test::RevolutionData(prof, around);
    for (VUZ::CPoint3f& p : m.pts)
        p += VUZ::CPoint3f(cx, cy, 0.0f);
    auto* mesh = new VUZ::CTriangulation(static_cast<addin_test::TriHeader*>(nullptr));
    tri_test::Build(*mesh, m);
    return mesh;
}

// The direction of section r of a 210-section fan from its centre: +Y turning clockwise.
inline VUZ::CPoint3f SectionDirection(int r)
{
    const double a = 2.0 * dental_test::kPi * r / 210.0;
    return VUZ::CPoint3f(static_cast<float>(std::sin(a)), static_cast<float>(std::cos(a)), 0.0f);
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
