/*
 * Turns a surface into point sets, line sets and triangulations supplied by the caller. The
 * methods that fill a target validate the surface and check the target before emptying it, so a
 * refused call leaves the target's content alone. The sampled meshes then share one path: Layout
 * sizes the set, a Filler suspends updates, Sample evaluates position and normal at each (u, v),
 * and the Filler's destructor sends the notice. Curvature-driven meshes first find their parameter
 * values with ParamValuesBasedOnCurvature, since the set cannot be sized before these are counted.
 * The remaining methods copy or convert items held by the surface's cache.
 */
#include "VUZ/Entities/NURBS_Surface/Extract/NURBS_Surface_Extract.h"
#include "VUZ/Entities/NURBS_Surface/Extract/NURBS_Surface_Targets.h"

#include "VUZ/Entities/NURBS_Curve/Analyse/NURBS_Curve_Analyse.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"

#include "VUZ/Solvers/VUZ_Random.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <typeinfo>

namespace VUZ {

namespace {

// Has to cover what Filler::Sample writes: position, normal and (u, v).
constexpr unsigned long kMeshKinds = PTS_DATA_PTS | PTS_DATA_NMS | PTS_DATA_CUV;

// Null is tested first so that IsPointSetObject is asked only about a non-null pointer; the two
// cases throw different error codes. The name argument lets the exception carry the caller's own
// parameter name.
void CheckMeshArgument(CPointSet* mesh, const char* where, const char* name = "pExtractedPtMesh")
{
    if (!mesh)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, where, name, "Null Pointer");
    if (!IsPointSetObject(mesh))
        VUZ_THROW_P(ZPK_INVALID_POINTER, where, name, "Invalid Pointer");
}

// Control points are stored multiplied by their weight, so (2, 4, 6) with w = 2 is the point (1,
// 2, 3). The division is done in double and only the quotient is narrowed to float.
CPoint3f Cartesian(const CCtrlPoint& p)
{
    return CPoint3f(static_cast<float>(p.x / p.w), static_cast<float>(p.y / p.w), static_cast<float>(p.z / p.w));
}

// Both ends are inclusive. The float is compared as a double, so an abscissa that rounded up past
// the domain end counts as outside.
bool InRange(float g, double low, double high) { return g >= low && g <= high; }

// The cached Greville abscissae (copied: sampling may not reset the cache, but nothing holds it).
struct Greville {
    CZPK_Array<float> u, v;
    double su, eu, sv, ev;
    explicit Greville(CNURBS_Surface& s)
        : u(s.Cache.GetGrevPtsU()), v(s.Cache.GetGrevPtsV()), su(s.GetStartU()), eu(s.GetEndU()), sv(s.GetStartV()),
          ev(s.GetEndV())
    {}
    // With unclamped knots the outer abscissae can fall outside the domain: for degree 3 and knots
    // -3, -2, -1, 0, 1, ... the first is (-2 - 1 + 0) / 3 = -1, while the domain starts at 0.
    // Callers ask this before evaluating the surface there.
    bool Inside(int i, int j) const { return InRange(u[i], su, eu) && InRange(v[j], sv, ev); }
};

// Empties the point set and sizes it to `sections` sections of `count` points with positions,
// normals and (u, v).
void Layout(CPointSet& mesh, int count, int sections)
{
    // The count comes first in Layout's parameters but second in CheckSpace, so take care when
    // changing either call.
    mesh.Reset();
    mesh.CheckSpace(sections, count, kMeshKinds);
}

// The fill of a point set: one notice for the whole fill instead of one per value.
class Filler {
public:
    // Create it after Layout and let it go out of scope when the fill is done: updates are held
    // from here to the destructor. It keeps references only, so surface and point set must outlive
    // it.
    Filler(const CNURBS_Surface& surface, CPointSet& mesh)
        : m_surface(surface), m_mesh(mesh), m_halt(std::make_unique<CHaltUpdate>())
    {}
    ~Filler()
    {
        // The halt has to end before OnModify, otherwise the notice would be raised while updates
        // are still held.
        m_halt.reset();
        // Destructors are noexcept by default, so an exception leaving this one would end the
        // program; it may also be running while another exception unwinds.
        try {
            m_mesh.OnModify();
        } catch (...) {
            // The point set's own notice; nothing to undo here.
        }
    }
    // One fill means one notice; a copy would send a second.
    Filler(const Filler&) = delete;
    Filler& operator=(const Filler&) = delete;

