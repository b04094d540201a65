// Rigid registration of the mesh onto another mesh, and the peeling of triangle layers along an
// edge loop.
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge_Parts.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_RangeTests.h"
#include "VUZ/Types/VUZ_Matrix4.h"

#include <vector>

namespace VUZ {

// Iterative closest-fit: each round measures a working copy of the vertices against the target,
// fits a rigid motion to it and applies that motion to the copy and the mesh alike. There is no
// convergence test, so all num_iters rounds run; with 0 rounds the mesh stays put and transform
// comes back as the identity.
void CTriangulation_Modify::RegisterToTriangulation(CTriangulation* pTrisToRegisterTo, int num_iters,
                                                    CMatrix4& transform, float max_registration_tol) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Modify::RegisterToTriangulation";
    VUZ_FRAME_BEGIN(kFunc)
    if (!pTrisToRegisterTo)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "pTrisToRegisterTo", "Null Pointer");
    const int minIters = 0, maxIters = 1000000000;
    if (!IsInRange(&num_iters, &minIters, &maxIters))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "num_iters", "Parameter out of range");
    const float minTol = 0.0f, maxTol = 1e9f;
    if (!IsBetween(&max_registration_tol, &minTol, &maxTol))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "max_registration_tol", "Parameter out of range");

    transform = CMatrix4();
    CPointSet work(kFreeEntity);
    m_triangulation.Extract.Vertices(&work);
    const int n = work.GetNumPts();
    // A tolerance of 0 turns the rejection of far points off, so the statuses are needed only for
    // other values.
    if (max_registration_tol != 0.0f)
        CPointSet_Analyse::CheckSpaceKeepingFlags(work, PTS_DATA_PTS | PTS_DATA_STA);
    for (int it = 0; it < num_iters; ++it) {
        // The statuses are cleared first: a flagged point would measure itself and take part.
        if (max_registration_tol != 0.0f)
            for (int g = 0; g < n; ++g)
                work.set_Sta(g, 0);
        work.Analyse.ErrorFromTriangulation(*pTrisToRegisterTo);
        // Points further off than the tolerance sit out this round's fit only: at 0.5 an error of
        // 0.7 is left out and one of exactly 0.5 still counts. A point left out now can rejoin
        // once the mesh has moved closer.
        if (max_registration_tol != 0.0f)
            for (int g = 0; g < n; ++g)
                if (work.get_Err(g) > max_registration_tol)
                    work.set_Sta(g, 1);
        // A failed fit moves nothing: the identity, not the last round's fit again.
        CMatrix4 fit;
        if (!work.Analyse.ComputeTransformationMatrix(&fit, 1e9))
            fit = CMatrix4();
        // The copy and the mesh must take the same fit, since the copy is extracted just once and
        // the next round measures it in place of the mesh.
        work.Transform(fit);
        m_triangulation.Transform(fit);
        transform *= fit;
    }
    VUZ_FRAME_END
}

// Peels off the triangles that touch the loop, then those touching their points, and so on, by
// growing a set of points and rebuilding the mesh from the triangles clear of it.
void CTriangulation_Modify::RemoveLayers(const CTriangulation_Extract::sOrderedEdge& loop, int layers,
                                         CTriangulation* pRemovedTris) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::RemoveLayers")
    CTriangulation& tri = m_triangulation;
    CZPK_Array<int> ring;
    for (int i = 0; i < loop.ptIndices.Count(); ++i)
        ring.PushBack(loop.ptIndices[i]);
    // Touching the loop's own points already gives the first layer, so 3 layers grow the ring by
    // 2; any value below 2 still peels one.
    if (layers > 1)
        tri.Extract.NeighborPointIndices(layers - 1, ring);

    const int nt = tri.GetNumTris();
    // One mark per triangle, because a triangle with two corners in the ring is met twice but must
    // be sorted once.
    std::vector<char> marked(static_cast<std::size_t>(nt), 0);
    const CTriangle* first = tri.get_Tris();
    for (int i = 0; i < ring.Count(); ++i) {
        const CPtsToTris_Element& row = tri.PtsToTris[ring[i]];
        for (int k = 0; k < row.Count(); ++k)
            marked[static_cast<std::size_t>(row[k] - first)] = 1;
    }

    CTriangulation_Merge_Parts kept, removed;
    const CTriangle* tris = tri.get_Tris();
    for (int i = 0; i < nt; ++i) {
        // An unflagged triangle joins neither set, so it too is gone from the rebuilt mesh.
        if (!tris[i].get_flag())
            continue;
        if (!marked[static_cast<std::size_t>(i)])
            kept.Add(tris[i]);
        else if (pRemovedTris)
            removed.Add(tris[i]);
    }
    // Only now may the mesh be emptied: the loop above reads its triangle array.
    tri.Reset();
    kept.ConstructTriangulation(&tri);
    if (pRemovedTris)
        removed.ConstructTriangulation(pRemovedTris);
    VUZ_FRAME_END
}

} // namespace VUZ
