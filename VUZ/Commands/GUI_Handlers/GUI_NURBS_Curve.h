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
};

} // namespace VUZ
