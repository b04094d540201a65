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
};

} // namespace VUZ
