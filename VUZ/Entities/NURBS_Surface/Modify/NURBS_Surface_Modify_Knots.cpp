// Knot insertion and removal, swap, reverse and reparameterisation of a surface. The U and V
// members share one implementation over a direction view of the net; each computes into working
// storage and writes the surface once at the end, so a refusal or a failure leaves it unchanged.
#include "VUZ/Entities/NURBS_Surface/Modify/NURBS_Surface_Modify_Lines.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Structures/NURBS/VUZ_NURBS_KnotRemoval.h"

#include <vector>

namespace VUZ {

namespace {

// Homogeneous point in double precision. The operators treat all four components alike, w
// included, so the knot formulas stay linear and never divide by the weight.
struct P4 {
    double x = 0.0, y = 0.0, z = 0.0, w = 0.0;
    P4() = default;
    P4(double X, double Y, double Z, double W) : x(X), y(Y), z(Z), w(W) {}
    explicit P4(const CCtrlPoint& p) : x(p.x), y(p.y), z(p.z), w(p.w) {}
    P4 operator+(const P4& o) const { return P4(x + o.x, y + o.y, z + o.z, w + o.w); }
    P4 operator-(const P4& o) const { return P4(x - o.x, y - o.y, z - o.z, w - o.w); }
    P4 operator*(double s) const { return P4(x * s, y * s, z * s, w * s); }
    P4 operator/(double s) const { return P4(x / s, y / s, z / s, w / s); }
    CCtrlPoint Ctrl() const { return CCtrlPoint(x, y, z, w); }
};

// Working points of the redundant-knot pass.
struct F4 {
    // The fit test and the points written back by the redundant-knot pass see values already
    // rounded to float, because each intermediate result is stored here before Wide() brings it
    // back to double.
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    F4() = default;
    explicit F4(const P4& p)
    {
        v[0] = static_cast<float>(p.x);
        v[1] = static_cast<float>(p.y);
        v[2] = static_cast<float>(p.z);
        v[3] = static_cast<float>(p.w);
    }
    P4 Wide() const { return P4(v[0], v[1], v[2], v[3]); }
};

// Measures over x, y, z and w together, so a difference in weight alone counts as a distance too.
double Distance(const P4& a, const P4& b)
{
    const double da[4] = {a.x, a.y, a.z, a.w}, db[4] = {b.x, b.y, b.z, b.w};
    return CDistance::Distance4D(da, db);
}

// One direction of the surface: index i runs along the direction, row j across it.
class Direction {
public:
    // Keeps a reference to the surface and reads nothing yet, so the view must not outlive the
    // surface.
    Direction(CNURBS_Surface& s, bool inU) : m_s(s), m_inU(inU) {}

    bool InU() const { return m_inU; }
    // Count, rows, degree and range are asked of the surface at each call, so they change once
    // Write has resized it. The algorithms therefore take them into locals first.
    int Count() const { return m_inU ? m_s.GetNumCtrlU() : m_s.GetNumCtrlV(); }
    int Rows() const { return m_inU ? m_s.GetNumCtrlV() : m_s.GetNumCtrlU(); }
    int Degree() const { return Knots().GetDegree(); }
    double Start() const { return m_inU ? m_s.GetStartU() : m_s.GetStartV(); }
    double End() const { return m_inU ? m_s.GetEndU() : m_s.GetEndV(); }
    const CNURBS_KnotVector& Knots() const { return surface_lines::KnotsOf(m_s, m_inU); }
    const CNURBS_KnotVector& Other() const { return surface_lines::KnotsOf(m_s, !m_inU); }
    // Picks the parameter name that an exception reports, so that one implementation can name the
    // argument of either public twin.
    const char* Name(const char* u, const char* v) const { return m_inU ? u : v; }
    int Multiplicity(double value) const
    {
        return m_inU ? m_s.Analyse.ComputeKnotMultiplicityU(value) : m_s.Analyse.ComputeKnotMultiplicityV(value);
    }
    int Span(double value) const
    {
        return m_inU ? m_s.Analyse.ComputeKnotSpanU(value) : m_s.Analyse.ComputeKnotSpanV(value);
    }

