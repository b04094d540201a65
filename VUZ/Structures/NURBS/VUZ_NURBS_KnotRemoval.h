// Internal to the curve and surface knot removal: one occurrence of a knot taken out of a row of
// control points without a removability test, with the blending factors in single precision.
// Not part of the library's interface.
#pragma once

#include <algorithm>
#include <vector>

namespace VUZ::knot_removal {

// Knot values that come back through single precision.
inline void ThroughFloat(std::vector<double>& v)
{
    for (double& k : v)
        k = static_cast<float>(k);
}

// Removes u (at knot span r, multiplicity s, degree p, knots U) from row[0 .. count - 1]: the
// points first - 1 ... last + 1 around it are solved from both ends, then the point at index
// (2r - s - p) / 2 leaves, so row[0 .. count - 2] holds the result (the last entry is stale).
// r - p must be at least 1. temp needs 2p + 1 entries. Pt takes +, - and * / by double.
template <class Pt>
void RemoveFromRow(const std::vector<double>& U, int p, int r, int s, double u, Pt* row, int count,
                   std::vector<Pt>& temp)
{
    const int first = r - p, last = r - s, off = first - 1;
    temp.at(0) = row[off];
    temp.at(last + 1 - off) = row[last + 1];
    int i = first, j = last, ii = 1, jj = last - off;
    while (j - i > 0) {
        const double ai = static_cast<float>((u - U[i]) / (U[i + p + 1] - U[i]));
        const double aj = static_cast<float>((u - U[j]) / (U[j + p + 1] - U[j]));
        temp.at(ii) = (row[i] - temp[ii - 1] * (1.0 - ai)) / ai;
        temp.at(jj) = (row[j] - temp[jj + 1] * aj) / (1.0 - aj);
        ++i, ++ii, --j, --jj;
    }
    i = first;
    j = last;
    while (j - i > 0) {
        row[i] = temp[i - off];
        row[j] = temp[j - off];
        ++i, --j;
    }
    for (int k = (2 * r - s - p) / 2 + 1; k < count; ++k)
        row[k - 1] = row[k];
}

// The knot at index r taken out; the rest come back through single precision.
inline void RemoveKnotValue(std::vector<double>& U, int r)
{
    U.erase(U.begin() + r);
    ThroughFloat(U);
}

// The rebuild of one direction onto a grid, shared by curves and surfaces: each interior grid value
// (ascending) that is not a knot yet is inserted; one that is keeps a single occurrence, and as
// many of the old knots (float values) leave the old list. Then every old interior knot left is
// removed, found by its float value. Ops: int Multiplicity(double), void Insert(double),
// void Remove(double), double Current(float).
template <class Ops>
void RebuildOntoGrid(const std::vector<float>& grid, std::vector<float> old, int p, Ops& ops)
{
    for (const float k : grid) {
        const double value = k;
        const int c = ops.Multiplicity(value);
        if (c == 0) {
            ops.Insert(value);
            continue;
        }
        for (int t = 0; t < c - 1; ++t)
            ops.Remove(value);
        const int L = static_cast<int>(old.size());
        for (int j = p + 1; j < L; ++j)
            if (old[j] == k) {
                old.erase(old.begin() + j, old.begin() + std::min(L, j + c));
                break;
            }
    }
    const int L = static_cast<int>(old.size());
    for (int j = p + 1; j <= L - p - 2; ++j)
        ops.Remove(ops.Current(old[j]));
}

} // namespace VUZ::knot_removal
