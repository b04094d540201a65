/*
 * Checks edits to the boundaries between units of a full wax-up against the wax-up's outline, and
 * unlocks a unit once its boundary planes move. SetOutlinePoints copies the points and builds the
 * polygon, which both breach checks then query in XY; until a polygon is built, no outline
 * crossing is found. The breach checks write their verdict through edit.Status and leave the
 * stored records alone, while UpdateUnitLock reads the tooth's partition record and changes its
 * lock. CreatePartitionSet makes the set, and its constructor hands it to the wax-up as the last
 * step.
 */
#include "ZerevaRovo/PartitionSet.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "ZerevaRovo/DentalCore.h"
#include "ZerevaRovo/MetaData.h"
#include "ZerevaRovo/WaxupSegmentation.h"
#include "outside/design_element_model/CXception.h"
#include "outside/design_element_model/Framework.h"

#include <algorithm>
#include <cmath>

namespace RuraraZuvoda::Dovezuze {

using Framework::CXception;
using Framework::eMetaDataType;
using Framework::eXception;
using VUZ::CPoint3f;

namespace {

constexpr float kParallel = 0.0001f;
constexpr float kPlaneTolerance = 0.01f;
constexpr int32_t kMinEdges = 30;

CPoint3f Flat(const CPoint3f& p) { return CPoint3f(p.x, p.y, 0.0f); }

// Compares number by number, not as geometry: the same plane given by another of its points, or
// with its normal flipped, counts as different. Point.x of 5.000 against 5.009 still matches,
// 5.000 against 5.020 does not.
bool SamePlane(const PartitionPlane& a, const PartitionPlane& b)
{
    const auto near = [](float x, float y) { return std::fabs(x - y) < kPlaneTolerance; };
    return near(a.Point.x, b.Point.x) && near(a.Point.y, b.Point.y) && near(a.Point.z, b.Point.z) &&
           near(a.Normal.x, b.Normal.x) && near(a.Normal.y, b.Normal.y) && near(a.Normal.z, b.Normal.z);
}

// The pontic or coping of the tooth of that number; its main mesh stands for the unit.
Framework::IElement* UnitElement(int32_t toothNumber)
{
    Framework::IDentalFramework* framework = Framework::IDentalFramework::GetFramework();
    CXception::NullPtrCheckException(framework);
    Framework::ITooth* tooth = framework->GetTooth(toothNumber);
    CXception::NullPtrCheckException(tooth);
    Framework::IElement* unit = nullptr;
    if (tooth->IsRidgePonticTooth())
        unit = tooth->GetPontic();
    else if (tooth->IsPrepCopingTooth())
        unit = tooth->GetCoping();
    CXception::NullPtrCheckException(unit);
    const int32_t kind = unit->GetElementType().ToInt();
    if (kind != Framework::eWaxPonticOnRidge && kind != Framework::eWaxCopingOnPrep)
        throw CXception(eXception::eInvalidOperation);
    return unit;
}

// The mesh returned is not the one on the unit element itself. A pontic is measured by its
// partition element and a coping by its tooth's base preparation, and a missing link on either way
// throws, so callers may use the result unchecked.
VUZ::CTriangulation* UnitMesh(int32_t toothNumber)
{
    Framework::IElement* unit = UnitElement(toothNumber);
    Framework::IElement* holder = nullptr;
    if (auto* pontic = dynamic_cast<Framework::IPontic*>(unit)) {
        holder = pontic->GetPartitionElement();
    } else {
        Framework::ITooth* tooth = unit->GetTooth();
        CXception::NullPtrCheckException(tooth);
        holder = tooth->GetBasePreparation();
    }
    CXception::NullPtrCheckException(holder);
    VUZ::CTriangulation* mesh = GetMainMesh(holder);
    CXception::NullPtrCheckException(mesh);
    return mesh;
}

} // namespace

// ---- the outline polygon ----

bool COutlinePolygon::Build(const CPoint3f* points, int32_t count, int32_t step)
{
    // Clearing first means a refused call leaves an empty polygon, not the former one. With step
    // 2, 59 points are refused and 60 give exactly 30 edges.
    Clear();
    if (!points || step < 1 || count < kMinEdges * step)
        return false;
    const int32_t k = count / step;
    Edges = new sOutlineEdge[static_cast<std::size_t>(k)];
    BoxMin = BoxMax = points[0];
    for (int32_t i = 0; i < k; ++i) {
        const CPoint3f& p = points[static_cast<std::size_t>(i) * static_cast<std::size_t>(step)];
        Edges[i].Start = p;
        BoxMin = CPoint3f(std::min(BoxMin.x, p.x), std::min(BoxMin.y, p.y), std::min(BoxMin.z, p.z));
        BoxMax = CPoint3f(std::max(BoxMax.x, p.x), std::max(BoxMax.y, p.y), std::max(BoxMax.z, p.z));
    }
    // A second pass is needed because each segment box reads the start of the following edge. The
    // modulo closes the ring: of 30 edges, edge 29 leads back to edge 0. Next points into this
    // same array, so the edges live and die together.
    for (int32_t i = 0; i < k; ++i) {
        sOutlineEdge& e = Edges[i];
        e.Next = &Edges[(i + 1) % k];
        const CPoint3f& a = e.Start;
        const CPoint3f& b = e.Next->Start;
        e.SegMin = CPoint3f(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
        e.SegMax = CPoint3f(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
    }
    NumEdges = k;
    const CPoint3f diagonal = BoxMax - BoxMin;
    // No square root is taken: this is the squared diagonal, which Contains uses as the length of
    // its ray. A box of 30 by 40 by 0 gives 2500.
    Extent = diagonal.x * diagonal.x + diagonal.y * diagonal.y + diagonal.z * diagonal.z;
    return k > 0;
}

void COutlinePolygon::Clear()
{
    delete[] Edges;
    Edges = nullptr;
    NumEdges = 0;
    BoxMin = BoxMax = CPoint3f(0.0f, 0.0f, 0.0f);
    Extent = 0.0f;
}

bool COutlinePolygon::Intersects(const CPoint3f& s, const CPoint3f& e, const CPoint3f& a, const CPoint3f& b)
{
    // Solves s + u(e - s) = a + v(b - a) in x and y. For s (0,0), e (4,0), a (1,-1), b (1,3), den
    // is 16 and both u and v are 0.25, so they meet at (1,0). The ends 0 and 1 count as meeting.
    const float den = (e.x - s.x) * (b.y - a.y) - (e.y - s.y) * (b.x - a.x);
    if (den > -kParallel && den < kParallel)
        return false;
    const float u = ((s.y - a.y) * (b.x - a.x) - (s.x - a.x) * (b.y - a.y)) / den;
    const float v = ((s.y - a.y) * (e.x - s.x) - (s.x - a.x) * (e.y - s.y)) / den;
    return u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f;
}

bool COutlinePolygon::InBox(const CPoint3f& p) const
{
    return BoxMin.x < p.x && p.x < BoxMax.x && BoxMin.y < p.y && p.y < BoxMax.y;
}

int32_t COutlinePolygon::CountCrossings(const CPoint3f& a, const CPoint3f& b) const
{
    if (NumEdges == 0 || (!InBox(a) && !InBox(b)))
        return 0;
    const float lowX = std::min(a.x, b.x), highX = std::max(a.x, b.x);
    const float lowY = std::min(a.y, b.y), highY = std::max(a.y, b.y);
    int32_t n = 0;
    for (int32_t i = 0; i < NumEdges; ++i) {
        const sOutlineEdge& e = Edges[i];
        // Boxes apart: the segments cannot meet.
        if (e.SegMax.x < lowX || e.SegMin.x > highX || e.SegMax.y < lowY || e.SegMin.y > highY)
            continue;
        if (Intersects(e.Start, e.Next->Start, a, b))
            ++n;
    }
    return n;
}

bool COutlinePolygon::Crosses(const CPoint3f& a, const CPoint3f& b) const { return CountCrossings(a, b) > 0; }

bool COutlinePolygon::Contains(const CPoint3f& p) const
{
    if (NumEdges <= kMinEdges)
        return false;
    return CountCrossings(p, p + CPoint3f(Extent, 0.0f, 0.0f)) % 2 == 1;
}

// ---- the set ----

CPartitionSet::CPartitionSet(Framework::IFullWaxup* parent) : Framework::IPartitionSet(parent)
{
    CXception::NullPtrCheckException(parent);
    Framework::IDentalFramework* framework = Framework::IDentalFramework::GetFramework();
    CXception::NullPtrCheckException(framework);
    const char* folder = framework->GetWorkingDirectory();
    if (folder && folder[0] != '\0') {
        const std::string path = JoinCasePath(folder, "PartitionSet.asd");
        // The size leaves out the terminating null, so a path of kMaxPath characters is already
        // refused. Throwing here happens before the wax-up knows this set, which leaves the one it
        // held in place.
        CXception::ThrowInvalidSituation(path.size() >= static_cast<std::size_t>(CXception::kMaxPath));
        SetFilePath(path.c_str());
    }
    MinGapWidth = 0.1f;
    MaxGapWidth = 1.5f;
    // Last: nothing above may throw once the wax-up holds the set.
    parent->SetPartitionSet(this);
}

CPartitionSet::~CPartitionSet() { delete[] OutlinePts.data; }

bool CPartitionSet::SetOutlinePoints(Framework::PointArray<CPoint3f> points)
{
    const int32_t count = points.data && points.count > 0 ? points.count : 0;
    auto* copy = count > 0 ? new CPoint3f[static_cast<std::size_t>(count)] : nullptr;
    // Copied before the old array is freed, so the set can be given the very array that
    // GetOutlinePoints returned. A null or empty input ends as a null array with count 0.
    std::copy(points.data, points.data + count, copy);
    delete[] OutlinePts.data;
    OutlinePts.data = copy;
    OutlinePts.count = count;
    // Too few points leave no polygon rather than one of earlier points.
    return Outline.Build(OutlinePts.data, OutlinePts.count, 2);
}

// True means breached here, while CheckBoundaryEditBreach answers true for an allowed edit. Kind
// is written on a breach only, so Breached has to be read first. With another edit kind, or an
// outline of 30 edges or fewer, Breached ends as 0.
bool CPartitionSet::CheckPointEditBreach(Framework::sPartitionEdit edit)
{
    CXception::NullPtrCheckException(edit.Status);
    bool r = false;
    if (Outline.GetNumEdges() > kMinEdges && edit.EditKind == 5) {
        CXception::NullPtrCheckException(edit.Points);
        const auto at = [&edit](int i) {
            return CPoint3f(edit.Points[3 * i], edit.Points[3 * i + 1], edit.Points[3 * i + 2]);
        };
        r = Outline.Crosses(at(1), at(0));
        if (r) {
            edit.Status->Kind = 0;
        } else {
            VUZ::CPoint2f x;
            // Two segments that meet are no breach by themselves; their meeting point must also
            // lie inside the outline. It is given z 0 because Contains works on x and y.
            if (VUZ::CIntersect::LineSegToLineSeg2D(VUZ::CPoint2f(at(1)), VUZ::CPoint2f(at(2)), VUZ::CPoint2f(at(3)),
                                                    VUZ::CPoint2f(at(4)), &x)) {
                r = Outline.Contains(CPoint3f(x.get_u(), x.get_v(), 0.0f));
                if (r)
                    edit.Status->Kind = 2;
            }
        }
    }
    edit.Status->Breached = r ? 1 : 0;
    return r;
}

bool CPartitionSet::CheckBoundaryEditBreach(Framework::sPartitionEdit edit)
{
    CXception::NullPtrCheckException(edit.Status);
    edit.Status->Breached = 0;
    // False has two meanings in this method: another edit kind returns it with Breached 0, a
    // refusal returns it with Breached 1. A caller needs the status to tell them apart.
    if (edit.EditKind != 6)
        return false;
    CXception::NullPtrCheckException(edit.Points);
    CPoint3f p[6];
    for (int i = 0; i < 6; ++i)
        p[i] = CPoint3f(edit.Points[3 * i], edit.Points[3 * i + 1], edit.Points[3 * i + 2]);
    const auto refuse = [&edit](int32_t kind) {
        edit.Status->Breached = 1;
        edit.Status->Kind = kind;
        return false;
    };
    using VUZ::CDistance;
    // The gap is the smallest of the four distances from an end of one side to the other side.
    // With the default limits, one end at 0.05 refuses the edit however wide the rest is, and a
    // gap that starts at 1.4 and opens further still passes the upper limit.
    const double w = std::min(
        {CDistance::PointToLineSeg(p[5], p[2], p[3], nullptr), CDistance::PointToLineSeg(p[4], p[2], p[3], nullptr),
         CDistance::PointToLineSeg(p[2], p[5], p[4], nullptr), CDistance::PointToLineSeg(p[3], p[5], p[4], nullptr)});
    if (w < MinGapWidth || w > MaxGapWidth)
        return refuse(2);

    const CPoint3f c = UnitMesh(edit.ToothNumber)->GetCenMass();
    const double dA = CDistance::PointToLineSeg(c, p[2], p[3], nullptr);
    const double dB = CDistance::PointToLineSeg(c, p[5], p[4], nullptr);
    // Across each side in the plane, (side) x (0, 0, 1), in double.
    const auto side = [&c](const CPoint3f& from, const CPoint3f& to) {
        const double dx = static_cast<double>(from.x) - to.x, dy = static_cast<double>(from.y) - to.y;
        const double len = std::sqrt(dx * dx + dy * dy);
        if (len == 0.0)
            return 0.0;
        return ((static_cast<double>(c.x) - to.x) * dy - (static_cast<double>(c.y) - to.y) * dx) / len;
    };
    const double sA = side(p[2], p[3]);
    const double sB = side(p[4], p[5]);
    // The centre must be no farther from P2-P3 than from P5-P4, and both signed distances must
    // share a sign. A centre exactly on either line has no sign and is refused.
    if (dB < dA || !((sA < 0.0 && sB < 0.0) || (sA > 0.0 && sB > 0.0)))
        return refuse(2);

    for (int i = 0; i < 4; ++i)
        p[i] = Flat(p[i]);
    if (Outline.Crosses(p[0], p[2]))
        return refuse(0);
    if (Outline.Crosses(p[1], p[3]))
        return refuse(1);
    return true;
}

void CPartitionSet::UpdateUnitLock(int32_t toothNumber, Framework::PointArray<CPoint3f>* points)
{
    CXception::NullPtrCheckException(points);
    CXception::ThrowInvalidSituation(toothNumber <= 0 || points->count != 4 || !points->data);
    Framework::ITooth* tooth = UnitElement(toothNumber)->GetTooth();
    CXception::NullPtrCheckException(tooth);
    Framework::IMetaData* data = tooth->GetMetaData(eMetaDataType::ePartitionSetData);
    CXception::ThrowInvalidSituation(data == nullptr);
    auto* record = dynamic_cast<IPartSetMetaData*>(data);
    CXception::NullPtrCheckException(record);

    PartitionPlane storedA, storedB;
    record->GetPartitionPlanes(&storedA, &storedB);
    PointArray<CPoint3f> copy;
    copy.count = 4;
    copy.data = new CPoint3f[4];
    std::copy(points->data, points->data + 4, copy.data);
    // A temporary record works out the planes of the given points, so they come from the record's
    // own derivation and not from a second formula here. The stored planes are only read; this
    // method changes nothing but the lock.
    CPartSetMetaData given(copy, false);
    PartitionPlane newA, newB;
    given.GetPartitionPlanes(&newA, &newB);

    // Both comparisons are made while the list is built, before the first observer runs, so
    // nothing an observer does can change the second answer.
    for (const bool moved : {!SamePlane(storedA, newA), !SamePlane(storedB, newB)}) {
        if (!moved)
            continue;
        record->SetLocked(false);
        // The record is unlocked before anyone is told, so an observer that looks at the lock
        // finds it already open. The number of observers is read again on each turn.
        for (int32_t i = 0; i < tooth->GetNumOfObservers(); ++i) {
            auto* observer = dynamic_cast<Framework::IToothObserver*>(tooth->GetObserverAt(i));
            CXception::NullPtrCheckException(observer);
            observer->OnPartitionSetUnLocked(toothNumber);
        }
    }
}

bool CreatePartitionSet(Framework::IElement* fullWaxup)
{
    CXception::NullPtrCheckException(fullWaxup);
    auto* waxup = dynamic_cast<Framework::IFullWaxup*>(fullWaxup);
    CXception::NullPtrCheckException(waxup);
    // The new set takes the old one's place first; the wax-up frees the old one as it does.
    auto* set = new CPartitionSet(waxup);
    return waxup->GetPartitionSet() == set;
}

// The namespace qualifier is needed: without it the name would find this member itself and the
// call would never end.
bool CDentalCore::CreatePartitionSet(IElement* fullWaxup) { return Dovezuze::CreatePartitionSet(fullWaxup); }

} // namespace RuraraZuvoda::Dovezuze
