/*
 * Serves point-set queries of two sorts: single points, which are passed on to the point set and
 * its Analyse member, and flat arrays of one per-point kind gathered over the sections. The array
 * members differ in the kind they name and in how they check the source; the copying itself is one
 * template, Extract, which walks the sections twice, first to provoke any failure and then to
 * copy. Control therefore runs from the result check to the source check to Extract, and that
 * order must hold because Extract begins to change the result after its first walk. No state is
 * kept here between calls.
 */
#include "VUZ/Entities/PointSet/Extract/PointSet_Extract.h"

#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

namespace VUZ {

namespace {

// One per-point kind of a section: its array (null when empty) and its checked element access.
template <class T, const T* (CPointSet_Section::*Array)() const, const T& (CPointSet_Section::*At)(int) const>
struct Kind {
    // The getters are overloaded on having an index or not. The types of the two template
    // parameters pick the overload, so the same name can be given twice in the aliases below.
    static const T* Of(const CPointSet_Section& s) { return (s.*Array)(); }
    static const T& Get(const CPointSet_Section& s, int i) { return (s.*At)(i); }
};

using PointsKind = Kind<CPoint3f, &CPointSet_Section::get_Pts, &CPointSet_Section::get_Pts>;
using NormalsKind = Kind<CPoint3f, &CPointSet_Section::get_Nms, &CPointSet_Section::get_Nms>;
using ClosestPointsKind = Kind<CPoint3f, &CPointSet_Section::get_CPt, &CPointSet_Section::get_CPt>;
using ClosestNormalsKind = Kind<CPoint3f, &CPointSet_Section::get_CNm, &CPointSet_Section::get_CNm>;
using ColoursKind = Kind<CPoint3f, &CPointSet_Section::get_Col, &CPointSet_Section::get_Col>;
using ClosestUVsKind = Kind<CPoint2f, &CPointSet_Section::get_CUV, &CPointSet_Section::get_CUV>;
using ErrorsKind = Kind<double, &CPointSet_Section::get_Err, &CPointSet_Section::get_Err>;
using VelocitiesKind = Kind<double, &CPointSet_Section::get_Vel, &CPointSet_Section::get_Vel>;
using StatusKind = Kind<short, &CPointSet_Section::get_Sta, &CPointSet_Section::get_Sta>;
using IndicesKind = Kind<int, &CPointSet_Section::get_Ind, &CPointSet_Section::get_Ind>;

// The shared body of the array members. The source check is the caller's; here every section is
// checked before the result is emptied (the checked access to each section's last value, and to its
// last status when flagged points are skipped), so a refused call leaves the result as it was.
template <class K, class T>
void Extract(const CPointSet& ps, CZPK_Array<T>* out, bool skip_flagged)
{
    // First walk, with no writes. If the last value can be read, the lower indices can be too, so
    // one access per section is enough. A section of 3 points is tested at index 2.
    const int sections = ps.GetNumSec();
    for (int k = 0; k < sections; ++k) {
        const CPointSet_Section& s = ps.GetSection(k);
        const int n = s.GetNumPts();
        // An empty section has no last value; index -1 would be refused although there is nothing
        // to copy.
        if (n == 0)
            continue;
        (void)K::Get(s, n - 1);
        // The second walk reads the status array without a range check, so its length has to be
        // proved here.
        if (skip_flagged && s.get_Sta())
            (void)s.get_Sta(n - 1);
    }
    // From here on the result changes. The step is set to the full point count so that the array
    // can grow in one go; with flagged points skipped this is an upper bound.
    out->Reset();
    out->SetMemStep(ps.GetNumPts());
    for (int k = 0; k < sections; ++k) {
        const CPointSet_Section& s = ps.GetSection(k);
        // A section without a status array gives null, which counts as no point flagged. With
        // statuses 0, 2, 0 the values at indices 0 and 2 are copied.
        const short* flags = skip_flagged ? s.get_Sta() : nullptr;
        for (int i = 0; i < s.GetNumPts(); ++i)
            if (!flags || flags[i] == 0)
                out->PushBack(K::Get(s, i));
    }
}

// Takes an untyped pointer so that one function serves result arrays of different element types.
void CheckResult(const void* out, const char* function)
{
    if (!out)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, function, "pExtracted", "Null Pointer");
}

// The first section must hold the kind.
template <class K>
void CheckHead(const CPointSet& ps, const char* function, const char* param)
{
    // A point set without sections has no head and is refused in the same way as a head lacking
    // the kind. Later sections are not looked at here; Extract finds out whether they are long
    // enough.
    const CPointSet_Section* head = ps.GetHead();
    if (!head || !K::Of(*head))
        VUZ_THROW_P(ZPK_NULL_PARAMETER, function, param, "Null Pointer");
}

} // namespace

