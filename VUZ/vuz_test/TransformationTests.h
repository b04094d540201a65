// The transformation tests of the entity kinds: 21 copies of one base entity, each moved by one
// of the 21 transform operations of its modification family and checked against its digest.
//
// Every copy starts from the base entity; an operation touches its own copy only. The same table
// of operations applies to a CMatrix4 (the builders share the families' names), so a suite builds
// the matrix each copy was moved by.
#pragma once

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "VUZ/vuz_test/VUZ_TestRoutines.h"

namespace VUZ {

inline constexpr int kTransformationCount = 21;

// The matrix of operation 0: the identity rotated by (0.1, -0.3, 0.3), then moved by (0.5, 0.2, 0.5).
inline CMatrix4 TransformationTestMatrix()
{
    CMatrix4 m;
    m.Rotate(0.1, -0.3, 0.3);
    m.Translate(0.5, 0.2, 0.5);
    return m;
}

// Operation k (0 ... 20) on a modification family or on a matrix; angles in radians as given.
template <class Target>
void ApplyTransformation(Target& target, int k, const CMatrix4& m)
{
    switch (k) {
    case 0: target.Transform(m); break;
    case 1: target.Rotate(CPoint3f(0.1f, -0.3f, 0.3f)); break;
    case 2: target.Rotate(0.1, -0.3, 0.3); break;
    case 3: target.RotateX(45.0); break;
    case 4: target.RotateY(45.0); break;
    case 5: target.RotateZ(45.0); break;
    case 6: target.RotateAbout(CPoint3f::PosX(), 45.0, CPoint3f::Origin()); break;
    case 7: target.RotateAbout(CPoint3f::PosX(), CPoint3f::PosY(), CPoint3f::Origin()); break;
    case 8: target.Scale(1.1, 1.1, 1.1); break;
    case 9: target.Scale(CPoint3f(1.1f, 1.1f, 1.1f)); break;
    case 10: target.ScaleX(1.1); break;
    case 11: target.ScaleY(1.1); break;
    case 12: target.ScaleZ(1.1); break;
    case 13: target.Translate(0.0, 1.0, 0.0); break;
    case 14: target.Translate(CPoint3f(0.0f, 1.5f, 0.0f)); break;
    case 15: target.TranslateX(2.0); break;
    case 16: target.TranslateY(2.0); break;
    case 17: target.TranslateZ(2.0); break;
    case 18: target.MirrorX(); break;
    case 19: target.MirrorY(); break;
    case 20: target.MirrorZ(); break;
    default: break;
    }
}

// Makes the 21 named copies of base in a model list, moves copy k by operation k and checks it
// at line firstLine + 8 k; the copies stay in the model. The caller names, fills and unlocks base.
template <class T>
void RunTransformationTests(const T& base, const char* nameFormat,
                            const char* const (&references)[kTransformationCount], const char* testName,
                            const char* file, int firstLine)
{
    CZPK_ObjectList<T> list(0);
    for (int i = 0; i < kTransformationCount; ++i) {
        list.New()->Copy(base);
        if (T* item = TestListEntity(list, i, testName)) {
            char name[64];
            FormatString(name, nameFormat, i + 1);
            item->SetName(name);
        }
    }
    const CMatrix4 m = TransformationTestMatrix();
    for (int k = 0; k < kTransformationCount; ++k) {
        T* item = TestListEntity(list, k, testName);
        if (!item)
            continue;
        ApplyTransformation(item->Modify, k, m);
        CheckTestResult(TestListEntity(list, k, testName), references[k], testName, file, firstLine + 8 * k);
    }
    list.Clear();
}

} // namespace VUZ
