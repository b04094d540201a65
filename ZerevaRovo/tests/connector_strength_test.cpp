// Connector strength: the span moment, the readiness refusal, the minimum diameter of a
// coping-to-coping connector, cantilevers, a three-unit span and the anchors of a span that
// starts at a pontic.
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "ZerevaRovo/ConnectorStrength.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "support/core_case.h"
#include "support/unit_meshes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace zr_test::core_names;

TEST(SpanStress, LargerMomentAndItsSideChooseTheValue)
{
    struct Row {
        double L, x, a, want;
    };
    // c1 = 3, c2 = 2, P = 900, I = 1: the factor is w x c.
    const Row rows[] = {
        {10.0, 4.0, 4.0, 2.4 * 2.0},  // at the load: r(0) = 0, simply supported moment 2.4 wins
        {10.0, 8.0, 2.0, 0.4 * 2.0},  // past the load
        {10.0, 0.0, 2.0, 1.28 * 3.0}, // at the support the fixed-end moment (negative) wins: c1
    };
    for (const Row& r : rows)
        EXPECT_NEAR(rzd::ComputeSpanStress(r.L, r.x, 3.0, 2.0, 900.0, r.a, 1.0), r.want, 1e-9) << r.x << " " << r.a;
}

class StrengthCase : public zr_test::CoreCase {
protected:
    StrengthCase()
    {
        rzd::IDentalCore::InitCore();
        core = rzd::IDentalCore::GetDentalCore();
    }

    // A dome unit of radius 2 at x; a coping gets its margin ring at the rim.
    rzf::ICoreUnit* Unit(int number, bool coping, float x)
    {
        VUZ::CTriangulation* dome = zr_test::NewDome(2.0);
        dome->Modify.Translate(CPoint3f(x, 0.0f, 0.0f));
        rzf::ICoreUnit* unit = nullptr;
        if (coping) {
            rzf::ITooth* tooth = builder.Tooth(rzf::eToothType::ePrepCopingTooth, number);
            builder.Margin(tooth, zr_test::Ring(CPoint3f(x, 0.0f, 0.0f), 1.999f, 15));
            unit = builder.Coping(tooth);
        } else {
            unit = builder.Pontic(builder.Tooth(rzf::eToothType::eRidgePonticTooth, number));
        }
        builder.Mesh(unit, dome);
        units.push_back(unit);
        return unit;
    }

    // A connector of the radius along x from the unit to the next one, 1.0 up.
    rzf::IConnector* Connect(std::size_t i, float radius = 1.5f)
    {
        rzf::ICoreUnit* a = units[i];
        rzf::ICoreUnit* b = units[i + 1];
        connectors.push_back(std::make_unique<rzf::IConnector>(a->GetTooth(), b->GetTooth()));
        rzf::IConnector* k = connectors.back().get();
        auto* mesh = new VUZ::CTriangulation(static_cast<VUZ::CParallelLinkListHeader<VUZ::CTriangulation>*>(nullptr));
        const float xa = rzd::GetMainMesh(a)->Extract.CentreOfMass().get_x();
        const float xb = rzd::GetMainMesh(b)->Extract.CentreOfMass().get_x();
        mesh->Create.Cylinder(CPoint3f(xa, 0.0f, 1.0f), CPoint3f(xb, 0.0f, 1.0f), radius, 0.07f);
        builder.Mesh(k, mesh);
        if (auto* c = dynamic_cast<rzf::ICoping*>(a))
            c->SetConnector(k);
        else
            dynamic_cast<rzf::IPontic*>(a)->SetConnector(k);
        k->SetStrength(-1.0f);
        return k;
    }

    static const rzd::CConStrengthMetaData& Data(const rzf::IConnector& k)
    {
        auto* d = dynamic_cast<rzd::CConStrengthMetaData*>(k.GetMetaData(rzf::eMetaDataType::eConStrengthData));
        EXPECT_NE(d, nullptr);
        return *d;
    }

    rzd::IDentalCore* core = nullptr;
    std::vector<rzf::ICoreUnit*> units;
    std::vector<std::unique_ptr<rzf::IConnector>> connectors;
};

TEST_F(StrengthCase, AFrameworkNotReadyIsRefusedUntouched)
{
    Unit(3, true, 0.0f);
    Unit(4, true, 8.0f);
    rzf::IConnector* k = Connect(0);
    for (int i = 0; i < 3; ++i) {
        Case().SetReadiness(i != 0, i != 1, i != 2);
        EXPECT_EQ(CodeOf([&] { core->ComputeConnectorStrength(); }), rzf::eXception::eInvalidFramework);
        EXPECT_FALSE(k->IsSpecificMetadataLoaded(rzf::eMetaDataType::eConStrengthData));
        EXPECT_EQ(k->GetStrength(), -1.0f);
    }
}

