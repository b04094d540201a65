// Fixture of the design core's tests: a fresh case (framework and options) whose elements take
// their main meshes and margin points as the core's own meta data, and no core left behind.
#pragma once

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "ZerevaRovo/DentalCore.h"
#include "ZerevaRovo/MetaData.h"
#include "outside/design_element_model/CXception.h"
#include "outside/design_element_model/testing/CaseBuilder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zr_test {

namespace rzf = RuraraZuvoda::Framework;
namespace rzd = RuraraZuvoda::Dovezuze;
using CaseBuilder = RuraraZuvoda::Framework::testing::CaseBuilder;

inline rzf::IMetaData* NewMainMesh(VUZ::CTriangulation* mesh) { return new rzd::CInterMainMeshData(mesh); }

inline rzf::IMetaData* NewMargin(const std::vector<VUZ::CPoint3f>& points, VUZ::CPoint3f reference)
{
    rzf::PointArray<VUZ::CPoint3f> arr;
    arr.count = static_cast<int32_t>(points.size());
    arr.data = new VUZ::CPoint3f[points.size()];
    for (std::size_t i = 0; i < points.size(); ++i)
        arr.data[i] = points[i];
    return new rzd::CMarginLineMetaData(arr, reference);
}

class CoreCase : public ::testing::Test {
protected:
    CoreCase() { CaseBuilder::SetHooks(NewMainMesh, NewMargin); }
    ~CoreCase() override { rzd::IDentalCore::ReleaseDentalCore(); }

    rzf::IFramework& Case() { return builder.Framework(); }

    CaseBuilder builder;
};

// A folder of the running test's own under the system's temporary folder: emptied when made,
// removed at the end.
struct TestFolder {
    explicit TestFolder(const char* prefix)
        : path(std::filesystem::temp_directory_path() /
               (prefix + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TestFolder() { std::filesystem::remove_all(path); }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    std::string At(const char* name) const { return (path / name).string(); }

    std::filesystem::path path;
};

// The element-model code a call fails with; -1 when it does not fail that way.
inline int CodeOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const rzf::CXception& e) {
        return e.GetCode().ToInt();
    }
    return -1;
}

// A ring of n points of the radius about the centre, at its height.
inline std::vector<VUZ::CPoint3f> Ring(VUZ::CPoint3f centre, float radius, int n = 8)
{
    std::vector<VUZ::CPoint3f> pts;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * 3.14159265358979 * i / n;
        pts.emplace_back(centre.get_x() + radius * static_cast<float>(std::cos(a)),
                         centre.get_y() + radius * static_cast<float>(std::sin(a)), centre.get_z());
    }
    return pts;
}

// The names most of the core's test files take, by `using namespace zr_test::core_names;` in the
// file's own namespace.
namespace core_names {
namespace rzf = RuraraZuvoda::Framework;
namespace rzd = RuraraZuvoda::Dovezuze;
using VUZ::CPoint3f;
using VUZ::CPointSet;
using VUZ::CTriangulation;
using zr_test::CaseBuilder;
using zr_test::CodeOf;
using X = RuraraZuvoda::Framework::eXception;
} // namespace core_names

} // namespace zr_test
