// The list merges: the test triangulation 001 (subdivided twice for the basic merge) and a copy
// turned 30 degrees about Y, merged basic and smoothed, or appended in order with the connectivity
// rebuilt; the inputs are moved away after the merge.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

namespace triangulation_test {

inline void MergeList(bool basic, const char* reference, const char* member, int line)
{
    VUZ::CZPK_ObjectList<CTriangulation> list(1);
    ModelEntity<CTriangulation> t1;
    CTestingSupport::Tris_CreateTestObject_001(t1.Get());
    if (basic)
        t1->Modify.SubdivideTriangles(2);
    ModelEntity<CTriangulation> t2;
    t2->Copy(*t1);
    t2->Modify.RotateY(30.0 * kPi / 180.0);
    list.Add(t1.Get(), VUZ::OBJLIST_KEEP);
    list.Add(t2.Get(), VUZ::OBJLIST_KEEP);
    char name[64];
    for (int i = 0; i < list.Count(); ++i) {
        std::snprintf(name, sizeof name, "InputTriangulation%d", i + 1);
        list.GetAt(i)->SetName(VUZ::CZPK_String(name));
    }
    ModelEntity<CTriangulation> merged;
    merged->SetName("MergedTriangulation");
    if (basic) {
        merged->Merge.Basic(list);
        merged->Modify.Smooth(10, false);
    } else {
        merged->Merge.Ordered(list, true);
    }
    for (int i = 0; i < list.Count(); ++i)
        list.GetAt(i)->Modify.Translate(-1.7, 0.0, 0.0);
    Check(merged, reference, member, line);
    // The holders unlock merged, t2 and t1; the list, made first, goes last and leaves them.
}

} // namespace triangulation_test

void CTriangulation_tests::MergeBasic_000()
{
    triangulation_test::MergeList(true, triangulation_test::refs::kMergeBasic, "MergeBasic_000", __LINE__);
}

void CTriangulation_tests::MergeOrdered_000()
{
    triangulation_test::MergeList(false, triangulation_test::refs::kMergeOrdered, "MergeOrdered_000", __LINE__);
}
