// Commands of the Transform menu. The command table runs each handler on a fresh object
// that lives for the one call.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API GUI_Transform : public CAbstractEntity {
public:
    GUI_Transform() = default;
    ~GUI_Transform() override;
};

} // namespace VUZ
