// What the per-point data tests share: the seeded fill of the eight extended channels and the
// digest-only check of an extracted array.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

namespace pointset_test {

// Mask of the eight extended channels, normals to indices.
inline constexpr unsigned long kExtendedChannels = 0x7d6;

// Seeds the generator with 1 and gives every point, in global order, a drawn normal, closest
// normal, colour, error, velocity, status, index and closest (u, v) (v drawn before u).
inline void FillChannelsAtRandom(CPointSet* p)
{
    VUZ::CRandom::SeedRandom(1);
    p->CheckSpace(kExtendedChannels);
    const CPoint3f lo(0.0f, 0.0f, 0.0f), hi(10000.0f, 10000.0f, 10000.0f);
    for (int i = 0; i < p->GetNumPts(); ++i) {
        p->set_Nms(i, VUZ::CRandom::GetRandomPt(lo, hi));
        p->set_CNm(i, VUZ::CRandom::GetRandomPt(lo, hi));
        p->set_Col(i, VUZ::CRandom::GetRandomPt(lo, hi));
        p->set_Err(i, static_cast<double>(VUZ::CRandom::GetRandomFloat(0.0f, 1.0f)));
        p->set_Vel(i, static_cast<double>(VUZ::CRandom::GetRandomFloat(0.0f, 1.0f)));
        p->set_Sta(i, static_cast<short>(VUZ::CRandom::GetRandomInt(0, 10000)));
        p->set_Ind(i, VUZ::CRandom::GetRandomInt(0, 10000));
        const float v = VUZ::CRandom::GetRandomFloat(0.0f, 1.0f);
        const float u = VUZ::CRandom::GetRandomFloat(0.0f, 1.0f);
        p->set_CUV(i, VUZ::CPoint2f(u, v));
    }
}

// The eight extended channels of a point set as arrays, extracted in that order: normals,
// closest normals, colours, errors, velocities, status, indices, closest (u, v).
struct ChannelArrays {
    VUZ::CZPK_Array<CPoint3f> normals, closestNormals, colours;
    VUZ::CZPK_Array<double> errors, velocities;
    VUZ::CZPK_Array<short> status;
    VUZ::CZPK_Array<int> indices;
    VUZ::CZPK_Array<VUZ::CPoint2f> uvs;

    explicit ChannelArrays(const CPointSet& p)
    {
        p.Extract.NormalsArray(&normals, false);
        p.Extract.ClosestNormalArray(&closestNormals, false);
        p.Extract.ColourArray(&colours, false);
        p.Extract.ErrorArray(&errors, false);
        p.Extract.VelocitiesArray(&velocities, false);
        p.Extract.StatusArray(&status);
        p.Extract.IndexArray(&indices, false);
        p.Extract.ClosestUVsArray(&uvs, false);
    }
};

// The digest of the array's raw elements against the reference; no reference dump.
template <class T>
bool CheckArray(VUZ::CZPK_Array<T>& array, const char* reference, const char* member, int line)
{
    const std::string test = std::string("CPointSet_tests::") + member;
    const std::string file = std::string("vuz_test\\pointset\\PointSet_") + member;
    return VUZ::CheckMD5CRC(reference, array.GetCRC(), file.c_str(), line, test.c_str());
}

} // namespace pointset_test
