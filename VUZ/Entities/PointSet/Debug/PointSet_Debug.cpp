/*
 * Reads a point set through its sections to digest it, dump it, compare it with a dumped one, turn
 * its box and its per-point vectors into other entities, and test its points for collinearity and
 * repeats. The public methods are thin: they name themselves for error messages, check their
 * arguments and pass the work to file-local helpers. The point set itself is only read, and
 * results go to the caller's list or line set, to a file or to an output channel. The comparison
 * reads back what the dump wrote, and it must establish equal section counts before it measures
 * the optional kinds.
 */
#include "VUZ/Entities/PointSet/Debug/PointSet_Debug.h"

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/Debug/ArrayDeviation.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/VUZ_DumpFileName.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Misc/VUZ_CheckSumOutput.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <memory>

namespace VUZ {

// ---- checksum ----

sMD5CheckSumValue CPointSet_Debug::GetCRC() const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Debug::GetCRC")
    CMD5CheckSum crc;
    // Components go in one by one as floats, so the digest sees their bits: 0.0 and -0.0 compare
    // equal but digest differently.
    auto point = [&crc](const CPoint3f& p) {
        crc.Append(p.x);
        crc.Append(p.y);
        crc.Append(p.z);
    };
    for (int k = 0; k < m_pointSet.GetNumSec(); ++k) {
        const CPointSet_Section& s = m_pointSet.GetSection(k);
        const int32_t n = s.GetNumPts();
        // The count marks where a section begins. Points A and B in one section give 2, A, B, but
        // in two sections 1, A, 1, B, so the same points split differently do not share a message.
        crc.Append(n);
        const CPoint3f *pts = s.get_Pts(), *nms = s.get_Nms(), *cpt = s.get_CPt(), *cnm = s.get_CNm(),
                       *col = s.get_Col();
        const double *err = s.get_Err(), *vel = s.get_Vel();
        const short* sta = s.get_Sta();
        for (int i = 0; i < n; ++i) {
            // The order of this list, and of the tests after it, is the message format: changing
            // it changes every checksum of a set that holds more than one kind. A null array means
            // the section lacks the kind, which then adds nothing, not even a marker.
            for (const CPoint3f* kind : {pts, nms, cpt, cnm, col})
                if (kind)
                    point(kind[i]);
            if (err)
                crc.Append(err[i]);
            if (vel)
                crc.Append(vel[i]);
            if (sta)
                crc.Append(static_cast<int16_t>(sta[i]));
        }
    }
    return crc.CalculateCheckSum();
    VUZ_FRAME_END
}

void CPointSet_Debug::OutputCRC() const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Debug::OutputCRC")
    DebugOutCheckSum(GetCRC());
    VUZ_FRAME_END
}

// ---- dumps ----

void CPointSet_Debug::CoreDump(const char* fileName) const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Debug::CoreDump")
    CWMQParser::ExportSingleEnt(fileName, &m_pointSet, CWMQ_Encryption_Key());
    VUZ_FRAME_END
}

void CPointSet_Debug::DumpVUV(const char* folder) const
{
    // One name serves both the frame and the file name builder, so a failure while the name is
    // built is reported under this method. The temporary string behind c_str() lives until
    // CoreDump has returned.
    static constexpr const char* kFunc = "VUZ::CPointSet_Debug::DumpVUV";
    VUZ_FRAME_BEGIN(kFunc)
    CoreDump(NextDumpVUVFileName(folder, m_pointSet.GetName().GetString(), kFunc).c_str());
    VUZ_FRAME_END
}

