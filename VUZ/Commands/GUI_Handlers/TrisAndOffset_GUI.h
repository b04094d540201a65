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

    // Not built yet: both do nothing.
    void TrisAndOffset();
    void TrisAndOffsetUsingBoundaryCurves();
};

} // namespace VUZ
