// The eight extended channels of a randomly filled grid extracted as arrays, each element
// compared with its point's value.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_DataChannels.h"

void CPointSet_tests::ExtractArrays_000()
{
    using namespace pointset_test;
    const char* const m = "ExtractArrays_000";
    CScopedEntity<CPointSet> grid(1);
    EditGrid(grid.Get());
    FillChannelsAtRandom(grid.Get());
    VUZ::CZPK_Array<CPoint3f> normals, closestNormals, colours;
    VUZ::CZPK_Array<double> errors, velocities;
    VUZ::CZPK_Array<short> status;
    VUZ::CZPK_Array<int> indices;
    VUZ::CZPK_Array<VUZ::CPoint2f> uvs;
    const VUZ::CPointSet_Extract& e = grid->Extract;
    e.NormalsArray(&normals, false);
    e.ClosestNormalArray(&closestNormals, false);
    e.ColourArray(&colours, false);
    e.ErrorArray(&errors, false);
    e.VelocitiesArray(&velocities, false);
    e.StatusArray(&status);
    e.IndexArray(&indices, false);
    e.ClosestUVsArray(&uvs, false);
    const CPointSet& g = *grid;
    for (int i = 0; i < g.GetNumPts(); ++i) {
        if (normals[i] != g.get_Nms(i))
            VUZ::Output.TestOut("FAIL: Nms at index %d incorrect", i);
        if (closestNormals[i] != g.get_CNm(i))
            VUZ::Output.TestOut("FAIL: CNm at index %d incorrect", i);
        if (colours[i] != g.get_Col(i))
            VUZ::Output.TestOut("FAIL: Col at index %d incorrect", i);
        if (errors[i] != g.get_Err(i))
            VUZ::Output.TestOut("FAIL: Err at index %d incorrect", i);
        if (velocities[i] != g.get_Vel(i))
            VUZ::Output.TestOut("FAIL: Vel at index %d incorrect", i);
        if (status[i] != g.get_Sta(i))
            VUZ::Output.TestOut("FAIL: Sta at index %d incorrect", i);
        if (indices[i] != g.get_Ind(i))
            VUZ::Output.TestOut("FAIL: Ind at index %d incorrect", i);
        if (uvs[i].u != g.get_CUV(i).u || uvs[i].v != g.get_CUV(i).v)
            VUZ::Output.TestOut("FAIL: CUV at index %d incorrect", i);
    }
    CheckArray(normals, refs::kExtractArraysNormals, m, __LINE__);
    CheckArray(closestNormals, refs::kExtractArraysClosestNormals, m, __LINE__);
    CheckArray(colours, refs::kExtractArraysColours, m, __LINE__);
    CheckArray(uvs, refs::kExtractArraysClosestUVs, m, __LINE__);
    CheckArray(errors, refs::kExtractArraysErrors, m, __LINE__);
    CheckArray(velocities, refs::kExtractArraysVelocities, m, __LINE__);
    CheckArray(status, refs::kExtractArraysStatus, m, __LINE__);
    CheckArray(indices, refs::kExtractArraysIndices, m, __LINE__);
}
