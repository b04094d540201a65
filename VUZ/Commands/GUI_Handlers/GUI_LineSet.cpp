#include "VUZ/Commands/GUI_Handlers/GUI_LineSet.h"

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Commands/VUZ_SelectionList.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/PointSet/PointSet.h"

namespace VUZ {

namespace {

// One new point set of render size 2 per verified line set, filled by the given extraction.
void PointSetsFromLineSets(const char* description, void (CLineSet_Extract::*extract)(CPointSet*) const)
{
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::LineSet, "The lineset(s) to create points from.", 1,
                                  CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    for (int i = 0; i < list.GetLineListCount(); ++i) {
        ModelEntity<CPointSet> points;
        (list.Lins(i)->Extract.*extract)(points.Get());
        points->SetRenderSize(2.0f);
    }
}

} // namespace

GUI_LineSet::~GUI_LineSet() = default;

void GUI_LineSet::PtsFromLineSet()
{
    PointSetsFromLineSets("This command will create a pointset from the lineset.", &CLineSet_Extract::PointSet);
}

void GUI_LineSet::PtsFromLineSet_Mid()
{
    PointSetsFromLineSets("This command will create a pointset from the lineset by extracting the points between "
                          "the lines.",
                          &CLineSet_Extract::PointSet_MidPoint);
}

} // namespace VUZ
