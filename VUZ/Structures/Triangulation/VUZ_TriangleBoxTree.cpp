#include "VUZ/Structures/Triangulation/VUZ_TriangleBoxTree.h"

#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Structures/Triangulation/VUZ_Triangle.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace VUZ {

namespace {

constexpr int kLeafSize = 4;

bool HasCorners(const CTriangle& t) { return t.get_pt1() && t.get_pt2() && t.get_pt3(); }

// Squared distance from p to a box, zero inside.
inline double BoxSq(const float* lo, const float* hi, const CPoint3f& p)
{
    const float q[3] = {p.x, p.y, p.z};
    double sum = 0.0;
    for (int k = 0; k < 3; ++k) {
        double d = 0.0;
        if (q[k] < lo[k])
            d = static_cast<double>(lo[k]) - q[k];
        else if (q[k] > hi[k])
            d = static_cast<double>(q[k]) - hi[k];
        sum += d * d;
    }
    return sum;
}

} // namespace

CTriangleBoxTree::CTriangleBoxTree(const CTriangle* tris, int count) : m_tris(tris), m_count(count)
{
    std::vector<float> centres, boxes;
    centres.reserve(3 * static_cast<std::size_t>(std::max(count, 0)));
    boxes.reserve(6 * static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const CTriangle& t = tris[i];
        if (!HasCorners(t)) {
            for (int k = 0; k < 3; ++k)
                centres.push_back(0.0f);
            for (int k = 0; k < 6; ++k)
                boxes.push_back(0.0f);
            continue;
        }
        const CPoint3f* c[3] = {t.get_pt1(), t.get_pt2(), t.get_pt3()};
        float lo[3] = {c[0]->x, c[0]->y, c[0]->z}, hi[3] = {lo[0], lo[1], lo[2]};
        for (int j = 1; j < 3; ++j) {
            const float q[3] = {c[j]->x, c[j]->y, c[j]->z};
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], q[k]);
                hi[k] = std::max(hi[k], q[k]);
            }
        }
        // The measured foot is rounded to float and may stray a few units in the last place from
        // the triangle: the padding keeps a box never farther than what is measured inside it.
        float size = 0.0f;
        for (int k = 0; k < 3; ++k)
            size = std::max({size, std::fabs(lo[k]), std::fabs(hi[k])});
        const float pad = 16.0f * FLT_EPSILON * size + FLT_MIN;
        for (int k = 0; k < 3; ++k) {
            centres.push_back(0.5f * (lo[k] + hi[k]));
            boxes.push_back(lo[k] - pad);
        }
        for (int k = 0; k < 3; ++k)
            boxes.push_back(hi[k] + pad);
        m_order.push_back(i);
    }
    if (m_order.empty())
        return;
    m_nodes.reserve(2 * m_order.size() / kLeafSize + 2);
    Build(0, static_cast<int>(m_order.size()), centres, boxes);
}

int CTriangleBoxTree::Build(int begin, int end, std::vector<float>& centres, std::vector<float>& boxes)
{
    const int index = static_cast<int>(m_nodes.size());
    m_nodes.push_back(Node());
    Node node;
    float clo[3] = {FLT_MAX, FLT_MAX, FLT_MAX}, chi[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (int k = 0; k < 3; ++k) {
        node.lo[k] = FLT_MAX;
        node.hi[k] = -FLT_MAX;
    }
    for (int s = begin; s < end; ++s) {
        const std::size_t i = static_cast<std::size_t>(m_order[static_cast<std::size_t>(s)]);
        for (int k = 0; k < 3; ++k) {
            node.lo[k] = std::min(node.lo[k], boxes[6 * i + k]);
            node.hi[k] = std::max(node.hi[k], boxes[6 * i + 3 + k]);
            clo[k] = std::min(clo[k], centres[3 * i + k]);
            chi[k] = std::max(chi[k], centres[3 * i + k]);
        }
    }
    int axis = 0;
    for (int k = 1; k < 3; ++k)
        if (chi[k] - clo[k] > chi[axis] - clo[axis])
            axis = k;
    if (end - begin <= kLeafSize || !(chi[axis] > clo[axis])) {
        node.first = begin;
        node.count = end - begin;
        m_nodes[static_cast<std::size_t>(index)] = node;
        return index;
    }
    const int mid = begin + (end - begin) / 2;
    std::nth_element(m_order.begin() + begin, m_order.begin() + mid, m_order.begin() + end, [&](int a, int b) {
        return centres[3 * static_cast<std::size_t>(a) + axis] < centres[3 * static_cast<std::size_t>(b) + axis];
    });
    node.count = 0;
    Build(begin, mid, centres, boxes); // the first child follows its parent
    node.first = Build(mid, end, centres, boxes);
    m_nodes[static_cast<std::size_t>(index)] = node;
    return index;
}

int CTriangleBoxTree::FindNearest(const CPoint3f& p, double* sqDist, int hint) const
{
    int best = -1;
    double bestSq = HUGE_VAL;
    const auto measure = [&](int i) {
        const double d = CDistance::PointToTriangleSq(p, m_tris[i], nullptr, nullptr);
        if (d < bestSq || (d == bestSq && i < best)) {
            bestSq = d;
            best = i;
        }
    };
    if (hint >= 0 && hint < m_count && !m_nodes.empty() && HasCorners(m_tris[hint]))
        measure(hint);
    if (!m_nodes.empty()) {
        struct Entry {
            int node;
            double sq;
        };
        Entry stack[128];
        int top = 0;
        stack[top++] = {0, BoxSq(m_nodes[0].lo, m_nodes[0].hi, p)};
        while (top > 0) {
            const Entry e = stack[--top];
            // Equal distances stay in: a lower index may tie.
            if (e.sq > bestSq)
                continue;
            const Node& n = m_nodes[static_cast<std::size_t>(e.node)];
            if (n.count > 0) {
                for (int s = n.first; s < n.first + n.count; ++s)
                    measure(m_order[static_cast<std::size_t>(s)]);
                continue;
            }
            const int a = e.node + 1, b = n.first;
            const double da = BoxSq(m_nodes[static_cast<std::size_t>(a)].lo, m_nodes[static_cast<std::size_t>(a)].hi, p);
            const double db = BoxSq(m_nodes[static_cast<std::size_t>(b)].lo, m_nodes[static_cast<std::size_t>(b)].hi, p);
            // The nearer child is taken first, so it goes on the stack last.
            const Entry near = da <= db ? Entry{a, da} : Entry{b, db};
            const Entry far = da <= db ? Entry{b, db} : Entry{a, da};
            if (far.sq <= bestSq)
                stack[top++] = far;
            if (near.sq <= bestSq)
                stack[top++] = near;
        }
    }
    if (sqDist && best >= 0)
        *sqDist = bestSq;
    return best;
}

} // namespace VUZ
