// Five vectors between two unit vectors of different origins and directions.
#pragma once

#include "VUZ/vuz_test/vector/Vector_Fixture.h"

namespace vuz_vectortest {

inline CPoint3d Normalised(CPoint3d p)
{
    // Works on the by-value parameter, so the caller's point is unchanged and temporaries can be
    // passed.
    p.Normalise();
    return p;
}

} // namespace vuz_vectortest

void CVector_tests::CreateFromInterpolationBetweenVectors_000()
{
    using namespace vuz_vectortest;
    // Written stores the direction as given, so it is normalised here: (0.5, 0.5, 0.5) has length
    // 0.866 and becomes about 0.577 per axis.
    Written a("OriginalVector1", Widened(CPoint3f(0.2f, 5.3f, -1.7f)), Normalised(Widened(CPoint3f(0.5f, 0.5f, 0.5f))),
              1.0);
    Written b("OriginalVector2", Widened(CPoint3f(1.2f, -2.3f, 1.8f)), Normalised(Widened(CPoint3f(0.5f, -0.5f, 0.0f))),
              1.0);
    VUZ::CZPK_ObjectList<VUZ::CVector> list(0);
    VUZ::CVector_Create::FromInterpolationBetweenVectors(*a, *b, 5, &list);
    NameAndCheckFive(list, "InterpolatedVector%d", vuz_refs::vector::kInterpolated,
                     "CVector_tests::CreateFromInterpolationBetweenVectors_000",
                     "vuz_test\\vector\\Vector_CreateFromInterpolationBetweenVectors_000", 48);
    // Cleared last, since the naming and checks reach the vectors through the list.
    list.Clear();
}
