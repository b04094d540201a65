/*
 * Keeps a section's parallel per-point arrays at one length and keeps the owning set's point total
 * in step with them. Adding and removing points both end in CheckSpace, which moves the total by
 * the change in size and then resizes each kind that is held or asked for. Copy replaces the
 * contents by way of Free, which takes the old points out of the total, and CopyKinds, which fills
 * the arrays. Bulk moves run under a CHaltUpdate and are followed by one NotifyOwner. The total
 * has to be adjusted before the points array changes, because GetNumPts reads that array.
 */
#include "VUZ/Structures/PointSet/VUZ_PointSet_Section.h"

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Structures/PointSet/VUZ_PointSet_Base.h"

#include <climits>
#include <cstdio>

namespace VUZ {

CPointSet_Section::CPointSet_Section() : m_pOwner(nullptr) { Init(); }

CPointSet_Section::CPointSet_Section(const CPointSet_Section& other) : m_pOwner(nullptr)
{
    Init();
    Copy(other);
}

CPointSet_Section::CPointSet_Section(const CPointSet_Section& source, unsigned long, CPointSet_Base* owner,
                                     CPointSet_Section* after)
    : m_pOwner(nullptr)
{
    Init();
    // Filled before it is attached, so Copy runs without an owner and leaves the set's total
    // alone. If the source is empty the exception leaves before the set has heard of this section.
    Copy(source);
    AttachTo(owner, after);
}

CPointSet_Section::CPointSet_Section(int count, unsigned long mask, CPointSet_Base* owner, CPointSet_Section* after)
    : m_pOwner(nullptr)
{
    Init();
    // A negative count throws here, before the section is in any list.
    CheckSpace(count, mask);
    AttachTo(owner, after);
}

CPointSet_Section::~CPointSet_Section()
{
    if (m_pOwner) {
        try {
            m_pOwner->RemoveFromSectionList(this);
        } catch (...) {
            // A destructor must not throw; the owner's list is left as it is.
        }
    }
    // Free touches the owner's total only while m_pOwner is set, so a section already detached is
    // not subtracted again.
    Free();
}

CPointSet_Section& CPointSet_Section::operator=(const CPointSet_Section& other)
{
    // Replaces the contents but not the owner link or the place in the list. Assigning a section
    // to itself throws instead of doing nothing, because Copy refuses it.
    Copy(other);
    return *this;
}

void CPointSet_Section::AttachTo(CPointSet_Base* owner, CPointSet_Section* after)
{
    // m_pOwner is not set here; that is left to the owner's insertion. With a null owner the
    // section stays free-standing.
    if (owner)
        owner->InsertIntoSectionList(this, after);
}

void CPointSet_Section::Init()
{
    m_pOwner = nullptr;
    SetMemStep(100);
}

void CPointSet_Section::Free()
{
    // Must come before the arrays are reset, while GetNumPts still gives the old count: a set of 5
    // points losing a section of 2 goes to 3. Global indices behind this section shift too, so the
    // owner's lookup is cleared.
    if (m_pOwner) {
        m_pOwner->m_iNumPts -= GetNumPts();
        m_pOwner->ClearLookup();
    }
    m_Pts.Reset();
    m_Nms.Reset();
    m_CPt.Reset();
    m_CNm.Reset();
    m_CUV.Reset();
    m_Col.Reset();
    m_Err.Reset();
    m_Vel.Reset();
    m_Sta.Reset();
    m_Ind.Reset();
    m_pClosestVertex.Reset();
    m_Usr.Reset();
}

void CPointSet_Section::Reset()
{
    Free();
    // Puts back the step of a new section, whatever SetMemStep was given in between.
    SetMemStep(100);
}

void CPointSet_Section::SetMemStep(int step)
{
    m_Pts.SetMemStep(step);
    m_Nms.SetMemStep(step);
    m_CPt.SetMemStep(step);
    m_CNm.SetMemStep(step);
    m_CUV.SetMemStep(step);
    m_Col.SetMemStep(step);
    m_Err.SetMemStep(step);
    m_Vel.SetMemStep(step);
    m_Sta.SetMemStep(step);
    m_Ind.SetMemStep(step);
    m_pClosestVertex.SetMemStep(step);
    m_Usr.SetMemStep(step);
}

// Presence is read from the array counts and not stored. A section resized to 0 therefore reports
// 0 and forgets its extra kinds: if it held normals, a later AddPoint brings back the points
// alone.
unsigned long CPointSet_Section::FindFlags() const
{
    unsigned long flags = 0;
    if (m_Pts.Count())
        flags |= PTS_DATA_PTS;
    if (m_Nms.Count())
        flags |= PTS_DATA_NMS;
    if (m_CUV.Count())
        flags |= PTS_DATA_CUV;
    if (m_CPt.Count())
        flags |= PTS_DATA_CPT;
    if (m_CNm.Count())
        flags |= PTS_DATA_CNM;
    if (m_pClosestVertex.Count())
        flags |= PTS_DATA_CLOSEST_VERTEX;
    if (m_Col.Count())
        flags |= PTS_DATA_COL;
    if (m_Err.Count())
        flags |= PTS_DATA_ERR;
    if (m_Vel.Count())
        flags |= PTS_DATA_VEL;
    if (m_Sta.Count())
        flags |= PTS_DATA_STA;
    if (m_Ind.Count())
        flags |= PTS_DATA_IND;
    if (m_Usr.Count())
        flags |= PTS_DATA_USR;
    return flags;
}

void CPointSet_Section::CheckSpace(int n, unsigned long mask)
{
    // Refused before the owner's total moves.
    if (n < 0)
        VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, "VUZ::CPointSet_Section::CheckSpace");
    // Moves the total by the difference, so it has to run before m_Pts is resized. Shrinking a
    // section from 10 to 4 in a set of 20 gives 20 + (4 - 10) = 14.
    if (m_pOwner)
        m_pOwner->m_iNumPts += n - GetNumPts();
    // Kinds already held are resized even when the mask leaves them out, otherwise they would no
    // longer run parallel to the points. Mask 0x002 on a section holding 0x081 gives 0x083.
    const unsigned long kinds = mask | FindFlags();

