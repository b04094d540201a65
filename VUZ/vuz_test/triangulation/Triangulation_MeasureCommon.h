// What the measure, error-value and extraction tests share: the pass or fail text of a computed
// value, the profile of the test curve, the height grid and the vector from its centre of mass
// towards the point at its principal axis, and the half sphere that the extractions start from.
#pragma once

#include <string>

namespace triangulation_test {

// "Test passed: Computed <what> correct - expected = <e>, actual = <a>" on DebugOut, or its
// "not correct" twin on TestOut; format is the printf conversion of both values.
template <class V>
void CompareComputed(bool correct, const char* what, const char* format, V expected, V actual)
{
    const std::string values = std::string(" - expected = ") + format + ", actual = " + format;
    if (correct)
        VUZ::Output.DebugOut((std::string("Test passed: Computed ") + what + " correct" + values).c_str(), expected,
                             actual);
    else
        VUZ::Output.TestOut((std::string("Test failed: Computed ") + what + " not correct" + values).c_str(), expected,
                            actual);
}

// The centre of mass C of the mesh and the first principal axis A of points sampled over it at
// spacing 1 (a local set, kept for the test's length); the caller's vector runs from C to the
// point A.
struct sCentreAndAxis {
    CPoint3f centre;
    CPointSet sampled;
    CPoint3f axis;
    explicit sCentreAndAxis(const CTriangulation& mesh) : centre(mesh.Extract.CentreOfMass())
    {
        mesh.Extract.SampledPoints(1.0f, &sampled);
        axis = sampled.Extract.PrincipalAxis(0);
    }
};

inline CPoint3f Origin(const VUZ::CVector& v) { return CPoint3f(v.GetOrigin()); }
inline CPoint3f Direction(const VUZ::CVector& v) { return CPoint3f(v.GetDirection()); }

// "Profile": count points of test curve 000 at unit scale, which the working curve receives.
inline void TestCurveProfile(CScopedEntity<VUZ::CNURBS_Curve>& curve, CScopedEntity<CPointSet>& profile, int count)
{
    CTestingSupport::Curv_CreateTestObject_000(curve.Get(), 1.0f, 1.0f, 1.0f);
    profile->SetName("Profile");
    curve->Extract.RegularPointMesh(count, profile.Get());
}

// The height grid, then the named model vector from its centre of mass towards its principal axis.
struct sHeightGridAxis {
    sHeightGrid analysed;
    const sCentreAndAxis ca{*analysed};
    ModelEntity<VUZ::CVector> vector{ca.centre, ca.axis};
    explicit sHeightGridAxis(const char* vectorName) { vector->SetName(vectorName); }
};

// "Triangulation": the half sphere of radius 4.
inline void NamedHemisphere(CScopedEntity<CTriangulation>& mesh)
{
    mesh->SetName("Triangulation");
    CTestingSupport::Tris_CreateHemisphere(mesh.Get(), 4.0);
}

// The hemisphere "Triangulation" and, in a model Result of that name, what the extraction takes of
// it; the result is checked.
template <class Result, class Extraction>
void CheckHemisphereExtraction(const char* resultName, Extraction extract, const char* reference, const char* member,
                               int line)
{
    ModelEntity<CTriangulation> mesh;
    NamedHemisphere(mesh);
    ModelEntity<Result> result;
    result->SetName(resultName);
    extract(*mesh, result.Get());
    Check(result, reference, member, line);
}

} // namespace triangulation_test
