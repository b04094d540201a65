// The data part of the point-set entity: an owned, ordered list of sections and the total number
// of points. Points are reached by section and local index or by a global index over all
// sections; the last lookup is cached, so walking the points in order costs O(1) per step.
// Changes of any section's points, errors and velocities reach the two callbacks (the cache).
#pragma once

#include <atomic>
#include <cstdint>

#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Structures/PointSet/VUZ_PointSet_Section.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <cstdint>

namespace VUZ {

class ICallBack_Void;

class VUZ_API CPointSet_Base : public CRealEntity {
public:
    CPointSet_Base();
    // In no list and on no layer.
    explicit CPointSet_Base(void*);
    // A member-wise copy would share the sections; point sets are copied with Copy.
    CPointSet_Base(const CPointSet_Base&) = delete;
    CPointSet_Base& operator=(const CPointSet_Base&) = delete;
    ~CPointSet_Base() override;

    // Deletes every section and both callbacks (they are not installed again).
    void Reset();

    int GetNumPts() const { return m_iNumPts; }
    int GetNumSec() const { return m_Sections.Count(); }
    CPointSet_Section* GetHead() { return m_Sections.Count() ? &m_Sections[0] : nullptr; }
    const CPointSet_Section* GetHead() const { return m_Sections.Count() ? &m_Sections[0] : nullptr; }
    CPointSet_Section* GetTail() { return m_Sections.Count() ? &m_Sections[m_Sections.Count() - 1] : nullptr; }
    const CPointSet_Section* GetTail() const
    {
        return m_Sections.Count() ? &m_Sections[m_Sections.Count() - 1] : nullptr;
    }
    // Section i (checked: ZPK_INDEX_OUT_OF_RANGE).
    CPointSet_Section& GetSection(int i) { return m_Sections[i]; }
    const CPointSet_Section& GetSection(int i) const { return m_Sections[i]; }
    const CZPK_Ptr_Array<CPointSet_Section>& GetSectionList() const { return m_Sections; }

    // Maps a global index to section and local index (ZPK_PARAMETER_OUT_OF_RANGE "global_index" outside 0 ... total - 1).
    void GetLocalFromGlobalIndices(int global, int& section, int& local) const;

    // A copy of the source (the kinds common to all sections) after `after`, null: at the end.
    // All sections keep only the kinds they share with every section added. An empty source
    // warns and changes nothing.
    void AddSection(const CPointSet_Section& source, const CPointSet_Section* after = nullptr);
    // Takes the section object (the point set owns it from then on) after `after`.
    void InsertSection(CPointSet_Section* section, const CPointSet_Section* after = nullptr);
    void ReverseSectionOrder();

    // Every section gets the kinds of the mask at its size.
    void CheckSpace(unsigned long mask);
    // Sections 0 ... n - 1 sized to m points with the mask's kinds; missing ones appended.
    void CheckSpace(int numSections, int numPoints, unsigned long mask);
    // Drops the kinds of the mask from every section; nothing when the mask holds the points.
    void RemoveData(unsigned long mask);

    // Reset, then a copy of every section of the other.
    void Copy(const CPointSet_Base& other);

    // The targets of the section callbacks.
    void OnModify();
    void OnErrorModify();
    // The cache's callbacks; the point set owns them (a callback held before is deleted).
    void SetOnModifyCallback(ICallBack_Void* callback);
    void SetOnErrorModifyCallback(ICallBack_Void* callback);
    ICallBack_Void* GetOnModifyCallback() const { return m_pOnModify; }
    ICallBack_Void* GetOnErrorModifyCallback() const { return m_pOnErrorModify; }

    // Meta data, list slots at pointer size, and per section its arrays and the object.
    int GetApproxSize() const override;

