// The part the NURBS curve and surface records share: the real-entity part with the steps the two
// take alike, the class-wide maximum deviation their tolerances scale (one per record kind,
// 0.05 to start with) and the size estimate from their control points. Record is the curve or
// surface record itself.
//
// The template adds no data: a record's layout is that of the real entity and its own members.
#pragma once

#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Misc/VUZ_Export.h"

#include <atomic>
#include <climits>
#include <cstdint>

namespace VUZ {

template <class Record>
class VUZ_API CNURBS_Record : public CRealEntity {
public:
    static void SetMaxDeviation(float deviation) { m_maxDeviation.store(deviation); }
    static float GetMaxDeviation() { return m_maxDeviation.load(); }

protected:
    CNURBS_Record() = default;
    // In no list and on no layer.
    explicit CNURBS_Record(void*) : CRealEntity(nullptr) {}
    CNURBS_Record(const CNURBS_Record&) = default;
    CNURBS_Record& operator=(const CNURBS_Record&) = default;
    ~CNURBS_Record() override = default;

    // The entity's estimate plus the control points' block (as the container counts it), at most
    // INT_MAX.
    template <class Points>
    int ApproxSizeWith(const Points& points) const
    {
        const int64_t bytes = CEntity::GetApproxSize() + points.GetAllocatedSize();
        return bytes > INT_MAX ? INT_MAX : static_cast<int>(bytes);
    }

private:
    static std::atomic<float> m_maxDeviation;
};

template <class Record>
constinit std::atomic<float> CNURBS_Record<Record>::m_maxDeviation{0.05f};

} // namespace VUZ
