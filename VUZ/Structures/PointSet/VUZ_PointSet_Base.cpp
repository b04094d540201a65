/*
 * Keeps the ordered sections of a point set with their total point count, and turns a global point
 * index into a section and a local index. Insertion and removal go through InsertIntoSectionList
 * and RemoveFromSectionList, which set the section's owner, its callbacks and the total. Changes
 * in a section's arrays come back through OnModify and OnErrorModify to two callbacks that the
 * point set owns. Lookups start from a shared hint guarded by a version number, so a change in the
 * section list has to clear it.
 */
#include "VUZ/Structures/PointSet/VUZ_PointSet_Base.h"

#include "VUZ/Entities/Triangulation/Cache/VUZ_Cache_Base.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"

template class VUZ::CZPK_Array_Base<VUZ::CPointSet_Section*>;
template class VUZ::CZPK_Array<VUZ::CPointSet_Section*>;
template class VUZ::CZPK_Ptr_Array<VUZ::CPointSet_Section>;

namespace VUZ {

CPointSet_Base::CPointSet_Base() : CRealEntity() { Init(); }

CPointSet_Base::CPointSet_Base(void*) : CRealEntity(nullptr) { Init(); }

CPointSet_Base::~CPointSet_Base() { Free(); }

// Sets the callback pointers to null without deleting them, so on a set already in use Free has to
// run first, as in Reset.
void CPointSet_Base::Init()
{
    m_iNumPts = 0;
    m_Sections.Reset();
    ClearLookup();
    m_pOnModify = nullptr;
    m_pOnErrorModify = nullptr;
}

void CPointSet_Base::Free()
{
    // Each section's destructor takes it out of the list; the last goes first.
    while (m_Sections.Count() > 0)
        delete &m_Sections[m_Sections.Count() - 1];
    // The callbacks go after the sections: RemoveFromSectionList ends in OnModify, which needs a
    // valid or null pointer.
    delete m_pOnModify;
    m_pOnModify = nullptr;
    delete m_pOnErrorModify;
    m_pOnErrorModify = nullptr;
}

void CPointSet_Base::Reset()
{
    Free();
    Init();
}

void CPointSet_Base::SetOnModifyCallback(ICallBack_Void* callback)
{
    if (callback == m_pOnModify)
        return;
    delete m_pOnModify;
    m_pOnModify = callback;
}

void CPointSet_Base::SetOnErrorModifyCallback(ICallBack_Void* callback)
{
    if (callback == m_pOnErrorModify)
        return;
    delete m_pOnErrorModify;
    m_pOnErrorModify = callback;
}

void CPointSet_Base::OnModify()
{
    if (m_pOnModify)
        m_pOnModify->Invoke();
}

void CPointSet_Base::OnErrorModify()
{
    if (m_pOnErrorModify)
        m_pOnErrorModify->Invoke();
}

int CPointSet_Base::GetApproxSize() const
{
    int64_t bytes = CEntity::GetApproxSize();
    bytes += static_cast<int64_t>(m_Sections.GetCapacity()) * static_cast<int64_t>(sizeof(CPointSet_Section*));
    for (int i = 0; i < m_Sections.Count(); ++i)
        bytes += m_Sections[i].GetApproxSize() + static_cast<int64_t>(sizeof(CPointSet_Section));
    return bytes > INT32_MAX ? INT32_MAX : static_cast<int>(bytes);
}

int CPointSet_Base::IndexOf(const CPointSet_Section* section) const
{
    // From the back: sections are removed last first.
    for (int i = m_Sections.Count() - 1; i >= 0; --i)
        if (static_cast<const CZPK_Array<CPointSet_Section*>&>(m_Sections)[i] == section)
            return i;
    return -1;
}

void CPointSet_Base::InsertIntoSectionList(CPointSet_Section* section, int after)
{
    if (after != -1 && (after < 0 || after > m_Sections.Count() - 1))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, "VUZ::CPointSet_Base::InsertIntoSectionList", "insert_after",
                    "Parameter out of range");
    // A section belongs to one point set at a time.
    if (section->m_pOwner)
        section->m_pOwner->RemoveFromSectionList(section);
    if (after == -1)
        m_Sections.PushBack(section);
    else
        m_Sections.Insert(after + 1, section);
    section->m_pOwner = this;
    m_iNumPts += section->GetNumPts();
    // An insertion in the middle shifts the global index of the points behind it: after a new
    // section of 5 points, old index 12 becomes 17, and a hint kept from before would lead to the
    // wrong point.
    ClearLookup();
    section->m_Pts.SetOnModifiedCallback(new CCallBack_Void<CPointSet_Base>(this, &CPointSet_Base::OnModify));
    section->m_Err.SetOnModifiedCallback(new CCallBack_Void<CPointSet_Base>(this, &CPointSet_Base::OnErrorModify));
    section->m_Vel.SetOnModifiedCallback(new CCallBack_Void<CPointSet_Base>(this, &CPointSet_Base::OnErrorModify));
}

