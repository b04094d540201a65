// The part merger: a sphere split by the side of x = 0 and merged again, and a sphere fed in
// triangle by triangle, as triangles or as their corner points (both give one result).
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

namespace triangulation_test {

inline void MergeTriangles(bool asCorners, const char* member, int line)
{
    sSphere5 original("OriginalTriangulation");
    VUZ::CTriangulation_Merge_Parts merger;
    for (int i = 0; i < original->GetNumTris(); ++i) {
        const VUZ::CTriangle& tri = original->get_Tris(i);
        if (asCorners)
            merger.Add(CPoint3f(*tri.get_pt1()), CPoint3f(*tri.get_pt2()), CPoint3f(*tri.get_pt3()));
        else
            merger.Add(tri);
    }
    ModelEntity<CTriangulation> merged;
    merged->SetName("MergedTriangulation");
    merger.ConstructTriangulation(merged.Get());
    Check(merged, refs::kMergeParts_001_002, member, line);
}

} // namespace triangulation_test

void CTriangulation_tests::MergeParts_000()
{
    using namespace triangulation_test;
    ModelEntity<CTriangulation> original;
    original->SetName("OriginalTriangulation");
    original->Create.Sphere(CPoint3f(0, 0, 0), 5.0f, 5);
    for (int i = 0; i < original->GetNumTris(); ++i)
        original->get_Tris(i).set_type(original->TrisCoM[i].x > 0.0f ? 1 : 0);
    // Not temporary: the parts are model triangulations, unlocked when the list is cleared.
    VUZ::CZPK_ObjectList<CTriangulation> parts(0);
    original->Segment.TypeRegions(&parts);
    char name[32];
    for (int i = 0; i < parts.Count(); ++i) {
        std::snprintf(name, sizeof name, "Part%d", i);
        parts.GetAt(i)->SetName(VUZ::CZPK_String(name));
    }
    {
        VUZ::CTriangulation_Merge_Parts merger;
        for (int i = 0; i < parts.Count(); ++i)
            merger.Add(*parts.GetAt(i));
        ModelEntity<CTriangulation> merged;
        merged->SetName("MergedParts");
        merger.ConstructTriangulation(merged.Get());
        Check(merged, refs::kMergeParts_000, "MergeParts_000", __LINE__);
    }
    parts.Clear();
}

void CTriangulation_tests::MergeParts_001() { triangulation_test::MergeTriangles(false, "MergeParts_001", __LINE__); }

void CTriangulation_tests::MergeParts_002() { triangulation_test::MergeTriangles(true, "MergeParts_002", __LINE__); }
