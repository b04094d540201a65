// The box-grid walker against the subdivision index: along one line through a 10 x 10 x 10 grid of
// unit cells the walker must visit, in order, the cells that closely spaced samples of the line
// fall into. Leaves the grid, its lines, the samples, both cell lists, the line and the sampled
// cell centres in the model; the digest is of the centres.
#pragma once

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_VectorArraySearch.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Geometry/VUZ_SubDivIndex.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "VUZ/vuz_test/misc/Misc_References.h"

// Compares two ways of finding the cells a line crosses: a walker that steps from cell to cell,
// and an index lookup for many points sampled along the line. Both describe the same grid and
// write their cell indices as points, so the two lists can be compared entry by entry. The
// index-side cells then supply the centres for the digest, while the walker is judged only by the
// comparison. A mismatch is reported and does not stop the digest check.
void CMisc_tests::VectorArraySearch_000()
{
    using VUZ::CPoint3f;
    const char* const name = "CMisc_tests::VectorArraySearch_000";
    const CPoint3f s(0.0f, 0.5f, 5.5f);
    // The difference of the end points, (10, 4.5, 4), and not a unit vector: s + d * t covers the
    // whole line as t goes from 0 to 1.
    const CPoint3f d = CPoint3f(10.0f, 5.0f, 9.5f) - s;
    const CPoint3f gridMin(0.0f, 0.0f, 0.0f);
    const CPoint3f gridMax(10.0f, 10.0f, 10.0f);
    const CPoint3f cellSize(1.0f, 1.0f, 1.0f);
    const CPoint3f countPoint(10.0f, 10.0f, 10.0f);

    // Filled inside the block below but declared outside it, so these two holders end after those
    // of the block.
    VUZ::ModelEntity<VUZ::CPointSet> grid;
    VUZ::ModelEntity<VUZ::CLineSet> lineGrid;
    {
        // The walker receives the address of props, which is declared first and so is destroyed
        // after it. Here the grid is given by cell counts, ten per axis.
        const VUZ::CVectorArraySearch::CellArrayProps props(gridMin, gridMax, 10, 10, 10);
        VUZ::CVectorArraySearch walker;
        walker.Setup(s, d, &props, 0.0);
        VUZ::CSubDivIndex index;
        index.SetExtents(gridMin, gridMax);
        // The index is given cell sizes where props has counts; 10 / 10 = 1 makes both the same
        // grid. Changing one without the other would make the lists differ.
        index.SetDivisions(static_cast<double>(cellSize.x), static_cast<double>(cellSize.y),
                           static_cast<double>(cellSize.z));

        VUZ::ModelEntity<VUZ::CPointSet> vectorPoints;
        vectorPoints->SetName("VectorPoints");
        const int m = static_cast<int>(countPoint.x > countPoint.y ? countPoint.x : countPoint.y);
        // Six samples per cell along the largest count: m is 10, 10 > 10 is false, so n = 6 * 10 =
        // 60. One step then moves about 0.17 in x, 0.075 in y and 0.067 in z, well below a cell.
        const int n = static_cast<float>(m) > countPoint.z ? 6 * m : 6 * static_cast<int>(countPoint.z);
        for (float t = 0.0f; t < 1.0f; t = static_cast<float>(t + 1.0 / n))
            vectorPoints->Modify.AddPoint(s + d * t, false);

        VUZ::ModelEntity<VUZ::CPointSet> indicesVAS;
        indicesVAS->SetName("indicesVAS");
        int i = 0, j = 0, k = 0;
        // Each call moves the walker on by one cell, and a false result ends the walk. The small
        // whole numbers are exact as floats, so the lists can later be compared for equality.
        while (walker.GetIndex(&i, &j, &k))
            indicesVAS->Modify.AddPoint(CPoint3f(static_cast<float>(i), static_cast<float>(j), static_cast<float>(k)),
                                        false);

        VUZ::ModelEntity<VUZ::CPointSet> indicesSDI;
        indicesSDI->SetName("indicesSDI");
        for (int p = 0; p < vectorPoints->GetNumPts(); ++p) {
            index.GetIndex(vectorPoints->get_Pts(p), &i, &j, &k);
            const CPoint3f cell(static_cast<float>(i), static_cast<float>(j), static_cast<float>(k));
            const int count = indicesSDI->GetNumPts();
            // Consecutive samples in one cell give one entry: the first two, at x = 0 and about
            // 0.17, share a cell. Comparing with the last entry is enough because the samples
            // follow the line in order. The empty list is tested first, so get_Pts is not called
            // with -1.
            if (count == 0 || indicesSDI->get_Pts(count - 1) != cell)
                indicesSDI->Modify.AddPoint(cell, false);
        }

        grid->SetName("Grid");
        lineGrid->SetName("LineGrid");
        // The half-cell margin keeps the far face despite rounding in the running sum: 10 < 10.5
        // is taken and 11 is not. That gives 11 values per axis and 1331 points.
        for (float x = gridMin.x; gridMax.x + cellSize.x / 2 > x; x += cellSize.x)
            for (float y = gridMin.y; gridMax.y + cellSize.y / 2 > y; y += cellSize.y)
                for (float z = gridMin.z; gridMax.z + cellSize.z / 2 > z; z += cellSize.z) {
                    const CPoint3f p(x, y, z);
                    grid->Modify.AddPoint(p, false);
                    // A line starts only at the minimum face of its axis and spans the whole grid,
                    // so each is added once: 121 per axis, 363 in all.
                    if (x == gridMin.x)
                        lineGrid->Modify.AddLine(p, CPoint3f(gridMax.x, y, z));
                    if (y == gridMin.y)
                        lineGrid->Modify.AddLine(p, CPoint3f(x, gridMax.y, z));
                    if (z == gridMin.z)
                        lineGrid->Modify.AddLine(p, CPoint3f(x, y, gridMax.z));
                }

        {
            // Built from the two ends of the line, not from start and direction.
            VUZ::ModelEntity<VUZ::CVector> vector(s, s + d);
            vector->SetName("Vector");
        }

        VUZ::ModelEntity<VUZ::CPointSet> centres;
        centres->SetName("WorkCellCentres");
        for (int p = 0; p < indicesSDI->GetNumPts(); ++p) {
            const CPoint3f cell = indicesSDI->get_Pts(p);
            // The stored floats are whole cell indices, so the casts back to int lose nothing.
            centres->Modify.AddPoint(CPoint3f(static_cast<float>(index.GetCentreX(static_cast<int>(cell.x))),
                                              static_cast<float>(index.GetCentreY(static_cast<int>(cell.y))),
                                              static_cast<float>(index.GetCentreZ(static_cast<int>(cell.z)))),
                                     false);
        }

        // The counts are compared first, so that the loop below can read both lists at the same
        // position.
        if (indicesSDI->GetNumPts() != indicesVAS->GetNumPts()) {
            VUZ::Output.TestOut("Test failed: Number of points do not match with indices calculated by SubDivIndex");
        } else {
            for (int p = 0; p < indicesSDI->GetNumPts(); ++p)
                if (indicesSDI->get_Pts(p) != indicesVAS->get_Pts(p)) {
                    VUZ::Output.TestOut("Test failed: Points do not match with indices calculated by SubDivIndex");
                    // Only the first differing cell is reported, as later ones often follow from
                    // it.
                    break;
                }
        }
        VUZ::CheckTestResult(centres.Get(), vuz_refs::misc::kVectorArraySearch_000, name,
                             "vuz_test\\misc\\VectorArraySearch_000", __LINE__);
    }
}