namespace {

// The largest deviation of one kind over the section pairs: 1e9 where the two arrays differ in
// length, so that such a kind is never reported.
template <class Array, class Measure>
double KindDeviation(const CPointSet& a, const CPointSet& b, Array (CPointSet_Section::*array)() const, Measure measure)
{
    double worst = 0.0;
    for (int k = 0; k < a.GetNumSec(); ++k) {
        // Both sets are indexed with a's section count, so the caller must have made sure that the
        // counts agree. One section of unequal lengths decides the whole kind: deviations of 0.2
        // and 1e9 give 1e9.
        const double d = measure((a.GetSection(k).*array)(), (b.GetSection(k).*array)());
        if (d > worst)
            worst = d;
    }
    return worst;
}

// Stays silent for 0.0, which means no difference, and for 1e9, the mark for unequal lengths. The
// exact comparison with 1e9 works because that value is handed through without arithmetic. The
// format must take exactly one double.
void ReportKind(double deviation, const char* format)
{
    if (deviation != 0.0 && deviation != 1e9)
        Output.TestOut(format, deviation);
}

using Points = const CZPK_Array_Internal<CPoint3f>&;
using UVs = const CZPK_Array_Internal<CPoint2f>&;
using Values = const CZPK_Array_Internal_InBuilt<double>&;

// These wrappers give each measure a single, unambiguous function. The name MaxArrayDeviation is
// overloaded, so the template parameter Measure could not be deduced from it.
double Distances(const CZPK_Array<CPoint3f>& a, const CZPK_Array<CPoint3f>& b) { return MaxArrayDeviation(a, b); }
double Angles(const CZPK_Array<CPoint3f>& a, const CZPK_Array<CPoint3f>& b) { return MaxArrayAngleDeviation(a, b); }
double UVDistances(const CZPK_Array<CPoint2f>& a, const CZPK_Array<CPoint2f>& b) { return MaxArrayDeviation(a, b); }
double Differences(const CZPK_Array<double>& a, const CZPK_Array<double>& b) { return MaxArrayDeviation(a, b); }

// Goes from structure to content: section counts, then point counts with the points, then the
// optional kinds. A structural difference ends the comparison, since later steps pair sections and
// elements by index.
void ComparePointSets(const CPointSet& ps, const CPointSet& ref)
{
    if (ps.GetNumSec() != ref.GetNumSec()) {
        Output.TestOut("Point set number of sections differ.");
        return;
    }
    // Collected over all sections and reported after the loop. If section 0 has moved points and
    // section 1 another point count, only the count line appears.
    double points = 0.0;
    for (int k = 0; k < ps.GetNumSec(); ++k) {
        if (ps.GetSection(k).GetNumPts() != ref.GetSection(k).GetNumPts()) {
            Output.TestOut("Point set point count differs");
            return;
        }
        const double d = MaxArrayDeviation(ref.GetSection(k).GetPtsArray(), ps.GetSection(k).GetPtsArray());
        if (d > points)
            points = d;
    }
    ReportKind(points, "Point set points differ - maximum deviation = %.16lf");
    // The template argument fixes the getter's return type, and the getter picks the array to
    // compare. Normals are measured by angle, so two that differ only in length do not count as
    // different.
    ReportKind(KindDeviation<Points>(ref, ps, &CPointSet_Section::GetNmsArray, Angles),
               "Point set normals differ - maximum deviation = %.16lf");
    ReportKind(KindDeviation<Points>(ref, ps, &CPointSet_Section::GetCPtArray, Distances),
               "Point set closest points differ - maximum deviation = %.16lf");
    ReportKind(KindDeviation<Points>(ref, ps, &CPointSet_Section::GetCNmArray, Angles),
               "Point set closest normals differ - maximum deviation = %.16lf");
    ReportKind(KindDeviation<UVs>(ref, ps, &CPointSet_Section::GetCUVArray, UVDistances),
               "Point set closest UVs differ - maximum deviation = %.16lf");
    ReportKind(KindDeviation<Points>(ref, ps, &CPointSet_Section::GetColArray, Distances),
               "Point set colours differ - maximum deviation = %.16lf");
    ReportKind(KindDeviation<Values>(ref, ps, &CPointSet_Section::GetErrArray, Differences),
               "Point set errors differ - maximum deviation = %.16lf");
    ReportKind(KindDeviation<Values>(ref, ps, &CPointSet_Section::GetVelArray, Differences),
               "Point set velocities differ - maximum deviation = %.16lf");
}

} // namespace

void CPointSet_Debug::CoreDump_Compare(const char* fileName) const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Debug::CoreDump_Compare")
    // The import lists the point set in the model; it is only needed for the comparison.
    const std::unique_ptr<CPointSet> stored(CWMQParser::ImportSinglePts(fileName));
    // No point set in the file is an ordinary outcome here: it is reported as a line on the test
    // channel and not as an exception.
    if (!stored) {
        Output.TestOut("No point set found in VUV file.");
        return;
    }
    ComparePointSets(m_pointSet, *stored);
    VUZ_FRAME_END
}

// ---- box surfaces ----

namespace {

// Corners in the order in which FromFourPoints receives them.
struct sFace {
    CPoint3f corner[4];
};

// Takes a reference to an array of exactly six faces, so a table of another size does not compile.
// The surfaces are appended; what the list already holds stays.
void AddFaces(CZPK_ObjectList<CNURBS_Surface>& list, const sFace (&faces)[6], int numCtrl, int degree, bool ordered)
{
    // Each face is built on the surface just created, whatever the list held before.
    for (const sFace& f : faces)
        list.New()->Create.FromFourPoints(f.corner[0], f.corner[1], f.corner[2], f.corner[3], numCtrl, degree, ordered);
}

// Takes the caller's name so that the exception points to the public method. It has to run before
// the list is dereferenced.
void CheckList(const void* list, const char* function)
{
    if (!list)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, function, "pSurfaces", "Null Pointer");
}

} // namespace

