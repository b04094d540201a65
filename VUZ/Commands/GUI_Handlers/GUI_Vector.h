// Commands of the Vectors menu. The command table runs each handler on a fresh object
// that lives for the one call.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API GUI_Vector : public CAbstractEntity {
public:
    GUI_Vector() = default;
    ~GUI_Vector() override;

    void CreateFromInputStartEnd();
    void CreateFromInputOriginDir();
    void CreateFromTwoPts();
    void CreateFromThreePts();
    void CrossProduct();
    void CreateFromTwoVectors_Sum();
    void CreateFromTwoVectors_Origin();
    void CreateFromTwoVectors_Plane();
    void CreateFromInterpolationBetweenVectors();
    void CreateRadialVectorsFromVector();
    // The angle between two vectors.
    void DotProduct();
    void FlipDir();
    void Reverse();
    void TranslateToPoint();
    void SetMagnitude();
    void ScaleMagnitude();
    void HalfMagnitude();
    void DoubleMagnitude();
    void Normalise();
    void ProjectToPlaneXY();
    void ProjectToPlaneYZ();
    void ProjectToPlaneZX();
    void ProjectToPlane();
    void ExtractStartPt();
    void ExtractMidPt();
    void ExtractEndPt();
    void ExtractAllPts();
    void GeneratePlaneSurface();
    void Segment();
    void SegmentIntoN();
    void Merge();
    void Annotate();
    void ViewPlaneForVec();
    void PropertiesShort();
    void PropertiesLong();
    void Size();
};

} // namespace VUZ
