// The half-edge mesh built from outside points and triangles (CTriMesh::ScratchPopulate), then a
// sequence of mesh operations chosen by the input.
// Input: point count, triangle count and a coordinate mode (one byte each), the coordinates (small
// grid steps or raw floats), three point indices per triangle (one byte each), then operations of
// two bytes (which, parameter).
// Promise: no crash or hang; no standard exception leaves the library; after every operation the
// pools' counts are what a walk of them finds; the mesh converts to a triangulation of its counts.
#include "fuzz_support.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using VUZ::CTriMesh;

struct Reader {
    const uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool More() const { return at < size; }
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    float Float()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(Byte()) << (8 * i);
        float f;
        std::memcpy(&f, &v, 4);
        return f;
    }
};

template <class T>
int Walked(VUZ::CSingleObjects<T>& pool)
{
    int n = 0;
    VUZ::CSingleObjects_Iterator<T> it(&pool);
    for (T* e = it.First(); e; e = it.Next())
        ++n;
    return n;
}

void CheckPools(CTriMesh& m)
{
    vuz_fuzz::Require(m.GetNumVertices() == Walked(m.GetVertexPool()) && m.GetNumPoints() == Walked(m.GetPointPool()) &&
                          m.GetNumFaces() == Walked(m.GetFacePool()) &&
                          m.GetNumHalfEdges() == Walked(m.GetHalfEdgePool()),
                      "pool counts equal what a walk finds");
}

// Lengths in the mesh's own scale, so that a length parameter never asks for millions of splits.
float Scale(CTriMesh& m)
{
    const VUZ::CPoint3f lo = m.GetMin(), hi = m.GetMax();
    const double d = std::sqrt(double(hi.x - lo.x) * (hi.x - lo.x) + double(hi.y - lo.y) * (hi.y - lo.y) +
                               double(hi.z - lo.z) * (hi.z - lo.z));
    return std::isfinite(d) && d > 1e-3 && d < 1e6 ? static_cast<float>(d) : 0.0f;
}

void Operate(CTriMesh& m, uint8_t which, uint8_t p)
{
    switch (which % 14) {
    case 0: m.Decimation(1.0f + 98.0f * p / 255.0f); break;
    case 1:
        m.Smooth(1 + p % 3, (p & 4) != 0, (p & 8) ? CTriMesh::SMOOTH_FACE_CENTRES : CTriMesh::SMOOTH_NEIGHBOUR_MEAN);
        break;
    case 2: m.Densimation(1.0f + 2.0f * p); break;
    case 3: m.SplitAllEdges((p & 1) != 0, (1 + p % 254) / 256.0f); break;
    case 4: m.PerformAllEdgeFlips(); break;
    case 5: {
        // The remeshing smooths the whole mesh after every fifty edges, so its cost is the square
        // of the mesh: it runs on small meshes only, with target lengths that keep them small.
        const float s = Scale(m);
        if (s > 0.0f && m.GetNumFaces() <= 256)
            m.EdgeBreaker2D(s * (0.15f + p / 512.0f), s * 0.01f * (p % 4), (p & 1) != 0);
        break;
    }
    case 6: m.EdgeCollapse2D(Scale(m) * p / 1024.0f, (p & 1) != 0); break;
    case 7: {
        auto t = std::make_unique<VUZ::CTriangulation>(
            static_cast<VUZ::CParallelLinkListHeader<VUZ::CTriangulation>*>(nullptr));
        m.ConvertTo(t.get());
        vuz_fuzz::Require(t->GetNumPts() == m.GetNumVertices() && t->GetNumTris() == m.GetNumFaces(),
                          "the triangulation has the mesh's counts");
        m.ConvertFrom(t.get());
        break;
    }
    case 8: {
        CTriMesh copy(static_cast<VUZ::CParallelLinkListHeader<CTriMesh>*>(nullptr));
        copy.Copy(&m);
        CheckPools(copy);
        break;
    }
    case 9:
        (void)m.IsMeshnetSane();
        (void)m.IsMeshSinglyConnected();
        (void)m.ComputeNumOpenEdges();
        (void)m.ComputeTotalNumEdgePairs();
        (void)m.GetSurfaceArea();
        (void)m.GetCRC();
        (void)m.GetCenMass();
        break;
    case 10: {
        VUZ::CPointSet ps(static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr));
        switch (p % 4) {
        case 0: m.ExtractPointSet(&ps); break;
        case 1: m.ExtractOpenEdgePoints(&ps); break;
        case 2: m.ExtractEdges(&ps); break;
        default: m.ExtractOrderedEdges(&ps); break;
        }
        break;
    }
    case 11:
        m.MarkBoundaryEdgesAndVertices();
        m.ResetVertexFlags();
        m.ResetEdgeFlags();
        break;
    case 12:
        if (p & 1)
            m.MirrorX();
        m.Translate(p / 16.0, -1.0, 0.5);
        m.Scale(1.0 + p / 128.0, 1.0, 0.5 + p / 256.0);
        break;
    default: m.UpdateTriangles(); break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    vuz_fuzz::Quiet();
    Reader r{data, size};
    const int numPts = 1 + r.Byte() % 64;
    const int numTris = 1 + r.Byte() % 128;
    const bool raw = (r.Byte() & 1) != 0;
    std::vector<float> xyz(static_cast<std::size_t>(3 * numPts));
    for (float& v : xyz)
        v = raw ? r.Float() : static_cast<float>(static_cast<int8_t>(r.Byte())) / 8.0f;
    std::vector<int32_t> tris(static_cast<std::size_t>(3 * numTris));
    for (int32_t& i : tris)
        i = r.Byte() % numPts;

    CTriMesh m(static_cast<VUZ::CParallelLinkListHeader<CTriMesh>*>(nullptr));
    if (!m.ScratchPopulate(xyz.data(), numPts, tris.data(), numTris))
        return 0;
    CheckPools(m);
    for (int ops = 0; ops < 8 && r.More(); ++ops) {
        const uint8_t which = r.Byte(), p = r.Byte();
        // VUZ_FUZZ_TRACE=1 lists the operations when an input is replayed.
        if (std::getenv("VUZ_FUZZ_TRACE"))
            std::fprintf(stderr, "operation %d (%d), parameter %d on %d faces\n", which % 14, which, p,
                         m.GetNumFaces());
        (void)vuz_fuzz::Refused([&] { Operate(m, which, p); });
        CheckPools(m);
    }
    return 0;
}