bool CPointSet_Base::InsertIntoSectionList(CPointSet_Section* section, const CPointSet_Section* after)
{
    if (!after) {
        InsertIntoSectionList(section, -1);
        return true;
    }
    const int index = IndexOf(after);
    if (index < 0)
        return false;
    InsertIntoSectionList(section, index);
    return true;
}

void CPointSet_Base::RemoveFromSectionList(int index)
{
    if (index < 0 || index > m_Sections.Count() - 1)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, "VUZ::CPointSet_Base::RemoveFromSectionList", "remove_index",
                    "Parameter out of range");
    // The list stores pointers, so this reference stays good after Remove. The callbacks are taken
    // off so that the section no longer reports to a set it has left.
    CPointSet_Section& section = m_Sections[index];
    section.m_Pts.SetOnModifiedCallback(nullptr);
    section.m_Err.SetOnModifiedCallback(nullptr);
    section.m_Vel.SetOnModifiedCallback(nullptr);
    section.m_pOwner = nullptr;
    m_iNumPts -= section.GetNumPts();
    m_Sections.Remove(index, 1);
    ClearLookup();
    OnModify();
}

void CPointSet_Base::RemoveFromSectionList(CPointSet_Section* section)
{
    const int index = IndexOf(section);
    if (index >= 0)
        RemoveFromSectionList(index);
}

void CPointSet_Base::InsertSection(CPointSet_Section* section, const CPointSet_Section* after)
{
    if (!section || section == after)
        return;
    InsertIntoSectionList(section, after);
}

void CPointSet_Base::AddSection(const CPointSet_Section& source, const CPointSet_Section* after)
{
    if (source.GetNumPts() == 0) {
        Output.Warning("Attempting to add section with zero points");
        return;
    }
    // Keeps the kinds that both sides have. If the sections hold points and normals and the source
    // points and errors, kinds ends as points alone and dropped as normals. The present kinds are
    // read from section 0 only, which relies on all sections holding the same ones.
    unsigned long kinds = source.FindFlags();
    if (m_Sections.Count() > 0) {
        const unsigned long existing = m_Sections[0].FindFlags();
        kinds &= existing;
        const unsigned long dropped = existing & ~kinds;
        if (dropped)
            for (int i = 0; i < m_Sections.Count(); ++i)
                m_Sections[i].RemoveKinds(dropped);
    }
    CPointSet_Section* section = new CPointSet_Section();
    try {
        section->CopyKinds(source, kinds);
        if (!InsertIntoSectionList(section, after)) {
            delete section;
            return;
        }
    } catch (...) {
        // A set owner means the section is already in the list, which then keeps it; without one
        // nothing else would free the copy.
        if (!section->m_pOwner)
            delete section;
        throw;
    }
    OnModify();
}

void CPointSet_Base::ReverseSectionOrder()
{
    m_Sections.Reverse();
    ClearLookup();
}

void CPointSet_Base::CheckSpace(unsigned long mask)
{
    for (int i = 0; i < m_Sections.Count(); ++i)
        m_Sections[i].CheckSpace(m_Sections[i].GetNumPts(), mask);
}

void CPointSet_Base::CheckSpace(int numSections, int numPoints, unsigned long mask)
{
    // With 2 sections and numSections 4, sections 0 and 1 are sized in place and 2 and 3 appended;
    // sections past numSections are left as they are.
    for (int i = 0; i < numSections; ++i) {
        if (m_Sections.Count() < i + 1) {
            CPointSet_Section* section = new CPointSet_Section();
            try {
                // Sized before it is inserted, because the insertion adds its point count to the
                // total.
                section->CheckSpace(numPoints, mask);
            } catch (...) {
                delete section;
                throw;
            }
            InsertIntoSectionList(section, -1);
        } else {
            m_Sections[i].CheckSpace(numPoints, mask);
        }
    }
}

void CPointSet_Base::RemoveData(unsigned long mask)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Base::RemoveData")
    if (m_iNumPts > 0 && !(mask & PTS_DATA_PTS))
        for (int i = 0; i < m_Sections.Count(); ++i)
            m_Sections[i].RemoveKinds(mask);
    VUZ_FRAME_END
}

void CPointSet_Base::Copy(const CPointSet_Base& other)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Base::Copy")
    if (&other == this)
        return;
    // Has to follow the self test: on the same object it would delete the sections about to be
    // copied.
    Reset();
    for (int i = 0; i < other.m_Sections.Count(); ++i) {
        const CPointSet_Section& source = other.m_Sections[i];
        CPointSet_Section* section = new CPointSet_Section();
        try {
            section->CopyKinds(source, ~0ul);
        } catch (...) {
            delete section;
            throw;
        }
        InsertIntoSectionList(section, -1);
    }
    VUZ_FRAME_END
}

