// The two ordered cross sections of the test triangulation 002: along x + y = 6, and along
// x + y = 7 clipped to the side of a second plane. Each point's normal is drawn as a line.
#pragma once

#include <optional>

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

namespace triangulation_test {

inline VUZ::CPlane3f PlaneOf(const VUZ::CVector& v)
{
    return VUZ::CPlane3f(CPoint3f(v.m_Origin), CPoint3f(v.m_Direction));
}

inline void OrderedCrossSection(bool clipped, const char* reference, const char* member, int line)
{
    ModelEntity<CTriangulation> t;
    t->SetName("Triangulation");
    CTestingSupport::Tris_CreateTestObject_002(t.Get());
    ModelEntity<VUZ::CVector> normal(CPoint3f(3, 3, 0), CPoint3f(5, 5, 0));
    normal->SetName(clipped ? "CrossSectionPlaneNormal" : "PlaneNormal");
    if (clipped)
        normal->Modify.Translate(1.0, 0.0, 0.0);
    const VUZ::CPlane3f plane = PlaneOf(*normal);
    std::optional<ModelEntity<VUZ::CVector>> clipNormal;
    VUZ::CPlane3f clipPlane;
    if (clipped) {
        clipNormal.emplace(CPoint3f(7.5f, 2.5f, 0), CPoint3f(4.5f, 5.5f, 0));
        (*clipNormal)->SetName("ClippingPlaneNormal");
        clipPlane = PlaneOf(**clipNormal);
    }
    ModelEntity<CPointSet> section;
    section->SetName("OrderedCrossSection");
    t->Extract.OrderedCrossSection(plane, section.Get(), true, clipped ? &clipPlane : nullptr);
    ModelEntity<VUZ::CLineSet> normals;
    normals->SetName("CrossSectionNormals");
    for (int g = 0; g < section->GetNumPts(); ++g) {
        int s = 0, l = 0;
        section->GetLocalFromGlobalIndices(g, s, l);
        const CPoint3f p = section->GetSection(s).get_Pts(l);
        const CPoint3f n = section->GetSection(s).get_Nms(l);
        normals->Modify.AddLine(p, CPoint3f(p.x + n.x, p.y + n.y, p.z + n.z));
    }
    Check(section, reference, member, line);
}

} // namespace triangulation_test

void CTriangulation_tests::ExtractOrderedCrossSection_000()
{
    triangulation_test::OrderedCrossSection(false, triangulation_test::refs::kOrderedCrossSection_000,
                                            "ExtractOrderedCrossSection_000", __LINE__);
}

void CTriangulation_tests::ExtractOrderedCrossSection_001()
{
    triangulation_test::OrderedCrossSection(true, triangulation_test::refs::kOrderedCrossSection_001,
                                            "ExtractOrderedCrossSection_001", __LINE__);
}