    // The points are resized whether or not the mask has their bit, so a mask of 0 still makes a
    // section of n points.
    m_Pts.CheckSpace(n);
    if (kinds & PTS_DATA_NMS)
        m_Nms.CheckSpace(n);
    if (kinds & PTS_DATA_CUV)
        m_CUV.CheckSpace(n);
    if (kinds & PTS_DATA_CPT)
        m_CPt.CheckSpace(n);
    if (kinds & PTS_DATA_CNM)
        m_CNm.CheckSpace(n);
    if (kinds & PTS_DATA_CLOSEST_VERTEX)
        m_pClosestVertex.CheckSpace(n);
    if (kinds & PTS_DATA_COL)
        m_Col.CheckSpace(n);
    if (kinds & PTS_DATA_ERR)
        m_Err.CheckSpace(n);
    if (kinds & PTS_DATA_VEL)
        m_Vel.CheckSpace(n);
    if (kinds & PTS_DATA_STA)
        m_Sta.CheckSpace(n);
    if (kinds & PTS_DATA_IND)
        m_Ind.CheckSpace(n);
    if (kinds & PTS_DATA_USR)
        m_Usr.CheckSpace(n);

    // The whole of these arrays starts again, not only the new entries.
    if (m_Sta.Count()) {
        // The raw pointer goes round set_Sta, so SetModified has to be called by hand.
        short* p = m_Sta.GetArray();
        for (int i = 0; i < n; ++i) {
            p[i] = 0;
            m_Sta.SetModified();
        }
    }
    if (m_pClosestVertex.Count() && m_pClosestVertex.GetCapacity() > 0) {
        int* p = m_pClosestVertex.GetArray();
        for (int i = 0; i < n; ++i) {
            p[i] = -1;
            m_pClosestVertex.SetModified();
        }
    }
    if (m_Usr.Count()) {
        void** p = m_Usr.GetArray();
        for (int i = 0; i < n; ++i) {
            p[i] = nullptr;
            m_Usr.SetModified();
        }
    }
    // Done last, when the sizes are final, since a position found under the old sizes may now
    // belong to another point.
    if (m_pOwner)
        m_pOwner->ClearLookup();
}

// Drops the last k entries of each kind. With k above the count, such as 5 of 3, CheckSpace gets
// -2 and throws with nothing changed.
void CPointSet_Section::DecrementNumPts(int k)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Section::DecrementNumPts")
    CheckSpace(GetNumPts() - k, FindFlags());
    VUZ_FRAME_END
}

int CPointSet_Section::GetApproxSize() const
{
    const int64_t bytes = m_Pts.GetAllocatedSize() + m_Nms.GetAllocatedSize() + m_CPt.GetAllocatedSize() +
                          m_CNm.GetAllocatedSize() + m_Col.GetAllocatedSize() + m_CUV.GetAllocatedSize() +
                          m_Err.GetAllocatedSize() + m_Vel.GetAllocatedSize() + m_Ind.GetAllocatedSize() +
                          m_pClosestVertex.GetAllocatedSize() + m_Sta.GetAllocatedSize();
    // Clamped, so a sum above INT_MAX comes back as the largest int and does not wrap to a
    // negative size.
    return bytes > INT_MAX ? INT_MAX : static_cast<int>(bytes);
}

