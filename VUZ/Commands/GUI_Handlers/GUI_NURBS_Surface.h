// Commands on NURBS surfaces (Surfaces and Points menus). The command table runs each handler on a fresh object
// that lives for the one call.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API GUI_NURBS_Surface : public CAbstractEntity {
public:
    GUI_NURBS_Surface() = default;
    ~GUI_NURBS_Surface() override;
};

} // namespace VUZ