    std::vector<double> ReadKnots() const { return surface_lines::ReadKnots(Knots()); }
    std::vector<double> ReadOther() const { return surface_lines::ReadKnots(Other()); }
    // The net as rows along the direction: element j * Count() + i.
    std::vector<P4> ReadNet() const
    {
        // Across V the indices swap roles. For a net of 4 points in U and 3 in V, the V view has n
        // = 3 and rows = 4, and element 7 is row 2, i = 1, which is control point (2, 1).
        const int n = Count(), rows = Rows();
        std::vector<P4> net(static_cast<std::size_t>(n) * rows);
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < n; ++i)
                net[static_cast<std::size_t>(j) * n + i] = P4(m_inU ? m_s.get_CtrlPts(i, j) : m_s.get_CtrlPts(j, i));
        return net;
    }

    // Resizes to n points along the direction, writes the knots of both directions (the first
    // knot count of each given array) and every control point of the net (rows of stride n).
    void Write(int n, const std::vector<double>& knots, const std::vector<double>& other, const std::vector<P4>& net,
               int stride)
    {
        // Row count and orders are read before CheckSpace, which is about to be given the new
        // size; only the count along the direction changes.
        const int rows = Rows();
        const unsigned ou = static_cast<unsigned>(m_s.GetOrderU()), ov = static_cast<unsigned>(m_s.GetOrderV());
        if (m_inU)
            m_s.CheckSpace(static_cast<unsigned>(n), static_cast<unsigned>(rows), ou, ov);
        else
            m_s.CheckSpace(static_cast<unsigned>(rows), static_cast<unsigned>(n), ou, ov);
        // Both knot vectors are written again after the sizing, not just the changed one, which is
        // why callers read the other direction beforehand.
        surface_lines::WriteKnots(surface_lines::KnotsOf(m_s, m_inU), knots);
        surface_lines::WriteKnots(surface_lines::KnotsOf(m_s, !m_inU), other);
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < n; ++i) {
                // The stride is the row length of the array, not of the result. After a removal it
                // is larger than n, and the surplus points at the end of each row are skipped.
                const CCtrlPoint p = net[static_cast<std::size_t>(j) * stride + i].Ctrl();
                if (m_inU)
                    m_s.set_CtrlPts(i, j, p);
                else
                    m_s.set_CtrlPts(j, i, p);
            }
    }

private:
    CNURBS_Surface& m_s;
    bool m_inU;
};

using knot_removal::ThroughFloat;

// Both bounds count as inside.
bool Outside(double value, double low, double high) { return value < low || value > high; }

