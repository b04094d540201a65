// Commands of the Edit menu that work on entities of any kind. The command table runs each handler on a fresh object
// that lives for the one call.
#pragma once

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API GUI_General : public CAbstractEntity {
public:
    GUI_General() = default;
    ~GUI_General() override;
    // Edit > Select
    void SelectEntityByName();
    void DeselectEntityByName();
    // The case-blind name match over the unlocked entities on visible layers; no match: nothing.
    void SelectByName(CZPK_String name);
    void DeselectByName(CZPK_String name);
    // Edit
    void Cut();
    void Copy();
    void Paste();
    void Duplicate();
    void ReverseOrderEntities();
    void SetRenderSize();
    void IncreaseRenderSize();
    void DecreaseRenderSize();
    void CycleRenderType();
    void Rename();
    void ClearDebugBuffer();
    void ClearCommandBuffer();
};

} // namespace VUZ
