// The menu builders of the standard menus. This form opens and closes each captioned popup; the
// rows come with the command launchers.
#include "VUZ/Commands/VUZ_CommandTranslator.h"

namespace VUZ {

void CCommandTranslator::StubMenu(const char* caption)
{
    StartPopup(caption);
    EndPopup();
}

void CCommandTranslator::FileCreateItems() { StubMenu("&File"); }
void CCommandTranslator::EditCreateItems() { StubMenu("&Edit"); }
void CCommandTranslator::ViewCreateItems() { StubMenu("&View"); }
void CCommandTranslator::DrawCreateItems() { StubMenu("&Draw"); }
void CCommandTranslator::PointsCreateItems() { StubMenu("&Points"); }
void CCommandTranslator::VectorsCreateItems() { StubMenu("&Vectors"); }
void CCommandTranslator::TrianglesCreateItems() { StubMenu("&Triangles"); }
void CCommandTranslator::CurvesCreateItems() { StubMenu("&Curves"); }
void CCommandTranslator::SurfacesCreateItems() { StubMenu("&Surfaces"); }
void CCommandTranslator::TransformCreateItems() { StubMenu("T&ransform"); }
void CCommandTranslator::ToolsCreateItems() { StubMenu("T&ools"); }
void CCommandTranslator::TestCreateItems() { StubMenu("&Tests"); }
void CCommandTranslator::HelpCreateItems() { StubMenu("&Help"); }

} // namespace VUZ
