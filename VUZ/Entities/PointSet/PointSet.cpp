/*
 * Implements the point set entity: construction and list membership, reset and copy,
 * transformation, property listing, model file access and the worker for surface registration.
 * Sections hold the data, while Cache holds results derived from it, so code that changes points
 * directly has to notify the cache afterwards. Reset and Copy also reinstall the cache's callbacks
 * before that notice. Model files are handed to CPointSet_Parser, and registration workers leave
 * the final notice to their caller.
 */
#include "VUZ/Entities/PointSet/PointSet.h"

#include "VUZ/Entities/PointSet/Parser/PointSet_Parser.h"
#include "VUZ/Entities/VUZ_EntitySteps.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_Matrix4.h"

#include <cmath>

namespace VUZ {

VUZ_INSTANTIATE_CLASS_LIST(CPointSet);
// Explicit instantiation: the template's members for CPointSet are generated here, so other source
// files can link against them.
template class CRenderCallbacks<CPointSet>;

namespace {

using ListPart = CParallelLinkListElement<CPointSet>;

// The lines of the property listing, in the order they are printed.
struct KindLine {
    // A bit tested against the flags of a section.
    unsigned long kind;
    const char* text;
};
constexpr KindLine kKindLines[] = {
    {PTS_DATA_PTS, "    Point Data"},
    {PTS_DATA_NMS, "    Normal Vector"},
    {PTS_DATA_CPT, "    Closest Point on Surface"},
    {PTS_DATA_CNM, "    Closest Normal on Surface"},
    {PTS_DATA_CUV, "    Closest UV on Surface"},
    {PTS_DATA_COL, "    Colour Value"},
    {PTS_DATA_CLOSEST_VERTEX, "    Closest Vertex Surface Approx."},
    {PTS_DATA_ERR, "    Error Value"},
    {PTS_DATA_STA, "    Individual Point Status"},
    {PTS_DATA_VEL, "    Velocity value"},
};

// The matrix that carries normals: the cofactors of the directional part (the inverse transpose
// up to the determinant), with the determinant's sign so that mirrors turn normals too.
void NormalMatrix(const CMatrix4& m, double out[3][3])
{
    const auto a = [&m](int r, int c) { return m.m[r][c]; };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // Taking rows and columns cyclically builds the cofactor's sign in. For r = 0, c = 1
            // this gives a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2), already the negated minor.
            const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            out[r][c] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
        }
    // Expands along the first row, reusing the cofactors. Nothing is divided by the determinant,
    // so a flattening matrix with determinant zero gives no infinities.
    const double det = a(0, 0) * out[0][0] + a(0, 1) * out[0][1] + a(0, 2) * out[0][2];
    // A mirror in x has cofactors 1, -1, -1 on the diagonal and determinant -1. Flipping them
    // gives -1, 1, 1, so the normal (1, 0, 0) turns into (-1, 0, 0) along with the points.
    if (det < 0.0)
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                out[r][c] = -out[r][c];
}

} // namespace

// ---- construction ----

CPointSet::CPointSet()
    : CPointSet_Base(), ListPart(&ListPart::m_GlobalListHeader, ListPart::DeferLink{}), Cache(*this), Analyse(*this),
      Create(*this), Debug(*this), Extract(*this), Merge(*this), Modify(*this), Segment(*this)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet::CPointSet")
    SetDefaultName(detail::NumberedName("Points-%.3d", ListPart::GetNextEntityNumber()));
    Init();
    // Linking was deferred so that it can come last: the set joins the global list with its name
    // and render type already in place.
    ListPart::LinkToList();
    VUZ_FRAME_END
}

VUZ_ENTITY_COPY_CONSTRUCTOR(CPointSet)

CPointSet::CPointSet(CParallelLinkListHeader<CPointSet>* header)
    : CPointSet_Base(static_cast<void*>(nullptr)), ListPart(header, ListPart::DeferLink{}), Cache(*this),
      Analyse(*this), Create(*this), Debug(*this), Extract(*this), Merge(*this), Modify(*this), Segment(*this)
{
    // Takes no entity number and no default name, and joins the list it is given instead of the
    // global one.
    VUZ_FRAME_BEGIN("VUZ::CPointSet::CPointSet")
    Init();
    ListPart::LinkToList();
    VUZ_FRAME_END
}

