// Three grid sections taken apart into one point set each.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

// Splits a three-section grid into a list of scans, names them by position and compares the first
// three with their references.
void CPointSet_tests::SegmentScans_000()
{
    using namespace pointset_test;
    const char* const test = "CPointSet_tests::SegmentScans_000";
    ModelEntity<CPointSet> original;
    original->SetName("OriginalPointSet");
    CTestingSupport::Pts_CreateGrid(original.Get(), 9, 3, 0.1f, 0.1f, true);
    VUZ::CZPK_ObjectList<CPointSet> scans(0);
    original->Segment.ByScans(&scans);
    for (int i = 0; i < scans.Count(); ++i) {
        // Twelve characters hold "Scan", a number of up to seven digits and the terminator; a
        // longer prefix leaves room for fewer digits.
        char name[12];
        VUZ::FormatString(name, "Scan%d", i);
        scans.GetAt(i)->SetName(name);
    }
    const auto& expected = refs::kScans;
    for (int i = 0; i < 3; ++i)
        if (CPointSet* scan = VUZ::TestListEntity(scans, i, test))
            Check(scan, expected[i], "SegmentScans_000", 38 + i);
}
