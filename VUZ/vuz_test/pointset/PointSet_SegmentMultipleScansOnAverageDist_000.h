// Ten grid rows joined into one section, then cut back into scans where the spacing jumps.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::SegmentMultipleScansOnAverageDist_000()
{
    using namespace pointset_test;
    Working<CPointSet> grid;
    CTestingSupport::Pts_CreateGrid(grid.Get(), 25, 10, 0.05f, 0.05f, false);
    grid->Merge.Sections();
    ModelEntity<CPointSet> result;
    grid->Segment.MultipleScansOnAverageDist(grid->GetSection(0), result.Get());
    result->SetRenderType(static_cast<VUZ::ERenderType>(1));
    Check(result, refs::kSegmentMultipleScansOnAverageDist_000, "SegmentMultipleScansOnAverageDist_000", 29);
}