    // The stored (u, v) are the very floats the surface was evaluated at, so evaluating again at
    // them refers to the same spot.
    void Sample(int section, int index, float u, float v)
    {
        CPointSet_Section& s = m_mesh.GetSection(section);
        CPoint3f normal;
        const CPoint3f p = m_surface.Analyse.ComputePointAtUV(u, v, &normal);
        s.set_Pts(index, p);
        s.set_Nms(index, normal);
        s.set_CUV(index, CPoint2f(u, v));
    }

private:
    const CNURBS_Surface& m_surface;
    CPointSet& m_mesh;
    std::unique_ptr<CHaltUpdate> m_halt;
};

double Clamp(double x, double lo, double hi) { return x < lo ? lo : (x > hi ? hi : x); }

} // namespace

// Places num_u by num_v samples inside every knot span of the domain, with sections running along
// u. Spans are taken by index, so repeated knots give spans of zero length whose samples coincide,
// and the grid stays regular.
void CNURBS_Surface_Extract::PointMesh_KnotBased(int num_u, int num_v, CPointSet* pExtractedPtMesh, bool) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Extract::PointMesh_KnotBased")
    m_surface.Validate();
    CheckMeshArgument(pExtractedPtMesh, "VUZ::CNURBS_Surface_Extract::PointMesh_KnotBased");
    // Returns before Layout, so the set keeps its previous content.
    if (num_u < 1)
        return;
    const int pU = m_surface.GetOrderU(), pV = m_surface.GetOrderV();
    const int nU = m_surface.GetNumCtrlU(), nV = m_surface.GetNumCtrlV();
    const CNURBS_KnotVector& KU = m_surface.GetKnotVectorU();
    const CNURBS_KnotVector& KV = m_surface.GetKnotVectorV();
    // A direction with n control points and order p has n - p + 1 spans: 6 control points of order
    // 4 give 3, and num_u = 2 then makes 6 points per section.
    Layout(*pExtractedPtMesh, (nU - pU + 1) * num_u, (nV - pV + 1) * num_v);
    Filler fill(m_surface, *pExtractedPtMesh);
    // The domain runs from knot pU - 1 to knot nU, so the last span starts at nU - 1 and KU[i + 1]
    // is its end.
    for (int i = pU - 1; i <= nU - 1; ++i) {
        const float ua = static_cast<float>(KU[i]);
        const float ub = static_cast<float>(KU[i + 1]);
        // Dividing by num_u + 1 keeps samples off the knots: a span from 0 to 1 with num_u = 3 is
        // sampled at 0.25, 0.5 and 0.75.
        const float du = (ub - ua) / static_cast<float>(num_u + 1);
        for (int j = pV - 1; j <= nV - 1; ++j) {
            const float va = static_cast<float>(KV[j]);
            const float vb = static_cast<float>(KV[j + 1]);
            const float dv = (vb - va) / static_cast<float>(num_v + 1);
            // The span number times the samples per span gives the offset in each direction: for
            // order 4, j = 4, num_v = 2 and a = 1 the section is (4 - 4 + 1) * 2 + 1 = 3.
            for (int a = 0; a < num_v; ++a)
                for (int b = 0; b < num_u; ++b)
                    fill.Sample((j - pV + 1) * num_v + a, (i - pU + 1) * num_u + b, ua + static_cast<float>(b + 1) * du,
                                va + static_cast<float>(a + 1) * dv);
        }
    }
    VUZ_FRAME_END
}

void CNURBS_Surface_Extract::CtrlPoints(CPointSet* pCtrlPts) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Extract::CtrlPoints")
    m_surface.Validate();
    CheckMeshArgument(pCtrlPts, vuz_frame_name_, "pCtrlPts");
    pCtrlPts->Reset();
    // Points go in row by row, and the flag i == 0 marks the first point of each v row. Weights
    // are not carried over, as Cartesian divides them out.
    for (int j = 0; j < m_surface.GetNumCtrlV(); ++j)
        for (int i = 0; i < m_surface.GetNumCtrlU(); ++i)
            pCtrlPts->Modify.AddPoint(Cartesian(m_surface.get_CtrlPts(i, j)), i == 0);
    VUZ_FRAME_END
}

