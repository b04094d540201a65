// A randomly filled grid and its copy stripped to the points: the source keeps every extended
// channel, the copy none.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_DataChannels.h"

// Fills a grid's channels, copies it, strips the copy and tests both sets against one table of
// channel masks. The copy has to be taken after the fill, or it would have nothing to lose.
void CPointSet_tests::RemoveDataExtended_000()
{
    using namespace pointset_test;
    const char* const m = "RemoveDataExtended_000";
    sEditGrid full("PointSet");
    FillChannelsAtRandom(full.Get());
    ModelEntity<CPointSet> basic;
    basic->SetName("BasicPointSet");
    basic->Copy(*full);
    basic->Modify.RemoveDataExtended();
    // Each message serves both loops below: from the first it means that the source lacks the
    // channel, from the second that the copy still has it.
    const struct {
        uint32_t mask;
        const char* failure;
    } channels[] = {
        {VUZ::PTS_DATA_NMS, "FAIL: Nms incorrect"}, {VUZ::PTS_DATA_CNM, "FAIL: CNm incorrect"},
        {VUZ::PTS_DATA_COL, "FAIL: Col incorrect"}, {VUZ::PTS_DATA_ERR, "FAIL: Err incorrect"},
        {VUZ::PTS_DATA_VEL, "FAIL: Vel incorrect"}, {VUZ::PTS_DATA_STA, "FAIL: Sta incorrect"},
        {VUZ::PTS_DATA_IND, "FAIL: Ind incorrect"}, {VUZ::PTS_DATA_CUV, "FAIL: CUV incorrect"},
    };
    for (const auto& c : channels)
        if (!full->Analyse.ContainsData(c.mask))
            VUZ::Output.TestOut("%s", c.failure);
    for (const auto& c : channels)
        if (basic->Analyse.ContainsData(c.mask))
            VUZ::Output.TestOut("%s", c.failure);
    Check(full, refs::kRemoveDataExtendedFull, m, __LINE__);
    Check(basic, refs::kTransformScaleZ, m, __LINE__);
}
