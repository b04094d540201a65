/*
 * Keeps a segment array and a normal array in step by passing resizes, releases and memory steps
 * to both, so that index i means the same line in each. Copying takes the entity part first and
 * then the arrays, and destruction goes through the same release as Reset.
 */
#include "VUZ/Structures/LineSet/VUZ_LineSet_Base.h"

#include "VUZ/Misc/VUZ_Frame.h"

#include <climits>

namespace VUZ {

CLineSet_Base::CLineSet_Base() : CRealEntity() { Init(); }

CLineSet_Base::CLineSet_Base(void*) : CRealEntity(nullptr) { Init(); }

CLineSet_Base::CLineSet_Base(const CLineSet_Base& other)
    : CRealEntity(other), m_Lines(other.m_Lines), m_Normals(other.m_Normals)
{}

CLineSet_Base& CLineSet_Base::operator=(const CLineSet_Base& other)
{
    if (this != &other) {
        CRealEntity::operator=(other);
        m_Lines = other.m_Lines;
        m_Normals = other.m_Normals;
    }
    return *this;
}

CLineSet_Base::~CLineSet_Base() { Free(); }

void CLineSet_Base::Free()
{
    m_Lines.Reset();
    m_Normals.Reset();
}

void CLineSet_Base::Reset() { Free(); }

void CLineSet_Base::CheckSpace(int n)
{
    m_Lines.CheckSpace(n);
    m_Normals.CheckSpace(n);
}

void CLineSet_Base::SetMemStep(int step)
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet_Base::SetMemStep")
    m_Lines.SetMemStep(step);
    m_Normals.SetMemStep(step);
    VUZ_FRAME_END
}

int CLineSet_Base::GetApproxSize() const
{
    // Summed in 64 bits so that a total above 2^31 - 1 is capped instead of turning negative.
    const int64_t bytes = CEntity::GetApproxSize() + m_Lines.GetAllocatedSize() + m_Normals.GetAllocatedSize();
    return bytes > INT_MAX ? INT_MAX : static_cast<int>(bytes);
}

} // namespace VUZ
