// Measures of the vector.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CVector;

class VUZ_API CVector_Analyse {
public:
    explicit CVector_Analyse(CVector& vector) : m_vector(vector) {}
    CVector_Analyse(const CVector_Analyse&) = delete;
    CVector_Analyse& operator=(const CVector_Analyse&) = delete;

    // The entity's approximate size plus the vector object.
    int GetApproxSize() const;

private:
    CVector& m_vector;
};

} // namespace VUZ
