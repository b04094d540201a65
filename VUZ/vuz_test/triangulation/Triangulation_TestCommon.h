// What the triangulation tests share: the entity families they call, the frame, their references,
// the result check by member name, the half-sphere flagging, the flag colouring and the list of
// two inputs that the list merges take.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse_Integrity.h"
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge_Parts.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Solvers/VUZ_Random.h"
#include "VUZ/Types/VUZ_ErrorStats.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "VUZ/vuz_test/triangulation/Triangulation_References.h"

namespace triangulation_test {

using VUZ::CPoint3f;
using VUZ::CPointSet;
using VUZ::CScopedEntity;
using VUZ::CTriangulation;
using VUZ::ModelEntity;
using VUZ::Working;
namespace refs = vuz_refs::triangulation;

inline const double kPi = 4.0 * std::atan(1.0);

// "CTriangulation_tests::<member>" and "vuz_test\triangulation\Triangulation_<member>".
struct sTestNames {
    std::string test, file;
    explicit sTestNames(const char* member)
        : test(std::string("CTriangulation_tests::") + member),
          file(std::string("vuz_test\\triangulation\\Triangulation_") + member)
    {}
};

// The result step of a triangulation test.
template <class T>
bool Check(T* entity, const char* reference, const char* member, int line)
{
    const sTestNames names(member);
    return VUZ::CheckTestResult(entity, reference, names.test.c_str(), names.file.c_str(), line);
}
template <class T>
bool Check(CScopedEntity<T>& entity, const char* reference, const char* member, int line)
{
    return Check(entity.Get(), reference, member, line);
}

// Clears the flag of every triangle with a corner below z = 0, corners looked at in order.
inline void UnflagLowerTriangles(CTriangulation& t)
{
    for (int i = 0; i < t.GetNumTris(); ++i) {
        VUZ::CTriangle& tri = t.get_Tris(i);
        for (int k = 0; k < 3; ++k)
            if (tri.get_pt(k)->z < 0.0f) {
                tri.set_flag(false);
                break;
            }
    }
}

// Carries the flag pattern into the digest: flagged triangles blue, the others green; then every
// flag set again.
inline void ColourByFlags(CTriangulation& t)
{
    for (int i = 0; i < t.GetNumTris(); ++i) {
        VUZ::CTriangle& tri = t.get_Tris(i);
        tri.SetColour(tri.get_flag() ? VUZ::CZPK_Colour(0, 0, 1) : VUZ::CZPK_Colour(0, 1, 0));
    }
    t.Modify.SetAllFlags(true);
}

// The sphere of radius 5 about the origin, five splits.
inline void Sphere5(CTriangulation& t) { t.Create.Sphere(CPoint3f(0), 5.0f, 5); }

// Test grid 000 of n x n points as a model triangulation of the test under the name.
struct sGrid000 : ModelEntity<CTriangulation> {
    sGrid000(const char* name, int n) : ModelEntity<CTriangulation>()
    {
        Get()->SetName(name);
        CTestingSupport::Tris_CreateTestObject_000(Get(), n);
    }
};

// "AnalysedTriangulation": the 10 x 10 height grid that the error rows measure.
struct sHeightGrid : sGrid000 {
    sHeightGrid() : sGrid000("AnalysedTriangulation", 10) {}
};

// The sphere as a model triangulation of the test under the name.
struct sSphere5 : ModelEntity<CTriangulation> {
    explicit sSphere5(const char* name) : ModelEntity<CTriangulation>()
    {
        Get()->SetName(name);
        Sphere5(*Get());
    }
};

// The test hemisphere "Triangulation" and a copy of that name that the spoiling step breaks; the
// check runs on the sound mesh, then on the copy, and the report takes the two verdicts in that
// order while both meshes are still held.
template <class Spoil, class Analysis, class Report>
void CheckSoundAndSpoiled(const char* spoiledName, Spoil spoil, Analysis analyse, Report report)
{
    ModelEntity<CTriangulation> original;
    original->SetName("Triangulation");
    CTestingSupport::Tris_CreateHemisphere(original.Get(), 4.0);
    ModelEntity<CTriangulation> copy;
    copy->SetName(spoiledName);
    copy->Copy(*original);
    spoil(*copy);
    VUZ::CTriangleCheckerResults r1, r2;
    analyse(*original, &r1);
    analyse(*copy, &r2);
    report(r1.GetCheckStatus(), r2.GetCheckStatus());
}

} // namespace triangulation_test