// The sections attach themselves to this set, which is why the pointers from new are not kept. A
// numSec of zero or less leaves the set empty.
CPointSet::CPointSet(int numPts, int numSec, unsigned long dataKinds) : CPointSet()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet::CPointSet")
    for (int i = 0; i < numSec; ++i)
        new CPointSet_Section(numPts, dataKinds, this, nullptr);
    VUZ_FRAME_END
}

CPointSet::CPointSet(CPointSet*, unsigned long) : CPointSet() {}

CPointSet::CPointSet(CPoint3f p) : CPointSet()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet::CPointSet")
    CPointSet_Section* s = new CPointSet_Section(1, PTS_DATA_PTS, this, nullptr);
    s->set_Pts(0, p);
    SetRenderSize(3.0f);
    VUZ_FRAME_END
}

CPointSet::CPointSet(float x, float y, float z) : CPointSet(CPoint3f(x, y, z)) {}

// A null pts is accepted when n is zero or less. The default constructor has already finished at
// this point, so a throw here runs the destructor and cleans up the half-filled set.
CPointSet::CPointSet(int n, const CPoint3f* pts) : CPointSet()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet::CPointSet")
    if (!pts && n > 0)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pts", "Null Pointer");
    CPointSet_Section* s = new CPointSet_Section(n, PTS_DATA_PTS, this, nullptr);
    // The points are written through the raw pointer, so the cache is told once at the end by
    // OnModify.
    CPoint3f* out = s->get_Pts();
    for (int i = 0; i < n; ++i)
        out[i].RawSet(pts[i]);
    Cache.OnModify();
    VUZ_FRAME_END
}

CPointSet& CPointSet::operator=(const CPointSet& other) { return detail::AssignByCopy(*this, other); }

CPointSet::~CPointSet()
{
    // Leaves the drawn list before the data goes, so the list does not refer to a set that is
    // being emptied.
    LeaveDrawnList();
    Free();
}

void CPointSet::Init() { SetRenderType(RENDER_POINTS); }

void CPointSet::Reset()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet::Reset")
    Free();
    CPointSet_Base::Reset();
    // The data reset dropped the cache's callbacks; the cache stays connected to the points.
    Cache.InstallCallbacks();
    Cache.OnModify();
    // Puts the render type back to points, the state a newly constructed set has.
    Init();
    VUZ_FRAME_END
}

void CPointSet::Copy(const CPointSet& other)
{
    // Copying onto itself returns at once, before the base copy could overwrite the data it is
    // reading from.
    VUZ_FRAME_BEGIN("VUZ::CPointSet::Copy")
    if (&other == this)
        return;
    CPointSet_Base::Copy(other);
    // As in Reset, the callbacks go back in before OnModify, so that results derived from the old
    // points count as out of date.
    Cache.InstallCallbacks();
    Cache.OnModify();
    VUZ_FRAME_END
}

VUZ_ENTITY_COPY_INTO_NEW(CPointSet)

// ---- geometry ----

void CPointSet::Transform(const CMatrix4& m)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet::Transform")
    double nm[3][3];
    // Computed once from the matrix and used for the normals of all sections; points go through m
    // itself.
    NormalMatrix(m, nm);
    {
        // The halt covers just the inner block. It has to end before Cache.SetModified below,
        // which reports the whole change once.
        CHaltUpdate halt;
        for (int s = 0; s < GetNumSec(); ++s) {
            CPointSet_Section& section = GetSection(s);
            const int n = section.GetNumPts();
            CPoint3f* p = section.get_Pts();
            CPoint3f* normals = section.get_Nms();
            for (int i = 0; i < n; ++i) {
                p[i].RawSet(p[i] * m);
                if (!normals)
                    continue;
                const CPoint3f& v = normals[i];
                if (v.x == 0.0f && v.y == 0.0f && v.z == 0.0f)
                    continue; // no direction to turn
                CPoint3d d;
                // Normals multiply the matrix from the left as row vectors, matching p[i] * m.
                // Stretching x by 2 gives the diagonal 1, 2, 2, so a normal along (1, 1, 0) turns
                // to (1, 2, 0) and stays perpendicular to the stretched surface.
                for (int c = 0; c < 3; ++c)
                    d.v(c) = v.x * nm[0][c] + v.y * nm[1][c] + v.z * nm[2][c];
                // The cofactors scale the length too, so the result is brought back to unit
                // length.
                d.Normalise();
                normals[i].RawSet(CPoint3f(d));
            }
        }
    }
    Cache.SetModified();
    VUZ_FRAME_END
}

