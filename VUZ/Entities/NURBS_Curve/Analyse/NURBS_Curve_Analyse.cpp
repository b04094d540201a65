/*
 * Evaluates a NURBS curve and searches it. Points and derivatives are blended from the control
 * points of one knot span. The closest-point searches work in two stages: a start parameter comes
 * from the curve's mesh, by nearest sample or nearest segment, and is then refined on the curve
 * itself by CalcClosestU or Newton iteration. ComputeCurvatureVector drives
 * ComputeClosestPointWithinTol to split a parameter range into nearly straight pieces.
 */
#include "VUZ/Entities/NURBS_Curve/Analyse/NURBS_Curve_Analyse.h"

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Solvers/VUZ_Solvers.h"

#include <cmath>
#include <memory>
#include <typeinfo>
#include <vector>

namespace VUZ {

namespace {

// Basis values of one evaluation: on the stack for the usual orders.
class BasisBuffer {
public:
    // The argument is the number of doubles wanted, not always a curve order:
    // DerivativeOfCartesian asks for rows times order, so order 4 with two derivatives needs 12.
    // The values start uninitialised.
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
    // Points either into m_local or at m_heap, so the object must stay where it was built.
    double* m_p;
};

double Dot(const CPoint3f& a, const CPoint3f& b)
{
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}

// Row n of the derivative table at u applied to the Cartesian control points: the n-th derivative
// of the B-spline through them. Each term in double, added to the float component. Derivatives
// above the degree vanish; the span search still refuses a u outside the domain.
CPoint3f DerivativeOfCartesian(const CNURBS_Curve& curve, double u, int n)
{
    const CNURBS_KnotVector& knots = curve.GetKnotVector();
    const int order = knots.GetOrder();
    const int degree = order - 1;
    // n may be 0 to 2, as rows has three entries. A row above the degree is not requested: with
    // degree 1 and n = 2, rowsWanted is 1 and the zero vector is returned after the span search.
    const int rowsWanted = n <= degree ? n : degree;
    BasisBuffer buffer((rowsWanted + 1) * order);
    double* rows[3] = {buffer.Get(), buffer.Get() + order, buffer.Get() + 2 * order};
    const int span = knots.CalcBasisFunsAndDerivs(u, rowsWanted, rows);
    CPoint3f t(0.0f, 0.0f, 0.0f);
    if (rowsWanted < n)
        return t;
    const CZPK_Array<CCtrlPoint>& pts = curve.GetCtrlPtArray();
    const double* D = rows[n];
    for (int j = 0; j <= degree; ++j) {
        // The degree + 1 control points ending at index span have influence at u: with degree 3
        // and span 5 these are points 2 to 5. Dividing by w removes the weight that the stored
        // coordinates carry.
        const CCtrlPoint& p = pts[span - degree + j];
        t.x = static_cast<float>(t.x + p.x / p.w * D[j]);
        t.y = static_cast<float>(t.y + p.y / p.w * D[j]);
        t.z = static_cast<float>(t.z + p.z / p.w * D[j]);
    }
    return t;
}

// The Newton search's distance: |C(u) - p|.
struct sClosestSearch {
    const CNURBS_Curve_Analyse* analyse;
    CPoint3f point;
};

double DistanceAt(double u, void* data)
{
    const sClosestSearch& s = *static_cast<const sClosestSearch*>(data);
    return std::sqrt(DistanceSquared(s.analyse->ComputePoint(u), s.point));
}

// The distance is least where its slope is zero, so this is the function whose root the Newton
// search looks for. A central difference samples both sides of u, so u needs some room from the
// ends of the domain.
double DistanceSlope(double u, void* data) { return CSolvers::CentralDifference(&DistanceAt, u, 1e-6, data); }

// The first section of the curve's point mesh, after validating the curve; ZPK_STD_EXCEPTION when there
// is none to search.
const CPointSet_Section& MeshSamples(const CNURBS_Curve& curve, const char* func)
{
    curve.Validate();
    const CPointSet* mesh = curve.Extract.GetMesh();
    const CPointSet_Section* first = mesh ? mesh->GetHead() : nullptr;
    if (!first || first->GetNumPts() == 0 || !first->get_CUV())
        VUZ_THROW(ZPK_STD_EXCEPTION, func);
    return *first;
}

// The parameter of the mesh sample nearest p: one query of the cache's search structure.
float NearestSampleParameter(CNURBS_Curve& curve, const CPoint3f& p, const char* func)
{
    // Called before the search structure is used, so an empty mesh throws first. The index found
    // is applied to the first section, so the structure must number its points in that section's
    // order.
    const CPointSet_Section& samples = MeshSamples(curve, func);
    const int i = curve.Cache.GetSearchVector()->FindClosestQuick(p.x, p.y, p.z, nullptr);
    return samples.get_CUV(i).u;
}

template <class T>
bool IsExactly(const CEntity* object)
{
    try {
        // The null test comes first, as typeid on a dereferenced null throws. The dynamic type is
        // compared exactly, so an object of a class derived from T gives false.
        return object && typeid(*object) == typeid(T);
    } catch (...) {
        return false;
    }
}
} // namespace

bool IsCNURBS_Curve(const CEntity* object) { return IsExactly<CNURBS_Curve>(object); }

bool IsCNURBS_Surface(const CEntity* object) { return IsExactly<CNURBS_Surface>(object); }

bool IsPointSetObject(const CEntity* object) { return IsExactly<CPointSet>(object); }

CPoint3f CNURBS_Curve_Analyse::ComputePoint(double u) const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CNURBS_Curve_Analyse::ComputePoint")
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
    // The coordinates are already weighted, so their sum is divided by the total weight once. With
    // all weights 1 the basis values add up to 1 and the division is skipped.
    if (!CMisc::IsZero(sw - 1.0, 1e-6))
        result /= static_cast<float>(sw);
    return result;
}

