// The menu builders still to come: each opens and closes its captioned popup. File, Edit, Draw,
// Tools and Help have builders of their own (Menu_*.cpp).
#include "VUZ/Commands/VUZ_CommandTranslator.h"

namespace VUZ {

void CCommandTranslator::StubMenu(const char* caption)
{
    StartPopup(caption);
    EndPopup();
}

void CCommandTranslator::ViewCreateItems() { StubMenu("&View"); }
void CCommandTranslator::PointsCreateItems() { StubMenu("&Points"); }
void CCommandTranslator::VectorsCreateItems() { StubMenu("&Vectors"); }
void CCommandTranslator::TrianglesCreateItems() { StubMenu("&Triangles"); }
void CCommandTranslator::CurvesCreateItems() { StubMenu("&Curves"); }
void CCommandTranslator::SurfacesCreateItems() { StubMenu("&Surfaces"); }
void CCommandTranslator::TransformCreateItems() { StubMenu("T&ransform"); }
void CCommandTranslator::TestCreateItems() { StubMenu("&Tests"); }

} // namespace VUZ