namespace {

// The lines along u, then along v, of a grid of points given by at(i, j); ok(i, j) keeps a grid
// point in.
template <class At, class Ok>
void NetLines(CLineSet& lines, int nu, int nv, At at, Ok ok)
{
    lines.Reset();
    // Both ends must pass ok before at is called, so a rejected grid point is never evaluated and
    // every line touching it is dropped. A full 4 x 3 grid gives 3 * 3 = 9 lines here and 4 * 2 =
    // 8 in the second loop.
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i + 1 < nu; ++i)
            if (ok(i, j) && ok(i + 1, j))
                lines.Modify.AddLine(at(i, j), at(i + 1, j));
    for (int j = 0; j + 1 < nv; ++j)
        for (int i = 0; i < nu; ++i)
            if (ok(i, j) && ok(i, j + 1))
                lines.Modify.AddLine(at(i, j), at(i, j + 1));
}

} // namespace

void CNURBS_Surface_Extract::CtrlNetLines(CLineSet* pCtrlNet) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Extract::CtrlNetLines")
    m_surface.Validate();
    surface_detail::CheckExactTarget(pCtrlNet, vuz_frame_name_, "pCtrlNet");
    // Control points are read, not evaluated, so no domain test is needed and every grid point is
    // accepted.
    NetLines(
        *pCtrlNet, m_surface.GetNumCtrlU(), m_surface.GetNumCtrlV(),
        [&](int i, int j) { return Cartesian(m_surface.get_CtrlPts(i, j)); }, [](int, int) { return true; });
    VUZ_FRAME_END
}

void CNURBS_Surface_Extract::GrevilleNetLines(CLineSet* pGrevNet) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Extract::GrevilleNetLines")
    m_surface.Validate();
    surface_detail::CheckExactTarget(pGrevNet, vuz_frame_name_, "pGrevNet");
    // Taken once before the lines are built; both lambdas below read this copy.
    const Greville g(m_surface);
    // Evaluates a grid point again for each line that uses it, up to four times for an inner one.
    // No normal is requested, as lines hold positions only.
    NetLines(
        *pGrevNet, m_surface.GetNumCtrlU(), m_surface.GetNumCtrlV(),
        [&](int i, int j) { return m_surface.Analyse.ComputePointAtUV(g.u[i], g.v[j], nullptr); },
        [&](int i, int j) { return g.Inside(i, j); });
    VUZ_FRAME_END
}

void CNURBS_Surface_Extract::PointMesh_Regular(int points_per_section, int num_sections, CPointSet* pExtractedPtMesh,
                                               int area_to_use_min_u, int area_to_use_max_u, int area_to_use_min_v,
                                               int area_to_use_max_v, bool rows_along_u) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Extract::PointMesh_Regular")
    m_surface.Validate();
    CheckMeshArgument(pExtractedPtMesh, vuz_frame_name_);
    // Pairs each percentage with its parameter name so that the exception tells which one was out
    // of range.
    const struct {
        int value;
        const char* name;
    } areas[] = {{area_to_use_min_u, "area_to_use_min_u"},
                 {area_to_use_max_u, "area_to_use_max_u"},
                 {area_to_use_min_v, "area_to_use_min_v"},
                 {area_to_use_max_v, "area_to_use_max_v"}};
    for (const auto& a : areas)
        if (a.value < 0 || a.value > 100)
            VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, a.name, "Parameter out of range");
    // Refused before the reset, so the set stays as it was.
    if (points_per_section < 0)
        VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, vuz_frame_name_);
    // Zero or negative section counts are not an error: the set is emptied and the loops below do
    // not run.
    const int sections = num_sections > 0 ? num_sections : 0;
    Layout(*pExtractedPtMesh, points_per_section, sections);
    const float su = static_cast<float>(m_surface.GetStartU()), eu = static_cast<float>(m_surface.GetEndU());
    const float sv = static_cast<float>(m_surface.GetStartV()), ev = static_cast<float>(m_surface.GetEndV());
    const float du = (eu - su) / 100.0f, dv = (ev - sv) / 100.0f;
    // The area bounds are percentages of the domain. On [0, 2] du is 0.02, so a minimum of 10
    // gives 0.2 and a maximum of 80 gives 2 - 20 * 0.02 = 1.6.
    const float ua = su + static_cast<float>(area_to_use_min_u) * du;
    // Measured back from the end, so that 100 yields eu exactly instead of a sum of a hundred
    // rounded parts.
    const float ub = eu - static_cast<float>(100 - area_to_use_max_u) * du;
    const float va = sv + static_cast<float>(area_to_use_min_v) * dv;
    const float vb = ev - static_cast<float>(100 - area_to_use_max_v) * dv;
    // A count of 1 samples the lower bound (step 0).
    auto step = [](float a, float b, int count) { return count > 1 ? (b - a) / static_cast<float>(count - 1) : 0.0f; };
    Filler fill(m_surface, *pExtractedPtMesh);
    // Decides which parameter is constant in a section: v when rows run along u, u otherwise. The
    // two step counts swap with it.
    if (rows_along_u) {
        // With bounds 0.2 and 1.6 and 8 points per section the step is 1.4 / 7 = 0.2, so the last
        // point falls on the upper bound, up to float rounding.
        const float stepU = step(ua, ub, points_per_section), stepV = step(va, vb, sections);
        for (int s = 0; s < sections; ++s)
            for (int k = 0; k < points_per_section; ++k)
                fill.Sample(s, k, ua + static_cast<float>(k) * stepU, va + static_cast<float>(s) * stepV);
    } else {
        const float stepU = step(ua, ub, sections), stepV = step(va, vb, points_per_section);
        for (int s = 0; s < sections; ++s)
            for (int k = 0; k < points_per_section; ++k)
                fill.Sample(s, k, ua + static_cast<float>(s) * stepU, va + static_cast<float>(k) * stepV);
    }
    VUZ_FRAME_END
}

