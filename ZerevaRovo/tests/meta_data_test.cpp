// The core's meta data: what each kind answers, what it refuses, and who frees what.
#include "VUZ/Entities/PointSet/PointSet.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "support/core_case.h"
#include "support/display_mesh_double.h"

#include <type_traits>

namespace {

using namespace zr_test::core_names;

// Makes a heap array for a meta data object to take over. The tests do not delete it themselves,
// so each result must go to exactly one object.
template <class T>
rzf::PointArray<T> ArrayOf(std::initializer_list<T> items)
{
    rzf::PointArray<T> a;
    a.count = static_cast<int32_t>(items.size());
    a.data = new T[items.size()];
    std::copy(items.begin(), items.end(), a.data);
    return a;
}

TEST(AbutmentCoreData, IndexedAccessInsideTheListOnly)
{
    rzd::CAbutmentCoreMetaData data;
    rzd::AbutmentCoreRecord r;
    r.Position = CPoint3f(1, 2, 3);
    r.Size = 1.0f;
    r.Height = 4.0f;
    data.AddRecord(r);
    data.AddRecord(rzd::AbutmentCoreRecord());
    ASSERT_EQ(data.GetCount(), 2);

    // With two records, -1 and 2 are the nearest indices outside the list.
    for (int32_t bad : {-1, 2}) {
        rzd::AbutmentCoreRecord out;
        // The preset 9 and 7 show that a failed read leaves the caller's variable untouched.
        out.Size = 9.0f;
        float f = 7.0f;
        EXPECT_FALSE(data.GetRecord(&out, bad));
        EXPECT_EQ(out.Size, 9.0f);
        EXPECT_FALSE(data.GetHeight(&f, bad));
        EXPECT_FALSE(data.GetSize(f, bad));
        EXPECT_EQ(f, 7.0f);
        EXPECT_FALSE(data.SetHeight(1.0f, bad));
        EXPECT_FALSE(data.SetSize(1.0f, bad));
    }
    float h = 0, s = 0;
    EXPECT_TRUE(data.SetSize(2.5f, 0));
    EXPECT_TRUE(data.GetSize(s, 0));
    EXPECT_EQ(s, 2.5f);
    EXPECT_TRUE(data.SetHeight(2.5f, 0));
    EXPECT_TRUE(data.GetHeight(&h, 0));
    EXPECT_EQ(h, 2.5f);
    rzd::AbutmentCoreRecord out;
    EXPECT_TRUE(data.GetRecord(&out, 0));
    EXPECT_EQ(out.Position, CPoint3f(1, 2, 3));
    // The record was added with size 1; 2.5 shows that SetSize changed the entry in the list.
    EXPECT_EQ(out.Size, 2.5f);
    EXPECT_TRUE(data.GetRecord(&out, 1));
    EXPECT_EQ(out.Size, 0.0f);
    EXPECT_EQ(out.Flag, 0);
    // A bad index merely returns false, but a null target is an error with code 3, even for a
    // valid index.
    EXPECT_EQ(CodeOf([&] { data.GetRecord(nullptr, 0); }), 3);
}

class PartitionData : public zr_test::CoreCase {};

TEST_F(PartitionData, LockingAnewMarksThePartitionSetChanged)
{
    builder.FullWaxup();
    rzf::IElement* set = Case().GetFullWaxup()->GetPartitionSet();
    // This object is not attached to the partition set, so the change mark has to reach the set
    // through the current case. That is why a full wax-up is built first.
    rzd::CPartSetMetaData data(ArrayOf<CPoint3f>({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}), true);
    data.SetLocked(true);
    EXPECT_FALSE(set->IsChanged());
    EXPECT_TRUE(data.IsLocked());
    // Setting the lock above left the set unmarked; releasing it is what marks the set as changed.
    data.SetLocked(false);
    EXPECT_TRUE(set->IsChanged());
    EXPECT_TRUE(data.IsUnlocked());
}

TEST_F(PartitionData, PlanesOfFourPointsOnly)
{
    rzd::CPartSetMetaData square(ArrayOf<CPoint3f>({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}), false);
    rzd::PartitionPlane a, b;
    // Each plane passes through the middle of one side: points 0 and 3 give (0, 0.5, 0), points 1
    // and 2 give (1, 0.5, 0). Both normals point the same way, not towards each other.
    square.GetPartitionPlanes(&a, &b);
    EXPECT_EQ(a.Point, CPoint3f(0, 0.5f, 0));
    EXPECT_EQ(b.Point, CPoint3f(1, 0.5f, 0));
    EXPECT_EQ(a.Normal, CPoint3f(-1, 0, 0));
    EXPECT_EQ(b.Normal, CPoint3f(-1, 0, 0));

    // One point fewer and one more than four; both are refused with code 33.
    rzd::CPartSetMetaData three(ArrayOf<CPoint3f>({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), false);
    rzd::CPartSetMetaData five(ArrayOf<CPoint3f>({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 2, 0}}), false);
    EXPECT_EQ(CodeOf([&] { three.GetPartitionPlanes(&a, &b); }), 33);
    EXPECT_EQ(CodeOf([&] { five.GetPartitionPlanes(&a, &b); }), 33);
}

TEST(MarginData, ReferenceDistanceInThePlane)
{
    const std::pair<CPoint3f, float> cases[] = {
        {CPoint3f(0.2f, 0, 0), 0.2f}, // within 0.3: as measured
        {CPoint3f(1.0f, 0, 0), 0.7f}, // beyond: less 0.3
        {CPoint3f(1.0f, 0, 5), 0.7f}, // height does not count
        {CPoint3f(0, -0.2f, -3), 0.2f},
    };
    for (const auto& [reference, expected] : cases) {
        // The distance is taken to the margin's points, not to the lines between them: (1, 0, 0)
        // lies on the line to (5, 0, 0), yet its distance counts as 1 from the origin, less 0.3 =
        // 0.7.
        rzd::CMarginLineMetaData data(ArrayOf<CPoint3f>({{0, 0, 0}, {5, 0, 0}, {0, 5, 0}}), reference);
        EXPECT_NEAR(data.GetReferenceDistance(), expected, 1e-6f);
    }
    // Without points there is nothing to measure to, so the call fails with code 3 and gives no
    // distance.
    rzd::CMarginLineMetaData empty(rzf::PointArray<CPoint3f>{}, CPoint3f());
    EXPECT_EQ(CodeOf([&] { empty.GetReferenceDistance(); }), 3);
}

class SharedMeshData : public zr_test::CoreCase {};

TEST_F(SharedMeshData, MarkMeshModifiedShowsVerticesMovedInPlace)
{
    rzf::ITooth* t = builder.Tooth(rzf::eToothType::eRidgePonticTooth, 4);
    rzf::IPontic* pontic = builder.Pontic(t);
    ASSERT_TRUE(rzd::SetMainMesh(pontic, CaseBuilder::MakeSquare(CPoint3f(), 2.0f)));
    VUZ::CTriangulation* mesh = rzd::GetMainMesh(pontic);
    // Reading the bounds before the vertex moves makes sure that the later 3 is a fresh result and
    // not the first one computed.
    EXPECT_FLOAT_EQ(mesh->GetMax().get_z(), 0.0f);

    auto* shared = dynamic_cast<rzd::ISharedMesh*>(pontic->GetMetaData(rzf::eMetaDataType::eVrtxIndexData));
    ASSERT_NE(shared, nullptr);
    const rzd::SharedMeshRecord rec = shared->GetMeshRecord();
    // The record is const, but its vertex pointer leads into the mesh's own storage, so this moves
    // the mesh's vertex. The mesh has to be told afterwards.
    rec.Vertices[0] = CPoint3f(-1, -1, 3);
    shared->MarkMeshModified();
    EXPECT_FLOAT_EQ(mesh->GetMax().get_z(), 3.0f);

    rzd::SharedMeshRecord loose;
    loose.Indices = new int32_t[3];
    // This data belongs to no element, so there is no mesh to mark and the call fails with code 3.
    rzd::CSharedMeshMetaData unattached(loose, -1);
    EXPECT_EQ(CodeOf([&] { unattached.MarkMeshModified(); }), 3);
}

TEST_F(SharedMeshData, EveryKindIsFreedOnceByReplaceClearAndDestruction)
{
    rzf::ITooth* t = builder.Tooth(rzf::eToothType::ePrepCopingTooth, 3);
    rzf::ICoping* coping = builder.Coping(t);
    // The second round attaches each kind over the one from the first, which makes every
    // attachment a replacement.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(rzd::SetMainMesh(coping, CaseBuilder::MakeSquare(CPoint3f(), 2.0f, 3)));
        // The cast gives the null a type, so that the constructor taking a list header is chosen.
        auto* base = new VUZ::CPointSet(static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr));
        base->Modify.AddPoint(CPoint3f(1, 2, 3), true);
        base->Modify.AddPoint(CPoint3f(4, 5, 6), false);
        auto* vertices = new rzd::CBaseVerticesMetaData(base, 1);
        EXPECT_EQ(vertices->GetVertices().count, 2);
        EXPECT_EQ(vertices->GetVertices().data[1], CPoint3f(4, 5, 6));
        coping->AttachMetaData(vertices);
        coping->AttachMetaData(new rzd::CReentrantMetaData(ArrayOf<int32_t>({1, 4})));
        coping->AttachMetaData(new rzd::CPartSetMetaData(ArrayOf<CPoint3f>({{0, 0, 0}}), true));
        coping->AttachMetaData(zr_test::NewMargin({{0, 0, 0}, {1, 0, 0}}, CPoint3f()));
        auto* core = new rzd::CAbutmentCoreMetaData();
        core->AddRecord(rzd::AbutmentCoreRecord());
        coping->AttachMetaData(core);
        coping->AttachMetaData(new rzd::CConStrengthMetaData());
    }
    // Six kinds are attached by hand and the main mesh accounts for two more. The count is 8 and
    // not 16 because the second round replaced the first.
    EXPECT_EQ(coping->GetNumOfMetaData(), 8);
    EXPECT_TRUE(coping->ClearMetaData(rzf::eMetaDataType::eBaseVertexData));
    EXPECT_TRUE(coping->ClearMetaData(rzf::eMetaDataType::eInterMainMeshData));
    // The rest goes with the case at the end of the test.
}

