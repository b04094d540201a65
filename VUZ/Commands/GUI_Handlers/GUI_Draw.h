// The Draw menu's commands. The command table runs each handler on a fresh object
// that lives for the one call.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API GUI_Draw : public CAbstractEntity {
public:
    GUI_Draw() = default;
    ~GUI_Draw() override;
    void SetTitleText();
};

} // namespace VUZ
