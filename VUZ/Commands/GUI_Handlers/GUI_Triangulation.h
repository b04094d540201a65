// Commands on triangulations (Triangles and Points menus). The command table runs each handler on a fresh object
// that lives for the one call.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API GUI_Triangulation : public CAbstractEntity {
public:
    GUI_Triangulation() = default;
    ~GUI_Triangulation() override;
};

} // namespace VUZ
