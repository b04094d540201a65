// Commands on NURBS curves (Curves and Points menus). The command table runs each handler on a fresh object
// that lives for the one call.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API GUI_NURBS_Curve : public CAbstractEntity {
public:
    GUI_NURBS_Curve() = default;
    ~GUI_NURBS_Curve() override;

    // ---- extraction: one new entity per selected curve (Curves > Extract, Points > Create) ----
    void ExtractStartPoint();
    void ExtractEndPoint();
    void ExtractControlPoints();
    void ExtractGrevillePoints();
    void ExtractInflexionPoints();
    void ExtractMesh();
    void ExtractRenderMesh();
    void ExtractStartTangent();
    void ExtractEndTangent();
    void ExtractSegment();
    void ExtractControlNet();
    void ExtractGrevilleNet();
    void ExtractVectorNormals();
    void CreateRegularMesh();
    void CreateCurvatureMesh();
    void CreateKnotBasedMesh();

    // ---- creation, fitting, modification, analysis, merge, split, view and properties ----
    // (Curves > Create, Modify, Analyse, Merge, Segment, View, Properties...)
    void CreateCurvTwoPoints();
    void CreateCurvFourPoints();
    void CreateCurvControlNet();
    void CreateCircularArc();
    // 1: the direct fit, 2: the smoothed fit; any other method fits nothing.
    void FitToPoints(int method);
    void FitToPoints1();
    void FitToPoints2();

    void Smooth();
    void Reverse();
    void InsertKnot();
    void RemoveKnot();
    void Clamp();
    void Unclamp();
    void Rebuild();
    void Reparameterise();
    void CloseSmooth();
    void Close();
    void Open();
    void DegreeElevation();
    void DegreeReduction();
    void RemoveRedundantKnots();
    void RemoveMultipleKnots();
    void ExtrapolateStart();
    void ExtrapolateEnd();
    void ProjectToPlaneXY();
    void ProjectToPlaneYZ();
    void ProjectToPlaneZX();
    void ProjectToPlane();
    void ForceMinX();
    void ForceMinY();
    void ForceMinZ();
    void ForceMaxX();
    void ForceMaxY();
    void ForceMaxZ();
    void MakeCurvesCompatible();
    void SetMaximumDeviation();

    void ComputeDistanceAlongCurve();
    void ComputeKnotSpan();
    void FindMaxLengthKnotSpan();
    void FindMinLengthKnotSpan();
    void MergeRegular();
    void MergeAtClosestPoints();
    void SplitCurveAtU();
    void ViewDetails();
    void PropertiesShort();
    void PropertiesLong();
    void Size();
};

} // namespace VUZ
