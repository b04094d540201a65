// The vector's geometric transforms: each builds one matrix and hands it to the vector's Transform.
#pragma once

#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Entities/VUZ_ModifyTransforms.h"
#include "VUZ/Entities/Vectors/Vector_Support.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CMatrix4;
class CPlane3f;

class VUZ_API CVector_Modify : private CEntity_Family<CVector_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // Angles in radians about x, y and z (z is applied first, then y, then x).
    VUZ_DECLARE_MODIFY_TRANSFORMS_CONST

    // ---- length, sense and projection ----
    void HalfMagnitude() const;
    void DoubleMagnitude() const;
    // Magnitude 1; a zero direction stays zero.
    void Normalise() const;
    // The direction turns; origin and magnitude stay.
    void FlipDir() const;
    // The same segment run the other way: the origin moves to the tip.
    void Reverse() const;
    // Both ends onto the plane, the vector rebuilt from them (through single precision).
    void ProjectToPlaneXY() const;
    void ProjectToPlaneYZ() const;
    void ProjectToPlaneZX() const;
    void ProjectToPlane(const CPlane3f& plane) const;
};

} // namespace VUZ
