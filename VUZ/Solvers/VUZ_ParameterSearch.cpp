// Closest-parameter minimisers on a bounded downhill simplex.
#include "VUZ/Solvers/VUZ_ParameterSearch.h"

#include <cmath>

#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Solvers/VUZ_NumericalRecipes.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

namespace {

constexpr float kOutsidePenalty = 100000.0f;
constexpr int kRunBudget = 200;
constexpr float kRunTolerance = 1e-6f;

inline bool AtBound(float value, float bound) { return CMisc::IsZero(value - bound, 1e-6); }

// A value that is not a number is taken to the lower bound, so that no cost call sees it.
inline float Clamp(float value, float lo, float hi)
{
    if (!(value >= lo))
        value = lo;
    if (!(value <= hi))
        value = hi;
    return value;
}

inline float EvaluateOnInterval(sParameterSearch& search, float u, CPoint3f* point)
{
    return search.CurveCost(search.pCurve, static_cast<double>(Clamp(u, search.uMin, search.uMax)), point);
}

inline float Evaluate(sParameterSearch& search, int n, float u, float v, CPoint3f* point)
{
    if (n == 1)
        return EvaluateOnInterval(search, u, point);
    return EvaluateInRectangle(search, &u, &v, point);
}

inline int GridSteps(int32_t count) { return count > 4 ? count : 4; }

// A start within half a grid step of an end moves a quarter step inside.
inline float MoveInside(float value, float lo, float hi, float h)
{
    if (value < lo + h / 2)
        value = lo + h / 4;
    if (value > hi - h / 2)
        value = hi - h / 4;
    return value;
}

// Upwards unless within half a grid step of the maximum.
inline float StepFrom(float value, float hi, float h, float step) { return value > hi - h / 2 ? value - step : value + step; }

void SumVertices(const float p[4][3], float psum[3], int n)
{
    for (int j = 1; j <= n; ++j) {
        float sum = 0.0f;
        for (int i = 1; i <= n + 1; ++i)
            sum += p[i][j];
        psum[j] = sum;
    }
}

} // namespace

float EvaluateInRectangle(sParameterSearch& search, float* u, float* v, CPoint3f* point)
{
    *u = Clamp(*u, search.uMin, search.uMax);
    *v = Clamp(*v, search.vMin, search.vMax);
    return search.SurfaceCost(search.pSurface, static_cast<double>(*u), static_cast<double>(*v), point);
}

float BoundedSimplexTry(sParameterSearch& search, float p[4][3], float y[4], float psum[3], int n, int ihi, float fac,
                        float ptry[3], CPoint3f* point)
{
    const float c1 = (1.0f - fac) / static_cast<float>(n);
    const float c2 = c1 - fac;
    for (int j = 1; j <= n; ++j)
        ptry[j] = psum[j] * c1 - p[ihi][j] * c2;

    bool inside = ptry[1] >= search.uMin && ptry[1] <= search.uMax;
    if (n == 2)
        inside = inside && ptry[2] >= search.vMin && ptry[2] <= search.vMax;

    float ytry = kOutsidePenalty;
    if (inside)
        ytry = Evaluate(search, n, ptry[1], n == 2 ? ptry[2] : 0.0f, point);
    if (ytry < y[ihi]) {
        y[ihi] = ytry;
        for (int j = 1; j <= n; ++j) {
            psum[j] += ptry[j] - p[ihi][j];
            p[ihi][j] = ptry[j];
        }
    }
    return ytry;
}

void BoundedSimplex(sParameterSearch& search, float p[4][3], float y[4], int n, float ftol, int* nfunk, CPoint3f* point)
{
    const int mpts = n + 1;
    float psum[3] = {0.0f, 0.0f, 0.0f};
    float ptry[3] = {0.0f, 0.0f, 0.0f};

    *nfunk = 0;
    SumVertices(p, psum, n);
    for (;;) {
        int ilo, ihi, inhi;
        detail::RankSimplexVertices(y, mpts, ilo, ihi, inhi);

        if (std::fabs(y[ihi] - y[ilo]) < ftol || *nfunk > kRunBudget) {
            float t = y[1];
            y[1] = y[ilo];
            y[ilo] = t;
            for (int j = 1; j <= n; ++j) {
                t = p[1][j];
                p[1][j] = p[ilo][j];
                p[ilo][j] = t;
            }
            return;
        }

        *nfunk += 2;
        float ytry = BoundedSimplexTry(search, p, y, psum, n, ihi, -1.0f, ptry, point);
        if (ytry <= y[ilo]) {
            BoundedSimplexTry(search, p, y, psum, n, ihi, 2.0f, ptry, point);
        } else if (ytry >= y[inhi]) {
            const float ysave = y[ihi];
            ytry = BoundedSimplexTry(search, p, y, psum, n, ihi, 0.5f, ptry, point);
            if (ytry >= ysave) {
                for (int i = 1; i <= mpts; ++i) {
                    if (i == ilo)
                        continue;
                    for (int j = 1; j <= n; ++j)
                        p[i][j] = psum[j] = (p[i][j] + p[ilo][j]) / 2;
                    if (n == 1)
                        y[i] = EvaluateOnInterval(search, psum[1], point);
                    else
                        y[i] = EvaluateInRectangle(search, &psum[1], &psum[2], point);
                }
                *nfunk += n;
                SumVertices(p, psum, n);
            }
        } else {
            --*nfunk;
        }
    }
}

