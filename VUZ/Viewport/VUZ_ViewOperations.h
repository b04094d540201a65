// Interactive operations of the Draw and View menus. This form has the annotation tool's start
// only; placing the annotations comes with the view operations.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Window/VUZ_Operation.h"

namespace VUZ {

class VUZ_API CViewCreateAnnotation : public COperation {
public:
    CViewCreateAnnotation() = default;
    ~CViewCreateAnnotation() override;
    void Start();
};

} // namespace VUZ
