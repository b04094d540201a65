#include "VUZ/Commands/GUI_Handlers/GUI_Draw.h"

#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_Input.h"

namespace VUZ {

GUI_Draw::~GUI_Draw() = default;

void GUI_Draw::SetTitleText()
{
    Viewport.SetAnnotationText(Input.GetString("Please enter the annotation text required"));
}

} // namespace VUZ
