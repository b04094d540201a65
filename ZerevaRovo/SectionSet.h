// The section set of a preparation: 210 vertical half-plane cuts of its main mesh, at equal
// angles about a vertical axis through a centre (section 0 along +Y, the index growing clockwise
// seen from +Z). Every section keeps its profile points (top first), a per-point in-plane normal
// with its tilt from +Z, a closest-point search and the index of its margin point. The margin is
// one index per section; the part span (kept here) and the collar span (kept in the margin
// line's collar record) are arcs of sections that may wrap past section 0. The sections never
// change once built; CreateSectionSet hands a set to its preparation only after a full build, so a
// failed build leaves the preparation's old set in place.
#pragma once

#include "ZerevaRovo/CoreTypes.h"
#include "ZerevaRovo/ZR_Export.h"
#include "outside/design_element_model/Element.h"

#include <array>

namespace RuraraZuvoda::Dovezuze {

using Framework::sHalfSection;
using Framework::sHalfSectionNormals;
using Framework::sSectionSpan;

class ZR_API CSectionSet : public Framework::ISectionSet {
public:
    static constexpr int32_t kSections = 210;
    // Half the width of a new span: 120 degrees of sections in all.
    static constexpr int32_t kHalfSpan = 35;

    // Builds the fan, except for a custom-abutment tooth's unwaxed preparation, which gets none.
    // A section of fewer than 20 points: ePartitionSetInvalid (the preparation's meta data cleared)
    // for a waxed preparation of a full wax-up case, else invalid situation.
    explicit CSectionSet(Framework::IPreparation* parent);
    CSectionSet(const CSectionSet&) = delete;
    CSectionSet& operator=(const CSectionSet&) = delete;
    ~CSectionSet() override;

    void Release() override { delete this; }
    Framework::IMarginLine* GetMarginLine() override;
    // Null-checked: a set without sections throws.
    sHalfSection* GetSections() override;
    // Outside 0 .. NumSections - 1: eInvalidPtrExp.
    sHalfSection* GetSection(int32_t index) override;
    int32_t GetSectionIndex(const sHalfSection* section) override { return static_cast<int32_t>(section - Sections); }
    int32_t GetNumSections() override { return NumSections; }

    bool DetectMargin(VUZ::CPoint3f* seed) override;
    bool CopyMarginFromBase(Framework::ITooth* tooth) override;
    bool SetMarginFromPoints(Framework::PointArray<VUZ::CPoint3f>* points) override;
    // The sections of the vertical plane along the direction (x, y): the one it points to,
    // counted counter-clockwise, and the opposite one.
    bool GetSectionPair(VUZ::CPoint3f* direction, int32_t* first, int32_t* second) override;
    bool MoveMargin(bool up, int32_t steps) override;
    bool SetPartSpanAtPoint(VUZ::CPoint3f* point) override;
    bool ResizePartSpan(int32_t steps, bool widen) override;
    bool ShiftPartSpan(int32_t steps, bool forward) override;
    sSectionSpan GetPartSpan() override { return PartSpan; }
    bool NudgePartSpan(bool up, int32_t steps) override;
    bool SmoothMargin(int32_t iterations) override;
    bool SmoothMarginSpan(int32_t iterations, int32_t first, int32_t last) override;
    bool GetMarginIndices(int32_t* out) override;
    bool SetMarginIndices(const int32_t* indices) override;
    bool IsMarginValid() override;
    bool UpdateMarginIndices() override;
    // End - Start as stored (negative for a span past section 0).
    int32_t GetPartSpanWidth() override { return PartSpan.End - PartSpan.Start; }
    void ClearPartSpan() override { PartSpan = {-1, -1}; }
    bool SetCollarSpanAtPoint(VUZ::CPoint3f* point) override;
    bool ResizeCollarSpan(int32_t steps, bool widen) override;
    bool ShiftCollarSpan(int32_t steps, bool forward) override;

    // The margin through the sections' crossings with the plane.
    bool SetMarginFromPlane(const VUZ::CPoint3f& origin, const VUZ::CPoint3f& normal);

    // The section nearest the point's direction from the centre; a point on the axis: invalid
    // situation.
    int32_t SectionOfPoint(const VUZ::CPoint3f& point) const;
    // All margin indices at once, by value (the element model passes an array of n).
    bool SetMarginIndices(std::array<int32_t, kSections> indices);
    const VUZ::CClosestPointVector* GetSectionSearch(int32_t index) const { return SectionSearches[index]; }
    VUZ::CPoint3f GetCentre() const { return Centre; }

    // Cuts one section: at least 20 points once in-filled at 0.02, else false. A first polyline
    // that is too short is replaced by the longest of all polylines.
    bool CutSection(const VUZ::CPlane3f& cut, const VUZ::CPlane3f& limit, const VUZ::CTriangulation& mesh,
                    VUZ::CPointSet* out);

private:
    void Build();
    void FreeSections();
    [[noreturn]] void FailBuild();

    int32_t NumSections = 0;
    sHalfSection* Sections = nullptr;
    VUZ::CClosestPointVector** SectionSearches = nullptr;
    VUZ::CPoint3f Centre;
    VUZ::CPoint3f Axis;
    sSectionSpan PartSpan;
};

} // namespace RuraraZuvoda::Dovezuze
