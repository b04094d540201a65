// What the surface tests share: the entity families they call, the frame, their references and
// the pieces of work that several tests repeat (the knot base, the revolved sphere, the mid-range
// derivative vectors).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Solvers/VUZ_Random.h"
#include "VUZ/Types/VUZ_Constants.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "VUZ/vuz_test/VUZ_TestRowNames.h"
#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_References.h"

// test and file of a row: VUZ_SURFACE_ROW_NAMES(FitIterOpen_000) in CNURBS_Surface_tests::FitIterOpen_000.
#define VUZ_SURFACE_ROW_NAMES(row) VUZ_TEST_ROW_NAMES(CNURBS_Surface_tests, nurbs_surface, NURBS_Surface_, row)

namespace nurbs_surface_test {

using VUZ::CNURBS_Surface;
using VUZ::CPoint3f;
using VUZ::CScopedEntity;
using VUZ::ModelEntity;
using VUZ::Working;
namespace refs = vuz_refs::nurbs_surface;

// Whether the single-precision value lies within the given number of float steps of the quoted one
// (the last bits of a sum of chords follow the platform's float rounding).
inline bool WithinFloatSteps(double value, double quoted, int steps)
{
    const auto ordered = [](float f) {
        std::int32_t i;
        std::memcpy(&i, &f, sizeof i);
        return i < 0 ? static_cast<std::int64_t>(INT32_MIN) - i : static_cast<std::int64_t>(i);
    };
    const float a = static_cast<float>(value), b = static_cast<float>(quoted);
    if (!std::isfinite(a) || !std::isfinite(b))
        return false;
    const std::int64_t d = ordered(a) - ordered(b);
    return (d < 0 ? -d : d) <= steps;
}

// Fixture surface 001, named.
inline void NamedSurface001(CNURBS_Surface* s, const char* name = "Surface")
{
    CTestingSupport::Surf_CreateTestObject_001(s);
    s->SetName(name);
}

// ... as a model surface of the test.
struct sSurface001 : ModelEntity<CNURBS_Surface> {
    explicit sSurface001(const char* name = "Surface") : ModelEntity<CNURBS_Surface>() { NamedSurface001(Get(), name); }
};

// Fixture surface 001 with both parameter ranges running from 0 to 100.
inline void KnotBase(CNURBS_Surface* s)
{
    NamedSurface001(s);
    s->Modify.ReparameteriseU(0.0, 100.0);
    s->Modify.ReparameteriseV(0.0, 100.0);
}

// The knots 10, 20, ..., 90 in one direction, each inserted by that many single insertions.
inline void InsertNineKnots(CNURBS_Surface* s, bool inU, int times)
{
    for (int i = 1; i <= 9; ++i)
        for (int k = 0; k < times; ++k) {
            if (inU)
                s->Modify.InsertKnotAtU(10.0 * i, 1);
            else
                s->Modify.InsertKnotAtV(10.0 * i, 1);
        }
}

// The knot base with the nine knots inserted once each in one direction, as a model surface.
inline void CheckNineKnotsInserted(bool inU, const char* reference, const char* test, const char* file, int line)
{
    ModelEntity<CNURBS_Surface> surface;
    KnotBase(surface.Get());
    InsertNineKnots(surface.Get(), inU, 1);
    VUZ::CheckTestResult(surface.Get(), reference, test, file, line);
}

// Fixture surface 001, named, then made anew by the solid maker: radius 3 along X from the origin
// to x = 8.
template <class Make>
void CheckSolidAlongX(Make make, const char* name, const char* reference, const char* test, const char* file, int line)
{
    ModelEntity<CNURBS_Surface> surface;
    NamedSurface001(surface.Get(), name);
    (surface->Create.*make)(CPoint3f(0.0f, 0.0f, 0.0f), CPoint3f::PosX() + CPoint3f::PosX() * 7.0f, 3.0f);
    VUZ::CheckTestResult(surface.Get(), reference, test, file, line);
}

// The unit sphere about the X axis revolved from the half circle over +Z, render type 3: model
// entities made curve, vector and surface in that order.
struct sRevolvedSphere {
    ModelEntity<VUZ::CNURBS_Curve> curve;
    ModelEntity<VUZ::CVector> axis;
    ModelEntity<CNURBS_Surface> surface;

