// The manager's own STL and container writers through the harness of faults every writer must
// survive (testing/write_faults.h): a full disc, a crash mid-write, two runs at once, a link.
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFiles.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/STLFile.h"
#include "dezida_scratch.h"
#include "testing/write_faults.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace dezida_write_faults_test {
namespace {

using namespace dezida_test;

// A grid of 60 by 60 quads, raised by the variant: 7,200 facets, 360 KB as STL.
G::CMesh Grid(int variant)
{
    G::CMesh mesh(0, 1000, 0, 1000, 0, 1000);
    constexpr int n = 61;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            mesh.AddVertex(CPoint3<float>(float(x), float(y), float(variant) + 0.01f * float((x * y) % 7)),
                           CVector3<float>(0, 0, 1));
    for (int y = 0; y + 1 < n; ++y)
        for (int x = 0; x + 1 < n; ++x) {
            const uint32_t a = uint32_t(y * n + x);
            mesh.AddTriangle(a, a + 1, a + n + 1, -1, -1, -1);
            mesh.AddTriangle(a, a + n + 1, a + n, -1, -1, -1);
        }
    return mesh;
}

// True when written; false only when the failure was told in the object's description.
bool Told(G::HRESULT hr, const CErrorImpl& object) { return hr >= 0 || object.GetEntries().empty(); }

TEST(DezidaWriteFaults, TheStlAndContainerWritersKeepTheOldFileWhole)
{
    const write_faults::Writer writers[] = {
        {"STL", "exported_0_7.stl",
         [](const std::string& path, int v) {
             G::CSTLFile stl;
             return Told(stl.Write(path.c_str(), Grid(v)), stl);
         }},
        {"container", "prep_7_0.vuv",
         [](const std::string& path, int v) {
             try {
                 Dezida::LabClient::API::SaveMeshToVUV(Grid(v), path);
                 return true;
             } catch (const std::runtime_error& e) {
                 return std::string(e.what()).empty(); // told in words
             }
         }},
    };
    for (const write_faults::Writer& w : writers)
        write_faults::CheckAll(w);
}

TEST(DezidaWriteFaults, AFullDiscNamesItsCause)
{
    write_faults::Folder dir("dezida_cause");
    const std::string path = dir / "exported_0_7.stl";
    const int status = write_faults::InChild([&] {
        write_faults::LimitFileSize(1000, true);
        G::CSTLFile stl;
        if (stl.Write(path.c_str(), Grid(0)) >= 0)
            return 1;
        const auto& entries = stl.GetEntries();
        return entries.size() == 2 && entries[0].message == "Failed to write the entire file." &&
                       entries[1].message.find("File too large") != std::string::npos
                   ? 0
                   : 2;
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(dir.Names(), std::vector<std::string>{});
}

} // namespace
} // namespace dezida_write_faults_test
