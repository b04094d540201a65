// Point sets made from line sets (Points menu). The command table runs each handler on a fresh object
// that lives for the one call.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API GUI_LineSet : public CAbstractEntity {
public:
    GUI_LineSet() = default;
    ~GUI_LineSet() override;
    void PtsFromLineSet();
    void PtsFromLineSet_Mid();
};

} // namespace VUZ
