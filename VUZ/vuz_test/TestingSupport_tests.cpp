// The fixture commands: each standard test object built in the model, where the user can look at it.
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"

namespace {

// A new model entity held in mode 1, filled, unlocked: it stays in the model, unlocked also when
// the fixture throws.
template <class T, class Fill>
void BuildInModel(Fill fill)
{
    // The fixtures never lock or unlock what they fill, so holding and releasing the entity is the
    // job of this helper alone.
    VUZ::ModelEntity<T> entity(new T());
    fill(entity.Get());
    // Has to follow the fill, so that the entity is still held while the fixture writes to it.
    entity->UnlockIfCreator();
}

} // namespace

// 2500 points 0.05 apart, a flat square from 0 to 2.45 in x and y.
void CTestingSupport_tests::Pts_CreateGrid_test()
{
    BuildInModel<VUZ::CPointSet>([](VUZ::CPointSet* e) { CTestingSupport::Pts_CreateGrid(e, 50, 50, 0.05f, 0.05f, false); });
}

void CTestingSupport_tests::Pts_CreateCone_test()
{
    BuildInModel<VUZ::CPointSet>([](VUZ::CPointSet* e) { CTestingSupport::Pts_CreateCone(e, 2.0, 5.0); });
}

void CTestingSupport_tests::Pts_CreateHemisphere_test()
{
    BuildInModel<VUZ::CPointSet>([](VUZ::CPointSet* e) { CTestingSupport::Pts_CreateHemisphere(e, 5.0, 6); });
}

// Uses radius 4, while LineSet_CreatePattern builds its cloud with radius 5, so the two clouds
// differ in size.
void CTestingSupport_tests::Pts_CreateSphere_test()
{
    BuildInModel<VUZ::CPointSet>([](VUZ::CPointSet* e) { CTestingSupport::Pts_CreateSphere(e, 4.0); });
}

// Unit scales leave the fixture's coordinates as written: (1, 1, 1), (20, 20, 1), (40, 1, 20) and
// (60, 20, 1).
void CTestingSupport_tests::Curv_CreateTestObject_000()
{
    BuildInModel<VUZ::CNURBS_Curve>(
        [](VUZ::CNURBS_Curve* e) { CTestingSupport::Curv_CreateTestObject_000(e, 1.0f, 1.0f, 1.0f); });
}

// Degree 4 is one below the highest that the six control points allow.
void CTestingSupport_tests::Curv_CreateTestObject_001()
{
    BuildInModel<VUZ::CNURBS_Curve>(
        [](VUZ::CNURBS_Curve* e) { CTestingSupport::Curv_CreateTestObject_001(e, 1.0f, 1.0f, 1.0f, 4); });
}

void CTestingSupport_tests::Surf_CreateTestObject_000()
{
    BuildInModel<VUZ::CNURBS_Surface>(
        [](VUZ::CNURBS_Surface* e) { CTestingSupport::Surf_CreateTestObject_000(e, 1.0f, 1.0f, 1.0f); });
}

void CTestingSupport_tests::Surf_CreateTestObject_001()
{
    BuildInModel<VUZ::CNURBS_Surface>([](VUZ::CNURBS_Surface* e) { CTestingSupport::Surf_CreateTestObject_001(e); });
}

void CTestingSupport_tests::Surf_CreateCylinder()
{
    BuildInModel<VUZ::CNURBS_Surface>([](VUZ::CNURBS_Surface* e) { CTestingSupport::Surf_CreateCylinder(e); });
}

void CTestingSupport_tests::Surf_CreateHalfCylinder()
{
    BuildInModel<VUZ::CNURBS_Surface>([](VUZ::CNURBS_Surface* e) { CTestingSupport::Surf_CreateHalfCylinder(e); });
}

// Gives 100 points whose heights are whole numbers from 0 to 4.
void CTestingSupport_tests::Tris_CreateTestObject_000()
{
    BuildInModel<VUZ::CTriangulation>([](VUZ::CTriangulation* e) { CTestingSupport::Tris_CreateTestObject_000(e, 10); });
}

// Radius 4 gives 16 half rings of 7 points, 112 in all, before triangulation.
void CTestingSupport_tests::Tris_CreateHemisphere()
{
    BuildInModel<VUZ::CTriangulation>([](VUZ::CTriangulation* e) { CTestingSupport::Tris_CreateHemisphere(e, 4.0); });
}
