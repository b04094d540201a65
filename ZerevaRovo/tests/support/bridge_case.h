// Fixture of the full wax-up tests: a three-unit bridge (teeth 11 and 13 waxed prep-coping teeth,
// 12 a waxed ridge pontic) over the generated bridge wax-up of three domes on a common base,
// in a case folder of the test's own. Each coping has its margin ring on its dome's wall, a flat
// base preparation and coping mesh at its centre; the pontic a flat mesh low under its dome and
// a pontic top for its wax surface. Partition records: hand-made boxes around each dome.
#pragma once

#include "testing/meshes/dental_fixtures.h"
#include "ZerevaRovo/MetaData.h"
#include "ZerevaRovo/PartitionSet.h"
#include "ZerevaRovo/tests/support/core_case.h"

#include <array>

namespace zr_test {

class BridgeCase : public CoreCase {
protected:
    static constexpr int32_t kTeeth[3] = {11, 12, 13};

    explicit BridgeCase(rzf::eDentalFrameworkType type = rzf::eBridgeFramework) : folder("zr_bridge_")
    {
        CaseBuilder::Reset();
        rzf::IFramework::InitFramework(type);
        rzf::DezidaOptions::InitDezidaOptions();
        builder.Folder(folder.path.string().c_str());
        for (int k = 0; k < 3; ++k) {
            const float cx = static_cast<float>(dental_test::BridgeDomeCentre(shape, k));
            if (k == 1) {
                rzf::ITooth* t = builder.Tooth(rzf::eToothType::eRidgeWaxPonticTooth, kTeeth[k]);
                pontic = builder.Pontic(t, rzf::eElementType::eWaxPonticOnRidge);
                builder.Mesh(pontic, CaseBuilder::MakeSquare(VUZ::CPoint3f(cx, 0.0f, 0.5f), 3.0f, 2));
                t->SetPonticTop(new rzf::IPonticTop(t));
                teeth[k] = t;
                continue;
            }
            rzf::ITooth* t = builder.Tooth(rzf::eToothType::eWaxPrepCopingTooth, kTeeth[k]);
            builder.Mesh(builder.Preparation(t), CaseBuilder::MakeSquare(VUZ::CPoint3f(cx, 0.0f, 1.0f), 2.0f, 2));
            builder.Preparation(t, rzf::eElementType::eWaxPrepOfTooth);
            rzf::IMarginLine* margin = builder.Margin(t, Ring(VUZ::CPoint3f(cx, 0.0f, 0.6f), 2.0f, 24));
            margin->SetDefined(true);
            builder.Mesh(builder.Coping(t, rzf::eElementType::eWaxCopingOnPrep),
                         CaseBuilder::MakeSquare(VUZ::CPoint3f(cx, 0.0f, 1.5f), 2.0f, 2));
            teeth[k] = t;
        }
        waxup = builder.FullWaxup();
        auto* mesh = new VUZ::CTriangulation(static_cast<VUZ::CParallelLinkListHeader<VUZ::CTriangulation>*>(nullptr));
        dental_test::MakeBridgeWaxUp(*mesh, shape);
        builder.Mesh(waxup, mesh);
        rzd::IDentalCore::InitCore();
        core = rzd::IDentalCore::GetDentalCore();
    }

    // A record of the box x0 .. x1 by the wax-up's width: plane A at x0 (towards the previous
    // unit), plane B at x1.
    static rzf::IMetaData* BoxRecord(float x0, float x1, bool locked = true, int count = 4)
    {
        return BoxRecordFor(x0, x1, locked, count);
    }

public:
    static rzf::IMetaData* BoxRecordFor(float x0, float x1, bool locked = true, int count = 4)
    {
        rzf::PointArray<VUZ::CPoint3f> p;
        p.count = count;
        p.data = new VUZ::CPoint3f[static_cast<std::size_t>(count)];
        const VUZ::CPoint3f corners[4] = {{x0, 3.5f, 3.0f}, {x1, 3.5f, 3.0f}, {x1, -3.5f, 3.0f}, {x0, -3.5f, 3.0f}};
        for (int i = 0; i < count; ++i)
            p.data[i] = corners[i % 4];
        return new rzd::CPartSetMetaData(p, locked);
    }

protected:
    // Every tooth its box, neighbours 0.2 apart about x = -2.6 and 2.6.
    void GiveBoxes()
    {
        teeth[0]->AttachMetaData(BoxRecord(-10.3f, -2.7f));
        teeth[1]->AttachMetaData(BoxRecord(-2.5f, 2.5f));
        teeth[2]->AttachMetaData(BoxRecord(2.7f, 10.3f));
    }
    rzd::CPartitionSet* Set() { return dynamic_cast<rzd::CPartitionSet*>(waxup->GetPartitionSet()); }

    dental_test::BridgeShape shape;
    TestFolder folder;
    std::array<rzf::ITooth*, 3> teeth{};
    rzf::IPontic* pontic = nullptr;
    rzf::IFullWaxup* waxup = nullptr;
    rzd::IDentalCore* core = nullptr;
};

} // namespace zr_test
