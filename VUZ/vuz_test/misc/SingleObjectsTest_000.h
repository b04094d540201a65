// The chunked object pool: chunks made only when every chunk is full, at the chunk size of the
// moment, objects given back, the objects in use iterated into a model point set, reset. Twelve
// assertions on the free and used counts and one digest of the point set.
#pragma once

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "VUZ/VUZ_Base/Containers/VUZ_SingleObjects.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "VUZ/vuz_test/misc/Misc_References.h"

void CMisc_tests::SingleObjectsTest_000()
{
    const char* const name = "CMisc_tests::SingleObjectsTest_000";
    VUZ::CSingleObjects<VUZ::CPoint3f> objectCreator(50);
    VUZ::CZPK_Array<VUZ::CPoint3f*> A;
    VUZ::CZPK_Array<VUZ::CPoint3f*> B;
    auto take = [&objectCreator](VUZ::CZPK_Array<VUZ::CPoint3f*>& into, float value) {
        VUZ::CPoint3f* p = objectCreator.New();
        into.PushBack(p);
        *p = VUZ::CPoint3f(value, value, value);
    };
    auto counts = [&objectCreator, name](int free, const char* freeText, int used, const char* usedText) {
        VUZ::TestAssert(objectCreator.NumFree() == free, freeText, name);
        VUZ::TestAssert(objectCreator.NumUsed() == used, usedText, name);
    };

    for (int i = 0; i < 100; ++i) {
        take(A, 1.0f);
        take(A, 1.0f);
        take(B, 2.0f);
    }
    counts(0, "objectCreator.NumFree() == 0", 300, "objectCreator.NumUsed() == 300");
    objectCreator.SetChunkSize(100);
    take(B, 2.0f);
    counts(99, "objectCreator.NumFree() == 99", 301, "objectCreator.NumUsed() == 301");
    objectCreator.CreateNewChunk();
    counts(199, "objectCreator.NumFree() == 199", 301, "objectCreator.NumUsed() == 301");
    objectCreator.CreateNewChunk(200);
    counts(399, "objectCreator.NumFree() == 399", 301, "objectCreator.NumUsed() == 301");
    while (B.Count() > 0) {
        objectCreator.Delete(B.Back());
        B.PopBack(1);
    }
    counts(500, "objectCreator.NumFree() == 500", 200, "objectCreator.NumUsed() == 200");

    VUZ::ModelEntity<VUZ::CPointSet> points;
    points->SetRenderType(static_cast<VUZ::ERenderType>(0));
    points->SetRenderSize(6.0f);
    VUZ::CSingleObjects_Iterator<VUZ::CPoint3f> inUse(&objectCreator);
    for (VUZ::CPoint3f* p = inUse.First(); p; p = inUse.Next())
        points->Modify.AddPoint(*p, false);
    VUZ::CheckTestResult(points.Get(), vuz_refs::misc::kSingleObjectsTest_000, name,
                         "vuz_test\\misc\\SingleObjectsTest_000", __LINE__);

    objectCreator.Reset();
    counts(0, "objectCreator.NumFree() == 0", 0, "objectCreator.NumUsed() == 0");
}
