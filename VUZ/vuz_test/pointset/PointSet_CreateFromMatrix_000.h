// Height fields from a seeded array and then a matrix drawn from the same sequence.
#pragma once

#include "VUZ/Containers/Matrix/VUZ_Matrix.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"
#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

namespace pointset_test {

// A draw in [-1, 1] with the magnitudes below 0.2 made 0.
inline double MatrixValue()
{
    const double v = VUZ::CRandom::GetRandomFloat(-1.0f, 1.0f);
    return std::fabs(v) < static_cast<double>(0.2f) ? 0.0 : v;
}

// The array of the test, freed when the test leaves early.
struct HeightArray {
    double** values = nullptr;
    int rows = 0;
    void Free()
    {
        if (values)
            VUZ::Free2D(values, rows);
        values = nullptr;
    }
    ~HeightArray() { Free(); }
};

} // namespace pointset_test

void CPointSet_tests::CreateFromMatrix_000()
{
    using namespace pointset_test;
    const char* const m = "CreateFromMatrix_000";
    VUZ::CRandom::SeedRandom(1000000);
    HeightArray array;
    VUZ::Alloc2D(array.values, 200, 100);
    array.rows = 200;
    for (int i = 0; i < 200; ++i)
        for (int j = 0; j < 100; ++j)
            array.values[i][j] = MatrixValue();
    ModelEntity<CPointSet> first;
    first->Create.FromMatrix(array.values, 200, 100, 0.5f, 0.0f);
    VUZ::CZPK_Matrix matrix(200, 100);
    for (int i = 0; i < 200; ++i)
        for (int j = 0; j < 100; ++j)
            matrix[i][j] = MatrixValue();
    ModelEntity<CPointSet> second;
    second->Create.FromMatrix(matrix, 0.5f, 2.0f);
    Check(first, refs::kCreateFromMatrixArray, m, 61);
    Check(second, refs::kCreateFromMatrixMatrix, m, 62);
    array.Free();
}
