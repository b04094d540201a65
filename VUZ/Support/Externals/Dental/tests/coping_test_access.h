// The private steps and fields of the coping generator, for its tests.
#pragma once

#include "VUZ/Support/Externals/Dental/CopingGenerator.h"

namespace VUZ {

// Each member forwards to a private member of the generator held by reference, so the generator
// must outlive this object and must grant it friendship. Prep, Margin and Outer return the holder
// itself, which lets a test replace its content, while the others return the bare pointer from
// Get().
struct CCopingGeneratorTestAccess {
    CCopingGenerator& g;

    Working<CTriangulation>& Prep() { return g.m_prepModel; }
    Working<CPointSet>& Margin() { return g.m_marginLine; }
    CTriangulation* WaxModel() { return g.m_waxModel.Get(); }
    CPointSet* WaxMargin() { return g.m_waxMarginLine.Get(); }
    CTriangulation* Inner() { return g.m_innerSurface.Get(); }
    Working<CTriangulation>& Outer() { return g.m_outerSurface; }
    CTriangulation* WaxOuter() { return g.m_waxOuterSurface.Get(); }

    bool BuildSurface(CTriangulation* t, float thickness, float fixedDist, float fixedLand, bool thicken)
    {
        return g.BuildSurface(t, thickness, fixedDist, fixedLand, thicken);
    }
    // Static like the function it forwards to, so no generator is needed.
    static void TypeMarginBand(CTriangulation& t) { CCopingGenerator::TypeMarginBand(t); }
    static void FillUndercuts(CTriangulation& t) { CCopingGenerator::FillUndercuts(t); }
    bool BuildWaxOuterSurface() { return g.BuildWaxOuterSurface(); }
    bool EnsureMinWaxThickness(CTriangulation* T, CPointSet* P) { return g.EnsureMinWaxThickness(T, P); }
};

} // namespace VUZ
