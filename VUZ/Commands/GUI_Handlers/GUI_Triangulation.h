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
