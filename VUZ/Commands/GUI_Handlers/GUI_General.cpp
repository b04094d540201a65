#include "VUZ/Commands/GUI_Handlers/GUI_General.h"

#include <cctype>

#include "VUZ/Commands/GUI_Handlers/HandlerFrame.h"
#include "VUZ/Commands/VUZ_SelectionList.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Window/VUZ_Clipboard.h"
#include "VUZ/Window/VUZ_CommandWindow.h"
#include "VUZ/Window/VUZ_Input.h"
#include "VUZ/Window/VUZ_Window.h"
#include "platform/win/Constants.h"
#include "platform/win/win_input.h"

namespace VUZ {

namespace {

constexpr const char* kSource = "Commands\\GUI_Handlers\\GUI_General";
constexpr int kAny = CSelectionList::kNoUpperBound;

// Sets the selected flag of every unlocked entity on a visible layer whose name matches.
void MarkByName(const CZPK_String& name, bool selected)
{
    CEntityList<CRealEntity> all;
    for (int i = 0; i < all.Size(); ++i)
        if (all[i]->GetName() ^= name)
            all[i]->SetSelected(selected);
}

// Swaps the contents of the first and last, second and second-to-last, ... verified entity of a
// kind; the names travel with the contents.
template <class T>
void ReverseContents(const CSelectionList& list, T* (CSelectionList::*at)(int) const, int n)
{
    for (int i = 0; i < n / 2; ++i) {
        T* first = (list.*at)(i);
        T* last = (list.*at)(n - 1 - i);
        T temp(kFreeEntity);
        temp = *first;
        *first = *last;
        *last = temp;
        temp.SetName(first->GetName());
        first->SetName(last->GetName());
        last->SetName(temp.GetName());
    }
}

bool CtrlHeld()
{
    return platform::win::GetKeyState(platform::win::VK_CONTROL) < 0;
}

// The render-size request shared by the three size commands.
bool VerifyRenderSizeRequest(CSelectionList& list)
{
    list.SetMultipleEntityRequest(CSelectionList::RealEntity, "The size to which the entity should be set.", 1, kAny);
    return list.VerifyRequestedEntities();
}

// Increment and Decrement: a typed size while Ctrl is held, else one step of the given sign.
void StepRenderSize(int step)
{
    CSelectionList list("This command will set the selected entities render size.");
    if (!VerifyRenderSizeRequest(list))
        return;
    const bool typed = CtrlHeld();
    const float size = typed ? Input.GetFloat("Please enter the new render size") : 0.0f;
    for (int i = 0; i < list.GetEntListCount(); ++i) {
        CRealEntity* e = list.Ents(i);
        e->SetRenderSize(typed ? size : static_cast<float>(e->GetRenderSize() + step));
    }
}

} // namespace

GUI_General::~GUI_General() = default;

void GUI_General::SelectEntityByName()
{
    SelectByName(Input.GetString("Please enter the name of the entity to select"));
}

void GUI_General::DeselectEntityByName()
{
    DeselectByName(Input.GetString("Please enter the name of the entity to deselect"));
}

void GUI_General::SelectByName(CZPK_String name)
{
    VUZ_HANDLER_BEGIN("VUZ::GUI_General::SelectByName", kSource)
    MarkByName(name, true);
    VUZ_HANDLER_END
}

void GUI_General::DeselectByName(CZPK_String name)
{
    MarkByName(name, false);
}

void GUI_General::Cut()
{
    VUZ_HANDLER_BEGIN("VUZ::GUI_General::Cut", kSource)
    CClipboard::Cut();
    VUZ_HANDLER_END
}

void GUI_General::Copy()
{
    VUZ_HANDLER_BEGIN("VUZ::GUI_General::Copy", kSource)
    CClipboard::Copy(false);
    VUZ_HANDLER_END
}

void GUI_General::Paste()
{
    VUZ_HANDLER_BEGIN("VUZ::GUI_General::Paste", kSource)
    CClipboard::Paste();
    VUZ_HANDLER_END
}

void GUI_General::Duplicate()
{
    VUZ_HANDLER_BEGIN("VUZ::GUI_General::Duplicate", kSource)
    CSelectionList list("This command will copy selected entity(s) and create new copies.");
    list.SetMultipleEntityRequest(CSelectionList::RealEntity, "To be copied.", 1, kAny);
    if (!list.VerifyRequestedEntities())
        return;
    for (int i = 0; i < list.GetEntListCount(); ++i) {
        CRealEntity* source = list.Ents(i);
        CRealEntity* copy = source->Copy();
        if (!copy) // a kind that cannot copy itself
            continue;
        copy->SetRenderType(source->GetRenderType());
        copy->UnlockIfCreator();
    }
    VUZ_HANDLER_END
}

void GUI_General::ReverseOrderEntities()
{
    VUZ_HANDLER_BEGIN("VUZ::GUI_General::ReverseOrderEntities", kSource)
    CSelectionList list("This command will reverse the order of selected entities of same type.");
    for (CSelectionList::EntityType kind :
         {CSelectionList::PointSet, CSelectionList::Vector, CSelectionList::LineSet, CSelectionList::NURBS_Curve,
          CSelectionList::Triangulation, CSelectionList::NURBS_Surface, CSelectionList::Transform})
        list.SetMultipleEntityRequest(kind, "To be swapped.", 0, kAny);
    if (!list.VerifyRequestedEntities())
        return;
    if (!list.IsUniqueEntityTypeSelected()) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        Output.ShowText("Either no entities or different type entities selected");
        return;
    }
    if (int n = list.GetPtsListCount())
        ReverseContents(list, &CSelectionList::Pts, n);
    else if ((n = list.GetVecListCount()))
        ReverseContents(list, &CSelectionList::Vecs, n);
    else if ((n = list.GetLineListCount()))
        ReverseContents(list, &CSelectionList::Lins, n);
    else if ((n = list.GetTrisListCount()))
        ReverseContents(list, &CSelectionList::Tris, n);
    else if ((n = list.GetCrvListCount()))
        ReverseContents(list, &CSelectionList::Crvs, n);
    else if ((n = list.GetSurfListCount()))
        ReverseContents(list, &CSelectionList::Srfs, n);
    else if ((n = list.GetTrnListCount()))
        ReverseContents(list, &CSelectionList::Trns, n);
    else
        Output.ShowText("Reversing the order of these entities is not handled.");
    VUZ_HANDLER_END
}

