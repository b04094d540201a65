#include "VUZ/Entities/NURBS_Curve/Analyse/NURBS_Curve_Analyse.h"

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

#include <memory>
#include <typeinfo>

namespace VUZ {

namespace {

// Basis values of one evaluation: on the stack for the usual orders.
class BasisBuffer {
public:
    explicit BasisBuffer(int order)
    {
        if (order > kLocal) {
            m_heap.reset(new double[static_cast<std::size_t>(order)]);
            m_p = m_heap.get();
        } else {
            m_p = m_local;
        }
    }
    double* Get() { return m_p; }

private:
    static constexpr int kLocal = 50;
    double m_local[kLocal];
    std::unique_ptr<double[]> m_heap;
    double* m_p;
};

double Dot(const CPoint3f& a, const CPoint3f& b)
{
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}

} // namespace

bool IsPointSetObject(const CEntity* object)
{
    try {
        return object && typeid(*object) == typeid(CPointSet);
    } catch (...) {
        return false;
    }
}

CPoint3f CNURBS_Curve_Analyse::ComputePoint(double u) const
{
    const CNURBS_KnotVector& knots = m_curve.GetKnotVector();
    const int order = knots.GetOrder();
    BasisBuffer buffer(order);
    double* N = buffer.Get();
    const int span = knots.CalcBasisFuns(u, N);
    const int degree = order - 1;
    const int last = m_curve.GetNumCtrl() - 1;
    const CZPK_Array<CCtrlPoint>& pts = m_curve.GetCtrlPtArray();
    double sx = 0.0, sy = 0.0, sz = 0.0, sw = 0.0;
    for (int j = 0; j < order && span - degree + j <= last; ++j) {
        const CCtrlPoint& p = pts[span - degree + j];
        sx += N[j] * p.x;
        sy += N[j] * p.y;
        sz += N[j] * p.z;
        sw += N[j] * p.w;
    }
    CPoint3f result(static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sz));
    if (!CMisc::IsZero(sw - 1.0, 1e-6))
        result /= static_cast<float>(sw);
    return result;
}

int CNURBS_Curve_Analyse::ComputeKnotSpan(double u) const
{
    m_curve.Validate();
    return m_curve.GetKnotVector().FindKnotSpan(u);
}

void CNURBS_Curve_Analyse::CalcCoef(double u, double* coef, int* first) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Analyse::CalcCoef")
    const int span = ComputeKnotSpan(u);
    const int order = m_curve.GetOrder();
    const int f = span - order + 1;
    m_curve.GetKnotVector().CalcBasisFuns(u, coef);
    const CZPK_Array<CCtrlPoint>& pts = m_curve.GetCtrlPtArray();
    // The stored points carry their weights, so the coefficients are divided by the weighted sum
    // only.
    double W = 0.0;
    for (int j = 0; j < order; ++j)
        W += pts[f + j].w * coef[j];
    for (int j = 0; j < order; ++j)
        coef[j] /= W;
    if (first)
        *first = f;
    VUZ_FRAME_END
}

void CNURBS_Curve_Analyse::ComputeClosestPointWithinTol(double tol, double start, double* end, double max_chord_length) const
{
    m_curve.Validate();
    if (!end)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CNURBS_Curve_Analyse::ComputeClosestPointWithinTol", "end", "Null Pointer");
    // Each refused piece is halved towards the start and tested again.
    for (;;) {
        if (*end <= start)
            VUZ_THROW_P(ZPK_INVALID_PARAMETER, "VUZ::CNURBS_Curve_Analyse::ComputeClosestPointWithinTol", "",
                        "start value greater than end value");
        if (!(tol > 0.0))
            VUZ_THROW_P(ZPK_INVALID_PARAMETER, "VUZ::CNURBS_Curve_Analyse::ComputeClosestPointWithinTol", "tol",
                        "tol must be greater than 0");
        if (!(max_chord_length > 0.0))
            VUZ_THROW_P(ZPK_INVALID_PARAMETER, "VUZ::CNURBS_Curve_Analyse::ComputeClosestPointWithinTol", "max_chord_length",
                        "min_distance must be greater than 0");
        const double e = *end;
        const CPoint3f S = ComputePoint(start);
        const CPoint3f E = ComputePoint(e);
        const CPoint3f M = ComputePoint((start + e) / 2.0);
        const CPoint3f T1 = ComputePoint(start + (e - start) / 3.0);
        const CPoint3f T2 = ComputePoint(start + 2.0 * (e - start) / 3.0);

        CPoint3f V = E - S;
        const float L = V.Mag();
        if (!CMisc::IsZero(L, 1e-6))
            V /= L;
        auto deviation = [&](const CPoint3f& X) {
            const float t = static_cast<float>(Dot(X - S, V));
            const CPoint3f foot = S + V * t;
            return (X - foot).Mag();
        };
        const float dM = deviation(M);
        const float d1 = deviation(T1);
        const float d2 = deviation(T2);
        if (static_cast<double>(dM) <= tol && (dM >= d1 || dM >= d2) && static_cast<double>(L) <= max_chord_length)
            return;
        *end = (e + start) / 2.0;
    }
}

void CNURBS_Curve_Analyse::ComputeCurvatureVector(float chordal_tol, float max_chord_length, double u_start, double u_end,
                                                  CZPK_Array<float>* out) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Analyse::ComputeCurvatureVector")
    m_curve.Validate();
    if (u_end <= u_start)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, "VUZ::CNURBS_Curve_Analyse::ComputeCurvatureVector", "",
                    "start value greater than end value");
    if (!(chordal_tol > 0.0f))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, "VUZ::CNURBS_Curve_Analyse::ComputeCurvatureVector", "chordal_tol",
                    "chordal_tol must be greater than 0");
    if (!(max_chord_length > 0.0f))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, "VUZ::CNURBS_Curve_Analyse::ComputeCurvatureVector", "max_chord_length",
                    "max_chord_length must be greater than 0");
    if (!out)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CNURBS_Curve_Analyse::ComputeCurvatureVector", "out", "Null Pointer");

    const double tol = chordal_tol;
    const double chord = max_chord_length;
    out->Reset();
    out->PushBack(static_cast<float>(u_start));
    int count = 1;

    // Walks one piece [a, b] in flat steps, appending each step's end.
    auto walk = [&](double a, double b, bool counted) {
        while (a < b) {
            double e = b;
            ComputeClosestPointWithinTol(tol, a, &e, chord);
            out->PushBack(static_cast<float>(e));
            if (counted)
                ++count;
            a = e;
        }
    };

    float A[3];
    for (int i = 0; i < 3; ++i)
        A[i] = static_cast<float>(u_start + i * (u_end - u_start) / 2.0);
    walk(A[0], A[1], true);
    walk(A[1], A[2], true);

    // Every piece of the first pass once more, from its start as a float.
    const CZPK_Array<float> first = out->Extract(0, count);
    out->Reset();
    out->PushBack(static_cast<float>(u_start));
    for (int k = 0; k + 1 < count; ++k)
        walk(first[k], first[k + 1], false);
    VUZ_FRAME_END
}

} // namespace VUZ