CPoint3f CNURBS_Curve_Analyse::ComputeTangent(double u) const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CNURBS_Curve_Analyse::ComputeTangent")
    return DerivativeOfCartesian(m_curve, u, 1);
}

// Hands back the second derivative as a vector, not a curvature value.
void CNURBS_Curve_Analyse::ComputeCurvature(double u, CPoint3f* out) const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CNURBS_Curve_Analyse::ComputeCurvature")
    out->RawSet(DerivativeOfCartesian(m_curve, u, 2));
}

// Turns the tangent by a quarter turn within the plane xy, yz or zx, chosen by axis 0, 1 or 2, and
// drops the third component. With tangent (3, 4, 0) and axis 0 the length is 5 and the result
// (0.8, -0.6, 0).
void CNURBS_Curve_Analyse::ComputeNormal(double u, int axis, CPoint3f* out) const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CNURBS_Curve_Analyse::ComputeNormal")
    const CPoint3f t = ComputeTangent(u);
    // For an axis outside 0 to 2 this unscaled tangent is what the caller gets.
    out->RawSet(t);
    float a, b;
    switch (axis) {
    case 0:
        a = t.x;
        b = t.y;
        break;
    case 1:
        a = t.y;
        b = t.z;
        break;
    case 2:
        a = t.z;
        b = t.x;
        break;
    default: return;
    }
    const float len = std::sqrt(a * a + b * b);
    if (axis == 0)
        out->RawSet(CPoint3f(b / len, -a / len, 0.0f));
    else if (axis == 1)
        out->RawSet(CPoint3f(0.0f, b / len, -a / len));
    else
        out->RawSet(CPoint3f(-a / len, 0.0f, b / len));
}

int CNURBS_Curve_Analyse::ComputeKnotSpan(double u) const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CNURBS_Curve_Analyse::ComputeKnotSpan")
    m_curve.Validate();
    return m_curve.GetKnotVector().FindKnotSpan(u);
}

int CNURBS_Curve_Analyse::ComputeKnotMultiplicity(double u) const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CNURBS_Curve_Analyse::ComputeKnotMultiplicity")
    return m_curve.GetKnotVector().ComputeMultiplicity(u);
}

float* CNURBS_Curve_Analyse::GetGrevPts() const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Analyse::GetGrevPts")
    return m_curve.Cache.GetGrevPts();
    VUZ_FRAME_END
}

int CNURBS_Curve_Analyse::GetApproxSize() const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Analyse::GetApproxSize")
    return m_curve.GetApproxSize() + 400;
    VUZ_FRAME_END
}

