// Unclamping, clamping, opening and closing of a surface in one direction. Unclamping and the seam
// wrap work in place (they cannot fail half way on a consistent surface); clamping builds its
// result on working surfaces and hands it over at the end.
#include "VUZ/Algorithms/VUZ_SortedSearch.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/NURBS_Surface/Modify/NURBS_Surface_Modify_Lines.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"

namespace VUZ {

namespace {

using surface_lines::NetAt;

// Control points along the worked direction; Across gives the number of lines that run in it.
int Count(const CNURBS_Surface& s, bool inU) { return inU ? s.GetNumCtrlU() : s.GetNumCtrlV(); }
int Across(const CNURBS_Surface& s, bool inU) { return inU ? s.GetNumCtrlV() : s.GetNumCtrlU(); }

// The mean of x, y and z with the first point's weight.
CCtrlPoint Mean(const CCtrlPoint& a, const CCtrlPoint& b)
{
    return CCtrlPoint((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0, a.w);
}

// The point nearer its own end of each seam pair takes its partner's value.
void SeamWrap(CNURBS_Surface& s, bool inU)
{
    // In a wrapped net the last p points repeat the first p, so k pairs with n - p + 1 + k. For p
    // = 3, n = 8 the pairs are 0-6, 1-7 and 2-8: point 7 takes 1, point 8 takes 2 and point 0
    // takes 6. An odd degree has a middle pair (h, n - h), which takes the value of the start
    // side.
    const int p = surface_lines::KnotsOf(s, inU).GetDegree(), n = Count(s, inU) - 1, h = p / 2;
    for (int j = 0; j < Across(s, inU); ++j) {
        if (p % 2 == 1)
            NetAt(s, inU, n - h, j) = NetAt(s, inU, h, j);
        for (int k = 0; k < h; ++k) {
            NetAt(s, inU, n - k, j) = NetAt(s, inU, p - 1 - k, j);
            NetAt(s, inU, k, j) = NetAt(s, inU, n - p + 1 + k, j);
        }
    }
}

// Replaces the repeated end knots by knots spaced like the spans at the opposite end, and solves
// for the control points that keep the shape over the domain. It works on the surface directly,
// first the start side, then the end side.
void Unclamp(CNURBS_Surface& s, bool inU)
{
    s.Validate();
    if (surface_lines::Periodic(s, inU)) {
        Output.DebugOut(inU ? "Surface already unclamped in U" : "Surface already unclamped in V");
        return;
    }
    CNURBS_KnotVector& U = surface_lines::KnotsOf(s, inU);
    const int p = U.GetDegree(), n = Count(s, inU) - 1, m = U.Count() - 1, rows = Across(s, inU);
    for (int i = 0; i <= p - 2; ++i) {
        // Each new knot steps back by a span width from the far end. For p = 3, the knots 0 0 0 0
        // 1 3 6 6 6 6 get U[2] = 0 - 3 = -3 and U[1] = -3 - 2 = -5. With few spans the width read
        // can be one this loop has just written, so the order of i matters.
        U[p - i - 1] = U[p - i] - (U[n - i + 1] - U[n - i]);
        int k = p - 1;
        // Undoes a knot insertion: the old point is a blend of the new one and its neighbour j +
        // 1, solved here for the new one. In the example i = 0 gives a = 3 / 4, so point 0 becomes
        // (P0 - 0.75 P1) / 0.25.
        for (int j = i; j >= 0; --j) {
            const double a = static_cast<float>((U[p] - U[k]) / (U[p + j + 1] - U[k]));
            for (int v = 0; v < rows; ++v)
                NetAt(s, inU, j, v) = (NetAt(s, inU, j, v) - NetAt(s, inU, j + 1, v) * a) / (1.0 - a);
            --k;
        }
    }
    // The outermost knot has no influence inside the domain, so no control point has to follow it.
    // The example gets U[0] = -5 - 1 = -6.
    U[0] = U[1] - (U[n - p + 2] - U[n - p + 1]);
    // The same at the end, with widths from the start of the domain: the example continues 7, 9
    // and, after the loop, 12. Here the neighbour is n - j - 1, so the blend is solved for its
    // other term.
    for (int i = 0; i <= p - 2; ++i) {
        U[n + i + 2] = U[n + i + 1] + (U[p + i + 1] - U[p + i]);
        for (int j = i; j >= 0; --j) {
            const double a = static_cast<float>((U[n + 1] - U[n - j]) / (U[n - j + i + 2] - U[n - j]));
            for (int v = 0; v < rows; ++v)
                NetAt(s, inU, n - j, v) = (NetAt(s, inU, n - j, v) - NetAt(s, inU, n - j - 1, v) * (1.0 - a)) / a;
        }
    }
    U[m] = U[m - 1] + (U[2 * p] - U[2 * p - 1]);
    U.SetModified();
    // There are m - 2p spans in the domain. With fewer than p of them the seam pairs overlap: p =
    // 3, m = 8 would pair 0-2 and 2-4, so point 2 would belong to both. The closed flag goes, and
    // with it the wrap below.
    if (m - 2 * p < p)
        surface_lines::SetClosed(s, inU, false);
    if (surface_lines::Closed(s, inU))
        SeamWrap(s, inU);
    surface_lines::SetPeriodic(s, inU, true);
}

// Raises both domain ends to multiplicity p in a working copy, then cuts out the part of the knots
// and net that lies over the domain. A surface clamped in this direction comes back untouched.
void Clamp(CNURBS_Surface& s, bool inU)
{
    s.Validate();
    if (!surface_lines::Periodic(s, inU))
        return;
    const double start = inU ? s.GetStartU() : s.GetStartV();
    const double end = inU ? s.GetEndU() : s.GetEndV();
    const ERenderType renderType = s.GetRenderType();

    Working<CNURBS_Surface> W;
    W->Copy(s);
    const int p = surface_lines::KnotsOf(s, inU).GetDegree();
    // Both multiplicities are taken before anything is inserted. Insertion goes no higher than the
    // degree, so each end is filled up to p copies here and the last copy is added when K is
    // built.
    const int a = inU ? W->Analyse.ComputeKnotMultiplicityU(start) : W->Analyse.ComputeKnotMultiplicityV(start);
    const int b = inU ? W->Analyse.ComputeKnotMultiplicityU(end) : W->Analyse.ComputeKnotMultiplicityV(end);
    if (inU) {
        W->Modify.InsertKnotAtU(start, p - a);
        W->Modify.InsertKnotAtU(end, p - b);
    } else {
        W->Modify.InsertKnotAtV(start, p - a);
        W->Modify.InsertKnotAtV(end, p - b);
    }

    // The surface as the reset and rebuild leave it.
    Working<CNURBS_Surface> R;
    R->Reset();
    surface_lines::SetPeriodic(*R, inU, false);
    // The other direction passes through with its flags, knots and order as they were.
    surface_lines::SetClosed(*R, !inU, surface_lines::Closed(*W, !inU));
    surface_lines::SetPeriodic(*R, !inU, surface_lines::Periodic(*W, !inU));
    R->SetNonRational(W->IsNonRational());
    const std::vector<double> WU = surface_lines::ReadKnots(surface_lines::KnotsOf(*W, inU));
    const int iS = LowerBoundIndex<double>(start, WU.data(), static_cast<int>(WU.size()));
    const int iE = LowerBoundIndex<double>(end, WU.data(), static_cast<int>(WU.size()));
    // For p = 3 the knots -6 -5 -3 0 1 3 6 7 9 12 are now -6 -5 -3 0 0 0 1 3 6 6 6 7 9 12. The
    // first 0 is at iS = 3 and the first 6 at iE = 8, so c = 6 points remain.
    const int c = iE - iS + 1, order = p + 1, across = Across(*W, inU);
    if (inU)
        R->CheckSpace(static_cast<unsigned>(c), static_cast<unsigned>(across), static_cast<unsigned>(order),
                      static_cast<unsigned>(W->GetOrderV()));
    else
        R->CheckSpace(static_cast<unsigned>(across), static_cast<unsigned>(c), static_cast<unsigned>(W->GetOrderU()),
                      static_cast<unsigned>(order));
    std::vector<double> K(static_cast<std::size_t>(order + c));
    for (int i = 1; i <= order + c - 2; ++i)
        K[i] = WU.at(static_cast<std::size_t>(iS + i - 1));
    // The missing outer copy at each end: the example's K[1] to K[8] are 0 0 0 1 3 6 6 6, and the
    // two copies make it 0 0 0 0 1 3 6 6 6 6.
    K[0] = K[1];
    K[order + c - 1] = K[order + c - 2];
    surface_lines::WriteKnots(surface_lines::KnotsOf(*R, inU), K);
    surface_lines::WriteKnots(surface_lines::KnotsOf(*R, !inU),
                              surface_lines::ReadKnots(surface_lines::KnotsOf(*W, !inU)));
    // With p copies of start from iS on, the point at iS - 1 lies on the surface's edge, so the
    // kept points begin there: 2 to 7 in the example.
    for (int v = 0; v < across; ++v)
        for (int i = 0; i < c; ++i)
            NetAt(*R, inU, i, v) = NetAt(*W, inU, iS - 1 + i, v);
    surface_lines::SetClosed(*R, inU, false);
    // The first row is copied over the last, so that rounding in the insertions leaves no gap at
    // the seam.
    if (surface_lines::Closed(*W, inU)) {
        for (int v = 0; v < across; ++v)
            NetAt(*R, inU, c - 1, v) = NetAt(*R, inU, 0, v);
        surface_lines::SetClosed(*R, inU, true);
    }

    s.Copy(*R);
    s.SetRenderType(renderType);
}

// Tries three ways in turn: plain averaging of the end rows when there are too few knots, keeping
// the shape when the unclamped net already wraps within tolerance, and otherwise forcing the wrap,
// which changes the shape near the seam. A surface that came in clamped leaves clamped, one that
// came in periodic stays periodic, and both the latter ways need the unclamped form in between.
void Close(CNURBS_Surface& s, bool inU)
{
    s.Validate();
    if (surface_lines::Closed(s, inU)) {
        Output.ShowText(inU ? "The surface is already closed in U." : "The surface is already closed in V.");
        return;
    }
    const bool wasPeriodic = surface_lines::Periodic(s, inU);
    const int p = surface_lines::KnotsOf(s, inU).GetDegree(), n = Count(s, inU) - 1;
    const int m = surface_lines::KnotsOf(s, inU).Count() - 1, h = p / 2;
    const int rows = Across(s, inU);
    // Same limit as in Unclamp: below p spans the seam pairs overlap. A cubic needs m >= 9, that
    // is 10 knots or 6 control points.
    if (m - 2 * p < p) {
        Output.Warning(
            inU ? "Not enough internal knots found to close the surface with C(p-1) continuity, closing with C0."
                : "Not enough internal knots found to close the surface with C(p-1) continuity.");
        // End rows of a periodic net do not lie on the edges, so averaging them would not close
        // the surface; it is left unchanged.
        if (surface_lines::Periodic(s, inU))
            return;
        for (int v = 0; v < rows; ++v) {
            const CCtrlPoint M = Mean(NetAt(s, inU, 0, v), NetAt(s, inU, n, v));
            NetAt(s, inU, 0, v) = M;
            NetAt(s, inU, n, v) = M;
        }
        surface_lines::SetClosed(s, inU, true);
        return;
    }
    // The closed flag is still false here, so Unclamp does not wrap the seam and the comparison
    // below sees the real differences.
    if (!wasPeriodic)
        Unclamp(s, inU);
    // The flag doubles as the running result: it starts true, and the first row with a pair
    // further apart than the tolerance clears it for good.
    surface_lines::SetClosed(s, inU, true);
    const double tol = 1.0e-4f;
    auto differ = [&](int a, int b, int v) { return NetAt(s, inU, a, v).Compare(NetAt(s, inU, b, v), tol) != 0; };
    for (int v = 0; v < rows; ++v) {
        bool match = true;
        for (int k = 0; k < h && match; ++k)
            if (differ(n - k, p - 1 - k, v) || differ(k, n - p + 1 + k, v))
                match = false;
        if (match && surface_lines::Closed(s, inU) && p % 2 == 1 && differ(n - h, h, v))
            match = false;
        if (!match)
            surface_lines::SetClosed(s, inU, false);
    }
    if (surface_lines::Closed(s, inU)) {
        // The pairs agree within tolerance; the wrap makes them equal exactly before the surface
        // is clamped again.
        SeamWrap(s, inU);
        if (!wasPeriodic)
            Clamp(s, inU);
        return;
    }
    // The flag is false by now, so Clamp does not copy the first row over the last, and both are
    // still there for the mean below. The knot reference is taken after this call, which replaces
    // the surface's contents.
    Clamp(s, inU);
    CNURBS_KnotVector& U = surface_lines::KnotsOf(s, inU);
    for (int i = 0; i < p; ++i) {
        // Periodic knots again, but without solving for control points: the clamped net is reused
        // as it is, so the shape changes. 0 0 0 0 1 3 6 6 6 6 becomes -6 -5 -3 0 1 3 6 7 9 12. The
        // reads stay within the domain knots, p to m - p, which this loop does not write.
        U[i] = U[p] - (U[m - p] - U[m - 2 * p + i]);
        U[m - i] = U[m - p] + (U[2 * p - i] - U[p]);
    }
    U.SetModified();
    for (int v = 0; v < rows; ++v) {
        // The middle pair takes the mean of the two end rows, so it must come before the loop
        // below, which overwrites those rows. For p = 3, n = 8 points 1 and 7 get the mean, then 8
        // takes 2 and 0 takes 6.
        if (p % 2 == 1) {
            const CCtrlPoint M = Mean(NetAt(s, inU, 0, v), NetAt(s, inU, n, v));
            NetAt(s, inU, n - h, v) = M;
            NetAt(s, inU, h, v) = M;
        }
        for (int k = 0; k < h; ++k) {
            NetAt(s, inU, n - k, v) = NetAt(s, inU, p - 1 - k, v);
            NetAt(s, inU, k, v) = NetAt(s, inU, n - p + 1 + k, v);
        }
    }
    // Both flags are set before Clamp: it does nothing without the first, and with the second it
    // makes the end rows equal and keeps the surface closed.
    surface_lines::SetPeriodic(s, inU, true);
    surface_lines::SetClosed(s, inU, true);
    if (!wasPeriodic)
        Clamp(s, inU);
}

} // namespace

namespace {
// Where this file's one-step frames say they are.
constexpr CFrameSite kSite = VUZ_FRAME_SITE;
} // namespace

void CNURBS_Surface_Modify::UnclampInU()
{
    InFrame<"VUZ::CNURBS_Surface_Modify::UnclampInU">(kSite, [&] { Unclamp(m_surface, true); });
}

void CNURBS_Surface_Modify::UnclampInV()
{
    InFrame<"VUZ::CNURBS_Surface_Modify::UnclampInV">(kSite, [&] { Unclamp(m_surface, false); });
}

void CNURBS_Surface_Modify::UnclampInUV()
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_MODIFY_NAME("UnclampInUV"))
    UnclampInU();
    // Nothing is rolled back if this throws: the surface then stays unclamped in U.
    UnclampInV();
    VUZ_FRAME_END
}

