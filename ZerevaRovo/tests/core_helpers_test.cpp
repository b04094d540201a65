// The shared helpers: main meshes with their shared-mesh records, margin points, centres and
// heights.
#include "VUZ/Entities/PointSet/PointSet.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "support/core_case.h"

namespace {

using namespace zr_test::core_names;

// Two triangles over four points: the first of the given type, the second of type 3.
VUZ::CTriangulation* TwoTriangles(int firstType)
{
    // Vertex 3 belongs to the second triangle alone, while 0 and 2 are shared. The highest index
    // outside type 3 is therefore 2, or -1 when the first triangle is of type 3 as well.
    return CaseBuilder::MakeMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 2}}, {0, 1, 2, 0, 2, 3}, {firstType, 3});
}

// Gives null when the element has no such record, which lets the tests check for its absence too.
const rzd::ISharedMesh* SharedOf(const rzf::IElement* e)
{
    return dynamic_cast<const rzd::ISharedMesh*>(e->GetMetaData(rzf::eMetaDataType::eVrtxIndexData));
}

class CoreHelpers : public zr_test::CoreCase {};

TEST_F(CoreHelpers, MaxIndexOutsideTypeThree)
{
    // No element takes these meshes over, so the test has to free them itself.
    std::unique_ptr<VUZ::CTriangulation> allThree(TwoTriangles(3));
    EXPECT_EQ(rzd::MaxIndexOutsideType3(*allThree), -1);
    std::unique_ptr<VUZ::CTriangulation> mixed(TwoTriangles(0));
    EXPECT_EQ(rzd::MaxIndexOutsideType3(*mixed), 2);
}

TEST_F(CoreHelpers, SharedMeshRecordIndexesTheMainMeshByAddress)
{
    rzf::ITooth* t = builder.Tooth(rzf::eToothType::eRidgePonticTooth, 4);
    rzf::IPontic* pontic = builder.Pontic(t);
    builder.Mesh(pontic, TwoTriangles(0));
    EXPECT_EQ(SharedOf(pontic), nullptr); // the hook attaches the mesh alone
    ASSERT_TRUE(rzd::AttachSharedMesh(pontic));
    // The record is a small copy, but its Vertices pointer is the mesh's own point array. It holds
    // only as long as that mesh stays on the element.
    const rzd::SharedMeshRecord rec = SharedOf(pontic)->GetMeshRecord();
    VUZ::CTriangulation* mesh = rzd::GetMainMesh(pontic);
    EXPECT_EQ(rec.NumVertices, 4);
    EXPECT_EQ(rec.NumTriangles, 2);
    EXPECT_EQ(rec.Vertices, mesh->get_Pts());
    // The triangles refer to their points by address; the record turns these back into the
    // positions the mesh was built from.
    const int32_t expected[] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(rec.Indices[i], expected[i]);
    // A pontic has no inner surface, so the index stays -1 although the first triangle is not of
    // type 3.
    EXPECT_EQ(SharedOf(pontic)->GetInnerSurfaceIndex(), -1);
}

TEST_F(CoreHelpers, CopingsAndFinalFrameworksCarryTheirInnerSurface)
{
    rzf::ITooth* t = builder.Tooth(rzf::eToothType::ePrepCopingTooth, 3);
    rzf::ICoping* coping = builder.Coping(t);
    ASSERT_TRUE(rzd::SetMainMesh(coping, TwoTriangles(1)));
    // SetMainMesh attaches the record along with the mesh and works the index out from the
    // triangle types. For a coping the same number is also set on the element itself.
    EXPECT_EQ(SharedOf(coping)->GetInnerSurfaceIndex(), 2);
    EXPECT_EQ(coping->GetInnerSurfaceIndex(), 2);

    rzf::IElement* final = builder.Final();
    ASSERT_TRUE(rzd::SetMainMesh(final, TwoTriangles(1)));
    EXPECT_EQ(SharedOf(final)->GetInnerSurfaceIndex(), 2);

    // A custom-abutment case's final framework keeps -1.
    builder.Tooth(rzf::eToothType::eCustomAbutmentTooth, 5);
    // The element and the mesh are as before; only the new tooth in the case changes the result,
    // so the index depends on the whole case and not just on the element.
    ASSERT_TRUE(rzd::SetMainMesh(final, TwoTriangles(1)));
    EXPECT_EQ(SharedOf(final)->GetInnerSurfaceIndex(), -1);
}

TEST_F(CoreHelpers, ReplacingAMainMeshFreesTheOldOneAndItsRecord)
{
    rzf::ITooth* t = builder.Tooth(rzf::eToothType::ePrepCopingTooth, 3);
    rzf::ICoping* coping = builder.Coping(t);
    for (int round = 0; round < 3; ++round)
        ASSERT_TRUE(rzd::SetMainMesh(coping, TwoTriangles(0)));
    // One mesh and one record remain after three rounds. Without the replacement there would be
    // six, or a record still pointing into a freed mesh, which the next check rules out.
    EXPECT_EQ(coping->GetNumOfMetaData(), 2);
    EXPECT_EQ(SharedOf(coping)->GetMeshRecord().Vertices, rzd::GetMainMesh(coping)->get_Pts());

    EXPECT_EQ(CodeOf([&] { rzd::SetMainMesh(nullptr, nullptr); }), 3);
    EXPECT_EQ(CodeOf([&] { rzd::SetMainMesh(coping, nullptr); }), 3);
    // An element without a main mesh has nothing to index. The call throws before it attaches a
    // record.
    rzf::IElement bare(rzf::eElementType::eConnector);
    EXPECT_EQ(CodeOf([&] { rzd::AttachSharedMesh(&bare); }), 3);
    EXPECT_EQ(bare.GetNumOfMetaData(), 0);
}