// m is the index of the last knot, so knots holds m + 1 values. Traced for knots 0 0 0 1 1 1,
// degree 2, i = 1 and u = 0.5: the degree 0 values are 0, 1, 0, the first pass gives 0.5, 0.5 and
// the second 0.25 + 0.25 = 0.5, which is returned.
double CNURBS_Curve_Analyse::CalcBasisFunction(int i, double u, int degree, int m, float* knots)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Analyse::CalcBasisFunction")
    if (m == 0 || !knots || degree == 0)
        VUZ_THROW_P(ZPK_GEOMETRY_UNHANDLED, vuz_frame_name_, "", "Cannot compute basis functions for invalid curves.");
    const float U = static_cast<float>(u);
    const float* t = knots;
    // The intervals below are half-open, so at the last knot every function would come out 0. The
    // first and last functions are therefore set to 1 at their own ends, which fits clamped knots.
    if ((i == 0 && U == t[0]) || (i == m - degree - 1 && U == t[m]))
        return 1.0;
    // A basis function whose knots lie outside the array has no support there.
    if (i < 0 || degree < 0 || i + degree + 1 > m)
        return 0.0;
    if (U < t[i] || U >= t[i + degree + 1])
        return 0.0;
    std::vector<float> N(static_cast<std::size_t>(degree) + 1);
    for (int j = 0; j <= degree; ++j)
        N[j] = (t[i + j] <= U && U < t[i + j + 1]) ? 1.0f : 0.0f;
    for (int k = 1; k <= degree; ++k) {
        // A zero value is skipped before dividing, because repeated knots can make the difference
        // zero as well; this keeps 0 / 0 out of the recurrence.
        float saved = N[0] == 0.0f ? 0.0f : (U - t[i]) * N[0] / (t[i + k] - t[i]);
        for (int j = 0; j <= degree - k; ++j) {
            const float left = t[i + j + 1];
            const float right = t[i + j + k + 1];
            if (N[j + 1] == 0.0f) {
                N[j] = saved;
                saved = 0.0f;
            } else {
                const float temp = N[j + 1] / (right - left);
                N[j] = saved + (right - U) * temp;
                saved = (U - left) * temp;
            }
        }
    }
    return N[0];
    VUZ_FRAME_END
}

// coef needs room for order values, which multiply the stored control points from index first on.
// With order 4 and span 5, first is 2. The basis values add up to 1, so the coefficients add up to
// 1 / W.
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

// end is input and output: it enters as the furthest parameter wanted and leaves as the end of a
// piece that is flat within tol and whose chord is within max_chord_length. start stays fixed; a
// range 0 to 1 is tried with end at 1, 0.5, 0.25 and so on.
void CNURBS_Curve_Analyse::ComputeClosestPointWithinTol(double tol, double start, double* end,
                                                        double max_chord_length) const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CNURBS_Curve_Analyse::ComputeClosestPointWithinTol")
    m_curve.Validate();
    if (!end)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CNURBS_Curve_Analyse::ComputeClosestPointWithinTol", "end",
                    "Null Pointer");
    // Each refused piece is halved towards the start and tested again.
    for (;;) {
        if (*end <= start)
            VUZ_THROW_P(ZPK_INVALID_PARAMETER, "VUZ::CNURBS_Curve_Analyse::ComputeClosestPointWithinTol", "",
                        "start value greater than end value");
        if (!(tol > 0.0))
            VUZ_THROW_P(ZPK_INVALID_PARAMETER, "VUZ::CNURBS_Curve_Analyse::ComputeClosestPointWithinTol", "tol",
                        "tol must be greater than 0");
        if (!(max_chord_length > 0.0))
            VUZ_THROW_P(ZPK_INVALID_PARAMETER, "VUZ::CNURBS_Curve_Analyse::ComputeClosestPointWithinTol",
                        "max_chord_length", "min_distance must be greater than 0");
        const double e = *end;
        const CPoint3f S = ComputePoint(start);
        const CPoint3f E = ComputePoint(e);
        const CPoint3f M = ComputePoint((start + e) / 2.0);
        const CPoint3f T1 = ComputePoint(start + (e - start) / 3.0);
        const CPoint3f T2 = ComputePoint(start + 2.0 * (e - start) / 3.0);

        // For a piece whose ends coincide V stays close to zero, the foot stays near S and the
        // deviation becomes the distance from S, so a wide closed loop does not pass as flat.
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
        // The middle must deviate at least as much as one of the third points. An S-shaped piece
        // can cross its chord in the middle, with dM = 0 and d1 = d2 = 0.2; the test of dM against
        // tol alone would accept it.
        if (static_cast<double>(dM) <= tol && (dM >= d1 || dM >= d2) && static_cast<double>(L) <= max_chord_length)
            return;
        *end = (e + start) / 2.0;
    }
}

