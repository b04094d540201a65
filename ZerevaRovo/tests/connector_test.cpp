// Connector generation: end heights from pontic centres and coping margins, the levelling of
// coping ends, the cylinder's type and records, and the turned connector of a full wax-up case.
#include "VUZ/Misc/VUZ_Exception.h"
#include "ZerevaRovo/Connector.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "support/core_case.h"
#include "support/unit_meshes.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using namespace zr_test::core_names;

// A margin ring about the point, its points turned off the axes so none lies on a cut plane.
std::vector<CPoint3f> OffAxisRing(CPoint3f centre, float radius, int n = 16)
{
    std::vector<CPoint3f> pts;
    for (int i = 0; i <= n; ++i) {
        const double a = 2.0 * 3.14159265358979 * (i + 0.5) / n;
        pts.emplace_back(centre.get_x() + radius * static_cast<float>(std::cos(a)),
                         centre.get_y() + radius * static_cast<float>(std::sin(a)), centre.get_z());
    }
    return pts;
}

class ConnectorCase : public zr_test::CoreCase {
protected:
    ConnectorCase()
    {
        rzd::IDentalCore::InitCore();
        core = rzd::IDentalCore::GetDentalCore();
    }

    // A dome unit of the radius standing at (x, y); a coping gets a margin ring at its rim.
    rzf::ICoreUnit* Unit(int number, bool coping, CPoint3f at, float radius = 2.0f, float base = 0.0f,
                         const std::vector<CPoint3f>* margin = nullptr)
    {
        VUZ::CTriangulation* dome = zr_test::NewDome(radius);
        dome->Modify.Translate(at);
        if (!coping) {
            rzf::IPontic* p = builder.Pontic(builder.Tooth(rzf::eToothType::eRidgePonticTooth, number));
            builder.Mesh(p, dome);
            return p;
        }
        rzf::ITooth* tooth = builder.Tooth(rzf::eToothType::ePrepCopingTooth, number);
        builder.Margin(tooth, margin ? *margin : OffAxisRing(at, radius * 0.999f));
        rzf::ICoping* c = builder.Coping(tooth);
        rzf::sCopingGenParams params;
        params.BaseThickness = base;
        c->SetCopingGenParams(params);
        builder.Mesh(c, dome);
        return c;
    }

    rzf::IConnector* Join(rzf::ICoreUnit* a, rzf::ICoreUnit* b)
    {
        connector = std::make_unique<rzf::IConnector>(a->GetTooth(), b->GetTooth());
        return connector.get();
    }

    VUZ::CTriangulation& Generated()
    {
        EXPECT_TRUE(core->GenerateConnector(connector.get()));
        VUZ::CTriangulation* mesh = rzd::GetMainMesh(connector.get());
        EXPECT_NE(mesh, nullptr);
        return *mesh;
    }

    rzd::IDentalCore* core = nullptr;
    std::unique_ptr<rzf::IConnector> connector;
};

TEST_F(ConnectorCase, PonticEndsLieBelowTheirCentresWithoutLevelling)
{
    rzf::ICoreUnit* a = Unit(4, false, CPoint3f(0.0f, 0.0f, 0.0f));
    rzf::ICoreUnit* b = Unit(5, false, CPoint3f(10.0f, 0.0f, 0.0f), 3.0f);
    Join(a, b);
    const CPoint3f ca = rzd::GetMainMesh(a)->Extract.CentreOfMass();
    const CPoint3f cb = rzd::GetMainMesh(b)->Extract.CentreOfMass();
    ASSERT_GT(cb.get_z(), ca.get_z() + 0.1f);
    VUZ::CTriangulation& mesh = Generated();
    // Ends V, W 1.5 below the centres; the cylinder's axis runs 1.5 above them, across the axis.
    const CPoint3f down(0.0f, 0.0f, 1.5f);
    const CPoint3f axis = ((cb - down) - (ca - down)).GetNormalised();
    CPoint3f side, up;
    side.Cross(CPoint3f(0.0f, 0.0f, 1.0f), axis);
    up.Cross(axis, side);
    up.Normalise();
    const CPoint3f mid = (ca + cb) * 0.5f - down + up * 1.5f;
    const CPoint3f centre = mesh.Extract.CentreOfMass();
    EXPECT_NEAR(centre.get_x(), mid.get_x(), 0.01f);
    EXPECT_NEAR(centre.get_z(), mid.get_z(), 0.01f);
    EXPECT_GT(mesh.GetNumTris(), 0);
    for (int i = 0; i < mesh.GetNumTris(); ++i)
        ASSERT_EQ(mesh.get_Tris(i).get_type(), 6);
    auto* shared = dynamic_cast<rzd::ISharedMesh*>(connector->GetMetaData(rzf::eMetaDataType::eVrtxIndexData));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetInnerSurfaceIndex(), -1);
    EXPECT_EQ(shared->GetMeshRecord().NumVertices, mesh.GetNumPts());
}

