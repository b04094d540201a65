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

// The sweep below takes the first p + 1 points as the start of the first segment and repeats the
// end knots in full, which needs clamped ends; hence the refusal of periodic directions. lowest is
// 1 for elevation and 2 for reduction, so a reduced degree never falls below 1.
void CheckDirection(const CNURBS_Surface& s, bool inU, const char* where, const char* what, int lowest)
{
    s.Validate();
    if (surface_lines::Periodic(s, inU)) {
        const std::string text = std::string("The surface is periodic in ") + (inU ? "U" : "V") + ", cannot perform " +
                                 what;
        VUZ_THROW_P(ZPK_INVALID_SURFACE, where, "", text.c_str());
    }
    if (surface_lines::KnotsOf(s, inU).GetDegree() < lowest)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, where, "", "Degree too low for this operation");
}

// The Bezier sweep along the lines of one direction that elevation and reduction share: the old
// lines P and knots U, the new lines Q (room for 2n points each) and the new knots H in float.
struct Sweep {
    // Q and H are sized by an upper estimate, because the final number of points and knots is
    // known only after a line has been swept; Write cuts them to size.
    Sweep(const CNURBS_Surface& s, bool inU, int newDegree)
        : U(surface_lines::ReadKnots(surface_lines::KnotsOf(s, inU))), P(surface_lines::Read(s, inU)),
          p(surface_lines::KnotsOf(s, inU).GetDegree()), ph(newDegree), m(static_cast<int>(U.size()) - 1),
          H(static_cast<std::size_t>(2 * P.count + 2 * (p + 2)), 0.0f), seg(p + 1), next(p + 1), c(p + 1)
    {
        Q.count = 2 * P.count;
        Q.lines = P.lines;
        Q.pts.assign(static_cast<std::size_t>(Q.count) * Q.lines, CCtrlPoint(0, 0, 0, 0));
    }

    float& h(int i) { return H.at(static_cast<std::size_t>(i)); }

    // Every line starts over with the same knots. A clamped line begins at its first control
    // point, so that point is taken over unchanged.
    void StartLine(int v)
    {
        for (int i = 0; i <= ph; ++i)
            h(i) = static_cast<float>(U[0]);
        Q.at(0, v) = P.at(0, v);
        for (int i = 0; i <= p; ++i)
            seg[i] = P.at(i, v);
    }

    // How many knots equal U[b], b moved onto the last of them.
    int Run(int& b) const
    {
        const int i0 = b;
        // The test b < m ends the last run at the final knot. In 0 0 0 0 1 1 2 2 2 2, b = 4 moves
        // to 5 and the result is 2.
        while (b < m && U[b] == U[b + 1])
            ++b;
        return b - i0 + 1;
    }

    // Knot U[b] inserted r times into the segment [U[a], U[b]]; the leading points of the next
    // segment go to next.
    void InsertIntoSegment(int a, int b, int mul, int r)
    {
        // A knot that already has p copies separates two Bezier segments, so nothing has to be
        // inserted.
        if (r <= 0)
            return;
        const float numer = static_cast<float>(U[b] - U[a]);
        for (int k = p; k >= mul + 1; --k)
            c.at(k - mul - 1) = static_cast<float>(numer / (U[a + k] - U[a]));
        for (int j = 1; j <= r; ++j) {
            const int sj = mul + j;
            // Downwards, because seg[k - 1] must still hold the value from the previous insertion.
            for (int k = p; k >= sj; --k) {
                const double ck = c.at(k - sj);
                seg[k] = seg[k] * ck + seg[k - 1] * (1.0 - ck);
            }
            // Filled from the back: for a simple knot of a cubic r is 2, the first insertion gives
            // next[1] and the second next[0], which is the point the two segments share.
            next.at(r - j) = seg[p];
        }
    }

    // The next segment, or the end knots after the last one.
    void Advance(int v, int& a, int& b, int r, int kind)
    {
        if (b < m) {
            // The first r points come from the insertions at the shared knot, the others are
            // control points no insertion has touched yet. For r = 0 the whole segment is read
            // from the net.
            for (int j = 0; j < r; ++j)
                seg[j] = next[j];
            for (int j = r; j <= p; ++j)
                seg[j] = P.at(b - p + j, v);
            a = b;
            ++b;
        } else {
            // b has reached the last knot, so this closes the knot vector and the caller's loop
            // ends.
            for (int i = 0; i <= ph; ++i)
                h(kind + i) = static_cast<float>(U[b]);
        }
    }

