// A hemisphere of points measured against the line-set fixture.
#pragma once

#include "VUZ/vuz_test/lineset/LineSet_References.h"
#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::ErrorFromLines_000()
{
    using namespace pointset_test;
    const char* const m = "ErrorFromLines_000";
    ModelEntity<CPointSet> analysed;
    analysed->SetName("AnalysedPointSet");
    CTestingSupport::Pts_CreateHemisphere(analysed.Get(), 5.0, 6);
    ModelEntity<VUZ::CLineSet> lines;
    lines->SetName("Lines");
    CTestingSupport::AddLines(lines.Get(), 11);
    analysed->Analyse.ErrorFromLines(*lines);
    Check(analysed, refs::kErrorFromLines_Points, m, 32);
    Check(lines, vuz_refs::lineset::kAddLines11, m, 33);
}
