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
    CPointSet* const orig = new CPointSet(); // stays in the model
    const CreatorUnlock unlock{orig};
    Cone(orig);
    orig->SetName("Points-Orig");
    {
        VUZ::CTransform transform;
        VUZ::CZPK_ObjectList<VUZ::CRealEntity> list(0);
        list.Add(orig, 0);
        transform.ScaleZ(list, -1.0f);
        {
            ModelEntity<CPointSet> out;
            out->Copy(*orig);
            out->SetName("Points-ProjectOut");
            out->Modify.ProjectOut();
            ModelEntity<CPointSet> back;
            back->Copy(*orig);
            back->SetName("Points-ProjectBack");
            back->Modify.ProjectBack();
            Check(out, refs::kProjectOut, "Project_Out_Back_000", 41);
            Check(back, refs::kProjectBack, "Project_Out_Back_000", 42);
        }
        list.Clear();
    }
}