// Inserts u r times without changing the shape. The new knot vector is built once, then each row
// of the net is refined with the same blend factors.
void InsertKnot(CNURBS_Surface& surface, bool inU, double u, int r, const char* where)
{
    surface.Validate();
    Direction d(surface, inU);
    const char* name = d.Name("u_value", "v_value");
    // The V twin tests the range before the count.
    if (inU && r < 1)
        return;
    // With a count below 1 and a value out of range, the U call returns quietly while the V call
    // throws.
    if (Outside(u, d.Start(), d.End()))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, where, name, "Parameter out of range");
    if (r < 1)
        return;

    int k = d.Span(u);
    const int s = d.Multiplicity(u);
    // At the domain end the span found lies before u, so k is moved on by the multiplicity to make
    // U[k] the last copy of u, as it is for any other existing knot.
    if (u == d.End())
        k += s;
    const int p = d.Degree();
    // The request is taken whole or not at all. With degree 3 and a knot already present twice,
    // asking for two more gives 4 > 3 and nothing is inserted, not even the one that would fit.
    if (r + s > p)
        return;

    const std::vector<double> U = d.ReadKnots();
    std::vector<double> other = d.ReadOther();
    const int n = d.Count() - 1, m = n + p + 1, rows = d.Rows();
    const int nq = n + 1 + r;
    // The r copies of u go in after index k and later knots move r places up. For degree 3, knots
    // 0 0 0 0 1 1 1 1 and u = 0.5, k is 3 and the single copy lands at index 4.
    std::vector<double> UQ(static_cast<std::size_t>(m + 1 + r));
    for (int i = 0; i <= k; ++i)
        UQ[i] = U[i];
    for (int i = 1; i <= r; ++i)
        UQ[k + i] = u;
    for (int i = k + 1; i <= m; ++i)
        UQ[i + r] = U[i];

    const std::vector<P4> P = d.ReadNet();
    std::vector<P4> Q(static_cast<std::size_t>(nq) * rows);
    std::vector<P4> R(static_cast<std::size_t>(p + 1));
    for (int j = 0; j < rows; ++j) {
        const P4* row = &P[static_cast<std::size_t>(j) * (n + 1)];
        P4* q = &Q[static_cast<std::size_t>(j) * nq];
        // Points up to k - p and from k - s onwards are outside the influence of the new knot and
        // are only copied, the latter r places further on. R receives the p - s + 1 points in
        // between, both ends included.
        for (int i = 0; i <= k - p; ++i)
            q[i] = row[i];
        for (int i = k - s; i <= n; ++i)
            q[i + r] = row[i];
        for (int i = 0; i <= p - s; ++i)
            R[i] = row[k - p + i];
        int L = 0;
        // Each round shortens R by one point; its first and last results are final and go to q
        // from the two sides. With the cubic above and x values 0, 1, 2, 3, the single round turns
        // R into 0.5, 1.5, 2.5, and the row becomes 0, 0.5, 1.5, 2.5, 3.
        for (int t = 1; t <= r; ++t) {
            L = k - p + t;
            for (int i = 0; i <= p - t - s; ++i) {
                // The factor is rounded to float first, and both weights derive from that rounded
                // value, so they still add up to 1.
                const float alpha = static_cast<float>((u - U[L + i]) / (U[i + k + 1] - U[L + i]));
                R[i] = R[i + 1] * static_cast<double>(alpha) + R[i] * (1.0 - static_cast<double>(alpha));
            }
            q[L] = R[0];
            q[k + r - t - s] = R[p - t - s];
        }
        // What remains in R after the last round fills the gap between the points placed from the
        // left and from the right; in the example this is q[2] = 1.5.
        for (int i = L + 1; i < k - s; ++i)
            q[i] = R[i - L];
    }
    ThroughFloat(other);
    d.Write(nq, UQ, other, Q, nq);
}

// One occurrence of u removed from the direction (no removability test).
void RemoveKnot(CNURBS_Surface& surface, bool inU, double u, const char* where)
{
    surface.Validate();
    Direction d(surface, inU);
    // The domain end is refused too: its span does not start at u, so the formulas would act on
    // another knot and control point.
    if (Outside(u, d.Start(), d.End()) || u == d.End())
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, where, d.Name("u_value", "v_value"), "Parameter out of range");
    // A value that is not a knot is refused rather than ignored, in contrast to an insertion that
    // has no room.
    const int s = d.Multiplicity(u);
    if (s == 0)
        VUZ_THROW(ZPK_INVALID_PARAMETER, where);

    const int p = d.Degree(), n = d.Count() - 1, rows = d.Rows();
    const int r = d.Knots().FindKnotSpan(u);
    // The start of a clamped direction would need a control point before index 0.
    if (r - p - 1 < 0)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, where, d.Name("u_index", "v_index"), "Parameter out of range");
    std::vector<double> U = d.ReadKnots();
    std::vector<double> other = d.ReadOther();
    std::vector<P4> P = d.ReadNet();
    std::vector<P4> T(static_cast<std::size_t>(2 * p + 1));
    // Every row is worked out against the same unreduced knot vector, so the knot itself may be
    // taken out of U only after this loop.
    for (int j = 0; j < rows; ++j)
        knot_removal::RemoveFromRow(U, p, r, s, u, &P[static_cast<std::size_t>(j) * (n + 1)], n + 1, T);
    Output.DebugOut(inU ? "%d knot has been removed at u=%f " : "%d knot has been removed at v=%f ", 1, u);
    knot_removal::RemoveKnotValue(U, r);
    ThroughFloat(other);
    // n is the old point count less one, which is exactly the new count; the rows in P still have
    // their old length n + 1.
    d.Write(n, U, other, P, n + 1);
    if (inU)
        Output.ShowText("%d u knots removed from the surface", 1);
}

