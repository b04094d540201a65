#include "VUZ/Commands/GUI_Handlers/TrisStitching_GUI.h"

namespace VUZ {

CTrisStitching_GUI::~CTrisStitching_GUI() = default;

void CTrisStitching_GUI::StitchUnion() {}
void CTrisStitching_GUI::TrueSplitSurfaceFirst() {}
void CTrisStitching_GUI::TrueSplitSurfaceSecond() {}
void CTrisStitching_GUI::TrueSplitSurfaceBoth() {}

} // namespace VUZ
