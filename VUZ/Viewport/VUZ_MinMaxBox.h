// Axis-aligned box of entity extents, used for zooming to entities.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class VUZ_API CMinMaxBox {
public:
    CMinMaxBox() { Reset(); }
    void Reset();
    // A corner still at the entity caches' not-computed marker is skipped.
    void Add(const CPoint3f& min, const CPoint3f& max);
    // Zero-extent axes get d on each side so the box can be fitted to a window.
    void WidenFlatAxes(float d);

    CPoint3f m_Min;
    CPoint3f m_Max;
};

} // namespace VUZ
