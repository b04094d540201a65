/*
 * Once SingleMesh accepts the selection, its first triangulation goes to a CHealTris, which heals
 * a working copy and writes the result back into it.
 */
#include "DUD_UravadADA/HealTris_GUI.h"

#include "DUD_UravadADA/HealTris.h"
#include "DUD_UravadADA/ToolSelection.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace RuraraZuvoda {

CHealTris_GUI::CHealTris_GUI() = default;
CHealTris_GUI::CHealTris_GUI(const CHealTris_GUI& other) : ::VUZ::CAbstractEntity(other) {}
CHealTris_GUI& CHealTris_GUI::operator=(const CHealTris_GUI& other) { return AssignToolBase(*this, other); }
CHealTris_GUI::~CHealTris_GUI() = default;

void CHealTris_GUI::HealDisc_GUI()
{
    const VUZ::CEntityListSelected<VUZ::CTriangulation> tris;
    if (!SingleMesh(tris))
        return;
    // The constructor stands inside the try too, since it throws for an empty mesh.
    try {
        // The disc's rim, its longest loop, stays open.
        CHealTris heal(eIgnoreLoopWithMostPoints, tris[0]);
        heal.PerformHealing();
    } catch (...) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("Failed to heal disc");
    }
}

} // namespace RuraraZuvoda