void CNURBS_Surface_Extract::GrevillePoints(CPointSet* pGrevPts) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Extract::GrevillePoints")
    m_surface.Validate();
    CheckMeshArgument(pGrevPts, vuz_frame_name_, "pGrevPts");
    const Greville g(m_surface);
    const int nu = m_surface.GetNumCtrlU(), nv = m_surface.GetNumCtrlV();
    Layout(*pGrevPts, nu, nv);
    Filler fill(m_surface, *pGrevPts);
    // A point outside the domain is skipped but keeps its slot, so section j, index i still
    // corresponds to control point (i, j).
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i)
            if (g.Inside(i, j))
                fill.Sample(j, i, g.u[i], g.v[j]);
    VUZ_FRAME_END
}

void CNURBS_Surface_Extract::PointMesh_Random(int num_points, CPointSet* pExtractedPtMesh, bool seed_from_clock) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Extract::PointMesh_Random")
    m_surface.Validate();
    CheckMeshArgument(pExtractedPtMesh, vuz_frame_name_);
    // Returns before both the reset and the seeding, so neither the set nor the random sequence is
    // touched.
    if (num_points < 1)
        return;
    Layout(*pExtractedPtMesh, num_points, 1);
    // The fixed seed 1 makes calls repeatable. The clock counts whole seconds, so two calls within
    // the same second get the same seed.
    CRandom::SeedRandom(seed_from_clock ? static_cast<int>(static_cast<int64_t>(std::time(nullptr))) : 1);
    const float su = static_cast<float>(m_surface.GetStartU()), sv = static_cast<float>(m_surface.GetStartV());
    const float wu = static_cast<float>(m_surface.GetEndU() - m_surface.GetStartU());
    const float wv = static_cast<float>(m_surface.GetEndV() - m_surface.GetStartV());
    Filler fill(m_surface, *pExtractedPtMesh);
    for (int i = 0; i < num_points; ++i) {
        // Two separate statements fix the order of the draws; as arguments of one call their order
        // would be unspecified, and the same seed could give swapped coordinates.
        const float r1 = CRandom::GetRandomFloat(0.0f, 1.0f);
        const float r2 = CRandom::GetRandomFloat(0.0f, 1.0f);
        // A draw of 0.25 on a domain from 2 to 6 gives 2 + 0.25 * 4 = 3.
        fill.Sample(0, i, su + r1 * wu, sv + r2 * wv);
    }
    VUZ_FRAME_END
}

