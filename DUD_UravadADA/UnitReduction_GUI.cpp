#include "DUD_UravadADA/UnitReduction_GUI.h"

#include <memory>
#include <span>

#include "DUD_UravadADA/DezidaException.h"
#include "DUD_UravadADA/UnitReduction.h"
#include "VUZ/Commands/GUI_Handlers/ScopedEntity.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Window/VUZ_Input.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace RuraraZuvoda {

using VUZ::CPointSet;
using VUZ::CTriangulation;

DUD_TOOL_CLASS_BODIES(CUnitReduction_GUI)

namespace {

constexpr const char* kDistancePrompt = "Enter the reduction distance (model units)";

struct sCollar {
    const CPointSet* margin = nullptr;
    int start = 0;
    int end = 0;
    float height = 0.0f;
};

// Builds the reducer (timed), then a new model mesh holding the unit reduced by the distance. A
// refused unit or limiting set leaves nothing behind.
void ReduceIntoNewMesh(const CTriangulation& unit, const CPointSet& limiting, double distance, const sCollar* collar)
{
    try {
        VUZ::CDiagnostics clock;
        CUnitReduction reducer(unit, limiting, true);
        if (collar)
            reducer.SetCollarParams(*collar->margin, collar->start, collar->end, collar->height);
        clock.ShowClock("Time to set up offset: ");
        clock.ResetClock();
        VUZ::CScopedEntity<CTriangulation> reduced(1);
        try {
            reduced->Copy(unit);
            reducer.ReduceUnit(distance, std::span<VUZ::CPoint3f>(reduced->get_Pts(),
                                                                 static_cast<std::size_t>(reduced->GetNumPts())));
            reduced->Cache.SetModified();
        } catch (...) {
            reduced.DeleteEntity();
            throw;
        }
        clock.ShowClock("Time to extract offset: ");
    } catch (const CDezidaException& e) {
        if (e.GetReason() == eDezidaLimitingOrder)
            VUZ::Output.DebugOut("Outside points were not all at the end of the point list");
        else if (e.GetReason() == eDezidaLimitingCount)
            VUZ::Output.DebugOut("Limiting pointset does not match the given unit");
    }
}

} // namespace

void CUnitReduction_GUI::ReduceUnit_GUI()
{
    const VUZ::CEntityListSelected<CTriangulation> tris;
    const VUZ::CEntityListSelected<CPointSet> pts;
    if (tris.Size() != 1 || pts.Size() != 1) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("Function requires one triangulation and one limiting pointset.");
        return;
    }
    const double distance = VUZ::Input.GetFloat(kDistancePrompt);
    ReduceIntoNewMesh(*tris[0], *pts[0], distance, nullptr);
}

void CUnitReduction_GUI::ReduceUnitWithCollar_GUI()
{
    const VUZ::CEntityListSelected<CTriangulation> tris;
    const VUZ::CEntityListSelected<CPointSet> pts;
    if (tris.Size() != 1 || pts.Size() != 2) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("Function requires one triangulation, one limiting pointset and a margin line.");
        return;
    }
    if (tris[0]->GetNumPts() != pts[0]->GetNumPts()) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("First pointset should be the limiting set.");
        return;
    }
    sCollar collar;
    collar.margin = pts[1];
    collar.start = VUZ::Input.GetInt("Enter the collar start index");
    collar.end = VUZ::Input.GetInt("Enter the collar end index");
    collar.height = VUZ::Input.GetFloat("Enter the collar height");
    const double distance = VUZ::Input.GetFloat(kDistancePrompt);
    ReduceIntoNewMesh(*tris[0], *pts[0], distance, &collar);
}

} // namespace RuraraZuvoda
