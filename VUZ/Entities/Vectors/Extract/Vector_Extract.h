// The vector's extraction family, and the exact run-time type tests that extraction families of
// other entities apply to their output arguments.
#pragma once

#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Entities/Vectors/Vector_Support.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CEntity;
class CNURBS_Surface;

class VUZ_API CVector_Extract : private CEntity_Family<CVector_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // The point at fraction u of the length; u is clamped to [0, 1].
    void CalcPointAtU(float u, CPoint3f* point) const;
    CPoint3f GetStartPoint() const;
    CPoint3f GetEndPoint() const;
    // A flat width x height patch (8 x 8 control points, degree 3) centred on the origin in the
    // plane perpendicular to the direction; U along the width, V along the height.
    void GeneratePlaneSurface(float width, float height, CNURBS_Surface* surface) const;
};

// True only for an object whose run-time type is exactly CLineSet (CTriangulation); false for null.
VUZ_API bool IsLineSetType(const CEntity* entity);
VUZ_API bool IsTriangulationType(const CEntity* entity);

} // namespace VUZ