    // count knots (the new order's worth more than the points) written with every line.
    void Write(CNURBS_Surface& s, bool inU, int count) const
    {
        const int newCount = count - ph - 1;
        Lines out;
        out.count = newCount;
        out.lines = P.lines;
        for (int v = 0; v < P.lines; ++v)
            for (int i = 0; i < newCount; ++i)
                out.pts.push_back(Q.at(i, v));
        const std::vector<double> knots(H.begin(), H.begin() + count);
        // Order ph + 1 in the worked direction; the knots of the other direction are read from the
        // surface and handed back with the new net.
        surface_lines::Write(s, inU, ph + 1, knots, surface_lines::ReadKnots(surface_lines::KnotsOf(s, !inU)), out);
    }

    // The declaration order matters: m, H and the work arrays are initialised from U, P and p, so
    // these must stand before them.
    const std::vector<double> U;
    const Lines P;
    const int p, ph, m;
    Lines Q;
    std::vector<float> H;
    std::vector<CCtrlPoint> seg, next;
    std::vector<float> c;
};

// One elevation step (t = 1) of every line; the surface is written at the end.
void Elevate(CNURBS_Surface& s, bool inU)
{
    // Each line is cut into Bezier segments by knot insertion, each segment is raised by one
    // degree, and the surplus knots are removed again where two segments meet. The segment starts
    // at knot a and ends at b; cind and kind are the next free places in Q and H.
    Sweep w(s, inU, surface_lines::KnotsOf(s, inU).GetDegree() + 1);
    const int p = w.p, ph = w.ph, m = w.m;
    const std::vector<double>& U = w.U;
    Lines& Q = w.Q;
    std::vector<float> alpha(static_cast<std::size_t>(ph + 1));
    // Weights of the raise: for p = 2 they are 0, 1/3, 2/3 and 1, so the new points are s0, s0/3 +
    // 2 s1/3, 2 s1/3 + s2/3 and s2.
    for (int i = 0; i <= ph; ++i)
        alpha[i] = static_cast<float>(static_cast<double>(i) / (p + 1));
    std::vector<CCtrlPoint> e(ph + 1);
    int count = 0;
    for (int v = 0; v < w.P.lines; ++v) {
        w.StartLine(v);
        // r = -1 stands for no insertion before the first segment, so nothing is removed at its
        // start.
        int r = -1, a = p, b = p + 1, cind = 1, kind = ph + 1;
        count = ph + 1;
        while (b < m) {
            const int mul = w.Run(b);
            // Each distinct knot gains one copy. 0 0 0 0 1 2 2 2 2 gives 5 + 2 + 5 = 12 knots, and
            // 12 - 4 - 1 = 7 points instead of 5. The count depends on the knots alone, so it is
            // the same for every line and the last value can be used for Write.
            count += mul + 1;
            const int oldr = r;
            r = p - mul;
            // lbz and rbz limit the raised points to those that knot removal leaves in place. For
            // a cubic with simple knots the first segment stores e[1] to e[3] and the last one
            // e[2] to e[4]; with the start point that makes 7.
            const int lbz = oldr > 0 ? (oldr + 2) / 2 : 1;
            const int rbz = r > 0 ? ph - (r + 1) / 2 : ph;
            w.InsertIntoSegment(a, b, mul, r);
            for (int i = 0; i <= ph; ++i) {
                CCtrlPoint q(0, 0, 0, 0);
                // The two tests keep the index inside seg, which has p + 1 entries while i runs to
                // p + 1.
                if (i <= p)
                    q = q + w.seg[i] * (1.0 - alpha[i]);
                if (i >= 1)
                    q = q + w.seg[i - 1] * static_cast<double>(alpha[i]);
                e[i] = q;
            }
            // Of the oldr knots inserted at a, one stays as the extra copy the higher degree
            // needs, so oldr - 1 are removed. One insertion therefore needs no removal.
            if (oldr > 1) {
                int first = kind - 2, last = kind;
                const float den = static_cast<float>(U[b] - U[a]);
                const float bet = static_cast<float>((U[b] - w.h(kind - 1)) / den);
                for (int tr = 1; tr < oldr; ++tr) {
                    int i = first, j = last, kj = j - kind + 1;
                    // Works from both sides towards the middle: i moves up through the points of Q
                    // already stored, j down through the raised points of the current segment. The
                    // range widens by one on each side per removal.
                    while (j - i > tr) {
                        if (i < cind) {
                            const double alf = static_cast<float>((U[b] - w.h(i)) / (U[a] - w.h(i)));
                            Q.at(i, v) = Q.at(i, v) * alf + Q.at(i - 1, v) * (1.0 - alf);
                        }
                        if (j >= lbz) {
                            double g = bet;
                            if (j - tr <= kind - ph + oldr)
                                g = static_cast<float>((U[b] - w.h(j - tr)) / den);
                            e.at(kj) = e.at(kj) * g + e.at(kj + 1) * (1.0 - g);
                        }
                        ++i, --j, --kj;
                    }
                    --first, ++last;
                }
            }
            // The copies at a: ph - oldr equals the old multiplicity plus one. The first segment
            // is left out, since StartLine has written its knots. This comes after the removal,
            // which indexes H from the old kind.
            if (a != p)
                for (int i = 0; i < ph - oldr; ++i)
                    w.h(kind++) = static_cast<float>(U[a]);
            for (int j = lbz; j <= rbz; ++j)
                Q.at(cind++, v) = e[j];
            w.Advance(v, a, b, r, kind);
        }
    }
    w.Write(s, inU, count);
}