TEST_F(ConnectorCase, CopingEndsRiseByClearanceAndTheLargerBaseThickness)
{
    // Margin crossings at x = 2 and x = 8, both raised by 0.15 + 0.6: the underside is at 0.75
    // and the ends lie at the copings' centres.
    Join(Unit(3, true, CPoint3f(0.0f, 0.0f, 0.0f), 2.0f, 0.6f), Unit(4, true, CPoint3f(10.0f, 0.0f, 0.0f), 2.0f, 0.4f));
    VUZ::CTriangulation& mesh = Generated();
    EXPECT_NEAR(mesh.GetMin().get_z(), 0.75f, 1e-3f);
    EXPECT_NEAR(mesh.GetMax().get_z(), 3.75f, 1e-3f);
    EXPECT_NEAR(mesh.GetMin().get_x(), 0.0f, 1e-3f);
    EXPECT_NEAR(mesh.GetMax().get_x(), 10.0f, 1e-3f);
}

TEST_F(ConnectorCase, AMarginThatNeverFacesTheOtherUnitStartsFromTheOrigin)
{
    const std::vector<CPoint3f> away = OffAxisRing(CPoint3f(0.0f, 20.0f, 0.0f), 1.0f);
    Join(Unit(3, true, CPoint3f(0.0f, 4.0f, 0.0f), 2.0f, 0.0f, &away), Unit(4, true, CPoint3f(10.0f, 4.0f, 0.0f)));
    VUZ::CTriangulation& mesh = Generated();
    // The end over (0, 0, 0.15) pulls the cylinder off the line y = 4 of the centres.
    EXPECT_LT(mesh.GetMin().get_y(), 0.0f);
}

TEST_F(ConnectorCase, UnitsWithoutAMeshFailTheNullCheck)
{
    rzf::IPontic* bare = builder.Pontic(builder.Tooth(rzf::eToothType::eRidgePonticTooth, 6));
    Join(Unit(5, false, CPoint3f(0.0f, 0.0f, 0.0f)), bare);
    EXPECT_EQ(CodeOf([&] { core->GenerateConnector(connector.get()); }), rzf::eXception::eInvalidPtrExp);
    EXPECT_EQ(connector->GetNumOfMetaData(), 0);
}

TEST(ConnectorLevelling, LowerEndComesUpWithinItsCoping)
{
    struct Row {
        float top1, top2, v, w;
        float wantV, wantW;
    };
    const float h = 0.75f;
    const Row rows[] = {
        {10.0f, 10.0f, 1.0f, 2.0f, 2.0f, 2.0f},   // first lower, tall coping: level with the second
        {4.2f, 10.0f, 0.0f, 2.0f, 0.45f, 2.0f},   // not tall enough: as high as it may go
        {3.0f, 10.0f, 1.0f, 2.0f, 2.0f, 2.0f},    // t below, top above the other: level
        {1.8f, 10.0f, 1.0f, 2.0f, 1.05f, 2.0f},   // top below the other end: top - h
        {0.5f, 0.5f, 0.75f, 0.75f, 0.75f, -1.0f}, // equal heights take the second branch: top - 2h
        {10.0f, 10.0f, 3.0f, 1.0f, 3.0f, 3.0f},   // second lower, tall coping
        {10.0f, 2.5f, 2.0f, 1.0f, 2.0f, 2.0f},    // second branch, top above the other end
    };
    for (const Row& r : rows) {
        CPoint3f v(0.0f, 0.0f, r.v), w(5.0f, 0.0f, r.w);
        rzd::LevelConnectorEnds(r.top1, r.top2, h, v, w);
        EXPECT_NEAR(v.get_z(), r.wantV, 1e-5f) << r.top1 << " " << r.top2 << " " << r.v << " " << r.w;
        EXPECT_NEAR(w.get_z(), r.wantW, 1e-5f) << r.top1 << " " << r.top2 << " " << r.v << " " << r.w;
    }
}

