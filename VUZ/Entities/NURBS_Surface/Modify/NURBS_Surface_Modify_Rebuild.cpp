// Rebuild of one direction onto a uniform knot vector: new knots inserted, old ones merged or
// removed. The work is done on a working copy that the surface adopts at the end, so a failure of
// an insertion or removal leaves the surface as it was.
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/NURBS_Surface/Modify/NURBS_Surface_Modify_Lines.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_RangeTests.h"
#include "VUZ/Structures/NURBS/VUZ_NURBS_KnotRemoval.h"

#include <algorithm>
#include <vector>

namespace VUZ {

namespace {

void InsertOnce(CNURBS_Surface& w, bool inU, double value)
{
    inU ? w.Modify.InsertKnotAtU(value, 1) : w.Modify.InsertKnotAtV(value, 1);
}

void RemoveOnce(CNURBS_Surface& w, bool inU, double value)
{
    inU ? w.Modify.RemoveKnotAtU(value) : w.Modify.RemoveKnotAtV(value);
}

// The current knot that an old knot has become: its float value is the old one's, and a new grid
// knot of the same float value is passed over while an old one is there.
double CurrentKnot(const CNURBS_Surface& w, bool inU, float old, const std::vector<float>& grid)
{
    const std::vector<double> U = surface_lines::ReadKnots(surface_lines::KnotsOf(w, inU));
    double found = old;
    bool any = false;
    for (double k : U) {
        if (static_cast<float>(k) != old)
            continue;
        const bool isNew = std::find(grid.begin(), grid.end(), k) != grid.end();
        if (!isNew)
            return k;
        if (!any)
            found = k;
        any = true;
    }
    return found;
}

void Rebuild(CNURBS_Surface& surface, bool inU, int N, const char* where)
{
    surface.Validate();
    const int lo = 1, hi = 1000000000;
    if (!IsInRange(&N, &lo, &hi))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, where, "num_knot_spans", "Parameter out of range");
    if (surface_lines::Periodic(surface, inU))
        VUZ_THROW_P(ZPK_INVALID_SURFACE, where, "", "Surface is unclamped");

    const CNURBS_KnotVector& knots = surface_lines::KnotsOf(surface, inU);
    const int p = knots.GetDegree();
    const float s = static_cast<float>(knots.GetStart()), e = static_cast<float>(knots.GetEnd());
    const float d = static_cast<float>((e - s) / N);
    std::vector<float> K(static_cast<std::size_t>(p + 1), s);
    for (int k = 1; k <= N - 1; ++k)
        K.push_back(static_cast<float>(k * d + s));
    K.insert(K.end(), static_cast<std::size_t>(p + 1), e);
    std::vector<float> O;
    for (double k : surface_lines::ReadKnots(knots))
        O.push_back(static_cast<float>(k));

    Working<CNURBS_Surface> W;
    W->Copy(surface);
    const std::vector<float> grid(K.begin() + p + 1, K.end() - p - 1);
    struct Ops {
        CNURBS_Surface& w;
        bool inU;
        const std::vector<float>& grid;
        int Multiplicity(double v) const
        {
            return inU ? w.Analyse.ComputeKnotMultiplicityU(v) : w.Analyse.ComputeKnotMultiplicityV(v);
        }
        void Insert(double v) const { InsertOnce(w, inU, v); }
        void Remove(double v) const { RemoveOnce(w, inU, v); }
        double Current(float old) const { return CurrentKnot(w, inU, old, grid); }
    } ops{*W, inU, grid};
    knot_removal::RebuildOntoGrid(grid, O, p, ops);

    surface_lines::Adopt(surface, *W);
}

} // namespace

namespace {
// Where this file's one-step frames say they are.
constexpr CFrameSite kSite = VUZ_FRAME_SITE;
} // namespace

void CNURBS_Surface_Modify::RebuildSurfaceInU(int num_knot_spans)
{
    InFrame<"VUZ::CNURBS_Surface_Modify::RebuildSurfaceInU">(
        kSite, [&](const char* name) { Rebuild(m_surface, true, num_knot_spans, name); });
}

void CNURBS_Surface_Modify::RebuildSurfaceInV(int num_knot_spans)
{
    InFrame<"VUZ::CNURBS_Surface_Modify::RebuildSurfaceInV">(
        kSite, [&](const char* name) { Rebuild(m_surface, false, num_knot_spans, name); });
}

void CNURBS_Surface_Modify::RebuildSurfaceInUV(int num_knot_spans_u, int num_knot_spans_v)
{
    RebuildSurfaceInU(num_knot_spans_u);
    RebuildSurfaceInV(num_knot_spans_v);
}

} // namespace VUZ
