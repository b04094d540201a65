#include "VUZ/Commands/GUI_Handlers/GUI_Vector.h"

namespace VUZ {

GUI_Vector::~GUI_Vector() = default;

// Not built yet: the rows run and change nothing.
void GUI_Vector::CreateFromInputStartEnd() {}
void GUI_Vector::CreateFromInputOriginDir() {}
void GUI_Vector::CreateFromTwoPts() {}
void GUI_Vector::CreateFromThreePts() {}
void GUI_Vector::CrossProduct() {}
void GUI_Vector::CreateFromTwoVectors_Sum() {}
void GUI_Vector::CreateFromTwoVectors_Origin() {}
void GUI_Vector::CreateFromTwoVectors_Plane() {}
void GUI_Vector::CreateFromInterpolationBetweenVectors() {}
void GUI_Vector::CreateRadialVectorsFromVector() {}
void GUI_Vector::DotProduct() {}
void GUI_Vector::FlipDir() {}
void GUI_Vector::Reverse() {}
void GUI_Vector::TranslateToPoint() {}
void GUI_Vector::SetMagnitude() {}
void GUI_Vector::ScaleMagnitude() {}
void GUI_Vector::HalfMagnitude() {}
void GUI_Vector::DoubleMagnitude() {}
void GUI_Vector::Normalise() {}
void GUI_Vector::ProjectToPlaneXY() {}
void GUI_Vector::ProjectToPlaneYZ() {}
void GUI_Vector::ProjectToPlaneZX() {}
void GUI_Vector::ProjectToPlane() {}
void GUI_Vector::ExtractStartPt() {}
void GUI_Vector::ExtractMidPt() {}
void GUI_Vector::ExtractEndPt() {}
void GUI_Vector::ExtractAllPts() {}
void GUI_Vector::GeneratePlaneSurface() {}
void GUI_Vector::Segment() {}
void GUI_Vector::SegmentIntoN() {}
void GUI_Vector::Merge() {}
void GUI_Vector::Annotate() {}
void GUI_Vector::ViewPlaneForVec() {}
void GUI_Vector::PropertiesShort() {}
void GUI_Vector::PropertiesLong() {}
void GUI_Vector::Size() {}

} // namespace VUZ
