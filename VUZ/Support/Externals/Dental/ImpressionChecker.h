// Shows how two corresponding sequences of points differ: a small wireframe sphere (three
// circles) about every point of each, green for the first and cyan for the second, and an
// annotated vector from each point of the first to its partner in the second.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"

namespace VUZ {

class CPointSet;

// The command on the current selection of point sets.
class VUZ_API CImpressionChecker_GUI : public CSupportEntity {
public:
    CImpressionChecker_GUI() = default;
    ~CImpressionChecker_GUI() override;

    // Two selected point sets of equal point totals, else a warning and nothing drawn.
    void CheckImpression();
};

class VUZ_API CImpressionChecker {
public:
    // Draws the first sections of both sets: two unlocked line sets and one unlocked vector per
    // point of the first. A null set or one without sections: ZPK_NULL_PARAMETER ("first", "second"). A
    // second first section shorter than the first warns and draws nothing.
    void CheckImpression(CPointSet* first, CPointSet* second);
};

} // namespace VUZ
