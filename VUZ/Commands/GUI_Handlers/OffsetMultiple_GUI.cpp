/*
 * Checks that two selected profiles have one section each, then runs the multi-pass offset on them
 * and reports the time it took.
 */
#include "VUZ/Commands/GUI_Handlers/OffsetMultiple_GUI.h"

#include "VUZ/Commands/GUI_Handlers/FailedStep.h"
#include "VUZ/Commands/GUI_Handlers/HandlerFrame.h"
#include "VUZ/Commands/VUZ_SelectionList.h"
#include "VUZ/Entities/PointSet/Create/PointSet_Create_OffsetMultiple.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace VUZ {

COffsetMultiple_GUI::~COffsetMultiple_GUI() = default;

void COffsetMultiple_GUI::OffsetMultiple()
{
    VUZ_HANDLER_BEGIN("VUZ::COffsetMultiple_GUI::OffsetMultiple", "Commands/GUI_Handlers/OffsetMultiple_GUI")
    CSelectionList sel("This command will offset multiple the pointset.");
    sel.SetMultipleEntityRequest(CSelectionList::PointSet, "The two profile point sets.", 2);
    if (!sel.VerifyRequestedEntities())
        return;
    // Indexes 0 and 1 rely on the verified request for two point sets.
    CPointSet* first = sel.Pts(0);
    CPointSet* second = sel.Pts(1);
    // One unsuitable profile is enough to stop: section counts of 1 and 2 fail the step before any
    // offset work.
    if (first->GetNumSec() != 1 || second->GetNumSec() != 1)
        return FailStep("Profile point set should be of single section");
    CDiagnostics clock;
    COffsetMultiple::OffsetMultiple(first, second);
    // Reached only when the offset returns; if it throws, no time is shown.
    clock.ShowClock("Time taken for intersection calculation = ");
    VUZ_HANDLER_END
}

} // namespace VUZ
