// Commands on triangulations (Triangles and Points menus). The command table runs each handler on a fresh object
// that lives for the one call.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API GUI_Triangulation : public CAbstractEntity {
public:
    GUI_Triangulation() = default;
    ~GUI_Triangulation() override;

    // ---- extraction: points, edges and cross sections into new entities (Triangles > Extract,
    // Points > Create) ----
    void ExtractCMass();
    void ExtractPointSet();
    void ExtractPointSubSet();
    void ExtractEdgePoints();
    void ExtractEdges();
    void ExtractOrderedEdge();
    void ExtractCrossSectionFast();
    void ExtractClippedCrossSectionFast();
    void ExtractCylindricalCrossSection();
    void ExtractFlaggedTris();
    void ExtractPointMesh();

    // ---- creating and merging (Triangles > Create, Merge) ----
    void CreateFromOrigAndOffset();
    void TriangulateOrderedSections();
    void TriangulateRegularMesh();
    void TriangulateOrderedPointSectionsUsingAnchorPoints();
    void CreateFromExtrudedProfile();
    void Merge();
    void MergeOrdered();

    // ---- segmenting by plane, cylinder and clipping; clean-up and repair (Triangles > Segment,
    // Triangles > Modify) ----
    void SegmentByPlane();
    void SegmentByPlaneAndClose();
    void SegmentByCylinder();
    // The common body of the four clipping rows: 0 horizontal, 1 vertical, 2 cylindrical, 3 cutter.
    void SegmentClipping(int type);
    void SegmentClipHorizontal();
    void SegmentClipVertical();
    void SegmentClipCylindrical();
    void SegmentClipCutter();
    void MakeBasic();
    void HealTriangulation();
    void SwitchNormals();
    void UnifyNormals();
    void FlipFlags();
    void Subdivide();
    void RemoveReentrancy();
    void MoveVerticesOfTypeToStart();
    void RemoveLargeTris();
    void RemoveLargeAspectRatioTriangles();
    void RemoveEdgeTriangles();
    void RemoveTrianglesOppositeVector();
    void Decimate();
    void FillHoles();
    void FillSmallHoles();

    // ---- segmentation by error value, regions and curvature (Triangles > Segment); tube along a
    // curve (Triangles > Create) and skirts (Triangles > Modify) ----
    void SegmentErrorValue();
    void SegmentConnectedRegions();
    void SegmentColouredRegions();
    void SegmentTypeRegions();
    void SegmentByCurvature();
    void CreateFromCurveAndRadii();
    void SkirtTriangulation();
    void SkirtTriangulationRadialCentres();
    void SkirtTriangulationRadialCentresSmooth();

    // ---- shape and position: smoothing, offsets, projection, registration (Triangles > Modify);
    // analysis, error values, view, properties and boundary lines (Triangles > Analyse, View,
    // Properties..., Extract) ----
    void Smooth();
    void SmoothFixedEdges();
    void SmoothUsingNDeep();
    void SmoothUsingOnlyNDeep();
    void Offset();
    void OffsetUsingProximityCurve();
    void ProjectToTriangulation();
    void RegisterToTriangulation();
    void SetErrorsSigned();
    void SetErrorsUnsigned();
    void ComputeArea();
    void ComputeVolume();
    void MarkEdgeTriangles();
    void HighlightReentrant();
    void CheckTriangle();
    void FullTest();
    void ErrorFromVecPla();
    void ErrorFromVecCyl();
    void ErrorFromVecSph();
    void ErrorFromTriangulation();
    void ErrorFromSurface();
    void SetColour();
    void ViewWireframe();
    void ViewRendered();
    void ViewRenderedWithWireframe();
    void ViewDetails();
    void ViewTransparent();
    void PropertiesShort();
    void PropertiesLong();
    void Size();
    void FindBoundingLinesFromNullPointers();
    void FindNonEdgeBoundingLinesFromNullPointers();
};

} // namespace VUZ
