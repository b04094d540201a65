// The design core's partition-set file over outside bytes: an ASD point file loaded as the full
// wax-up's partition set of a two-tooth bridge, four points per tooth.
// Promise: no crash, hang or sanitizer finding; a refused file leaves every tooth's record as it
// was; a loaded file gives every tooth a four-point record holding the file's points.
#include "fuzz_support.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Support/General/Parsers/PointSetParser.h"
#include "ZerevaRovo/DentalCore.h"
#include "ZerevaRovo/MetaData.h"
#include "ZerevaRovo/PartitionSet.h"
#include "outside/design_element_model/CXception.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace {

namespace rzf = RuraraZuvoda::Framework;
namespace rzd = RuraraZuvoda::Dovezuze;

// Teeth 11 and 12, each with a record of four points at (7, 7, 7), under a full wax-up whose
// main mesh is a flat square; freed with the object.
struct Case {
    rzf::IFullWaxup* waxup = nullptr;
    rzf::ITooth* teeth[2] = {};
    // The order matters: the framework comes first because teeth and wax-up hang on it, and the
    // wax-up has its mesh before the core makes a partition set from it.
    explicit Case(const std::string& path)
    {
        rzf::IFramework::InitFramework(rzf::eBridgeFramework);
        rzf::IFramework* framework = rzf::IFramework::GetFramework();
        for (int k = 0; k < 2; ++k) {
            teeth[k] = framework->AddTooth(rzf::eToothType::eWaxPrepCopingTooth, 11 + k);
            rzf::PointArray<VUZ::CPoint3f> p;
            p.count = 4;
            p.data = new VUZ::CPoint3f[4];
            // The start value is the marker for the refusal check: a record that still reads (7,
            // 7, 7) was not touched.
            for (int i = 0; i < 4; ++i)
                p.data[i] = VUZ::CPoint3f(7.0f, 7.0f, 7.0f);
            teeth[k]->AttachMetaData(new rzd::CPartSetMetaData(p, true));
        }
        waxup = framework->SetFullWaxup(new rzf::IFullWaxup());
        auto* mesh = new VUZ::CTriangulation(static_cast<VUZ::CParallelLinkListHeader<VUZ::CTriangulation>*>(nullptr));
        const int n = 12;
        // For n = 12 this is 13 * 13 = 169 points and 288 triangles, two per cell.
        mesh->CheckSpace((n + 1) * (n + 1), 2 * n * n);
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i)
                mesh->set_Pts(j * (n + 1) + i, VUZ::CPoint3f(0.1f * i, 0.1f * j, 0.0f));
        int t = 0;
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                // Corners run round the cell; for the first one a = 0, b = 1, c = 14, d = 13. Both
                // triangles share the diagonal a-c and turn the same way.
                const int a = j * (n + 1) + i, b = a + 1, c = a + n + 2, d = a + n + 1;
                const int corners[2][3] = {{a, b, c}, {a, c, d}};
                for (const auto& tri : corners) {
                    for (int k = 0; k < 3; ++k)
                        mesh->get_Tris(t).set_pt(k, &mesh->get_Pts(tri[k]));
                    ++t;
                }
            }
        // Adjacency depends on the triangles, so it is computed once they are all set.
        mesh->Modify.ReComputeAdjacency();
        waxup->AttachMetaData(new rzd::CInterMainMeshData(mesh));
        rzd::IDentalCore::InitCore();
        rzd::IDentalCore::GetDentalCore()->CreatePartitionSet(waxup);
        // The path can be set only after CreatePartitionSet, since the set is fetched from the
        // wax-up.
        waxup->GetPartitionSet()->SetFilePath(path.c_str());
    }
    ~Case()
    {
        // Reverse of the constructor: the core goes before the framework it was set up on.
        rzd::IDentalCore::ReleaseDentalCore();
        rzf::IFramework::ReleaseFramework();
    }
    const VUZ::CPoint3f* Points(int k) const
    {
        // Looked up afresh on each call, so a record replaced by a load is the one seen. The cast
        // gives null for a missing record or one of another type, which the check below stops
        // before its count is read.
        auto* record = dynamic_cast<rzd::IPartSetMetaData*>(
            teeth[k]->GetMetaData(rzf::eMetaDataType::ePartitionSetData));
        vuz_fuzz::Require(record && record->GetPoints().count == 4, "every tooth keeps a four-point record");
        return record->GetPoints().data;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    vuz_fuzz::Quiet();
    const std::string path = std::string(vuz_fuzz::InputFile("partition_set", data, size)) + ".asd";
    // Dropping the last four characters gives back the scratch file's own name, which is moved to
    // the name with the extension.
    std::filesystem::rename(path.substr(0, path.size() - 4), path);
    VUZ::CPointSet file(static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr));
    {
        vuz_fuzz::Budget budget(size, 64);
        // The file is first read directly by the parser; the result is the reference that the
        // loaded records are compared with. Input refused here never reaches the core.
        if (vuz_fuzz::Refused([&] { VUZ::CPointSetParser().ReadASDFile(VUZ::CZPK_String(path.c_str()), &file); }))
            return 0;
    }
    // Built after the budget's scope has closed, so the model's own allocations do not count
    // against the input's allowance.
    Case c(path);
    try {
        if (vuz_fuzz::Refused([&] { rzd::IDentalCore::GetDentalCore()->LoadElement(c.waxup->GetPartitionSet()); }))
            return 0;
    } catch (const rzf::CXception&) {
        // Loading must be all or nothing: a failure at the second tooth may not leave the first
        // one changed.
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i < 4; ++i)
                vuz_fuzz::Require(c.Points(k)[i] == VUZ::CPoint3f(7.0f, 7.0f, 7.0f),
                                  "a refused file changes no record");
        return 0;
    }
    const VUZ::CPointSet_Section* head = file.GetHead();
    vuz_fuzz::Require(head && head->GetNumPts() >= 8, "a loaded file holds four points per tooth");
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 4; ++i) {
            // The file's points are taken in tooth order: point 2 of the second tooth (k = 1) is
            // file point 6.
            const VUZ::CPoint3f a = c.Points(k)[i], b = head->get_Pts(4 * k + i);
            // NaN is unequal even to itself, so plain equality would reject a NaN carried over
            // from the file; NaN in the same coordinate on both sides counts as a match.
            const bool same = (a == b) || (std::isnan(a.x) && std::isnan(b.x)) ||
                              (std::isnan(a.y) && std::isnan(b.y)) || (std::isnan(a.z) && std::isnan(b.z));
            vuz_fuzz::Require(same, "the records hold the file's points");
        }
    return 0;
}
