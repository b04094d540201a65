/*
 * Gathers listed meshes into the bound target in two ways. The welded way feeds the list to a
 * parts collector, which then builds the target. The appending way copies raw blocks in stages: it
 * checks the list, fixes the old counts, settles which optional arrays survive, grows the target
 * once, then copies part after part while turning pointers into indices and back. The order
 * matters because the target may be one of its own sources and growing changes its counts. Derived
 * data is reset after the copying and before any rebuild of seams.
 */
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge.h"

#include "VUZ/Entities/Triangulation/Analyse/Triangulation_IndexInBlock.h"
#include "VUZ/Entities/Triangulation/Merge/RebuildConnectivity.h"
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge_Parts.h"
#include "VUZ/Entities/Triangulation/TriangleSlots.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <vector>

namespace VUZ {

using namespace tri_slots;

void CTriangulation_Merge::Basic(const CZPK_ObjectList<CTriangulation>& list) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Merge::Basic")
    CTriangulation_Merge_Parts parts;
    // A null from the list's cursor ends the walk, and the target is written only after the last
    // part was added.
    for (const CTriangulation* t = list.GetFirst(); t; t = list.GetNext())
        parts.Add(*t);
    parts.ConstructTriangulation(&m_triangulation);
    VUZ_FRAME_END
}

void CTriangulation_Merge::Ordered(const CZPK_ObjectList<CTriangulation>& list, bool rebuild) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Merge::Ordered")
    CTriangulation& target = m_triangulation;

    // A listed target takes part as it stood before the call: its first points and triangles keep
    // their slots while it grows, so they are read from there.
    std::vector<const CTriangulation*> parts;
    // Kept for the render type, which an initially empty target takes from the first listed mesh.
    const CTriangulation* first = nullptr;
    for (const CTriangulation* t = list.GetFirst(); t; t = list.GetNext()) {
        if (!first)
            first = t;
        // A per-point array shorter than the points fails here, before the target changes.
        const int n = t->GetNumPts();
        if (n > 0 && t->get_Error())
            (void)t->get_Error(n - 1);
        if (n > 0 && t->get_Ptx())
            (void)t->get_Ptx(n - 1);
        parts.push_back(t);
    }

    CHaltUpdate halt;
    // Both tables describe the old mesh, so they are emptied before the arrays grow.
    target.PtsToPts.Clear();
    target.PtsToTris.Clear();
    // The counts before growth are needed for a listed target, whose GetNumPts would later report
    // the enlarged size.
    const int P = target.GetNumPts();
    const int T = target.GetNumTris();
    // Summed in 64 bits so that the limit test below sees the true total; two parts of
    // 1,500,000,000 points would overflow an int.
    long long N = P, M = T;
    bool keepErr = target.get_Error() != nullptr;
    bool keepPtx = target.get_Ptx() != nullptr;
    for (const CTriangulation* t : parts) {
        N += t == &target ? P : t->GetNumPts();
        M += t == &target ? T : t->GetNumTris();
        keepErr = keepErr && t->get_Error();
        keepPtx = keepPtx && t->get_Ptx();
    }
    if (N > 0x7fffffff || M > 0x7fffffff)
        VUZ_THROW(ZPK_ALLOCATION_FAILURE, vuz_frame_name_);
    if (!keepErr && target.get_Error())
        target.FreeErr();
    if (!keepPtx && target.get_Ptx())
        target.FreePtx();
    // Every new point and triangle is written below; a throw leaves the rest as CheckSpace makes them.
    target.CheckSpaceForOverwrite(static_cast<int>(N), static_cast<int>(M));

    int p = P;
    int q = T;
    // Fetched after the growth, since that can move the arrays; the source pointers in the loop
    // are read late for the same reason.
    CPoint3f* pts = target.get_Pts();
    CTriangle* tris = target.get_Tris();
    // How far the new slots are filled; the handler passes both counts to ConstructFrom before
    // rethrowing.
    int pointsDone = P, trisDone = T;
    try {
        for (const CTriangulation* t : parts) {
            const bool self = t == &target;
            const int np = self ? P : t->GetNumPts();
            const int nt = self ? T : t->GetNumTris();
            const CPoint3f* spts = t->get_Pts();
            for (int i = 0; i < np; ++i) {
                pts[p + i].RawSet(spts[i]);
                if (keepErr)
                    target.get_Error()[p + i] = t->get_Error()[i];
                if (keepPtx)
                    target.get_Ptx()[p + i] = t->get_Ptx()[i];
            }
            pointsDone = p + np;
            const CTriangle* stris = t->get_Tris();
            const int spn = t->GetNumPts(), stn = t->GetNumTris();
            const auto pointAt = [t](const CPoint3f* c) { return t->Analyse.GetPointIndex(c); };
            const auto triAt = [t](const CTriangle* u) { return t->Analyse.GetTriangleIndex(u); };
            for (int i = 0; i < nt; ++i) {
                CTriangle& d = tris[q + i];
                // The whole triangle is copied first to carry its other data along; its six
                // pointers still refer to the source and are replaced below.
                d = stris[i];
                trisDone = q + i + 1;
                CPoint3f* dc[3];
                CTriangle* du[3];
                for (int k = 0; k < 3; ++k) {
                    // A pointer becomes an index in the source block and then a pointer at this
                    // part's offset. With P = 100 and a first part of 40 points, corner 5 of the
                    // second part becomes point 145. Null stays null, and neighbours stay inside
                    // their own part, so seams remain open.
                    const CPoint3f* c = Corner(stris[i], k);
                    dc[k] = c ? pts + p + detail::IndexInBlock(c, spts, spn, pointAt) : nullptr;
                    const CTriangle* u = Nbr(stris[i], k);
                    du[k] = u ? tris + q + detail::IndexInBlock(u, stris, stn, triAt) : nullptr;
                }
                d.RawSetPt1(dc[0]);
                d.RawSetPt2(dc[1]);
                d.RawSetPt3(dc[2]);
                d.set_t1(du[0]);
                d.set_t2(du[1]);
                d.set_t3(du[2]);
            }
            p += np;
            q += nt;
        }
    } catch (...) {
        target.ConstructFrom(pointsDone, trisDone);
        throw;
    }
    // Written without notices: the derived data starts over once.
    target.Cache.OnTrisModify();
    if (keepErr && !parts.empty())
        target.Cache.OnErrorsModify();

    // Works on the whole target, so the mesh's earlier open sides can be joined as well.
    if (rebuild) {
        CRebuildConnectivity rebuilder;
        rebuilder.RebuildConnectivity(&target);
    }
    if (P == 0 && first)
        target.SetRenderType(first->GetRenderType());
    VUZ_FRAME_END
}

// Goes through the list version, so the same rules hold: passing this mesh itself appends a second
// copy of it.
void CTriangulation_Merge::Ordered(CTriangulation& other, bool rebuild) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Merge::Ordered")
    CZPK_ObjectList<CTriangulation> list(0);
    list.Add(&other, OBJLIST_KEEP);
    Ordered(list, rebuild);
    VUZ_FRAME_END
}

} // namespace VUZ