// Every removable interior knot, one pass from the lowest to the highest. Finished knots and
// points sit at their final index, those ahead nrem places further on.
void RemoveRedundantKnots(CNURBS_Surface& surface, bool inU)
{
    surface.Validate();
    Direction d(surface, inU);
    const float tau = surface.CalculateTolerance();
    const int p = d.Degree(), n = d.Count() - 1, m = n + p + 1, rows = d.Rows();
    // Interior knots have the indices p + 1 to hi. A single-span direction, such as degree 3 with
    // four points, has hi = 3 and leaves here without a write or a message.
    const int hi = m - (p + 1);
    if (hi < p + 1)
        return;
    std::vector<double> U = d.ReadKnots();
    std::vector<double> other = d.ReadOther();
    std::vector<P4> P = d.ReadNet();
    const int stride = n + 1;
    auto at = [&](int i, int j) -> P4& { return P[static_cast<std::size_t>(j) * stride + i]; };
    // A working row is indexed up to last - first + 2, which grows by 2 with every removal at the
    // same knot and reaches p + s at most. The width 2p + 1 is enough for multiplicities up to p.
    const int width = 2 * p + 1;
    std::vector<float> alpha(static_cast<std::size_t>(width) + 1);
    std::vector<F4> Wk(static_cast<std::size_t>(width) * rows);
    auto W = [&](int i, int j) -> F4& { return Wk.at(static_cast<std::size_t>(j) * width + i); };

    // The end of the pass is recognised by value, because the index of the last interior knot
    // moves as knots are removed.
    const float ulast = static_cast<float>(U[hi]);
    int nrem = 0;
    float u = static_cast<float>(U[p + 1]);
    int r = p + 1;
    while (r + 1 <= m && U[r + 1] == u)
        ++r;
    // r is the last index of the current value and s its multiplicity. R is the last control point
    // already in place, and q the next one to be fetched from its old position.
    int s = r - p;
    int R = r, q = r + 1;
    int t = 0;
    for (;;) {
        int first = r - p, last = r - s;
        const int fout = (2 * r - s - p) / 2;
        // Tries to take out one more occurrence per turn and stops at the first that does not fit.
        // On leaving, t is the number removed here.
        for (t = 0; t < s; ++t) {
            int a = first, b = last;
            while (b - a > t) {
                // The factors depend on knots only, so they are computed once for all rows. Knots
                // up to r are at their final index, while those beyond r need the offset nrem.
                alpha.at(a - first + 1) = static_cast<float>((u - U[a]) / (U[a + p + 1 + t + nrem] - U[a]));
                alpha.at(b - first + 1) = static_cast<float>((u - U[b - t]) / (U[b + p + 1 + nrem] - U[b - t]));
                ++a, --b;
            }
            if (b - a == t)
                alpha.at(a - first + 1) = static_cast<float>((u - U[a]) / (U[a + p + 1 + t + nrem] - U[a]));
            bool pass = true;
            for (int j = 0; j < rows && pass; ++j) {
                // Results go to W alone until every row has passed: all rows share one knot
                // vector, so a single row that fails must leave the whole net as it was.
                W(0, j) = F4(at(first - 1, j));
                W(last - first + 2, j) = F4(at(last + 1, j));
                int i = first, k = last, i1 = 1, k1 = last - first + 1;
                // Undoes an insertion from both ends towards the middle. For x values 0, 0.5, 1.5,
                // 2.5, 3 and all factors 0.5, the left side gives (0.5 - 0 * 0.5) / 0.5 = 1 and
                // the right side (2.5 - 3 * 0.5) / 0.5 = 2.
                while (k - i > t) {
                    const double ai = alpha[i1], ak = alpha[k1];
                    W(i1, j) = F4((at(i, j) - W(i1 - 1, j).Wide() * (1.0 - ai)) / ai);
                    W(k1, j) = F4((at(k, j) - W(k1 + 1, j).Wide() * ak) / (1.0 - ak));
                    ++i, ++i1, --k, --k1;
                }
                double dist;
                // If the two sides have crossed, they have each produced the same point and must
                // agree. Otherwise one old point is left in the middle and must equal the blend of
                // its neighbours; in the example 2 * 0.5 + 1 * 0.5 = 1.5 matches exactly.
                if (k - i < t) {
                    dist = CDistance::Distance4D(W(i1 - 1, j).v, W(k1 + 1, j).v);
                } else {
                    const double ai = alpha[i1];
                    dist = Distance(at(i, j), W(i1 + t + 1, j).Wide() * ai + W(i1 - 1, j).Wide() * (1.0 - ai));
                }
                if (static_cast<float>(dist) > tau)
                    pass = false;
            }
            if (!pass)
                break;
            for (int j = 0; j < rows; ++j) {
                int a2 = first, b2 = last, a3 = 1, b3 = last - first + 1;
                while (b3 - a3 > t) {
                    at(a2, j) = W(a3, j).Wide();
                    at(b2, j) = W(b3, j).Wide();
                    ++a2, ++a3, --b2, --b3;
                }
            }
            // The next removal at this knot involves one more point on each side.
            --first;
            ++last;
        }
        if (t > 0) {
            if (t == 1)
                Output.DebugOut(inU ? "%d knot has been removed at u=%f " : "%d knot has been removed at v=%f ", t,
                                static_cast<double>(u));
            else
                Output.DebugOut(inU ? "%d knots have been removed at u=%f" : "%d knots have been removed at v=%f", t,
                                static_cast<double>(u));
            // The t points to drop lie around fout, added alternately right and left. With fout =
            // 3 and t = 3, i becomes 4 and e becomes 2, so points 2 to 4 go and those from 5 to R
            // close up.
            int i = fout, e = fout;
            for (int k = 1; k < t; ++k) {
                if (k % 2 == 1)
                    ++i;
                else
                    --e;
            }
            for (int j = 0; j < rows; ++j) {
                int e2 = e;
                for (int k = i + 1; k <= R; ++k)
                    at(e2++, j) = at(k, j);
            }
            R -= t;
        }
        // Leaves before nrem takes in this knot's t, which is why t is added once more after the
        // loop.
        if (u == ulast)
            break;
        // w is the first slot freed by the removed copies, and g the next unread knot. g needs
        // nrem without this round's t, since those copies still occupy their old places up to r.
        int w = r - t + 1, g = r + nrem + 1;
        u = static_cast<float>(U[g]);
        s = 0;
        do {
            U[w++] = U[g++];
            ++s;
        } while (g <= m && U[g] == u);
        r = w - 1;
        nrem += t;
        // Brings up one control point per knot just copied, so R and r advance together.
        for (int j = 0; j < rows; ++j)
            for (int k = 0; k < s; ++k)
                at(R + 1 + k, j) = at(q + k, j);
        R += s;
        q += s;
    }
    nrem += t;
    // The pass ended at the last interior knot, so the closing p + 1 knots still have to move
    // down. Copying upwards is correct because the target lies below the source.
    if (nrem > 0)
        for (int k = 0; k <= p; ++k)
            U[hi + 1 - nrem + k] = U[hi + 1 + k];
    ThroughFloat(U);
    ThroughFloat(other);
    d.Write(n + 1 - nrem, U, other, P, stride);
    Output.ShowText(inU ? "%d u knots removed from the surface" : "%d v knots removed from the surface", nrem);
}

