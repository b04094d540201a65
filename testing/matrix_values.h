// A library matrix written out as a literal in a test: rows x cols values, row by row.
#pragma once

#include "VUZ/Containers/Matrix/VUZ_Matrix.h"

#include <initializer_list>

namespace suite_testing {

// values holds exactly rows * cols entries.
inline VUZ::CZPK_Matrix MatrixOf(int rows, int cols, std::initializer_list<double> values)
{
    VUZ::CZPK_Matrix m(rows, cols);
    auto it = values.begin();
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            m[i][j] = *it++;
    return m;
}

} // namespace suite_testing