TEST_F(SharedMeshData, TheDisplayMeshIsReachedByCrossCastAndFreedOnce)
{
    // The interface can be neither copied nor destroyed from outside, so a pointer got by the cast
    // below cannot be used to delete the mesh; that stays with the element.
    static_assert(!std::is_copy_constructible_v<rzd::TokenInterface::IShapeMesh>);
    static_assert(!std::is_copy_assignable_v<rzd::TokenInterface::IShapeMesh>);
    static_assert(!std::is_destructible_v<rzd::TokenInterface::IShapeMesh>);

    int frees = 0;
    {
        // The element lives in an inner block so that its destructor has run before the last
        // check, while the counter outside outlives it.
        rzf::IElement element(rzf::eElementType::ePonticOnRidge);
        element.AttachMetaData(new zr_test::DisplayMeshDouble({CPoint3f(1, 1, 1)}, &frees));
        // The meta data pointer and the shape interface are different bases of the same object, so
        // the cast has to look at the object's real type at run time.
        auto* shape = dynamic_cast<rzd::TokenInterface::IShapeMesh*>(
            element.GetMetaData(rzf::eMetaDataType::eMeshNetData));
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->GetFirstRecord()->Counter, 0);
        EXPECT_TRUE(shape->GetSecondRecord()->Items.empty());
        EXPECT_NE(shape->GetFirstRecord(), shape->GetSecondRecord());
        CPoint3f v;
        // The double was given one vertex, so a single point is a large enough buffer.
        shape->ReadVertices(&v);
        EXPECT_EQ(v, CPoint3f(1, 1, 1));
        // From here on shape points to a freed object and must not be used.
        element.AttachMetaData(new zr_test::DisplayMeshDouble({}, &frees)); // replaces the first
        EXPECT_EQ(frees, 1);
    }
    EXPECT_EQ(frees, 2);
}

} // namespace
