// Uniform random floats, integers and points from the library's own generator of 0 ... 32767.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

// The library's rand()/srand(): seed = seed * 214013 + 2531011, value = (seed >> 16) & 0x7FFF.
// The state is per thread; every thread starts at seed 1.
VUZ_API void vuz_srand(unsigned int seed);
VUZ_API int vuz_rand();

class VUZ_API CRandom {
public:
    static void SeedRandom(int seed);
    static float GetRandomFloat(float min, float max);
    static int GetRandomInt(int min, int max);
    // One draw per coordinate, in the order z, y, x.
    static CPoint3f GetRandomPt(const CPoint3f& a, const CPoint3f& b);
    // As GetRandomFloat; the first call in the process seeds with the time in seconds.
    static float RandomSeeded(float min, float max);
};

} // namespace VUZ
