// The line sets of the line-set tests: named model line sets, unlocked when the test ends.
#pragma once

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "VUZ/vuz_test/lineset/LineSet_References.h"

namespace vuz_linesettest {

// A new model entity of that name, unlocked at the end of the scope.
template <class T>
struct Named : VUZ::ModelEntity<T> {
    explicit Named(const char* name) : VUZ::ModelEntity<T>() { this->Get()->SetName(name); }
};

// A copy of the pattern line set beside it, for the tests that change only the copy.
struct PatternAndCopy {
    Named<VUZ::CLineSet> original{"OriginalLineSet"};
    Named<VUZ::CLineSet> copy;
    explicit PatternAndCopy(const char* copyName) : copy(copyName)
    {
        CTestingSupport::LineSet_CreatePattern(original.Get());
        copy->Copy(*original);
    }
};

// The clamps of the force test: into [-2, 2] on each axis, one bound after the other.
inline void ForceIntoTheBox(VUZ::CLineSet_Modify& m)
{
    m.ForceMinX(-2.0f);
    m.ForceMinY(-2.0f);
    m.ForceMinZ(-2.0f);
    m.ForceMaxX(2.0f);
    m.ForceMaxY(2.0f);
    m.ForceMaxZ(2.0f);
}

} // namespace vuz_linesettest