// Fills out with parameters running from u_start to u_end, not with curvatures; between neighbours
// the curve is nearly straight.
void CNURBS_Curve_Analyse::ComputeCurvatureVector(float chordal_tol, float max_chord_length, double u_start,
                                                  double u_end, CZPK_Array<float>* out) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Analyse::ComputeCurvatureVector")
    m_curve.Validate();
    if (u_end <= u_start)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "", "start value greater than end value");
    if (!(chordal_tol > 0.0f))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "chordal_tol", "chordal_tol must be greater than 0");
    if (!(max_chord_length > 0.0f))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "max_chord_length",
                    "max_chord_length must be greater than 0");
    if (!out)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "out", "Null Pointer");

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
    // The range is cut at its middle, so no step spans both halves: 0 to 1 is walked as 0 to 0.5
    // and 0.5 to 1.
    walk(A[0], A[1], true);
    walk(A[1], A[2], true);

    // Every piece of the first pass once more, from its start as a float.
    const CZPK_Array<float> first = out->Extract(0, count);
    // The copy in first has to be taken before this reset empties out.
    out->Reset();
    out->PushBack(static_cast<float>(u_start));
    // count must stay at the size of first, which is why this pass does not count its steps.
    for (int k = 0; k + 1 < count; ++k)
        walk(first[k], first[k + 1], false);
    VUZ_FRAME_END
}

CClosestPointVector* CNURBS_Curve_Analyse::GetSearchVector() const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Analyse::GetSearchVector")
    return m_curve.Cache.GetSearchVector();
    VUZ_FRAME_END
}

float CNURBS_Curve_Analyse::ComputeClosestUToPoint(CPoint3f p) const
{
    static constexpr const char* kFunc = "VUZ::CNURBS_Curve_Analyse::ComputeClosestUToPoint";
    VUZ_FRAME_TRACE_ONLY(kFunc)
    float u0 = NearestSampleParameter(m_curve, p, kFunc);
    float u = u0;
    m_curve.CalcClosestU(&p, &u0, &u);
    return u;
}

CPoint3f CNURBS_Curve_Analyse::ComputeClosestPointToPoint(CPoint3f p) const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CNURBS_Curve_Analyse::ComputeClosestPointToPoint")
    m_curve.Validate();
    return ComputePoint(ComputeClosestUToPoint(p));
}

float CNURBS_Curve_Analyse::ComputeClosestUToPointUsingLineSeg(CPoint3f p) const
{
    static constexpr const char* kFunc = "VUZ::CNURBS_Curve_Analyse::ComputeClosestUToPointUsingLineSeg";
    VUZ_FRAME_TRACE_ONLY(kFunc)
    const CPointSet_Section& samples = MeshSamples(m_curve, kFunc);
    const CPoint3f* P = samples.get_Pts();
    const CPoint2f* uv = samples.get_CUV();
    const int count = samples.GetNumPts();
    double best = 1e9;
    int kept = 0;
    CPoint3f keptFoot = P[0];
    for (int i = 0; i + 1 < count; ++i) {
        CPoint3f foot;
        const double d = CDistance::PointToLineSeg(p, P[i], P[i + 1], &foot);
        if (d < best) {
            best = d;
            kept = i;
            keptFoot = foot;
        }
    }
    float u0 = uv[kept].u;
    if (count > 1) {
        // The distances weight the opposite ends, so the nearer sample counts more. Parameters 0.2
        // and 0.4 with d0 = 1 and d1 = 3 give (0.2 * 3 + 0.4 * 1) / 4 = 0.25.
        const double d0 = (keptFoot - P[kept]).Mag();
        const double d1 = (keptFoot - P[kept + 1]).Mag();
        // Coincident samples leave no segment to interpolate along.
        if (d0 + d1 != 0.0)
            u0 = static_cast<float>((uv[kept].u * d1 + uv[kept + 1].u * d0) / (d0 + d1));
    }
    float u = u0;
    m_curve.CalcClosestU(&p, &u0, &u);
    return u;
}

double CNURBS_Curve_Analyse::ComputeClosestUToPointUsingNewtonRaphson(CPoint3f p) const
{
    static constexpr const char* kFunc = "VUZ::CNURBS_Curve_Analyse::ComputeClosestUToPointUsingNewtonRaphson";
    VUZ_FRAME_TRACE_ONLY(kFunc)
    float u0 = NearestSampleParameter(m_curve, p, kFunc);
    const double start = m_curve.GetStartU();
    const double end = m_curve.GetEndU();
    // Close to either end the two-sided difference could leave the domain, so a start within 0.001
    // of one goes to CalcClosestU instead.
    if (start + 0.001 <= u0 && u0 <= end - 0.001) {
        sClosestSearch search{this, p};
        return CSolvers::NewtonRaphson(&DistanceSlope, u0, 1e-6, 1e-6, 20000, &search);
    }
    float u = u0;
    m_curve.CalcClosestU(&p, &u0, &u);
    return u;
}

} // namespace VUZ
