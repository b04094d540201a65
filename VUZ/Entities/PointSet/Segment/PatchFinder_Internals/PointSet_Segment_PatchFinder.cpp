/*
 * Groups the points of one section by chaining: two points share a patch when steps no longer than
 * a limit lead from one to the other. FindPatches builds a sorted neighbour list per point and a
 * sorted list of the squared pair distances, then tries limits from that list in rising order. In
 * each try MarkPatches floods one group per requested patch, and the marks left in the entries
 * decide whether to stop, give up, or clear them and try the next limit. Output point sets are
 * created only after a try has succeeded.
 */
#include "VUZ/Entities/PointSet/Segment/PatchFinder_Internals/PointSet_Segment_PatchFinder.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array_Sortable.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <algorithm>
#include <new>
#include <vector>

VUZ_DECLARE_TYPE_NAME(VUZ::CPatchFinder::CPointDistance, "class VUZ::CPatchFinder::CPointDistance")
VUZ_DECLARE_TYPE_NAME(VUZ::CPatchFinder::CPatchPointList, "class VUZ::CPatchFinder::CPatchPointList")

namespace VUZ {

namespace {

// Pairs are counted in 32 bits: n (n - 1) / 2 must fit.
constexpr int kMaxPoints = 65536;

} // namespace

CPatchFinder::CPatchPointList::CPatchPointList()
    : point(nullptr), patch(0), neighbours(new CZPK_Array_Sortable<CPointDistance>())
{}

// Each entry owns its neighbour list and deletes it, so a copy needs a list of its own. The
// distances in that list still point at the entries the original referred to.
CPatchFinder::CPatchPointList::CPatchPointList(const CPatchPointList& other)
    : point(other.point), patch(other.patch), neighbours(new CZPK_Array_Sortable<CPointDistance>(*other.neighbours))
{}

CPatchFinder::CPatchPointList& CPatchFinder::CPatchPointList::operator=(const CPatchPointList& other)
{
    if (this != &other) {
        point = other.point;
        patch = other.patch;
        *neighbours = *other.neighbours;
    }
    return *this;
}

CPatchFinder::CPatchPointList::~CPatchPointList() { delete neighbours; }

void CPatchFinder::MarkPatches(CPatchPointList* seed, double threshold, int patch)
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CPatchFinder::MarkPatches")
    std::vector<CPatchPointList*> stack;
    // Marked before it is pushed, as are the others below, so an entry enters the stack at most
    // once per flood.
    seed->patch = patch;
    stack.push_back(seed);
    while (!stack.empty()) {
        CPatchPointList* e = stack.back();
        stack.pop_back();
        const CZPK_Array_Sortable<CPointDistance>& nb = *e->neighbours;
        // The list is sorted nearest first, so the first neighbour beyond the threshold ends the
        // scan.
        for (int k = 0; k < nb.Count() && nb[k].distance <= threshold; ++k) {
            CPatchPointList* o = nb[k].other;
            if (o->patch != patch) {
                o->patch = patch;
                stack.push_back(o);
            }
        }
    }
}

bool CPatchFinder::FindPatches(const CPointSet& pointSet, int count, CZPK_ObjectList<CPointSet>* pSegmentedPointSets)
{
    constexpr const char* name = "VUZ::CPatchFinder::FindPatches";
    VUZ_FRAME_TRACE_ONLY(name)
    if (pointSet.GetNumSec() != 1) {
        Output.Warning("Single section pointsets only");
        return false;
    }
    if (count < 2) {
        Output.Warning("Number of patches must be 2 or greater");
        return false;
    }
    if (!pSegmentedPointSets)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, name, "pSegmentedPointSets", "Null Pointer");
    const CPointSet_Section& section = *pointSet.GetHead();
    const int n = section.GetNumPts();
    if (n > kMaxPoints)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, name, "m_pointSet.GetNumPts()", "Parameter out of range");

    try {
        CZPK_Array<CPatchPointList> entries(n);
        CZPK_Array<float> pairs;
        // Room for each unordered pair once: 4 points give 6. The product is taken in 64 bits
        // because n (n - 1) overflows an int near the limit, while the halved value for 65536
        // points, 2147450880, still fits.
        pairs.SetMemStep(n > 1 ? static_cast<int>(static_cast<int64_t>(n) * (n - 1) / 2) : 1);
        for (int i = 0; i < n; ++i) {
            CPatchPointList& e = entries[i];
            e.point = &section.get_Pts(i);
            e.neighbours->SetMemStep(n > 1 ? n - 1 : 1);
            for (int j = 0; j < n; ++j) {
                if (j == i)
                    continue;
                const double d = DistanceSquared(section.get_Pts(i), section.get_Pts(j));
                // Keeps the address of an entry, so the entries array must not be resized from
                // here on.
                e.neighbours->PushBack(CPointDistance(&entries[j], d));
                if (i < j)
                    pairs.PushBack(static_cast<float>(d));
            }
            CPointDistance* nb = e.neighbours->GetArray(); // a lone point has none: ZPK_NULL_PARAMETER
            std::sort(nb, nb + e.neighbours->Count(),
                      [](const CPointDistance& a, const CPointDistance& b) { return a.distance < b.distance; });
        }
        if (pairs.Count() > 0)
            std::sort(pairs.GetArray(), pairs.GetArray() + pairs.Count());

        // The smallest pair distance alone is never tried: the search starts from the second.
        for (int k = 1;; ++k) {
            const double threshold = pairs[k];
            int scan = 0;
            // With points at x = 0, 1, 10, 11 and count 2 the first limit tried is 1: patch 1
            // takes 0 and 1, patch 2 takes 10 and 11, and nothing is left over.
            for (int patch = 1; patch <= count; ++patch) {
                while (scan < n && entries[scan].patch != 0)
                    ++scan;
                // A larger limit can only merge groups, so no later try could succeed. Equal
                // distances can skip the requested number: x = 0, 1, 2 forms one group at limit 1,
                // never two.
                if (scan == n) {
                    Output.Warning("Too few patches found");
                    return false;
                }
                MarkPatches(&entries[scan], threshold, patch);
            }
            bool leftOver = false;
            for (int i = 0; i < n && !leftOver; ++i)
                leftOver = entries[i].patch == 0;
            if (!leftOver)
                break;
            // MarkPatches and the scan both rely on 0 meaning unassigned, so each try starts from
            // cleared marks.
            for (int i = 0; i < n; ++i)
                entries[i].patch = 0;
        }

        // The point sets New returned, not positions in the list: entries already there stay as they are.
        std::vector<CPointSet*> patches(static_cast<size_t>(count));
        for (int p = 0; p < count; ++p)
            patches[static_cast<size_t>(p)] = pSegmentedPointSets->New();
        for (int i = 0; i < n; ++i)
            patches[static_cast<size_t>(entries[i].patch - 1)]->Modify.AddPoint(*entries[i].point, false);
        return true;
    } catch (const std::bad_alloc&) {
        VUZ_THROW(ZPK_ALLOCATION_FAILURE, name);
    }
}

} // namespace VUZ
