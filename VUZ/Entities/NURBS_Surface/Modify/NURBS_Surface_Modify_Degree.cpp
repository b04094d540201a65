// Degree elevation and reduction of a surface, one line of the net after the other over the shared
// knot vector of the direction. Every line is computed before the surface is written, so a refusal
// or a failure leaves it as it was.
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/Modify/NURBS_Surface_Modify_Lines.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <string>
#include <vector>

namespace VUZ {

namespace {

using surface_lines::Lines;

// Knots rounded to float on the way in and out.
struct FloatKnots {
    std::vector<float> v;
    float& operator[](int i) { return v.at(static_cast<std::size_t>(i)); }
    std::vector<double> Wide(int count) const { return std::vector<double>(v.begin(), v.begin() + count); }
};

void CheckDirection(const CNURBS_Surface& s, bool inU, const char* where, const char* what, int lowest)
{
    s.Validate();
    if (surface_lines::Periodic(s, inU)) {
        const std::string text = std::string("The surface is periodic in ") + (inU ? "U" : "V") + ", cannot perform " + what;
        VUZ_THROW_P(ZPK_INVALID_SURFACE, where, "", text.c_str());
    }
    if (surface_lines::KnotsOf(s, inU).GetDegree() < lowest)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, where, "", "Degree too low for this operation");
}

// One elevation step (t = 1) of every line; the surface is written at the end.
void Elevate(CNURBS_Surface& s, bool inU)
{
    const std::vector<double> U = surface_lines::ReadKnots(surface_lines::KnotsOf(s, inU));
    const Lines P = surface_lines::Read(s, inU);
    const int n = P.count, K = static_cast<int>(U.size()), p = surface_lines::KnotsOf(s, inU).GetDegree();
    const int ph = p + 1, N = P.lines;
    Lines Q;
    Q.count = 2 * n;
    Q.lines = N;
    Q.pts.assign(static_cast<std::size_t>(Q.count) * N, CCtrlPoint(0, 0, 0, 0));
    FloatKnots H;
    H.v.assign(static_cast<std::size_t>(2 * n + 2 * ph + 2), 0.0f);
    std::vector<float> alpha(static_cast<std::size_t>(ph + 1));
    for (int i = 0; i <= ph; ++i)
        alpha[i] = static_cast<float>(static_cast<double>(i) / (p + 1));
    std::vector<CCtrlPoint> seg(p + 1), next(p + 1), e(ph + 1);
    std::vector<float> c(p + 1);
    int count = 0;
    for (int v = 0; v < N; ++v) {
        for (int i = 0; i <= ph; ++i)
            H[i] = static_cast<float>(U[0]);
        Q.at(0, v) = P.at(0, v);
        for (int i = 0; i <= p; ++i)
            seg[i] = P.at(i, v);
        int r = -1, a = p, b = p + 1, cind = 1, kind = ph + 1;
        count = ph + 1;
        while (b < K - 1) {
            const int i0 = b;
            while (b < K - 1 && U[b] == U[b + 1])
                ++b;
            const int mul = b - i0 + 1;
            count += mul + 1;
            const int oldr = r;
            r = p - mul;
            const int lbz = oldr > 0 ? (oldr + 2) / 2 : 1;
            const int rbz = r > 0 ? ph - (r + 1) / 2 : ph;
            if (r > 0) {
                const float numer = static_cast<float>(U[b] - U[a]);
                for (int k = p; k >= mul + 1; --k)
                    c.at(k - mul - 1) = static_cast<float>(numer / (U[a + k] - U[a]));
                for (int j = 1; j <= r; ++j) {
                    const int sj = mul + j;
                    for (int k = p; k >= sj; --k) {
                        const double ck = c.at(k - sj);
                        seg[k] = seg[k] * ck + seg[k - 1] * (1.0 - ck);
                    }
                    next.at(r - j) = seg[p];
                }
            }
            for (int i = 0; i <= ph; ++i) {
                CCtrlPoint q(0, 0, 0, 0);
                if (i <= p)
                    q = q + seg[i] * (1.0 - alpha[i]);
                if (i >= 1)
                    q = q + seg[i - 1] * static_cast<double>(alpha[i]);
                e[i] = q;
            }
            if (oldr > 1) {
                int first = kind - 2, last = kind;
                const float den = static_cast<float>(U[b] - U[a]);
                const float bet = static_cast<float>((U[b] - H[kind - 1]) / den);
                for (int tr = 1; tr < oldr; ++tr) {
                    int i = first, j = last, kj = j - kind + 1;
                    while (j - i > tr) {
                        if (i < cind) {
                            const double alf = static_cast<float>((U[b] - H[i]) / (U[a] - H[i]));
                            Q.at(i, v) = Q.at(i, v) * alf + Q.at(i - 1, v) * (1.0 - alf);
                        }
                        if (j >= lbz) {
                            double g = bet;
                            if (j - tr <= kind - ph + oldr)
                                g = static_cast<float>((U[b] - H[j - tr]) / den);
                            e.at(kj) = e.at(kj) * g + e.at(kj + 1) * (1.0 - g);
                        }
                        ++i, --j, --kj;
                    }
                    --first, ++last;
                }
            }
            if (a != p)
                for (int i = 0; i < ph - oldr; ++i)
                    H[kind++] = static_cast<float>(U[a]);
            for (int j = lbz; j <= rbz; ++j)
                Q.at(cind++, v) = e[j];
            if (b < K - 1) {
                for (int j = 0; j < r; ++j)
                    seg[j] = next[j];
                for (int j = r; j <= p; ++j)
                    seg[j] = P.at(b - p + j, v);
                a = b;
                ++b;
            } else {
                for (int i = 0; i <= ph; ++i)
                    H[kind + i] = static_cast<float>(U[b]);
            }
        }
    }
    const int newCount = count - ph - 1;
    Lines out;
    out.count = newCount;
    out.lines = N;
    for (int v = 0; v < N; ++v)
        for (int i = 0; i < newCount; ++i)
            out.pts.push_back(Q.at(i, v));
    surface_lines::Write(s, inU, ph + 1, H.Wide(count), surface_lines::ReadKnots(surface_lines::KnotsOf(s, !inU)), out);
}

// One reduction step of every line within the tolerance; false (nothing written) beyond it.
bool Reduce(CNURBS_Surface& s, bool inU)
{
    const std::vector<double> U = surface_lines::ReadKnots(surface_lines::KnotsOf(s, inU));
    const Lines P = surface_lines::Read(s, inU);
    const int n = P.count, N = P.lines, m = static_cast<int>(U.size()) - 1;
    const int p = surface_lines::KnotsOf(s, inU).GetDegree(), ph = p - 1;
    const float TOL = s.CalculateTolerance();
    Lines Q;
    Q.count = 2 * n;
    Q.lines = N;
    Q.pts.assign(static_cast<std::size_t>(Q.count) * N, CCtrlPoint(0, 0, 0, 0));
    FloatKnots H;
    H.v.assign(static_cast<std::size_t>(2 * n + 2 * p + 2), 0.0f);
    std::vector<float> e(static_cast<std::size_t>(m + 1));
    std::vector<CCtrlPoint> seg(p + 1), next(p + 1), red(p + 1);
    std::vector<float> c(p + 1);
    int count = 0;
    for (int v = 0; v < N; ++v) {
        std::fill(e.begin(), e.end(), 0.0f);
        for (int i = 0; i <= ph; ++i)
            H[i] = static_cast<float>(U[0]);
        Q.at(0, v) = P.at(0, v);
        for (int i = 0; i <= p; ++i)
            seg[i] = P.at(i, v);
        int r = -1, a = p, b = p + 1, cind = 1, kind = ph + 1;
        count = ph + 1;
        while (b < m) {
            const int i0 = b;
            while (b < m && U[b] == U[b + 1])
                ++b;
            const int mult = b - i0 + 1;
            count += mult - 1;
            const int oldr = r;
            r = p - mult;
            const int lbz = oldr > 0 ? (oldr + 2) / 2 : 1;
            if (r > 0) {
                const float numer = static_cast<float>(U[b] - U[a]);
                for (int k = p; k >= mult + 1; --k)
                    c.at(k - mult - 1) = static_cast<float>(numer / (U[a + k] - U[a]));
                for (int j = 1; j <= r; ++j) {
                    const int sj = mult + j;
                    for (int k = p; k >= sj; --k) {
                        const double ck = c.at(k - sj);
                        seg[k] = seg[k] * ck + seg[k - 1] * (1.0 - ck);
                    }
                    next.at(r - j) = seg[p];
                }
            }
            float err = 0.0f;
            CNURBS_Curve_Modify::DegreeReductionBezierSection(seg.data(), red.data(), &err, p);
            e.at(a) += err;
            if (e.at(a) > TOL)
                return false;
            if (oldr > 0) {
                int first = kind, last = kind, i = first;
                for (int k = 0; k < oldr; ++k) {
                    i = first;
                    int j = last, kj = j - kind;
                    while (j - i > k) {
                        const double alfa = static_cast<float>((U[a] - H[i - 1]) / (U[b] - H[i - 1]));
                        const double beta = static_cast<float>((U[a] - H[j - k - 1]) / (U[b] - H[j - k - 1]));
                        Q.at(i - 1, v) = (Q.at(i - 1, v) - Q.at(i - 2, v) * (1.0 - alfa)) / alfa;
                        red.at(kj) = (red.at(kj) - red.at(kj + 1) * beta) / (1.0 - beta);
                        ++i, --j, --kj;
                    }
                    float Br;
                    if (j - i < k) {
                        Br = static_cast<float>(Q.at(i - 2, v).CalcDist4DFrom(red.at(kj + 1)));
                    } else {
                        const double delta = static_cast<float>((U[a] - H[i - 1]) / (U[b] - H[i - 1]));
                        const CCtrlPoint A = red.at(kj + 1) * delta + Q.at(i - 2, v) * (1.0 - delta);
                        Br = static_cast<float>(Q.at(i - 1, v).CalcDist4DFrom(A));
                    }
                    for (int ii = a + oldr - k - (2 * p - k + 1) / 2; ii <= a; ++ii) {
                        e.at(ii) += Br;
                        if (e.at(ii) > TOL)
                            return false;
                    }
                    --first, ++last;
                }
                cind = i - 1;
            }
            if (a != p)
                for (int i = 0; i < ph - oldr; ++i)
                    H[kind++] = static_cast<float>(U[a]);
            for (int j = lbz; j <= ph; ++j)
                Q.at(cind++, v) = red.at(j);
            if (b < m) {
                for (int j = 0; j < r; ++j)
                    seg[j] = next[j];
                for (int j = r; j <= p; ++j)
                    seg[j] = P.at(b - p + j, v);
                a = b;
                ++b;
            } else {
                for (int j = 0; j <= ph; ++j)
                    H[kind + j] = static_cast<float>(U[b]);
            }
        }
    }
    const int newCount = count - ph - 1;
    Output.DebugOut("new ctrl points:%d", newCount);
    Lines out;
    out.count = newCount;
    out.lines = N;
    for (int v = 0; v < N; ++v)
        for (int i = 0; i < newCount; ++i)
            out.pts.push_back(Q.at(i, v));
    surface_lines::Write(s, inU, ph + 1, H.Wide(count), surface_lines::ReadKnots(surface_lines::KnotsOf(s, !inU)), out);
    return true;
}

void ReduceOrWarn(CNURBS_Surface& s, bool inU, const char* where)
{
    CheckDirection(s, inU, where, "degree reduction.", 2);
    if (!Reduce(s, inU))
        Output.Warning("Cannot reduce degree, the surface will change its shape beyond tolerance.");
}

void MakeDegreeUniform(CZPK_ObjectList<CNURBS_Surface>* pSurfs, bool inU, const char* where)
{
    if (!pSurfs)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, where, "pSurfs", "Null Pointer");
    if (pSurfs->Count() < 2)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, where, "pSurfs", "Min 2 surface required for this operation");
    int maxOrder = 0;
    for (int i = 0; i < pSurfs->Count(); ++i) {
        const CNURBS_Surface* s = pSurfs->GetAt(i);
        const int o = inU ? s->GetOrderU() : s->GetOrderV();
        if (o > maxOrder)
            maxOrder = o;
    }
    for (int i = 0; i < pSurfs->Count(); ++i) {
        CNURBS_Surface* s = pSurfs->GetAt(i);
        const int k = inU ? s->GetOrderU() : s->GetOrderV();
        for (int t = 0; t < maxOrder - k; ++t)
            inU ? s->Modify.ElevateDegreeU() : s->Modify.ElevateDegreeV();
    }
}

} // namespace

