// What the point-set tests share: the entity families they call, the frame, their references,
// the standard fixtures at the scales the tests use, the result check by member name, and the
// noisy scan of a test surface on which the smoothing and spacing tests work.
#pragma once

#include <cmath>
#include <string>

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
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/VUZ_NamedFixture.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "VUZ/vuz_test/VUZ_TestRoutines.h"
#include "VUZ/vuz_test/pointset/PointSet_References.h"

namespace pointset_test {

using VUZ::CPoint3f;
using VUZ::CPointSet;
using VUZ::CScopedEntity;
using VUZ::ModelEntity;
using VUZ::Working;
namespace refs = vuz_refs::pointset;

inline const double kTwoPi = 8.0 * std::atan(1.0);
inline const double kDegree = 4.0 * std::atan(1.0) / 180.0;

// The result step of a point-set test: test name "CPointSet_tests::<member>", source
// "vuz_test\pointset\PointSet_<member>".
template <class T>
bool Check(T* entity, const char* reference, const char* member, int line)
{
    const std::string test = std::string("CPointSet_tests::") + member;
    const std::string file = std::string("vuz_test\\pointset\\PointSet_") + member;
    return VUZ::CheckTestResult(entity, reference, test.c_str(), file.c_str(), line);
}

template <class T>
bool Check(CScopedEntity<T>& entity, const char* reference, const char* member, int line)
{
    return Check(entity.Get(), reference, member, line);
}

inline void Cone(CPointSet* p) { CTestingSupport::Pts_CreateCone(p, 2.0, 5.0); }

inline void Sphere(CPointSet* p) { CTestingSupport::Pts_CreateSphere(p, 4.0); }

// A fixture (the cone, the sphere, the editing grid, the diagonal points) as a model point set of
// the test under the name.
template <void (*kMake)(CPointSet*)>
using sNamedFixture = vuz_fixtures::sNamedFixture<CPointSet, kMake>;
using sCone = sNamedFixture<&Cone>;
using sSphere = sNamedFixture<&Sphere>;

// n points a section, sections at 0.1 apart, axes swapped: the extraction grids.
inline void Grid(CPointSet* p, int n, int sections)
{
    CTestingSupport::Pts_CreateGrid(p, n, sections, 0.1f, 0.1f, true);
}

// 50 sections of 50 points 0.05 apart: the editing grid.
inline void EditGrid(CPointSet* p) { CTestingSupport::Pts_CreateGrid(p, 50, 50, 0.05f, 0.05f, false); }

// The editing grid "OriginalSections" and a copy of it that the edit changes, then named and moved
// 3 along x; the rest of the row works on the two.
template <class Edit, class Then>
void WithEditedSections(const char* name, Edit edit, Then then)
{
    ModelEntity<CPointSet> original;
    EditGrid(original.Get());
    original->SetName("OriginalSections");
    ModelEntity<CPointSet> edited;
    edited->Copy(*original);
    edit(*edited);
    edited->SetName(name);
    edited->Modify.TranslateX(3.0);
    then(*original, *edited);
}

// S, a working test surface; P, its rendering point mesh disturbed by the fixture noise; Q, the
// copy the test works on. Q and P stay in the model; S goes with the fixture.
struct NoisyScan {
    Working<VUZ::CNURBS_Surface> S;
    ModelEntity<CPointSet> P;
    ModelEntity<CPointSet> Q;

    NoisyScan()
    {
        CTestingSupport::Surf_CreateTestObject_000(S.Get(), 1.0f, 1.0f, 1.0f);
        S->Extract.RenderingPointMesh(P.Get());
        CTestingSupport::Pts_AddNoiseToXYZ(P.Get(), 0.01);
        Q->Copy(*P);
    }
};

// The eleven points (i 0.1f, i 0.1f, 0), i = -5 ... 5, in one section.
inline void DiagonalPoints(CPointSet* p)
{
    for (int i = -5; i <= 5; ++i) {
        const float v = static_cast<float>(i * static_cast<double>(0.1f));
        p->Modify.AddPoint(v, v, 0.0f, false);
    }
}
using sEditGrid = sNamedFixture<&EditGrid>;
using sDiagonalPoints = sNamedFixture<&DiagonalPoints>;

// A model point set filled by the fixture and, in a model Result, what the extraction takes of it;
// the result is checked.
template <class Result, class Fill, class Extraction>
void CheckExtraction(const char* inputName, Fill fill, const char* resultName, Extraction extract,
                     const char* reference, const char* member, int line)
{
    ModelEntity<CPointSet> input;
    input->SetName(inputName);
    fill(input.Get());
    ModelEntity<Result> extracted;
    extracted->SetName(resultName);
    extract(*input, extracted.Get());
    Check(extracted, reference, member, line);
}

// The 9 x 9 grid "InputPoints" and, in "ExtractedPoints", what the extraction takes of it.
template <class Extraction>
void CheckGridExtraction(Extraction extract, const char* reference, const char* member, int line)
{
    CheckExtraction<CPointSet>(
        "InputPoints", [](CPointSet* p) { Grid(p, 9, 9); }, "ExtractedPoints", extract, reference, member, line);
}

// One draw of the seeded pitch-circle test: the point count, three points in [-1, 1]^3 and the
// radius, in the generator's order.
struct sPitchCircleDraw {
    int n;
    CPoint3f p1, p2, p3;
    double r;
};
inline sPitchCircleDraw DrawPitchCircle()
{
    CPoint3f lo, hi;
    lo = -1.0f;
    hi = 1.0f;
    sPitchCircleDraw d;
    d.n = VUZ::CRandom::GetRandomInt(50, 150);
    d.p1 = VUZ::CRandom::GetRandomPt(lo, hi);
    d.p2 = VUZ::CRandom::GetRandomPt(lo, hi);
    d.p3 = VUZ::CRandom::GetRandomPt(lo, hi);
    d.r = VUZ::CRandom::GetRandomFloat(1.0f, 5.0f);
    return d;
}

} // namespace pointset_test
