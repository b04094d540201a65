// Closed cylinder mesh in a local frame: axis +z from z = 0 to z = length, hexagonal-ring end caps
// (the cap at z = 0 facing -z, the one at z = length facing +z) joined by a wall of triangle pairs.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CTriangulation;

class VUZ_API CCylinderGenerator {
public:
    CCylinderGenerator() = default;

    // Does nothing unless radius and length both exceed the triangle size, nor (with a warning)
    // when the length is below two ring spacings, where the wall would run down through the caps.
    // Otherwise the target is reset and filled, every triangle linked to its neighbours as it is
    // made; the two cap centres are its first and last point, every flag is set and the render
    // type becomes wireframe.
    void GenerateCylinder(CTriangulation& target, float approx_tri_size, float radius, float length);
    // count points (r cos a, r sin a, 0), the angle accumulating in single precision.
    static void GetPointsOnCircle(float radius, int count, CZPK_Array<CPoint3f>& out);

private:
    // The centre and ring 1 of the bottom cap: six triangles facing -z.
    void GenerateFirstRing();
    // Rings 2 .. rings around the first; edgeTris holds the edge triangles of the outermost ring
    // built so far, one per segment in angular order.
    void GenerateRings(int rings, CZPK_Array<int>& edgeTris);
    // The top cap: a raised copy of the bottom one, facing +z, appended after it.
    void AppendTopCap(int rimCount);
    // The wall between the bottom rim (its edge triangles) and the top cap's copies of them.
    void GenerateStrips(const CZPK_Array<int>& edgeTris, int capTriCount);

    CTriangulation* m_triangulation = nullptr;
    float m_spacing = 0.0f;
    float m_length = 0.0f;
};

} // namespace VUZ
