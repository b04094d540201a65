// The vector's cache: a vector has no derived data worth keeping, so it holds nothing; its
// members only trace.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CVector;

class VUZ_API CVector_Cache {
public:
    explicit CVector_Cache(CVector& vector);
    ~CVector_Cache();
    CVector_Cache(const CVector_Cache&) = delete;
    CVector_Cache& operator=(const CVector_Cache&) = delete;

    CVector& GetVector() const { return m_vector; }
    void Reset();
    void OnModify();

private:
    void Init();
    void Free();

    CVector& m_vector;
};

} // namespace VUZ