// Finds the u and v values of a grid that follows the surface within the tolerance. U is first
// walked along the row at sv and V along the column at su; then U is refined on every other row of
// V, and V on every other column of U. Values are only ever inserted, so each pass keeps what the
// earlier ones needed.
void CNURBS_Surface_Extract::ParamValuesBasedOnCurvature(float chordal_tolerance, float spacing_u, float spacing_v,
                                                         CZPK_Array<float>& u_values, CZPK_Array<float>& v_values,
                                                         float su, float sv, float eu, float ev) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Extract::ParamValuesBasedOnCurvature")
    // Float parameters may lie a rounding step outside the double domain; the step search gets
    // them clamped back in (the stored values stay as computed).
    const double u0 = m_surface.GetStartU(), u1 = m_surface.GetEndU();
    const double v0 = m_surface.GetStartV(), v1 = m_surface.GetEndV();
    const double tol = chordal_tolerance;
    // One step from cur towards b at constant v; the search pulls endU back when the full step
    // leaves the tolerance.
    auto stepU = [&](double cur, double v, double b) {
        double endU = Clamp(b, u0, u1), endV = Clamp(v, v0, v1);
        m_surface.Analyse.ComputeClosestPointWithinTol(tol, Clamp(cur, u0, u1), endV, &endU, &endV, spacing_u);
        // When the step was not shortened, b itself is returned rather than its clamped copy. If b
        // lies a rounding step above u1, returning u1 would leave cur below b for ever and the
        // loops would not end.
        return endU == Clamp(b, u0, u1) ? b : endU;
    };
    // The same step along v, with u held constant.
    auto stepV = [&](double u, double cur, double b) {
        double endU = Clamp(u, u0, u1), endV = Clamp(b, v0, v1);
        m_surface.Analyse.ComputeClosestPointWithinTol(tol, endU, Clamp(cur, v0, v1), &endU, &endV, spacing_v);
        return endV == Clamp(b, v0, v1) ? b : endV;
    };

    // Each range is split at its middle, so a chord is never tried across the whole range, where a
    // symmetric S-shape could pass as flat. A range from 0 to 4 starts as 0, 2, 4.
    float Uc[3], Vc[3];
    for (int k = 0; k < 3; ++k) {
        Uc[k] = su + static_cast<float>(k) * (eu - su) / 2.0f;
        Vc[k] = sv + static_cast<float>(k) * (ev - sv) / 2.0f;
    }
    CZPK_Array<float> U, V;
    // The loops push only the end of each step, so the start values have to be put in first.
    U.PushBack(su);
    V.PushBack(sv);

    for (int k = 0; k < 2; ++k) {
        const double b = Uc[k + 1];
        for (double cur = Uc[k]; b > cur;) {
            const double e = stepU(cur, sv, b);
            U.PushBack(static_cast<float>(e));
            // Goes on from the double value; only the stored entry is rounded to float.
            cur = e;
        }
    }
    for (int k = 0; k < 2; ++k) {
        const double b = Vc[k + 1];
        for (double cur = Vc[k]; b > cur;) {
            const double e = stepV(su, cur, b);
            V.PushBack(static_cast<float>(e));
            cur = e;
        }
    }
    // Starts at 1 because row V[0] is sv, already walked above. V does not change in this loop.
    for (int r = 1; r < V.Count(); ++r) {
        // U is rebuilt from this copy. Each old value returns as the end of its interval, with
        // extra stops before it where this row needs them: 0, 2, 4 may become 0, 1.5, 2, 4.
        const CZPK_Array<float> old = U;
        U.Clear();
        U.PushBack(old[0]);
        for (int k = 0; k + 1 < old.Count(); ++k) {
            const double b = old[k + 1];
            for (double cur = old[k]; b > cur;) {
                const double e = stepU(cur, V[r], b);
                U.PushBack(static_cast<float>(e));
                cur = e;
            }
        }
    }
    // U is final from here on, so V is refined against every u the grid will use, including those
    // inserted by the rows above.
    for (int r = 1; r < U.Count(); ++r) {
        const CZPK_Array<float> old = V;
        V.Clear();
        V.PushBack(old[0]);
        for (int k = 0; k + 1 < old.Count(); ++k) {
            const double b = old[k + 1];
            for (double cur = old[k]; b > cur;) {
                const double e = stepV(U[r], cur, b);
                V.PushBack(static_cast<float>(e));
                cur = e;
            }
        }
    }
    // Assigned only at the end, so an exception during the search leaves the caller's arrays as
    // they were.
    u_values = U;
    v_values = V;
    VUZ_FRAME_END
}

