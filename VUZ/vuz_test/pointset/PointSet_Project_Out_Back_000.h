// The cone mirrored below z = 0; one copy projected out from the z axis, another projected back.
#pragma once

#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::Project_Out_Back_000()
{
    using namespace pointset_test;
    // Its last unlock comes after the list's: only while its creator still holds it.
    struct CreatorUnlock {
        CPointSet* p;
        ~CreatorUnlock() { p->UnlockIfCreator(); }
    };
    CScopedEntity<CPointSet> orig(new CPointSet(), 2);
    const CreatorUnlock unlock{orig.Get()};
    Cone(orig.Get());
    orig->SetName("Points-Orig");
    {
        VUZ::CTransform transform;
        VUZ::CZPK_ObjectList<VUZ::CRealEntity> list(0);
        list.Add(orig.Get(), 0);
        transform.ScaleZ(list, -1.0f);
        {
            CScopedEntity<CPointSet> out(1);
            out->Copy(*orig);
            out->SetName("Points-ProjectOut");
            out->Modify.ProjectOut();
            CScopedEntity<CPointSet> back(1);
            back->Copy(*orig);
            back->SetName("Points-ProjectBack");
            back->Modify.ProjectBack();
            Check(out, refs::kProjectOut, "Project_Out_Back_000", 41);
            Check(back, refs::kProjectBack, "Project_Out_Back_000", 42);
        }
        list.Clear();
    }
}
