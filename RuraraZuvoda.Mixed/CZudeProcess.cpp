#include "RuraraZuvoda.Mixed/CZudeProcess.h"

#include "RuraraZuvoda.Mixed/CallFrame.h"
#include "RuraraZuvoda.Mixed/DesignManagers.h"
#include "RuraraZuvoda.Mixed/DezidaZUDE.h"
#include "outside/design_adaptor/Managers.h"
#include "outside/design_element_model/Framework.h"

namespace RuraraZuvoda::Mixed {

namespace rzf = Framework;
using rzf::CXception;

CZudeProcess::CZudeProcess() : CDesignViewProcess("CZudeProcess")
{
    Framed("CZudeProcess::CZudeProcess()", [&] { Init(); });
}

CZudeProcess::~CZudeProcess() { Clear(); }

void CZudeProcess::Init()
{
    Framed(Named("Init"), [&] { m_pDesign = TheZudeManager().GetZudeDesign(); });
}

bool CZudeProcess::CreateFinalFramework()
{
    return Forward("CreateFinalFramework", &Adaptor::CZudeDesign::CreateFinalFramework);
}

bool CZudeProcess::RevertFinalFramework()
{
    return Forward("RevertFinalFramework", &Adaptor::CZudeDesign::RevertFinalFramework);
}

bool CZudeProcess::SelectEntity(eDentalElement entityType)
{
    return Framed(Named("SelectEntity", entityType), [&] {
        Adaptor::CZudeDesign& design = Design();
        const int32_t kind = static_cast<int32_t>(entityType);
        if (kind != 13 && kind != 19)
            throw DezidaException(eExceptionReason::eInvalidElementType);
        rzf::IZudeFramework* framework = rzf::IZudeFramework::GetFramework();
        CXception::NullPtrCheckException(framework);
        const rzf::IElement* element = kind == 13 ? static_cast<const rzf::IElement*>(framework->GetZudeElement())
                                                  : framework->GetFinalFramework();
        CXception::NullPtrCheckException(element);
        return design.SetSelectedEntity(element->GetUniqueID());
    });
}

bool CZudeProcess::RevertToInitialState()
{
    return Framed(Named("RevertToInitialState"), [&] {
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
