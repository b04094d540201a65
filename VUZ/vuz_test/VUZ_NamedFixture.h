// A fixture entity as a model entity of a built-in row, named before the fixture is made; and the
// unit-scale test curve and test surface 000 that rows of several entities measure against.
#pragma once

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/vuz_test/TestingSupport.h"

namespace vuz_fixtures {

template <class T, void (*kMake)(T*)>
struct sNamedFixture : VUZ::ModelEntity<T> {
    explicit sNamedFixture(const char* name) : VUZ::ModelEntity<T>()
    {
        this->Get()->SetName(name);
        kMake(this->Get());
    }
};

inline void UnitCurve000(VUZ::CNURBS_Curve* c) { CTestingSupport::Curv_CreateTestObject_000(c, 1.0f, 1.0f, 1.0f); }
inline void UnitSurface000(VUZ::CNURBS_Surface* s) { CTestingSupport::Surf_CreateTestObject_000(s, 1.0f, 1.0f, 1.0f); }

using sCurve000 = sNamedFixture<VUZ::CNURBS_Curve, &UnitCurve000>;
using sSurface000 = sNamedFixture<VUZ::CNURBS_Surface, &UnitSurface000>;

} // namespace vuz_fixtures
