/*
 * Dumps a curve to a container file, compares it with a dumped one, hashes its data and draws
 * diagnostic lines into a caller's line set. CoreDump writes what CoreDump_Compare later reads
 * back, and the comparison reports through Output.TestOut rather than a return value. The checksum
 * and the line methods read the stored control points and knots or evaluate through
 * m_curve.Analyse. The line methods do not clear the set they are given.
 */
#include "VUZ/Entities/NURBS_Curve/Debug/NURBS_Curve_Debug.h"

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/Debug/ArrayDeviation.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_CheckSumOutput.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"
#include "VUZ/Types/VUZ_Matrix4.h"

#include <cmath>
#include <memory>

namespace VUZ {

double CCtrlPoint_SquaredDistance(const CCtrlPoint& a, const CCtrlPoint& b)
{
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

void CoreDumpEntity(CRealEntity* entity, const char* file)
{
    CWMQParser::ExportSingleEnt(file, entity, CWMQ_Encryption_Key());
}

void CCtrlPointDeviation::Add(const CCtrlPoint& a, const CCtrlPoint& b)
{
    const double d = std::sqrt(CCtrlPoint_SquaredDistance(a, b));
    // A NaN compares false with everything, so d > max alone would drop it. Once max is NaN, later
    // distances fail that test too and the NaN stays.
    if (std::isnan(d))
        max = d;
    else if (d > max)
        max = d;
    // Exact comparison without tolerance; a NaN weight counts as different, even from another NaN.
    if (!(a.w == b.w))
        weights = true;
}

void CNURBS_Curve_Debug::CoreDump(const char* file) const { CoreDumpEntity(&m_curve, file); }

void CNURBS_Curve_Debug::CoreDump_Compare(const char* file) const
{
    CWMQParser parser;
    parser.ImportVUV(file);
    // Read into the model by the import; only needed here.
    const std::unique_ptr<CNURBS_Curve> other(parser.PopCrv());
    // A file that cannot be read ends here too, since nothing was imported to pop.
    if (!other) {
        Output.TestOut("No curve found in VUV file.");
        return;
    }
    const int n = m_curve.GetNumCtrl();
    // The loop below indexes both curves with one count, so unequal counts must stop here.
    if (other->GetNumCtrl() != n) {
        Output.TestOut("Curve number of control points differ.");
        return;
    }
    CCtrlPointDeviation dev;
    for (int i = 0; i < n; ++i)
        dev.Add(m_curve.get_CtrlPts(i), other->get_CtrlPts(i));
    // A NaN deviation is unequal to zero and so is reported as well.
    if (dev.max != 0.0)
        Output.TestOut("Curve control points differ - maximum deviation = %.16lf", dev.max);
    if (dev.weights)
        Output.TestOut("Curve control point weights differ");
    const int m = m_curve.GetNumKnots();
    // Equal control point counts do not settle this: five points have 9 knots at order 4 but 8 at
    // order 3.
    if (other->GetNumKnots() != m) {
        Output.TestOut("Curve number of knots differ.");
        return;
    }
    CZPK_Array<double> k1(m), k2(m);
    for (int i = 0; i < m; ++i) {
        k1[i] = m_curve.get_Knots(i);
        k2[i] = other->get_Knots(i);
    }
    const double kdev = MaxArrayDeviation(k1, k2);
    if (kdev != 0.0)
        Output.TestOut("Curve knots differ - maximum deviation = %.16lf", kdev);
}

sMD5CheckSumValue CNURBS_Curve_Debug::GetCRC() const
{
    // The order and width of the appended values are part of the checksum; changing either gives
    // the same curve another value.
    CMD5CheckSum crc;
    for (int i = 0; i < m_curve.GetNumCtrl(); ++i) {
        const CCtrlPoint& q = m_curve.get_CtrlPts(i);
        crc.Append(q.x);
        crc.Append(q.y);
        crc.Append(q.z);
        crc.Append(q.w);
    }
    for (int k = 0; k < m_curve.GetNumKnots(); ++k)
        crc.Append(m_curve.get_Knots(k));
    crc.Append(static_cast<uint8_t>(0));
    crc.Append(m_curve.IsClosed());
    crc.Append(m_curve.IsNonRational());
    crc.Append(m_curve.IsPeriodic());
    // The domain ends are read from the knots: order 4 with 9 knots takes indices 3 and 5.
    crc.Append(m_curve.get_Knots(m_curve.GetOrder() - 1));
    crc.Append(m_curve.get_Knots(m_curve.GetNumKnots() - m_curve.GetOrder()));
    return crc.CalculateCheckSum();
}

void CNURBS_Curve_Debug::OutputCRC() const { DebugOutCheckSum(GetCRC()); }

// Five control points give four lines, fewer than two give none. A zero weight makes the Cartesian
// conversion throw.
void CNURBS_Curve_Debug::ControlNet(CLineSet* lines) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Debug::ControlNet")
    for (int i = 0; i + 1 < m_curve.GetNumCtrl(); ++i)
        lines->Modify.AddLine(CPoint3f(m_curve.get_CtrlPts(i).GetCartesianPt()),
                              CPoint3f(m_curve.get_CtrlPts(i + 1).GetCartesianPt()));
    VUZ_FRAME_END
}

void CNURBS_Curve_Debug::GrevilleNet(CLineSet* lines) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Debug::GrevilleNet")
    const float* g = m_curve.Analyse.GetGrevPts();
    for (int i = 0; i + 1 < m_curve.GetNumCtrl(); ++i)
        lines->Modify.AddLine(m_curve.Analyse.ComputePoint(g[i]), m_curve.Analyse.ComputePoint(g[i + 1]));
    VUZ_FRAME_END
}

