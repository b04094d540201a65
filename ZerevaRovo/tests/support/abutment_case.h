// Fixture of the custom-abutment tests: tooth 8 a custom wax abutment whose margin ring (radius
// 2.6 at z = 0, 100 points) lies around the foot of its wax model (a dome on a short cylinder,
// addin_test::MakeWaxModel) on the model element, with an axis file of one vector 6 long along +Z
// and an emergence length of 1.
#pragma once

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "ZerevaRovo/CustomAbutment.h"
#include "ZerevaRovo/ElementFiles.h"
#include "ZerevaRovo/tests/support/core_case.h"
#include "ZerevaRovo/tests/support/unit_meshes.h"

#include <string>
#include <vector>

namespace zr_test {

inline VUZ::CTriangulation* NewWaxModel()
{
    auto* mesh = new VUZ::CTriangulation(static_cast<addin_test::TriHeader*>(nullptr));
    addin_test::MakeWaxModel(*mesh);
    return mesh;
}

// An axis file holding one vector along +Z of the length (0: a point set and no vector).
inline bool WriteAxisFile(const std::string& path, float length)
{
    VUZ::CWMQParser parser;
    VUZ::CVector axis(VUZ::CPoint3f(0.0f, 0.0f, 0.0f), VUZ::CPoint3f(0.0f, 0.0f, 1.0f), length);
    const VUZ::CPoint3f at(1.0f, 2.0f, 3.0f);
    VUZ::CPointSet points(1, &at);
    if (length > 0.0f)
        parser.PushEnts(&axis);
    else
        parser.PushEnts(&points);
    return parser.ExportVUV(path.c_str(), VUZ::CWMQ_Encryption_Key());
}

// The margin points the element holds (none: empty).
inline std::vector<VUZ::CPoint3f> MarginOf(const rzf::IElement* margin)
{
    auto* data = dynamic_cast<const rzd::ISharedMargin*>(margin->GetMetaData(rzf::eMetaDataType::ePointFlagData));
    if (!data)
        return {};
    const rzf::PointArray<VUZ::CPoint3f> arr = data->GetPoints();
    return std::vector<VUZ::CPoint3f>(arr.data, arr.data + arr.count);
}

class WaxAbutmentCase : public CoreCase {
public:
    WaxAbutmentCase() : folder("cwa_")
    {
        EXPECT_TRUE(rzd::IDentalCore::InitCore());
        core = rzd::IDentalCore::GetDentalCore();
        c = builder.CustomWaxAbutment(8, Ring(VUZ::CPoint3f(), 2.6f, 100));
        builder.Mesh(c.model, NewWaxModel());
        axisPath = folder.At("axis.vuv");
        EXPECT_TRUE(WriteAxisFile(axisPath, 6.0f));
        c.axis->SetFilePath(axisPath.c_str());
        c.abutment->SetEmergenceLength(1.0f);
    }

    // The abutment's margin points replaced.
    void SetMargin(const std::vector<VUZ::CPoint3f>& points)
    {
        c.margin->AttachMetaData(NewMargin(points, VUZ::CPoint3f()));
    }
    VUZ::CTriangulation* Main() const { return rzd::GetMainMesh(c.abutment); }

    TestFolder folder;
    rzd::IDentalCore* core = nullptr;
    CaseBuilder::WaxAbutmentCase c{};
    std::string axisPath;
    rzd::CCustomAbutmentProcessor processor;
};

} // namespace zr_test