void CPointSet_Debug::ExtractBoundingBoxSurfs(CZPK_ObjectList<CNURBS_Surface>* pSurfaces) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Debug::ExtractBoundingBoxSurfs";
    VUZ_FRAME_BEGIN(kFunc)
    CheckList(pSurfaces, kFunc);
    const CPoint3f lo = m_pointSet.GetMin(), hi = m_pointSet.GetMax();
    const float x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
    // In each row the fourth corner lies diagonally opposite the first, and the second and third
    // are the neighbours of the first. The first row, for example, holds x at x0 and runs through
    // (y0, z0), (y1, z0), (y0, z1), (y1, z1). Keep this pattern when editing, as the faces are
    // passed with ordered = true.
    const sFace faces[6] = {
        {{{x0, y0, z0}, {x0, y1, z0}, {x0, y0, z1}, {x0, y1, z1}}},
        {{{x1, y0, z0}, {x1, y1, z0}, {x1, y0, z1}, {x1, y1, z1}}},
        {{{x0, y0, z0}, {x0, y0, z1}, {x1, y0, z0}, {x1, y0, z1}}},
        {{{x0, y1, z0}, {x0, y1, z1}, {x1, y1, z0}, {x1, y1, z1}}},
        {{{x0, y0, z0}, {x1, y0, z0}, {x0, y1, z0}, {x1, y1, z0}}},
        {{{x0, y0, z1}, {x1, y0, z1}, {x0, y1, z1}, {x1, y1, z1}}},
    };
    AddFaces(*pSurfaces, faces, 8, 3, true);
    VUZ_FRAME_END
}

void CPointSet_Debug::ExtractOrientedBoundingBoxSurfs(CZPK_ObjectList<CNURBS_Surface>* pSurfaces) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Debug::ExtractOrientedBoundingBoxSurfs";
    VUZ_FRAME_BEGIN(kFunc)
    CheckList(pSurfaces, kFunc);
    // Scratch vectors that receive the three box edges; they are needed only until the corners are
    // worked out.
    const Working<CVector> v1, v2, v3;
    m_pointSet.Analyse.ComputeOrientedBoundingBox(v1.Get(), v2.Get(), v3.Get());
    // An edge is the direction scaled by the magnitude, which turns each vector into an offset
    // from the corner o.
    auto edge = [](const CVector& v) { return CPoint3f(v.m_Direction * v.m_dMagnitude); };
    // Only the first vector's origin is used as the common corner. The other seven corners are
    // sums of o and one, two or three edges, and o + e1 + e2 + e3 is the one opposite o.
    const CPoint3f o(v1->m_Origin), e1 = edge(*v1), e2 = edge(*v2), e3 = edge(*v3);
    // Unlike the table of the axis-aligned box, the rows mix two corner orders: the first runs
    // round the face, while the second puts the opposite corner last. They are passed with ordered
    // = false.
    const sFace faces[6] = {
        {{o, o + e1, o + e1 + e2, o + e2}},
        {{o, o + e2, o + e3, o + e2 + e3}},
        {{o + e1, o + e1 + e2, o + e1 + e2 + e3, o + e1 + e3}},
        {{o, o + e1, o + e1 + e3, o + e3}},
        {{o + e2, o + e2 + e3, o + e1 + e2 + e3, o + e1 + e2}},
        {{o + e3, o + e2 + e3, o + e1 + e2 + e3, o + e1 + e3}},
    };
    AddFaces(*pSurfaces, faces, 3, 1, false);
    VUZ_FRAME_END
}

// ---- line sets ----

namespace {

// Appends, for every point, the segment from it to end(section, i). Nothing when the point set
// has no sections or the first lacks the kind (a warning); a later section without it refuses
// with ZPK_INDEX_OUT_OF_RANGE before anything is appended.
template <class End>
void AddSegments(const CPointSet& ps, CLineSet* lines, const char* function, unsigned long kind, const char* warning,
                 End end)
{
    // Comes before the test for sections, so a null line set is refused even when there would be
    // nothing to append.
    if (!lines)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, function, "pLines", "Null Pointer");
    if (ps.GetNumSec() == 0) {
        Output.Warning("No sections in pointset");
        return;
    }
    const unsigned long needed = PTS_DATA_PTS | kind;
    // The mask must match in full: a section with points but without the wanted kind has one of
    // the two bits and fails. Only the first section is tested here.
    if ((ps.GetSection(0).FindFlags() & needed) != needed) {
        Output.Warning(warning);
        return;
    }
    // A trial run before anything is appended. Asking for the end of the last point makes a
    // section without the kind throw now, while the line set is still untouched. Empty sections
    // have no last point and are passed over.
    for (int k = 0; k < ps.GetNumSec(); ++k) {
        const CPointSet_Section& s = ps.GetSection(k);
        if (s.GetNumPts() > 0)
            (void)end(s, s.GetNumPts() - 1);
    }
    // One segment per point will follow, so the step is set to the total over all sections.
    lines->SetMemStep(ps.GetNumPts());
    for (int k = 0; k < ps.GetNumSec(); ++k) {
        const CPointSet_Section& s = ps.GetSection(k);
        for (int i = 0; i < s.GetNumPts(); ++i)
            lines->Modify.AddLine(s.get_Pts(i), end(s, i));
    }
}

} // namespace