namespace {

CPoint3f CrossOf(const CPoint3f& a, const CPoint3f& b)
{
    CPoint3f r;
    r.Cross(a, b);
    return r;
}

} // namespace

// Adds 1 + 99 * 3 = 298 lines. The normal is carried from sample to sample by the rotation that
// turns one tangent into the next.
void CNURBS_Curve_Debug::VectorNormals(CLineSet* lines) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Debug::VectorNormals")
    constexpr int kSamples = 100;
    const float L = (m_curve.GetMax() - m_curve.GetMin()).Mag() / 10.0f;
    const double start = m_curve.GetStartU(), end = m_curve.GetEndU();
    // Both forms of the domain ends are kept because they can differ: 0.1 as a float is about
    // 0.1000000015, above the double 0.1.
    const float s = static_cast<float>(start), e = static_cast<float>(end);
    const float du = (e - s) / static_cast<float>(kSamples - 1);
    CPoint3f P[kSamples], T[kSamples];
    float u = s;
    for (int i = 0; i < kSamples; ++i) {
        // Evaluated inside the exact domain, which float may not hold.
        const double at = u < start ? start : (u > end ? end : static_cast<double>(u));
        P[i] = m_curve.Analyse.ComputePoint(at);
        T[i] = m_curve.Analyse.ComputeTangent(at).GetNormalised();
        u += du;
        if (u > e)
            u = e;
    }
    // Crossing with the x axis gives a normal perpendicular to the tangent. A first tangent along
    // x gives a zero cross product, and the normal and binormal lines then have no length.
    CPoint3f N = CrossOf(T[0], CPoint3f(1, 0, 0)).GetNormalised();
    lines->Modify.AddLine(P[0], P[0] + N * L);
    const double pi = 4.0 * std::atan(1.0);
    for (int i = 1; i < kSamples; ++i) {
        const double angle = CAngle::FromTwoVecs(T[i - 1], T[i]);
        // Parallel or opposite tangents have a zero cross product and so no rotation axis; the
        // normal is carried on unchanged.
        if (angle > 0.0 && angle < pi) {
            CMatrix3 M;
            M.Rotate(CrossOf(T[i - 1], T[i]).GetNormalised(), angle);
            N *= M;
        }
        const CPoint3f B = CrossOf(T[i], N);
        const struct {
            CPoint3f dir;
            float r, g, b;
        } lineOf[3] = {{T[i], 1, 0, 0}, {N, 0, 1, 0}, {B, 0, 0, 1}};
        for (const auto& l : lineOf)
            lines->Modify.SetColour(lines->Modify.AddLine(P[i], P[i] + l.dir * L), l.r, l.g, l.b);
    }
    VUZ_FRAME_END
}

} // namespace VUZ
