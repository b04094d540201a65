// The Vectors menu.
#include "VUZ/Commands/GUI_Handlers/GUI_Vector.h"
#include "VUZ/Commands/Launchers.inl"
#include "VUZ/Commands/MenuTable.h"
#include "VUZ/Viewport/VUZ_SketchTools.h"

namespace VUZ {

namespace {

// The member function is a template argument, so each row fixes its target at compile time and a
// member that takes parameters or returns a value does not match. The caption is the only run-time
// input.
template <void (GUI_Vector::*member)()>
sMenuRow Vector(const char* caption)
{
    // Bitmap and tool tip are left to CommandRow's defaults. A row that wants its own tool-bar
    // image has to call CommandRow with those arguments, as the View menu's helper does.
    return CommandRow<GUI_Vector, member>(caption);
}

} // namespace

// Called through the builder table in CreateStandardMenus at level 3, but not by
// CreateModellingMenus. Captions are more than display text: the command string is made from the
// popup path and the label, so "&Vectors", "Create", "From 2 Vectors - Sum" gives
// "VectorsCreateFrom2VectorsSum". Renaming a popup or a row therefore changes the name that
// scripts must use.
void CCommandTranslator::VectorsCreateItems()
{
    // Built on the first call and reused when the menus are built again. Each MenuPopup needs its
    // MenuPopupEnd, because an unclosed popup would lengthen the path, and so the command strings,
    // of the rows after it. The path also keeps equal labels apart: "Vectors" occurs under Segment
    // and under Merge and gives "VectorsSegmentVectors" and "VectorsMergeVectors". Two equal
    // labels in one popup would share a command string, and FindCommand would reach only the
    // first.
    static const sMenuRow kRows[] = {
        MenuPopup("&Vectors"),
        MenuPopup("Create"),
        Vector<&GUI_Vector::CreateFromInputStartEnd>("From User Input (Start, End)"),
        Vector<&GUI_Vector::CreateFromInputOriginDir>("From User Input (Origin, Direction)"),
        MenuSeparator(),
        OperationRow<CVectorsSketch>("Sketch in Plane"),
        OperationRow<CVectorsSketchTwoPoints>("Sketch 2 Points"),
        MenuSeparator(),
        Vector<&GUI_Vector::CreateFromTwoPts>("From 2 Points"),
        Vector<&GUI_Vector::CreateFromThreePts>("From 3 Points"),
        MenuSeparator(),
        Vector<&GUI_Vector::CrossProduct>("From 2 Vectors - Cross Product"),
        Vector<&GUI_Vector::CreateFromTwoVectors_Sum>("From 2 Vectors - Sum"),
        Vector<&GUI_Vector::CreateFromTwoVectors_Origin>("From 2 Vectors - Origin"),
        Vector<&GUI_Vector::CreateFromTwoVectors_Plane>("From 2 Vectors - Plane intersection"),
        MenuSeparator(),
        Vector<&GUI_Vector::CreateFromInterpolationBetweenVectors>("Interpolate Between Vectors"),
        Vector<&GUI_Vector::CreateRadialVectorsFromVector>("From Radial vectors"),
        MenuPopupEnd(),
        MenuPopup("Analyse"),
        Vector<&GUI_Vector::DotProduct>("Compute Angle"),
        MenuPopupEnd(),
        MenuPopup("Modify"),
        Vector<&GUI_Vector::FlipDir>("Flip Direction"),
        Vector<&GUI_Vector::Reverse>("Reverse"),
        MenuSeparator(),
        Vector<&GUI_Vector::TranslateToPoint>("Translate to Point"),
        MenuSeparator(),
        Vector<&GUI_Vector::SetMagnitude>("Set Magnitude"),
        Vector<&GUI_Vector::ScaleMagnitude>("Scale Magnitude"),
        Vector<&GUI_Vector::HalfMagnitude>("Half Magnitude"),
        Vector<&GUI_Vector::DoubleMagnitude>("Double Magnitude"),
        Vector<&GUI_Vector::Normalise>("Normalise"),
        MenuPopup("Project"),
        Vector<&GUI_Vector::ProjectToPlaneXY>("To XY Plane"),
        Vector<&GUI_Vector::ProjectToPlaneYZ>("To YZ Plane"),
        Vector<&GUI_Vector::ProjectToPlaneZX>("To ZX Plane"),
        MenuSeparator(),
        Vector<&GUI_Vector::ProjectToPlane>("Vector Plane"),
        MenuPopupEnd(),
        MenuPopupEnd(),
        MenuPopup("Extract"),
        Vector<&GUI_Vector::ExtractStartPt>("Points - Start Point"),
        Vector<&GUI_Vector::ExtractMidPt>("Points - Mid Point"),
        Vector<&GUI_Vector::ExtractEndPt>("Points - End Point"),
        Vector<&GUI_Vector::ExtractAllPts>("Points - All Points"),
        MenuSeparator(),
        Vector<&GUI_Vector::GeneratePlaneSurface>("Plane"),
        MenuPopupEnd(),
        MenuPopup("Segment"),
        Vector<&GUI_Vector::Segment>("Vectors"),
        Vector<&GUI_Vector::SegmentIntoN>("VectorsIntoN"),
        MenuPopupEnd(),
        MenuPopup("Merge"),
        Vector<&GUI_Vector::Merge>("Vectors"),
        MenuPopupEnd(),
        MenuSeparator(),
        MenuPlaceholder("Debug"),
        MenuSeparator(),
        MenuPopup("View"),
        Vector<&GUI_Vector::Annotate>("Annotate"),
        Vector<&GUI_Vector::ViewPlaneForVec>("Plane"),
        MenuPlaceholder("Details"),
        MenuPopupEnd(),
        MenuPopup("Properties..."),
        Vector<&GUI_Vector::PropertiesShort>("Short"),
        Vector<&GUI_Vector::PropertiesLong>("Long"),
        Vector<&GUI_Vector::Size>("Size"),
        MenuPopupEnd(),
        MenuPopupEnd(),
    };
    // The table holds no translator, so the one being filled is passed here.
    BuildMenu(*this, kRows);
}

} // namespace VUZ
