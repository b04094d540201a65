// Wave-front triangulation of offset points (Triangles menu). The command table runs each handler on a fresh
// object that lives for the one call.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API CTrisAndOffset_GUI : public CSupportEntity {
public:
    CTrisAndOffset_GUI() = default;
    ~CTrisAndOffset_GUI() override;

    // The wave-front triangulation of the selected point set at the offset asked for, its open
    // edges brought down to the set's lowest height; TriangleSize and MaximumIterations come from
    // [TrisAndOffset] of the application ini. An empty result is not kept; when the triangulation
    // throws, the new mesh is deleted before the exception passes on.
    void TrisAndOffset();
    // The same, stopped at the four selected boundary curves.
    void TrisAndOffsetUsingBoundaryCurves();
};

} // namespace VUZ
