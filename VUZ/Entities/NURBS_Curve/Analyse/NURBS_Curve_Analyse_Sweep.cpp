// Tangents and the twist-free frames the curve carries along itself.
#include "VUZ/Entities/NURBS_Curve/Analyse/NURBS_Curve_Analyse.h"

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

#include <cmath>
#include <typeinfo>

namespace VUZ {

namespace {

double Dot(const CPoint3f& a, const CPoint3f& b)
{
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}

CPoint3f CrossOf(const CPoint3f& a, const CPoint3f& b)
{
    CPoint3f r;
    r.Cross(a, b);
    return r;
}

void CheckRange(const char* func, const CNURBS_Curve& curve, double u_start, double u_end)
{
    const double lo = curve.GetStartU();
    const double hi = curve.GetEndU();
    if (u_start < lo || u_start > hi)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, func, "u_start", "start value outside valid range");
    if (u_end < lo || u_end > hi)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, func, "u_end", "end value outside valid range");
}

// The checks each single sweep matrix starts with: its output, a valid curve, both values in range.
void CheckSweep(const char* func, const CNURBS_Curve& curve, double u_start, double u_end, const void* out,
                const char* outName)
{
    if (!out)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, func, outName, "Null Pointer");
    curve.Validate();
    CheckRange(func, curve, u_start, u_end);
}

} // namespace

bool IsMatrix4Object(const CMatrix4* object)
{
    try {
        return typeid(object) == typeid(const CMatrix4*);
    } catch (...) {
        return false;
    }
}

bool IsMatrix4ArrayObject(const CZPK_Array_Base<CMatrix4>* object)
{
    try {
        return object && typeid(*object) == typeid(CZPK_Array<CMatrix4>);
    } catch (...) {
        return false;
    }
}

void CNURBS_Curve_Analyse::ComputeSweepRotation(double u_start, double u_end, CMatrix4* pRotation) const
{
    static const char* const kFunc = "VUZ::CNURBS_Curve_Analyse::ComputeSweepRotation";
    VUZ_FRAME_BEGIN(kFunc)
    CheckSweep(kFunc, m_curve, u_start, u_end, pRotation, "pRotation");
    if (u_start == u_end) {
        pRotation->SetIdentity();
        return;
    }
    const bool swapped = u_start > u_end;
    if (swapped)
        std::swap(u_start, u_end);

    // About twenty transport steps per knot span crossed.
    const CNURBS_KnotVector& knots = m_curve.GetKnotVector();
    const int s = knots.FindKnotSpan(u_start);
    const int e = knots.FindKnotSpan(u_end);
    const float ks0 = static_cast<float>(knots[s]), ks1 = static_cast<float>(knots[s + 1]);
    const float ke0 = static_cast<float>(knots[e]), ke1 = static_cast<float>(knots[e + 1]);
    int n;
    if (s == e) {
        n = static_cast<int>((u_end - u_start) * 20.0 / (ks1 - ks0) + 1.0);
    } else {
        const double fs = (u_start - ks0) / (ks1 - ks0);
        const double fe = (u_end - ke0) / (ke1 - ke0);
        n = static_cast<int>((1.0 - fs) * 20.0 + 1.0) + static_cast<int>(20.0 * fe + 1.0) + 20 * (e - s);
    }

    CPoint3f F[3];
    F[0] = ComputeTangent(u_start);
    F[1] = F[0].CalcOrthogonalDir();
    F[2] = CrossOf(F[0], F[1]);
    for (CPoint3f& f : F)
        f.Normalise();
    CPoint3f G[3] = {F[0], F[1], F[2]};
    CPoint3f T = F[0];
    const float du = static_cast<float>(u_end - u_start);
    for (int i = 0; i < n; ++i) {
        const float u = static_cast<float>(u_start + static_cast<float>(i + 1) / static_cast<float>(n) * du);
        CPoint3f Tn = ComputeTangent(u);
        Tn.Normalise();
        const double k = Dot(T, Tn);
        CPoint3f axis = CrossOf(T, Tn);
        if (k < 1.0 && k > -1.0 && !(axis == CPoint3f::Zero())) {
            axis.Normalise();
            CMatrix4 M;
            M.Rotate(axis, std::acos(k));
            G[0] = Tn;
            G[1] *= M;
            G[2] = CrossOf(Tn, G[1]);
            G[1] = CrossOf(G[2], Tn);
            for (CPoint3f& g : G)
                g.Normalise();
        }
        T = Tn;
    }

    CMatrix4 A;
    A.RotationFrom1CoordSys(F);
    CMatrix4 B;
    B.RotationFrom2CoordSys(F, G);
    CMatrix4 Ainv(A);
    Ainv.Invert();
    *pRotation = A * B * Ainv;
    if (swapped)
        pRotation->Invert();
    VUZ_FRAME_END
}

