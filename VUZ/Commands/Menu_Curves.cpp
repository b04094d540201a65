// The Curves menu.
#include "VUZ/Commands/GUI_Handlers/GUI_NURBS_Curve.h"
#include "VUZ/Commands/GUI_Handlers/GUI_PointSet.h"
#include "VUZ/Commands/Launchers.inl"
#include "VUZ/Commands/MenuTable.h"
#include "VUZ/Entities/PointSet/PointSet.h" // the control-mesh tools hold point sets
#include "VUZ/Viewport/VUZ_ModifyByControlMesh.h"
#include "VUZ/Viewport/VUZ_ScrollBarViews.h"
#include "VUZ/Viewport/VUZ_SketchTools.h"

namespace VUZ {

namespace {

template <void (GUI_NURBS_Curve::*member)()>
sMenuRow Curve(const char* caption)
{
    return CommandRow<GUI_NURBS_Curve, member>(caption);
}

} // namespace

void CCommandTranslator::CurvesCreateItems()
{
    static const sMenuRow kRows[] = {
        MenuPopup("&Curves"),
        MenuPopup("Create"),
        OperationRow<CCurveFromSketchPoints>("Sketch in Plane", 68, "Sketch curve"),
        MenuSeparator(),
        Curve<&GUI_NURBS_Curve::CreateCurvTwoPoints>("From Two Points"),
        Curve<&GUI_NURBS_Curve::CreateCurvFourPoints>("From Four Points"),
        MenuSeparator(),
        OperationRow<CInterpolateFromSketchPoints>("From Interpolated Sketch"),
        CommandRow<GUI_PointSet, &GUI_PointSet::ApproximateScans>("From Approximate Scans"),
        CommandRow<GUI_PointSet, &GUI_PointSet::InterpolateScans>("From Interpolated Scans"),
        Curve<&GUI_NURBS_Curve::CreateCurvControlNet>("From Control Net"),
        MenuSeparator(),
        Curve<&GUI_NURBS_Curve::CreateCircularArc>("Conics - Circular Arc"),
        MenuPopupEnd(),
        MenuPopup("Analyse"),
        Curve<&GUI_NURBS_Curve::ComputeDistanceAlongCurve>("Compute Distance Along Curve"),
        Curve<&GUI_NURBS_Curve::ComputeKnotSpan>("Compute Knot Span"),
        Curve<&GUI_NURBS_Curve::FindMaxLengthKnotSpan>("Find max length knot span"),
        Curve<&GUI_NURBS_Curve::FindMinLengthKnotSpan>("Find min length knot span"),
        MenuPopupEnd(),
        MenuPopup("Modify"),
        OperationRow<CCurveModifyByControlMesh>("By Control Mesh"),
        MenuSeparator(),
        Curve<&GUI_NURBS_Curve::Smooth>("Smooth"),
        MenuSeparator(),
        Curve<&GUI_NURBS_Curve::Rebuild>("Rebuild"),
        Curve<&GUI_NURBS_Curve::Reparameterise>("Reparameterise"),
        Curve<&GUI_NURBS_Curve::Reverse>("Reverse"),
        MenuSeparator(),
        Curve<&GUI_NURBS_Curve::CloseSmooth>("Close An Open Curve"),
        Curve<&GUI_NURBS_Curve::Close>("Close With C0 Continuity"),
        Curve<&GUI_NURBS_Curve::Open>("Open a curve"),
        MenuSeparator(),
        Curve<&GUI_NURBS_Curve::Clamp>("Clamp"),
        Curve<&GUI_NURBS_Curve::Unclamp>("Unclamp"),
        MenuSeparator(),
        Curve<&GUI_NURBS_Curve::DegreeElevation>("Degree Elevation"),
        Curve<&GUI_NURBS_Curve::DegreeReduction>("Degree Reduction"),
        Curve<&GUI_NURBS_Curve::ExtrapolateStart>("Extrapolate Start"),
        Curve<&GUI_NURBS_Curve::ExtrapolateEnd>("Extrapolate End"),
        MenuSeparator(),
        Curve<&GUI_NURBS_Curve::InsertKnot>("Insert Knot"),
        Curve<&GUI_NURBS_Curve::RemoveKnot>("Remove Knot"),
        Curve<&GUI_NURBS_Curve::RemoveRedundantKnots>("Remove Redundant Knots"),
        Curve<&GUI_NURBS_Curve::RemoveMultipleKnots>("Remove Multiple Knots"),
        MenuSeparator(),
        Curve<&GUI_NURBS_Curve::MakeCurvesCompatible>("Make Curves Compatible"),
        MenuSeparator(),
        Curve<&GUI_NURBS_Curve::SetMaximumDeviation>("Set Maximum Deviation"),
        MenuSeparator(),
        Curve<&GUI_NURBS_Curve::FitToPoints1>("Fit to Points1"),
        Curve<&GUI_NURBS_Curve::FitToPoints2>("Fit to Points2"),
        MenuPopup("Project"),
        Curve<&GUI_NURBS_Curve::ProjectToPlaneXY>("Project to XY Plane"),
        Curve<&GUI_NURBS_Curve::ProjectToPlaneYZ>("Project to YZ Plane"),
        Curve<&GUI_NURBS_Curve::ProjectToPlaneZX>("Project to ZX Plane"),
        Curve<&GUI_NURBS_Curve::ProjectToPlane>("Project to Plane"),
        MenuPopupEnd(),
        MenuPopup("Restrict"),
        Curve<&GUI_NURBS_Curve::ForceMinX>("Min X"),
        Curve<&GUI_NURBS_Curve::ForceMaxX>("Max X"),
        Curve<&GUI_NURBS_Curve::ForceMinY>("Min Y"),
        Curve<&GUI_NURBS_Curve::ForceMaxY>("Max Y"),
        Curve<&GUI_NURBS_Curve::ForceMinZ>("Min Z"),
        Curve<&GUI_NURBS_Curve::ForceMaxZ>("Max Z"),
        MenuPopupEnd(),
        MenuPopupEnd(),
        MenuPopup("Extract"),
        Curve<&GUI_NURBS_Curve::ExtractStartPoint>("Points - Start Point"),
        Curve<&GUI_NURBS_Curve::ExtractEndPoint>("Points - End Point"),
        Curve<&GUI_NURBS_Curve::ExtractControlPoints>("Points - Control Points"),
        Curve<&GUI_NURBS_Curve::ExtractGrevillePoints>("Points - Greville Points"),
        Curve<&GUI_NURBS_Curve::ExtractInflexionPoints>("Points - Inflexion Points"),
        MenuSeparator(),
        Curve<&GUI_NURBS_Curve::ExtractMesh>("Points - General Mesh"),
        Curve<&GUI_NURBS_Curve::ExtractRenderMesh>("Points - Render Mesh"),
        MenuSeparator(),
        Curve<&GUI_NURBS_Curve::ExtractStartTangent>("Vectors - Start Tangent"),
        Curve<&GUI_NURBS_Curve::ExtractEndTangent>("Vectors - End Tangent"),
        MenuSeparator(),
        Curve<&GUI_NURBS_Curve::ExtractSegment>("Curves - Segment"),
        Curve<&GUI_NURBS_Curve::ExtractControlNet>("Curves - Control Net"),
        Curve<&GUI_NURBS_Curve::ExtractGrevilleNet>("Curves - Greville Net"),
        Curve<&GUI_NURBS_Curve::ExtractVectorNormals>("Curves - Frenet Frame"),
        MenuPopupEnd(),
        MenuPopup("Segment"),
        Curve<&GUI_NURBS_Curve::SplitCurveAtU>("Split Curve At U"),
        MenuPopupEnd(),
        MenuPopup("Merge"),
        Curve<&GUI_NURBS_Curve::MergeRegular>("Merge Regular"),
        Curve<&GUI_NURBS_Curve::MergeAtClosestPoints>("Merge at Closest Points"),
        MenuPopupEnd(),
        MenuSeparator(),
        MenuPlaceholder("Debug"),
        MenuSeparator(),
        MenuPopup("View"),
        Curve<&GUI_NURBS_Curve::ViewDetails>("Details"),
        MenuSeparator(),
        OperationRow<CCurveViewPoint>("Point On Curve"),
        MenuPopupEnd(),
        MenuPopup("Properties..."),
        Curve<&GUI_NURBS_Curve::PropertiesShort>("Short"),
        Curve<&GUI_NURBS_Curve::PropertiesLong>("Long"),
        Curve<&GUI_NURBS_Curve::Size>("Size"),
        MenuPopupEnd(),
        MenuPopupEnd(),
    };
    BuildMenu(*this, kRows);
}

} // namespace VUZ
