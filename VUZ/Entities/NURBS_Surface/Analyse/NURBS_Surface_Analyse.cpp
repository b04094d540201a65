#include "VUZ/Entities/NURBS_Surface/Analyse/NURBS_Surface_Analyse.h"

#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Solvers/VUZ_ParameterSearch.h"

#include <cmath>
#include <memory>

namespace VUZ {

namespace {

// Basis values (and first derivatives) of one direction: on the stack for orders up to 50.
class DirectionBasis {
public:
    explicit DirectionBasis(int order)
    {
        if (order > kLocal) {
            m_heap.reset(new double[2 * static_cast<std::size_t>(order)]);
            m_rows[0] = m_heap.get();
            m_rows[1] = m_heap.get() + order;
        } else {
            m_rows[0] = m_local;
            m_rows[1] = m_local + kLocal;
        }
    }
    double* Values() { return m_rows[0]; }
    double* Derivs() { return m_rows[1]; }
    double** Rows() { return m_rows; }

private:
    static constexpr int kLocal = 50;
    double m_local[2 * kLocal];
    std::unique_ptr<double[]> m_heap;
    double* m_rows[2];
};

double Dot(const CPoint3f& a, const CPoint3f& b)
{
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}

bool Inside(double value, double low, double high) { return value >= low && value <= high; }

} // namespace

CPoint3f CNURBS_Surface_Analyse::ComputePointAtUV(double u, double v, CPoint3f* normal) const
{
    m_surface.Validate();
    const CNURBS_KnotVector& KU = m_surface.GetKnotVectorU();
    const CNURBS_KnotVector& KV = m_surface.GetKnotVectorV();
    const int ku = KU.GetOrder(), kv = KV.GetOrder();
    DirectionBasis bu(ku), bv(kv);
    const bool d = normal != nullptr;
    int su, sv;
    if (d) {
        su = KU.CalcBasisFunsAndDerivs(u, 1, bu.Rows());
        sv = KV.CalcBasisFunsAndDerivs(v, 1, bv.Rows());
    } else {
        su = KU.CalcBasisFuns(u, bu.Values());
        sv = KV.CalcBasisFuns(v, bv.Values());
    }
    const int fu = su - (ku - 1), fv = sv - (kv - 1);
    const double* Nu = bu.Values();
    const double* Nv = bv.Values();
    const double* Du = bu.Derivs();
    const double* Dv = bv.Derivs();
    const CCtrlPtsCollection2D& grid = m_surface.GetCtrlPtGrid();

    double A[3] = {0.0, 0.0, 0.0}, W = 0.0;
    double Au[3] = {0.0, 0.0, 0.0}, Wu = 0.0;
    double Av[3] = {0.0, 0.0, 0.0}, Wv = 0.0;
    for (int j = 0; j < kv; ++j) {
        for (int i = 0; i < ku; ++i) {
            const CCtrlPoint& P = grid(fu + i, fv + j);
            const double b = Nu[i] * Nv[j];
            A[0] += b * P.x;
            A[1] += b * P.y;
            A[2] += b * P.z;
            W += b * P.w;
            if (d) {
                const double bU = Du[i] * Nv[j];
                const double bV = Nu[i] * Dv[j];
                Au[0] += bU * P.x;
                Au[1] += bU * P.y;
                Au[2] += bU * P.z;
                Wu += bU * P.w;
                Av[0] += bV * P.x;
                Av[1] += bV * P.y;
                Av[2] += bV * P.z;
                Wv += bV * P.w;
            }
        }
    }
    if (d) {
        const double q = 1.0 / (W * W);
        const CPoint3f Su(static_cast<float>((W * Au[0] - Wu * A[0]) * q), static_cast<float>((W * Au[1] - Wu * A[1]) * q),
                          static_cast<float>((W * Au[2] - Wu * A[2]) * q));
        const CPoint3f Sv(static_cast<float>((W * Av[0] - Wv * A[0]) * q), static_cast<float>((W * Av[1] - Wv * A[1]) * q),
                          static_cast<float>((W * Av[2] - Wv * A[2]) * q));
        const double cx = static_cast<double>(Su.y) * Sv.z - static_cast<double>(Su.z) * Sv.y;
        const double cy = static_cast<double>(Su.z) * Sv.x - static_cast<double>(Su.x) * Sv.z;
        const double cz = static_cast<double>(Su.x) * Sv.y - static_cast<double>(Su.y) * Sv.x;
        const double len = std::sqrt(cx * cx + cy * cy + cz * cz);
        if (len == 0.0) {
            *normal = CPoint3f(0.0f, 0.0f, 0.0f);
        } else {
            const double s = m_surface.IsNormalsReversed() ? -1.0 / len : 1.0 / len;
            *normal = CPoint3f(static_cast<float>(cx * s), static_cast<float>(cy * s), static_cast<float>(cz * s));
        }
    }
    return CPoint3f(static_cast<float>(A[0] / W), static_cast<float>(A[1] / W), static_cast<float>(A[2] / W));
}

void CNURBS_Surface_Analyse::ComputeCoefficiantUnweighted(double u, double v, double* coef, int* index) const
{
    m_surface.Validate();
    if (!coef)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CNURBS_Surface_Analyse::ComputeCoefficiantUnweighted", "coef", "Null Pointer");
    const CNURBS_KnotVector& KU = m_surface.GetKnotVectorU();
    const CNURBS_KnotVector& KV = m_surface.GetKnotVectorV();
    const int ku = KU.GetOrder(), kv = KV.GetOrder();
    DirectionBasis bu(ku), bv(kv);
    const int fu = KU.CalcBasisFuns(u, bu.Values()) - (ku - 1);
    const int fv = KV.CalcBasisFuns(v, bv.Values()) - (kv - 1);
    const double* Nu = bu.Values();
    const double* Nv = bv.Values();
    const CCtrlPtsCollection2D& grid = m_surface.GetCtrlPtGrid();

    double W = 0.0;
    for (int j = 0; j < kv; ++j)
        for (int i = 0; i < ku; ++i)
            W += grid(fu + i, fv + j).w * Nu[i] * Nv[j];
    for (int j = 0; j < kv; ++j)
        for (int i = 0; i < ku; ++i)
            coef[j * ku + i] = Nu[i] * Nv[j] / W;
    if (index)
        *index = fv * m_surface.GetNumCtrlU() + fu;
}

CPoint2f CNURBS_Surface_Analyse::ComputeClosestUV(CPoint3f point, CPoint2f start) const
{
    m_surface.Validate();
    sParameterSearch search;
    search.pSurface = &m_surface;
    search.uCount = m_surface.GetUpperIndexU();
    search.vCount = m_surface.GetUpperIndexV();
    search.uMin = static_cast<float>(m_surface.GetStartU());
    search.uMax = static_cast<float>(m_surface.GetEndU());
    search.vMin = static_cast<float>(m_surface.GetStartV());
    search.vMax = static_cast<float>(m_surface.GetEndV());
    search.SurfaceCost = &CNURBS_Surface::DistToSurfaceStatic;
    CPoint2f result(0.0f, 0.0f);
    MinimiseOnRectangle(search, &point, start, &result);
    return result;
}

CPoint2f CNURBS_Surface_Analyse::ComputeClosestUV(CPoint3f point, int* hint) const
{
    m_surface.Validate();
    CPointSet* mesh = m_surface.Cache.GetRegistrationMesh();
    CClosestPointVector* search = m_surface.Cache.GetSearchVector();
    if (!mesh || !search || !mesh->GetHead())
        VUZ_THROW(ZPK_STD_EXCEPTION, "VUZ::CNURBS_Surface_Analyse::ComputeClosestUV");
    const int i = search->FindClosestQuick(point, hint);
    const CPoint2f start = mesh->GetHead()->get_CUV(i);
    return ComputeClosestUV(point, start);
}

void CNURBS_Surface_Analyse::ComputeClosestPointWithinTol(double tol, double start_u, double start_v, double* pEndU,
                                                          double* pEndV, double min_dist_between_two_pts) const
{
    static constexpr const char* kWhere = "VUZ::CNURBS_Surface_Analyse::ComputeClosestPointWithinTol";
    m_surface.Validate();
    if (!pEndU)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kWhere, "pEndU", "Null Pointer");
    if (!pEndV)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kWhere, "pEndV", "Null Pointer");
    const double u0 = m_surface.GetStartU(), u1 = m_surface.GetEndU();
    const double v0 = m_surface.GetStartV(), v1 = m_surface.GetEndV();
    for (;;) {
        if (!Inside(start_u, u0, u1))
            VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kWhere, "start_u", "Parameter out of range");
        if (!Inside(start_v, v0, v1))
            VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kWhere, "start_v", "Parameter out of range");
        if (!Inside(*pEndU, u0, u1))
            VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kWhere, "*pEndU", "Parameter out of range");
        if (!Inside(*pEndV, v0, v1))
            VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kWhere, "*pEndV", "Parameter out of range");
        if (!(tol > 0.0))
            VUZ_THROW_P(ZPK_INVALID_PARAMETER, kWhere, "tol", "tol must be greater than 0");
        if (!(min_dist_between_two_pts > 0.0))
            VUZ_THROW_P(ZPK_INVALID_PARAMETER, kWhere, "min_dist_between_two_pts", "min_distance must be greater than 0");

        const double eu = *pEndU, ev = *pEndV;
        const CPoint3f P0 = ComputePointAtUV(start_u, start_v, nullptr);
        const CPoint3f P1 = ComputePointAtUV(eu, ev, nullptr);
        const CPoint3f Pm = ComputePointAtUV((start_u + eu) * 0.5, (start_v + ev) * 0.5, nullptr);
        const CPoint3f Pa = ComputePointAtUV(start_u + (eu - start_u) / 3.0, start_v + (ev - start_v) / 3.0, nullptr);
        const CPoint3f Pb =
            ComputePointAtUV(start_u + (eu - start_u) * 2.0 / 3.0, start_v + (ev - start_v) * 2.0 / 3.0, nullptr);

        CPoint3f d = P1 - P0;
        const float length = d.Mag();
        const double h = 0.5 * length;
        if (!CMisc::IsZero(length, 1e-6))
            d /= length;
        auto deviation = [&](const CPoint3f& X) {
            const float t = static_cast<float>(Dot(d, X - P0));
            const CPoint3f foot = P0 + d * t;
            return static_cast<double>((X - foot).Mag());
        };
        const double em = deviation(Pm);
        const double ea = deviation(Pa);
        const double eb = deviation(Pb);
        if (em <= tol && (ea <= tol || eb <= tol) && h <= min_dist_between_two_pts)
            return;
        *pEndU = (*pEndU + start_u) * 0.5;
        *pEndV = (*pEndV + start_v) * 0.5;
    }
}

} // namespace VUZ
