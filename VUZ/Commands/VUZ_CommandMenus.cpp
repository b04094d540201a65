// The menu builders still to come: each opens and closes its captioned popup. Every other menu has a
// builder of its own (Menu_*.cpp).
#include "VUZ/Commands/VUZ_CommandTranslator.h"

namespace VUZ {

void CCommandTranslator::StubMenu(const char* caption)
{
    StartPopup(caption);
    EndPopup();
}

void CCommandTranslator::TestCreateItems() { StubMenu("&Tests"); }

} // namespace VUZ