// One reduction step of every line within the tolerance; false (nothing written) beyond it.
bool Reduce(CNURBS_Surface& s, bool inU)
{
    // The counterpart of Elevate: every segment is lowered by one degree, and all inserted knots
    // are removed. Both steps can change the shape, so their errors are added up, and the first
    // sum above TOL ends the work before Write.
    Sweep w(s, inU, surface_lines::KnotsOf(s, inU).GetDegree() - 1);
    const int p = w.p, ph = w.ph, m = w.m;
    const std::vector<double>& U = w.U;
    Lines& Q = w.Q;
    const float TOL = s.CalculateTolerance();
    std::vector<float> e(static_cast<std::size_t>(m + 1));
    std::vector<CCtrlPoint> red(p + 1);
    int count = 0;
    for (int v = 0; v < w.P.lines; ++v) {
        // e holds the error gathered so far for each knot span. It starts at zero for every line,
        // so the tolerance applies to each line by itself.
        std::fill(e.begin(), e.end(), 0.0f);
        w.StartLine(v);
        int r = -1, a = p, b = p + 1, cind = 1, kind = ph + 1;
        count = ph + 1;
        while (b < m) {
            const int mult = w.Run(b);
            // Each distinct knot loses one copy, and a simple one disappears. 0 0 0 0 1 1 2 2 2 2
            // gives 3 + 1 + 3 = 7 knots, and 7 - 2 - 1 = 4 points instead of 6.
            count += mult - 1;
            const int oldr = r;
            r = p - mult;
            const int lbz = oldr > 0 ? (oldr + 2) / 2 : 1;
            w.InsertIntoSegment(a, b, mult, r);
            float err = 0.0f;
            CNURBS_Curve_Modify::DegreeReductionBezierSection(w.seg.data(), red.data(), &err, p);
            e.at(a) += err;
            if (e.at(a) > TOL)
                return false;
            // Here all oldr insertions are removed, where Elevate keeps one, because the lower
            // degree needs one copy less.
            if (oldr > 0) {
                int first = kind, last = kind, i = first;
                for (int k = 0; k < oldr; ++k) {
                    i = first;
                    int j = last, kj = j - kind;
                    while (j - i > k) {
                        const double alfa = static_cast<float>((U[a] - w.h(i - 1)) / (U[b] - w.h(i - 1)));
                        const double beta = static_cast<float>((U[a] - w.h(j - k - 1)) / (U[b] - w.h(j - k - 1)));
                        Q.at(i - 1, v) = (Q.at(i - 1, v) - Q.at(i - 2, v) * (1.0 - alfa)) / alfa;
                        red.at(kj) = (red.at(kj) - red.at(kj + 1) * beta) / (1.0 - beta);
                        ++i, --j, --kj;
                    }
                    float Br;
                    // How far a removal moves the shape is measured in the four coordinates of the
                    // control points. When both sides have arrived at the same point, it is the
                    // gap between their two results; otherwise the middle point is compared with
                    // the blend of its neighbours.
                    if (j - i < k) {
                        Br = static_cast<float>(Q.at(i - 2, v).CalcDist4DFrom(red.at(kj + 1)));
                    } else {
                        const double delta = static_cast<float>((U[a] - w.h(i - 1)) / (U[b] - w.h(i - 1)));
                        const CCtrlPoint A = red.at(kj + 1) * delta + Q.at(i - 2, v) * (1.0 - delta);
                        Br = static_cast<float>(Q.at(i - 1, v).CalcDist4DFrom(A));
                    }
                    // The removal affects several spans back from a, so its error is added to each
                    // of them and each is tested.
                    for (int ii = a + oldr - k - (2 * p - k + 1) / 2; ii <= a; ++ii) {
                        e.at(ii) += Br;
                        if (e.at(ii) > TOL)
                            return false;
                    }
                    --first, ++last;
                }
                // Steps back so that points dropped by the removal are overwritten. In the example
                // above Q[1] and Q[2] are stored first; then cind goes from 3 to 2, and the second
                // segment writes Q[2] and Q[3], which gives the 4 points.
                cind = i - 1;
            }
            if (a != p)
                for (int i = 0; i < ph - oldr; ++i)
                    w.h(kind++) = static_cast<float>(U[a]);
            for (int j = lbz; j <= ph; ++j)
                Q.at(cind++, v) = red.at(j);
            w.Advance(v, a, b, r, kind);
        }
    }
    Output.DebugOut("new ctrl points:%d", count - ph - 1);
    w.Write(s, inU, count);
    return true;
}

