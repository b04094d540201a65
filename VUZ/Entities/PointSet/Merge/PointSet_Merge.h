// The merge family of the point-set entity: joins the sections of its own point set and
// appends those of others.
#pragma once

#include "VUZ/Entities/PointSet/Cache/PointSet_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

template <class T>
class CZPK_ObjectList;

class VUZ_API CPointSet_Merge : private CEntity_Family<CPointSet_Support> {
public:
    using CEntity_Family::CEntity_Family;
    ~CPointSet_Merge() {}

    // All points in one section, in section order then point order, with the data kinds of the
    // former first section. One section: unchanged. No section: ZPK_PARAMETER_OUT_OF_RANGE "m_pointSet.GetNumSec()".
    // All sections empty: the warning of an empty section and no section at all.
    void Sections();
    // Appends a copy of every section of every listed point set, in list order; the listed point
    // sets are left as they were; empty sections warn and are skipped. Each source's sections are
    // counted before its copies go in, so a list holding this point set appends its sections once.
    void Basic(const CZPK_ObjectList<CPointSet>& others);
    // The list form with a list of the one point set (left untouched when the list ends).
    void Basic(CPointSet& other);
};

} // namespace VUZ
