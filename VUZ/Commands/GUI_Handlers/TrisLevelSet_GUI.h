// Level-set triangulation commands (Triangles menu). The command table runs each handler on a fresh object
// that lives for the one call.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API CTrisLevelSet_GUI : public CSupportEntity {
public:
    CTrisLevelSet_GUI() = default;
    ~CTrisLevelSet_GUI() override;

    // Not built yet: each does nothing.
    void TrisLevelSet();
    void TrisLevelSetNew();
    void TrisLevelSet_Tris();
    void TrisLevelSetUsingVectors();
};

} // namespace VUZ