void CPointSet_Section::AddPoint(const CPoint3f& p)
{
    const CPoint3f value(p); // p may lie in this section's block, which may move
    // Held kinds grow with the points, but only the point gets its value here; a new normal or
    // colour is for the caller to set.
    CheckSpace(GetNumPts() + 1, FindFlags());
    m_Pts[GetNumPts() - 1] = value;
}

void CPointSet_Section::AddPoint(float x, float y, float z) { AddPoint(CPoint3f(x, y, z)); }

void CPointSet_Section::NotifyOwner()
{
    if (!m_pOwner)
        return;
    m_Pts.SetModified();
    if (m_Err.Count())
        m_Err.SetModified();
    if (m_Vel.Count())
        m_Vel.SetModified();
}

void CPointSet_Section::RemovePoint(int index)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Section::RemovePoint")
    if (index < 0 || index > GetNumPts() - 1)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "index", "Parameter out of range");
    {
        // One notice for the whole shift instead of one per moved element.
        CHaltUpdate halt;
        const int n = GetNumPts();
        // Shifts the later entries down by one, leaving a spare at the end. Removing index 1 of A
        // B C D runs k = 1 and 2 and gives A C D D. For the last index the loop does not run.
        for (int k = index; k <= n - 2; ++k)
            CopyElement(k, k + 1, nullptr);
    }
    // Cuts off the spare last entry. Both this and the notice below come after the halt has ended.
    DecrementNumPts(1);
    NotifyOwner();
    VUZ_FRAME_END
}

void CPointSet_Section::CopyElement(int dst, int src, const CPointSet_Section* other)
{
    const CPointSet_Section& o = other ? *other : *this;
    // The two indices have different limits: dst is checked against this section, src against the
    // one read from.
    if (dst < 0 || dst >= GetNumPts() || src < 0 || src >= o.GetNumPts()) {
        char message[128];
        std::snprintf(message, sizeof(message), "Parameters out of range in CopyElement function, %d %d", dst, src);
        VUZ_THROW_P(ZPK_INDEX_OUT_OF_RANGE, "VUZ::CPointSet_Section::CopyElement", "", message);
    }
    // A kind that only one side holds is skipped, so dst keeps its old value there.
    if (m_Pts.Count() && o.m_Pts.Count())
        set_Pts(dst, o.m_Pts[src]);
    if (m_Nms.Count() && o.m_Nms.Count())
        set_Nms(dst, o.m_Nms[src]);
    if (m_CPt.Count() && o.m_CPt.Count())
        set_CPt(dst, o.m_CPt[src]);
    if (m_CNm.Count() && o.m_CNm.Count())
        set_CNm(dst, o.m_CNm[src]);
    if (m_CUV.Count() && o.m_CUV.Count())
        set_CUV(dst, o.m_CUV[src]);
    if (m_Col.Count() && o.m_Col.Count())
        set_Col(dst, o.m_Col[src]);
    if (m_Err.Count() && o.m_Err.Count())
        set_Err(dst, o.m_Err[src]);
    if (m_Vel.Count() && o.m_Vel.Count())
        set_Vel(dst, o.m_Vel[src]);
    if (m_Sta.Count() && o.m_Sta.Count())
        set_Sta(dst, o.m_Sta[src]);
    if (m_Ind.Count() && o.m_Ind.Count())
        set_Ind(dst, o.m_Ind[src]);
    if (m_pClosestVertex.Count() && o.m_pClosestVertex.Count())
        set_pClosestVertex(dst, o.m_pClosestVertex[src]);
    if (m_Usr.Count() && o.m_Usr.Count())
        set_Usr(dst, o.m_Usr[src]);
}

void CPointSet_Section::Reverse()
{
    {
        CHaltUpdate halt;
        // Held arrays have the same length, so entry i moves to n - 1 - i in each and the kinds
        // still match their points.
        m_Pts.Reverse();
        m_Nms.Reverse();
        m_CPt.Reverse();
        m_CNm.Reverse();
        m_CUV.Reverse();
        m_Col.Reverse();
        m_Err.Reverse();
        m_Vel.Reverse();
        m_Sta.Reverse();
        m_Ind.Reverse();
        m_pClosestVertex.Reverse();
        m_Usr.Reverse();
    }
    // With no point or one point nothing has moved, so no notice is sent.
    if (GetNumPts() > 1)
        NotifyOwner();
}

