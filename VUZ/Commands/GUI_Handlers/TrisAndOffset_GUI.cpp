#include "VUZ/Commands/GUI_Handlers/TrisAndOffset_GUI.h"

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Commands/VUZ_SelectionList.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_TrisAndOffset.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Utils/VUZ_Ini.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Window/VUZ_Input.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace VUZ {

namespace {

constexpr const char* kDescription = "This command will create offset triangulation.";
constexpr const char* kPointsRequest = "The pointset to be triangulated";

// No catch frame of its own: what the triangulation throws reaches the command translator.
void TriangulateOffset(CPointSet& points, CZPK_ObjectList<CNURBS_Curve>* curves)
{
    const float distance = Input.GetFloat("Please enter the offset distance (mm)");
    const float triangleSize = ReadIniFloat(IniKey::TriangleSize);
    const int maxIterations = static_cast<int>(ReadIniFloat(IniKey::MaximumIterations));

    // The holder comes before the wave front, so the front (which unlocks the output when it
    // ends) is gone before the mesh is tested or deleted.
    ModelEntity<CTriangulation> result;
    try {
        CTrisAndOffset front(&points, distance, triangleSize, maxIterations);
        front.Triangulate(result.Get(), curves, false);
    } catch (...) {
        result.DeleteEntity(); // no half-made mesh left locked in the model
        throw;
    }
    if (result->GetNumPts() == 0) {
        result.DeleteEntity();
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        Output.Warning("TrisAndOffset Triangulation unsuccessful");
        return;
    }
    result->Modify.ProjectEdgePointsToPlane(CPlane3f(points.GetMin(), CPoint3f::PosZ()));
    result->SetRenderType(RENDER_SOLID);
}

} // namespace

CTrisAndOffset_GUI::~CTrisAndOffset_GUI() = default;

void CTrisAndOffset_GUI::TrisAndOffset()
{
    CSelectionList sel(kDescription);
    sel.SetMultipleEntityRequest(CSelectionList::PointSet, kPointsRequest, 1);
    if (!sel.VerifyRequestedEntities())
        return;
    TriangulateOffset(*sel.Pts(0), nullptr);
}

void CTrisAndOffset_GUI::TrisAndOffsetUsingBoundaryCurves()
{
    CSelectionList sel(kDescription);
    sel.SetMultipleEntityRequest(CSelectionList::PointSet, kPointsRequest, 1);
    sel.SetMultipleEntityRequest(CSelectionList::NURBS_Curve, "The boundary curves.", 4);
    if (!sel.VerifyRequestedEntities())
        return;
    CZPK_ObjectList<CNURBS_Curve> curves; // the selection keeps the curves
    for (int i = 0; i < sel.GetCrvListCount(); ++i)
        curves.Add(sel.Crvs(i), OBJLIST_KEEP);
    TriangulateOffset(*sel.Pts(0), &curves);
}

} // namespace VUZ
