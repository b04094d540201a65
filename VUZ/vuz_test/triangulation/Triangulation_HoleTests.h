// What the hole-filling tests share: holes are made in a sphere by clearing the flags of a few
// triangles and copying only the flagged ones. Each test's work sphere is owned by its holder
// alone: deleted through it where the test is done with it, or by the holder when the test is left
// by an exception. The tests take its class W (a triangulation) as a parameter, so that the fact
// suite can count how often it is destroyed.
#pragma once

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

namespace triangulation_test {

// Clears the flag of the triangle and of its first and second neighbours.
inline void UnflagWithNeighbours(VUZ::CTriangle& tri)
{
    tri.set_flag(false);
    for (VUZ::CTriangle* n : {tri.get_t1(), tri.get_t2()})
        if (n)
            n->set_flag(false);
}

// A triangulation in no entity list and on no layer, without a name.
template <class W>
W* WorkTriangulation()
{
    return new W(VUZ::kFreeEntity);
}

// Six triangles left out of a sphere in three groups, and every small hole closed.
template <class W>
void FillSmallHoles()
{
    Working<W> work(WorkTriangulation<W>());
    Sphere5(*work);
    UnflagWithNeighbours(work->get_Tris(0));
    work->get_Tris(20).set_flag(false);
    if (VUZ::CTriangle* n = work->get_Tris(20).get_t1())
        n->set_flag(false);
    work->get_Tris(80).set_flag(false);
    {
        ModelEntity<CTriangulation> filled;
        ModelEntity<CTriangulation> holes;
        holes->SetName("Tris-Orig");
        filled->SetName("After-Hole-Fill");
        work->Extract.FlaggedTriangles(filled.Get());
        work->Extract.FlaggedTriangles(holes.Get());
        filled->SetRenderType(static_cast<VUZ::ERenderType>(4));
        holes->SetRenderType(static_cast<VUZ::ERenderType>(4));
        filled->Modify.FillSmallHoles(nullptr);
        Check(filled, refs::kFillSmallHoles, "FillSmallHoles_000", __LINE__);
    }
    work.DeleteEntity();
}

// A three-triangle hole widened by four layers, then closed by a fitted patch with and without
// smoothing of the join.
template <class W>
void FillHole()
{
    Working<W> work(WorkTriangulation<W>());
    Sphere5(*work);
    UnflagWithNeighbours(work->get_Tris(0));
    {
        ModelEntity<CTriangulation> before;
        before->SetName("Before-Hole-Fill");
        work->Extract.FlaggedTriangles(before.Get());
        VUZ::CZPK_Array<VUZ::CTriangulation_Extract::sOrderedEdge> edges;
        before->Extract.EdgePointsOrdered(&edges, false, nullptr, false);
        before->Modify.RemoveLayers(edges[0], 4, nullptr);
        // Each fill lists the loops of its own copy.
        auto fill = [&](CScopedEntity<CTriangulation>& copy, const char* name, bool smooth) {
            copy->SetName(name);
            copy->Copy(*before);
            edges.Reset();
            copy->Extract.EdgePointsOrdered(&edges, false, nullptr, false);
            copy->Modify.FillHole(edges[0], 4, 4, smooth);
        };
        ModelEntity<CTriangulation> plain;
        fill(plain, "After-Hole-Fill-No-Smoothing", false);
        ModelEntity<CTriangulation> smoothed;
        fill(smoothed, "After-Hole-Fill-Smoothing", true);
        for (CTriangulation* t : {before.Get(), plain.Get(), smoothed.Get()})
            t->SetRenderType(static_cast<VUZ::ERenderType>(4));
        const int line = __LINE__;
        Check(before, refs::kFillHoleWidened, "FillHole_000", line);
        Check(plain, refs::kFillHoleNoSmoothing, "FillHole_000", line);
        Check(smoothed, refs::kFillHoleSmoothing, "FillHole_000", line);
    }
    work.DeleteEntity();
}

} // namespace triangulation_test
