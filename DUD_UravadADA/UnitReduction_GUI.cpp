#include "DUD_UravadADA/UnitReduction_GUI.h"

#include <memory>
#include <span>

#include "DUD_UravadADA/DezidaException.h"
#include "DUD_UravadADA/UnitReduction.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Window/VUZ_Input.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace RuraraZuvoda {

using VUZ::CPointSet;
using VUZ::CTriangulation;

CUnitReduction_GUI::CUnitReduction_GUI() = default;
CUnitReduction_GUI::CUnitReduction_GUI(const CUnitReduction_GUI& other) : ::VUZ::CAbstractEntity(other) {}
CUnitReduction_GUI& CUnitReduction_GUI::operator=(const CUnitReduction_GUI& other)
{
    return AssignToolBase(*this, other);
}
CUnitReduction_GUI::~CUnitReduction_GUI() = default;

namespace {

constexpr const char* kDistancePrompt = "Enter the reduction distance (model units)";

struct sCollar {
    const CPointSet* margin = nullptr;
    int start = 0;
    int end = 0;
    float height = 0.0f;
};

// The first vertex on an open edge that follows one that is not; -1 when the order holds.
int FirstLateMarginVertex(const CTriangulation& unit)
{
    bool freeSeen = false;
    for (int i = 0; i < unit.GetNumPts(); ++i) {
        const bool onEdge = unit.Analyse.IsPointOnEdge(i);
        if (onEdge && freeSeen)
            return i;
        freeSeen = freeSeen || !onEdge;
    }
    return -1;
}

bool HasOpenEdge(const CTriangulation& unit)
{
    for (int i = 0; i < unit.GetNumPts(); ++i)
        if (unit.Analyse.IsPointOnEdge(i))
            return true;
    return false;
}

// The loops of the unit's open edges (the walk warns of links that do not hold).
int OpenEdgeLoops(const CTriangulation& unit)
{
    CPointSet loops(VUZ::kFreeEntity);
    unit.Extract.EdgePointsOrdered(&loops, false);
    return loops.GetNumSec();
}

void RefuseCollar(int loops)
{
    const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
    if (loops == 0)
        VUZ::Output.Warning("Cannot reduce the unit with a collar: the collar follows the unit's margin, its open "
                            "edge, and this unit has no open edge. Nothing was made.");
    else
        VUZ::Output.Warning("Cannot reduce the unit with a collar: the collar follows the unit's margin, its one "
                            "open edge, and this unit's open edges make %d loops. Nothing was made.",
                            loops);
}

// Builds the reducer (timed), then a new model mesh holding the unit reduced by the distance. A
// refused unit or limiting set leaves nothing behind.
void ReduceIntoNewMesh(const CTriangulation& unit, const CPointSet& limiting, double distance, const sCollar* collar)
{
    // The collar is shaped along the margin, the unit's open edge: a closed unit has none. A
    // distance of 0 adds no collar.
    if (collar && distance != 0.0 && !HasOpenEdge(unit)) {
        RefuseCollar(0);
        return;
    }
    try {
        VUZ::CDiagnostics clock;
        CUnitReduction reducer(unit, limiting, true);
        if (collar)
            reducer.SetCollarParams(*collar->margin, collar->start, collar->end, collar->height);
        clock.ShowClock("Time to set up offset: ");
        clock.ResetClock();
        VUZ::ModelEntity<CTriangulation> reduced;
        try {
            reduced->Copy(unit);
            int held = 0;
            reducer.ReduceUnit(
                distance, std::span<VUZ::CPoint3f>(reduced->get_Pts(), static_cast<std::size_t>(reduced->GetNumPts())),
                &held);
            reduced->Cache.SetModified();
            if (held > 0)
                VUZ::Output.Warning("%d vertices of the unit were not reduced or smoothed as far as asked: moving them "
                                    "would have turned a triangle over or folded it against its neighbour, left it "
                                    "without area, pushed the unit through itself or taken it farther from the unit "
                                    "than the distance",
                                    held);
        } catch (...) {
            reduced.DeleteEntity();
            throw;
        }
        clock.ShowClock("Time to extract offset: ");
    } catch (const VUZ::CZPK_Exception& e) {
        // Of several loops the generator cannot always tell where the margin starts, and refuses.
        const int loops = collar && e.GetReasonCode() == VUZ::ZPK_PARAMETER_OUT_OF_RANGE ? OpenEdgeLoops(unit) : 1;
        if (loops == 1)
            throw;
        RefuseCollar(loops);
    } catch (const CDezidaException& e) {
        // The debug lines are the developer's; the user is told in words why nothing was made.
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        if (e.GetReason() == eDezidaLimitingOrder) {
            VUZ::Output.DebugOut("Outside points were not all at the end of the point list");
            VUZ::Output.Warning("Cannot reduce the unit: its vertices on open edges (the margin) must come first "
                                "in its point list, and vertex %d lies on an open edge after vertices that do not. "
                                "Nothing was made.",
                                FirstLateMarginVertex(unit));
        } else if (e.GetReason() == eDezidaLimitingCount) {
            VUZ::Output.DebugOut("Limiting pointset does not match the given unit");
            VUZ::Output.Warning("Cannot reduce the unit: the limiting point set must hold one point per unit vertex "
                                "in its first section (%d), it holds %d. Nothing was made.",
                                unit.GetNumPts(), limiting.GetNumPts());
        } else if (e.GetReason() == eDezidaCollarOutOfRange) {
            VUZ::Output.Warning("Cannot reduce the unit: the collar's start and end must be indices of the margin "
                                "line's points (0 to %d). Nothing was made.",
                                collar && collar->margin ? collar->margin->GetNumPts() - 1 : 0);
        } else {
            VUZ::Output.Warning("Cannot reduce the unit. Nothing was made.");
        }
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
