/*
 * Draws the pairing of two point sets by index, so that point i of one can be compared by eye with
 * point i of the other. The command class vets the current selection, then hands both sets to the
 * checker, which takes pointers and repeats its own checks because it can be called directly.
 * Validation is finished before the first entity is made, so a refusal leaves no partial drawing.
 * One scratch point set serves as workspace for the circles of both sequences.
 */
#include "VUZ/Support/Externals/Dental/ImpressionChecker.h"

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <cmath>

namespace VUZ {

namespace {

constexpr double kCircleRadius = 2.0;
constexpr int kCirclePoints = 50;
constexpr float kVectorViewScale = 150.0f;
constexpr const char* kCountWarning = "Point sets must have a corresponding number of points";

// Three circles about each of the first n points of the section, one line set in one colour.
void DrawCircles(const CPointSet_Section& points, int n, CPointSet& work, float r, float g, float b)
{
    // Each pair spans one coordinate plane: XY, YZ and ZX, which gives a sphere outline from three
    // directions.
    static const CPoint3f kAxes[3][2] = {{CPoint3f(1, 0, 0), CPoint3f(0, 1, 0)},
                                         {CPoint3f(0, 1, 0), CPoint3f(0, 0, 1)},
                                         {CPoint3f(0, 0, 1), CPoint3f(1, 0, 0)}};
    // One line set takes the circles of the whole section: 10 points give 10 * 3 * 50 = 1500
    // lines.
    ModelEntity<CLineSet> lines;
    for (int i = 0; i < n; ++i)
        for (const auto& axes : kAxes) {
            // The angle 8 * atan(1) is 2 pi, a full turn. The head section is read afresh after
            // this call, since it holds the circle just made.
            work.Create.PitchCircleDiameter(points.get_Pts(i), axes[0], axes[1], kCircleRadius, kCirclePoints,
                                            8.0 * std::atan(1.0));
            const CPointSet_Section& circle = *work.GetHead();
            for (int j = 0; j < kCirclePoints; ++j) {
                // The modulus closes the circle: for j = 49 the end point is point 0.
                const int line = lines->Modify.AddLine(circle.get_Pts(j), circle.get_Pts((j + 1) % kCirclePoints));
                lines->Modify.SetColour(line, r, g, b);
            }
        }
}

} // namespace

CImpressionChecker_GUI::~CImpressionChecker_GUI() = default;

void CImpressionChecker_GUI::CheckImpression()
{
    VUZ_FRAME_BEGIN("VUZ::CImpressionChecker_GUI::CheckImpression")
    CEntityListSelected<CPointSet> selected;
    if (selected.Size() != 2) {
        Output.Warning("This routine requires two point set");
        return;
    }
    // Totals span every section, while the checker compares only first sections. Sections of 3 + 5
    // and 5 + 3 points both total 8 and pass here.
    if (selected[0]->GetNumPts() != selected[1]->GetNumPts()) {
        Output.Warning("%s", kCountWarning);
        return;
    }
    CImpressionChecker checker;
    checker.CheckImpression(selected[0], selected[1]);
    VUZ_FRAME_END
}

void CImpressionChecker::CheckImpression(CPointSet* first, CPointSet* second)
{
    VUZ_FRAME_BEGIN("VUZ::CImpressionChecker::CheckImpression")
    if (!first || !first->GetHead())
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "first", "Null Pointer");
    if (!second || !second->GetHead())
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "second", "Null Pointer");
    const CPointSet_Section& SA = *first->GetHead();
    const CPointSet_Section& SB = *second->GetHead();
    // The first set decides the count; surplus points in the second set's section are not drawn.
    const int n = SA.GetNumPts();
    // Checked before anything is drawn: equal totals do not make the first sections match.
    if (SB.GetNumPts() < n) {
        Output.Warning("%s", kCountWarning);
        return;
    }
    Working<CPointSet> work;
    DrawCircles(SA, n, *work, 0.0f, 1.0f, 0.0f);
    DrawCircles(SB, n, *work, 0.0f, 1.0f, 1.0f);
    for (int i = 0; i < n; ++i) {
        ModelEntity<CVector> pair(SA.get_Pts(i), SB.get_Pts(i));
        pair->SetViewScale(kVectorViewScale);
        pair->Annotate(true);
    }
    VUZ_FRAME_END
}

} // namespace VUZ
