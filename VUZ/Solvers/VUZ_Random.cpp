/*
 * Produces pseudo-random numbers from a linear congruential generator and scales them into float,
 * integer and point ranges. The generator state belongs to the thread and starts at 1, so an
 * unseeded thread repeats the same sequence. Each draw advances that state, so the order of draws
 * decides the results.
 */
#include "VUZ/Solvers/VUZ_Random.h"

#include <atomic>
#include <cstdint>
#include <ctime>

namespace VUZ {

namespace {

thread_local uint32_t t_seed = 1;
std::atomic<bool> g_timeSeeded{false};

// In [0, 1], reaching 1 when the generator gives 32767.
double NextUnit() { return vuz_rand() / 32767.0; }

} // namespace

void vuz_srand(unsigned int seed) { t_seed = seed; }

int vuz_rand()
{
    // Unsigned wrap-around is part of the recurrence. Seed 1 gives state 2745024 and returns 41.
    t_seed = t_seed * 214013u + 2531011u;
    return static_cast<int>((t_seed >> 16) & 0x7FFFu);
}

void CRandom::SeedRandom(int seed) { vuz_srand(static_cast<unsigned int>(seed)); }

float CRandom::GetRandomFloat(float min, float max)
{
    const double r = NextUnit();
    return static_cast<float>(min + (max - min) * r);
}

int CRandom::GetRandomInt(int min, int max)
{
    const double r = NextUnit();
    const float v = static_cast<float>(static_cast<float>(min) + (max - min) * r);
    // The cast drops the fraction, so from 0 ... 10 the value 10 comes up only when r is 1.
    return static_cast<int>(v);
}

CPoint3f CRandom::GetRandomPt(const CPoint3f& a, const CPoint3f& b)
{
    // Separate statements fix the draw order as z, y, x; constructor arguments would be evaluated
    // in an unspecified order.
    const float z = static_cast<float>(a.z + (b.z - a.z) * NextUnit());
    const float y = static_cast<float>(a.y + (b.y - a.y) * NextUnit());
    const float x = static_cast<float>(a.x + (b.x - a.x) * NextUnit());
    return CPoint3f(x, y, z);
}

float CRandom::RandomSeeded(float min, float max)
{
    if (!g_timeSeeded.exchange(true))
        vuz_srand(static_cast<unsigned int>(static_cast<uint32_t>(std::time(nullptr))));
    return GetRandomFloat(min, max);
}

} // namespace VUZ
