/*
 * Gives the ten view switches their starting values, then resets each at construction; ResetAll
 * reaches them through one local pointer table, so a switch added to the class must be added to
 * that table too.
 */
#include "VUZ/Viewport/VUZ_ViewportState.h"

namespace VUZ {

CViewport_Switches::CViewport_Switches()
    : m_UCS(SWITCH_ON), m_Menu(SWITCH_ON), m_Origin(SWITCH_OFF), m_ClippingPlanes(SWITCH_OFF), m_Recording(SWITCH_OFF),
      m_SnapPoints(SWITCH_OFF), m_ZoomOnImport(SWITCH_ON), m_ZoomFromCentre(SWITCH_OFF), m_Interactive(SWITCH_ON),
      m_ErrorScale(SWITCH_OFF)
{
    ResetAll();
}

void CViewport_Switches::ResetAll()
{
    CSwitch* all[] = {&m_UCS,        &m_Menu,         &m_Origin,         &m_ClippingPlanes, &m_Recording,
                      &m_SnapPoints, &m_ZoomOnImport, &m_ZoomFromCentre, &m_Interactive,    &m_ErrorScale};
    for (CSwitch* s : all)
        s->Reset();
}

} // namespace VUZ
