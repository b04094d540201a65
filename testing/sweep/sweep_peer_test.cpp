// The sweep's peer tool on small meshes written as STL files: each peer row holds on a cube with a
// hole, Fill Holes has nothing to do on a closed cube, and a mesh the peer's half-edge mesh cannot
// take, a row without a peer and a file that is no mesh are refused with the reason.
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "testing/beside_test.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct sMesh {
    std::vector<VUZ::CPoint3f> points;
    std::vector<int> corners;
};

// The unit cube, each side cut into n by n squares, outward; `hole` leaves out the middle square
// of the top, `fin` adds a triangle on an edge of the bottom that two faces share already.
sMesh Cube(int n, bool hole, bool fin)
{
    sMesh m;
    std::map<std::array<int, 3>, int> index;
    const auto at = [&](const std::array<int, 3>& q) {
        const auto it = index.emplace(q, static_cast<int>(m.points.size()));
        if (it.second)
            m.points.emplace_back(float(q[0]) / float(n), float(q[1]) / float(n), float(q[2]) / float(n));
        return it.first->second;
    };
    // A side: its corner and its two directions, whose cross product points out.
    const std::array<std::array<std::array<int, 3>, 3>, 6> sides{{
        {{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}},
        {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
        {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}},
        {{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}},
        {{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}}},
        {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    }};
    for (int s = 0; s < 6; ++s) {
        const auto& [o, u, v] = sides[s];
        const auto point = [&](int i, int j) {
            return at({n * o[0] + i * u[0] + j * v[0], n * o[1] + i * u[1] + j * v[1], n * o[2] + i * u[2] + j * v[2]});
        };
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                if (hole && s == 1 && i == n / 2 && j == n / 2)
                    continue;
                const int a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
                m.corners.insert(m.corners.end(), {a, b, c, a, c, d});
            }
    }
    if (fin) {
        const int a = at({0, 0, 0}), b = at({1, 0, 0});
        m.points.emplace_back(0.5f / float(n), 0.5f, -0.5f);
        m.corners.insert(m.corners.end(), {a, b, static_cast<int>(m.points.size()) - 1});
    }
    return m;
}

class SweepPeer : public ::testing::Test {
protected:
    ~SweepPeer() override { std::filesystem::remove_all(folder_); }

    std::string Write(const std::string& name, sMesh m)
    {
        VUZ::CTriangulation t(static_cast<VUZ::CParallelLinkListHeader<VUZ::CTriangulation>*>(nullptr));
        t.Create.FromPointsAndIndices(static_cast<int>(m.points.size()), static_cast<int>(m.corners.size() / 3),
                                      m.points.data(), m.corners.data());
        const std::string path = folder_ + "/" + name + ".stl";
        EXPECT_TRUE(VUZ::CTriangulationParser().WriteSTLFile(path.c_str(), t, name.c_str())) << path;
        return path;
    }

    // The tool's line for the row on the file: verdict and figure.
    static std::array<std::string, 2> Peer(const std::string& arguments)
    {
        const std::string command = suite_testing::BesideTest("sweep_peer") + " " + arguments + " 2>/dev/null";
        FILE* out = ::popen(command.c_str(), "r");
        std::string text;
        char buffer[512];
        while (out && std::fgets(buffer, sizeof buffer, out))
            text += buffer;
        if (out)
            ::pclose(out);
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        const std::size_t tab = text.find('\t');
        if (tab == std::string::npos)
            return {text, ""};
        return {text.substr(0, tab), text.substr(tab + 1)};
    }

    std::string folder_ = [] {
        std::string f = std::filesystem::temp_directory_path() / ("sweep_peer_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        return f;
    }();
};

TEST_F(SweepPeer, EveryPeerRowHoldsOnACubeWithAHole)
{
    const std::string cube = Write("holed", Cube(16, true, false));
    const std::array<std::string, 2> listed = Peer("--rows");
    std::vector<std::string> rows;
    for (std::size_t at = 0; at < listed[0].size();) {
        const std::size_t end = std::min(listed[0].find('\n', at), listed[0].size());
        rows.push_back(listed[0].substr(at, end - at));
        at = end + 1;
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"TrianglesModifySmoothAll:1", "TrianglesModifySmoothAll:10",
                                              "TrianglesModifyDecimate:50", "TrianglesModifyDecimate:90",
                                              "TrianglesModifyFillHoles"}));
    for (const std::string& row : rows) {
        const auto [verdict, figure] = Peer(row + " " + cube);
        EXPECT_EQ(verdict, "ok") << row << ": " << figure;
    }
    // The decimation leaves a tenth of the cube's 1538 points and says how far it moved.
    const std::string figure = Peer("TrianglesModifyDecimate:90 " + cube)[1];
    EXPECT_EQ(figure.rfind("154 vertices left, Hausdorff ", 0), 0u) << figure;
    // The fill closes the hole of four edges.
    EXPECT_EQ(Peer("TrianglesModifyFillHoles " + cube)[1].rfind("4 edges", 0), 0u);
}

TEST_F(SweepPeer, WhatThePeerCannotDoIsRefusedWithTheReason)
{
    const struct {
        const char* row;
        std::string file;
        const char* figure; // how the figure starts
    } cases[] = {
        {"TrianglesModifyFillHoles", Write("closed", Cube(4, false, false)), "no hole"},
        {"TrianglesModifyDecimate:50", Write("fin", Cube(4, true, true)), "its mesh takes 190 of 191 triangles"},
        {"TrianglesModifySmoothAll:1", Write("fin", Cube(4, true, true)), "its mesh takes 190 of 191 triangles"},
        {"TrianglesModifySubdivide", Write("plain", Cube(4, false, false)), "no peer for TrianglesModifySubdivide"},
        {"TrianglesModifySmoothAll:1", folder_ + "/missing.stl", "the corpus file cannot be read"},
    };
    for (const auto& c : cases) {
        const auto [verdict, figure] = Peer(std::string(c.row) + " " + c.file);
        EXPECT_EQ(verdict, "refused") << c.row << " on " << c.file << ": " << figure;
        EXPECT_EQ(figure.rfind(c.figure, 0), 0u) << c.row << " on " << c.file << ": " << figure;
    }
}

} // namespace
