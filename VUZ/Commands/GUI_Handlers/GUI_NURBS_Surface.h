// Commands on NURBS surfaces (Surfaces and Points menus). The command table runs each handler on a fresh object
// that lives for the one call.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API GUI_NURBS_Surface : public CAbstractEntity {
public:
    GUI_NURBS_Surface() = default;
    ~GUI_NURBS_Surface() override;

    // ---- extraction: new entities from selected surfaces (Surfaces > Extract, Points > Create) ----
    void ExtractControlPoints();
    void ExtractGrevillePoints();
    void ExtractMesh();
    void ExtractRenderMesh();
    void ExtractRegistrationMesh();
    void ExtractKnotLinesU();
    void ExtractKnotLinesV();
    void ExtractCrossSection();
    void ExtractCurveAtU();
    void ExtractCurveAtV();
    void ExtractWireframeU();
    void ExtractWireframeV();
    void ExtractWireframeUV();
    void ExtractControlNet();
    void ExtractGrevilleNet();
    void ExtractPatch();
    void ExtractTriangulation();
    void CreateRegularMesh();
    void CreateCurvatureMesh();
    void CreateRandomMesh();
    void CreateKnotBasedMesh();

    // ---- creation and shape: new surfaces (Surfaces > Create), in-place changes (Surfaces > Modify) ----
    void CreateSurfFourPts();
    void CreateSurfTwoCurves();
    void CreateSurfFourCurves();
    void CreateSurfInterpolate();
    void CreateSurfExtrude();
    void CreateSurfRevolve();
    void CreateSurfRevolveNonRational();
    void CreateSurfSweep1Curve();
    void CreateSurfLoft();
    void CreateSurfApproxLoft();
    void CreateSurfPlanarPoints();
    void CreateSurfControlNet();
    void CreateSurfApproximateScans();
    void CreateSphere();
    void CreateTorus();
    // Plain: no frame; the operation's exceptions pass unchanged.
    void CreateCylinder();
    void CreateCone();

    // Framed: the two smoothings, the projection and the offset; the others are plain.
    void SmoothMoveAve();
    void SmoothMoveAveW();
    void ProjectToPointSet();
    void AddNoise();
    void SwitchNormal();
    void RebuildU();
    void RebuildV();
    void RebuildUV();
    void SwapUV();
    void ReverseU();
    void ReverseV();
    void ReparameteriseU();
    void ReparameteriseV();
    void SetMaxDeviation();
    void IterativeFittingOpen();
    void IterativeFittingClosed();
    void ExtrapolateStartU();
    void ExtrapolateEndU();
    void ExtrapolateStartV();
    void ExtrapolateEndV();
    void RegisterToPoints();
    void OffsetApproximate();

    // ---- knots, degree, clamping and closure (Surfaces > Modify); plain handlers ----
    void InsertKnotAtU();
    void InsertKnotAtV();
    void RemoveKnotAtU();
    void RemoveKnotAtV();
    void RemoveAllKnotsU();
    void RemoveAllKnotsV();
    void RemoveAllKnotsUV();
    void RemoveMultiU();
    void RemoveMultiV();
    void RemoveMultiUV();
    void LowerMultiAtU();
    void LowerMultiAtV();
    void ElevateDegreeU();
    void ElevateDegreeV();
    void ReduceDegreeU();
    void ReduceDegreeV();
    void ClampU();
    void ClampV();
    void ClampUV();
    void UnclampU();
    void UnclampV();
    void UnclampUV();
    void OpenU();
    void OpenV();
    void CloseU();
    void CloseV();

    // ---- analysis, merge, split, view and properties (Surfaces > Analyse ... Properties) ----
    void ComputeKnotSpanU();
    void ComputeKnotSpanV();
    void FindMaxLengthKnotSpan();
    void FindMinLengthKnotSpan();
    void Merge();
    void SplitAtU();      // plain
    void SplitAtV();      // plain
    void ViewWireFrame(); // plain
    void ViewRendered();  // plain
    void ViewDetails();   // plain
    void PropertiesShort();
    void PropertiesLong();
    void Size();
};

} // namespace VUZ
