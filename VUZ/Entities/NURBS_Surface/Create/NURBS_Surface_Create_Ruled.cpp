// Ruled surfaces between two curves and the Coons patch of four boundary curves. Both work on
// copies of the curves and on working surfaces, and write the result surface's geometry once at
// the end.
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/NURBS_Surface/Create/NURBS_Surface_Create_Work.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace VUZ {

namespace surface_create {

// Needs two curves with the same order, control count and knots, since these are read from a
// alone. V gets the order of U, although a straight blend needs only two rows; the four-curve
// patch relies on this to have equal degrees in both directions.
void BuildRuled(CNURBS_Surface& s, const CNURBS_Curve& a, const CNURBS_Curve& b, const std::vector<double>& g)
{
    const int n = a.GetNumCtrl(), k = a.GetOrder();
    s.CheckSpace(static_cast<unsigned>(n), static_cast<unsigned>(k), static_cast<unsigned>(k),
                 static_cast<unsigned>(k));
    SetFlags(s, false, false, false, false, false);
    CopyKnots(s.GetKnotVectorU(), a.GetKnotVector());
    WriteKnots(s.GetKnotVectorV(), ClampedUniform(k, k - 1));
    for (int i = 0; i < n; ++i) {
        const CCtrlPoint& p = a.get_CtrlPts(i);
        const CCtrlPoint& q = b.get_CtrlPts(i);
        // The end rows are copied and not blended, so the surface keeps the curves' control points
        // exactly.
        s.set_CtrlPts(i, 0, p);
        s.set_CtrlPts(i, k - 1, q);
        for (int j = 1; j < k - 1; ++j) {
            // g must have an entry for each inner row, and at() throws if it is too short. Order 2
            // has no inner row and does not read g.
            const double t = g.at(static_cast<std::size_t>(j));
            // Blending the weight together with the weighted coordinates keeps the V lines
            // straight in space, whatever the two weights are.
            s.set_CtrlPts(
                i, j,
                CCtrlPoint(p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), p.z + t * (q.z - p.z), p.w + t * (q.w - p.w)));
        }
    }
}

} // namespace surface_create

using namespace surface_create;

