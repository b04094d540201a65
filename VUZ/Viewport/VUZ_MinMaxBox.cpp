/*
 * Gathers entity extents into one box by taking the smallest and largest coordinates added.
 */
#include "VUZ/Viewport/VUZ_MinMaxBox.h"

#include <algorithm>

namespace VUZ {

namespace {

bool IsNotComputed(const CPoint3f& p)
{
    const float marker = 1.0e12f;
    return p.x == marker && p.y == marker && p.z == marker;
}

} // namespace

void CMinMaxBox::Reset()
{
    // The ends start crossed, so the first box added within 1e9 replaces them on all axes.
    m_Min = CPoint3f(1e9f, 1e9f, 1e9f);
    m_Max = CPoint3f(-1e9f, -1e9f, -1e9f);
}

void CMinMaxBox::Add(const CPoint3f& min, const CPoint3f& max)
{
    if (IsNotComputed(min) || IsNotComputed(max))
        return;
    m_Min = CPoint3f(std::min(m_Min.x, min.x), std::min(m_Min.y, min.y), std::min(m_Min.z, min.z));
    m_Max = CPoint3f(std::max(m_Max.x, max.x), std::max(m_Max.y, max.y), std::max(m_Max.z, max.z));
}

void CMinMaxBox::WidenFlatAxes(float d)
{
    float* lo[3] = {&m_Min.x, &m_Min.y, &m_Min.z};
    float* hi[3] = {&m_Max.x, &m_Max.y, &m_Max.z};
    for (int i = 0; i < 3; ++i) {
        // A box that is still empty has unequal ends and is left alone.
        if (*lo[i] == *hi[i]) {
            *lo[i] -= d;
            *hi[i] += d;
        }
    }
}

} // namespace VUZ
