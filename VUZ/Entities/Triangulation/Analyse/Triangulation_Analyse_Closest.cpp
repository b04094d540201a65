// The sign-correcting nearest-triangle query. At a corner or an edge several triangles are equally
// near, and the sign of the one a walk ended on can be wrong; the averaged normal there decides.
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Frame.h"

namespace VUZ {

namespace {

int Sign(double x) { return x > 0.0 ? 1 : (x < 0.0 ? -1 : 0); }

} // namespace

const CTriangle* CTriangulation_Analyse::ComputeClosestTriangleToPointWithCorrectSign(CPoint3f p, const CTriangle& t,
                                                                                      double* pSignedDist,
                                                                                      double* pAbsDist) const
{
    // Runs once per query point in its callers' loops: the name only.
    VUZ_FRAME_TRACE_ONLY("VUZ::CTriangulation_Analyse::ComputeClosestTriangleToPointWithCorrectSign")
    CTriangulation& mesh = m_triangulation;
    (void)GetTriangleIndex(&t);
    const CTriangle* result = &t;
    CPoint3f c;
    double d = CDistance::PointToTriangle(p, t, &c, nullptr);

    const CPoint3f* corner = nullptr;
    for (int k = 0; k < 3 && !corner; ++k)
        if (c == *t.get_pt(k))
            corner = t.get_pt(k);

    if (corner) {
        const CPtsToTris_Element& around = mesh.PtsToTris[GetPointIndex(corner)];
        CPoint3f N;
        for (int r = 0; r < around.Count(); ++r)
            N += mesh.TrisNms[around[r]];
        N.Normalise();
        const CPoint3f u = (p - *corner).GetNormalised();
        const int s = CVectorOps::Dot(N, u) >= 0.0 ? 1 : -1;
        for (int r = 0; r < around.Count(); ++r) {
            if (Sign(CVectorOps::Dot(mesh.TrisNms[around[r]], u)) == s) {
                result = around[r];
                d = CDistance::PointToTriangle(p, *result, nullptr, nullptr);
                break;
            }
        }
    } else {
        for (int k = 0; k < 3; ++k) {
            const CTriangle* nb = t.get_t(k);
            if (!nb)
                continue;
            CPoint3f c2;
            (void)CDistance::PointToTriangle(p, *nb, &c2, nullptr);
            if (c2 != c)
                continue;
            // c lies on the edge shared with this neighbour.
            const CPoint3f nt = mesh.TrisNms[&t];
            const CPoint3f N = (nt + mesh.TrisNms[nb]).GetNormalised();
            const CPoint3f u = (p - c).GetNormalised();
            const int s = CVectorOps::Dot(N, u) >= 0.0 ? 1 : -1;
            if (Sign(CVectorOps::Dot(nt, u)) != s) {
                result = nb;
                d = CDistance::PointToTriangle(p, *nb, &c, nullptr);
            }
            break;
        }
    }

    d = static_cast<float>(d);
    if (pSignedDist)
        *pSignedDist = d;
    if (pAbsDist)
        *pAbsDist = d < 0.0 ? -d : d;
    return result;
}

} // namespace VUZ
