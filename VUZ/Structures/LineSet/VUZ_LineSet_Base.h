// The data part of the line-set entity: an array of segments and a parallel array of per-line
// vectors (normals), resized together.
#pragma once

#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_ValueArrays.h"

namespace VUZ {

class VUZ_API CLineSet_Base : public CRealEntity {
public:
    CLineSet_Base();
    // In no list and on no layer.
    explicit CLineSet_Base(void*);
    CLineSet_Base(const CLineSet_Base& other);
    CLineSet_Base& operator=(const CLineSet_Base& other);
    ~CLineSet_Base() override;

    // Both arrays emptied and released.
    void Reset();
    // Both arrays sized to n.
    void CheckSpace(int n);
    void SetMemStep(int step);
    int GetNumLines() const { return m_Lines.Count(); }
    // Meta data plus capacity times (segment + normal).
    int GetApproxSize() const override;

    CLineSegment3f* get_Lines() { return m_Lines.Count() ? m_Lines.GetArray() : nullptr; }
    const CLineSegment3f* get_Lines() const { return m_Lines.Count() ? m_Lines.GetArray() : nullptr; }
    CLineSegment3f& get_Lines(int i) { return m_Lines[i]; }
    const CLineSegment3f& get_Lines(int i) const { return m_Lines[i]; }
    CLineSegment3f& set_Lines(int i, const CLineSegment3f& line) { return m_Lines[i] = line; }

    CPoint3f* get_Normals() { return m_Normals.Count() ? m_Normals.GetArray() : nullptr; }
    const CPoint3f* get_Normals() const { return m_Normals.Count() ? m_Normals.GetArray() : nullptr; }
    CPoint3f& get_Normals(int i) { return m_Normals[i]; }
    const CPoint3f& get_Normals(int i) const { return m_Normals[i]; }
    CPoint3f& set_Normals(int i, const CPoint3f& normal) { return m_Normals[i] = normal; }

    // The arrays themselves (the cache installs its callback on the segments).
    CZPK_Array_Internal<CLineSegment3f>& GetLineArray() { return m_Lines; }
    CZPK_Array_Internal<CPoint3f>& GetNormalArray() { return m_Normals; }

private:
    void Init() {}
    void Free();

    CZPK_Array_Internal<CLineSegment3f> m_Lines;
    CZPK_Array_Internal<CPoint3f> m_Normals;
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CLineSet_Base, "class VUZ::CLineSet_Base")
