// The target checks and the self-target rule of the extraction members that write into another
// point set. Internal to the extraction family.
#pragma once

#include "VUZ/Entities/NURBS_Curve/Analyse/NURBS_Curve_Analyse.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Misc/VUZ_Exception.h"

#include <memory>

namespace VUZ::extract_detail {

// Null: ZPK_NULL_PARAMETER; not exactly a point set: ZPK_INVALID_POINTER; both with the target's parameter name.
inline void CheckTarget(const CPointSet* target, const char* function, const char* param)
{
    if (!target)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, function, param, "Null Pointer");
    if (!IsPointSetObject(target))
        VUZ_THROW_P(ZPK_INVALID_POINTER, function, param, "Invalid Pointer");
}

// What a member reads: the source itself, or a working copy of it (in no list) when the target is
// the source, so that emptying or growing the target cannot change what is read.
class CExtractSource {
public:
    CExtractSource(const CPointSet& source, const CPointSet* target) : m_source(source)
    {
        if (&source == target) {
            m_copy = std::make_unique<CPointSet>(kFreeEntity);
            m_copy->Copy(source);
        }
    }
    // The same after CheckTarget, for the members that have nothing to check in between.
    CExtractSource(const CPointSet& source, const CPointSet* target, const char* function, const char* param)
        : CExtractSource((CheckTarget(target, function, param), source), target)
    {}
    const CPointSet& Get() const { return m_copy ? *m_copy : m_source; }

private:
    const CPointSet& m_source;
    std::unique_ptr<CPointSet> m_copy;
};

} // namespace VUZ::extract_detail