TEST_F(CoreHelpers, MarginPointsOfMarginLinesAndPreparations)
{
    const std::vector<VUZ::CPoint3f> ring = zr_test::Ring(VUZ::CPoint3f(1, 2, 3), 4.0f, 6);
    rzf::ITooth* t = builder.Tooth(rzf::eToothType::ePrepCopingTooth, 3);
    rzf::IElement* prep = builder.Preparation(t);
    rzf::IElement* wax = builder.Preparation(t, rzf::eElementType::eWaxPrepOfTooth);
    // Only the margin line holds the points. The two preparations are given none, so they have to
    // reach them through the tooth they share with it.
    rzf::IElement* margin = builder.Margin(t, ring);

    for (const rzf::IElement* e : {margin, prep, wax}) {
        VUZ::CPointSet points(static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr));
        // Points left over from earlier use. GetMarginPoints must empty the set first, or the
        // counts below would include them.
        points.Modify.AddPoint(VUZ::CPoint3f(9, 9, 9), true);
        points.Modify.AddPoint(VUZ::CPoint3f(9, 9, 9), true);
        rzd::GetMarginPoints(e, &points);
        ASSERT_EQ(points.GetNumSec(), 1);
        ASSERT_EQ(points.GetNumPts(), 6);
        // The points come back unchanged and in order, with no closing point added to the ring's
        // six.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(points.get_Pts(i), ring[static_cast<std::size_t>(i)]);
    }
    const VUZ::CPoint3f centre = rzd::GetElementCentre(margin);
    EXPECT_NEAR(centre.get_x(), 1.0f, 1e-5f);
    EXPECT_NEAR(centre.get_y(), 2.0f, 1e-5f);
    EXPECT_NEAR(centre.get_z(), 3.0f, 1e-5f);
}

TEST_F(CoreHelpers, MarginPointsAndCentresRefuseWhatHasNone)
{
    VUZ::CPointSet points(static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr));
    rzf::ITooth* t = builder.Tooth(rzf::eToothType::eRidgePonticTooth, 4);
    rzf::IPontic* pontic = builder.Pontic(t);
    rzf::ITooth* t3 = builder.Tooth(rzf::eToothType::ePrepCopingTooth, 3);
    rzf::IElement* margin = builder.Margin(t3);

    // Code 33 covers both an element of a kind without a margin and a margin line whose points are
    // not defined yet. For the centre the pontic gives 4 instead, as there it is the mesh that is
    // lacking.
    EXPECT_EQ(CodeOf([&] { rzd::GetMarginPoints(pontic, &points); }), 33);
    EXPECT_EQ(CodeOf([&] { rzd::GetMarginPoints(margin, &points); }), 33);
    EXPECT_EQ(CodeOf([&] { rzd::GetMarginPoints(nullptr, &points); }), 3);
    EXPECT_EQ(CodeOf([&] { rzd::GetElementCentre(pontic); }), 4);
    EXPECT_EQ(CodeOf([&] { rzd::GetElementCentre(margin); }), 33);
    EXPECT_EQ(margin->GetNumOfMetaData(), 0);
}

TEST_F(CoreHelpers, CentresAndHeightsOfMainMeshes)
{
    rzf::ITooth* t = builder.Tooth(rzf::eToothType::eRidgePonticTooth, 4);
    rzf::IPontic* pontic = builder.Pontic(t);
    float lo = 0, hi = 0;
    // Unlike the centre and margin calls, this one answers false for a null element or one without
    // a mesh, so callers have to look at the result before using lo and hi.
    EXPECT_FALSE(rzd::GetMeshZRange(nullptr, &lo, &hi));
    EXPECT_FALSE(rzd::GetMeshZRange(pontic, &lo, &hi));
    // The lowest point is the first vertex and the highest the third, so taking the range from the
    // first and last vertices would fail.
    builder.Mesh(pontic, CaseBuilder::MakeMesh({{0, 0, -1}, {2, 0, 0}, {2, 2, 4}, {0, 2, 1}}, {0, 1, 2, 0, 2, 3}));
    ASSERT_TRUE(rzd::GetMeshZRange(pontic, &lo, &hi));
    EXPECT_EQ(lo, -1.0f);
    EXPECT_EQ(hi, 4.0f);
    builder.Mesh(pontic, CaseBuilder::MakeSquare({5, 6, 1}, 2.0f, 2));
    const VUZ::CPoint3f c = rzd::GetElementCentre(pontic);
    EXPECT_NEAR(c.get_x(), 5.0f, 1e-5f);
    EXPECT_NEAR(c.get_y(), 6.0f, 1e-5f);
    EXPECT_NEAR(c.get_z(), 1.0f, 1e-5f);

    EXPECT_FLOAT_EQ(rzd::PointDistance({0, 0, 0}, {3, 4, 0}), 5.0f);
    EXPECT_FLOAT_EQ(rzd::PointDistanceSquared({0, 0, 0}, {3, 4, 0}), 25.0f);
    // The third argument is a direction from the second point, not an end point: (3 - 1) * 4 / (4
    // * 4) = 0.5, and the offset in y drops out. Read as an end point it would give 2/3.
    EXPECT_FLOAT_EQ(rzd::ProjectionParameter({3, 1, 0}, {1, 0, 0}, {4, 0, 0}), 0.5f);
}

} // namespace
