// The copy of the flagged triangles of a mesh, and of the triangles of each status.
#include "VUZ/Entities/Triangulation/Extract/Triangulation_Extract.h"
#include "VUZ/Entities/Triangulation/Extract/TrianglesByStatus.h"

#include "VUZ/Entities/Triangulation/Analyse/Triangulation_IndexInBlock.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <algorithm>

#include <typeinfo>
#include <vector>

namespace VUZ {

namespace {

// The new numbers of the listed triangles (ascending indices) and of the points they use, in
// their order, in newTri and newPoint; the points used, in order, are returned. A corner outside
// the mesh throws here.
std::vector<int> NumberParts(const CTriangulation& src, const std::vector<int>& list, std::vector<int>& newTri,
                             std::vector<int>& newPoint)
{
    const int np = src.GetNumPts();
    const CTriangle* tris = src.get_Tris();
    const CPoint3f* spts = src.get_Pts();
    const int nF = static_cast<int>(list.size());
    for (int j = 0; j < nF; ++j)
        newTri[static_cast<std::size_t>(list[static_cast<std::size_t>(j)])] = j;
    const auto pointAt = [&src](const CPoint3f* p) { return src.Analyse.GetPointIndex(p); };
    std::vector<int> oldPoint;
    oldPoint.reserve(list.size());
    for (const int i : list)
        for (const CPoint3f* p : {tris[i].get_pt1(), tris[i].get_pt2(), tris[i].get_pt3()}) {
            int& n = newPoint[static_cast<std::size_t>(detail::IndexInBlock(p, spts, np, pointAt))];
            if (n < 0) {
                n = 0;
                oldPoint.push_back(static_cast<int>(p - spts));
            }
        }
    // The points keep their order: a few are sorted, many are read off the whole array.
    if (oldPoint.size() * 16 < static_cast<std::size_t>(np)) {
        std::sort(oldPoint.begin(), oldPoint.end());
    } else {
        oldPoint.clear();
        for (int i = 0; i < np; ++i)
            if (newPoint[static_cast<std::size_t>(i)] >= 0)
                oldPoint.push_back(i);
    }
    const int nP = static_cast<int>(oldPoint.size());
    for (int j = 0; j < nP; ++j)
        newPoint[static_cast<std::size_t>(oldPoint[static_cast<std::size_t>(j)])] = j;
    return oldPoint;
}

// d becomes t flagged, of the status when it is not negative, with its corners and its links to
// listed triangles renumbered from spts and stris (nt records) into dpts and dtris.
template <class TriAt>
void RenumberedCopy(CTriangle& d, const CTriangle& t, int status, CPoint3f* dpts, const CPoint3f* spts,
                    CTriangle* dtris, const CTriangle* stris, int nt, const TriAt& triAt,
                    const std::vector<int>& newTri, const std::vector<int>& newPoint)
{
    d = t;
    d.set_flag(true);
    if (status >= 0)
        d.set_status(status);
    d.RawSetPt1(dpts + newPoint[static_cast<std::size_t>(t.get_pt1() - spts)]);
    d.RawSetPt2(dpts + newPoint[static_cast<std::size_t>(t.get_pt2() - spts)]);
    d.RawSetPt3(dpts + newPoint[static_cast<std::size_t>(t.get_pt3() - spts)]);
    const CTriangle* nbrs[3] = {t.get_t1(), t.get_t2(), t.get_t3()};
    CTriangle* to[3];
    for (int k = 0; k < 3; ++k) {
        const int n = nbrs[k] ? newTri[static_cast<std::size_t>(detail::IndexInBlock(nbrs[k], stris, nt, triAt))] : -1;
        to[k] = n >= 0 ? dtris + n : nullptr;
    }
    d.set_t1(to[0]);
    d.set_t2(to[1]);
    d.set_t3(to[2]);
}

// Copies the listed triangles (ascending indices) of src into dst, another mesh, as the flagged
// copy does: the points they use in their order, links between listed triangles only; the copies
// flagged and, when status is not negative, of that status. newTri and newPoint are -1
// throughout on entry and again on return.
void CopyTriangles(const CTriangulation& src, const std::vector<int>& list, int status, CTriangulation& dst,
                   std::vector<int>& newTri, std::vector<int>& newPoint)
{
    const CTriangle* tris = src.get_Tris();
    const CPoint3f* spts = src.get_Pts();
    const int nt = src.GetNumTris();
    const auto triAt = [&src](const CTriangle* t) { return src.Analyse.GetTriangleIndex(t); };
    const std::vector<int> oldPoint = NumberParts(src, list, newTri, newPoint);
    const int nF = static_cast<int>(list.size());
    const int nP = static_cast<int>(oldPoint.size());

    const bool hasPtx = src.get_Ptx() != nullptr;
    const bool hasErr = src.get_Error() != nullptr;
    const ERenderType renderType = src.GetRenderType();
    dst.Reset();
    // The part takes its own counts, not the growth step: a segmentation into many small parts
    // (a curvature split of a fine scan) would hold a block of spare room for each.
    const CExactGrowth exact(dst);
    // Every point and triangle is written below; a throw leaves the rest as CheckSpace makes them.
    dst.CheckSpaceForOverwrite(nP, nF);
    int pointsDone = 0, trisDone = 0;
    try {
        if (hasPtx)
            dst.AllocPtx();
        if (hasErr)
            dst.AllocErr();
        CPoint3f* dpts = dst.get_Pts();
        for (int j = 0; j < nP; ++j) {
            const int i = oldPoint[static_cast<std::size_t>(j)];
            dpts[j].RawSet(spts[i]);
            if (hasPtx)
                dst.get_Ptx()[j] = src.get_Ptx()[i];
            if (hasErr)
                dst.get_Error()[j] = src.get_Error()[i];
        }
        pointsDone = nP;
        CTriangle* dtris = dst.get_Tris();
        for (int j = 0; j < nF; ++j) {
            trisDone = j + 1; // the record is assigned before anything in it can throw
            RenumberedCopy(dtris[j], tris[list[static_cast<std::size_t>(j)]], status, dpts, spts, dtris, tris, nt,
                           triAt, newTri, newPoint);
        }
    } catch (...) {
        dst.ConstructFrom(pointsDone, trisDone);
        throw;
    }
    dst.Cache.OnTrisModify();
    if (hasErr)
        dst.Cache.OnErrorsModify();
    dst.SetRenderType(renderType);
    for (const int i : list)
        newTri[static_cast<std::size_t>(i)] = -1;
    for (const int i : oldPoint)
        newPoint[static_cast<std::size_t>(i)] = -1;
}

// As CopyTriangles, with the triangles and points laid out in src's own arrays, front to back
// (each moves to a slot no later than its own), and those arrays handed to dst; src is left
// empty. Every reference is checked before anything changes.
void MoveTriangles(CTriangulation& src, const std::vector<int>& list, int status, CTriangulation& dst,
                   std::vector<int>& newTri, std::vector<int>& newPoint)
{
    CTriangle* tris = src.get_Tris();
    CPoint3f* pts = src.get_Pts();
    const int nt = src.GetNumTris();
    const auto triAt = [&src](const CTriangle* t) { return src.Analyse.GetTriangleIndex(t); };
    const std::vector<int> oldPoint = NumberParts(src, list, newTri, newPoint);
    for (const int i : list)
        for (const CTriangle* n : {tris[i].get_t1(), tris[i].get_t2(), tris[i].get_t3()})
            if (n)
                (void)detail::IndexInBlock(n, tris, nt, triAt);
    const int nF = static_cast<int>(list.size());
    const int nP = static_cast<int>(oldPoint.size());
    const ERenderType renderType = src.GetRenderType();
    CPointEx* ptx = src.get_Ptx();
    double* err = src.get_Error();
    for (int j = 0; j < nP; ++j) {
        const int i = oldPoint[static_cast<std::size_t>(j)];
        if (i == j)
            continue;
        pts[j].RawSet(pts[i]);
        if (ptx)
            ptx[j] = ptx[i];
        if (err)
            err[j] = err[i];
    }
    for (int j = 0; j < nF; ++j) {
        const CTriangle t = tris[list[static_cast<std::size_t>(j)]]; // its slot may be the one written
        RenumberedCopy(tris[j], t, status, pts, pts, tris, tris, nt, triAt, newTri, newPoint);
    }
    for (const int i : list)
        newTri[static_cast<std::size_t>(i)] = -1;
    for (const int i : oldPoint)
        newPoint[static_cast<std::size_t>(i)] = -1;
    src.CheckSpace(nP, nF);
    dst.Reset();
    dst.SwapMesh(src);
    dst.Cache.OnTrisModify();
    if (err)
        dst.Cache.OnErrorsModify();
    dst.SetRenderType(renderType);
}

} // namespace

namespace {

// Member list r becomes the copy of status r.
// With usedUp (src itself), the largest member (the first of equal ones) is moved out of it last.
void ExtractMembers(const CTriangulation& src, std::vector<std::vector<int>>& members,
                    CZPK_ObjectList<CTriangulation>* list, const char* function, CTriangulation* usedUp = nullptr)
{
    if (!list)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, function, "list", "Null Pointer");
    std::vector<int> newTri(static_cast<std::size_t>(src.GetNumTris()), -1);
    std::vector<int> newPoint(static_cast<std::size_t>(src.GetNumPts()), -1);
    std::size_t moved = members.size();
    for (std::size_t r = 0; usedUp && r < members.size(); ++r)
        if (moved == members.size() || members[r].size() > members[moved].size())
            moved = r;
    CTriangulation* movedTo = nullptr;
    for (std::size_t r = 0; r < members.size(); ++r) {
        CTriangulation* dst = list->New();
        if (dst == &src)
            VUZ_THROW_P(ZPK_INVALID_POINTER, function, "list", "Invalid Pointer");
        if (r == moved) {
            movedTo = dst;
            continue;
        }
        CopyTriangles(src, members[r], static_cast<int>(r), *dst, newTri, newPoint);
        std::vector<int>().swap(members[r]);
    }
    if (movedTo)
        MoveTriangles(*usedUp, members[moved], static_cast<int>(moved), *movedTo, newTri, newPoint);
}

} // namespace