int SearchInterval(sParameterSearch& search, float* u, float* cost, CPoint3f* point)
{
    const float h = (search.uMax - search.uMin) / static_cast<float>(GridSteps(search.uCount));
    const float u0 = MoveInside(*u, search.uMin, search.uMax, h);

    float p[4][3] = {};
    float y[4] = {};
    int nfunk = 0;

    p[1][1] = u0;
    p[2][1] = u0 - h / 4;
    y[1] = EvaluateOnInterval(search, p[1][1], point);
    y[2] = EvaluateOnInterval(search, p[2][1], point);
    BoundedSimplex(search, p, y, 1, kRunTolerance, &nfunk, point);

    const float best = p[1][1];
    p[1][1] = best;
    p[2][1] = StepFrom(best, search.uMax, h, h / 4);
    y[1] = EvaluateOnInterval(search, p[1][1], point);
    y[2] = EvaluateOnInterval(search, p[2][1], point);
    BoundedSimplex(search, p, y, 1, kRunTolerance, &nfunk, point);

    *u = p[1][1];
    *cost = y[1];
    return 0;
}

int SearchRectangle(sParameterSearch& search, float* u, float* v, float* cost, CPoint3f* point)
{
    const float hu = (search.uMax - search.uMin) / static_cast<float>(GridSteps(search.uCount));
    const float hv = (search.vMax - search.vMin) / static_cast<float>(GridSteps(search.vCount));

    float p[4][3] = {};
    float y[4] = {};
    int nfunk = 0;

    // Each vertex is valued at its clamped position; the vertices keep their own coordinates.
    const auto value = [&](int i) { y[i] = Evaluate(search, 2, p[i][1], p[i][2], point); };
    const auto setUp = [&](float ua, float va, float stepU, float stepV) {
        p[1][1] = ua;
        p[1][2] = va;
        p[2][1] = StepFrom(ua, search.uMax, hu, stepU);
        p[2][2] = va;
        p[3][1] = ua;
        p[3][2] = StepFrom(va, search.vMax, hv, stepV);
        value(1);
        value(2);
        value(3);
    };

    const float ua = MoveInside(*u, search.uMin, search.uMax, hu);
    const float va = MoveInside(*v, search.vMin, search.vMax, hv);
    setUp(ua, va, hu / 4, hv / 4);
    BoundedSimplex(search, p, y, 2, kRunTolerance, &nfunk, point);

    const float m = hu < hv ? hu : hv;
    setUp(p[1][1], p[1][2], m / 4, m / 4);
    BoundedSimplex(search, p, y, 2, kRunTolerance, &nfunk, point);

    *u = p[1][1];
    *v = p[1][2];
    *cost = y[1];
    return 0;
}

int MinimiseOnInterval(sParameterSearch& search, CPoint3f* point, float* start, float* result)
{
    float u = *start;
    float f = 0.0f;
    SearchInterval(search, &u, &f, point);

    // A result on an end of the range may be a boundary effect: retry from the other end.
    if (AtBound(u, search.uMax)) {
        float u2 = search.uMin, f2 = 0.0f;
        SearchInterval(search, &u2, &f2, point);
        if (f2 < f) {
            u = u2;
            f = f2;
        }
    }
    if (AtBound(u, search.uMin)) {
        float u2 = search.uMax, f2 = 0.0f;
        SearchInterval(search, &u2, &f2, point);
        if (f2 < f) {
            u = u2;
            f = f2;
        }
    }

    *result = Clamp(u, search.uMin, search.uMax);
    return 0;
}

int MinimiseOnRectangle(sParameterSearch& search, CPoint3f* point, CPoint2f start, CPoint2f* result)
{
    float u = start.u;
    float v = start.v;
    float f = 0.0f;
    SearchRectangle(search, &u, &v, &f, point);

    const auto retry = [&](float u2, float v2) {
        float f2 = 0.0f;
        SearchRectangle(search, &u2, &v2, &f2, point);
        if (f2 < f) {
            u = u2;
            v = v2;
            f = f2;
        }
    };
    if (AtBound(u, search.uMax))
        retry(search.uMin, v);
    if (AtBound(u, search.uMin))
        retry(search.uMax, v);
    if (AtBound(v, search.vMax))
        retry(u, search.vMin);
    if (AtBound(v, search.vMin))
        retry(u, search.vMax);

    result->set_u(Clamp(u, search.uMin, search.uMax));
    result->set_v(Clamp(v, search.vMin, search.vMax));
    return 0;
}

} // namespace VUZ
