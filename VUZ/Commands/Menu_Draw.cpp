// The Draw menu.
#include "VUZ/Commands/GUI_Handlers/GUI_Draw.h"
#include "VUZ/Commands/Launchers.inl"
#include "VUZ/Commands/MenuTable.h"
#include "VUZ/Viewport/VUZ_Annotation.h"

namespace VUZ {

void CCommandTranslator::DrawCreateItems()
{
    static const sMenuRow kRows[] = {
        MenuPopup("&Draw"),
        MenuItem("Set Title Text", &LaunchCommand<GUI_Draw>, MakeHandler<GUI_Draw>(&GUI_Draw::SetTitleText)),
        MenuItem("Create Annotation", &LaunchAndKeep<CViewCreateAnnotation>,
                 MakeHandler<CViewCreateAnnotation>(&CViewCreateAnnotation::Start)),
        MenuPopupEnd(),
    };
    BuildMenu(*this, kRows);
}

} // namespace VUZ
