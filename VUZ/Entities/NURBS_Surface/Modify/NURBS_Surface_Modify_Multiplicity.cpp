// Knot multiplicity lowering: one occurrence of a knot and one control row dropped, nothing
// blended. Computed into working storage; the surface is rebuilt once at the end.
#include "VUZ/Entities/NURBS_Surface/Modify/NURBS_Surface_Modify_Lines.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <vector>

namespace VUZ {

namespace {

using surface_lines::ReadKnots;
using surface_lines::WriteKnots;

// Drops the first knot equal to u and the control row just before it; the order and the remaining
// points stay as they are, so the shape generally changes. With order 3, knots 0 0 0 1 1 2 2 2 and
// five rows, u = 1 gives k = 3: knot 3 and row 2 go, leaving seven knots and four rows.
void LowerMultiplicity(CNURBS_Surface& s, bool inU, double u, const char* where)
{
    s.Validate();
    const char* name = inU ? "u_value" : "v_value";
    const double lo = inU ? s.GetStartU() : s.GetStartV();
    const double hi = inU ? s.GetEndU() : s.GetEndV();
    if (u < lo || u > hi)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, where, name, "Parameter out of range");
    const std::vector<double> U = ReadKnots(inU ? s.GetKnotVectorU() : s.GetKnotVectorV());
    int k = 0;
    // The match is exact in double precision, so a value merely close to a knot ends in the
    // exception below.
    while (k < static_cast<int>(U.size()) && U[static_cast<std::size_t>(k)] != u)
        ++k;
    if (k == static_cast<int>(U.size()))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, where, name, "Value does not exist in knot vector");
    // The first knot has no control row before it.
    if (k == 0)
        VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, where);

    std::vector<double> knots;
    for (int i = 0; i < static_cast<int>(U.size()); ++i)
        if (i != k)
            knots.push_back(U[static_cast<std::size_t>(i)]);
    std::vector<double> other = ReadKnots(inU ? s.GetKnotVectorV() : s.GetKnotVectorU());
    // The direction that is not lowered gets its knots back rounded to float; the lowered one
    // keeps its doubles.
    for (double& x : other)
        x = static_cast<float>(x);
    const int nU = s.GetNumCtrlU(), nV = s.GetNumCtrlV();
    const int newU = inU ? nU - 1 : nU, newV = inU ? nV : nV - 1;
    // Filled with i running fastest, which is the order the index j * newU + i relies on in the
    // write-back below.
    std::vector<CCtrlPoint> net;
    net.reserve(static_cast<std::size_t>(newU) * newV);
    for (int j = 0; j < nV; ++j)
        for (int i = 0; i < nU; ++i)
            if ((inU ? i : j) != k - 1)
                net.push_back(s.get_CtrlPts(i, j));

    // Both knot vectors and the net are copied out before this resize and written back after it.
    // The orders stay, so knots and rows must shrink by one together: 5 + 3 = 8 knots become 4 + 3
    // = 7.
    s.CheckSpace(static_cast<unsigned>(newU), static_cast<unsigned>(newV), static_cast<unsigned>(s.GetOrderU()),
                 static_cast<unsigned>(s.GetOrderV()));
    WriteKnots(inU ? s.GetKnotVectorU() : s.GetKnotVectorV(), knots);
    WriteKnots(inU ? s.GetKnotVectorV() : s.GetKnotVectorU(), other);
    for (int j = 0; j < newV; ++j)
        for (int i = 0; i < newU; ++i)
            s.set_CtrlPts(i, j, net[static_cast<std::size_t>(j) * newU + i]);
    Output.DebugOut(inU ? "knot has been removed at u=%f" : "knot has been removed at v=%f", u);
}

// Each run of equal interior knots (compared in float) listed once per extra occurrence.
void RemoveMultiplicities(CNURBS_Surface& s, bool inU)
{
    s.Validate();
    const CNURBS_KnotVector& K = inU ? s.GetKnotVectorU() : s.GetKnotVectorV();
    const int p = K.GetDegree();
    // Collected before anything is removed, because K refers to the surface's own knot vector and
    // the removals below shorten it.
    std::vector<float> values;
    int i = p + 1;
    // With p = 2 and eight knots a run can begin only at index 3 or 4; for 0 0 0 1 1 2 2 2 the
    // value 1 is listed once.
    while (i < K.Count() - K.GetOrder()) {
        const float u = static_cast<float>(K[i]);
        while (i + 1 < K.Count() && K[i + 1] == u) {
            values.push_back(u);
            ++i;
        }
        ++i;
    }
    // A run of three lists its value twice and so ends as a single knot.
    for (float u : values) {
        if (inU)
            s.Modify.LowerKnotMultiplicityAtU(u);
        else
            s.Modify.LowerKnotMultiplicityAtV(u);
    }
}

} // namespace

namespace {
// Where this file's one-step frames say they are.
constexpr CFrameSite kSite = VUZ_FRAME_SITE;
} // namespace

void CNURBS_Surface_Modify::LowerKnotMultiplicityAtU(double u_value)
{
    InFrame<"VUZ::CNURBS_Surface_Modify::LowerKnotMultiplicityAtU">(
        kSite, [&](const char* name) { LowerMultiplicity(m_surface, true, u_value, name); });
}

void CNURBS_Surface_Modify::LowerKnotMultiplicityAtV(double v_value)
{
    InFrame<"VUZ::CNURBS_Surface_Modify::LowerKnotMultiplicityAtV">(
        kSite, [&](const char* name) { LowerMultiplicity(m_surface, false, v_value, name); });
}

void CNURBS_Surface_Modify::RemoveKnotMultiplicitiesInU()
{
    InFrame<"VUZ::CNURBS_Surface_Modify::RemoveKnotMultiplicitiesInU">(kSite,
                                                                       [&] { RemoveMultiplicities(m_surface, true); });
}

void CNURBS_Surface_Modify::RemoveKnotMultiplicitiesInV()
{
    InFrame<"VUZ::CNURBS_Surface_Modify::RemoveKnotMultiplicitiesInV">(kSite,
                                                                       [&] { RemoveMultiplicities(m_surface, false); });
}

// When the U pass lowers anything it also rounds the V knots to float, so the V pass then compares
// the rounded values.
void CNURBS_Surface_Modify::RemoveKnotMultiplicitiesInUV()
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Modify::RemoveKnotMultiplicitiesInUV")
    RemoveKnotMultiplicitiesInU();
    RemoveKnotMultiplicitiesInV();
    VUZ_FRAME_END
}

} // namespace VUZ
