// The Edit menu.
#include "VUZ/Commands/GUI_Handlers/GUI_General.h"
#include "VUZ/Commands/Launchers.inl"
#include "VUZ/Commands/MenuTable.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"

namespace VUZ {

namespace {

template <void (GUI_General::*member)()>
sMenuRow General(const char* caption, int32_t bitmap = 0, const char* toolTip = nullptr)
{
    return MenuItem(caption, &LaunchCommand<GUI_General>, MakeHandler<GUI_General>(member), bitmap, toolTip);
}

template <class T>
sMenuRow SelectAll(const char* caption)
{
    return MenuItem(caption, &LaunchOnVisible<T>, MakeHandler<CRealEntity>(&CRealEntity::Select));
}

} // namespace

void CCommandTranslator::EditCreateItems()
{
    static const sMenuRow kRows[] = {
        MenuPopup("&Edit"),
        MenuPopup("Select"),
        SelectAll<CRealEntity>("All Entities"),
        SelectAll<CPointSet>("All Points"),
        SelectAll<CVector>("All Vectors"),
        SelectAll<CTriangulation>("All Triangles"),
        SelectAll<CNURBS_Curve>("All Curves"),
        SelectAll<CNURBS_Surface>("All Surfaces"),
        MenuSeparator(),
        General<&GUI_General::SelectEntityByName>("Select By Name"),
        General<&GUI_General::DeselectEntityByName>("Deselect By Name"),
        MenuPopupEnd(),
        MenuItem("Deselect All", &LaunchOnVisible<CRealEntity>, MakeHandler<CRealEntity>(&CRealEntity::Deselect)),
        MenuItem("Invert Selection", &LaunchOnVisible<CRealEntity>,
                 MakeHandler<CRealEntity>(&CRealEntity::InvertSelect)),
        MenuSeparator(),
        General<&GUI_General::Cut>("Cut\tCtrl+X"),
        General<&GUI_General::Copy>("Copy\tCtrl+C"),
        General<&GUI_General::Paste>("Paste\tCtrl+V"),
        MenuSeparator(),
        General<&GUI_General::Duplicate>("Duplicate"),
        MenuItem("Delete", &LaunchOnSelected<CRealEntity>, MakeHandler<CRealEntity>(&CRealEntity::Delete), 3,
                 "Delete selected entities"),
        MenuSeparator(),
        General<&GUI_General::ReverseOrderEntities>("Reverse Order"),
        MenuSeparator(),
        MenuPopup("Render Size"),
        General<&GUI_General::SetRenderSize>("Set Absolute"),
        MenuSeparator(),
        General<&GUI_General::IncreaseRenderSize>("Increment", 38, "Increase render size"),
        General<&GUI_General::DecreaseRenderSize>("Decrement", 39, "Decrease render size"),
        MenuPopupEnd(),
        General<&GUI_General::CycleRenderType>("Cycle Render Type", 76, "Cycle render type"),
        MenuSeparator(),
        General<&GUI_General::Rename>("Rename"),
        MenuSeparator(),
        General<&GUI_General::ClearDebugBuffer>("Clear Debug Buffer"),
        General<&GUI_General::ClearCommandBuffer>("Clear Command Buffer"),
        MenuPopupEnd(),
    };
    BuildMenu(*this, kRows);
}

} // namespace VUZ
