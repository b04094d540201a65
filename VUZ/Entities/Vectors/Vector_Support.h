// The reference of a vector helper to its vector (the vector keeps no cache to hold it).
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CVector;

class VUZ_API CVector_Support {
public:
    explicit CVector_Support(CVector& vector) : m_vector(vector) {}

protected:
    CVector& m_vector;
};

} // namespace VUZ