    // ---- points by global index ----
#define VUZ_PS_SCALAR_KIND(X, T)            \
    const T& get_##X(int g) const           \
    {                                       \
        int s, l;                           \
        GetLocalFromGlobalIndices(g, s, l); \
        return m_Sections[s].get_##X(l);    \
    }                                       \
    const T& set_##X(int g, const T& v)     \
    {                                       \
        int s, l;                           \
        GetLocalFromGlobalIndices(g, s, l); \
        return m_Sections[s].set_##X(l, v); \
    }
    // A point kind is a scalar kind that also hands out its element for change in place.
#define VUZ_PS_POINT_KIND(X, T)             \
    T& get_##X(int g)                       \
    {                                       \
        int s, l;                           \
        GetLocalFromGlobalIndices(g, s, l); \
        return m_Sections[s].get_##X(l);    \
    }                                       \
    VUZ_PS_SCALAR_KIND(X, T)

    VUZ_PS_POINT_KIND(Pts, CPoint3f)
    VUZ_PS_POINT_KIND(Nms, CPoint3f)
    VUZ_PS_POINT_KIND(CPt, CPoint3f)
    VUZ_PS_POINT_KIND(CNm, CPoint3f)
    VUZ_PS_POINT_KIND(CUV, CPoint2f)
    VUZ_PS_POINT_KIND(Col, CPoint3f)
    VUZ_PS_SCALAR_KIND(Err, double)
    VUZ_PS_SCALAR_KIND(Vel, double)
    VUZ_PS_SCALAR_KIND(Sta, short)
    VUZ_PS_SCALAR_KIND(Ind, int)
    VUZ_PS_SCALAR_KIND(pClosestVertex, int)
    VUZ_PS_SCALAR_KIND(Usr, UserPointer)
#undef VUZ_PS_POINT_KIND
#undef VUZ_PS_SCALAR_KIND

protected:
    // After the predecessor index (-1: at the end); outside the list: ZPK_PARAMETER_OUT_OF_RANGE "insert_after".
    void InsertIntoSectionList(CPointSet_Section* section, int after);
    // Null appends; a predecessor not in the list inserts nothing (returns false).
    bool InsertIntoSectionList(CPointSet_Section* section, const CPointSet_Section* after);
    // Outside the list: ZPK_PARAMETER_OUT_OF_RANGE "remove_index". The section object is not deleted.
    void RemoveFromSectionList(int index);
    void RemoveFromSectionList(CPointSet_Section* section);

private:
    friend class CPointSet_Section;

    void Init();
    void Free();
    // Where the last global-index lookup ended, the start of the next. Lookups are const and run
    // on several threads at once (the render thread draws what a command reads), so the three
    // numbers are sequence-locked: a reader takes them only as one whole, and one thread at a time
    // moves them; a lookup that finds them moving starts from the first point.
    class CLookupHint {
    public:
        CLookupHint() = default;
        CLookupHint(const CLookupHint&) {}
        CLookupHint& operator=(const CLookupHint&)
        {
            Clear();
            return *this;
        }
        bool Read(int32_t& global, int32_t& section, int32_t& local) const;
        // Skipped while another thread moves the hint.
        void Move(int32_t global, int32_t section, int32_t local) const;
        // Waits for such a thread: after a change of the sections no old hint may survive.
        void Clear() const;

    private:
        void Store(uint32_t from, int32_t global, int32_t section, int32_t local) const;

        mutable std::atomic<uint32_t> m_version{0};
        mutable std::atomic<int32_t> m_global{0}, m_section{0}, m_local{0};
    };

    void ClearLookup() const { m_Lookup.Clear(); }
    int IndexOf(const CPointSet_Section* section) const;

    int32_t m_iNumPts;
    CLookupHint m_Lookup;
    ICallBack_Void* m_pOnModify;
    ICallBack_Void* m_pOnErrorModify;
    CZPK_Ptr_Array<CPointSet_Section> m_Sections;
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CPointSet_Base, "class VUZ::CPointSet_Base")

extern template class VUZ::CZPK_Array_Base<VUZ::CPointSet_Section*>;
extern template class VUZ::CZPK_Array<VUZ::CPointSet_Section*>;
extern template class VUZ::CZPK_Ptr_Array<VUZ::CPointSet_Section>;
