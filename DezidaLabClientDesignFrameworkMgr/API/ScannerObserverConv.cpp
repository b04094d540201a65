#include "DezidaLabClientDesignFrameworkMgr/API/ScannerObserverConv.h"

#include "DezidaLabClientDesignFrameworkMgr/API/NarrowText.h"

namespace Dezida::LabClient::API {

void CScannerObserverConv::OnUserInstruction(int instruction, void* args)
{
    switch (instruction) {
    case 1: m_manager.StylusChangeRequired(NarrowText(static_cast<const wchar_t*>(args))); break;
    case 2:
        if (const auto* pick = static_cast<const CPickPoint*>(args))
            m_manager.PickPointRequired(unsigned(pick->GetObjectIndex()), pick->GetType());
        break;
    case 3: m_manager.TurnoverFlipRequired(); break;
    default: break;
    }
}

void CScannerObserverConv::OnNotification(int message, void* args)
{
    const auto* pick = static_cast<const CPickPoint*>(args);
    switch (message) {
    case 0: m_manager.NextAllowed(); break;
    case 1: m_manager.NextDisallowed(); break;
    case 2: m_manager.BackAllowed(); break;
    case 3: m_manager.BackDisallowed(); break;
    case 4:
        if (pick) {
            double x = 0, y = 0, z = 0;
            pick->GetPoint(&x, &y, &z);
            m_manager.PickPointTaken(&x, &y, &z, unsigned(pick->GetObjectIndex()), pick->GetType());
        }
        break;
    case 5:
        if (const auto* definition = static_cast<const CScanDefinition*>(args))
            m_manager.ScanStarted(unsigned(definition->GetObjectIndex()), definition->GetType(),
                                  float(definition->GetMaxSectionSeparation()));
        break;
    case 6: m_manager.ScanComplete(); break;
    case 7: m_manager.SectionBlockStarted(); break;
    case 9: m_manager.SectionStarted(); break;
    case 11:
        if (pick)
            m_manager.PickPointDeleted(unsigned(pick->GetObjectIndex()), pick->GetType());
        break;
    case 12: m_manager.AllPickPointsTaken(); break;
    default: break;
    }
}

} // namespace Dezida::LabClient::API
