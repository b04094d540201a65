// The split regions of a triangulation test: named by position, counted, and checked against their
// references only when the split gave the expected number. A missing region is reported through
// the list access and never named or checked.
#pragma once

#include "VUZ/vuz_test/VUZ_TestRoutines.h"
#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

namespace triangulation_test {

// Names regions 0.. with names[] (the last one first with lastFirst), then checks the count; with
// the right count each region is checked against its reference. Returns whether the count was right.
inline bool NameAndCheckRegions(const VUZ::CZPK_ObjectList<CTriangulation>& regions, const char* const* names,
                                const char* const* references, int expected, const char* member, int line,
                                bool lastFirst = false)
{
    const sTestNames test(member);
    for (int k = 0; k < expected; ++k) {
        const int i = lastFirst ? expected - 1 - k : k;
        if (CTriangulation* r = VUZ::TestListEntity(regions, i, test.test.c_str()))
            r->SetName(names[i]);
    }
    if (regions.Count() != expected) {
        VUZ::Output.TestOut("Test Failed: Incorrect number of regions!");
        return false;
    }
    for (int i = 0; i < expected; ++i)
        Check(regions.GetAt(i), references[i], member, line);
    return true;
}

} // namespace triangulation_test

namespace triangulation_test {

// Names every part "SegmentedPart<i+1>", then checks the count; with the right count each part is
// checked against its reference, otherwise the message is written and nothing is checked.
inline bool NamePartsAndCheck(const VUZ::CZPK_ObjectList<CTriangulation>& parts, int expected, const char* message,
                              const char* const* references, const char* member, int line)
{
    char name[64];
    for (int i = 0; i < parts.Count(); ++i) {
        VUZ::FormatString(name, "SegmentedPart%d", i + 1);
        parts.GetAt(i)->SetName(name);
    }
    if (parts.Count() != expected) {
        VUZ::Output.TestOut("%s", message);
        return false;
    }
    for (int i = 0; i < expected; ++i)
        Check(parts.GetAt(i), references[i], member, line);
    return true;
}

// The regions of one type each that the original splits into, named and checked as above.
template <int N>
void TypeRegionsAndCheck(CTriangulation& original, const char* const (&references)[N], const char* member, int line)
{
    VUZ::CZPK_ObjectList<CTriangulation> parts(0);
    original.Segment.TypeRegions(&parts);
    NamePartsAndCheck(parts, N, "Test Failed - incorrect number of regions", references, member, line);
}

} // namespace triangulation_test
