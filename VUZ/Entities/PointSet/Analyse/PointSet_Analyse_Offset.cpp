#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_Offset.h"

#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

template class VUZ::CZPK_Array_Base<VUZ::sAnchor>;
template class VUZ::CZPK_Array<VUZ::sAnchor>;

namespace VUZ {

namespace {

// A repeated closing point takes no part in the pairing.
int Searched(const CPoint3f* p, int n)
{
    return (n > 1 && p[n - 1] == p[0]) ? n - 1 : n;
}

} // namespace

void CAnchorPoints::ComputeClosestIndices(const CPoint3f* a, int na, const CPoint3f* b, int nb, int* toB, int* toA)
{
    VUZ_FRAME_BEGIN("VUZ::CAnchorPoints::ComputeClosestIndices")
    const int sa = Searched(a, na);
    const int sb = Searched(b, nb);
    const CClosestPointVector inA(a, sa, 0);
    const CClosestPointVector inB(b, sb, 0);
    for (int i = 0; i < sa; ++i)
        toB[i] = inB.FindClosestQuick(a[i], nullptr);
    for (int j = 0; j < sb; ++j)
        toA[j] = inA.FindClosestQuick(b[j], nullptr);
    VUZ_FRAME_END
}

void CAnchorPoints::ComputeAnchors(const int* toB, int count, const int* toA, CZPK_Array<sAnchor>* anchors, bool* increasing)
{
    static constexpr const char* kFunc = "VUZ::CAnchorPoints::ComputeAnchors";
    VUZ_FRAME_BEGIN(kFunc)
    if (!anchors)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "anchors", "Null Pointer");
    for (int i = 0; i < count; ++i) {
        const int j = toB[i];
        if (j >= 0 && toA[j] == i)
            anchors->PushBack(sAnchor{i, j});
    }
    if (increasing) {
        int score = 0;
        for (int k = 0; k + 1 < anchors->Count(); ++k)
            score += ((*anchors)[k + 1].b - (*anchors)[k].b >= 1) ? 1 : -1;
        *increasing = score > 0;
    }
    VUZ_FRAME_END
}

} // namespace VUZ