TEST_F(StrengthCase, CopingToCopingConnectorNeedsMoreThanTwoAcross)
{
    struct Row {
        float width, want;
    };
    const Row rows[] = {{2.4f, 0.0f}, {1.8f, 10.0f}, {2.0f, 10.0f}};
    Unit(3, true, 0.0f);
    Unit(4, true, 8.0f);
    for (const Row& r : rows) {
        connectors.clear();
        rzf::IConnector* k = Connect(0, r.width / 2.0f);
        EXPECT_TRUE(core->ComputeConnectorStrength());
        EXPECT_EQ(k->GetStrength(), r.want) << r.width;
        EXPECT_EQ(rzd::HasMinimumConnectorDiameter(*k), r.want == 0.0f) << r.width;
    }
}

TEST_F(StrengthCase, CantileverTakesLengthTimesHalfDepthOverSecondMomentAndLoad)
{
    Unit(3, true, 0.0f);
    Unit(4, false, 8.0f);
    rzf::IConnector* k = Connect(0);
    for (bool high : {false, true}) {
        Case().SetHighLoadTooth(4, high);
        ASSERT_TRUE(core->ComputeConnectorStrength());
        const rzd::CConStrengthMetaData& m = Data(*k);
        // Anchors at the facing points (the span starts at a coping): the coping's margin at x = 2,
        // the pontic's dome at the height of its centre.
        const float c = rzd::GetMainMesh(units[1])->Extract.CentreOfMass().get_z();
        const float facing = 8.0f - std::sqrt(4.0f - c * c);
        EXPECT_NEAR(m.Points[0].get_x(), 2.0f, 0.01f);
        EXPECT_NEAR(m.Points[3].get_x(), facing, 0.05f);
        EXPECT_EQ(m.Points[0].get_z(), 0.0f);
        EXPECT_NEAR(m.Values[0], facing - 2.0f, 0.05);
        EXPECT_GT(m.Values[1], 0.0);
        const double load = high ? 250.0 : 1000.0;
        EXPECT_NEAR(k->GetStrength(), m.Values[3] / m.Values[1] * (load / 900.0) * m.Values[0], 1e-4) << high;
    }
}

TEST_F(StrengthCase, ThreeUnitBridgeIsOneSpanLoadedAtItsPontic)
{
    Unit(3, true, 0.0f);
    Unit(4, false, 8.0f);
    Unit(5, true, 16.0f);
    rzf::IConnector* k1 = Connect(0);
    rzf::IConnector* k2 = Connect(1);
    ASSERT_TRUE(core->ComputeConnectorStrength());
    const rzd::CConStrengthMetaData& m1 = Data(*k1);
    const rzd::CConStrengthMetaData& m2 = Data(*k2);
    const double span = m1.Values[0] + m2.Values[0];
    double offset = 0.0;
    for (const auto* m : {&m1, &m2}) {
        auto dist = [](const CPoint3f& p, const CPoint3f& q) { return static_cast<double>((p - q).Mag()); };
        const double a = offset + dist(m->Points[1], m->Points[0]);
        const double b = offset + m->Values[0] - dist(m->Points[2], m->Points[3]);
        const double at = m1.Values[0];
        const double want = std::max(
            rzd::ComputeSpanStress(span, a, m->Values[2], m->Values[3], 1000.0, at, m->Values[1]),
            rzd::ComputeSpanStress(span, b, m->Values[2], m->Values[3], 1000.0, at, m->Values[1]));
        EXPECT_NEAR((m == &m1 ? k1 : k2)->GetStrength(), want, 1e-4);
        EXPECT_GT(want, 0.0);
        offset += m->Values[0];
    }
}

TEST_F(StrengthCase, ASpanStartingAtAPonticIsAnchoredAtTheMeshCentres)
{
    rzf::ICoreUnit* p = Unit(3, false, 0.0f);
    rzf::ICoreUnit* c = Unit(4, true, 8.0f);
    rzf::IConnector* k = Connect(0);
    ASSERT_TRUE(core->ComputeConnectorStrength());
    const rzd::CConStrengthMetaData& m = Data(*k);
    for (int i : {0, 3}) {
        CPoint3f centre = rzd::GetMainMesh(i == 0 ? p : c)->Extract.CentreOfMass();
        centre.set_z(0.0f);
        EXPECT_EQ(m.Points[i], centre) << i;
    }
    // A rerun reuses the record.
    ASSERT_TRUE(core->ComputeConnectorStrength());
    EXPECT_EQ(&Data(*k), &m);
}

} // namespace
