// The copy of the flagged triangles of a mesh.
#include "VUZ/Entities/Triangulation/Extract/Triangulation_Extract.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"

#include <typeinfo>
#include <vector>

namespace VUZ {

void CTriangulation_Extract::FlaggedTriangles(CTriangulation* pExtractedTris) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Extract::FlaggedTriangles")
    CHaltUpdate halt;
    if (!pExtractedTris)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CTriangulation_Extract::FlaggedTriangles", "pExtractedTris",
                    "Null Pointer");
    if (typeid(*pExtractedTris) != typeid(CTriangulation))
        VUZ_THROW_P(ZPK_INVALID_POINTER, "VUZ::CTriangulation_Extract::FlaggedTriangles", "pExtractedTris",
                    "Invalid Pointer");

    // Everything the copy needs is read before the destination is reset: the destination may be
    // this triangulation itself.
    const CTriangulation& src = m_triangulation;
    const int np = src.GetNumPts();
    const int nt = src.GetNumTris();
    const CTriangle* tris = src.get_Tris();
    std::vector<int> newPoint(static_cast<std::size_t>(np), -1);
    std::vector<int> newTri(static_cast<std::size_t>(nt), -1);
    int nF = 0;
    for (int i = 0; i < nt; ++i) {
        if (!tris[i].get_flag())
            continue;
        newTri[static_cast<std::size_t>(i)] = nF++;
        for (const CPoint3f* p : {tris[i].get_pt1(), tris[i].get_pt2(), tris[i].get_pt3()})
            newPoint[static_cast<std::size_t>(src.Analyse.GetPointIndex(p))] = 0;
    }
    int nP = 0;
    std::vector<int> oldPoint;
    for (int i = 0; i < np; ++i) {
        if (newPoint[static_cast<std::size_t>(i)] < 0)
            continue;
        newPoint[static_cast<std::size_t>(i)] = nP++;
        oldPoint.push_back(i);
    }

    const bool hasPtx = src.get_Ptx() != nullptr;
    const bool hasErr = src.get_Error() != nullptr;
    std::vector<CPoint3f> pts(static_cast<std::size_t>(nP));
    std::vector<CPointEx> ptx(hasPtx ? static_cast<std::size_t>(nP) : 0);
    std::vector<double> err(hasErr ? static_cast<std::size_t>(nP) : 0);
    for (int j = 0; j < nP; ++j) {
        const int i = oldPoint[static_cast<std::size_t>(j)];
        pts[static_cast<std::size_t>(j)].RawSet(src.get_Pts()[i]);
        if (hasPtx)
            ptx[static_cast<std::size_t>(j)] = src.get_Ptx()[i];
        if (hasErr)
            err[static_cast<std::size_t>(j)] = src.get_Error()[i];
    }
    struct sCopy {
        CTriangle record;
        int corner[3];
        int neighbour[3];
    };
    std::vector<sCopy> copies;
    copies.reserve(static_cast<std::size_t>(nF));
    for (int i = 0; i < nt; ++i) {
        if (!tris[i].get_flag())
            continue;
        sCopy c{tris[i], {}, {}};
        const CPoint3f* corners[3] = {tris[i].get_pt1(), tris[i].get_pt2(), tris[i].get_pt3()};
        const CTriangle* nbrs[3] = {tris[i].get_t1(), tris[i].get_t2(), tris[i].get_t3()};
        for (int k = 0; k < 3; ++k) {
            c.corner[k] = newPoint[static_cast<std::size_t>(src.Analyse.GetPointIndex(corners[k]))];
            // A neighbour that is not copied leaves the side open.
            c.neighbour[k] = nbrs[k] ? newTri[static_cast<std::size_t>(src.Analyse.GetTriangleIndex(nbrs[k]))] : -1;
        }
        copies.push_back(c);
    }
    const ERenderType renderType = src.GetRenderType();

    CTriangulation& dst = *pExtractedTris;
    dst.Reset();
    dst.CheckSpace(nP, nF);
    if (hasPtx)
        dst.AllocPtx();
    if (hasErr)
        dst.AllocErr();
    CPoint3f* dpts = dst.get_Pts();
    for (int j = 0; j < nP; ++j) {
        dpts[j].RawSet(pts[static_cast<std::size_t>(j)]);
        if (hasPtx)
            dst.get_Ptx()[j] = ptx[static_cast<std::size_t>(j)];
        if (hasErr)
            dst.get_Error()[j] = err[static_cast<std::size_t>(j)];
    }
    CTriangle* dtris = dst.get_Tris();
    for (int j = 0; j < nF; ++j) {
        const sCopy& c = copies[static_cast<std::size_t>(j)];
        CTriangle& d = dtris[j];
        d = c.record;
        d.RawSetPt1(dpts + c.corner[0]);
        d.RawSetPt2(dpts + c.corner[1]);
        d.RawSetPt3(dpts + c.corner[2]);
        d.set_t1(c.neighbour[0] >= 0 ? dtris + c.neighbour[0] : nullptr);
        d.set_t2(c.neighbour[1] >= 0 ? dtris + c.neighbour[1] : nullptr);
        d.set_t3(c.neighbour[2] >= 0 ? dtris + c.neighbour[2] : nullptr);
    }
    dst.Cache.OnTrisModify();
    if (hasErr)
        dst.Cache.OnErrorsModify();
    dst.SetRenderType(renderType);
    VUZ_FRAME_END
}

} // namespace VUZ
