// The bounded downhill-simplex searches of the closest-parameter minimisers over any cost: the
// exported minimisers run them on the search record's callbacks, and a caller whose cost is known
// at compile time runs the same steps with the cost in line. Costs provides
// float Curve(double u, CPoint3f* point) and float Surface(double u, double v, CPoint3f* point).
#pragma once

#include <cmath>

#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Solvers/VUZ_NumericalRecipes.h"
#include "VUZ/Solvers/VUZ_ParameterSearch.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {
namespace parameter_search {

// Stands in for the cost of a trial outside the range. It is finite, so it turns a trial away only
// while y[ihi] is not above it.
constexpr float kOutsidePenalty = 100000.0f;
// Applies to each simplex run separately, since the count restarts at 0. A run at exactly 200
// still makes another pass.
constexpr int kRunBudget = 200;
// An absolute difference between the highest and lowest cost, so costs at or near zero can end a
// run too.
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

// At least 4 steps: a count of 0 cannot cause a division by zero, and the bands at the two ends of
// the range stay apart.
inline int GridSteps(int32_t count) { return count > 4 ? count : 4; }

// A start within half a grid step of an end moves a quarter step inside.
inline float MoveInside(float value, float lo, float hi, float h)
{
    // In the range 0 ... 1 with h = 0.25, a start of 0.05 becomes 0.0625 and a start of 0.95
    // becomes 0.9375.
    if (value < lo + h / 2)
        value = lo + h / 4;
    if (value > hi - h / 2)
        value = hi - h / 4;
    return value;
}

// Upwards unless within half a grid step of the maximum.
inline float StepFrom(float value, float hi, float h, float step)
{
    // Keeps the second vertex in the range for steps up to h / 4: with hi = 1, h = 0.25 and step
    // 0.0625, 0.5 goes to 0.5625 but 0.9 goes to 0.8375.
    return value > hi - h / 2 ? value - step : value + step;
}

inline void SumVertices(const float p[4][3], float psum[3], int n)
{
    for (int j = 1; j <= n; ++j) {
        float sum = 0.0f;
        for (int i = 1; i <= n + 1; ++i)
            sum += p[i][j];
        psum[j] = sum;
    }
}

// The costs of the search record's callbacks.
struct CallbackCosts {
    sParameterSearch* search;
    float Curve(double u, CPoint3f* point) const { return search->CurveCost(search->pCurve, u, point); }
    float Surface(double u, double v, CPoint3f* point) const
    {
        return search->SurfaceCost(search->pSurface, u, v, point);
    }
};

// Runs in layers: the Minimise methods call a Search method once and again for retries, each
// search does two BoundedSimplex runs, and these take their trial points from BoundedSimplexTry.
// The searcher itself keeps only the record and the costs; vertices, values and sums live in the
// arguments or on the stack, and the record must outlive the searcher.
template <class Costs>
struct Searcher {
    sParameterSearch& search;
    Costs costs;

    float EvaluateOnInterval(float u, CPoint3f* point)
    {
        return costs.Curve(static_cast<double>(Clamp(u, search.uMin, search.uMax)), point);
    }

    float EvaluateInRectangle(float* u, float* v, CPoint3f* point)
    {
        *u = Clamp(*u, search.uMin, search.uMax);
        *v = Clamp(*v, search.vMin, search.vMax);
        return costs.Surface(static_cast<double>(*u), static_cast<double>(*v), point);
    }

    // u and v are taken by value, so the clamping in EvaluateInRectangle does not reach the
    // caller's vertices. For n = 1, v is ignored.
    float Evaluate(int n, float u, float v, CPoint3f* point)
    {
        if (n == 1)
            return EvaluateOnInterval(u, point);
        return EvaluateInRectangle(&u, &v, point);
    }

