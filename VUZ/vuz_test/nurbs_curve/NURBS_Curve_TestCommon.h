// What the curve tests share: the entity families they call, the frame, their references, the
// unit-scale fixtures and the two pieces of work that several tests repeat.
#pragma once

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Solvers/VUZ_Random.h"
#include "VUZ/Types/VUZ_Constants.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "VUZ/vuz_test/VUZ_TestRowNames.h"
#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_References.h"

// test and file of a row: VUZ_CURVE_ROW_NAMES(Close_000) in CNURBS_Curve_tests::Close_000.
#define VUZ_CURVE_ROW_NAMES(row) VUZ_TEST_ROW_NAMES(CNURBS_Curve_tests, nurbs_curve, NURBS_Curve_, row)

namespace nurbs_curve_test {

using VUZ::CPoint3f;
using VUZ::CScopedEntity;
using VUZ::ModelEntity;
using VUZ::Working;
namespace refs = vuz_refs::nurbs_curve;

inline void Fixture000(VUZ::CNURBS_Curve* c) { CTestingSupport::Curv_CreateTestObject_000(c, 1.0f, 1.0f, 1.0f); }

inline void Fixture001(VUZ::CNURBS_Curve* c) { CTestingSupport::Curv_CreateTestObject_001(c, 1.0f, 1.0f, 1.0f, 4); }

// A model curve made by the step and, in a model Result of that name, what the extraction takes
// of it; the result is checked.
template <class Result, class Make, class Extraction>
void CheckCurveExtraction(Make make, const char* resultName, Extraction extract, const char* reference,
                          const char* test, const char* file, int line)
{
    ModelEntity<VUZ::CNURBS_Curve> curve;
    make(curve.Get());
    ModelEntity<Result> result;
    result->SetName(resultName);
    extract(*curve, result.Get());
    VUZ::CheckTestResult(result.Get(), reference, test, file, line);
}

// The result of a vector test: a model vector at p along the direction with the length of q,
// named unless the name is null, and its digest check.
inline void CheckModelVector(CPoint3f p, CPoint3f direction, CPoint3f q, const char* name, const char* reference,
                             const char* test, const char* file, int line)
{
    ModelEntity<VUZ::CVector> v(p, direction, q.Mag());
    if (name)
        v->SetName(name);
    VUZ::CheckTestResult(v.Get(), reference, test, file, line);
}

// The fixture curve "Curve" and the vector the computation gives at u = 0.5, placed at the curve's
// point there as CheckModelVector places it.
template <class Compute>
void CheckVectorAtHalf(Compute compute, const char* name, const char* reference, const char* test, const char* file,
                       int line)
{
    ModelEntity<VUZ::CNURBS_Curve> curve;
    Fixture000(curve.Get());
    curve->SetName("Curve");
    CPoint3f q(0, 0, 0);
    compute(*curve, &q);
    const CPoint3f p = curve->Analyse.ComputePoint(0.5);
    CheckModelVector(p, q.GetNormalised(), q, name, reference, test, file, line);
}

// The fixture curve's tangent at its start or end, as the model vector "StartTangent" or
// "EndTangent" at that end point.
inline void CheckEndTangent(bool atEnd, const char* reference, const char* test, const char* file, int line)
{
    ModelEntity<VUZ::CNURBS_Curve> curve;
    Fixture000(curve.Get());
    curve->SetName("Curve");
    const CPoint3f q = atEnd ? curve->Extract.EndTangent() : curve->Extract.StartTangent();
    const CPoint3f p = atEnd ? curve->Extract.EndPoint() : curve->Extract.StartPoint();
    CheckModelVector(p, q, q, atEnd ? "EndTangent" : "StartTangent", reference, test, file, line);
}

// The curve of the sweep tests: four points, degree 3, turned 5 degrees about Z, X and Z.
inline void SweepCurve(VUZ::CNURBS_Curve* c)
{
    c->Create.FromFourPoints(CPoint3f(0, 0, 1), CPoint3f(1, 0, 1), CPoint3f(1, 1, 1), CPoint3f(1, 1, 0), 3);
    c->SetName("Curve");
    const double a = 5.0 * VUZ::DegToRad;
    c->Modify.RotateZ(a);
    c->Modify.RotateX(a);
    c->Modify.RotateZ(a);
}

// The frame at the start of the curve: the unit tangent T, N = T x Z and B = T x N, three lines
// from the origin coloured red, green and blue.
inline void AddStartFrame(const VUZ::CNURBS_Curve& c, VUZ::CLineSet* lines)
{
    CPoint3f t = c.Analyse.ComputeTangent(0.0);
    t.Normalise();
    CPoint3f n = VUZ::CVectorOps::Cross(t, CPoint3f(0, 0, 1));
    n.Normalise();
    CPoint3f b = VUZ::CVectorOps::Cross(t, n);
    b.Normalise();
    const CPoint3f origin(0, 0, 0);
    lines->Modify.AddLine(origin, t);
    lines->Modify.SetColour(0, 1, 0, 0);
    lines->Modify.AddLine(origin, n);
    lines->Modify.SetColour(1, 0, 1, 0);
    lines->Modify.AddLine(origin, b);
    lines->Modify.SetColour(2, 0, 0, 1);
}

} // namespace nurbs_curve_test
