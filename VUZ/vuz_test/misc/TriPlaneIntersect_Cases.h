// The seven planes of the triangle-plane test and what each case asserts, run against any
// classifier of the same signature (the test passes the library's; its suite a stand-in).
#pragma once

#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Structures/Triangulation/VUZ_Triangle.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"

namespace vuz_triplane {

using Classifier = VUZ::TriPlaneInt (*)(const VUZ::CTriangle&, const VUZ::CPoint3f&, const VUZ::CPoint3f&,
                                        VUZ::CIntersect::TriPlaneIntInfo*);

// Cuts one fixed triangle in the plane z = 0 with a series of planes, each given by an origin and
// a normal, and checks the returned code and the details in info. The cases share orig, normal and
// info, which the classified lambda captures by reference, so each case sets them before it calls
// the lambda. Flags and points are checked only when the code was right. The expected values fix
// the edge numbering: edge 0 is A-B, edge 1 is B-C and edge 2 is C-A.
inline const char* const kTriPlaneName = "CMisc_tests::TriPlaneIntersect";

// The message of each code, as a case that expected it reports a different code.
inline const char* ExpectedCodeMessage(int code)
{
    // Indexed by the code, so the order of the texts must follow the code values 0 to 5.
    static const char* const kMessages[] = {" ONLY VERTEX INTERSECTION",   " VERTEX EDGE INTERSECTION",
                                            " EDGE IN PLANE INTERSECTION", " EDGE-EDGE INTERSECTION",
                                            " TRI_IN_PLANE INTERSECTION",  " NO_INTERSECTION INTERSECTION"};
    // A code outside the table gives an empty text instead of a read past its ends.
    return code >= 0 && code < 6 ? kMessages[code] : "";
}

inline void RunTriPlaneCases(Classifier classify)
{
    using VUZ::CPoint3f;
    using Info = VUZ::CIntersect::TriPlaneIntInfo;
    const char* const name = kTriPlaneName;
    auto Assert = [name](bool condition, const char* text) { VUZ::TestAssert(condition, text, name); };
    const char* const kVtxNone =
        "info.vtxStatus [0] == false && info.vtxStatus [1] == false && info.vtxStatus [2] == false";
    const char* const kEdgeNone =
        "info.edgeStatus [0] == false && info.edgeStatus [1] == false && info.edgeStatus [2] == false";
    // Taking the flags as a reference to bool[3] makes the compiler reject an array of another
    // length.
    auto flags = [](const bool(&f)[3], bool a, bool b, bool c) { return f[0] == a && f[1] == b && f[2] == c; };

    CPoint3f PtA(0, 0, 0), PtB(4, 0, 0), PtC(2, 2, 0);
    VUZ::CTriangle triangle;
    triangle.set_pt1(&PtA);
    triangle.set_pt2(&PtB);
    triangle.set_pt3(&PtC);
    CPoint3f orig = PtA;
    CPoint3f normal = CPoint3f::PosX();
    Info info;

    // Runs one case; false (after the one failure line) when the code is not the expected one.
    auto classified = [&](int expected) {
        // A wrong code costs one failure line and skips the details of this case; the next case
        // still runs.
        if (classify(triangle, orig, normal, &info) == expected)
            return true;
        VUZ::Output.TestOut("Test failed (%s): %s", name, ExpectedCodeMessage(expected));
        return false;
    };

    // The plane x = 0 touches the triangle only at A, as B and C have x = 4 and x = 2.
    if (classified(0)) {
        Assert(flags(info.vertex, true, false, false),
               "info.vtxStatus [0] == true && info.vtxStatus [1] == false && info.vtxStatus [2] == false");
        Assert(flags(info.edge, false, false, false), kEdgeNone);
        Assert(info.pt[0] == PtA, "info.intersectionPts [0] == PtA");
    }
    orig = PtB;
    // A fresh info keeps flags and points of the case before from passing as results of this one.
    info = Info();
    if (classified(0)) {
        Assert(flags(info.vertex, false, true, false),
               "info.vtxStatus [0] == false && info.vtxStatus [1] == true && info.vtxStatus [2] == false");
        Assert(flags(info.edge, false, false, false), kEdgeNone);
        Assert(info.pt[1] == PtB, "info.intersectionPts [1] == PtB");
    }
    // The plane x = 2 goes through C and cuts A-B at (2, 0, 0). Each point is stored under the
    // number of its corner or edge, here slot 2 for C and slot 0 for the edge.
    orig = PtC;
    info = Info();
    if (classified(1)) {
        Assert(flags(info.vertex, false, false, true),
               "info.vtxStatus [0] == false && info.vtxStatus [1] == false && info.vtxStatus [2] == true");
        Assert(flags(info.edge, true, false, false),
               "info.edgeStatus [0] == true && info.edgeStatus [1] == false && info.edgeStatus [2] == false");
        Assert(info.pt[0] == CPoint3f(2.0f, 0, 0) && info.pt[2] == PtC,
               "info.intersectionPts [0] == CPoint3f (2.0f, 0, 0) && info.intersectionPts [2] == PtC");
    }
    // The plane y = 0 contains the edge A-B. Only the edge is flagged; the corners A and B stay
    // false although they lie in the plane.
    orig = PtA;
    normal = CPoint3f::PosY();
    info = Info();
    if (classified(2)) {
        Assert(flags(info.vertex, false, false, false), kVtxNone);
        Assert(flags(info.edge, true, false, false),
               "info.edgeStatus [0] == true && info.edgeStatus [1] == false && info.edgeStatus [2] == false");
    }
    // The plane x = 1 passes no corner. It cuts A-B at its own origin (1, 0, 0) and C-A, where y =
    // x, at (1, 1, 0).
    orig = CPoint3f(1, 0, 0);
    normal = CPoint3f::PosX();
    info = Info();
    if (classified(3)) {
        Assert(flags(info.vertex, false, false, false), kVtxNone);
        Assert(flags(info.edge, true, false, true),
               "info.edgeStatus [0] == true && info.edgeStatus [1] == false && info.edgeStatus [2] == true");
        Assert(info.pt[0] == orig && info.pt[2] == CPoint3f(1.0f, 1.0f, 0.f),
               "info.intersectionPts [0] == orig && info.intersectionPts [2] == CPoint3f (1.0f, 1.0f, 0.f)");
    }
    // The triangle's own plane: all three edges are flagged and again no corner.
    orig = PtA;
    normal = CPoint3f::PosZ();
    info = Info();
    if (classified(4)) {
        Assert(flags(info.vertex, false, false, false), kVtxNone);
        Assert(flags(info.edge, true, true, true),
               "info.edgeStatus [0] == true && info.edgeStatus [1] == true && info.edgeStatus [2] == true");
    }
    // The largest x of the triangle is 4, so the plane x = 5 misses it.
    orig = CPoint3f(5, 0, 0);
    normal = CPoint3f::PosX();
    info = Info();
    if (classified(5)) {
        Assert(flags(info.vertex, false, false, false), kVtxNone);
        Assert(flags(info.edge, false, false, false), kEdgeNone);
    }
}

} // namespace vuz_triplane