namespace {

// The ruled surface of two compatible curves into s, the blend at the surface's own (float)
// V Greville abscissae.
void RuledFromCache(CNURBS_Surface& s, const CNURBS_Curve& a, const CNURBS_Curve& b)
{
    // Space and V knots are set up first only to obtain the Greville values; BuildRuled then
    // writes both again with the same sizes.
    const int k = a.GetOrder();
    s.CheckSpace(static_cast<unsigned>(a.GetNumCtrl()), static_cast<unsigned>(k), static_cast<unsigned>(k),
                 static_cast<unsigned>(k));
    WriteKnots(s.GetKnotVectorV(), ClampedUniform(k, k - 1));
    const CZPK_Array<float>& grev = s.Cache.GetGrevPtsV();
    // Copied out before the call, because grev refers to data held by s and BuildRuled rewrites
    // the knots it comes from.
    std::vector<double> g(static_cast<std::size_t>(k));
    for (int j = 0; j < k; ++j)
        g[static_cast<std::size_t>(j)] = grev[j];
    BuildRuled(s, a, b, g);
}

CPoint3f Start(const CNURBS_Curve& c) { return c.Analyse.ComputePoint(c.GetStartU()); }
CPoint3f End(const CNURBS_Curve& c) { return c.Analyse.ComputePoint(c.GetEndU()); }

// Inserts into b every interior knot of a that b holds fewer times.
void MergeKnotsInto(const CNURBS_Curve& a, CNURBS_Curve& b)
{
    // The range from the order to the last control index holds just the interior knots. A repeated
    // knot is met several times, but the multiplicity in b is computed afresh: two in a and one in
    // b cause one insertion on the first visit and none on the second.
    for (int k = a.GetOrder(); k <= a.GetNumCtrl() - 1; ++k) {
        const double u = a.get_Knots(k);
        const int ma = a.Analyse.ComputeKnotMultiplicity(u);
        int mb = b.Analyse.ComputeKnotMultiplicity(u);
        for (; mb < ma; ++mb)
            b.Modify.InsertKnot(u, 1);
    }
}

// Inserts into each target every interior knot of the source until its multiplicity there matches.
void MergeSurfaceKnots(const CNURBS_Surface& source, bool inU, std::initializer_list<CNURBS_Surface*> targets)
{
    // The source is only read. U and V differ just in which accessors are used, and the interior
    // range is the same as for curves.
    const CNURBS_KnotVector& K = inU ? source.GetKnotVectorU() : source.GetKnotVectorV();
    const int first = inU ? source.GetOrderU() : source.GetOrderV();
    const int last = inU ? source.GetUpperIndexU() : source.GetNumCtrlV() - 1;
    for (int k = first; k <= last; ++k) {
        const double u = K[k];
        const int ms = inU ? source.Analyse.ComputeKnotMultiplicityU(u) : source.Analyse.ComputeKnotMultiplicityV(u);
        for (CNURBS_Surface* t : targets) {
            int mt = inU ? t->Analyse.ComputeKnotMultiplicityU(u) : t->Analyse.ComputeKnotMultiplicityV(u);
            for (; mt < ms; ++mt) {
                if (inU)
                    t->Modify.InsertKnotAtU(u, 1);
                else
                    t->Modify.InsertKnotAtV(u, 1);
            }
        }
    }
}

// Search over the given places for the curve end nearest ref (strict: lower place, then start,
// wins ties); moves the choice into place `to`, turned round when its end was chosen.
void ChooseNext(std::vector<CNURBS_Curve*>& c, CPoint3f ref, std::initializer_list<int> places, int to,
                const char* where)
{
    // Also the upper limit of the search: if no end is nearer than this, chosen stays negative and
    // the curves are refused.
    float best = 1e9f;
    int chosen = -1;
    bool atEnd = false;
    for (int i : places) {
        const float ds = static_cast<float>(PointDistance(ref, Start(*c[static_cast<std::size_t>(i)])));
        if (ds < best) {
            best = ds;
            chosen = i;
            atEnd = false;
        }
        const float de = static_cast<float>(PointDistance(ref, End(*c[static_cast<std::size_t>(i)])));
        if (de < best) {
            best = de;
            chosen = i;
            atEnd = true;
        }
    }
    if (chosen < 0)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, where, "curv1", "Boundary curves do not form a loop");
    // The swap comes first, so that the curve to be turned is already in its final place. The
    // displaced curve goes to the vacated place and is still available to the next search.
    if (chosen != to)
        std::swap(c[static_cast<std::size_t>(chosen)], c[static_cast<std::size_t>(to)]);
    if (atEnd)
        c[static_cast<std::size_t>(to)]->Modify.Reverse();
}

// Both control points become their Cartesian mean with weight 1.
void JoinCorner(CCtrlPoint& p, CCtrlPoint& q)
{
    // The weights are divided out before averaging, otherwise the heavier point would pull the
    // corner. Stored points (0, 0, 0, 1) and (2, 0, 0, 2) stand for x = 0 and x = 1 and meet at x
    // = 0.5.
    const double mx = 0.5 * (p.x / p.w + q.x / q.w);
    const double my = 0.5 * (p.y / p.w + q.y / q.w);
    const double mz = 0.5 * (p.z / p.w + q.z / q.w);
    const CPoint3f m(static_cast<float>(mx), static_cast<float>(my), static_cast<float>(mz));
    const CCtrlPoint c(m.x, m.y, m.z, 1.0);
    p = c;
    q = c;
}

// Reads the stored coordinates as they are, which is the position only for weight 1. The callers
// use it on corners that JoinCorner has already set.
CPoint3f Position(const CCtrlPoint& p)
{
    return CPoint3f(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
}

// Every knot of the direction that is neither 0 nor 1 removed, the same index examined again.
void StripInteriorKnots(CNURBS_Surface& s, bool inU)
{
    int i = 0;
    for (;;) {
        // Fetched again on each pass because a removal changes the knot vector. The index stays
        // put after a removal, since the next knot has moved into its place; the loop ends only if
        // removals really shorten the vector.
        const CNURBS_KnotVector& K = inU ? s.GetKnotVectorU() : s.GetKnotVectorV();
        if (i >= K.Count())
            break;
        const double u = K[i];
        if (u == 0.0 || u == 1.0) {
            ++i;
            continue;
        }
        if (inU)
            s.Modify.RemoveKnotAtU(u);
        else
            s.Modify.RemoveKnotAtV(u);
    }
}

} // namespace

