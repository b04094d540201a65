// Margin editing on a section set: the margin is one profile index per section, mirrored into
// the margin line's record (n + 1 points, the last repeating the first). Every change to a
// section's index goes through CMarginSync::LimitAndStore, which keeps the index inside the
// section (10 points clear of either end where the section allows), keeps a wax-up's margin no
// lower than its base margin and pulls a wax-up up after its base moved. Up means toward smaller
// indices, toward the section's top.
#pragma once

#include "ZerevaRovo/SectionSet.h"

namespace RuraraZuvoda::Dovezuze {

// The margin search on one section from a point: where the profile's slope crosses the
// threshold (radians), within maxSteps points of the closest point; the closest point when no
// crossing lies inside the section.
ZR_API int32_t FindMarginBySlope(const sHalfSection& section, const VUZ::CPoint3f& p, int32_t maxSteps,
                                 double threshold);
// The highest point along the vertical tilted outward by tilt degrees, searched both ways from
// the closest point within maxSteps; at 60 degrees without a peak it searches again at 90, at 90
// it gives the closest point.
ZR_API int32_t FindMarginByTilt(const sHalfSection& section, const VUZ::CPoint3f& centre, const VUZ::CPoint3f& p,
                                int32_t maxSteps, float tilt);

// The working state of one margin edit: the array written, and the related set of the tooth's
// other preparation (the base when this set is a wax-up's, the wax-up when it is a base's).
class ZR_API CMarginSync {
public:
    // The array must hold NumSections + 1 points.
    CMarginSync(CSectionSet& set, Framework::PointArray<VUZ::CPoint3f> margin);

    // Section i's index, limited, stored and mirrored. Outside 0 .. n-1: eInvalidOperation.
    void LimitAndStore(int32_t i);
    // Every section snapped to the base margin, walked up to its height, less offset points.
    void CopyFromBase(int32_t offset);
    // Whether the base margin lies below the point in its section.
    bool IsAboveBase(const VUZ::CPoint3f& p);
    void CloseLoop();
    bool HasBase() const { return BaseSet != nullptr; }

private:
    // Walks the index of the section up while the limit lies above its point; then the clamp.
    static void WalkUpAndClamp(sHalfSection& s, float limit, bool walk);
    bool IsCustomAbutmentTooth() const;

    CSectionSet* SectionSet;
    int32_t NumMarginPts;
    VUZ::CPoint3f* MarginPts;
    CSectionSet* BaseSet = nullptr;
    CSectionSet* WaxSet = nullptr;
    int32_t NumWaxMarginPts = 0;
    VUZ::CPoint3f* WaxMarginPts = nullptr;
};

} // namespace RuraraZuvoda::Dovezuze