void CNURBS_Surface_Modify::ClampInU()
{
    InFrame<"VUZ::CNURBS_Surface_Modify::ClampInU">(kSite, [&] { Clamp(m_surface, true); });
}

void CNURBS_Surface_Modify::ClampInV()
{
    InFrame<"VUZ::CNURBS_Surface_Modify::ClampInV">(kSite, [&] { Clamp(m_surface, false); });
}

void CNURBS_Surface_Modify::ClampInUV()
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_MODIFY_NAME("ClampInUV"))
    m_surface.Validate();
    // The text appears only when neither direction has work; with one periodic direction the call
    // for the other returns without a change.
    if (!m_surface.IsPeriodicInU() && !m_surface.IsPeriodicInV()) {
        Output.ShowText("The surface is already clamped in U and V directions.");
        return;
    }
    const ERenderType renderType = m_surface.GetRenderType();
    ClampInU();
    ClampInV();
    m_surface.SetRenderType(renderType);
    VUZ_FRAME_END
}

void CNURBS_Surface_Modify::CloseInU()
{
    InFrame<"VUZ::CNURBS_Surface_Modify::CloseInU">(kSite, [&] { Close(m_surface, true); });
}

void CNURBS_Surface_Modify::CloseInV()
{
    InFrame<"VUZ::CNURBS_Surface_Modify::CloseInV">(kSite, [&] { Close(m_surface, false); });
}

// Net and knots still meet at the seam, but CloseInU no longer returns early and compares the seam
// pairs anew.
void CNURBS_Surface_Modify::OpenInU() { m_surface.SetClosedU(false); }

void CNURBS_Surface_Modify::OpenInV() { m_surface.SetClosedV(false); }

} // namespace VUZ
