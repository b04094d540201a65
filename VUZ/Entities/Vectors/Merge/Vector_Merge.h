// Vectors added onto this one: full vectors summed, the origin kept.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CVector;
template <class T>
class CZPK_ObjectList;

class VUZ_API CVector_Merge {
public:
    explicit CVector_Merge(CVector& vector) : m_vector(vector) {}
    CVector_Merge(const CVector_Merge&) = delete;
    CVector_Merge& operator=(const CVector_Merge&) = delete;

    // Each of the list's vectors in list order.
    void Vectors(const CZPK_ObjectList<CVector>& vectors) const;
    void Vectors(CVector& vector) const;

private:
    CVector& m_vector;
};

} // namespace VUZ