// Checks the list and hands over to the overload for two curves; testing here first lets the error
// name the curve by its position.
void CNURBS_Surface_Create::FromTwoCurves(const CZPK_ObjectList<CNURBS_Curve>& curves)
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_CREATE("FromTwoCurves"))
    if (curves.Count() != 2)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "curves", "2 curves required");
    const CNURBS_Curve* a = curves.GetAt(0);
    const CNURBS_Curve* b = curves.GetAt(1);
    CheckClamped(*a, vuz_frame_name_, "curv1");
    CheckClamped(*b, vuz_frame_name_, "curv2");
    FromTwoCurves(*a, *b);
    VUZ_FRAME_END
}

// Makes compatible copies of the curves, turns the second if that brings the two closer together,
// and rules a surface between them.
void CNURBS_Surface_Create::FromTwoCurves(const CNURBS_Curve& curv1, const CNURBS_Curve& curv2)
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_CREATE("FromTwoCurves"))
    CheckClamped(curv1, vuz_frame_name_, "curv1");
    CheckClamped(curv2, vuz_frame_name_, "curv2");
    CZPK_ObjectList<CNURBS_Curve> list(1);
    CNURBS_Curve* a = list.New();
    a->Copy(curv1);
    CNURBS_Curve* b = list.New();
    b->Copy(curv2);
    CNURBS_Curve_Modify::MakeCurvesCompatible(&list);

    const int n = a->GetNumCtrl();
    const double s0 = a->GetStartU(), s1 = a->GetEndU();
    // Two sums of distances over the same sample points, one with b as it runs and one with b
    // traversed backwards. Only a strictly smaller second sum turns b, so a tie keeps the given
    // direction.
    double same = 0.0, reversed = 0.0;
    std::vector<double> t(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        t[static_cast<std::size_t>(k)] = k == 0 ? s0 : (k == n - 1 ? s1 : s0 + k * (s1 - s0) / n);
    for (int k = 0; k < n; ++k) {
        const CPoint3f P = a->Analyse.ComputePoint(t[static_cast<std::size_t>(k)]);
        same += PointDistance(P, b->Analyse.ComputePoint(t[static_cast<std::size_t>(k)]));
        reversed += PointDistance(P, b->Analyse.ComputePoint(t[static_cast<std::size_t>(n - 1 - k)]));
    }
    if (reversed < same)
        b->Modify.Reverse();

    Working<CNURBS_Surface> work;
    RuledFromCache(*work, *a, *b);
    work->Modify.RemoveRedundantKnotsInU();
    m_surface.AssignGeometry(*work);
    VUZ_FRAME_END
}

void CNURBS_Surface_Create::FromFourCurves(const CZPK_ObjectList<CNURBS_Curve>& curves)
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_CREATE("FromFourCurves"))
    if (curves.Count() != 4)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "curves", "4 curves required");
    static const char* const kNames[4] = {"curv1", "curv2", "curv3", "curv4"};
    for (int i = 0; i < 4; ++i)
        CheckClamped(*curves.GetAt(i), vuz_frame_name_, kNames[i]);
    FromFourCurves(*curves.GetAt(0), *curves.GetAt(1), *curves.GetAt(2), *curves.GetAt(3));
    VUZ_FRAME_END
}

