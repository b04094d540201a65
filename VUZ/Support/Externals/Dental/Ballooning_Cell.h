// One node of the ballooning grid: nine layer values (-1e9 where a layer holds nothing, tested by
// equality) and the tool position that gave its machined height. The grid is rows x columns of
// these, made by Alloc2D and released by Free2D; the record is kept in memory only.
#pragma once

#include "VUZ/VUZ_Base/Containers/Array/VUZ_TypeName.h"

#include <cstdint>

namespace VUZ {

struct sBalloonCell {
    static constexpr double kUnset = -1000000000.0;

    // Meaningful only where layer 2 holds a value: written with it.
    int32_t srcRow;
    int32_t srcCol;
    double value[9];

    sBalloonCell()
    {
        for (double& v : value)
            v = kUnset;
    }
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::sBalloonCell, "struct VUZ::sBalloonCell")