void GUI_General::SetRenderSize()
{
    VUZ_HANDLER_BEGIN("VUZ::GUI_General::SetRenderSize", kSource)
    CSelectionList list("This command will set the selected entities render size.");
    if (!VerifyRenderSizeRequest(list))
        return;
    const int size = static_cast<int>(Input.GetFloat("Please enter the required render size"));
    for (int i = 0; i < list.GetEntListCount(); ++i)
        list.Ents(i)->SetRenderSize(static_cast<float>(size));
    VUZ_HANDLER_END
}

void GUI_General::IncreaseRenderSize()
{
    VUZ_HANDLER_BEGIN("VUZ::GUI_General::IncreaseRenderSize", kSource)
    StepRenderSize(1);
    VUZ_HANDLER_END
}

void GUI_General::DecreaseRenderSize()
{
    VUZ_HANDLER_BEGIN("VUZ::GUI_General::DecreaseRenderSize", kSource)
    StepRenderSize(-1);
    VUZ_HANDLER_END
}

void GUI_General::CycleRenderType()
{
    CSelectionList list("This command will cycle the render type of all selected entities.");
    list.SetMultipleEntityRequest(CSelectionList::RealEntity, "Entities to have render type cycled.", 1, kAny);
    if (!list.VerifyRequestedEntities())
        return;
    for (int i = 0; i < list.GetEntListCount(); ++i) {
        CRealEntity* e = list.Ents(i);
        int t = e->GetRenderType();
        // Six tries at most: a kind that accepts no type keeps its own instead of looping for ever.
        for (int tries = 0; tries < 6; ++tries) {
            t = (t + 1) % 6;
            if (e->SetRenderType(static_cast<ERenderType>(t)))
                break;
        }
    }
}

void GUI_General::Rename()
{
    CSelectionList list("This command will rename all selected entities.");
    list.SetMultipleEntityRequest(CSelectionList::RealEntity, "To be renamed.", 1, kAny);
    if (!list.VerifyRequestedEntities())
        return;
    bool each = true;
    CZPK_String common;
    if (list.GetEntListCount() > 1) {
        const int answer = std::tolower(static_cast<unsigned char>(Input.GetChar("Use a different name for each entity? (y/n)")));
        if (answer == 'n') {
            each = false;
            common = Input.GetString("Please enter a new name for the entities");
        } else if (answer != 'y') {
            const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
            Output.ShowText("Error: Unrecognised input. Aborting.");
            return;
        }
    }
    for (int i = 0; i < list.GetEntListCount(); ++i) {
        CRealEntity* e = list.Ents(i);
        if (each)
            e->SetName(Input.GetString(CZPK_String("Please enter a new name for the entity: ") + e->GetName()));
        else
            e->SetName(common);
    }
}

void GUI_General::ClearDebugBuffer()
{
    Window.GetCommandWindow().ClearHistory_Debug();
}

void GUI_General::ClearCommandBuffer()
{
    Window.GetCommandWindow().ClearHistory_Command();
}

} // namespace VUZ
