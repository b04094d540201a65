// Level-set triangulation commands (Triangles menu): a surface at the offset distance from point
// data (or from triangulations), grown from a seed point on a grid of the cell size asked for. The
// command table runs each handler on a fresh object that lives for the one call.
#pragma once

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"

#include <cstdint>

namespace VUZ {

class VUZ_API CTrisLevelSet_GUI : public CSupportEntity {
public:
    CTrisLevelSet_GUI() = default;
    ~CTrisLevelSet_GUI() override;

    // Two point sets, one of them a single seed point.
    void TrisLevelSet();
    // One to ten point sets; the last one-point set is the seed, the origin without one.
    void TrisLevelSetNew();
    // One to ten triangulations and a one-point seed set.
    void TrisLevelSet_Tris();
    // As TrisLevelSet, the growth stopped at the selected vectors.
    void TrisLevelSetUsingVectors();
};

namespace detail {
// The debug line of a level-set estimate: whole megabytes, rounded down.
VUZ_API CZPK_String LevelSetMemoryText(uint64_t bytes);
} // namespace detail

} // namespace VUZ