void CNURBS_Curve_Analyse::ComputeSweepTransformation(double u_start, double u_end, CMatrix4* pTranformation) const
{
    static const char* const kFunc = "VUZ::CNURBS_Curve_Analyse::ComputeSweepTransformation";
    VUZ_FRAME_BEGIN(kFunc)
    CheckSweep(kFunc, m_curve, u_start, u_end, pTranformation, "pTranformation");
    if (u_end <= u_start)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "", "start value greater than end value");
    CMatrix4 R;
    ComputeSweepRotation(u_start, u_end, &R);
    CMatrix4 m;
    m.Translate(-ComputePoint(u_start));
    m *= R;
    CMatrix4 to;
    to.Translate(ComputePoint(u_end));
    m *= to;
    *pTranformation = m;
    VUZ_FRAME_END
}

namespace {

using SweepMatrix = void (CNURBS_Curve_Analyse::*)(double, double, CMatrix4*) const;

// The multiple forms: one sweep matrix per equal step, cumulative unless incremental.
void MultipleSweep(const CNURBS_Curve& curve, const char* func, const char* arrayName, SweepMatrix sweep,
                   double u_start, double u_end, int num_increments, CZPK_Array<CMatrix4>* out, bool incremental)
{
    if (!out)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, func, arrayName, "Null Pointer");
    if (!IsMatrix4ArrayObject(out))
        VUZ_THROW_P(ZPK_INVALID_POINTER, func, arrayName, "Invalid Pointer");
    if (num_increments < 0 || num_increments > 1000000000)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, func, "num_increments", "Parameter out of range");
    curve.Validate();
    CheckRange(func, curve, u_start, u_end);
    if (u_start >= u_end)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, func, "", "start value greater than end value");
    const float du = static_cast<float>(u_end - u_start);
    // The outer ends are kept exact: rounded to float they could leave the domain.
    double a = u_start;
    for (int i = 0; i < num_increments; ++i) {
        double b = u_end;
        if (i + 1 < num_increments)
            b = static_cast<float>(u_start + static_cast<float>(i + 1) / static_cast<float>(num_increments) * du);
        CMatrix4 X;
        (curve.Analyse.*sweep)(a, b, &X);
        if (!incremental && i > 0)
            X = out->Back() * X;
        out->PushBack(X);
        a = b;
    }
}

} // namespace

void CNURBS_Curve_Analyse::ComputeMultipleSweepRotations(double u_start, double u_end, int num_increments,
                                                         CZPK_Array<CMatrix4>* pRotations, bool incremental) const
{
    static const char* const kFunc = "VUZ::CNURBS_Curve_Analyse::ComputeMultipleSweepRotations";
    VUZ_FRAME_BEGIN(kFunc)
    MultipleSweep(m_curve, kFunc, "pRotations", &CNURBS_Curve_Analyse::ComputeSweepRotation, u_start, u_end,
                  num_increments, pRotations, incremental);
    VUZ_FRAME_END
}

void CNURBS_Curve_Analyse::ComputeMultipleSweepTransformations(double u_start, double u_end, int num_increments,
                                                               CZPK_Array<CMatrix4>* pTranformations,
                                                               bool incremental) const
{
    static const char* const kFunc = "VUZ::CNURBS_Curve_Analyse::ComputeMultipleSweepTransformations";
    VUZ_FRAME_BEGIN(kFunc)
    MultipleSweep(m_curve, kFunc, "pTranformations", &CNURBS_Curve_Analyse::ComputeSweepTransformation, u_start, u_end,
                  num_increments, pTranformations, incremental);
    VUZ_FRAME_END
}

} // namespace VUZ