    sRevolvedSphere()
    {
        surface->SetName("RevolvedSurface");
        curve->SetName("CurveToRevolve");
        axis->SetName("RevolutionAxis");
        axis->m_Direction = VUZ::CPoint3d(CPoint3f::PosX());
        axis->m_Origin = VUZ::CPoint3d(CPoint3f::Zero());
        axis->m_dMagnitude = 1.0;
        curve->Create.CircularArc(CPoint3f::Origin(), CPoint3f::PosX(), CPoint3f::PosZ(), 1.0f, 0.0f, 180.0f);
        surface->Create.Revolved(*curve, CPoint3f(axis->m_Origin), CPoint3f(axis->m_Direction), 360.0f);
        surface->SetRenderType(static_cast<VUZ::ERenderType>(3));
    }
};

// A model surface made by the step and named "Surface"; in a model Result, what the extraction
// takes of it, named after the extraction; the result is checked.
template <class Result, class Make, class Extraction>
void CheckSurfaceExtraction(Make make, Extraction extract, const char* resultName, const char* reference,
                            const char* test, const char* file, int line)
{
    ModelEntity<CNURBS_Surface> surface;
    make(surface.Get());
    surface->SetName("Surface");
    ModelEntity<Result> result;
    extract(*surface, result.Get());
    result->SetName(resultName);
    VUZ::CheckTestResult(result.Get(), reference, test, file, line);
}

// The middle of both parameter ranges, in single precision.
struct sMidUV {
    float u, v;
};
inline sMidUV MidUV(const CNURBS_Surface& s)
{
    return {static_cast<float>(s.GetStartU() + (s.GetEndU() - s.GetStartU()) * 0.5),
            static_cast<float>(s.GetStartV() + (s.GetEndV() - s.GetStartV()) * 0.5)};
}

// A derivative as a vector: origin p, the derivative as it came (not normalised), its length.
inline void DerivativeVector(VUZ::CVector* v, const char* name, CPoint3f p, CPoint3f d)
{
    v->SetName(name);
    v->m_Origin = VUZ::CPoint3d(p);
    v->m_Direction = VUZ::CPoint3d(d);
    v->m_dMagnitude = d.Mag();
}

// The derivatives du and dv at p as the model vectors "UDerivative" and "VDerivative"; the row's
// own check of what it made before them runs first, then theirs.
template <class FirstCheck>
void CheckMidDerivatives(CPoint3f p, CPoint3f du, CPoint3f dv, FirstCheck first, const char* test, const char* file,
                         int line)
{
    ModelEntity<VUZ::CVector> uVector;
    DerivativeVector(uVector.Get(), "UDerivative", p, du);
    ModelEntity<VUZ::CVector> vVector;
    DerivativeVector(vVector.Get(), "VDerivative", p, dv);
    first();
    VUZ::CheckTestResult(uVector.Get(), refs::kMidDerivativeU, test, file, line);
    VUZ::CheckTestResult(vVector.Get(), refs::kMidDerivativeV, test, file, line);
}

// A torus raised four degrees in one direction ("Elevated 4times") and a copy of it lowered four
// degrees again ("Reduced 4times"); "Original" stays the torus.
inline void ElevateAndReduce(bool inU, const char* elevatedRef, const char* reducedRef, const char* test,
                             const char* file, int line)
{
    ModelEntity<CNURBS_Surface> original;
    original->Create.Torus(CPoint3f::Origin(), CPoint3f::PosZ(), 4.0f, 3.0f);
    original->SetName("Original");
    ModelEntity<CNURBS_Surface> elevated;
    elevated->Copy(*original);
    elevated->SetName("Elevated 4times");
    ModelEntity<CNURBS_Surface> reduced;
    for (int i = 0; i < 4; ++i)
        inU ? elevated->Modify.ElevateDegreeU() : elevated->Modify.ElevateDegreeV();
    reduced->Copy(*elevated);
    reduced->SetName("Reduced 4times");
    for (int i = 0; i < 4; ++i)
        inU ? reduced->Modify.ReduceDegreeU() : reduced->Modify.ReduceDegreeV();
    VUZ::CheckTestResult(elevated.Get(), elevatedRef, test, file, line);
    VUZ::CheckTestResult(reduced.Get(), reducedRef, test, file, line);
}

// The iso-curve at 0.5: refused on an empty surface (only the library exception is caught), then
// taken from fixture surface 002, which it leaves unchanged.
inline void CurveAtHalf(bool inU, const char* test, const char* file, int line)
{
    ModelEntity<CNURBS_Surface> surface;
    surface->SetName("Surface");
    ModelEntity<VUZ::CNURBS_Curve> curve;
    curve->SetName(inU ? "CurveAtUValue" : "CurveAtVValue");
    auto extract = [&] {
        if (inU)
            surface->Extract.CurveAtU(0.5, curve.Get());
        else
            surface->Extract.CurveAtV(0.5, curve.Get());
    };
    bool refused = false;
    try {
        extract();
    } catch (const VUZ::CZPK_Exception&) {
        refused = true;
    }
    if (!refused) {
        VUZ::Output.DebugOut("exception test failed for invalid surface");
    } else {
        CTestingSupport::Surf_CreateTestObject_002(surface.Get());
        extract();
    }
    VUZ::CheckTestResult(surface.Get(), refs::kSurface002, test, file, line);
}

// The surface split at the parameter into "SplitSurfacePart1" (below) and "SplitSurfacePart2"
// (above), then the parts moved apart by the shift each, along x after a split in U and along y
// after one in V.
inline void SplitInTwo(CNURBS_Surface* surface, bool inU, double at, double shift, const char* ref1, const char* ref2,
                       const char* test, const char* file, int line)
{
    ModelEntity<CNURBS_Surface> part1;
    part1->SetName("SplitSurfacePart1");
    ModelEntity<CNURBS_Surface> part2;
    part2->SetName("SplitSurfacePart2");
    if (inU)
        surface->Segment.SplitAtU(at, part1.Get(), part2.Get());
    else
        surface->Segment.SplitAtV(at, part1.Get(), part2.Get());
    if (shift != 0.0) {
        if (inU) {
            part1->Modify.TranslateX(-shift);
            part2->Modify.TranslateX(shift);
        } else {
            part1->Modify.TranslateY(-shift);
            part2->Modify.TranslateY(shift);
        }
    }
    VUZ::CheckTestResult(part1.Get(), ref1, test, file, line);
    VUZ::CheckTestResult(part2.Get(), ref2, test, file, line);
}

// Fixture surface 001 split in two at the single-precision value, the parts moved apart by shift.
inline void SplitSurface001(bool inU, float at, float shift, const char* ref1, const char* ref2, const char* test,
                            const char* file, int line)
{
    sSurface001 surface;
    SplitInTwo(surface.Get(), inU, static_cast<double>(at), static_cast<double>(shift), ref1, ref2, test, file, line);
}

// Fixture surface 000 scaled by (2, 1.5, 2.5) under the name, split in two at 0.1f as SplitInTwo
// splits it, the parts left where they fall.
inline void SplitScaledFixtureAtTenth(const char* name, bool inU, const char* ref1, const char* ref2, const char* test,
                                      const char* file, int line)
{
    ModelEntity<CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateTestObject_000(surface.Get(), 2.0f, 1.5f, 2.5f);
    surface->SetName(name);
    SplitInTwo(surface.Get(), inU, static_cast<double>(0.1f), 0.0, ref1, ref2, test, file, line);
}

// "OriginalSurface" made first, filled last: a copy of fixture surface 001 (its degree raised
// twice in the direction when asked) before "Surface" is rebuilt with 60 uniform spans there.
inline void Rebuild60(bool inU, bool elevateTwice, const char* reference, const char* test, const char* file, int line)
{
    ModelEntity<CNURBS_Surface> original;
    ModelEntity<CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateTestObject_001(surface.Get());
    original->SetName("OriginalSurface");
    surface->SetName("Surface");
    for (int i = 0; elevateTwice && i < 2; ++i)
        inU ? surface->Modify.ElevateDegreeU() : surface->Modify.ElevateDegreeV();
    original->Copy(*surface);
    if (inU)
        surface->Modify.RebuildSurfaceInU(60);
    else
        surface->Modify.RebuildSurfaceInV(60);
    VUZ::CheckTestResult(surface.Get(), reference, test, file, line);
}

// The cylinder (closed and unclamped in U first for the closed fit) sampled 4 x 4 per knot span
// into "ExtractedPoints", turned 5 degrees about X through its centre of mass, kept as
// "RotatedSurface", and pulled back onto the points by two fitting iterations.
inline void FitTurnedCylinder(bool closed, const char* reference, const char* test, const char* file, int line)
{
    ModelEntity<CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateCylinder(surface.Get());
    surface->SetName("Surface");
    if (closed) {
        surface->Modify.CloseInU();
        surface->Modify.UnclampInU();
    }
    ModelEntity<VUZ::CPointSet> points;
    surface->Extract.PointMesh_KnotBased(4, 4, points.Get(), true);
    points->Modify.MakeBasic();
    points->SetName("ExtractedPoints");
    surface->Modify.RotateAbout(CPoint3f::PosX(), 5 * VUZ::DegToRad, surface->GetCenMass());
    ModelEntity<CNURBS_Surface> rotated;
    rotated->Copy(*surface);
    rotated->SetName("RotatedSurface");
    if (closed)
        surface->Modify.FitClosedSurfaceToPoints(points.Get(), 2);
    else
        surface->Modify.FitOpenSurfaceToPoints(points.Get(), 2);
    VUZ::CheckTestResult(surface.Get(), reference, test, file, line);
}

// The extrusion rows: the model vector "DirectionToExtrude" from `from` to `to`, the curve made by
// make as "CurveToExtrude", and "ExtrudedSurface", the curve extruded along them in that many steps.
template <class Make>
void CheckExtrusion(VUZ::CPoint3d from, VUZ::CPoint3d to, Make make, int steps, const char* reference, const char* test,
                    const char* file, int line)
{
    ModelEntity<VUZ::CVector> direction(from, to);
    direction->SetName("DirectionToExtrude");
    ModelEntity<VUZ::CNURBS_Curve> curve;
    make(curve.Get());
    curve->SetName("CurveToExtrude");
    ModelEntity<CNURBS_Surface> surface;
    surface->Create.Extruded(*curve, CPoint3f(float(from.x), float(from.y), float(from.z)),
                             CPoint3f(float(to.x), float(to.y), float(to.z)), steps);
    surface->SetName("ExtrudedSurface");
    VUZ::CheckTestResult(surface.Get(), reference, test, file, line);
}

// The row of one modification: the surface made by make and named, changed by modify (given the
// surface's Modify family), checked against the reference.
template <class Make, class Modify>
void CheckModifiedSurface(Make make, const char* name, Modify modify, const char* reference, const char* test,
                          const char* file, int line)
{
    ModelEntity<CNURBS_Surface> surface;
    make(surface.Get());
    surface->SetName(name);
    modify(surface->Modify);
    VUZ::CheckTestResult(surface.Get(), reference, test, file, line);
}

// The registration rows: the target made from fixture 001 is moved by (0.5, 0.2, 0.5) and turned
// by (0.1, -0.3, 0.3) before a copy of the fixture is registered to it.
template <class Target>
void MoveRegistrationTarget(Target& target)
{
    target.Modify.Translate(0.5, 0.2, 0.5);
    target.Modify.Rotate(0.1, -0.3, 0.3);
}

// What a registration row checks: the registered copy, the moved target and the fixture as it was.
template <class Target>
void CheckRegistration(CNURBS_Surface* after, Target* target, CNURBS_Surface* before, const char* afterReference,
                       const char* targetReference, const char* test, const char* file, int line)
{
    VUZ::CheckTestResult(after, afterReference, test, file, line);
    VUZ::CheckTestResult(target, targetReference, test, file, line);
    VUZ::CheckTestResult(before, refs::kSurface001, test, file, line);
}

} // namespace nurbs_surface_test
