// The private steps and fields of the coping generator, for its tests.
#pragma once

#include "VUZ/Support/Externals/Dental/CopingGenerator.h"

namespace VUZ {

struct CCopingGeneratorTestAccess {
    CCopingGenerator& g;

    CTriangulation*& Prep() { return g.m_pPrepModel; }
    CPointSet*& Margin() { return g.m_pMarginLine; }
    CTriangulation* Inner() { return g.m_pInnerSurface; }
    CTriangulation*& Outer() { return g.m_pOuterSurface; }
    CTriangulation* WaxOuter() { return g.m_pWaxOuterSurface; }

    bool BuildSurface(CTriangulation* t, float thickness, float fixedDist, float fixedLand, bool thicken)
    {
        return g.BuildSurface(t, thickness, fixedDist, fixedLand, thicken);
    }
    static void TypeMarginBand(CTriangulation& t) { CCopingGenerator::TypeMarginBand(t); }
    static void FillUndercuts(CTriangulation& t) { CCopingGenerator::FillUndercuts(t); }
    bool BuildWaxOuterSurface() { return g.BuildWaxOuterSurface(); }
    bool EnsureMinWaxThickness(CTriangulation* T, CPointSet* P) { return g.EnsureMinWaxThickness(T, P); }
};

} // namespace VUZ
