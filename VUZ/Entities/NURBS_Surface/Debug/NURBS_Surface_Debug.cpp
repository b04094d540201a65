/*
 * Dumps a surface to a file, reports how it differs from one read back, condenses its data into a
 * checksum and samples it into a 30 x 30 point mesh. The comparison works from sizes to values:
 * each count is checked before the loop or array comparison that relies on it, and a count
 * mismatch ends the report. The checksum depends on the order of its appends, so any reordering
 * gives the same surface a new value. None of the methods changes the surface's own geometry.
 */
#include "VUZ/Entities/NURBS_Surface/Debug/NURBS_Surface_Debug.h"

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/NURBS_Curve/Debug/NURBS_Curve_Debug.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/Debug/ArrayDeviation.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_CheckSumOutput.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"

#include <cstdint>
#include <memory>

namespace VUZ {

namespace {

CZPK_Array<double> KnotsOf(const CNURBS_KnotVector& k)
{
    // Sized from the source first, then filled by index, so two vectors of equal length give
    // arrays that MaxArrayDeviation can pair entry by entry.
    CZPK_Array<double> a(k.Count());
    for (int i = 0; i < k.Count(); ++i)
        a[i] = k[i];
    return a;
}

} // namespace

void CNURBS_Surface_Debug::CoreDump(const char* file) const { CoreDumpEntity(&m_surface, file); }

void CNURBS_Surface_Debug::CoreDump_Compare(const char* file) const
{
    CWMQParser parser;
    parser.ImportVUV(file);
    // Read into the model by the import; only needed here.
    const std::unique_ptr<CNURBS_Surface> other(parser.PopSrf());
    if (!other) {
        Output.TestOut("No surface found in VUV file.");
        return;
    }
    const int nu = m_surface.GetNumCtrlU(), nv = m_surface.GetNumCtrlV();
    // The loop below indexes the other surface with this one's counts, so unequal nets must stop
    // here.
    if (other->GetNumCtrlU() != nu || other->GetNumCtrlV() != nv) {
        Output.TestOut("Surface number of control points differ.");
        return;
    }
    CCtrlPointDeviation dev;
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i)
            dev.Add(m_surface.get_CtrlPts(i, j), other->get_CtrlPts(i, j));
    // Compared with exactly 0.0, without a tolerance, so even a last-bit difference is reported.
    // Unlike a count mismatch, a deviation does not return: weights and knots are still compared.
    if (dev.max != 0.0)
        Output.TestOut("Surface control points differ - maximum deviation = %.16lf", dev.max);
    if (dev.weights)
        Output.TestOut("Surface control point weights differ");
    // Equal nets do not imply equal knot counts, because the degree counts too: 4 control points
    // take 8 knots at degree 3 but 7 at degree 2.
    if (other->GetNumKnotsU() != m_surface.GetNumKnotsU() || other->GetNumKnotsV() != m_surface.GetNumKnotsV()) {
        Output.TestOut("Surface number of knots differ.");
        return;
    }
    const double du = MaxArrayDeviation(KnotsOf(m_surface.GetKnotVectorU()), KnotsOf(other->GetKnotVectorU()));
    if (du != 0.0)
        Output.TestOut("Surface U knots differ - maximum deviation = %.16lf", du);
    const double dv = MaxArrayDeviation(KnotsOf(m_surface.GetKnotVectorV()), KnotsOf(other->GetKnotVectorV()));
    if (dv != 0.0)
        Output.TestOut("Surface V knots differ - maximum deviation = %.16lf", dv);
}

sMD5CheckSumValue CNURBS_Surface_Debug::GetCRC() const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Debug::GetCRC")
    const CNURBS_Surface& s = m_surface;
    CMD5CheckSum crc;
    for (int j = 0; j < s.GetNumCtrlV(); ++j)
        for (int i = 0; i < s.GetNumCtrlU(); ++i) {
            const CCtrlPoint& q = s.get_CtrlPts(i, j);
            crc.Append(q.x);
            crc.Append(q.y);
            crc.Append(q.z);
            crc.Append(q.w);
        }
    for (int k = 0; k < s.GetNumKnotsU(); ++k)
        crc.Append(s.GetKnotVectorU()[k]);
    for (int k = 0; k < s.GetNumKnotsV(); ++k)
        crc.Append(s.GetKnotVectorV()[k]);
    // Flags are hashed as well as geometry, so two surfaces with identical nets and knots but a
    // different closed or periodic flag get different checksums.
    crc.Append(s.IsClosedU());
    crc.Append(s.IsClosedV());
    crc.Append(s.IsNonRational());
    crc.Append(s.IsPeriodicInU());
    crc.Append(s.IsPeriodicInV());
    crc.Append(s.GetStartU());
    crc.Append(s.GetStartV());
    crc.Append(s.GetEndU());
    crc.Append(s.GetEndV());
    return crc.CalculateCheckSum();
    VUZ_FRAME_END
}

void CNURBS_Surface_Debug::OutputCRC() const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Debug::OutputCRC")
    DebugOutCheckSum(GetCRC());
    VUZ_FRAME_END
}

void CNURBS_Surface_Debug::CreateTestMesh() const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Debug::CreateTestMesh")
    constexpr int kSide = 30;
    const float su = static_cast<float>(m_surface.GetStartU()), eu = static_cast<float>(m_surface.GetEndU());
    const float sv = static_cast<float>(m_surface.GetStartV()), ev = static_cast<float>(m_surface.GetEndV());
    const float du = (eu - su) / 100.0f, dv = (ev - sv) / 100.0f;
    // On the domain [0, 1] du is 0.01, so u runs from 0.01 to 0.99 in 29 steps of 0.98 / 29, about
    // 0.0338.
    const float stepU = (eu - du - (su + du)) / static_cast<float>(kSide - 1);
    // The v margin is two hundredths at each end: on [0, 1] the samples run from 0.02 to 0.98.
    const float stepV = (ev - 2.0f * dv - (sv + 2.0f * dv)) / static_cast<float>(kSide - 1);
    ModelEntity<CPointSet> mesh(1, kSide * kSide, PTS_DATA_PTS | PTS_DATA_NMS | PTS_DATA_CUV);
    CPointSet_Section& section = mesh->GetSection(0);
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            // All samples share one section, row after row: j = 2, i = 5 lands at 30 * 2 + 5 = 65.
            const int k = kSide * j + i;
            const float u = su + du + static_cast<float>(i) * stepU;
            const float v = sv + 2.0f * dv + static_cast<float>(j) * stepV;
            CPoint3f normal;
            section.set_Pts(k, m_surface.Analyse.ComputePointAtUV(u, v, &normal));
            section.set_Nms(k, normal);
            section.set_CUV(k, CPoint2f(u, v));
        }
    // Announced once, after all 900 samples are in place.
    mesh->OnModify();
    VUZ_FRAME_END
}

} // namespace VUZ
