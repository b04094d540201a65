// What the surface tests built from curves, scans and points share, and those of knots,
// evaluation, wireframes, extension and merging: the two four-point curves, the loft body, and
// the bodies whose one operation a caller may replace (the wireframe extraction, the extension of
// the copy, the making of the work curves), so that a fault of that operation can be forced.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/vuz_test/VUZ_TestRoutines.h"
#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

namespace nurbs_surface_test {

using VUZ::ModelEntity;
using VUZ::Working;

// "Curve1" through A and "Curve2" through B, two clamped cubics made by the list's New().
VUZ_API void TwoFourPointCurves(VUZ::CZPK_ObjectList<VUZ::CNURBS_Curve>& list, VUZ::CZPK_Array<CPoint3f>& A,
                                VUZ::CZPK_Array<CPoint3f>& B);

// The knots of the lofts as the single-precision values they were written as.
inline constexpr double kLoftK1 = static_cast<double>(0.2f);
inline constexpr double kLoftK2 = static_cast<double>(0.8f);
inline constexpr double kLoftK3 = static_cast<double>(0.55f);
inline constexpr double kLoftK4 = static_cast<double>(0.56f);

// Four copies of fixture curve 002 stacked one unit apart in Z, changed by kind, lofted into
// "CreatedSurface".
enum class LoftKind { Plain, MadeCompatible, Approximate };
VUZ_API void LoftFourSections(LoftKind kind, const char* reference, const char* test, const char* file, int line);

// The wireframe of one direction into a model curve list, as CNURBS_Surface_Extract does it.
using WireframeFn = void (*)(const CNURBS_Surface&, VUZ::CZPK_ObjectList<VUZ::CNURBS_Curve>*);
struct sWireframeTwin {
    WireframeFn extract;
    const char* reference1;
    const char* reference2;
    const char* test;
    const char* file;
};
// Fixture surface 000 scaled (0.4, 1.5, 0.5) as "Surface"; the first two curves of its wireframe
// named "Curve1" and "Curve2" and checked. A curve the list lacks is reported and skipped.
VUZ_API void ExtractWireframeTwin(const sWireframeTwin& twin, int line);
// ... with the wireframe of CNURBS_Surface_Extract in U or in V.
VUZ_API void WireframeInU(const CNURBS_Surface& s, VUZ::CZPK_ObjectList<VUZ::CNURBS_Curve>* list);
VUZ_API void WireframeInV(const CNURBS_Surface& s, VUZ::CZPK_ObjectList<VUZ::CNURBS_Curve>* list);
inline void ExtractWireframe(bool inU, const char* reference1, const char* reference2, const char* test,
                             const char* file, int line)
{
    ExtractWireframeTwin({inU ? &WireframeInU : &WireframeInV, reference1, reference2, test, file}, line);
}

// The work curves of the extension tests (in no list) and the extension of the copy at both ends.
using WorkCurveFn = VUZ::CNURBS_Curve* (*)();
using ExtendFn = void (*)(CNURBS_Surface&, double distance);
struct sExtrapolateTwin {
    bool inU;
    const char* copyName;
    const char* extendedReference;
    const char* test;
    const char* file;
    WorkCurveFn makeWorkCurve;
    ExtendFn extend;
};
VUZ_API VUZ::CNURBS_Curve* NewWorkCurve();
VUZ_API void ExtendBothEndsU(CNURBS_Surface& s, double distance);
VUZ_API void ExtendBothEndsV(CNURBS_Surface& s, double distance);
// The extension distance from the lengths of the iso-curves at 0 and at 1: the second halved.
inline double ExtensionDistance(float l0, float l1) { return (0.5 * l1 + l0) * 0.2; }
// The four-point patch "Surface" and its copy extended by the distance in one direction.
VUZ_API void ExtrapolateTwin(const sExtrapolateTwin& twin, int firstLine, int secondLine);

// The two patches "Surface1" and "Surface2" merged into "MergedSurface", named before the merge or
// after it.
struct sMergePatches {
    CPoint3f p[4];
    CPoint3f q[4];
    bool nameFirst;
};
VUZ_API void MergePatches(const sMergePatches& patches, const char* reference, const char* test, const char* file,
                          int line);

// n parameters from the start to the end of U, the step fraction i / (n - 1) taken in double.
inline VUZ::CZPK_Array<double> SampleU(const CNURBS_Surface& s, int n)
{
    VUZ::CZPK_Array<double> u(n);
    const double start = s.GetStartU(), range = s.GetEndU() - s.GetStartU();
    for (int i = 0; i < n; ++i)
        u[i] = start + (double(i) / (n - 1)) * range;
    return u;
}

// The test's knot vector in one direction of fixture surface 001, middle index k.
inline const VUZ::CNURBS_KnotVector& Knots(const CNURBS_Surface& s, bool inU)
{
    return inU ? s.GetKnotVectorU() : s.GetKnotVectorV();
}
inline int MiddleIndex(const CNURBS_Surface& s, bool inU) { return (inU ? s.GetNumKnotsU() : s.GetNumKnotsV()) / 2; }

// "Test passed!" on DebugOut when equal, else the failure text with the value and the expected one.
inline void ExpectIndex(int value, int expected, const char* failure)
{
    if (value == expected)
        VUZ::Output.DebugOut("Test passed!");
    else
        VUZ::Output.TestOut(failure, value, expected);
}

// The span of the middle knot of fixture surface 001 in one direction against the expected value.
inline void MiddleKnotSpan(bool inU, int expected, const char* failure)
{
    sSurface001 surface;
    const int k = MiddleIndex(*surface, inU);
    const double u = Knots(*surface, inU)[k];
    const int s = inU ? surface->Analyse.ComputeKnotSpanU(u) : surface->Analyse.ComputeKnotSpanV(u);
    ExpectIndex(s, expected < 0 ? k : expected, failure);
}

// The bisection index of the middle knot of fixture surface 001 in one direction, against k.
inline void MiddleKnotIndex(bool inU)
{
    sSurface001 surface;
    const int k = MiddleIndex(*surface, inU);
    const VUZ::CNURBS_KnotVector& knots = Knots(*surface, inU);
    const int n = inU ? surface->GetNumKnotsU() : surface->GetNumKnotsV();
    const int r = VUZ::LowerBoundIndex<double>(knots[k], knots.GetArray(), n);
    ExpectIndex(r, k, "Test failed: unexpected index - %d != %d");
}

// The multiplicity of the first knot, passed in single precision, against the order.
inline void FirstKnotMultiplicity(bool inU)
{
    sSurface001 surface;
    const double u = static_cast<float>(Knots(*surface, inU)[0]);
    const int m = inU ? surface->Analyse.ComputeKnotMultiplicityU(u) : surface->Analyse.ComputeKnotMultiplicityV(u);
    ExpectIndex(m, inU ? surface->GetOrderU() : surface->GetOrderV(),
                "Test failed: unexpected multiplicity - %d != %d");
}

// The middle knot inserted again, then its multiplicity taken back: lowered once for each
// insertion of the single-precision value, or by removing every multiple knot.
inline void MiddleKnotRoundTrip(bool inU, bool lowerTwice, const char* reference, const char* test, const char* file,
                                int line)
{
    sSurface001 surface;
    const double middle = Knots(*surface, inU)[MiddleIndex(*surface, inU)];
    VUZ::CNURBS_Surface_Modify& modify = surface->Modify;
    if (lowerTwice) {
        const double u = static_cast<float>(middle);
        for (int i = 0; i < 2; ++i)
            inU ? modify.InsertKnotAtU(u, 1) : modify.InsertKnotAtV(u, 1);
        for (int i = 0; i < 2; ++i)
            inU ? modify.LowerKnotMultiplicityAtU(u) : modify.LowerKnotMultiplicityAtV(u);
    } else {
        inU ? modify.InsertKnotAtU(middle, 1) : modify.InsertKnotAtV(middle, 1);
        inU ? modify.RemoveKnotMultiplicitiesInU() : modify.RemoveKnotMultiplicitiesInV();
    }
    VUZ::CheckTestResult(surface.Get(), reference, test, file, line);
}

// The knot vector of fixture surface 001 in one direction, checked as an array of doubles.
inline void ExtractKnots(bool inU, const char* test, const char* file, int line)
{
    ModelEntity<CNURBS_Surface> surface;
    surface->SetName("Surface");
    CTestingSupport::Surf_CreateTestObject_001(surface.Get());
    VUZ::CZPK_Array<double> knots;
    inU ? surface->Extract.KnotVectorU(&knots) : surface->Extract.KnotVectorV(&knots);
    VUZ::CheckMD5CRC(refs::kExtractKnotVector_000, knots.GetCRC(), file, line, test);
}

} // namespace nurbs_surface_test
