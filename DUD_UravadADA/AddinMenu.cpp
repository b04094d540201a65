// The "RodereRAD" menu: every row runs its handler on a fresh tool object (LaunchTool).
#include "DUD_UravadADA/AddinMenu.h"

#include "DUD_UravadADA/AnatomicalTools.h"
#include "DUD_UravadADA/CrossSection.h"
#include "DUD_UravadADA/CurvatureAnalyser.h"
#include "DUD_UravadADA/CustomWaxAbutmentTools.h"
#include "DUD_UravadADA/Extrapolate.h"
#include "DUD_UravadADA/GeneralTools.h"
#include "DUD_UravadADA/HealTris_GUI.h"
#include "DUD_UravadADA/ImplantTools.h"
#include "DUD_UravadADA/RidgeLap.h"
#include "DUD_UravadADA/ToolLauncher.h"
#include "DUD_UravadADA/TrisCurvatureTools.h"
#include "DUD_UravadADA/UnitReduction_GUI.h"
#include "DUD_UravadADA/WaxBridgeTools.h"
#include "VUZ/Window/VUZ_Menu.h"
#include "VUZ/Window/VUZ_Window.h"

namespace RuraraZuvoda {

namespace {

using VUZ::MenuPopup;
using VUZ::MenuPopupEnd;
using VUZ::MenuSeparator;
using VUZ::sMenuRow;

// Level 1, enabled, no button, the default help page; the tool tip stays unseen without a button.
template <class T, void (T::*member)()>
sMenuRow Tool(const char* caption, const char* toolTip)
{
    // The launcher and the handler are both built from the same T, so a row cannot make an object
    // of one class and call a method of another. The method is a template argument, so a caption
    // paired with a method that T lacks fails to compile instead of failing when the row is
    // clicked.
    return VUZ::MenuItem(caption, LaunchTool<T>, VUZ::MakeHandler<T>(member), 0, toolTip);
}

// The order of the rows is the menu's layout. A popup row opens a level and the next unmatched end
// row closes it, so the two must balance: the last two ends close "Custom Wax Abutment APIs" and
// then "RodereRAD" itself, and dropping one would leave the top menu open. Tool tips repeat from
// row to row, so they cannot serve to identify a command. The rows come from function calls, so
// the table is filled while the library loads, before the host can call an entry point.
const sMenuRow kRows[] = {
    MenuPopup("RodereRAD"),
    MenuPopup("Hole Filling"),
    MenuPopupEnd(),
    MenuPopup("Healing"),
    Tool<CHealTris_GUI, &CHealTris_GUI::HealDisc_GUI>("Heal Disc", "Heal Disc"),
    MenuPopupEnd(),
    MenuPopup("RidgeLap"),
    Tool<CRidgeLap, &CRidgeLap::RidgeLapPonticFullProcess>("Full Op", "FullRidgeLapOpp"),
    MenuSeparator(),
    Tool<CRidgeLap, &CRidgeLap::ExtrapolateRidge>("Extrapolate Ridge", "ExtrapRidge"),
    Tool<CRidgeLap, &CRidgeLap::SmoothAndOffSetRidge>("Offset Ridge", "OffsetRidge"),
    Tool<CRidgeLap, &CRidgeLap::ModifyPontic>("Modify Pontic", "OffsetRidge"),
    MenuPopupEnd(),
    MenuSeparator(),
    Tool<CUnitReduction_GUI, &CUnitReduction_GUI::ReduceUnit_GUI>("Unit Reduction", "ReduceUnitOpp"),
    Tool<CUnitReduction_GUI, &CUnitReduction_GUI::ReduceUnitWithCollar_GUI>("Unit Reduction (with collar)",
                                                                            "ReduceUnitWithCollarOpp"),
    Tool<CGeneralTools, &CGeneralTools::ShortLimitingSetFromFullSet_GUI>("Generate Short Limit", "GenerateShortLimit"),
    MenuSeparator(),
    Tool<CWaxBridgeTools, &CWaxBridgeTools::FindClosestPairs_GUI>("Closest points between seeds", "FindClosestPoints"),
    MenuSeparator(),
    Tool<CImplantTools, &CImplantTools::GenerateModelPin_GUI>("Generate model pins", "GenerateModelPins"),
    Tool<CImplantTools, &CImplantTools::StitchModelPin_GUI>("Stitch Model Pins", "StitchModelPins"),
    MenuSeparator(),
    Tool<CAnatomicalTools, &CAnatomicalTools::AllignAnatomicals_GUI>("Create Anatomical Library", "FindClosestPoints"),
    MenuSeparator(),
    Tool<CGeneralTools, &CGeneralTools::ComputeSecondMomentOfArea_GUI>("Compute Second Moment Of Area",
                                                                       "ComputeSecondMomentOfArea"),
    MenuSeparator(),
    Tool<CWaxBridgeTools, &CWaxBridgeTools::SegmentTrisByPlaneAndClose_GUI>("Segment by Plane and Close",
                                                                            "FindClosestPoints"),
    MenuSeparator(),
    Tool<CWaxBridgeTools, &CWaxBridgeTools::StitchAllUnits>("Stitch All Units", "FindClosestPoints"),
    MenuSeparator(),
    Tool<CWaxBridgeTools, &CWaxBridgeTools::MergeAndSmoothCorners_GUI>("Merge and Smooth Corners", "FindClosestPoints"),
    MenuSeparator(),
    MenuPopup("Utility Methods"),
    Tool<CImplantTools, &CImplantTools::CreateNewModelPin_GUI>("Create new Model pin", "FindClosestPoints"),
    Tool<CExtrapolate, &CExtrapolate::Extrapolate_GUI>("Extrapolate", "FindClosestPoints"),
    Tool<CGeneralTools, &CGeneralTools::SegmentByPts_GUI>("Segment By Points", "FindClosestPoints"),
    Tool<CCrossSection, &CCrossSection::PerformCrossSection_GUI>("Crossection Prototype", "Crossection"),
    Tool<CCurvatureAnalyser, &CCurvatureAnalyser::CurvatureAnalyser_GUI>("CurvatureAnalyser", "Analyser"),
    Tool<CTrisCurvatureTools, &CTrisCurvatureTools::SetRandomColors_GUI>("Set Random Colors", "Crossection"),
    Tool<CGeneralTools, &CGeneralTools::MakeRegular_GUI>("Make Points Regular", "Crossection"),
    Tool<CGeneralTools, &CGeneralTools::AngleWith_GUI>("Angle with 2 vectors", "Crossection"),
    MenuPopupEnd(),
    MenuSeparator(),
    Tool<CImplantTools, &CImplantTools::ExtendAndStitchModelPin_GUI>("Extend and Stitch ModelPin - By Creation",
                                                                     "Crossection"),
    Tool<CImplantTools, &CImplantTools::EncompassModelPinWithinFramework_GUI>(
        "Extend and Stitch ModelPin - By Projection", "Crossection"),
    MenuSeparator(),
    MenuPopup("Custom Wax Abutment APIs"),
    Tool<CCustomWaxAbutmentTools, &CCustomWaxAbutmentTools::GeneratePlatformSurface_GUI>("Generate Platform",
                                                                                         "FindClosestPoints"),
    Tool<CCustomWaxAbutmentTools, &CCustomWaxAbutmentTools::GenerateSkirtSurface_GUI>("Generate Skirt",
                                                                                      "FindClosestPoints"),
    Tool<CCustomWaxAbutmentTools, &CCustomWaxAbutmentTools::GenerateUpperSurface_GUI>("Generate Upper Surface",
                                                                                      "FindClosestPoints"),
    Tool<CCustomWaxAbutmentTools, &CCustomWaxAbutmentTools::GenerateLowerSurface_GUI>("Generate Lower Surface",
                                                                                      "FindClosestPoints"),
    Tool<CCustomWaxAbutmentTools, &CCustomWaxAbutmentTools::GenerateCustomAbutment_GUI>("Generate Custom Abutment",
                                                                                        "FindClosestPoints"),
    MenuPopupEnd(),
    MenuPopupEnd(),
};

} // namespace

// The count is written through the pointer without a test, so the caller must pass a valid one. It
// covers separators, popup rows and end rows as well as commands: the table now has 55 entries,
// the last two of them ends. The size is taken from the array itself, so adding or removing a row
// needs no change here.
const sMenuRow* RodereRADRows(std::size_t* count)
{
    *count = sizeof kRows / sizeof kRows[0];
    // The array turns into a plain pointer here and loses its length, which is why the count goes
    // out separately. The rows are static and read-only: the caller may keep the pointer while the
    // library is loaded and must not free it.
    return kRows;
}

// The table comes in by reference, so the caller settles beforehand whether there is a translator
// at all; InstallHandlers skips the call when there is none. Nothing here checks for rows added
// earlier.
void InstallRodereRADMenu(VUZ::CCommandTranslator& table)
{
    // The array goes in under its own name and without a count. Passing the pointer from
    // RodereRADRows instead would not carry the number of rows.
    VUZ::BuildMenu(table, kRows);
    // The redraw has to follow the building of the rows: a bar drawn before them would not show
    // the new menu.
    VUZ::Window.GetMenu().DrawMenuBar();
}

} // namespace RuraraZuvoda