// Mirrors the knots within the same parameter range and turns round the points of each row, so the
// surface keeps its shape and its domain.
void Reverse(CNURBS_Surface& surface, bool inU)
{
    surface.Validate();
    Direction d(surface, inU);
    const std::vector<double> U = d.ReadKnots();
    const int k = static_cast<int>(U.size());
    std::vector<double> H(U.size());
    // The outer knots are copied, not computed, so rounding cannot shift them. Inside, 0 0 0 0 0.3
    // 1 1 1 1 becomes 0 0 0 0 0.7 1 1 1 1, from 0 + 1 - 0.3.
    const float h0 = static_cast<float>(U[0]);
    H[0] = h0;
    H[k - 1] = static_cast<float>(U[k - 1]);
    for (int i = 1; i <= k - 2; ++i)
        H[i] = static_cast<float>(static_cast<double>(h0) + U[k - 1] - U[k - 1 - i]);
    const std::vector<P4> P = d.ReadNet();
    const int n = d.Count();
    std::vector<P4> Q(P.size());
    for (int j = 0; j < d.Rows(); ++j)
        for (int i = 0; i < n; ++i)
            Q[static_cast<std::size_t>(j) * n + i] = P[static_cast<std::size_t>(j) * n + (n - 1 - i)];
    d.Write(n, H, d.ReadOther(), Q, n);
}

