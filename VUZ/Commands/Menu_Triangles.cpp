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
        Tris<&GUI_Triangulation::TriangulateOrderedSections>("From Surface Points - Ordered Scans"),
        Tris<&GUI_Triangulation::TriangulateOrderedPointSectionsUsingAnchorPoints>(
            "From Surface Points - Ordered Scans - Using Anchor Points"),
        Tris<&GUI_Triangulation::TriangulateRegularMesh>("From Surface Points - Regular Grid"),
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
        Tris<&GUI_Triangulation::CreateFromOrigAndOffset>("From Inner and Offset Triangles"),
        MenuSeparator(),
        Tris<&GUI_Triangulation::CreateFromExtrudedProfile>("From Extruded Profile"),
        Tris<&GUI_Triangulation::CreateFromCurveAndRadii>("From Curve and Radii"),
        MenuSeparator(),
        CommandRow<GUI_RegularSolids, &GUI_RegularSolids::CreateSphere>("Defined Prismatics - Sphere"),
        CommandRow<GUI_RegularSolids, &GUI_RegularSolids::CreateCylinder>("Defined Prismatics - Cylinder"),
        CommandRow<GUI_RegularSolids, &GUI_RegularSolids::CreateCuboid>("Defined Prismatics - Cuboid"),
        CommandRow<GUI_RegularSolids, &GUI_RegularSolids::CreateCone>("Defined Prismatics - Cone"),
        CommandRow<GUI_RegularSolids, &GUI_RegularSolids::CreateTorus>("Defined Prismatics - Torus"),
        CommandRow<GUI_RegularSolids, &GUI_RegularSolids::CreateCircle>("Defined Prismatics - Circle"),
        MenuPopupEnd(),
        MenuPopup("Analyse"),
        Tris<&GUI_Triangulation::ComputeArea>("Compute Area"),
        Tris<&GUI_Triangulation::ComputeVolume>("Compute Volume"),
        MenuSeparator(),
        Tris<&GUI_Triangulation::HighlightReentrant>("Highlight Reentrant"),
        Tris<&GUI_Triangulation::MarkEdgeTriangles>("Mark Boundary Edge Tris"),
        MenuSeparator(),
        Tris<&GUI_Triangulation::CheckTriangle>("Check Consistency - Quick"),
        Tris<&GUI_Triangulation::FullTest>("Check Consistency - Full"),
        MenuSeparator(),
        Tris<&GUI_Triangulation::ErrorFromVecPla>("Error - From Vector - Planar"),
        Tris<&GUI_Triangulation::ErrorFromVecCyl>("Error - From Vector - Cylindrical"),
        Tris<&GUI_Triangulation::ErrorFromVecSph>("Error - From Vector - Spherical"),
        MenuSeparator(),
        Tris<&GUI_Triangulation::ErrorFromTriangulation>("Error - From Triangulation"),
        MenuSeparator(),
        Tris<&GUI_Triangulation::ErrorFromSurface>("Error - From Surface"),
        MenuPopupEnd(),
        MenuPopup("Modify"),
        Tris<&GUI_Triangulation::MakeBasic>("Make Basic"),
        MenuSeparator(),
        OperationRow<CTrianglesDeleteBySketching>("Delete by Sketching"),
        MenuSeparator(),
        Tris<&GUI_Triangulation::HealTriangulation>("Heal"),
        MenuSeparator(),
        MenuPopup("Smooth"),
        Tris<&GUI_Triangulation::Smooth>("All"),
        Tris<&GUI_Triangulation::SmoothFixedEdges>("Fixed Edges"),
        Tris<&GUI_Triangulation::SmoothUsingNDeep>("N Deep Neighbours"),
        Tris<&GUI_Triangulation::SmoothUsingOnlyNDeep>("Only N Deep Neighbours"),
        MenuPopupEnd(),
        Tris<&GUI_Triangulation::SwitchNormals>("Switch Normals"),
        Tris<&GUI_Triangulation::UnifyNormals>("Unify Normals"),
        MenuSeparator(),
        Tris<&GUI_Triangulation::FlipFlags>("Flip Flags"),
        MenuSeparator(),
        Tris<&GUI_Triangulation::Subdivide>("Subdivide"),
        Tris<&GUI_Triangulation::Decimate>("Decimate"),
        Tris<&GUI_Triangulation::FillHoles>("Fill Holes"),
        Tris<&GUI_Triangulation::FillSmallHoles>("Fill Small Holes"),
        MenuSeparator(),
        CommandRow<CRebuildConnectivity_GUI, &CRebuildConnectivity_GUI::RebuildConnectivity>("Rebuild Connectivity"),
        MenuSeparator(),
        Tris<&GUI_Triangulation::SkirtTriangulation>("Skirt - Using Anchor Points"),
        Tris<&GUI_Triangulation::SkirtTriangulationRadialCentres>("Skirt - Using Radial Centre"),
        Tris<&GUI_Triangulation::SkirtTriangulationRadialCentresSmooth>("Skirt - Using Radial Centre Smooth"),
        MenuSeparator(),
        Tris<&GUI_Triangulation::MoveVerticesOfTypeToStart>("Move Inner Vertices"),
        LevelZeroSeparator(),
        Tris<&GUI_Triangulation::RemoveReentrancy>("Remove Reentrancy"),
        LevelZeroSeparator(),
        Tris<&GUI_Triangulation::RemoveLargeTris>("Remove Large Triangles"),
        Tris<&GUI_Triangulation::RemoveLargeAspectRatioTriangles>("Remove Large Aspect Ratio Triangles"),
        Tris<&GUI_Triangulation::RemoveEdgeTriangles>("Remove Edge Triangles"),
        Tris<&GUI_Triangulation::RemoveTrianglesOppositeVector>("Remove Triangles Opposite Vector"),
        LevelZeroSeparator(),
        Tris<&GUI_Triangulation::ProjectToTriangulation>("Project to Triangulation"),
        MenuPopup("Registration"),
        Tris<&GUI_Triangulation::RegisterToTriangulation>("Register To Triangles"),
        MenuSeparator(),
        Tris<&GUI_Triangulation::SetErrorsSigned>("Set Signed"),
        Tris<&GUI_Triangulation::SetErrorsUnsigned>("Set Unsigned"),
        MenuPopupEnd(),
        Tris<&GUI_Triangulation::Offset>("Offset"),
        Tris<&GUI_Triangulation::OffsetUsingProximityCurve>("Offset Using Proximity Curve"),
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
        Tris<&GUI_Triangulation::FindBoundingLinesFromNullPointers>("Boundary Edges As LineSet"),
        Tris<&GUI_Triangulation::FindNonEdgeBoundingLinesFromNullPointers>("Unmarked Boundary Edges As LineSet"),
        MenuSeparator(),
        Tris<&GUI_Triangulation::ExtractCrossSectionFast>("Cross Section - Fast"),
        Tris<&GUI_Triangulation::ExtractClippedCrossSectionFast>("Cross Section - Clipped Fast"),
        Tris<&GUI_Triangulation::ExtractCylindricalCrossSection>("Cross Section - Cylindrical"),
        MenuSeparator(),
        Tris<&GUI_Triangulation::ExtractFlaggedTris>("Flagged Tris"),
        MenuPopupEnd(),
        MenuPopup("Segment"),
        CommandRow<GUI_Triangulation, &GUI_Triangulation::SegmentClipHorizontal>(
            "By Clipping - Horizontal", 26, "Segment triangles by horizontal plane"),
        CommandRow<GUI_Triangulation, &GUI_Triangulation::SegmentClipVertical>("By Clipping - Vertical", 27,
                                                                               "Segment triangles by vertical plane"),
        CommandRow<GUI_Triangulation, &GUI_Triangulation::SegmentClipCylindrical>("By Clipping - Cylindrical", 28,
                                                                                  "Segment triangles by cylinder"),
        CommandRow<GUI_Triangulation, &GUI_Triangulation::SegmentClipCutter>("By Clipping - Cutter", 29,
                                                                             "Segment triangles by profile"),
        MenuSeparator(),
        Tris<&GUI_Triangulation::SegmentConnectedRegions>("By Regions - Connected"),
        Tris<&GUI_Triangulation::SegmentColouredRegions>("By Regions - Coloured"),
        Tris<&GUI_Triangulation::SegmentTypeRegions>("By Regions - Type"),
        MenuSeparator(),
        Tris<&GUI_Triangulation::SegmentErrorValue>("By Error Value"),
        MenuSeparator(),
        Tris<&GUI_Triangulation::SegmentByPlane>("By Plane"),
        Tris<&GUI_Triangulation::SegmentByPlaneAndClose>("By Plane And Close"),
        Tris<&GUI_Triangulation::SegmentByCylinder>("By Cylinder"),
        MenuSeparator(),
        Tris<&GUI_Triangulation::SegmentByCurvature>("By Curvature"),
        MenuSeparator(),
        CommandRow<CTrisStitching_GUI, &CTrisStitching_GUI::TrueSplitSurfaceFirst>("By Triangulation - Segment First"),
        CommandRow<CTrisStitching_GUI, &CTrisStitching_GUI::TrueSplitSurfaceSecond>(
            "By Triangulation - Segment Second"),
        CommandRow<CTrisStitching_GUI, &CTrisStitching_GUI::TrueSplitSurfaceBoth>("By Triangulation - Segment Both"),
        MenuPopupEnd(),
        MenuPopup("Merge"),
        Tris<&GUI_Triangulation::Merge>("Merge"),
        Tris<&GUI_Triangulation::MergeOrdered>("Merge Ordered"),
        CommandRow<CTrisStitching_GUI, &CTrisStitching_GUI::StitchUnion>("Stitch Union"),
        MenuPopupEnd(),
        MenuSeparator(),
        MenuPlaceholder("Debug"),
        MenuSeparator(),
        MenuPopup("View"),
        Tris<&GUI_Triangulation::SetColour>("Set Colour"),
        MenuSeparator(),
        Tris<&GUI_Triangulation::ViewWireframe>("Wire Frame"),
        Tris<&GUI_Triangulation::ViewRendered>("Rendered"),
        Tris<&GUI_Triangulation::ViewRenderedWithWireframe>("Wire + Rendered"),
        Tris<&GUI_Triangulation::ViewDetails>("Details"),
        MenuSeparator(),
        Tris<&GUI_Triangulation::ViewTransparent>("Transparent"),
        MenuSeparator(),
        OperationRow<CTrianglesViewPartOf>("Part Of"),
        OperationRow<CTrianglesViewCrossSection>("Cross Section"),
        MenuPopupEnd(),
        MenuPopup("Properties..."),
        Tris<&GUI_Triangulation::PropertiesShort>("Short"),
        Tris<&GUI_Triangulation::PropertiesLong>("Long"),
        Tris<&GUI_Triangulation::Size>("Size"),
        MenuPopupEnd(),
        MenuPopupEnd(),
    };
    BuildMenu(*this, kRows);
}

} // namespace VUZ
