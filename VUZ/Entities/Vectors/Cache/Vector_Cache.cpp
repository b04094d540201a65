/*
 * Keeps the life cycle of a cache in place: construction runs Init, destruction runs Free, and a
 * modification goes through OnModify to Reset, which frees before it initialises again.
 */
#include "VUZ/Entities/Vectors/Cache/Vector_Cache.h"

#include "VUZ/Misc/VUZ_Frame.h"

namespace VUZ {

CVector_Cache::CVector_Cache(CVector& vector) : m_vector(vector) { Init(); }

CVector_Cache::~CVector_Cache() { Free(); }

void CVector_Cache::Init() { VUZ_FRAME_TRACE_ONLY("VUZ::CVector_Cache::Init") }

void CVector_Cache::Free() { VUZ_FRAME_TRACE_ONLY("VUZ::CVector_Cache::Free") }

void CVector_Cache::Reset()
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CVector_Cache::Reset")
    Free();
    Init();
}

void CVector_Cache::OnModify()
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CVector_Cache::OnModify")
    Reset();
}

} // namespace VUZ