// Maps the knots linearly to a new range; control points and the other direction stay untouched,
// so only the parameters of the surface points change.
void Reparameterise(CNURBS_Surface& surface, bool inU, double start, double end, const char* where)
{
    surface.Validate();
    // Equal values are refused as well, since they would leave a range of zero length.
    if (end <= start)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, where, "", "start value greater than end value");
    // The loop below sets the first and last order knots to a single value each, which would
    // destroy the end knots of an unclamped direction.
    if (inU ? surface.IsPeriodicInU() : surface.IsPeriodicInV())
        VUZ_THROW_P(ZPK_INVALID_SURFACE, where, "", inU ? "Surface is unclamped in U" : "Surface is unclamped in V");
    Direction d(surface, inU);
    const double scale = static_cast<float>((end - start) / (d.End() - d.Start()));
    const std::vector<double> U = d.ReadKnots();
    const int o = d.Degree() + 1, n = d.Count(), k = static_cast<int>(U.size());
    std::vector<double> H(U.size());
    // Mapping 0 0 0 0 0.5 1 1 1 1 to the range 2 to 6 gives scale 4: indices 0 to 3 become 2,
    // index 4 becomes 0.5 * 4 + 2 = 4, and the rest become 6. The ends are set directly to avoid
    // rounding.
    for (int i = 0; i < k; ++i) {
        if (i < o)
            H[i] = static_cast<float>(start);
        else if (i < n)
            H[i] = static_cast<float>((U[i] - U[o - 1]) * scale + start);
        else
            H[i] = static_cast<float>(end);
    }
    CNURBS_KnotVector& K = inU ? surface.GetKnotVectorU() : surface.GetKnotVectorV();
    surface_lines::WriteKnots(K, H);
}

} // namespace

namespace {
// Where this file's one-step frames say they are.
constexpr CFrameSite kSite = VUZ_FRAME_SITE;
} // namespace

void CNURBS_Surface_Modify::InsertKnotAtU(double u_value, int num_insertions)
{
    InFrame<"VUZ::CNURBS_Surface_Modify::InsertKnotAtU">(
        kSite, [&](const char* name) { InsertKnot(m_surface, true, u_value, num_insertions, name); });
}

void CNURBS_Surface_Modify::InsertKnotAtV(double v_value, int num_insertions)
{
    InFrame<"VUZ::CNURBS_Surface_Modify::InsertKnotAtV">(
        kSite, [&](const char* name) { InsertKnot(m_surface, false, v_value, num_insertions, name); });
}

// Takes the knot out even if the shape changes; RemoveRedundantKnotsInU is the variant that
// compares with a tolerance first.
void CNURBS_Surface_Modify::RemoveKnotAtU(double u_value)
{
    InFrame<"VUZ::CNURBS_Surface_Modify::RemoveKnotAtU">(
        kSite, [&](const char* name) { RemoveKnot(m_surface, true, u_value, name); });
}

void CNURBS_Surface_Modify::RemoveKnotAtV(double v_value)
{
    InFrame<"VUZ::CNURBS_Surface_Modify::RemoveKnotAtV">(
        kSite, [&](const char* name) { RemoveKnot(m_surface, false, v_value, name); });
}

void CNURBS_Surface_Modify::RemoveKnotAtUIndex(int u_index)
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_MODIFY_NAME("RemoveKnotAtUIndex"))
    m_surface.Validate();
    if (u_index < 0 || u_index >= m_surface.GetNumKnotsU())
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "u_index", "Parameter out of range");
    // The index serves only to look up a value, so any index within a group of equal knots has the
    // same effect. An index at a clamped start or at the domain end passes the test above and is
    // refused by the removal itself.
    RemoveKnotAtU(m_surface.GetKnotVectorU()[u_index]);
    VUZ_FRAME_END
}

