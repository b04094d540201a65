/*
 * Runs the two interactive 2D offset commands, each making one new point set from one selected
 * profile. Both verify the selection, ask for the distance, create the result entity and let
 * COffset2D fill it. They differ in the plane: the second also takes a vector and passes the
 * offset a normal built from it. Exceptions leave through the handler frame, which adds the
 * location.
 */
#include "VUZ/Commands/GUI_Handlers/Offset2D_GUI.h"

#include "VUZ/Commands/GUI_Handlers/HandlerFrame.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Commands/VUZ_SelectionList.h"
#include "VUZ/Entities/PointSet/Create/PointSet_Create_Offset2D.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Window/VUZ_Input.h"

namespace VUZ {

namespace {
constexpr const char* kDistancePrompt = "Please enter the offset distance required (mm)";
} // namespace

COffset2D_GUI::~COffset2D_GUI() = default;

void COffset2D_GUI::Offset2D()
{
    VUZ_HANDLER_BEGIN("VUZ::COffset2D_GUI::Offset2D", "Commands/GUI_Handlers/Offset2D_GUI")
    CSelectionList sel("This command will create a new pointset which is an offset in 2D.");
    sel.SetMultipleEntityRequest(CSelectionList::PointSet, "The pointset to be offsetted.", 1);
    if (!sel.VerifyRequestedEntities())
        return;
    // Asked only once the selection is verified, so a refused selection ends the command without a
    // prompt.
    const float distance = Input.GetFloat(kDistancePrompt);
    // The new set stays in the model even when the offset throws.
    ModelEntity<CPointSet> result;
    COffset2D offset;
    offset.Offset2D(*sel.Pts(0), distance, result.Get());
    VUZ_HANDLER_END
}

void COffset2D_GUI::Offset2DInDir()
{
    VUZ_HANDLER_BEGIN("VUZ::COffset2D_GUI::Offset2DInDir", "Commands/GUI_Handlers/Offset2D_GUI")
    CSelectionList sel("This command will create a profile point set, this profile will lie on the plane of the "
                       "input vector.");
    sel.SetMultipleEntityRequest(CSelectionList::PointSet, "From which the profile point set will be created.", 1);
    // Each kind has its own list, so the point set and the vector are both read at index 0.
    sel.SetMultipleEntityRequest(CSelectionList::Vector, "Plane on which the profile output will lie.", 1);
    if (!sel.VerifyRequestedEntities())
        return;
    const float distance = Input.GetFloat(kDistancePrompt);
    const CVector& v = *sel.Vecs(0);
    // The plane checks the direction; only its unit normal reaches the offset.
    const CPlane3f plane(CPoint3f(v.GetOrigin()), CPoint3f(v.GetDirection()));
    // Made after the prompt and the plane, so a throw from either leaves no new set in the model.
    ModelEntity<CPointSet> result;
    COffset2D offset;
    offset.Offset2D(*sel.Pts(0), distance, plane.GetNormal(), result.Get());
    VUZ_HANDLER_END
}

} // namespace VUZ
