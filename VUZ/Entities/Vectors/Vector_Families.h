// The vector's operation families that carry no operations yet: each only knows its vector.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CVector;

#define VUZ_VECTOR_FAMILY(Name)                                                                    \
    class VUZ_API Name {                                                                           \
    public:                                                                                        \
        explicit Name(CVector& vector) : m_vector(vector) {}                                       \
        Name(const Name&) = delete;                                                                \
        Name& operator=(const Name&) = delete;                                                     \
                                                                                                   \
    private:                                                                                       \
        [[maybe_unused]] CVector& m_vector;                                                        \
    };

VUZ_VECTOR_FAMILY(CVector_Analyse)
VUZ_VECTOR_FAMILY(CVector_Create)
VUZ_VECTOR_FAMILY(CVector_Merge)
VUZ_VECTOR_FAMILY(CVector_Segment)

#undef VUZ_VECTOR_FAMILY

} // namespace VUZ
