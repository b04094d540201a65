// The creation family of the line-set entity: line sets made from other entities.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CLineSet;
class CPointSet;

class VUZ_API CLineSet_Create {
public:
    explicit CLineSet_Create(CLineSet& lineSet) : m_lineSet(lineSet) {}

    // The line set becomes the segments joining consecutive points of every section, in order;
    // no segment joins two sections or closes a section.
    void FromPointSet(const CPointSet& pointSet);

private:
    CLineSet& m_lineSet;
};

} // namespace VUZ