void CNURBS_Surface_Modify::ElevateDegreeU()
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_MODIFY_NAME("ElevateDegreeU"))
    CheckDirection(m_surface, true, vuz_frame_name_, "degree elevation.", 1);
    Elevate(m_surface, true);
    VUZ_FRAME_END
}

void CNURBS_Surface_Modify::ElevateDegreeV()
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_MODIFY_NAME("ElevateDegreeV"))
    CheckDirection(m_surface, false, vuz_frame_name_, "degree elevation.", 1);
    Elevate(m_surface, false);
    VUZ_FRAME_END
}

void CNURBS_Surface_Modify::MakeDegreeUniformU(CZPK_ObjectList<CNURBS_Surface>* pSurfs)
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_MODIFY_NAME("MakeDegreeUniformU"))
    MakeDegreeUniform(pSurfs, true, vuz_frame_name_);
    VUZ_FRAME_END
}

void CNURBS_Surface_Modify::MakeDegreeUniformV(CZPK_ObjectList<CNURBS_Surface>* pSurfs)
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_MODIFY_NAME("MakeDegreeUniformV"))
    MakeDegreeUniform(pSurfs, false, vuz_frame_name_);
    VUZ_FRAME_END
}

void CNURBS_Surface_Modify::ReduceDegreeU()
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_MODIFY_NAME("ReduceDegreeU"))
    ReduceOrWarn(m_surface, true, vuz_frame_name_);
    VUZ_FRAME_END
}

void CNURBS_Surface_Modify::ReduceDegreeV()
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_MODIFY_NAME("ReduceDegreeV"))
    ReduceOrWarn(m_surface, false, vuz_frame_name_);
    VUZ_FRAME_END
}

} // namespace VUZ
