// Commands of the Vectors menu. The command table runs each handler on a fresh object
// that lives for the one call.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API GUI_Vector : public CAbstractEntity {
public:
    GUI_Vector() = default;
    ~GUI_Vector() override;
};

} // namespace VUZ
