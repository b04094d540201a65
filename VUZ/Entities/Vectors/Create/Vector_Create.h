// Vectors made from planes, from two vectors, or fanned out around this one.
#pragma once

#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Entities/Vectors/Vector_Support.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CPlane3f;
template <class T>
class CZPK_ObjectList;

class VUZ_API CVector_Create : private CEntity_Family<CVector_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // The plane's normal at its origin, with the normal's length as stored.
    void FromPlane(const CPlane3f& plane) const;
    // Appends num_vecs_between (1 .. 1e9, else ZPK_PARAMETER_OUT_OF_RANGE) vectors strictly between a and b: origins
    // in equal steps, directions turned in equal angles, each with a's magnitude. Equal or opposite
    // directions: the turn is reported and every vector keeps a's direction.
    static void FromInterpolationBetweenVectors(const CVector& a, const CVector& b, int num_vecs_between,
                                                CZPK_ObjectList<CVector>* pCreatedVectors);
    // Appends count vectors of length 10 from this origin, perpendicular to this direction, at
    // i x sweep / count degrees. Null list: ZPK_NULL_PARAMETER.
    void RadialVectors(int count, CZPK_ObjectList<CVector>* pCreatedVectors, int sweep) const;
};

} // namespace VUZ