    float BoundedSimplexTry(float p[4][3], float y[4], float psum[3], int n, int ihi, float fac, float ptry[3],
                            CPoint3f* point)
    {
        // Same weights as in NR_amotry: the trial lies at fac times the distance of vertex ihi
        // from the mean of the other vertices.
        const float c1 = (1.0f - fac) / static_cast<float>(n);
        const float c2 = c1 - fac;
        for (int j = 1; j <= n; ++j)
            ptry[j] = psum[j] * c1 - p[ihi][j] * c2;

        // Tested on the raw trial point. Clamping it instead would pile vertices up on the border
        // and flatten the simplex.
        bool inside = ptry[1] >= search.uMin && ptry[1] <= search.uMax;
        if (n == 2)
            inside = inside && ptry[2] >= search.vMin && ptry[2] <= search.vMax;

        float ytry = kOutsidePenalty;
        if (inside)
            ytry = Evaluate(n, ptry[1], n == 2 ? ptry[2] : 0.0f, point);
        // The strict comparison leaves vertex ihi in place on a tie. The trial value is returned
        // either way, and BoundedSimplex picks its next step from it.
        if (ytry < y[ihi]) {
            y[ihi] = ytry;
            for (int j = 1; j <= n; ++j) {
                psum[j] += ptry[j] - p[ihi][j];
                p[ihi][j] = ptry[j];
            }
        }
        return ytry;
    }

    void BoundedSimplex(float p[4][3], float y[4], int n, float ftol, int* nfunk, CPoint3f* point)
    {
        const int mpts = n + 1;
        float psum[3] = {0.0f, 0.0f, 0.0f};
        float ptry[3] = {0.0f, 0.0f, 0.0f};

        *nfunk = 0;
        SumVertices(p, psum, n);
        for (;;) {
            int ilo, ihi, inhi;
            detail::RankSimplexVertices(y, mpts, ilo, ihi, inhi);

            // When the run ends, the best vertex is swapped into row 1, where the searches pick it
            // up; with ilo = 1 the swap changes nothing.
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
            float ytry = BoundedSimplexTry(p, y, psum, n, ihi, -1.0f, ptry, point);
            if (ytry <= y[ilo]) {
                // Starts from the reflected point if that was accepted. An expansion that leaves
                // the range gets the penalty, and the reflected point then normally stays.
                BoundedSimplexTry(p, y, psum, n, ihi, 2.0f, ptry, point);
            } else if (ytry >= y[inhi]) {
                // Taken after the reflection, so the contraction is measured against the value now
                // stored for vertex ihi.
                const float ysave = y[ihi];
                ytry = BoundedSimplexTry(p, y, psum, n, ihi, 0.5f, ptry, point);
                if (ytry >= ysave) {
                    for (int i = 1; i <= mpts; ++i) {
                        if (i == ilo)
                            continue;
                        // Halves the distance of each vertex to the best one. psum carries the
                        // midpoint to the cost and may be clamped there, so SumVertices has to
                        // restore it before the next trial.
                        for (int j = 1; j <= n; ++j)
                            p[i][j] = psum[j] = (p[i][j] + p[ilo][j]) / 2;
                        if (n == 1)
                            y[i] = EvaluateOnInterval(psum[1], point);
                        else
                            y[i] = EvaluateInRectangle(&psum[1], &psum[2], point);
                    }
                    *nfunk += n;
                    SumVertices(p, psum, n);
                }
            } else {
                // Only the reflection was evaluated, so one of the two booked evaluations is given
                // back.
                --*nfunk;
            }
        }
    }

    int SearchInterval(float* u, float* cost, CPoint3f* point)
    {
        const float h = (search.uMax - search.uMin) / static_cast<float>(GridSteps(search.uCount));
        const float u0 = MoveInside(*u, search.uMin, search.uMax, h);

        float p[4][3] = {};
        float y[4] = {};
        int nfunk = 0;

        p[1][1] = u0;
        // MoveInside left u0 at least h / 4 above uMin, so this vertex does not start below the
        // range, apart from rounding.
        p[2][1] = u0 - h / 4;
        y[1] = EvaluateOnInterval(p[1][1], point);
        y[2] = EvaluateOnInterval(p[2][1], point);
        BoundedSimplex(p, y, 1, kRunTolerance, &nfunk, point);

        // The first run ends with its vertices close together. The second opens a fresh simplex
        // around the best point, which can leave a spot where the first one stalled.
        const float best = p[1][1];
        p[1][1] = best;
        p[2][1] = StepFrom(best, search.uMax, h, h / 4);
        y[1] = EvaluateOnInterval(p[1][1], point);
        y[2] = EvaluateOnInterval(p[2][1], point);
        BoundedSimplex(p, y, 1, kRunTolerance, &nfunk, point);

        *u = p[1][1];
        *cost = y[1];
        return 0;
    }