void CNURBS_Surface_Modify::RemoveKnotAtVIndex(int v_index)
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_MODIFY_NAME("RemoveKnotAtVIndex"))
    m_surface.Validate();
    if (v_index < 0 || v_index >= m_surface.GetNumKnotsV())
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "v_index", "Parameter out of range");
    RemoveKnotAtV(m_surface.GetKnotVectorV()[v_index]);
    VUZ_FRAME_END
}

void CNURBS_Surface_Modify::RemoveRedundantKnotsInU()
{
    InFrame<"VUZ::CNURBS_Surface_Modify::RemoveRedundantKnotsInU">(kSite,
                                                                   [&] { RemoveRedundantKnots(m_surface, true); });
}

void CNURBS_Surface_Modify::RemoveRedundantKnotsInV()
{
    InFrame<"VUZ::CNURBS_Surface_Modify::RemoveRedundantKnotsInV">(kSite,
                                                                   [&] { RemoveRedundantKnots(m_surface, false); });
}

// Two separate steps: the V pass works on the net the U pass has already reduced, and if it
// throws, the U result stays.
void CNURBS_Surface_Modify::RemoveRedundantKnotsInUV()
{
    RemoveRedundantKnotsInU();
    RemoveRedundantKnotsInV();
}

void CNURBS_Surface_Modify::SwapUV()
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_MODIFY_NAME("SwapUV"))
    m_surface.Validate();
    CNURBS_Surface& s = m_surface;
    // Sizes, knots, points and flags are all taken out before CheckSpace gives the surface its
    // exchanged dimensions.
    const int nU = s.GetNumCtrlU(), nV = s.GetNumCtrlV();
    std::vector<double> KU = surface_lines::ReadKnots(s.GetKnotVectorU());
    std::vector<double> KV = surface_lines::ReadKnots(s.GetKnotVectorV());
    ThroughFloat(KU);
    ThroughFloat(KV);
    const std::vector<P4> net = Direction(s, true).ReadNet();
    const bool cu = s.IsClosedU(), cv = s.IsClosedV(), pu = s.IsPeriodicInU(), pv = s.IsPeriodicInV();
    s.CheckSpace(static_cast<unsigned>(nV), static_cast<unsigned>(nU), static_cast<unsigned>(s.GetOrderV()),
                 static_cast<unsigned>(s.GetOrderU()));
    surface_lines::WriteKnots(s.GetKnotVectorV(), KU);
    surface_lines::WriteKnots(s.GetKnotVectorU(), KV);
    for (int u = 0; u < nV; ++u)
        for (int v = 0; v < nU; ++v)
            s.set_CtrlPts(u, v, net[static_cast<std::size_t>(u) * nU + v].Ctrl());
    // The closed and periodic flags belong to a direction and have to change places with its
    // knots.
    s.SetClosedU(cv);
    s.SetClosedV(cu);
    s.SetPeriodicInU(pv);
    s.SetPeriodicInV(pu);
    VUZ_FRAME_END
}

// Only knots and points are rewritten; the closed and periodic flags are not set here, as each
// direction keeps its role.
void CNURBS_Surface_Modify::ReverseU()
{
    InFrame<"VUZ::CNURBS_Surface_Modify::ReverseU">(kSite, [&] { Reverse(m_surface, true); });
}

void CNURBS_Surface_Modify::ReverseV()
{
    InFrame<"VUZ::CNURBS_Surface_Modify::ReverseV">(kSite, [&] { Reverse(m_surface, false); });
}

void CNURBS_Surface_Modify::ReparameteriseU(double start_value, double end_value)
{
    InFrame<"VUZ::CNURBS_Surface_Modify::ReparameteriseU">(
        kSite, [&](const char* name) { Reparameterise(m_surface, true, start_value, end_value, name); });
}

void CNURBS_Surface_Modify::ReparameteriseV(double start_value, double end_value)
{
    InFrame<"VUZ::CNURBS_Surface_Modify::ReparameteriseV">(
        kSite, [&](const char* name) { Reparameterise(m_surface, false, start_value, end_value, name); });
}

} // namespace VUZ
