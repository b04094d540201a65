// The multi-pass offset of two profiles. No menu row binds it: a host creates the object and
// calls the handler, which then runs as the command table would run it.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API COffsetMultiple_GUI : public CSupportEntity {
public:
    COffsetMultiple_GUI() = default;
    COffsetMultiple_GUI(const COffsetMultiple_GUI& other) = default;
    COffsetMultiple_GUI& operator=(const COffsetMultiple_GUI& other) = default;
    ~COffsetMultiple_GUI() override;

    // Two selected one-section profiles; the passes go to the offset's own result set and the
    // time taken is shown.
    void OffsetMultiple();
};

} // namespace VUZ