float CPointSet_Section::GetLength() const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Section::GetLength")
    float length = 0.0f;
    const int n = GetNumPts();
    // Writing i + 1 < n gives 0 for empty and single-point sections. The line is open: x = 0, 1, 3
    // gives 1 + 2 = 3, with no closing piece.
    for (int i = 0; i + 1 < n; ++i)
        length += (m_Pts[i + 1] - m_Pts[i]).Mag();
    return length;
    VUZ_FRAME_END
}

short CPointSet_Section::GetStatus(int i) const
{
    // Without statuses the index is not looked at, so even one out of range gives 0.
    if (!m_Sta.Count())
        return 0;
    return m_Sta[i];
}

// A kind the source lacks is skipped, not cleared. Copy therefore calls Free first, or old arrays
// would survive beside the new points.
void CPointSet_Section::CopyKinds(const CPointSet_Section& source, unsigned long kinds)
{
    {
        // The element copies send no notices; the owner hears of the new data once below.
        CHaltUpdate halt;
        if ((kinds & PTS_DATA_PTS) && source.m_Pts.Count())
            m_Pts.Copy(source.m_Pts);
        if ((kinds & PTS_DATA_NMS) && source.m_Nms.Count())
            m_Nms.Copy(source.m_Nms);
        if ((kinds & PTS_DATA_CPT) && source.m_CPt.Count())
            m_CPt.Copy(source.m_CPt);
        if ((kinds & PTS_DATA_CNM) && source.m_CNm.Count())
            m_CNm.Copy(source.m_CNm);
        if ((kinds & PTS_DATA_CUV) && source.m_CUV.Count())
            m_CUV.Copy(source.m_CUV);
        if ((kinds & PTS_DATA_COL) && source.m_Col.Count())
            m_Col.Copy(source.m_Col);
        if ((kinds & PTS_DATA_ERR) && source.m_Err.Count())
            m_Err.Copy(source.m_Err);
        if ((kinds & PTS_DATA_VEL) && source.m_Vel.Count())
            m_Vel.Copy(source.m_Vel);
        if ((kinds & PTS_DATA_STA) && source.m_Sta.Count())
            m_Sta.Copy(source.m_Sta);
        if ((kinds & PTS_DATA_IND) && source.m_Ind.Count())
            m_Ind.Copy(source.m_Ind);
        if ((kinds & PTS_DATA_CLOSEST_VERTEX) && source.m_pClosestVertex.Count())
            m_pClosestVertex.Copy(source.m_pClosestVertex);
        if ((kinds & PTS_DATA_USR) && source.m_Usr.Count())
            m_Usr.Copy(source.m_Usr);
    }
    NotifyOwner();
}

void CPointSet_Section::Copy(const CPointSet_Section& other)
{
    // Both checks come before Free, so a refused copy leaves this section as it was. Copying onto
    // itself would otherwise empty the source before it is read.
    if (other.GetNumPts() == 0)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, "VUZ::CPointSet_Section::Copy", "other", "No points in the section to copy");
    if (&other == this)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, "VUZ::CPointSet_Section::Copy", "other",
                    "Section structure cannot copy itself");
    Free();
    SetMemStep(100);
    // Free has taken the old count out and CopyKinds does not touch the total, so the new count is
    // added here. Replacing 2 points by 4 in a set of 5 gives 5 - 2 + 4 = 7.
    if (m_pOwner)
        m_pOwner->m_iNumPts += other.GetNumPts();
    CopyKinds(other, ~0ul);
}

// The points bit is ignored, so the number of points, the owner's total and its lookup need no
// update.
void CPointSet_Section::RemoveKinds(unsigned long mask)
{
    if (mask & PTS_DATA_NMS)
        m_Nms.Reset();
    if (mask & PTS_DATA_CUV)
        m_CUV.Reset();
    if (mask & PTS_DATA_CPT)
        m_CPt.Reset();
    if (mask & PTS_DATA_CNM)
        m_CNm.Reset();
    if (mask & PTS_DATA_CLOSEST_VERTEX)
        m_pClosestVertex.Reset();
    if (mask & PTS_DATA_COL)
        m_Col.Reset();
    if (mask & PTS_DATA_ERR)
        m_Err.Reset();
    if (mask & PTS_DATA_VEL)
        m_Vel.Reset();
    if (mask & PTS_DATA_STA)
        m_Sta.Reset();
    if (mask & PTS_DATA_IND)
        m_Ind.Reset();
    if (mask & PTS_DATA_USR)
        m_Usr.Reset();
}

} // namespace VUZ