// Two pontics at x = 0 and x = 10 under a flat wax-up at z = 5, cut between partition planes.
class WaxupConnectorCase : public ConnectorCase {
protected:
    void Build(float beforeX, float afterX)
    {
        Case().SetFullWaxupCase(true);
        builder.Mesh(builder.FullWaxup(), zr_test::CaseBuilder::MakeSquare(CPoint3f(5.0f, 0.0f, 5.0f), 20.0f, 8));
        rzf::ICoreUnit* a = Unit(4, false, CPoint3f(0.0f, 0.0f, 0.0f));
        rzf::ICoreUnit* b = Unit(5, false, CPoint3f(10.0f, 0.0f, 0.0f));
        Partition(*a->GetTooth(), beforeX - 1.0f, beforeX);
        Partition(*b->GetTooth(), afterX, afterX + 1.0f);
        Join(a, b);
    }

    // Boundaries x = lo (P0, P3) and x = hi (P1, P2).
    static void Partition(rzf::ITooth& tooth, float lo, float hi)
    {
        rzf::PointArray<CPoint3f> pts;
        pts.count = 4;
        pts.data = new CPoint3f[4]{CPoint3f(lo, 5.0f, 0.0f), CPoint3f(hi, -5.0f, 0.0f), CPoint3f(hi, 5.0f, 0.0f),
                                   CPoint3f(lo, -5.0f, 0.0f)};
        tooth.AttachMetaData(new rzd::CPartSetMetaData(pts, false));
    }
};

TEST_F(WaxupConnectorCase, AnchorsLieUnderTheSurfaceOnBothPartitionPlanes)
{
    Build(2.0f, 8.0f);
    CPoint3f i, j;
    rzd::FindWaxupConnectorAnchors(*connector, 1.5f, &i, &j);
    EXPECT_NEAR(i.get_x(), 2.0f, 1e-4f);
    EXPECT_NEAR(j.get_x(), 8.0f, 1e-4f);
    EXPECT_NEAR(i.get_z(), 5.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(i.get_y()), 0.0f, 0.2f);
}

TEST_F(WaxupConnectorCase, CylinderShrinksToTheAnchorSpanOrKeepsItsLength)
{
    struct Row {
        float before, after;
        float lo, hi; // expected x range of the connector
    };
    // Anchors 1.5 lower at z = 3.5, overhang 0.25 each side (a level cut).
    const Row rows[] = {{2.0f, 8.0f, 1.75f, 8.25f}, {-1.0f, 11.0f, 0.0f, 10.0f}};
    Build(0.0f, 10.0f);
    for (const Row& r : rows) {
        Partition(*connector->GetLowerTooth(), r.before - 1.0f, r.before);
        Partition(*connector->GetUpperTooth(), r.after, r.after + 1.0f);
        VUZ::CTriangulation& mesh = Generated();
        EXPECT_NEAR(mesh.GetMin().get_x(), r.lo, 1e-3f) << r.before;
        EXPECT_NEAR(mesh.GetMax().get_x(), r.hi, 1e-3f) << r.before;
        EXPECT_NEAR(mesh.GetMin().get_z(), 2.0f, 1e-3f) << r.before;
        EXPECT_NEAR(mesh.GetMax().get_z(), 5.0f, 1e-3f) << r.before;
    }
}

TEST_F(WaxupConnectorCase, RefusalsAndBadPartitionPlanes)
{
    Build(2.0f, 8.0f);
    CPoint3f i, j;
    Case().SetFullWaxupCase(false);
    EXPECT_EQ(CodeOf([&] { rzd::FindWaxupConnectorAnchors(*connector, 1.5f, &i, &j); }),
              rzf::eXception::eInvalidSituation);
    Case().SetFullWaxupCase(true);
    // P1 and P2 on one vertical line: the plane's own failure passes through.
    rzf::PointArray<CPoint3f> pts;
    pts.count = 4;
    pts.data = new CPoint3f[4]{CPoint3f(1, 0, 0), CPoint3f(2, 0, 0), CPoint3f(2, 0, 3), CPoint3f(1, 0, 3)};
    connector->GetLowerTooth()->AttachMetaData(new rzd::CPartSetMetaData(pts, false));
    EXPECT_THROW(rzd::FindWaxupConnectorAnchors(*connector, 1.5f, &i, &j), VUZ::CZPK_Exception);
}

} // namespace