// The segment ends at the stored closest point itself, so it shows the offset at true length.
void CPointSet_Debug::ClosestPoints(CLineSet* pLines) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Debug::ClosestPoints";
    VUZ_FRAME_BEGIN(kFunc)
    AddSegments(m_pointSet, pLines, kFunc, PTS_DATA_CPT, "Points and closest points must be allocated",
                [](const CPointSet_Section& s, int i) { return s.get_CPt(i); });
    VUZ_FRAME_END
}

// The normal is added as it is stored, without scaling. A point (1, 0, 0) with normal (0, 0, 2)
// gives a segment to (1, 0, 2).
void CPointSet_Debug::Normals(CLineSet* pLines) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Debug::Normals";
    VUZ_FRAME_BEGIN(kFunc)
    AddSegments(m_pointSet, pLines, kFunc, PTS_DATA_NMS, "Points and normals must be allocated",
                [](const CPointSet_Section& s, int i) { return s.get_Pts(i) + s.get_Nms(i); });
    VUZ_FRAME_END
}

// ---- collinearity and repeated points ----

namespace {

// Over sections first ... last - 1: every point on the line through the first point of the first
// and the first later point that differs from it.
bool Collinear(const CPointSet& ps, int first, int last)
{
    // The first section must have a point, even if later ones do: asking an empty section for
    // point 0 throws.
    const CPoint3f a = ps.GetSection(first).get_Pts(0);
    CPoint3f b(0.0f, 0.0f, 0.0f);
    bool haveB = false;
    for (int s = first; s < last; ++s) {
        const CPointSet_Section& section = ps.GetSection(s);
        for (int i = 0; i < section.GetNumPts(); ++i) {
            const CPoint3f& c = section.get_Pts(i);
            if (!haveB) {
                // Leading repeats of a are skipped, because a and an equal b would span no line
                // and every triangle with them would have zero area.
                if (c != a) {
                    b = c;
                    haveB = true;
                }
                continue;
            }
            // A triangle of zero area means that c is on the line through a and b. With a = (0, 0,
            // 0), b = (1, 0, 0) and c = (2, 0.5, 0) the area is 0.25, so the answer is false at
            // once.
            if (CMisc::CalcAreaOfTriangle(a, b, c) > 0.0)
                return false;
        }
    }
    // Also reached when no second distinct point was found, so coinciding points count as
    // collinear.
    return true;
}

// Both overloads call this first. On an empty set the caller therefore gets this error even when
// the section index is out of range too.
void CheckSomePoints(const CPointSet& ps, const char* function)
{
    if (ps.GetNumPts() == 0)
        VUZ_THROW_P(ZPK_GEOMETRY_UNHANDLED_15, function, "", "No points in pointset");
}

} // namespace

bool CPointSet_Debug::AllPointsCollinear() const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Debug::AllPointsCollinear";
    VUZ_FRAME_BEGIN(kFunc)
    CheckSomePoints(m_pointSet, kFunc);
    return Collinear(m_pointSet, 0, m_pointSet.GetNumSec());
    VUZ_FRAME_END
}

bool CPointSet_Debug::AllPointsCollinear(int section_index) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Debug::AllPointsCollinear";
    VUZ_FRAME_BEGIN(kFunc)
    CheckSomePoints(m_pointSet, kFunc);
    if (section_index < 0 || section_index > m_pointSet.GetNumSec() - 1)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "section_index", "Parameter out of range");
    // The range is half open, so this covers just the one section.
    return Collinear(m_pointSet, section_index, section_index + 1);
    VUZ_FRAME_END
}

void CPointSet_Debug::DisplayIdenticalConsecutive() const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Debug::DisplayIdenticalConsecutive")
    for (int k = 0; k < m_pointSet.GetNumSec(); ++k) {
        const CPointSet_Section& s = m_pointSet.GetSection(k);
        // Pairs stay within a section: its last point is not compared with the first of the next.
        // A run of three equal points gives two lines, and sections with fewer than two points
        // give none.
        for (int i = 0; i + 1 < s.GetNumPts(); ++i) {
            const CPoint3f& p = s.get_Pts(i);
            if (p == s.get_Pts(i + 1))
                Output.ShowText("Identical point found at location - %f, %f, %f", p.x, p.y, p.z);
        }
    }
    VUZ_FRAME_END
}

} // namespace VUZ
