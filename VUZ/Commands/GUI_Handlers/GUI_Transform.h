// Commands of the Transform menu. The command table runs each handler on a fresh object
// that lives for the one call.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API GUI_Transform : public CAbstractEntity {
public:
    GUI_Transform() = default;
    ~GUI_Transform() override;

    // ---- moving the selected entities in place; no entity is made ----
    // Angles are asked in degrees.
    void RotateX();
    void RotateY();
    void RotateZ();
    void RotateEuler();
    void RotateAboutVector();
    void ScaleX();
    void ScaleY();
    void ScaleZ();
    void Scale();
    void ScaleByVector();
    void TranslateX();
    void TranslateY();
    void TranslateZ();
    void TranslateAlongVector();
    void MirrorX();
    void MirrorY();
    void MirrorZ();
    void MirrorAboutVector();

    // ---- transform entities ----
    void CreateFrom2CoordSys();
    void CreateFrom2Vectors();
    void ExtractRotation();
    void ExtractTranslation();
    void ApplyTransformation();
    void ApplyInvTransformation();

    // ---- patterned copies ----
    void ArrayRectangularXY();
    void ArrayRectangularYZ();
    void ArrayRectangularZX();
    void ArrayPolar();
    void ArrayAlongVector();
    void ArrayAlongCurve();
};

} // namespace VUZ