    int SearchRectangle(float* u, float* v, float* cost, CPoint3f* point)
    {
        const float hu = (search.uMax - search.uMin) / static_cast<float>(GridSteps(search.uCount));
        const float hv = (search.vMax - search.vMin) / static_cast<float>(GridSteps(search.vCount));

        float p[4][3] = {};
        float y[4] = {};
        int nfunk = 0;

        // Each vertex is valued at its clamped position; the vertices keep their own coordinates.
        const auto value = [&](int i) { y[i] = Evaluate(2, p[i][1], p[i][2], point); };
        // Vertex 1 is the corner and the other two step off along u and v, so the triangle has
        // area and can move in both directions. The corner is passed by value, which allows p[1]
        // itself to be the argument.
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
        BoundedSimplex(p, y, 2, kRunTolerance, &nfunk, point);

        // The second triangle has equal legs based on the finer grid: hu = 0.25 and hv = 0.1 give
        // steps of 0.025 in both directions.
        const float m = hu < hv ? hu : hv;
        setUp(p[1][1], p[1][2], m / 4, m / 4);
        BoundedSimplex(p, y, 2, kRunTolerance, &nfunk, point);

        *u = p[1][1];
        *v = p[1][2];
        *cost = y[1];
        return 0;
    }

    int MinimiseOnInterval(CPoint3f* point, float* start, float* result)
    {
        float u = *start;
        float f = 0.0f;
        SearchInterval(&u, &f, point);

        // A result on an end of the range may be a boundary effect: retry from the other end.
        const auto retry = [&](float u2) {
            float f2 = 0.0f;
            SearchInterval(&u2, &f2, point);
            // A tie keeps the earlier result.
            if (f2 < f) {
                u = u2;
                f = f2;
            }
        };
        if (AtBound(u, search.uMax))
            retry(search.uMin);
        // Tests the u that the first retry may have just replaced: a better result found at uMin
        // is checked once more from uMax.
        if (AtBound(u, search.uMin))
            retry(search.uMax);

        *result = Clamp(u, search.uMin, search.uMax);
        return 0;
    }

    int MinimiseOnRectangle(CPoint3f* point, CPoint2f start, CPoint2f* result)
    {
        float u = start.u;
        float v = start.v;
        float f = 0.0f;
        SearchRectangle(&u, &v, &f, point);

        const auto retry = [&](float u2, float v2) {
            float f2 = 0.0f;
            SearchRectangle(&u2, &v2, &f2, point);
            if (f2 < f) {
                u = u2;
                v = v2;
                f = f2;
            }
        };
        // Each retry moves one coordinate to the opposite end and keeps the best value of the
        // other. The tests run in sequence on the updated u and v, so at most five searches are
        // made.
        if (AtBound(u, search.uMax))
            retry(search.uMin, v);
        if (AtBound(u, search.uMin))
            retry(search.uMax, v);
        if (AtBound(v, search.vMax))
            retry(u, search.vMin);
        if (AtBound(v, search.vMin))
            retry(u, search.vMax);

        // Vertices keep unclamped coordinates, so the result is brought into the rectangle here.
        result->set_u(Clamp(u, search.uMin, search.uMax));
        result->set_v(Clamp(v, search.vMin, search.vMax));
        return 0;
    }
};

// MinimiseOnRectangle with the cost in line.
template <class Costs>
int MinimiseOnRectangle(sParameterSearch& search, Costs costs, CPoint3f* point, CPoint2f start, CPoint2f* result)
{
    Searcher<Costs> searcher{search, costs};
    return searcher.MinimiseOnRectangle(point, start, result);
}

} // namespace parameter_search
} // namespace VUZ
