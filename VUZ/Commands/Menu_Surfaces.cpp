// The Surfaces menu.
#include "VUZ/Commands/GUI_Handlers/GUI_NURBS_Surface.h"
#include "VUZ/Commands/Launchers.inl"
#include "VUZ/Commands/MenuTable.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h" // the control-mesh tools hold point sets
#include "VUZ/Viewport/VUZ_ModifyByControlMesh.h"
#include "VUZ/Viewport/VUZ_ScrollBarViews.h"

// Rows whose handlers are not in this tree yet; binding them is CommandRow<T, &T::member>(__VA_ARGS__).
#define VUZ_LATER_ROW(T, member, ...) UnboundRow<T>(__VA_ARGS__)

namespace VUZ {

namespace {

template <void (GUI_NURBS_Surface::*member)()>
sMenuRow Surface(const char* caption)
{
    return CommandRow<GUI_NURBS_Surface, member>(caption);
}

// Runs a member of the surface itself on every selected surface.
template <void (CNURBS_Surface::*member)()>
sMenuRow OnSelectedSurfaces(const char* caption)
{
    return MenuItem(caption, &LaunchOnSelected<CNURBS_Surface>, MakeHandler<CNURBS_Surface>(member));
}

} // namespace

void CCommandTranslator::SurfacesCreateItems()
{
    static const sMenuRow kRows[] = {
        MenuPopup("&Surfaces"),
        MenuPopup("Create"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, CreateSurfFourPts, "From 4 Points (Bilinear)"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, CreateSurfTwoCurves, "From 2 Edge Curves (Ruled)"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, CreateSurfFourCurves, "From 4 Edge Curves (Coons)"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, CreateSurfInterpolate, "From interpolated scans"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_NURBS_Surface, CreateSurfExtrude, "Extruded along Vector"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, CreateSurfRevolve, "Revolved"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, CreateSurfRevolveNonRational, "Revolved - Non Rational"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, CreateSurfSweep1Curve, "Sweep Along 1 Rail"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, CreateSurfLoft, "Lofted"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, CreateSurfApproxLoft, "Lofted - Approximate"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_NURBS_Surface, CreateSurfPlanarPoints, "From Planar Points"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, CreateSurfControlNet, "From Control Net"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, CreateSurfApproximateScans, "From Approximate Scans"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_NURBS_Surface, CreateSphere, "Defined Prismatics - Sphere"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, CreateTorus, "Defined Prismatics - Torus"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, CreateCylinder, "Defined Prismatics - Cylinder"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, CreateCone, "Defined Prismatics - Cone"),
        MenuPopupEnd(),
        MenuPopup("Analyse"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, ComputeKnotSpanU, "Compute Knot Span at u"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, ComputeKnotSpanV, "Compute Knot Span at v"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, FindMaxLengthKnotSpan, "Find max curve length knot span"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, FindMinLengthKnotSpan, "Find min curve length knot span"),
        MenuPopupEnd(),
        MenuPopup("Modify"),
        OperationRow<CSurfaceModifyByControlMesh>("By Control Mesh"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_NURBS_Surface, SmoothMoveAve, "Smooth - Average"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, SmoothMoveAveW, "Smooth - Weighted Ave"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, ProjectToPointSet, "Smooth - Project to Points"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, AddNoise, "Add Noise to CPts"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, SwitchNormal, "Switch Normal"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_NURBS_Surface, RebuildU, "Rebuild - Surface in U"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, RebuildV, "Rebuild - Surface in V"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, RebuildUV, "Rebuild - Surface in U && V"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_NURBS_Surface, SwapUV, "Swap U && V"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, ReverseU, "Reverse U"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, ReverseV, "Reverse V"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_NURBS_Surface, ReparameteriseU, "Reparameterise U"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, ReparameteriseV, "Reparameterise V"),
        MenuSeparator(),
        MenuPopup("Knot Insertion"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, InsertKnotAtU, "Insert At U"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, InsertKnotAtV, "Insert At V"),
        MenuPopupEnd(),
        MenuPopup("Knot Removal"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, RemoveKnotAtU, "Remove at u"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, RemoveKnotAtV, "Remove at v"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_NURBS_Surface, RemoveAllKnotsU, "Remove All U"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, RemoveAllKnotsV, "Remove All V"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, RemoveAllKnotsUV, "Remove All U && V"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, RemoveMultiU, "Remove Multi U"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, RemoveMultiV, "Remove Multi V"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, RemoveMultiUV, "Remove Multi U && V"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, LowerMultiAtU, "Lower Multi at U"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, LowerMultiAtV, "Lower Multi at V"),
        MenuPopupEnd(),
        MenuPopup("Degree"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, ElevateDegreeU, "Elevate Degree of U"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, ElevateDegreeV, "Elevate Degree of V"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_NURBS_Surface, ReduceDegreeU, "Reduce Degree of U"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, ReduceDegreeV, "Reduce Degree of V"),
        MenuPopupEnd(),
        MenuPopup("Clamping"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, ClampU, "Clamp U"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, ClampV, "Clamp V"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, ClampUV, "Clamp U && V"),
        MenuPopupEnd(),
        MenuPopup("Unclamping"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, UnclampU, "Unclamp U"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, UnclampV, "Unclamp V"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, UnclampUV, "Unclamp U && V"),
        MenuPopupEnd(),
        MenuPopup("Open / Close"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, OpenU, "Open U"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, OpenV, "Open V"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_NURBS_Surface, CloseU, "Close U"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, CloseV, "Close V"),
        MenuPopupEnd(),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_NURBS_Surface, SetMaxDeviation, "Set Max Allowed Deviation"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_NURBS_Surface, IterativeFittingOpen, "Iterative Fitting - Open"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, IterativeFittingClosed, "Iterative Fitting - Closed"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_NURBS_Surface, ExtrapolateStartU, "Extrapolate Start U"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, ExtrapolateEndU, "Extrapolate End U"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, ExtrapolateStartV, "Extrapolate Start V"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, ExtrapolateEndV, "Extrapolate End V"),
        MenuSeparator(),
        OnSelectedSurfaces<&CNURBS_Surface::SetFitSetEdgeClamp>("Edge Fitting - Fixed"),
        OnSelectedSurfaces<&CNURBS_Surface::SetFitSetEdgeFree>("Edge Fitting - Not Fixed"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_NURBS_Surface, RegisterToPoints, "Register to Points"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, OffsetApproximate, "Offset"),
        MenuPopupEnd(),
        MenuPopup("Extract"),
        Surface<&GUI_NURBS_Surface::ExtractControlPoints>("Points - Control Points"),
        Surface<&GUI_NURBS_Surface::ExtractGrevillePoints>("Points - Greville Points"),
        MenuSeparator(),
        Surface<&GUI_NURBS_Surface::ExtractMesh>("Points - General Mesh"),
        Surface<&GUI_NURBS_Surface::ExtractRenderMesh>("Points - Render Mesh"),
        Surface<&GUI_NURBS_Surface::ExtractRegistrationMesh>("Points - Registration Mesh"),
        Surface<&GUI_NURBS_Surface::ExtractKnotLinesU>("Points - Knot Lines U"),
        Surface<&GUI_NURBS_Surface::ExtractKnotLinesV>("Points - Knot Lines V"),
        MenuSeparator(),
        Surface<&GUI_NURBS_Surface::ExtractCrossSection>("Points - Cross Section"),
        MenuSeparator(),
        Surface<&GUI_NURBS_Surface::ExtractCurveAtU>("Curves - Extract at u"),
        Surface<&GUI_NURBS_Surface::ExtractCurveAtV>("Curves - Extract at v"),
        Surface<&GUI_NURBS_Surface::ExtractWireframeU>("Curves - Wireframe U"),
        Surface<&GUI_NURBS_Surface::ExtractWireframeV>("Curves - Wireframe V"),
        Surface<&GUI_NURBS_Surface::ExtractWireframeUV>("Curves - Wireframe U && V"),
        MenuSeparator(),
        Surface<&GUI_NURBS_Surface::ExtractControlNet>("Curves - Control Net"),
        Surface<&GUI_NURBS_Surface::ExtractGrevilleNet>("Curves - Greville Net"),
        MenuSeparator(),
        Surface<&GUI_NURBS_Surface::ExtractPatch>("Surfaces - Patch"),
        MenuSeparator(),
        Surface<&GUI_NURBS_Surface::ExtractTriangulation>("Triangulation"),
        MenuPopupEnd(),
        MenuPopup("Segment"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, SplitAtU, "Split At U"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, SplitAtV, "Split At V"),
        MenuPopupEnd(),
        MenuPopup("Merge"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, Merge, "Merge"),
        MenuPopupEnd(),
        MenuSeparator(),
        MenuPlaceholder("Debug"),
        MenuSeparator(),
        MenuPopup("View"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, ViewWireFrame, "Wire Frame"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, ViewRendered, "Rendered"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, ViewDetails, "Details"),
        MenuSeparator(),
        OperationRow<CSurfaceViewPoint>("Point On Surface"),
        MenuPopupEnd(),
        MenuPopup("Properties..."),
        VUZ_LATER_ROW(GUI_NURBS_Surface, PropertiesShort, "Short"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, PropertiesLong, "Long"),
        VUZ_LATER_ROW(GUI_NURBS_Surface, Size, "Size"),
        MenuPopupEnd(),
        MenuPopupEnd(),
    };
    BuildMenu(*this, kRows);
}

} // namespace VUZ
