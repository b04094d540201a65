// The menu builders still to come: each opens and closes its captioned popup. File, Edit, Draw, Points,
// View, Vectors, Transform, Tools and Help have builders of their own (Menu_*.cpp).
#include "VUZ/Commands/VUZ_CommandTranslator.h"

namespace VUZ {

void CCommandTranslator::StubMenu(const char* caption)
{
    StartPopup(caption);
    EndPopup();
}

void CCommandTranslator::TrianglesCreateItems() { StubMenu("&Triangles"); }
void CCommandTranslator::CurvesCreateItems() { StubMenu("&Curves"); }
void CCommandTranslator::SurfacesCreateItems() { StubMenu("&Surfaces"); }
void CCommandTranslator::TestCreateItems() { StubMenu("&Tests"); }

} // namespace VUZ
