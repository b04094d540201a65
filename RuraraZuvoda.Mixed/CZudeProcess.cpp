#include "RuraraZuvoda.Mixed/CZudeProcess.h"

#include "RuraraZuvoda.Mixed/CallFrame.h"
#include "RuraraZuvoda.Mixed/DezidaZUDE.h"
#include "outside/design_adaptor/Managers.h"
#include "outside/design_element_model/Framework.h"

namespace RuraraZuvoda::Mixed {

namespace rzf = Framework;
using rzf::CXception;

CZudeProcess::CZudeProcess()
{
    Framed("CZudeProcess::CZudeProcess()", [&] { Init(); });
}

CZudeProcess::~CZudeProcess() { Clear(); }

void CZudeProcess::Dispose(bool disposing)
{
    if (disposing)
        Clear();
    IZudeProcess::Dispose(disposing);
}

void CZudeProcess::Init()
{
    Framed(Label("CZudeProcess::Init"), [&] {
        Adaptor::IZudeManager* manager = Adaptor::IZudeManager::FetchZudeManager();
        CXception::NullPtrCheckException(manager);
        m_pDesign = manager->GetZudeDesign();
    });
}

void CZudeProcess::Clear()
{
    m_pDesign = nullptr;
}

Adaptor::CZudeDesign& CZudeProcess::Design() const
{
    CXception::NullPtrCheckException(m_pDesign);
    return *m_pDesign;
}

void CZudeProcess::InitializeView(std::shared_ptr<ViewHost> controlParent)
{
    Framed(Label("CZudeProcess::InitializeView", controlParent ? "ViewHost" : ""), [&] {
        CXception::NullPtrCheckException(controlParent.get());
        m_container = controlParent;
        Adaptor::ViewRect rect;
        rect.right = controlParent->Width;
        rect.bottom = controlParent->Bottom();
        (void)Design().CreateView(controlParent->Handle, rect);
    });
}

bool CZudeProcess::IsActiveProcess()
{
    return Framed(Label("CZudeProcess::IsActiveProcess"), [&] { return m_pDesign && m_pDesign->IsActiveView(); });
}

void CZudeProcess::Resize(int width, int height)
{
    Framed(Label("CZudeProcess::Resize", width, height), [&] { Design().ResizeView(width, height); });
}

void CZudeProcess::Invalidate()
{
    Framed(Label("CZudeProcess::Invalidate"), [&] { Design().InvalidateView(); });
}

#define RZMX_ZUDE_FORWARD(Name)                                                                                   \
    bool CZudeProcess::Name() { return Framed(Label("CZudeProcess::" #Name), [&] { return Design().Name(); }); }

RZMX_ZUDE_FORWARD(EnableClippingPlane)
RZMX_ZUDE_FORWARD(EnableMaterialModification)
RZMX_ZUDE_FORWARD(EnableViewManipulation)
RZMX_ZUDE_FORWARD(EnablePoint2PointMeasure)
RZMX_ZUDE_FORWARD(CanPerformUndo)
RZMX_ZUDE_FORWARD(CanPerformRedo)
RZMX_ZUDE_FORWARD(PerformUndo)
RZMX_ZUDE_FORWARD(PerformRedo)
RZMX_ZUDE_FORWARD(ClearUndoRedoStacks)
RZMX_ZUDE_FORWARD(CreateFinalFramework)
RZMX_ZUDE_FORWARD(RevertFinalFramework)
RZMX_ZUDE_FORWARD(SaveFinalFramework)

#undef RZMX_ZUDE_FORWARD

bool CZudeProcess::SetMeasurementGrid(eGridState eState)
{
    return Framed(Label("CZudeProcess::SetMeasurementGrid", eState),
        [&] { return Design().SetMeasurementGrid(static_cast<int32_t>(eState)); });
}

void CZudeProcess::SetInfluenceArea(float fVal)
{
    Framed(Label("CZudeProcess::SetInfluenceArea", fVal), [&] { Design().SetInfluenceArea(fVal); });
}

void CZudeProcess::SetInfluenceMagnitude(float fMagnitude)
{
    Framed(Label("CZudeProcess::SetInfluenceMagnitude", fMagnitude), [&] { Design().SetInfluenceMagnitude(fMagnitude); });
}

bool CZudeProcess::SelectEntity(eDentalElement entityType)
{
    return Framed(Label("CZudeProcess::SelectEntity", entityType), [&] {
        Adaptor::CZudeDesign& design = Design();
        const int32_t kind = static_cast<int32_t>(entityType);
        if (kind != 13 && kind != 19)
            throw DezidaException(eExceptionReason::eInvalidElementType);
        rzf::IZudeFramework* framework = rzf::IZudeFramework::GetFramework();
        CXception::NullPtrCheckException(framework);
        const rzf::IElement* element =
            kind == 13 ? static_cast<const rzf::IElement*>(framework->GetZudeElement()) : framework->GetFinalFramework();
        CXception::NullPtrCheckException(element);
        return design.SetSelectedEntity(element->GetUniqueID());
    });
}

void CZudeProcess::DeselectEntity()
{
    Framed(Label("CZudeProcess::DeselectEntity"), [&] { (void)Design().SetSelectedEntity(-1); });
}

bool CZudeProcess::RevertToInitialState()
{
    return Framed(Label("CZudeProcess::RevertToInitialState"), [&] {
        const bool reverted = Design().RevertToInitialState();
        if (reverted) {
            const std::shared_ptr<DezidaZUDE> facade = DezidaZUDE::DezidaZUDEInterface();
            CXception::NullPtrCheckException(facade.get());
            facade->FireOnRevertToInitialState();
        }
        return reverted;
    });
}

} // namespace RuraraZuvoda::Mixed
