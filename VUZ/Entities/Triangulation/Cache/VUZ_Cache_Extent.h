// The running box of the point and line caches: it starts at a first point; per coordinate a
// value below the low corner lowers it, otherwise one above the high corner raises it.
#pragma once

#include "VUZ/Types/VUZ_Points.h"

namespace VUZ::detail {

class CExtentBox {
public:
    explicit CExtentBox(const CPoint3f& first) : m_lo{first.x, first.y, first.z}, m_hi{first.x, first.y, first.z} {}

    void Add(const CPoint3f& p)
    {
        const float c[3] = {p.x, p.y, p.z};
        for (int k = 0; k < 3; ++k) {
            if (m_lo[k] > c[k])
                m_lo[k] = c[k];
            else if (m_hi[k] < c[k])
                m_hi[k] = c[k];
        }
    }

    // Written without notices.
    void Store(CPoint3f* min, CPoint3f* max) const
    {
        min->RawSet(CPoint3f(m_lo[0], m_lo[1], m_lo[2]));
        max->RawSet(CPoint3f(m_hi[0], m_hi[1], m_hi[2]));
    }

private:
    float m_lo[3];
    float m_hi[3];
};

} // namespace VUZ::detail
