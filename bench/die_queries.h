// Query points about the sample die for the nearest-point and point-to-mesh benchmarks: near the
// surface (within 0.5% of the box diagonal of a vertex), uniform in the bounding box, and beyond
// it (uniform in the box grown by a diagonal on every side, outside the box). The same points every
// run; a digest of answers to pin them.
#pragma once

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace bench_die {

enum class EQueries { kNear = 0, kBox = 1, kBeyond = 2 };

inline const char* QueryName(EQueries kind)
{
    return kind == EQueries::kNear ? "near" : (kind == EQueries::kBox ? "box" : "beyond");
}

inline std::vector<VUZ::CPoint3f> DieQueries(const VUZ::CTriangulation& die, EQueries kind, int count)
{
    const int n = die.GetNumPts();
    const VUZ::CPoint3f* p = die.get_Pts();
    float lo[3] = {p[0].x, p[0].y, p[0].z}, hi[3] = {lo[0], lo[1], lo[2]};
    for (int i = 1; i < n; ++i) {
        const float v[3] = {p[i].x, p[i].y, p[i].z};
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], v[k]);
            hi[k] = std::max(hi[k], v[k]);
        }
    }
    const float diag = std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                                 (hi[2] - lo[2]) * (hi[2] - lo[2]));
    std::mt19937 gen(17u + static_cast<unsigned>(kind));
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f), t(0.0f, 1.0f);
    std::uniform_int_distribution<int> vertex(0, n - 1);
    std::vector<VUZ::CPoint3f> q;
    q.reserve(static_cast<std::size_t>(count));
    while (static_cast<int>(q.size()) < count) {
        float v[3];
        if (kind == EQueries::kNear) {
            // A direction and length inside the ball of 0.5% of the diagonal.
            float d[3] = {unit(gen), unit(gen), unit(gen)};
            if (d[0] * d[0] + d[1] * d[1] + d[2] * d[2] > 1.0f)
                continue;
            const VUZ::CPoint3f& c = p[vertex(gen)];
            const float r = 0.005f * diag;
            v[0] = c.x + r * d[0];
            v[1] = c.y + r * d[1];
            v[2] = c.z + r * d[2];
        } else {
            const float grow = kind == EQueries::kBox ? 0.0f : diag;
            bool inside = true;
            for (int k = 0; k < 3; ++k) {
                v[k] = lo[k] - grow + t(gen) * (hi[k] - lo[k] + 2 * grow);
                inside = inside && v[k] >= lo[k] && v[k] <= hi[k];
            }
            if (kind == EQueries::kBeyond && inside)
                continue;
        }
        q.emplace_back(v[0], v[1], v[2]);
    }
    return q;
}

// 64-bit FNV-1a over the bytes of the answers.
template <class T>
uint64_t AnswerDigest(const std::vector<T>& answers)
{
    uint64_t h = 14695981039346656037ull;
    for (const T& a : answers) {
        unsigned char b[sizeof(T)];
        std::memcpy(b, &a, sizeof(T));
        for (unsigned char c : b)
            h = (h ^ c) * 1099511628211ull;
    }
    return h;
}

} // namespace bench_die
