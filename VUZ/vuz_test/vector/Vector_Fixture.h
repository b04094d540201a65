// The vectors of the vector tests: named model vectors, unlocked when the test ends, made from
// start and end points or written field by field.
#pragma once

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "VUZ/vuz_test/VUZ_TestRoutines.h"
#include "VUZ/vuz_test/VUZ_TestRowNames.h"
#include "VUZ/vuz_test/vector/Vector_References.h"

#define VUZ_VECTOR_ROW_NAMES(row) VUZ_TEST_ROW_NAMES(CVector_tests, vector, Vector_, row)

namespace vuz_vectortest {

namespace refs = vuz_refs::vector;
using VUZ::CPoint3d;
using VUZ::CPoint3f;
using Scoped = VUZ::ModelEntity<VUZ::CVector>;

// A model vector from start to end (float points), named.
struct FromTo : Scoped {
    FromTo(const char* name, CPoint3f start, CPoint3f end) : Scoped(start, end) { Get()->SetName(name); }
    FromTo(const char* name, const CPoint3d& start, const CPoint3d& end) : Scoped(start, end) { Get()->SetName(name); }
};

// A default model vector whose three fields are written as given (the direction unnormalised).
struct Written : Scoped {
    Written(const char* name, const CPoint3d& origin, const CPoint3d& direction, double magnitude) : Scoped()
    {
        Get()->m_Origin = origin;
        Get()->m_Direction = direction;
        Get()->m_dMagnitude = magnitude;
        Get()->SetName(name);
    }
};

inline CPoint3d Widened(const CPoint3f& p) { return CPoint3d(p.x, p.y, p.z); }

// Names item i of the list by the format with i + 1; checks the five items at lines first ...
// first + 4 when the list holds exactly five, else one failure text and no check.
inline void NameAndCheckFive(const VUZ::CZPK_ObjectList<VUZ::CVector>& list, const char* format,
                             const char* const (&references)[5], const char* testName, const char* file, int first)
{
    for (int i = 0; i < list.Count(); ++i)
        if (VUZ::CVector* v = VUZ::TestListEntity(list, i, testName)) {
            char name[64];
            VUZ::FormatString(name, format, i + 1);
            v->SetName(name);
        }
    if (list.Count() != 5) {
        VUZ::Output.TestOut("Test failed! Incorrect number of vectors");
        return;
    }
    for (int i = 0; i < 5; ++i)
        VUZ::CheckTestResult(VUZ::TestListEntity(list, i, testName), references[i], testName, file, first + i);
}

} // namespace vuz_vectortest