CPoint3f CPointSet_Extract::CentreOfMass() const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Extract::CentreOfMass")
    return m_pointSet.GetCenMass();
    VUZ_FRAME_END
}

// Lowest and highest are one search with opposite directions: the least x is the greatest
// projection on the negative x axis. For x values 3, -2 and 5 the projections are -3, 2 and -5, so
// the point with x = -2 wins.
#define VUZ_EXTREME_POINT(Name, Direction)                                                   \
    CPoint3f CPointSet_Extract::Name() const                                                 \
    {                                                                                        \
        VUZ_FRAME_BEGIN("VUZ::CPointSet_Extract::" #Name)                                    \
        return m_pointSet.Analyse.ComputeFarthestPointAlongDirection(CPoint3f::Direction()); \
        VUZ_FRAME_END                                                                        \
    }

VUZ_EXTREME_POINT(LowestPointX, NegX)
VUZ_EXTREME_POINT(LowestPointY, NegY)
VUZ_EXTREME_POINT(LowestPointZ, NegZ)
VUZ_EXTREME_POINT(HighestPointX, PosX)
VUZ_EXTREME_POINT(HighestPointY, PosY)
VUZ_EXTREME_POINT(HighestPointZ, PosZ)
#undef VUZ_EXTREME_POINT

void CPointSet_Extract::PointArray(CZPK_Array<CPoint3f>* pExtracted, bool skip_flagged) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Extract::PointArray";
    VUZ_FRAME_BEGIN(kFunc)
    CheckResult(pExtracted, kFunc);
    // Points are checked by total count and not through the head, so an empty first section is
    // accepted as long as another section holds points. The result can still come out empty when
    // skip_flagged is set and every point is flagged.
    const int n = m_pointSet.GetNumPts();
    if (n < 1 || n > 1000000000)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "m_pointSet.GetNumPts()", "Parameter out of range");
    Extract<PointsKind>(m_pointSet, pExtracted, skip_flagged);
    VUZ_FRAME_END
}

// The members that need the kind in the first section.
#define VUZ_KIND_ARRAY(Name, KindType, T, Param)                                     \
    void CPointSet_Extract::Name(CZPK_Array<T>* pExtracted, bool skip_flagged) const \
    {                                                                                \
        static constexpr const char* kFunc = "VUZ::CPointSet_Extract::" #Name;       \
        VUZ_FRAME_BEGIN(kFunc)                                                       \
        CheckResult(pExtracted, kFunc);                                              \
        CheckHead<KindType>(m_pointSet, kFunc, Param);                               \
        Extract<KindType>(m_pointSet, pExtracted, skip_flagged);                     \
        VUZ_FRAME_END                                                                \
    }

// The last argument is the text reported as the offending parameter when the first section lacks
// the kind. It has to name the same array as the kind alias beside it, since nothing ties the two
// together.
VUZ_KIND_ARRAY(NormalsArray, NormalsKind, CPoint3f, "m_pointSet.GetHead()->Nms")
VUZ_KIND_ARRAY(ClosestPointArray, ClosestPointsKind, CPoint3f, "m_pointSet.GetHead()->CPt")
VUZ_KIND_ARRAY(ClosestNormalArray, ClosestNormalsKind, CPoint3f, "m_pointSet.GetHead()->CNm")
VUZ_KIND_ARRAY(ColourArray, ColoursKind, CPoint3f, "m_pointSet.GetHead()->Col")
VUZ_KIND_ARRAY(ClosestUVsArray, ClosestUVsKind, CPoint2f, "m_pointSet.GetHead()->CUV")
VUZ_KIND_ARRAY(ErrorArray, ErrorsKind, double, "m_pointSet.GetHead()->Err")
VUZ_KIND_ARRAY(VelocitiesArray, VelocitiesKind, double, "m_pointSet.GetHead()->Vel")
VUZ_KIND_ARRAY(IndexArray, IndicesKind, int, "m_pointSet.GetHead()->Ind")
#undef VUZ_KIND_ARRAY

void CPointSet_Extract::StatusArray(CZPK_Array<short>* pExtracted) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Extract::StatusArray";
    VUZ_FRAME_BEGIN(kFunc)
    CheckResult(pExtracted, kFunc);
    CheckHead<StatusKind>(m_pointSet, kFunc, "m_pointSet.GetHead()->Sta");
    // Skipping flagged points would leave nothing but zeros, so the statuses are taken unfiltered.
    // They pair by index only with arrays extracted with skip_flagged false.
    Extract<StatusKind>(m_pointSet, pExtracted, false);
    VUZ_FRAME_END
}

} // namespace VUZ