// CheckDirection throws for a surface that cannot be reduced at all; a line beyond tolerance only
// makes Reduce return false, which ends in the warning.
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
    // The highest order is found before any surface is raised, so the target does not depend on
    // the order of the list.
    int maxOrder = 0;
    for (int i = 0; i < pSurfs->Count(); ++i) {
        const CNURBS_Surface* s = pSurfs->GetAt(i);
        const int o = inU ? s->GetOrderU() : s->GetOrderV();
        if (o > maxOrder)
            maxOrder = o;
    }
    for (int i = 0; i < pSurfs->Count(); ++i) {
        CNURBS_Surface* s = pSurfs->GetAt(i);
        // Read once, so the number of steps is fixed while the order grows: orders 3 and 5 raise
        // the first surface twice. A surface already at the highest order is not touched, so it
        // may even be periodic.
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
    // Reached only after the check, which throws for a periodic direction or a degree below 1.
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

namespace {
// Where this file's one-step frames say they are.
constexpr CFrameSite kSite = VUZ_FRAME_SITE;
} // namespace

void CNURBS_Surface_Modify::MakeDegreeUniformU(CZPK_ObjectList<CNURBS_Surface>* pSurfs)
{
    // The frame's name is passed down so that an exception from the shared helper names this
    // method.
    InFrame<"VUZ::CNURBS_Surface_Modify::MakeDegreeUniformU">(
        kSite, [&](const char* name) { MakeDegreeUniform(pSurfs, true, name); });
}

void CNURBS_Surface_Modify::MakeDegreeUniformV(CZPK_ObjectList<CNURBS_Surface>* pSurfs)
{
    InFrame<"VUZ::CNURBS_Surface_Modify::MakeDegreeUniformV">(
        kSite, [&](const char* name) { MakeDegreeUniform(pSurfs, false, name); });
}

void CNURBS_Surface_Modify::ReduceDegreeU()
{
    InFrame<"VUZ::CNURBS_Surface_Modify::ReduceDegreeU">(
        kSite, [&](const char* name) { ReduceOrWarn(m_surface, true, name); });
}

void CNURBS_Surface_Modify::ReduceDegreeV()
{
    InFrame<"VUZ::CNURBS_Surface_Modify::ReduceDegreeV">(
        kSite, [&](const char* name) { ReduceOrWarn(m_surface, false, name); });
}

} // namespace VUZ
