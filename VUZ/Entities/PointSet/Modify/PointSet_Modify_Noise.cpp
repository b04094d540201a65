/*
 * Shifts the points of a set in place by random offsets: uniform within bounds, near-Gaussian, or
 * scaled by the normals. The three methods follow one order: check the arguments, seed the
 * generator, then walk sections and points by index. The two that take a deviation turn it once
 * into a count of draws and average that many uniform values per coordinate. A call refused by the
 * checks leaves points and generator as they were.
 */
#include "VUZ/Entities/PointSet/Modify/PointSet_Modify.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Solvers/VUZ_Random.h"

#include <cstdint>
#include <ctime>

namespace VUZ {

namespace {

void CheckPointCount(const CPointSet& ps, const char* function)
{
    const int n = ps.GetNumPts();
    if (n < 1 || n > 1000000000)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, function, "m_pointSet.GetNumPts()", "Parameter out of range");
}

// A NaN deviation is refused too: it would give no count of draws.
void CheckDeviation(float standard_deviation, const char* function)
{
    // The limits keep DrawCount usable: 500 gives one draw, 1 gives about 250000, and 600 would
    // truncate to zero draws and so add no noise.
    if (!(standard_deviation >= 1.0f && standard_deviation <= 500.0f))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, function, "standard_deviation", "Parameter out of range");
}

void Seed(bool fromTime)
{
    // Without the time, each call restarts from seed 1. With it, calls within the same second
    // share a seed, as std::time usually counts whole seconds.
    vuz_srand(fromTime ? static_cast<unsigned int>(static_cast<uint32_t>(std::time(nullptr))) : 1u);
}

// Draws per sum for a deviation in micrometres (points in millimetres).
int DrawCount(float standard_deviation)
{
    // Equals 500 / deviation, so a deviation of 10 gives 50 and about 2500 draws; a smaller
    // deviation needs more draws, since averaging narrows the spread.
    const float s = 1.0f / (2.0f * standard_deviation / 1000.0f);
    return static_cast<int>(s * s);
}

// Three means of n uniform values in [-1, 1), the draws taken in turn for a, b and c.
CPoint3f GaussianTriple(int n)
{
    float a = 0.0f, b = 0.0f, c = 0.0f;
    const float fn = static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        a += (2.0f * static_cast<float>(vuz_rand()) / 32768.0f - 1.0f) / fn;
        b += (2.0f * static_cast<float>(vuz_rand()) / 32768.0f - 1.0f) / fn;
        c += (2.0f * static_cast<float>(vuz_rand()) / 32768.0f - 1.0f) / fn;
    }
    return CPoint3f(a, b, c);
}

} // namespace

void CPointSet_Modify::AddNoiseXYZ(float min, float max, bool seedFromTime)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::AddNoiseXYZ";
    VUZ_FRAME_BEGIN(kFunc)
    CheckPointCount(m_pointSet, kFunc);
    if (max <= min)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "min", "Min must be less than Max");
    Seed(seedFromTime);
    const CPoint3f lo(min, min, min), hi(max, max, max);
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s) {
        CPointSet_Section& section = m_pointSet.GetSection(s);
        for (int i = 0; i < section.GetNumPts(); ++i)
            section.set_Pts(i, section.get_Pts(i) + CRandom::GetRandomPt(lo, hi));
    }
    VUZ_FRAME_END
}

void CPointSet_Modify::AddNoiseXYZGaussian(float standard_deviation, bool seedFromTime)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::AddNoiseXYZGaussian";
    VUZ_FRAME_BEGIN(kFunc)
    CheckPointCount(m_pointSet, kFunc);
    CheckDeviation(standard_deviation, kFunc);
    Seed(seedFromTime);
    const int n = DrawCount(standard_deviation);
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s) {
        CPointSet_Section& section = m_pointSet.GetSection(s);
        for (int i = 0; i < section.GetNumPts(); ++i)
            section.set_Pts(i, section.get_Pts(i) + GaussianTriple(n));
    }
    VUZ_FRAME_END
}

void CPointSet_Modify::AddNoiseNormal(float standard_deviation, bool seedFromTime)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::AddNoiseNormal";
    VUZ_FRAME_BEGIN(kFunc)
    CheckPointCount(m_pointSet, kFunc);
    // CheckPointCount has already refused a set without points, so there is a head section to ask.
    if (!m_pointSet.GetHead()->get_Nms())
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "m_pointSet.GetHead()->Nms", "Null Pointer");
    CheckDeviation(standard_deviation, kFunc);
    // A later section without normals refuses before any point moves.
    for (int s = 1; s < m_pointSet.GetNumSec(); ++s)
        if (m_pointSet.GetSection(s).GetNumPts() > 0 && !m_pointSet.GetSection(s).get_Nms())
            VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, kFunc);
    Seed(seedFromTime);
    const int n = DrawCount(standard_deviation);
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s) {
        CPointSet_Section& section = m_pointSet.GetSection(s);
        for (int i = 0; i < section.GetNumPts(); ++i) {
            const CPoint3f r = GaussianTriple(n);
            const CPoint3f& nm = section.get_Nms(i);
            const CPoint3f& p = section.get_Pts(i);
            // Each normal component is scaled by its own draw: normal (0, 0, 1) with r = (0.01,
            // -0.02, 0.03) moves only z, by 0.03.
            section.set_Pts(i, CPoint3f(p.x + nm.x * r.x, p.y + nm.y * r.y, p.z + nm.z * r.z));
        }
    }
    VUZ_FRAME_END
}

} // namespace VUZ
