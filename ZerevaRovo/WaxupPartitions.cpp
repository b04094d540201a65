// The partition of a full wax-up into its units: the outline from above, one boundary between each
// pair of neighbouring units (placed by the kinds of the two units), and for every unit the four
// corners where its two end lines meet its two side lines, attached to its tooth as a locked
// partition record.
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "ZerevaRovo/DentalCore.h"
#include "ZerevaRovo/ElementFiles.h"
#include "ZerevaRovo/MetaData.h"
#include "ZerevaRovo/PartitionSet.h"
#include "ZerevaRovo/WaxupSegmentation.h"
#include "outside/design_element_model/CXception.h"

#include <cmath>
#include <memory>
#include <vector>

namespace RuraraZuvoda::Dovezuze {

using Framework::CXception;
using Framework::eXception;
using Framework::ITooth;
using VUZ::CPoint3f;
using VUZ::CPointSet;

namespace {

// Serves two purposes: the distance added beyond a unit's extreme point, and the distance from a
// boundary plane within which outline points are gathered.
constexpr float kReach = 0.4f;
// How far an end line is moved from a cut into its unit. Both neighbours do this, so a cut at x =
// 10 gives end lines at about 9.9 and 10.1; the outer ends of the row are not moved.
constexpr float kInset = 0.1f;

// The two outline ends of one cut. For units running along +X, W is the end towards -Y and P the
// end towards +Y, so W - P points along -Y.
struct Boundary {
    CPoint3f W, P;
};

CPoint3f Up() { return CPoint3f::PosZ(); }
CPoint3f Cross(const CPoint3f& a, const CPoint3f& b) { return VUZ::CVectorOps::Cross(a, b); }
// Puts a point at the height of the top plane. Differences of such points are horizontal, which
// the cross products with Up() rely on to give horizontal directions.
CPoint3f OnTop(CPoint3f p, float top)
{
    p.z = top;
    return p;
}

// The margin line of a prep-coping tooth, else its pontic.
Framework::IElement* ReferenceElement(const ITooth& tooth)
{
    Framework::IElement* e = nullptr;
    if (tooth.IsPrepCopingTooth())
        e = tooth.GetMarginLine();
    else
        e = tooth.GetPontic();
    CXception::NullPtrCheckException(e);
    return e;
}

CPoint3f Farthest(CPointSet& points, const CPoint3f& direction)
{
    return points.Analyse.ComputeFarthestPointAlongDirection(direction);
}

// The unit's point farthest along v (its margin for a coping, its mesh for a pontic), 0.4 further.
CPoint3f GetUnitExtremePoint(const ITooth& tooth, const CPoint3f& v)
{
    CPointSet points(VUZ::kFreeEntity);
    if (tooth.IsPrepCopingTooth()) {
        Framework::IMarginLine* margin = tooth.GetMarginLine();
        CXception::NullPtrCheckException(margin);
        CXception::ThrowInvalidSituation(!margin->IsDefined());
        GetMarginPoints(margin, &points);
    } else if (tooth.IsRidgePonticTooth()) {
        Framework::IPontic* pontic = tooth.GetPontic();
        CXception::NullPtrCheckException(pontic);
        VUZ::CTriangulation* mesh = GetMainMesh(pontic);
        CXception::NullPtrCheckException(mesh);
        mesh->Extract.Vertices(&points);
    } else {
        CXception::ThrowInvalidOperation();
    }
    return Farthest(points, v) + v * kReach;
}

// The plane between a ridge pontic and the unit before it, inside a run of ridge pontics: the
// run's span shared out evenly, turned towards neighbouring copings.
void GetPonticBoundaryPlane(const ITooth& t, float top, CPoint3f* point, CPoint3f* normal)
{
    const ITooth* first = &t;
    int b = 0;
    // Counts the ridge pontics before the tooth in b and, below, those after it in a, so the run
    // has a + b + 1 members. The caller comes here only when the previous tooth is a ridge pontic
    // too, so b is at least 1.
    for (const ITooth* q = t.GetPrevTooth(true); q && q->IsRidgePonticTooth(); q = q->GetPrevTooth(true), ++b)
        first = q;
    const ITooth* last = &t;
    int a = 0;
    for (const ITooth* q = t.GetNextTooth(true); q && q->IsRidgePonticTooth(); q = q->GetNextTooth(true), ++a)
        last = q;
    const auto centre = [top](const Framework::IElement* e) { return OnTop(GetElementCentre(e), top); };
    CXception::NullPtrCheckException(first->GetPontic());
    CXception::NullPtrCheckException(last->GetPontic());
    CXception::NullPtrCheckException(t.GetPontic());
    const CPoint3f m = (centre(last->GetPontic()) - centre(first->GetPontic())).GetNormalised();

    bool formed = false;
    CPoint3f o;
    const ITooth* before = t.GetPrevTooth(true);
    const ITooth* twoBefore = before ? before->GetPrevTooth(true) : nullptr;
    // A coping two places back means that this is the first cut inside the run. The normal is then
    // the sum of the centre distance and the unit vector m, so centres 7 apart weigh seven times
    // as much as the run's own direction.
    if (twoBefore && twoBefore->IsPrepCopingTooth()) {
        const CPoint3f c0 = centre(ReferenceElement(*twoBefore));
        const CPoint3f c1 = centre(ReferenceElement(*before));
        o = (c1 - c0 + m).GetNormalised();
        formed = true;
    }
    const ITooth* after = t.GetNextTooth(true);
    if (after && after->IsPrepCopingTooth()) {
        const CPoint3f h0 = centre(t.GetPontic());
        const CPoint3f h1 = centre(ReferenceElement(*after));
        // When a coping follows as well, the normal already turned above takes the place of m, so
        // in a run of two pontics both copings influence the one cut.
        o = (h1 - h0 + (formed ? o : m)).GetNormalised();
        formed = true;
    }

    // The span reaches from 0.4 before the first pontic to 0.4 behind the last. If it runs from x
    // = 0 to 18 for three pontics, step is 6; the cut before the second (b = 1) lies at x = 6 and
    // the one before the third at x = 12.
    const CPoint3f e1 = OnTop(GetUnitExtremePoint(*first, m * -1.0f), top);
    const CPoint3f e2 = OnTop(GetUnitExtremePoint(*last, m), top);
    const double mm = VUZ::CVectorOps::Dot(m, m);
    const double length = mm > 0.0 ? std::fabs(VUZ::CVectorOps::Dot(e1 - e2, m) / mm) : 0.0;
    const double step = length / (a + b + 1);
    const CPoint3f start = e1 + m * static_cast<float>(step * b);

    const CPoint3f d = Cross(m, Up()).GetNormalised();
    CPointSet vertices(VUZ::kFreeEntity);
    VUZ::CTriangulation* mesh = GetMainMesh(t.GetPontic());
    CXception::NullPtrCheckException(mesh);
    mesh->Extract.Vertices(&vertices);
    // The middle of the pontic's width. The start point is shifted along d alone, so its place
    // along the run stays the same. This matters for a turned normal, because the plane pivots
    // about this point.
    const CPoint3f j = (Farthest(vertices, d) + Farthest(vertices, d * -1.0f)) * 0.5f;
    *point = start - d * static_cast<float>(VUZ::CVectorOps::Dot(start - j, d));
    *normal = formed ? o : m;
}

// One boundary per tooth that has a previous tooth: the outline's two ends near the plane between
// the two units, on the top plane.
std::vector<Boundary> BuildUnitBoundaries(CPointSet& outline, float top)
{
    Framework::IDentalFramework* framework = Framework::IDentalFramework::GetFramework();
    CXception::NullPtrCheckException(framework);
    std::vector<Boundary> out;
    // The first tooth has no previous one and adds no boundary, so entry i of the result separates
    // units i and i + 1.
    for (ITooth* t = framework->GetFirstTooth(); t; t = t->GetNextTooth(true)) {
        const ITooth* p = t->GetPrevTooth(true);
        if (!p)
            continue;
        const CPoint3f cp = OnTop(GetElementCentre(ReferenceElement(*p)), top);
        const CPoint3f ct = OnTop(GetElementCentre(ReferenceElement(*t)), top);
        const CPoint3f dir = (ct - cp).GetNormalised();
        const CPoint3f ep = OnTop(GetUnitExtremePoint(*p, dir), top);
        const CPoint3f et = OnTop(GetUnitExtremePoint(*t, dir * -1.0f), top);
        CPoint3f m(0.0f, 0.0f, 0.0f), normal = dir;
        const bool copingP = p->IsPrepCopingTooth(), copingT = t->IsPrepCopingTooth();
        const bool ponticP = p->IsRidgePonticTooth(), ponticT = t->IsRidgePonticTooth();
        // Two copings are cut halfway: margins ending at x = 4 and starting at x = 6 give 4.4 and
        // 5.6, so the cut is at 5. Between a coping and a pontic the cut stays 0.4 from the
        // coping's margin. The zero start value is never used, since GetUnitExtremePoint has
        // already thrown for other kinds.
        if (copingP && copingT)
            m = (ep + et) * 0.5f;
        else if (ponticP && ponticT)
            GetPonticBoundaryPlane(*t, top, &m, &normal);
        else if (copingP && ponticT)
            m = ep;
        else if (ponticP && copingT)
            m = et;
        const CPoint3f across = Cross(Up(), normal);
        CPointSet near(VUZ::kFreeEntity);
        outline.Extract.PointsOnPlane(VUZ::CPlane3f(m, normal), kReach, &near);
        out.push_back({OnTop(Farthest(near, across * -1.0f), top), OnTop(Farthest(near, across), top)});
    }
    return out;
}

// The corner where the end line through e (along its direction) meets the side line through s.
CPoint3f Corner(const CPoint3f& e, const CPoint3f& endDir, const CPoint3f& s, const CPoint3f& sideDir)
{
    CPoint3f onEnd = e, onSide = s;
    VUZ::CDistance::LineToLine(e, endDir, s, sideDir, &onEnd, &onSide);
    return onEnd;
}

} // namespace

bool CDentalCore::ComputeWaxupPartitions(IElement* fullWaxup)
{
    CXception::NullPtrCheckException(fullWaxup);
    auto* waxup = dynamic_cast<Framework::IFullWaxup*>(fullWaxup);
    CXception::NullPtrCheckException(waxup);
    CXception::NullPtrCheckException(dynamic_cast<CDentalCore*>(IDentalCore::GetDentalCore()));
    Framework::IDentalFramework* framework = Framework::IDentalFramework::GetFramework();
    CXception::NullPtrCheckException(framework);
    const int32_t u = framework->GetNumOfUnits();
    CXception::ThrowInvalidSituation(u < 1);

    VUZ::CTriangulation* mesh = GetMainMesh(waxup);
    CXception::NullPtrCheckException(mesh);
    const CPoint3f max = mesh->GetMax();
    std::vector<CPoint3f> centres = ComputeUnitCentres();
    for (CPoint3f& c : centres)
        c.z = max.z;

    std::unique_ptr<CPointSet> outline = ComputeWaxupOutline(0.2f);
    CXception::NullPtrCheckException(outline.get());
    std::vector<Boundary> boundaries = BuildUnitBoundaries(*outline, max.z);
    // The loop below reads boundaries up to index u - 2, and its first pass reads entry 0 even
    // when u is 1. A row with a single tooth therefore throws.
    CXception::ThrowInvalidSituation(boundaries.empty() || static_cast<int32_t>(boundaries.size()) < u - 1);
    Framework::IPartitionSet* set = waxup->GetPartitionSetUnit();
    CXception::NullPtrCheckException(set);

    std::vector<CPoint3f> d, n, m;
    for (const Boundary& k : boundaries) {
        d.push_back(k.W - k.P);
        // Points back towards the earlier units: for a row along +X, d is along -Y and its cross
        // product with Up() is along -X. The signs in the corner searches below depend on this.
        n.push_back(Cross(d.back(), Up()));
        m.push_back((k.W + k.P) * 0.5f);
    }
    std::vector<std::unique_ptr<CPartSetMetaData>> records;
    VUZ::Working<CPointSet> remaining;
    // The cutting works on a copy because the whole outline is still needed at the end for the
    // partition set.
    remaining->Copy(*outline);
    ITooth* tooth = framework->GetFirstTooth();
    std::vector<ITooth*> teeth;
    for (int32_t i = 0; i < u; ++i, tooth = tooth->GetNextTooth(true)) {
        CXception::NullPtrCheckException(tooth);
        teeth.push_back(tooth);
        VUZ::Working<CPointSet> unitPart;
        if (i < u - 1) {
            VUZ::Working<CPointSet> rest;
            // Cuts unit i off at its boundary and leaves the rest for the next pass. The passes
            // must follow the order of the teeth, since each cut assumes that the earlier units
            // are already gone.
            remaining->Segment.ByClipping(1, m[i], n[i], d[i], 0.0f, unitPart.Get(), rest.Get(), nullptr);
            remaining = std::move(rest);
        } else {
            // The last unit has no boundary after it and takes all that remains.
            unitPart = std::move(remaining);
            remaining = VUZ::Working<CPointSet>();
        }
        CPointSet& U = *unitPart;
        CPoint3f a1, a2, a3, a4, side, end3, end4;
        if (i == 0) {
            // In each branch a4 lies at the end towards the previous unit, a3 at the end towards
            // the next, and a1 and a2 on the two sides. The first unit has one boundary, whose
            // direction serves for both of its end lines.
            const CPoint3f nh = n[0].GetNormalised();
            a1 = Farthest(U, d[0] * -1.0f);
            a2 = Farthest(U, d[0]);
            a3 = Farthest(U, n[0] * -1.0f) + nh * kInset;
            a4 = Farthest(U, n[0]);
            side = n[0];
            end3 = end4 = d[0];
        } else if (i < u - 1) {
            // A middle unit lies between two cuts that need not be parallel, so each end line
            // keeps the direction of its own cut, while the side lines run from one cut's midpoint
            // to the other's.
            const CPoint3f prevH = n[i - 1].GetNormalised(), nextH = n[i].GetNormalised();
            a4 = Farthest(U, n[i - 1]) - prevH * kInset;
            a3 = Farthest(U, n[i] * -1.0f) + nextH * kInset;
            side = m[i] - m[i - 1];
            const CPoint3f w = Cross(Up(), side);
            a1 = Farthest(U, w);
            a2 = Farthest(U, w * -1.0f);
            end3 = d[i];
            end4 = d[i - 1];
        } else {
            // The mirror image of the first unit: here the end towards the previous unit is inset
            // and the far end is not. Since i is above 0 in this branch, u is at least 2 and the
            // index u - 2 is valid.
            const CPoint3f& dl = d[static_cast<std::size_t>(u - 2)];
            const CPoint3f& nl = n[static_cast<std::size_t>(u - 2)];
            a1 = Farthest(U, dl * -1.0f);
            a2 = Farthest(U, dl);
            a3 = Farthest(U, nl * -1.0f);
            a4 = Farthest(U, nl) - nl.GetNormalised() * kInset;
            side = nl;
            end3 = end4 = dl;
        }
        PointArray<CPoint3f> q;
        q.count = 4;
        q.data = new CPoint3f[4];
        // The corners go round the unit: previous end and next end on the a1 side, then next end
        // and previous end on the a2 side. Seen from above this is clockwise.
        q.data[0] = Corner(a4, end4, a1, side);
        q.data[1] = Corner(a3, end3, a1, side);
        q.data[2] = Corner(a3, end3, a2, side);
        q.data[3] = Corner(a4, end4, a2, side);
        records.push_back(std::make_unique<CPartSetMetaData>(q, false));
    }

    // Every unit's record is ready before the wax-up or a tooth changes.
    waxup->SetUnitCentres(static_cast<int32_t>(centres.size()), centres.data());
    PointArray<CPoint3f> outlinePoints;
    const VUZ::CPointSet_Section* head = outline->GetHead();
    std::vector<CPoint3f> flat;
    for (int i = 0; head && i < head->GetNumPts(); ++i)
        flat.push_back(head->get_Pts(i));
    outlinePoints.count = static_cast<int32_t>(flat.size());
    outlinePoints.data = flat.data();
    set->SetOutlinePoints(outlinePoints);
    // Records and teeth were filled in the same passes, so equal indices belong together. Each
    // record is locked before release() hands it to its tooth.
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i]->SetLocked(true);
        teeth[i]->AttachMetaData(records[i].release());
    }
    return true;
}

} // namespace RuraraZuvoda::Dovezuze
