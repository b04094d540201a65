// The Triangles menu.
#include "VUZ/Commands/GUI_Handlers/GUI_RegularSolids.h"
#include "VUZ/Commands/GUI_Handlers/GUI_Triangulation.h"
#include "VUZ/Commands/GUI_Handlers/RebuildConnectivity_GUI.h"
#include "VUZ/Commands/GUI_Handlers/TrisAndOffset_GUI.h"
#include "VUZ/Commands/GUI_Handlers/TrisLevelSet_GUI.h"
#include "VUZ/Commands/GUI_Handlers/TrisStitching_GUI.h"
#include "VUZ/Commands/Launchers.inl"
#include "VUZ/Commands/MenuTable.h"
#include "VUZ/Viewport/VUZ_ScrollBarViews.h"
#include "VUZ/Viewport/VUZ_TrianglesSketch.h"

// Rows whose handlers are not in this tree yet; binding them is CommandRow<T, &T::member>(__VA_ARGS__).
#define VUZ_LATER_ROW(T, member, ...) UnboundRow<T>(__VA_ARGS__)

namespace VUZ {

namespace {

template <void (GUI_Triangulation::*member)()>
sMenuRow Tris(const char* caption)
{
    return CommandRow<GUI_Triangulation, member>(caption);
}

// Shown at every menu level.
sMenuRow LevelZeroSeparator()
{
    sMenuRow row = MenuSeparator();
    row.level = 0;
    return row;
}

} // namespace

void CCommandTranslator::TrianglesCreateItems()
{
    static const sMenuRow kRows[] = {
        MenuPopup("&Triangles"),
        MenuPopup("Create"),
        VUZ_LATER_ROW(GUI_Triangulation, TriangulateOrderedSections, "From Surface Points - Ordered Scans"),
        VUZ_LATER_ROW(GUI_Triangulation, TriangulateOrderedPointSectionsUsingAnchorPoints,
                      "From Surface Points - Ordered Scans - Using Anchor Points"),
        VUZ_LATER_ROW(GUI_Triangulation, TriangulateRegularMesh, "From Surface Points - Regular Grid"),
        MenuSeparator(),
        CommandRow<CTrisAndOffset_GUI, &CTrisAndOffset_GUI::TrisAndOffset>(
            "From Offset Points - Wavefront - Triangulate"),
        CommandRow<CTrisAndOffset_GUI, &CTrisAndOffset_GUI::TrisAndOffsetUsingBoundaryCurves>(
            "From Offset Points - Wavefront - Triangulate Using Boundary Curves"),
        MenuSeparator(),
        CommandRow<CTrisLevelSet_GUI, &CTrisLevelSet_GUI::TrisLevelSet>("From Offset Points - Level Set - Triangulate"),
        CommandRow<CTrisLevelSet_GUI, &CTrisLevelSet_GUI::TrisLevelSetNew>(
            "From Offset Points - Level Set NEW Triangulate"),
        CommandRow<CTrisLevelSet_GUI, &CTrisLevelSet_GUI::TrisLevelSet_Tris>(
            "From Offset Points - Level Set Triangulate Using Tris"),
        CommandRow<CTrisLevelSet_GUI, &CTrisLevelSet_GUI::TrisLevelSetUsingVectors>(
            "From Offset Points - Level Set - Triangulate Using Vectors"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_Triangulation, CreateFromOrigAndOffset, "From Inner and Offset Triangles"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_Triangulation, CreateFromExtrudedProfile, "From Extruded Profile"),
        VUZ_LATER_ROW(GUI_Triangulation, CreateFromCurveAndRadii, "From Curve and Radii"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_RegularSolids, CreateSphere, "Defined Prismatics - Sphere"),
        VUZ_LATER_ROW(GUI_RegularSolids, CreateCylinder, "Defined Prismatics - Cylinder"),
        VUZ_LATER_ROW(GUI_RegularSolids, CreateCuboid, "Defined Prismatics - Cuboid"),
        VUZ_LATER_ROW(GUI_RegularSolids, CreateCone, "Defined Prismatics - Cone"),
        VUZ_LATER_ROW(GUI_RegularSolids, CreateTorus, "Defined Prismatics - Torus"),
        VUZ_LATER_ROW(GUI_RegularSolids, CreateCircle, "Defined Prismatics - Circle"),
        MenuPopupEnd(),
        MenuPopup("Analyse"),
        VUZ_LATER_ROW(GUI_Triangulation, ComputeArea, "Compute Area"),
        VUZ_LATER_ROW(GUI_Triangulation, ComputeVolume, "Compute Volume"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_Triangulation, HighlightReentrant, "Highlight Reentrant"),
        VUZ_LATER_ROW(GUI_Triangulation, MarkEdgeTriangles, "Mark Boundary Edge Tris"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_Triangulation, CheckTriangle, "Check Consistency - Quick"),
        VUZ_LATER_ROW(GUI_Triangulation, FullTest, "Check Consistency - Full"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_Triangulation, ErrorFromVecPla, "Error - From Vector - Planar"),
        VUZ_LATER_ROW(GUI_Triangulation, ErrorFromVecCyl, "Error - From Vector - Cylindrical"),
        VUZ_LATER_ROW(GUI_Triangulation, ErrorFromVecSph, "Error - From Vector - Spherical"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_Triangulation, ErrorFromTriangulation, "Error - From Triangulation"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_Triangulation, ErrorFromSurface, "Error - From Surface"),
        MenuPopupEnd(),
        MenuPopup("Modify"),
        VUZ_LATER_ROW(GUI_Triangulation, MakeBasic, "Make Basic"),
        MenuSeparator(),
        OperationRow<CTrianglesDeleteBySketching>("Delete by Sketching"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_Triangulation, HealTriangulation, "Heal"),
        MenuSeparator(),
        MenuPopup("Smooth"),
        VUZ_LATER_ROW(GUI_Triangulation, Smooth, "All"),
        VUZ_LATER_ROW(GUI_Triangulation, SmoothFixedEdges, "Fixed Edges"),
        VUZ_LATER_ROW(GUI_Triangulation, SmoothUsingNDeep, "N Deep Neighbours"),
        VUZ_LATER_ROW(GUI_Triangulation, SmoothUsingOnlyNDeep, "Only N Deep Neighbours"),
        MenuPopupEnd(),
        VUZ_LATER_ROW(GUI_Triangulation, SwitchNormals, "Switch Normals"),
        VUZ_LATER_ROW(GUI_Triangulation, UnifyNormals, "Unify Normals"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_Triangulation, FlipFlags, "Flip Flags"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_Triangulation, Subdivide, "Subdivide"),
        VUZ_LATER_ROW(GUI_Triangulation, Decimate, "Decimate"),
        VUZ_LATER_ROW(GUI_Triangulation, FillHoles, "Fill Holes"),
        VUZ_LATER_ROW(GUI_Triangulation, FillSmallHoles, "Fill Small Holes"),
        MenuSeparator(),
        CommandRow<CRebuildConnectivity_GUI, &CRebuildConnectivity_GUI::RebuildConnectivity>("Rebuild Connectivity"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_Triangulation, SkirtTriangulation, "Skirt - Using Anchor Points"),
        VUZ_LATER_ROW(GUI_Triangulation, SkirtTriangulationRadialCentres, "Skirt - Using Radial Centre"),
        VUZ_LATER_ROW(GUI_Triangulation, SkirtTriangulationRadialCentresSmooth, "Skirt - Using Radial Centre Smooth"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_Triangulation, MoveVerticesOfTypeToStart, "Move Inner Vertices"),
        LevelZeroSeparator(),
        VUZ_LATER_ROW(GUI_Triangulation, RemoveReentrancy, "Remove Reentrancy"),
        LevelZeroSeparator(),
        VUZ_LATER_ROW(GUI_Triangulation, RemoveLargeTris, "Remove Large Triangles"),
        VUZ_LATER_ROW(GUI_Triangulation, RemoveLargeAspectRatioTriangles, "Remove Large Aspect Ratio Triangles"),
        VUZ_LATER_ROW(GUI_Triangulation, RemoveEdgeTriangles, "Remove Edge Triangles"),
        VUZ_LATER_ROW(GUI_Triangulation, RemoveTrianglesOppositeVector, "Remove Triangles Opposite Vector"),
        LevelZeroSeparator(),
        VUZ_LATER_ROW(GUI_Triangulation, ProjectToTriangulation, "Project to Triangulation"),
        MenuPopup("Registration"),
        VUZ_LATER_ROW(GUI_Triangulation, RegisterToTriangulation, "Register To Triangles"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_Triangulation, SetErrorsSigned, "Set Signed"),
        VUZ_LATER_ROW(GUI_Triangulation, SetErrorsUnsigned, "Set Unsigned"),
        MenuPopupEnd(),
        VUZ_LATER_ROW(GUI_Triangulation, Offset, "Offset"),
        VUZ_LATER_ROW(GUI_Triangulation, OffsetUsingProximityCurve, "Offset Using Proximity Curve"),
        MenuPopupEnd(),
        MenuPopup("Extract"),
        Tris<&GUI_Triangulation::ExtractCMass>("Centre of Mass"),
        MenuSeparator(),
        Tris<&GUI_Triangulation::ExtractPointSet>("All Points"),
        Tris<&GUI_Triangulation::ExtractPointSubSet>("Subset Points"),
        MenuSeparator(),
        Tris<&GUI_Triangulation::ExtractEdgePoints>("Edge Points"),
        OperationRow<CTrianglesExtractLoopBySelection>("Edge Points - By Selection"),
        Tris<&GUI_Triangulation::ExtractEdges>("Edges - All"),
        Tris<&GUI_Triangulation::ExtractOrderedEdge>("Edges - Ordered"),
        VUZ_LATER_ROW(GUI_Triangulation, FindBoundingLinesFromNullPointers, "Boundary Edges As LineSet"),
        VUZ_LATER_ROW(GUI_Triangulation, FindNonEdgeBoundingLinesFromNullPointers,
                      "Unmarked Boundary Edges As LineSet"),
        MenuSeparator(),
        Tris<&GUI_Triangulation::ExtractCrossSectionFast>("Cross Section - Fast"),
        Tris<&GUI_Triangulation::ExtractClippedCrossSectionFast>("Cross Section - Clipped Fast"),
        Tris<&GUI_Triangulation::ExtractCylindricalCrossSection>("Cross Section - Cylindrical"),
        MenuSeparator(),
        Tris<&GUI_Triangulation::ExtractFlaggedTris>("Flagged Tris"),
        MenuPopupEnd(),
        MenuPopup("Segment"),
        VUZ_LATER_ROW(GUI_Triangulation, SegmentClipHorizontal, "By Clipping - Horizontal", 26,
                      "Segment triangles by horizontal plane"),
        VUZ_LATER_ROW(GUI_Triangulation, SegmentClipVertical, "By Clipping - Vertical", 27,
                      "Segment triangles by vertical plane"),
        VUZ_LATER_ROW(GUI_Triangulation, SegmentClipCylindrical, "By Clipping - Cylindrical", 28,
                      "Segment triangles by cylinder"),
        VUZ_LATER_ROW(GUI_Triangulation, SegmentClipCutter, "By Clipping - Cutter", 29, "Segment triangles by profile"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_Triangulation, SegmentConnectedRegions, "By Regions - Connected"),
        VUZ_LATER_ROW(GUI_Triangulation, SegmentColouredRegions, "By Regions - Coloured"),
        VUZ_LATER_ROW(GUI_Triangulation, SegmentTypeRegions, "By Regions - Type"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_Triangulation, SegmentErrorValue, "By Error Value"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_Triangulation, SegmentByPlane, "By Plane"),
        VUZ_LATER_ROW(GUI_Triangulation, SegmentByPlaneAndClose, "By Plane And Close"),
        VUZ_LATER_ROW(GUI_Triangulation, SegmentByCylinder, "By Cylinder"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_Triangulation, SegmentByCurvature, "By Curvature"),
        MenuSeparator(),
        CommandRow<CTrisStitching_GUI, &CTrisStitching_GUI::TrueSplitSurfaceFirst>("By Triangulation - Segment First"),
        CommandRow<CTrisStitching_GUI, &CTrisStitching_GUI::TrueSplitSurfaceSecond>(
            "By Triangulation - Segment Second"),
        CommandRow<CTrisStitching_GUI, &CTrisStitching_GUI::TrueSplitSurfaceBoth>("By Triangulation - Segment Both"),
        MenuPopupEnd(),
        MenuPopup("Merge"),
        VUZ_LATER_ROW(GUI_Triangulation, Merge, "Merge"),
        VUZ_LATER_ROW(GUI_Triangulation, MergeOrdered, "Merge Ordered"),
        CommandRow<CTrisStitching_GUI, &CTrisStitching_GUI::StitchUnion>("Stitch Union"),
        MenuPopupEnd(),
        MenuSeparator(),
        MenuPlaceholder("Debug"),
        MenuSeparator(),
        MenuPopup("View"),
        VUZ_LATER_ROW(GUI_Triangulation, SetColour, "Set Colour"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_Triangulation, ViewWireframe, "Wire Frame"),
        VUZ_LATER_ROW(GUI_Triangulation, ViewRendered, "Rendered"),
        VUZ_LATER_ROW(GUI_Triangulation, ViewRenderedWithWireframe, "Wire + Rendered"),
        VUZ_LATER_ROW(GUI_Triangulation, ViewDetails, "Details"),
        MenuSeparator(),
        VUZ_LATER_ROW(GUI_Triangulation, ViewTransparent, "Transparent"),
        MenuSeparator(),
        OperationRow<CTrianglesViewPartOf>("Part Of"),
        OperationRow<CTrianglesViewCrossSection>("Cross Section"),
        MenuPopupEnd(),
        MenuPopup("Properties..."),
        VUZ_LATER_ROW(GUI_Triangulation, PropertiesShort, "Short"),
        VUZ_LATER_ROW(GUI_Triangulation, PropertiesLong, "Long"),
        VUZ_LATER_ROW(GUI_Triangulation, Size, "Size"),
        MenuPopupEnd(),
        MenuPopupEnd(),
    };
    BuildMenu(*this, kRows);
}

} // namespace VUZ
