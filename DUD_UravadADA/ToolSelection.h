// Selection checks the add-in's commands share: exactly one selected entity of a kind, with the
// warning for none and the one for several.
#pragma once

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace RuraraZuvoda {

template <class T>
bool SelectedOne(const VUZ::CEntityListSelected<T>& list, const char* none, const char* several)
{
    if (list.Size() == 1)
        return true;
    const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
    VUZ::Output.Warning("%s", list.Size() == 0 ? none : several);
    return false;
}

inline bool SingleMesh(const VUZ::CEntityListSelected<VUZ::CTriangulation>& list)
{
    return SelectedOne(list, "No triangulation selected", "Single triangulation only");
}

} // namespace RuraraZuvoda