void CNURBS_Surface_Extract::PointMesh_Curvature(float chordal_tolerance, float min_pt_spacing_u,
                                                 float min_pt_spacing_v, CPointSet* pExtractedPtMesh,
                                                 int area_to_use_min_u, int area_to_use_max_u, int area_to_use_min_v,
                                                 int area_to_use_max_v, bool normals) const
{
    static constexpr const char* kWhere = "VUZ::CNURBS_Surface_Extract::PointMesh_Curvature";
    VUZ_FRAME_BEGIN(kWhere)
    m_surface.Validate();
    CheckMeshArgument(pExtractedPtMesh, kWhere);
    const struct {
        int value;
        const char* name;
    } areas[4] = {{area_to_use_min_u, "area_to_use_min_u"},
                  {area_to_use_max_u, "area_to_use_max_u"},
                  {area_to_use_min_v, "area_to_use_min_v"},
                  {area_to_use_max_v, "area_to_use_max_v"}};
    for (const auto& a : areas)
        if (a.value < 0 || a.value > 100)
            VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kWhere, a.name, "Parameter out of range");
    // A zero tolerance or spacing is refused here, before the step search receives it and before
    // the set is emptied.
    if (chordal_tolerance == 0.0f || min_pt_spacing_u == 0.0f || min_pt_spacing_v == 0.0f)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kWhere, "",
                    "chordal_tolerance, min_pt_spacing_u, min_pt_spacing_v should not be zero");

    const float su = static_cast<float>(m_surface.GetStartU()), eu = static_cast<float>(m_surface.GetEndU());
    const float sv = static_cast<float>(m_surface.GetStartV()), ev = static_cast<float>(m_surface.GetEndV());
    const float du = (eu - su) / 100.0f;
    const float dv = (ev - sv) / 100.0f;
    const float startU = su + static_cast<float>(area_to_use_min_u) * du;
    const float endU = eu - static_cast<float>(100 - area_to_use_max_u) * du;
    const float startV = sv + static_cast<float>(area_to_use_min_v) * dv;
    const float endV = ev - static_cast<float>(100 - area_to_use_max_v) * dv;

    // The search comes before Layout, because the section and point counts are known only from its
    // result.
    CZPK_Array<float> U, V;
    ParamValuesBasedOnCurvature(chordal_tolerance, min_pt_spacing_u, min_pt_spacing_v, U, V, startU, startV, endU,
                                endV);
    // Chooses the orientation of the sections; normals are written either way. With 5 values in U
    // and 3 in V, true gives 3 sections of 5 points at constant v, false gives 5 sections of 3
    // points at constant u.
    if (normals) {
        Layout(*pExtractedPtMesh, U.Count(), V.Count());
        Filler fill(m_surface, *pExtractedPtMesh);
        for (int s = 0; s < V.Count(); ++s)
            for (int p = 0; p < U.Count(); ++p)
                fill.Sample(s, p, U[p], V[s]);
    } else {
        Layout(*pExtractedPtMesh, V.Count(), U.Count());
        Filler fill(m_surface, *pExtractedPtMesh);
        for (int s = 0; s < U.Count(); ++s)
            for (int p = 0; p < V.Count(); ++p)
                fill.Sample(s, p, U[s], V[p]);
    }
    VUZ_FRAME_END
}

