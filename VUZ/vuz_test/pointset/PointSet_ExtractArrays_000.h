// The eight extended channels of a randomly filled grid extracted as arrays, each element
// compared with its point's value.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_DataChannels.h"

void CPointSet_tests::ExtractArrays_000()
{
    using namespace pointset_test;
    const char* const m = "ExtractArrays_000";
    ModelEntity<CPointSet> grid;
    EditGrid(grid.Get());
    FillChannelsAtRandom(grid.Get());
    ChannelArrays a(*grid);
    const CPointSet& g = *grid;
    for (int i = 0; i < g.GetNumPts(); ++i) {
        if (a.normals[i] != g.get_Nms(i))
            VUZ::Output.TestOut("FAIL: Nms at index %d incorrect", i);
        if (a.closestNormals[i] != g.get_CNm(i))
            VUZ::Output.TestOut("FAIL: CNm at index %d incorrect", i);
        if (a.colours[i] != g.get_Col(i))
            VUZ::Output.TestOut("FAIL: Col at index %d incorrect", i);
        if (a.errors[i] != g.get_Err(i))
            VUZ::Output.TestOut("FAIL: Err at index %d incorrect", i);
        if (a.velocities[i] != g.get_Vel(i))
            VUZ::Output.TestOut("FAIL: Vel at index %d incorrect", i);
        if (a.status[i] != g.get_Sta(i))
            VUZ::Output.TestOut("FAIL: Sta at index %d incorrect", i);
        if (a.indices[i] != g.get_Ind(i))
            VUZ::Output.TestOut("FAIL: Ind at index %d incorrect", i);
        if (a.uvs[i].u != g.get_CUV(i).u || a.uvs[i].v != g.get_CUV(i).v)
            VUZ::Output.TestOut("FAIL: CUV at index %d incorrect", i);
    }
    CheckArray(a.normals, refs::kExtractArraysNormals, m, __LINE__);
    CheckArray(a.closestNormals, refs::kExtractArraysClosestNormals, m, __LINE__);
    CheckArray(a.colours, refs::kExtractArraysColours, m, __LINE__);
    CheckArray(a.uvs, refs::kExtractArraysClosestUVs, m, __LINE__);
    CheckArray(a.errors, refs::kExtractArraysErrors, m, __LINE__);
    CheckArray(a.velocities, refs::kExtractArraysVelocities, m, __LINE__);
    CheckArray(a.status, refs::kExtractArraysStatus, m, __LINE__);
    CheckArray(a.indices, refs::kExtractArraysIndices, m, __LINE__);
}