bool CPointSet_Base::CLookupHint::Read(int32_t& global, int32_t& section, int32_t& local) const
{
    // An odd version marks a move in progress. The version is loaded again at the end; when it
    // differs, the result is false, though the three outputs have been written by then, so a
    // caller may use them only after true.
    const uint32_t v = m_version.load(std::memory_order_acquire);
    if (v & 1u)
        return false;
    global = m_global.load(std::memory_order_relaxed);
    section = m_section.load(std::memory_order_relaxed);
    local = m_local.load(std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_acquire);
    return m_version.load(std::memory_order_relaxed) == v;
}

// The caller must have made the version odd by its exchange. With from = 4 the exchange stored 5
// and this ends with 6: even again, and different from what a reader that began at 4 remembers.
void CPointSet_Base::CLookupHint::Store(uint32_t from, int32_t global, int32_t section, int32_t local) const
{
    m_global.store(global, std::memory_order_relaxed);
    m_section.store(section, std::memory_order_relaxed);
    m_local.store(local, std::memory_order_relaxed);
    m_version.store(from + 2, std::memory_order_release);
}

void CPointSet_Base::CLookupHint::Move(int32_t global, int32_t section, int32_t local) const
{
    // One try only: the hint just saves time, so a thread that loses the exchange goes on without
    // moving it.
    uint32_t v = m_version.load(std::memory_order_relaxed);
    if ((v & 1u) == 0 &&
        m_version.compare_exchange_strong(v, v + 1, std::memory_order_acquire, std::memory_order_relaxed))
        Store(v, global, section, local);
}

void CPointSet_Base::CLookupHint::Clear() const
{
    for (;;) {
        uint32_t v = m_version.load(std::memory_order_relaxed);
        if ((v & 1u) == 0 &&
            m_version.compare_exchange_weak(v, v + 1, std::memory_order_acquire, std::memory_order_relaxed)) {
            // Three zeros name the first point of section 0. If that section is empty, the range
            // check in the lookup rejects them.
            Store(v, 0, 0, 0);
            return;
        }
    }
}

void CPointSet_Base::GetLocalFromGlobalIndices(int global, int& section, int& local) const
{
    if (global < 0 || global > m_iNumPts - 1)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, "VUZ::CPointSet_Base::GetLocalFromGlobalIndices", "global_index",
                    "Parameter out of range");
    const CZPK_Array<CPointSet_Section*>& list = m_Sections;
    const int last = list.Count() - 1;
    int32_t g = 0, s = 0, h = 0;
    const bool hinted = m_Lookup.Read(g, s, h) && g >= 0 && g < m_iNumPts && s >= 0 && s <= last && h >= 0 &&
                        h < list[s]->GetNumPts();
    // -1 matches no section, so a lookup without a usable hint tries to set a new one.
    const int hintSection = hinted ? s : -1;
    // The hint moves only to another section: a walk inside one section counts from the hint's
    // point, and a hint moved at every step would cost an atomic exchange a point.
    auto answer = [&](int sec, int loc) {
        section = sec;
        local = loc;
        if (sec != hintSection)
            m_Lookup.Move(global, sec, loc);
    };
    // The shortcuts need a point in the first (last) section; otherwise the walk skips empty ones.
    if (global == 0 && list[0]->GetNumPts() > 0)
        return answer(0, 0);
    if (global == m_iNumPts - 1 && list[last]->GetNumPts() > 0)
        return answer(last, list[last]->GetNumPts() - 1);
    if (!hinted) {
        // From the first point: the first section that holds one.
        g = 0;
        s = 0;
        h = 0;
        while (list[s]->GetNumPts() == 0)
            ++s;
    }
    const int d = global - g;
    int l;
    if (d >= 0) {
        // r counts the points after the current one up to the end of section s. Take sections of
        // 3, 0 and 4 points, the hint at global 1 (section 0, local 1) and global 5: d = 4, r goes
        // 1, 1, 5 and stops in section 2, where l = 4 - (5 - 4) - 1 = 2. The loop has no bound on
        // s of its own; it relies on the range check of global.
        int r = list[s]->GetNumPts() - h - 1;
        while (r < d) {
            ++s;
            r += list[s]->GetNumPts();
        }
        l = list[s]->GetNumPts() - (r - d) - 1;
    } else {
        // Here r counts the points before the current one. The same sections from global 5
        // (section 2, local 2) back to 1: d = -4, r goes 2, 2, 5 and stops in section 0, where l =
        // 5 - 4 = 1.
        int r = h;
        while (r < -d) {
            --s;
            r += list[s]->GetNumPts();
        }
        l = r + d;
    }
    answer(s, l);
}

} // namespace VUZ