CErrorStats* CPointSet::GetErrorStats() const { return const_cast<CPointSet*>(this)->Cache.GetErrorStats(); }

// Accepts three types. For another type it returns false and leaves the current one in place.
bool CPointSet::SetRenderType(ERenderType type)
{
    if (type != RENDER_POINTS && type != RENDER_POLYLINES && type != RENDER_POLYLINES_AND_FIRST_POINTS)
        return false;
    return CRealEntity::SetRenderType(type);
}

void CPointSet::Properties(bool full) const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet::Properties")
    Output.ShowText("Point set properties:-");
    // Passes false whatever full says, so the base part stays short and full only adds the section
    // details.
    CRealEntity::Properties(false);
    Output.ShowText("  Number of points = %d", GetNumPts());
    Output.ShowText("  Number of sections = %d", GetNumSec());
    // Without sections this fails in the section list's access, after the counts.
    const unsigned long kinds = GetSection(0).FindFlags();
    Output.ShowText("   Data storage:");
    // The listed kinds come from the first section, so a kind held only by a later section does
    // not appear.
    for (const KindLine& line : kKindLines)
        if (kinds & line.kind)
            Output.ShowText("%s", line.text);
    if (full)
        for (int i = 0; i < GetNumSec(); ++i) {
            Output.ShowText(" Details for section %d", i + 1);
            Output.ShowText("  Number of points = %d", GetSection(i).GetNumPts());
        }
    VUZ_FRAME_END
}

// ---- model files ----

void CPointSet::ImportVUV(std::istream& in, sVUV_IndexBlock& block, int)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet::ImportVUV")
    CPointSet_Parser parser(*this);
    parser.ReadVUV(in, block);
    VUZ_FRAME_END
}

VUZ_ENTITY_EXPORT_VUV(CPointSet, CPointSet_Parser)

// ---- registration worker ----

namespace {

// Handles the points from m_iFirst up to but not including m_iEnd of section 0. Nothing here is
// locked, so concurrent workers need ranges that do not overlap, and the error, parameter, closest
// point and closest normal arrays must be sized before they start.
void Register(const sRegistrationThreadData& d)
{
    CPointSet_Section& s = d.m_pPointSet->GetSection(0);
    // The errors are written past their array's notice; the caller sends one after the join.
    auto& errors = const_cast<CZPK_Array_Internal_InBuilt<double>&>(s.GetErrArray());
    for (int i = d.m_iFirst; i < d.m_iEnd; ++i) {
        // The stored parameter is passed in as a possible starting position and then overwritten
        // with the result.
        CPoint2f uv = s.get_CUV(i);
        CPoint3f closest, normal;
        errors[i] = CPointSet_Analyse::ClosestToSurface(*d.m_pSurface, s.get_Pts(i), d.m_bStartFromPrevious, &uv,
                                                        &closest, &normal);
        s.set_CUV(i, uv);
        s.set_CPt(i, closest);
        s.set_CNm(i, normal);
    }
}

} // namespace

// Takes its work as an untyped pointer, as thread entry points do. The data is used by reference
// and not copied, so the caller has to keep it alive until the worker has finished.
uint32_t CPointSet::RegistrationThread(void* data)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet::RegistrationThread")
    if (!data)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "data", "Null Pointer");
    const sRegistrationThreadData& d = *static_cast<const sRegistrationThreadData*>(data);
    // Concurrent workers on one point set must not reset its cache from several threads.
    CHaltUpdate halt;
    Register(d);
    return 0;
    VUZ_FRAME_END
}

} // namespace VUZ