void CNURBS_Surface_Extract::KnotLinePointMesh(float chordal_tolerance, CPointSet* pExtractedPtMesh, bool inU) const
{
    static constexpr const char* kWhere = "VUZ::CNURBS_Surface_Extract::KnotLinePointMesh";
    VUZ_FRAME_BEGIN(kWhere)
    m_surface.Validate();
    CheckMeshArgument(pExtractedPtMesh, kWhere);
    if (chordal_tolerance == 0.0f)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kWhere, "", "chordal_tolerance should not be zero");

    CZPK_Array<float> U, V;
    ParamValuesBasedOnCurvature(chordal_tolerance, 1.0e9f, 1.0e9f, U, V, static_cast<float>(m_surface.GetStartU()),
                                static_cast<float>(m_surface.GetStartV()), static_cast<float>(m_surface.GetEndU()),
                                static_cast<float>(m_surface.GetEndV()));
    // In this branch each section holds one u knot constant and runs along v through the values
    // found above; the other branch swaps the directions.
    if (inU) {
        const CNURBS_KnotVector& KU = m_surface.GetKnotVectorU();
        // One line per span boundary, which is one more than the spans: 6 control points of order
        // 4 give 4 lines, at KU[3] to KU[6]. Repeated knots are not merged, so they give
        // coinciding sections.
        const int lines = m_surface.GetNumCtrlU() - m_surface.GetOrderU() + 2;
        const int deg = m_surface.GetDegreeU();
        Layout(*pExtractedPtMesh, V.Count(), lines);
        Filler fill(m_surface, *pExtractedPtMesh);
        for (int s = 0; s < lines; ++s)
            for (int p = 0; p < V.Count(); ++p)
                fill.Sample(s, p, static_cast<float>(KU[deg + s]), V[p]);
    } else {
        const CNURBS_KnotVector& KV = m_surface.GetKnotVectorV();
        const int lines = m_surface.GetNumCtrlV() - m_surface.GetOrderV() + 2;
        const int deg = m_surface.GetDegreeV();
        Layout(*pExtractedPtMesh, U.Count(), lines);
        Filler fill(m_surface, *pExtractedPtMesh);
        for (int s = 0; s < lines; ++s)
            for (int p = 0; p < U.Count(); ++p)
                fill.Sample(s, p, U[p], static_cast<float>(KV[deg + s]));
    }
    VUZ_FRAME_END
}

namespace {

// The cache item copied into the caller's point set, which keeps its entity part.
template <class Get>
void CopyCached(const CNURBS_Surface& surface, CPointSet* target, const char* where, const char* name, Get get)
{
    // The surface and the target are checked before get() runs, so an invalid call does not reach
    // the cache.
    surface.Validate();
    CheckMeshArgument(target, where, name);
    // Fetched before the reset, so that an exception from the cache leaves the target's content in
    // place.
    CPointSet* item = get();
    target->Reset();
    // Without a cached item the target simply stays empty.
    if (item)
        target->Copy(*item);
}

} // namespace

void CNURBS_Surface_Extract::RenderingPointMesh(CPointSet* pExtractedPtMesh) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Extract::RenderingPointMesh")
    CopyCached(m_surface, pExtractedPtMesh, vuz_frame_name_, "pExtractedPtMesh",
               [this] { return m_surface.Cache.GetRenderMesh(); });
    VUZ_FRAME_END
}

void CNURBS_Surface_Extract::RegistrationPointMesh(CPointSet* pExtractedPtMesh) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Extract::RegistrationPointMesh")
    CopyCached(m_surface, pExtractedPtMesh, vuz_frame_name_, "pExtractedPtMesh",
               [this] { return m_surface.Cache.GetRegistrationMesh(); });
    VUZ_FRAME_END
}

void CNURBS_Surface_Extract::KnotLinesInU(CPointSet* pKnotLinesU) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Extract::KnotLinesInU")
    CopyCached(m_surface, pKnotLinesU, vuz_frame_name_, "pKnotLinesU",
               [this] { return m_surface.Cache.GetKnotLinesU(); });
    VUZ_FRAME_END
}

void CNURBS_Surface_Extract::KnotLinesInV(CPointSet* pKnotLinesV) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Extract::KnotLinesInV")
    CopyCached(m_surface, pKnotLinesV, vuz_frame_name_, "pKnotLinesV",
               [this] { return m_surface.Cache.GetKnotLinesV(); });
    VUZ_FRAME_END
}

void CNURBS_Surface_Extract::Triangulation(CTriangulation* pExtractedTris) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Extract::Triangulation")
    m_surface.Validate();
    surface_detail::CheckExactTarget(pExtractedTris, vuz_frame_name_, "pExtractedTris");
    // Fetched before the target is reset, in the same order as in CopyCached.
    CPointSet* mesh = m_surface.Cache.GetRenderMesh();
    pExtractedTris->Reset();
    pExtractedTris->Create.FromRegularPointsSet(*mesh);
    VUZ_FRAME_END
}

// Hands out the cache's own mesh, not a copy, so the caller must not delete it, and writing
// through the pointer would alter what the cache holds. RenderingPointMesh gives an independent
// copy.
CPointSet* CNURBS_Surface_Extract::GetRenderMesh() const
{
    VUZ_FRAME_TRACE_UNTIMED("VUZ::CNURBS_Surface_Extract::GetRenderMesh")
    return m_surface.Cache.GetRenderMesh();
}

} // namespace VUZ