void ExtractTrianglesByStatus(const CTriangulation& mesh, int count, CZPK_ObjectList<CTriangulation>* list)
{
    VUZ_FRAME_BEGIN("VUZ::ExtractTrianglesByStatus")
    CHaltUpdate halt;
    const int nt = mesh.GetNumTris();
    const CTriangle* tris = mesh.get_Tris();
    std::vector<std::vector<int>> members(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < nt; ++i) {
        const int s = tris[i].get_status();
        if (s >= 0 && s < count)
            members[static_cast<std::size_t>(s)].push_back(i);
    }
    ExtractMembers(mesh, members, list, "VUZ::ExtractTrianglesByStatus");
    VUZ_FRAME_END
}

int PointConnectedRegions(const CTriangulation& mesh, bool flaggedOnly, std::vector<int>& region)
{
    VUZ_FRAME_BEGIN("VUZ::PointConnectedRegions")
    const int np = mesh.GetNumPts();
    const int nt = mesh.GetNumTris();
    const CTriangle* tris = mesh.get_Tris();
    // The corners of each triangle are united; every root is the lowest point of its set.
    std::vector<int> root(static_cast<std::size_t>(np));
    for (int p = 0; p < np; ++p)
        root[static_cast<std::size_t>(p)] = p;
    const auto find = [&root](int p) {
        while (root[static_cast<std::size_t>(p)] != p) {
            root[static_cast<std::size_t>(p)] = root[static_cast<std::size_t>(root[static_cast<std::size_t>(p)])];
            p = root[static_cast<std::size_t>(p)];
        }
        return p;
    };
    std::vector<char> used(static_cast<std::size_t>(np), flaggedOnly ? 0 : 1);
    std::vector<int> corner(static_cast<std::size_t>(nt), -1);
    for (int i = 0; i < nt; ++i) {
        if (flaggedOnly && !tris[i].get_flag())
            continue;
        const int c[3] = {mesh.Analyse.GetPointIndex(tris[i].get_pt1()), mesh.Analyse.GetPointIndex(tris[i].get_pt2()),
                          mesh.Analyse.GetPointIndex(tris[i].get_pt3())};
        corner[static_cast<std::size_t>(i)] = c[0];
        for (int k = 0; k < 3; ++k) {
            used[static_cast<std::size_t>(c[k])] = 1;
            const int a = find(c[0]), b = find(c[k]);
            if (a != b)
                root[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
        }
    }
    std::vector<int> number(static_cast<std::size_t>(np), -1);
    int regions = 0;
    for (int p = 0; p < np; ++p) {
        if (!used[static_cast<std::size_t>(p)])
            continue;
        const int r = find(p);
        if (number[static_cast<std::size_t>(r)] == -1) {
            number[static_cast<std::size_t>(r)] = regions++;
            Output.DebugOut("Region %d found", number[static_cast<std::size_t>(r)]);
        }
    }
    region.assign(static_cast<std::size_t>(nt), -1);
    for (int i = 0; i < nt; ++i)
        if (corner[static_cast<std::size_t>(i)] >= 0)
            region[static_cast<std::size_t>(i)] =
                number[static_cast<std::size_t>(find(corner[static_cast<std::size_t>(i)]))];
    return regions;
    VUZ_FRAME_END
}

namespace {

// The flagged triangles of each point-connected region, in region order.
std::vector<std::vector<int>> FlaggedRegionMembers(const CTriangulation& mesh)
{
    std::vector<int> region;
    const int count = PointConnectedRegions(mesh, true, region);
    std::vector<std::vector<int>> members(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < region.size(); ++i)
        if (region[i] >= 0)
            members[static_cast<std::size_t>(region[i])].push_back(static_cast<int>(i));
    return members;
}

} // namespace

void ExtractFlaggedPointRegions(const CTriangulation& mesh, CZPK_ObjectList<CTriangulation>* list)
{
    VUZ_FRAME_BEGIN("VUZ::ExtractFlaggedPointRegions")
    CHaltUpdate halt;
    std::vector<std::vector<int>> members = FlaggedRegionMembers(mesh);
    ExtractMembers(mesh, members, list, "VUZ::ExtractFlaggedPointRegions");
    VUZ_FRAME_END
}

void MoveFlaggedPointRegions(CTriangulation& mesh, CZPK_ObjectList<CTriangulation>* list)
{
    VUZ_FRAME_BEGIN("VUZ::MoveFlaggedPointRegions")
    CHaltUpdate halt;
    std::vector<std::vector<int>> members = FlaggedRegionMembers(mesh);
    ExtractMembers(mesh, members, list, "VUZ::MoveFlaggedPointRegions", &mesh);
    VUZ_FRAME_END
}

void CTriangulation_Extract::FlaggedTriangles(CTriangulation* pExtractedTris) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Extract::FlaggedTriangles")
    CHaltUpdate halt;
    if (!pExtractedTris)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pExtractedTris", "Null Pointer");
    if (typeid(*pExtractedTris) != typeid(CTriangulation))
        VUZ_THROW_P(ZPK_INVALID_POINTER, vuz_frame_name_, "pExtractedTris", "Invalid Pointer");

    const CTriangulation& src = m_triangulation;
    const int np = src.GetNumPts();
    const int nt = src.GetNumTris();
    const CTriangle* tris = src.get_Tris();
    std::vector<int> list;
    for (int i = 0; i < nt; ++i)
        if (tris[i].get_flag())
            list.push_back(i);
    std::vector<int> newTri(static_cast<std::size_t>(nt), -1);
    std::vector<int> newPoint(static_cast<std::size_t>(np), -1);
    if (pExtractedTris != &src) {
        CopyTriangles(src, list, -1, *pExtractedTris, newTri, newPoint);
        return;
    }
    // Into itself: through a working copy, which holds only what is kept.
    CTriangulation kept(kFreeEntity);
    CopyTriangles(src, list, -1, kept, newTri, newPoint);
    std::vector<int> all(static_cast<std::size_t>(kept.GetNumTris()));
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<int>(i);
    newTri.assign(all.size(), -1);
    newPoint.assign(static_cast<std::size_t>(kept.GetNumPts()), -1);
    CopyTriangles(kept, all, -1, *pExtractedTris, newTri, newPoint);
    VUZ_FRAME_END
}

} // namespace VUZ
