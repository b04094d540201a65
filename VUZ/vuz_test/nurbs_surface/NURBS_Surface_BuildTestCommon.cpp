// The shared bodies of the surface tests built from curves, wireframes, extension and merging.
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

namespace nurbs_surface_test {

// The list has to come in empty: the new curve is named through GetAt(c), which is the one just
// made only if c entries stood before it. The points stay in A and B for the caller.
void TwoFourPointCurves(VUZ::CZPK_ObjectList<VUZ::CNURBS_Curve>& list, VUZ::CZPK_Array<CPoint3f>& A,
                        VUZ::CZPK_Array<CPoint3f>& B)
{
    static const float points[2][4][3] = {
        {{1.5f, -1.5f, -5.0f}, {2.5f, 12.5f, 23.0f}, {4.5f, 8.7f, 14.0f}, {14.5f, -3.5f, -3.0f}},
        {{2.5f, -3.5f, -8.0f}, {4.5f, 5.5f, 7.0f}, {5.5f, 2.5f, 30.0f}, {13.5f, -9.5f, -6.5f}}};
    VUZ::CZPK_Array<CPoint3f>* const arrays[2] = {&A, &B};
    for (int c = 0; c < 2; ++c) {
        for (const auto& p : points[c])
            arrays[c]->PushBack(CPoint3f(p[0], p[1], p[2]), 1);
        list.New()->Create.FromFourPoints(*arrays[c], 3);
        list.GetAt(c)->SetName(c == 0 ? "Curve1" : "Curve2");
    }
}

// The first section is the unchanged fixture and the others are copied from it before their own
// edits, so the kinds differ only in what is done to c2, c3 and c4.
void LoftFourSections(LoftKind kind, const char* reference, const char* test, const char* file, int line)
{
    using VUZ::CNURBS_Curve;
    ModelEntity<CNURBS_Curve> c1, c2, c3, c4;
    CTestingSupport::Curv_CreateTestObject_002(c1.Get());
    c2->Copy(*c1);
    if (kind == LoftKind::MadeCompatible) {
        // The sections now disagree on purpose: c2 gains three knots, c3 a degree and c4 two other
        // knots. A loft needs a common degree and knot vector, which MakeCurvesCompatible provides
        // further down.
        c2->Modify.InsertKnot(kLoftK1, 1);
        c2->Modify.InsertKnot(kLoftK1, 1);
        c2->Modify.InsertKnot(kLoftK2, 1);
    } else if (kind == LoftKind::Approximate) {
        // These are plain doubles, not the widened floats of kLoftK1 and kLoftK2. 0.2 and
        // double(0.2f) differ, so swapping them would change the knots and the digest.
        c2->Modify.InsertKnot(0.2, 1);
        c2->Modify.InsertKnot(0.2, 1);
        c2->Modify.InsertKnot(0.8, 1);
    }
    c3->Copy(*c1);
    if (kind == LoftKind::Approximate)
        c3->Modify.InsertKnot(0.55, 1);
    if (kind != LoftKind::Plain)
        c3->Modify.ElevateDegree();
    c4->Copy(*c1);
    if (kind != LoftKind::Plain) {
        c4->Modify.InsertKnot(kLoftK3, 1);
        c4->Modify.InsertKnot(kLoftK4, 1);
    }
    // The shifts come after the knot and degree changes; c1 stays in place, so the sections lie 0,
    // 1, 2 and 3 above the fixture's position.
    c2->Modify.TranslateZ(1.0);
    c3->Modify.TranslateZ(2.0);
    c4->Modify.TranslateZ(3.0);
    CNURBS_Curve* const curves[4] = {c1.Get(), c2.Get(), c3.Get(), c4.Get()};
    if (kind == LoftKind::Approximate) {
        // Each section replaced by the cubic through its own Greville points.
        Working<VUZ::CPointSet> greville[4] = {Working<VUZ::CPointSet>(), Working<VUZ::CPointSet>(),
                                               Working<VUZ::CPointSet>(), Working<VUZ::CPointSet>()};
        // The points have to be taken before Create rebuilds the same curve from them, since that
        // replaces the curve they are read from.
        for (int i = 0; i < 4; ++i)
            curves[i]->Extract.GrevillePoints(greville[i].Get());
        for (int i = 0; i < 4; ++i)
            curves[i]->Create.InterpolateScan(greville[i]->GetSection(0), 3, 1);
    }
    c1->SetName("CurveToLoft1");
    c2->SetName("CurveToLoft2");
    c3->SetName("CurveToLoft3");
    c4->SetName("CurveToLoft4");
    VUZ::CZPK_ObjectList<CNURBS_Curve> list(1);
    for (CNURBS_Curve* c : curves)
        list.Add(c, VUZ::OBJLIST_KEEP);
    // Only this kind is unified by hand before lofting. The approximate one goes in with its
    // interpolated cubics and 0.5 as the last argument of Lofted, the others pass 0.0.
    if (kind == LoftKind::MadeCompatible)
        VUZ::CNURBS_Curve_Modify::MakeCurvesCompatible(&list);
    ModelEntity<CNURBS_Surface> surface;
    surface->Create.Lofted(list, 4, kind == LoftKind::Approximate ? 0.5 : 0.0);
    surface->SetName("CreatedSurface");
    VUZ::CheckTestResult(surface.Get(), reference, test, file, line);
}

void ExtractWireframeTwin(const sWireframeTwin& twin, int line)
{
    ModelEntity<CNURBS_Surface> surface;
    surface->SetName("Surface");
    CTestingSupport::Surf_CreateTestObject_000(surface.Get(), 0.4f, 1.5f, 0.5f);
    VUZ::CZPK_ObjectList<VUZ::CNURBS_Curve> list(0);
    twin.extract(*surface, &list);
    // A null result means that the list has no such curve; the null checks let the other curve
    // still be named and checked.
    VUZ::CNURBS_Curve* const first = VUZ::TestListEntity(list, 0, twin.test);
    if (first)
        first->SetName("Curve1");
    VUZ::CNURBS_Curve* const second = VUZ::TestListEntity(list, 1, twin.test);
    if (second)
        second->SetName("Curve2");
    if (first)
        VUZ::CheckTestResult(first, twin.reference1, twin.test, twin.file, line);
    if (second)
        VUZ::CheckTestResult(second, twin.reference2, twin.test, twin.file, line);
}

// A free function with the signature of WireframeFn, so that it can be stored in sWireframeTwin
// and replaced there by a caller.
void WireframeInU(const CNURBS_Surface& s, VUZ::CZPK_ObjectList<VUZ::CNURBS_Curve>* list)
{
    s.Extract.WireframeCurvesInU(list);
}

void WireframeInV(const CNURBS_Surface& s, VUZ::CZPK_ObjectList<VUZ::CNURBS_Curve>* list)
{
    s.Extract.WireframeCurvesInV(list);
}

// The caller owns the returned curve and must delete it; ExtrapolateTwin does so through its
// holders.
VUZ::CNURBS_Curve* NewWorkCurve() { return new VUZ::CNURBS_Curve(VUZ::kFreeEntity); }

void ExtendBothEndsU(CNURBS_Surface& s, double distance)
{
    s.Modify.ExtrapolateStartU(distance);
    s.Modify.ExtrapolateEndU(distance);
}

void ExtendBothEndsV(CNURBS_Surface& s, double distance)
{
    s.Modify.ExtrapolateStartV(distance);
    s.Modify.ExtrapolateEndV(distance);
}

void ExtrapolateTwin(const sExtrapolateTwin& twin, int firstLine, int secondLine)
{
    VUZ::CZPK_Array<CPoint3f> corners(4);
    corners[0] = CPoint3f(24.5f, 12.6f, 3.0f);
    corners[1] = CPoint3f(15.3089f, -17.9178f, -2.0f);
    corners[2] = CPoint3f(30.117f, -24.3517f, 6.3606f);
    corners[3] = CPoint3f(23.2861f, 21.7071f, -6.7957f);
    ModelEntity<CNURBS_Surface> surface;
    surface->Create.FromFourPoints(corners, 8, 3, false);
    surface->SetName("Surface");
    ModelEntity<CNURBS_Surface> copy;
    copy->SetName(twin.copyName);
    copy->Copy(*surface);
    // The holders are the work curves' only owners: the second goes first, also on an exception.
    Working<VUZ::CNURBS_Curve> first(twin.makeWorkCurve());
    // The work curves run along the direction being extended: for U that is the curve at constant
    // V, taken at V = 0 here and at V = 1 below.
    twin.inU ? surface->Extract.CurveAtV(0.0, first.Get()) : surface->Extract.CurveAtU(0.0, first.Get());
    Working<VUZ::CNURBS_Curve> second(twin.makeWorkCurve());
    twin.inU ? surface->Extract.CurveAtV(1.0, second.Get()) : surface->Extract.CurveAtU(1.0, second.Get());
    const float l0 = first->Analyse.ComputeDistanceAlongCurve(0.1f, first->GetStartU(), first->GetEndU());
    const float l1 = second->Analyse.ComputeDistanceAlongCurve(0.1f, second->GetStartU(), second->GetEndU());
    // The distance follows from both edge lengths, the second counted half: lengths 40 and 30 give
    // (15 + 40) * 0.2 = 11. The extension acts on the copy alone.
    twin.extend(*copy, ExtensionDistance(l0, l1));
    // The source is checked after the copy was extended, so data shared between the two would show
    // up here as a changed digest.
    VUZ::CheckTestResult(surface.Get(), refs::kExtrapolateUntouched, twin.test, twin.file, firstLine);
    VUZ::CheckTestResult(copy.Get(), twin.extendedReference, twin.test, twin.file, secondLine);
    second.DeleteEntity();
    first.DeleteEntity();
}

void MergePatches(const sMergePatches& patches, const char* reference, const char* test, const char* file, int line)
{
    VUZ::CZPK_Array<CPoint3f> P(4);
    // The first patch's corners go through the library's array and the second's are read straight
    // from the struct, which has to outlive the call.
    for (int i = 0; i < 4; ++i)
        P[i] = patches.p[i];
    const CPoint3f* const Q = patches.q;
    ModelEntity<CNURBS_Surface> first;
    ModelEntity<CNURBS_Surface> second;
    first->SetName("Surface1");
    second->SetName("Surface2");
    first->Create.FromFourPoints(P[0], P[1], P[2], P[3], 8, 3, true);
    second->Create.FromFourPoints(Q[0], Q[1], Q[2], Q[3], 8, 3, true);
    ModelEntity<CNURBS_Surface> merged;
    // Exactly one of the two SetName calls runs, before or after the merge, as the caller chose.
    // The digest is taken after either, so the order of naming and merging is part of what the
    // test covers.
    if (patches.nameFirst)
        merged->SetName("MergedSurface");
    merged->Merge.Basic(*first, *second);
    if (!patches.nameFirst)
        merged->SetName("MergedSurface");
    VUZ::CheckTestResult(merged.Get(), reference, test, file, line);
}

} // namespace nurbs_surface_test
