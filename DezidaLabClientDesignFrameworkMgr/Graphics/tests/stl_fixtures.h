// Binary STL bytes for the STL tests: records of given facets, and the twelve facets of a box.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/Graphics/Primitives.h"
#include "dezida_scratch.h"

#include <cstring>
#include <string>
#include <vector>

namespace stl_fixtures {

struct Facet {
    CPoint3<float> a, b, c;
};

inline std::string StlBytes(const std::vector<Facet>& facets, CVector3<float> normal = {0, 0, 1})
{
    std::string s(84, '\0');
    dezida_test::PutU32At(s, 80, uint32_t(facets.size()));
    for (const Facet& f : facets) {
        char rec[50] = {};
        std::memcpy(rec, &normal, 12);
        std::memcpy(rec + 12, &f.a, 12);
        std::memcpy(rec + 24, &f.b, 12);
        std::memcpy(rec + 36, &f.c, 12);
        s.append(rec, 50);
    }
    return s;
}

// The twelve triangles of an axis-aligned box with a corner at the origin.
inline std::vector<Facet> Box(float x, float y, float z)
{
    auto P = [&](int i) { return CPoint3<float>(i & 1 ? x : 0, i & 2 ? y : 0, i & 4 ? z : 0); };
    const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    std::vector<Facet> out;
    for (const auto& q : quads) {
        out.push_back({P(q[0]), P(q[1]), P(q[2])});
        out.push_back({P(q[0]), P(q[2]), P(q[3])});
    }
    return out;
}

} // namespace stl_fixtures
