// Prismatic solids built as triangulations (Triangles menu). The command table runs each handler on a fresh object
// that lives for the one call.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API GUI_RegularSolids : public CAbstractEntity {
public:
    GUI_RegularSolids() = default;
    ~GUI_RegularSolids() override;
};

} // namespace VUZ
