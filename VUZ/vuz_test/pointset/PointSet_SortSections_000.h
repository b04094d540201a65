// Five two-point sections sorted by start, end and centre of mass, each on its own copy.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

// Builds one unsorted point set from a table, then makes three copies, sorts them by different
// keys, moves them apart and checks all four sets.
void CPointSet_tests::SortSections_000()
{
    using namespace pointset_test;
    const char* const m = "SortSections_000";
    ModelEntity<CPointSet> unsorted;
    unsorted->SetName("UnsortedSecs");
    // A true flag starts a new section at that point. The last section is slanted: it has the
    // highest start y (13), the lowest end y (3) and a midpoint y of 8, between the sections at 7
    // and 9, so the three keys can place it differently.
    const struct {
        CPoint3f p;
        bool newSection;
    } points[] = {{{0, 7, 0}, false}, {{10, 7, 0}, false},  {{0, 5, 0}, true}, {{10, 5, 0}, false},
                  {{0, 11, 0}, true}, {{10, 11, 0}, false}, {{0, 9, 0}, true}, {{10, 9, 0}, false},
                  {{0, 13, 0}, true}, {{13, 3, 0}, false}};
    for (const auto& p : points)
        unsorted->Modify.AddPoint(p.p, p.newSection);
    unsorted->SetRenderType(VUZ::RENDER_POLYLINES);
    const struct {
        const char* name;
        VUZ::CPointSet_Modify::SortType key;
        double dy;
        const char* reference;
    } sorts[] = {
        {"SecsStart", VUZ::CPointSet_Modify::SORT_BY_START_POINTS, 10.0, refs::kSortByStart},
        {"SecsEnd", VUZ::CPointSet_Modify::SORT_BY_END_POINTS, 20.0, refs::kSortByEnd},
        {"SecsCoM", VUZ::CPointSet_Modify::SORT_BY_COM, 30.0, refs::kSortByCoM},
    };
    ModelEntity<CPointSet> copies[3] = {ModelEntity<CPointSet>(), ModelEntity<CPointSet>(), ModelEntity<CPointSet>()};
    for (int i = 0; i < 3; ++i) {
        copies[i]->SetName(sorts[i].name);
        copies[i]->Copy(*unsorted);
        copies[i]->Modify.SortSections(sorts[i].key);
        // The points span y from 3 to 13, so shifts of 10, 20 and 30 put the copies at 13 to 23,
        // 23 to 33 and 33 to 43, clear of overlap.
        copies[i]->Modify.Translate(0.0, sorts[i].dy, 0.0);
        copies[i]->SetRenderType(VUZ::RENDER_POLYLINES);
    }
    Check(unsorted, refs::kUnsortedSecs, m, 60);
    for (int i = 0; i < 3; ++i)
        Check(copies[i], sorts[i].reference, m, 61 + i);
}
