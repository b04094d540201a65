// The points of least and greatest x, y and z of three moved spheres merged into one set.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_ExtremePoints.h"

namespace pointset_test {

// "Points": a sphere moved by (4, 8, 1), then the sections of two working spheres moved by
// (1, 2, 4) and (11, 12, 14). The list leaves the working spheres to their holders.
struct MergedSpheres {
    Working<CPointSet> a;
    Working<CPointSet> b;
    ModelEntity<CPointSet> points;
    VUZ::CZPK_ObjectList<CPointSet> list{1};

    MergedSpheres()
    {
        points->SetName("Points");
        Sphere(a.Get());
        a->Modify.Translate(1, 2, 4);
        Sphere(b.Get());
        b->Modify.Translate(11, 12, 14);
        Sphere(points.Get());
        points->Modify.Translate(4, 8, 1);
        list.Add(a.Get(), VUZ::OBJLIST_KEEP);
        list.Add(b.Get(), VUZ::OBJLIST_KEEP);
        points->Merge.Basic(list);
    }
};

} // namespace pointset_test

void CPointSet_tests::GetMinMaxPointXYZIndex_000()
{
    using namespace pointset_test;
    MergedSpheres in;
    const CPointSet& p = *in.points;
    const VUZ::CPointSet_Analyse& a = in.points->Analyse;
    const sExtremePoint extremes[6] = {
        {"MinPointX", p.get_Pts(a.GetMinPointXIndex()), refs::kMinPointX},
        {"MaxPointX", p.get_Pts(a.GetMaxPointXIndex()), refs::kMaxPointX},
        {"MinPointY", p.get_Pts(a.GetMinPointYIndex()), refs::kMinPointY},
        {"MaxPointY", p.get_Pts(a.GetMaxPointYIndex()), refs::kMaxPointY},
        {"MinPointZ", p.get_Pts(a.GetMinPointZIndex()), refs::kMinPointZ},
        {"MaxPointZ", p.get_Pts(a.GetMaxPointZIndex()), refs::kMaxPointZ},
    };
    CheckExtremePoints(extremes, "GetMinMaxPointXYZIndex_000", __LINE__);
}
