#include "VUZ/Commands/GUI_Handlers/RebuildConnectivity_GUI.h"

#include "VUZ/Commands/VUZ_SelectionList.h"
#include "VUZ/Entities/Triangulation/Merge/RebuildConnectivity.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Viewport/VUZ_Viewport.h"

namespace VUZ {

CRebuildConnectivity_GUI::~CRebuildConnectivity_GUI() = default;

// No catch frame of its own: what the rebuild throws reaches the command translator unchanged, and
// the meshes rebuilt before it stay rebuilt.
void CRebuildConnectivity_GUI::RebuildConnectivity()
{
    CSelectionList sel("This command will rebuild the connectivity for the triangulation.");
    sel.SetMultipleEntityRequest(CSelectionList::Triangulation, "For rebuilding connectivity.", 1,
                                 CSelectionList::kNoUpperBound);
    if (!sel.VerifyRequestedEntities())
        return;
    CRebuildConnectivity rebuild;
    for (int i = 0; i < sel.GetTrisListCount(); ++i)
        rebuild.RebuildConnectivity(sel.Tris(i));
    Viewport.RequestRedraw();
}

} // namespace VUZ