// Builds a Coons patch: a ruled surface between each pair of opposite curves, added together,
// minus the bilinear patch of the four corners that both contain. The curves may come in any order
// and direction; the first one fixes the orientation.
void CNURBS_Surface_Create::FromFourCurves(const CNURBS_Curve& curv1, const CNURBS_Curve& curv2,
                                           const CNURBS_Curve& curv3, const CNURBS_Curve& curv4)
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_CREATE("FromFourCurves"))
    CheckClamped(curv1, vuz_frame_name_, "curv1");
    CheckClamped(curv2, vuz_frame_name_, "curv2");
    CheckClamped(curv3, vuz_frame_name_, "curv3");
    CheckClamped(curv4, vuz_frame_name_, "curv4");

    CZPK_ObjectList<CNURBS_Curve> list(1);
    std::vector<CNURBS_Curve*> c;
    for (const CNURBS_Curve* in : {&curv1, &curv2, &curv3, &curv4}) {
        CNURBS_Curve* copy = list.New();
        copy->Copy(*in);
        c.push_back(copy);
    }
    // Both ruled surfaces and the corner patch must end up with degree p in U and V, or their
    // control points could not be added index by index.
    CNURBS_Curve_Modify::MakeDegreeUniform(&list);
    const int p = c[0]->GetDegree();

    // c2 starts at c0's start, c1 at c2's end, c3 runs from c0's end.
    ChooseNext(c, Start(*c[0]), {1, 2, 3}, 2, vuz_frame_name_);
    // Two curves are left by now, in places 1 and 3. The one that continues from the end of c2
    // becomes c1, opposite c0, and the other is c3 by elimination, with only its direction still
    // to settle.
    ChooseNext(c, End(*c[2]), {1, 3}, 1, vuz_frame_name_);
    {
        const CPoint3f e0 = End(*c[0]);
        if (static_cast<float>(PointDistance(e0, Start(*c[3]))) > static_cast<float>(PointDistance(e0, End(*c[3]))))
            c[3]->Modify.Reverse();
    }

    // Both return references into the curves, which is what lets JoinCorner change them. The
    // curves are clamped, so these control points are the actual curve ends.
    auto first = [](CNURBS_Curve* k) -> CCtrlPoint& { return k->get_CtrlPts(0); };
    auto last = [](CNURBS_Curve* k) -> CCtrlPoint& { return k->get_CtrlPts(k->GetUpperIndex()); };
    // Ends that nearly meet are made identical. The boolean sum needs this: the corner patch
    // cancels the shared part only if both ruled surfaces have the very same corners.
    JoinCorner(first(c[0]), first(c[2]));
    JoinCorner(last(c[0]), first(c[3]));
    JoinCorner(first(c[1]), last(c[2]));
    JoinCorner(last(c[1]), last(c[3]));
    for (CNURBS_Curve* k : c)
        k->Modify.Reparameterise(0.0, 1.0);

    // Knots are compared by value, so the curves had to be brought to the range 0 to 1 first.
    // Merging both ways leaves each pair with the union: 0.3 in one and 0.5 in the other become
    // 0.3 and 0.5 in both.
    MergeKnotsInto(*c[0], *c[1]);
    MergeKnotsInto(*c[1], *c[0]);
    MergeKnotsInto(*c[2], *c[3]);
    MergeKnotsInto(*c[3], *c[2]);

    // These are the Greville values of a single clamped span, so the blend is linear in the
    // parameter: 0, 1/3, 2/3 and 1 for degree 3.
    std::vector<double> g(static_cast<std::size_t>(p + 1));
    for (int j = 0; j <= p; ++j)
        g[static_cast<std::size_t>(j)] = static_cast<double>(j) / p;
    Working<CNURBS_Surface> R1, R2, patch;
    BuildRuled(*R1, *c[0], *c[1], g);
    R1->Modify.RemoveRedundantKnotsInU();
    BuildRuled(*R2, *c[2], *c[3], g);
    R2->Modify.RemoveRedundantKnotsInU();
    // R2 was built with U along c2 and c3. After the exchange V runs along them and U leads from
    // c2 to c3, which matches R1. The knot clean-up acts in U and so has to come before this.
    R2->Modify.SwapUV();

    // The corners are passed in the order of R1's grid: both ends of c0, then both ends of c1.
    patch->Create.FromFourPoints(Position(first(c[0])), Position(last(c[0])), Position(first(c[1])),
                                 Position(last(c[1])), 8, p, true);
    // Leaves the patch as one span in each direction, so that the merging below gives it exactly
    // the knots of the ruled surfaces.
    StripInteriorKnots(*patch, true);
    StripInteriorKnots(*patch, false);

    // R1 has interior knots only in U and R2 only in V, so passing each set to the other two
    // surfaces gives all three the same knots and the same grid of control points.
    MergeSurfaceKnots(*R1, true, {R2.Get(), patch.Get()});
    MergeSurfaceKnots(*R2, false, {R1.Get(), patch.Get()});

    // Boolean sum R1 + R2 - corner patch, point by point on the homogeneous values.
    for (int j = 0; j <= R1->GetUpperIndexV(); ++j)
        for (int i = 0; i <= R1->GetUpperIndexU(); ++i) {
            // Along c0 the patch cancels R2, since both are the straight line between the same
            // corners, and c0 itself remains. Each patch point is read before it is overwritten,
            // so the patch can hold the result. Three unit weights give 1 + 1 - 1 = 1.
            const CCtrlPoint& a = R1->get_CtrlPts(i, j);
            const CCtrlPoint& b = R2->get_CtrlPts(i, j);
            const CCtrlPoint& q = patch->get_CtrlPts(i, j);
            patch->set_CtrlPts(i, j, CCtrlPoint(a.x + b.x - q.x, a.y + b.y - q.y, a.z + b.z - q.z, a.w + b.w - q.w));
        }
    m_surface.AssignGeometry(*patch);
    VUZ_FRAME_END
}

} // namespace VUZ
