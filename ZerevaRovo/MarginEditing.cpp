/*
 * Finds, moves, smooths and checks the margin of a preparation, which is kept in two forms: a
 * point index in each section and a closed loop of points in the margin line's record. An edit
 * typically changes a section's MarginIndex, lets CMarginSync::LimitAndStore bring it into range
 * and write the matching point, and finishes by repeating the first point at the end of the loop.
 * The sync also holds the margin against its counterpart on the same tooth, so that a margin over
 * a base stays up and a wax margin follows its base. Detection fills a fresh array and attaches it
 * as the record; the later edits write into the record's array in place and fail when there is
 * none.
 */
#include "ZerevaRovo/MarginEditing.h"

#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "ZerevaRovo/DentalCore.h"
#include "ZerevaRovo/MetaData.h"
#include "outside/design_element_model/CXception.h"
#include "outside/design_element_model/Framework.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace RuraraZuvoda::Dovezuze {

using Framework::CXception;
using Framework::eMetaDataType;
using Framework::eXception;
using Framework::PointArray;
using VUZ::CPoint3f;

namespace {

constexpr double kPi = 3.14159265358979323846;

ISharedMargin* MarginRecord(Framework::IMarginLine& margin)
{
    auto* record = dynamic_cast<ISharedMargin*>(margin.GetMetaData(eMetaDataType::ePointFlagData));
    CXception::NullPtrCheckException(record);
    return record;
}

// The result is an index into the section's points. It needs the section's prepared search;
// ClosestInSection below gets by with the points alone, at the cost of a full pass.
int32_t Closest(CSectionSet& set, int32_t section, const CPoint3f& p)
{
    const VUZ::CClosestPointVector* search = set.GetSectionSearch(section);
    CXception::NullPtrCheckException(search);
    return search->FindClosestQuick(p, nullptr);
}

// Squared distances order the points just as distances do, without the root. Among equally near
// points the lowest index wins, and an empty section gives 0.
int32_t ClosestInSection(const sHalfSection& s, const CPoint3f& p)
{
    int32_t best = 0;
    float bestDist = 1e30f;
    for (int32_t i = 0; i < s.NumPts; ++i) {
        const float d = Dovezuze::PointDistanceSquared(s.Pts[i], p);
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return best;
}

// A new array of n + 1 points, held until a margin record takes it.
struct NewMargin {
    // The extra slot is for the first point repeated at the end: 8 sections need 9 points.
    explicit NewMargin(int32_t n) : points(new CPoint3f[static_cast<std::size_t>(n) + 1]), count(n + 1) {}
    PointArray<CPoint3f> View() const { return {count, points.get()}; }
    // Gives up ownership but not the address: a view taken earlier still points at the same array,
    // which then lives as long as its new owner keeps it.
    PointArray<CPoint3f> Release() { return {count, points.release()}; }
    std::unique_ptr<CPoint3f[]> points;
    int32_t count;
};

} // namespace

// ---- searches ----

int32_t FindMarginBySlope(const sHalfSection& s, const CPoint3f& p, int32_t maxSteps, double threshold)
{
    CXception::NullPtrCheckException(s.Pts);
    // Starts at the point nearest to p and walks along the section until the slope crosses the
    // threshold, then picks the sharpest bend around that place. Every way of failing returns the
    // starting index, so the caller gets an index in any case.
    const int32_t k = ClosestInSection(s, p);
    // The slope at r reads r - 5 and r + 5, so both must exist: in a section of 100 points r may
    // run from 5 to 94.
    const auto inside = [&](int32_t r) { return r >= 5 && r <= s.NumPts - 6; };
    const auto slope = [&](int32_t r) {
        return VUZ::CAngle::FromThreePoints(s.Pts[r - 5], s.Pts[r + 5], s.Pts[r + 5] + CPoint3f(0.0f, 0.0f, 1.0f));
    };
    if (!inside(k))
        return k;
    // The walk goes towards the side where the crossing is expected: to lower indices when the
    // starting slope is under the threshold, otherwise to higher ones. The test in the loop is
    // reversed to match.
    const bool up = threshold > slope(k);
    int32_t r = k;
    bool found = false;
    for (int32_t step = 0; step < maxSteps && !found; ++step) {
        r += up ? -1 : 1;
        if (!inside(r))
            return k;
        found = up ? slope(r) > threshold : slope(r) < threshold;
    }
    if (!found)
        return k;
    // The bend is the point farthest from the chord between the window's ends; for r = 40 the
    // points 35 to 45 are compared with the line from 35 to 45. If all lie on the chord, the
    // starting index stays.
    int32_t best = k;
    double bestDist = 0.0;
    for (int32_t i = r - 5; i <= r + 5; ++i) {
        const double d = VUZ::CDistance::PointToLineSeg(s.Pts[i], s.Pts[r - 5], s.Pts[r + 5], nullptr);
        if (d > bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return best;
}

// Looks for a peak of the section as seen along a direction leaning outwards from the centre. The
// nearest point is returned if it is a peak itself; otherwise both sides are searched for up to
// maxSteps points, and the higher of two peaks wins.
int32_t FindMarginByTilt(const sHalfSection& s, const CPoint3f& centre, const CPoint3f& p, int32_t maxSteps, float tilt)
{
    CXception::NullPtrCheckException(s.Pts);
    const int32_t k = ClosestInSection(s, p);
    if (k < 1 || k > s.NumPts - 2)
        return k;
    const float e = 1e-5f;
    // Runs at most twice: a pass without a peak sets the tilt to 90, and a pass at 90 always
    // returns.
    for (;;) {
        const CPoint3f P = s.Pts[k];
        // The angle of the point around the vertical axis through the centre; it makes the
        // direction below lean outwards on whichever side the section lies.
        const double phi = VUZ::CAngle::FromReference(
            CPoint3f(P.get_x() - centre.get_x(), P.get_y() - centre.get_y(), 0.0f), CPoint3f(1.0f, 0.0f, 0.0f),
            CPoint3f(0.0f, 1.0f, 0.0f));
        const double t = tilt / 180.0 * kPi;
        // A tilt of 0 gives straight up and 90 gives level and outwards. With 60 degrees and phi =
        // 0 the direction is about (0.866, 0, 0.5).
        const CPoint3f d(static_cast<float>(std::sin(t) * std::cos(phi)),
                         static_cast<float>(std::sin(t) * std::sin(phi)), static_cast<float>(std::cos(t)));
        const auto height = [&](int32_t i) { return ProjectionParameter(s.Pts[i], P, d); };
        // The two steps k + 1 to k and k to k - 1, each 1 for a rise and -1 for anything else. A
        // rise followed by a fall means k is the peak.
        const int initial[2] = {height(k) > height(k + 1) ? 1 : -1, height(k - 1) > height(k) ? 1 : -1};
        if (initial[0] == 1 && initial[1] == -1)
            return k;

        int32_t peak[2] = {-1, -1};
        float peakHeight[2] = {0.0f, 0.0f};
        for (int side = 0; side < 2; ++side) {
            const int dir = side == 0 ? -1 : 1;
            float last = height(k + dir);
            int32_t candidate = k + dir;
            int pattern[2] = {initial[0], initial[1]};
            if (side == 1) {
                // The other side is walked in the opposite direction, so the steps change both
                // order and sign. For heights 3, 2, 1 at k - 1, k, k + 1 the pair (1, 1) becomes
                // (-1, -1): a descent.
                pattern[0] = -initial[1];
                pattern[1] = -initial[0];
            }
            // Starts at 2 because the step to the direct neighbour is already in the pattern.
            for (int32_t j = 2; j <= maxSteps; ++j) {
                const int32_t q = k + j * dir;
                if (q < 2 || q > s.NumPts - 2)
                    break;
                const float h = height(q);
                if (h > last + e) {
                    pattern[0] = pattern[1], pattern[1] = 1;
                    candidate = q;
                } else if (h < last - e) {
                    pattern[0] = pattern[1], pattern[1] = -1;
                    // A fall right after a rise: the peak is the candidate before this point, and
                    // last is the height there.
                    if (pattern[0] == 1 && pattern[1] == -1) {
                        peak[side] = candidate;
                        peakHeight[side] = last;
                        break;
                    }
                    candidate = q;
                } else if (dir == -1) {
                    // Steps within e count as flat and leave the pattern alone. On a flat top the
                    // candidate moves along only when walking to lower indices, so from either
                    // side the end with the lowest index is chosen.
                    candidate = q;
                }
                last = h;
            }
        }
        if (peak[0] >= 0 && peak[1] >= 0)
            return peakHeight[0] > peakHeight[1] ? peak[0] : peak[1];
        if (peak[0] >= 0 || peak[1] >= 0)
            return peak[0] >= 0 ? peak[0] : peak[1];
        if (tilt == 90.0f)
            return k;
        tilt = 90.0f;
    }
}

// ---- the sync ----

CMarginSync::CMarginSync(CSectionSet& set, PointArray<CPoint3f> margin)
    : SectionSet(&set), NumMarginPts(margin.count), MarginPts(margin.data)
{
    CXception::NullPtrCheckException(MarginPts);
    // Every section writes its own point, and the loop closes on one more.
    CXception::ThrowInvalidSituation(NumMarginPts < set.GetNumSections() + 1);
    Framework::IPreparation* prep = set.GetParent();
    CXception::NullPtrCheckException(prep);
    Framework::IMarginLine* line = prep->GetMarginLine();
    CXception::NullPtrCheckException(line);
    Framework::ITooth* tooth = prep->GetTooth();
    // At most one counterpart is set. A base margin takes the wax margin along with it, while
    // another margin is limited by the base margin; a custom abutment gets no base here because
    // its limit comes from the abutment.
    if (line->IsBasePreparationMargin()) {
        CXception::NullPtrCheckException(tooth);
        if (Framework::IPreparation* wax = tooth->GetWaxPreparation()) {
            Framework::IMarginLine* waxLine = wax->GetMarginLine();
            CXception::NullPtrCheckException(waxLine);
            auto* record = dynamic_cast<ISharedMargin*>(waxLine->GetMetaData(eMetaDataType::ePointFlagData));
            // A wax preparation without a margin record has nothing to keep in step, and a line
            // must not become its own follower.
            if (record && waxLine != line) {
                WaxSet = dynamic_cast<CSectionSet*>(wax->GetSectionSet());
                CXception::NullPtrCheckException(WaxSet);
                const PointArray<CPoint3f> pts = record->GetPoints();
                // The wax points are written by section number, so the array needs a slot for
                // every wax section and the closing one.
                CXception::ThrowInvalidSituation(pts.count < WaxSet->GetNumSections() + 1 || !pts.data);
                NumWaxMarginPts = pts.count;
                WaxMarginPts = pts.data;
            }
        }
    } else if (tooth && !tooth->IsCustomAbutmentTooth()) {
        Framework::IPreparation* base = tooth->GetBasePreparation();
        CXception::NullPtrCheckException(base);
        Framework::IMarginLine* baseLine = base->GetMarginLine();
        CXception::NullPtrCheckException(baseLine);
        // While the base has no margin record of its own, BaseSet stays null and no height limit
        // applies.
        if (dynamic_cast<ISharedMargin*>(baseLine->GetMetaData(eMetaDataType::ePointFlagData))) {
            BaseSet = dynamic_cast<CSectionSet*>(base->GetSectionSet());
            CXception::NullPtrCheckException(BaseSet);
        }
    }
}

bool CMarginSync::IsCustomAbutmentTooth() const
{
    Framework::ITooth* tooth = SectionSet->GetParent()->GetTooth();
    return tooth && tooth->IsCustomAbutmentTooth();
}

// Brings the index into the section, walks it up to the limit height if asked, then keeps it away
// from the section's ends. Lower indices are the way up here.
void CMarginSync::WalkUpAndClamp(sHalfSection& s, float limit, bool walk)
{
    CXception::NullPtrCheckException(s.Pts);
    // An index from outside is brought into the section before anything reads its point.
    s.MarginIndex = std::clamp(s.MarginIndex, 0, s.NumPts - 1);
    if (walk) {
        int32_t top = 0;
        float highest = -1e9f;
        for (int32_t i = 0; i < s.NumPts; ++i)
            if (s.Pts[i].get_z() > highest) {
                highest = s.Pts[i].get_z();
                top = i;
            }
        // Stops at the highest point even when the limit lies above it, because beyond it there is
        // no height to gain. An index already at or past the top does not move.
        while (limit > s.Pts[s.MarginIndex].get_z() && s.MarginIndex > top)
            --s.MarginIndex;
    }
    // Keeps ten points free at either end: with 100 points the index ends in 10 to 89, so 97
    // becomes 89. This comes after the walk and overrules it.
    s.MarginIndex = std::min(std::max(s.MarginIndex, 10), s.NumPts - 11);
    // Short sections cannot keep ten points free: with 5 points the line above gives -6, which
    // becomes 0 here.
    s.MarginIndex = std::clamp(s.MarginIndex, 0, s.NumPts - 1);
}

// Every change of a MarginIndex in an edit should be followed by this call, since it corrects the
// index and writes the point that belongs to it, keeping the two forms of the margin in agreement.
void CMarginSync::LimitAndStore(int32_t i)
{
    const int32_t n = SectionSet->GetNumSections();
    if (i < 0 || i >= n)
        throw CXception(eXception::eInvalidOperation);
    sHalfSection& s = SectionSet->GetSections()[i];
    if (IsCustomAbutmentTooth()) {
        Framework::IMarginLine* line = SectionSet->GetMarginLine();
        CXception::NullPtrCheckException(line);
        float limit = 0.0f;
        // On a custom abutment only a margin that is not the base one has a height to reach: 0.2
        // above the reference point in the abutment's record. The base margin is just kept off the
        // ends.
        const bool walk = !line->IsBasePreparationMargin();
        if (walk) {
            auto* tooth = dynamic_cast<Framework::ITooth*>(line->GetParentSubject());
            CXception::NullPtrCheckException(tooth);
            Framework::ICustomAbutment* abutment = tooth->GetCustomAbutment();
            CXception::NullPtrCheckException(abutment);
            auto* record = dynamic_cast<CMarginLineMetaData*>(abutment->GetMetaData(eMetaDataType::ePointFlagData));
            CXception::NullPtrCheckException(record);
            limit = record->GetReferencePoint().get_z() + 0.2f;
        }
        WalkUpAndClamp(s, limit, walk);
        MarginPts[i] = s.Pts[s.MarginIndex];
        return;
    }
    // The base limit is the height of the base margin in the section of the same number, so the
    // sections of both sets have to correspond by index.
    float limit = 0.0f;
    if (BaseSet)
        limit = BaseSet->GetSection(i)
                    ->Pts[std::clamp(BaseSet->GetSection(i)->MarginIndex, 0, BaseSet->GetSection(i)->NumPts - 1)]
                    .get_z();
    WalkUpAndClamp(s, limit, BaseSet != nullptr);
    MarginPts[i] = s.Pts[s.MarginIndex];
    // Comes last because the point just stored is the limit for the wax margin: moving the base
    // margin up pushes the wax margin up in the same section.
    if (WaxSet) {
        sHalfSection& w = *WaxSet->GetSection(i);
        WalkUpAndClamp(w, MarginPts[i].get_z(), true);
        WaxMarginPts[i] = w.Pts[w.MarginIndex];
    }
}

// Takes the own point nearest to the base margin in each section, climbs until it is no longer
// below the base, then goes a further offset points up. If the nearest is 40 and 38 is the first
// high enough, an offset of 3 gives 35. The loop is left open, so the caller has to close it.
void CMarginSync::CopyFromBase(int32_t offset)
{
    Framework::IMarginLine* line = SectionSet->GetMarginLine();
    if (!BaseSet || !line || line->IsBasePreparationMargin())
        return;
    for (int32_t i = 0; i < SectionSet->GetNumSections(); ++i) {
        const sHalfSection& b = *BaseSet->GetSection(i);
        CXception::NullPtrCheckException(b.Pts);
        const CPoint3f p = b.Pts[std::clamp(b.MarginIndex, 0, b.NumPts - 1)];
        sHalfSection& s = *SectionSet->GetSection(i);
        s.MarginIndex = Closest(*SectionSet, i, p);
        while (s.MarginIndex > 0 && p.get_z() > s.Pts[s.MarginIndex].get_z())
            --s.MarginIndex;
        s.MarginIndex -= offset;
        // Without the walk, as the loop above has already dealt with the height; only the ends of
        // the section are guarded.
        WalkUpAndClamp(s, 0.0f, false);
        MarginPts[i] = s.Pts[s.MarginIndex];
    }
}

// The comparison is strict, so a point level with the base margin does not count as above it.
// Needs a base, or the null check throws.
bool CMarginSync::IsAboveBase(const CPoint3f& p)
{
    CXception::NullPtrCheckException(BaseSet);
    const sHalfSection& b = *BaseSet->GetSection(SectionSet->SectionOfPoint(p));
    CXception::NullPtrCheckException(b.Pts);
    return b.Pts[std::clamp(b.MarginIndex, 0, b.NumPts - 1)].get_z() < p.get_z();
}

// Must run after section 0 has its final point, otherwise the loop ends on the old one.
void CMarginSync::CloseLoop()
{
    MarginPts[NumMarginPts - 1] = MarginPts[0];
    if (WaxMarginPts && NumWaxMarginPts > 0)
        WaxMarginPts[NumWaxMarginPts - 1] = WaxMarginPts[0];
}

// ---- the section set's margin operations ----

namespace {

ISharedMargin* RequiredRecord(CSectionSet& set)
{
    Framework::IMarginLine* line = set.GetMarginLine();
    CXception::NullPtrCheckException(line);
    return MarginRecord(*line);
}

// The sync writes straight into the record's array, so an edit needs no attaching afterwards.
CMarginSync SyncOverRecord(CSectionSet& set) { return CMarginSync(set, RequiredRecord(set)->GetPoints()); }

// Attaches the array as the margin line's record, with the preparation's centre as reference.
bool AttachMargin(CSectionSet& set, NewMargin& margin, const CPoint3f& reference)
{
    Framework::IMarginLine* line = set.GetMarginLine();
    CXception::NullPtrCheckException(line);
    // The array passes from the holder to the record, and the record to the margin line. The line
    // is checked before that, while the holder can still free the array.
    auto record = std::make_unique<CMarginLineMetaData>(margin.Release(), reference);
    return line->AttachMetaData(record.release());
}

VUZ::CTriangulation* ParentMesh(CSectionSet& set)
{
    Framework::IPreparation* prep = set.GetParent();
    CXception::NullPtrCheckException(prep);
    VUZ::CTriangulation* mesh = GetMainMesh(prep);
    CXception::NullPtrCheckException(mesh);
    return mesh;
}

} // namespace

bool CSectionSet::DetectMargin(CPoint3f* seed)
{
    CXception::NullPtrCheckException(seed);
    Framework::IMarginLine* line = GetMarginLine();
    CXception::NullPtrCheckException(line);
    // Detection is for a line without a margin; an existing record is never replaced here.
    if (line->IsSpecificMetadataLoaded(eMetaDataType::ePointFlagData))
        CXception::ThrowInvalidOperation();
    const bool base = line->IsBasePreparationMargin();
    const int32_t n = GetSections() ? NumSections : 0;
    NewMargin margin(n);
    CMarginSync sync(*this, margin.View());
    const int32_t s0 = SectionOfPoint(*seed);
    CPoint3f p = *seed;
    // A seed at or below the base margin cannot start a margin that has to lie above it, so the
    // base margin is taken over instead.
    if (!base && sync.HasBase() && !sync.IsAboveBase(*seed)) {
        sync.CopyFromBase(0);
    } else {
        for (int32_t k = 0; k < n; ++k) {
            // Goes once round from the seed's section: with 8 sections and the seed in 5 the order
            // is 5, 6, 7, 0, 1, 2, 3, 4. Each section starts its search from the point found in
            // the one before.
            const int32_t s = (s0 + k) % n;
            sHalfSection& section = Sections[s];
            // The tilt is given in degrees, the slope threshold in radians: pi times 0.0555 is
            // about 0.1745, or 10 degrees.
            const int32_t idx = base ? FindMarginByTilt(section, Centre, p, 50, 60.0f)
                                     : FindMarginBySlope(section, p, 100, kPi * 0.055555556);
            section.MarginIndex = idx;
            sync.LimitAndStore(s);
            // Uses the index as found, not the one LimitAndStore may have moved, so the limits do
            // not lead the search astray in the next section.
            p = section.Pts[idx];
        }
    }
    sync.CloseLoop();
    // Attached before smoothing, because SmoothMargin works on the line's record and fails without
    // one.
    AttachMargin(*this, margin, ParentMesh(*this)->Extract.CentreOfMass());
    SmoothMargin(2);
    return true;
}

bool CSectionSet::CopyMarginFromBase(Framework::ITooth* tooth)
{
    CXception::NullPtrCheckException(tooth);
    CXception::ThrowInvalidSituation(!tooth->IsValid() || !tooth->CanCopyMarginFromBase());
    NewMargin margin(GetSections() ? NumSections : 0);
    CMarginSync sync(*this, margin.View());
    CXception::ThrowInvalidSituation(!sync.HasBase());
    sync.CopyFromBase(0);
    sync.CloseLoop();
    Framework::IMarginLine* line = GetMarginLine();
    CXception::NullPtrCheckException(line);
    if (line->IsSpecificMetadataLoaded(eMetaDataType::ePointFlagData))
        CXception::ThrowInvalidOperation();
    const bool attached = AttachMargin(*this, margin, ParentMesh(*this)->GetCenMass());
    SmoothMargin(2);
    // Raises the copied margin by 60 points along each section, as far as the ends allow: index
    // 100 becomes 40, while 50 stops at 10. The stronger smoothing afterwards evens out the
    // result.
    MoveMargin(true, 60);
    SmoothMargin(10);
    return attached;
}

bool CSectionSet::SetMarginFromPoints(PointArray<CPoint3f>* points)
{
    CXception::NullPtrCheckException(points);
    CMarginSync sync = SyncOverRecord(*this);
    CXception::ThrowInvalidSituation(points->count > 0 && !points->data);
    const int32_t n = NumSections;
    // The same array the sync writes to, so the end points read below for filling a gap are the
    // ones just stored.
    const PointArray<CPoint3f> record = RequiredRecord(*this)->GetPoints();
    int32_t prev = -1;
    for (int32_t k = 0; k < points->count; ++k) {
        const int32_t i = SectionOfPoint(points->data[k]);
        Sections[i].MarginIndex = Closest(*this, i, points->data[k]);
        sync.LimitAndStore(i);
        if (prev != -1) {
            // Neighbouring points fewer than 20 sections apart, directly or across the end of the
            // numbering, have the sections between them filled in. Wider gaps keep their margin,
            // and the last point is not joined to the first.
            const int32_t g = std::abs(i - prev);
            if (g < 20 || g > n - 20) {
                // Picks the shorter way round. With 100 sections, from 97 to 3 the difference is
                // 94, so m is 6, dir is 1 and the sections filled are 98, 99, 0, 1 and 2.
                const bool direct = g <= n - 20;
                const int32_t m = direct ? g : n - g;
                const int32_t dir = direct ? (i - prev > 0 ? 1 : -1) : (i - prev <= 0 ? 1 : -1);
                const CPoint3f a = record.data[prev], b = record.data[i];
                for (int32_t j = 1; j < m; ++j) {
                    const int32_t r = ((prev + j * dir) % n + n) % n;
                    // A straight blend between the two ends, snapped to the section next: for m =
                    // 4 and j = 1 it is three parts a and one part b.
                    const CPoint3f q = (a * static_cast<float>(m - j) + b * static_cast<float>(j)) /
                                       static_cast<float>(m);
                    Sections[r].MarginIndex = Closest(*this, r, q);
                    sync.LimitAndStore(r);
                }
            }
        }
        prev = i;
    }
    sync.CloseLoop();
    Framework::ITooth* tooth = GetParent()->GetTooth();
    CXception::NullPtrCheckException(tooth);
    if (tooth->IsCustomWAXAbutment()) {
        Framework::ICustomAbutment* abutment = tooth->GetCustomAbutment();
        CXception::NullPtrCheckException(abutment);
        CXception::NullPtrCheckException(abutment->GetFirstDependent());
        CXception::NullPtrCheckException(abutment->GetSecondDependent());
        abutment->SetAbutmentFlag(true);
    }
    return true;
}

bool CSectionSet::MoveMargin(bool up, int32_t steps)
{
    CMarginSync sync = SyncOverRecord(*this);
    for (int32_t i = 0; i < NumSections; ++i) {
        // Steps count points along the section, not a length, and up means a lower index.
        // LimitAndStore then holds the result within the limits.
        Sections[i].MarginIndex += up ? -steps : steps;
        sync.LimitAndStore(i);
    }
    sync.CloseLoop();
    return true;
}

bool CSectionSet::NudgePartSpan(bool up, int32_t steps)
{
    const int32_t n = NumSections;
    const sSectionSpan span = PartSpan;
    CXception::ThrowInvalidSituation(span.Start < 0 || span.End < 0 || span.Start > n || span.End > n);
    // A span whose end is not after its start runs across section 0; equal ends mean the whole
    // round.
    const int32_t w = span.Start < span.End ? span.End - span.Start : n + span.End - span.Start;
    // Five sections at either end of the span stay put, so the shift fades into the rest. A span
    // from 10 to 30 moves 15 to 25; one of nine sections or fewer moves nothing and gives false.
    const int32_t m = w - 9;
    if (m <= 0)
        return false;
    CMarginSync sync = SyncOverRecord(*this);
    for (int32_t k = 0; k < m; ++k) {
        const int32_t r = (span.Start + 5 + k) % n;
        Sections[r].MarginIndex += up ? -steps : steps;
        sync.LimitAndStore(r);
    }
    // Smoothing covers the whole span including the ends left in place, and it closes the loop
    // too.
    return SmoothMarginSpan(2, span.Start, span.End);
}

namespace {

// Smooths the margin points of the listed sections and snaps each back to its section.
void SmoothSections(CSectionSet& set, CMarginSync& sync, const std::vector<int32_t>& sections,
                    const PointArray<CPoint3f>& record, int32_t iterations)
{
    VUZ::CPointSet pts(VUZ::kFreeEntity);
    pts.CheckSpace(1, static_cast<int>(sections.size()), VUZ::PTS_DATA_PTS);
    for (std::size_t k = 0; k < sections.size(); ++k) {
        const sHalfSection& s = *set.GetSection(sections[k]);
        // A section whose index is out of range lends the point from the record instead.
        const bool set_ = s.MarginIndex >= 0 && s.MarginIndex < s.NumPts;
        pts.set_Pts(static_cast<int>(k), set_ ? s.Pts[s.MarginIndex] : record.data[sections[k]]);
    }
    // All rounds work on the free points, and the snap to the sections comes once at the end, so
    // small movements are not lost between rounds.
    for (int32_t it = 0; it < iterations; ++it)
        pts.Modify.SmoothMinAngle(135.0f, true);
    const VUZ::CPointSet_Section* head = pts.GetHead();
    CXception::NullPtrCheckException(head);
    // Points are matched to sections by position, so smoothing must not have added or dropped one.
    CXception::ThrowInvalidSituation(head->GetNumPts() != static_cast<int>(sections.size()));
    for (std::size_t k = 0; k < sections.size(); ++k) {
        set.GetSection(sections[k])->MarginIndex = Closest(set, sections[k], head->get_Pts(static_cast<int>(k)));
        sync.LimitAndStore(sections[k]);
    }
    sync.CloseLoop();
}

} // namespace

bool CSectionSet::SmoothMargin(int32_t iterations)
{
    CMarginSync sync = SyncOverRecord(*this);
    const int32_t n = NumSections;
    std::vector<int32_t> sections;
    // Section 0 is listed at both ends, as 0, 1, 2, 3, 0 for four sections, so that the run
    // closes. It is stored twice and the second result stands.
    for (int32_t i = 0; i <= n; ++i)
        sections.push_back(i % n);
    SmoothSections(*this, sync, sections, RequiredRecord(*this)->GetPoints(), iterations);
    return true;
}

bool CSectionSet::SmoothMarginSpan(int32_t iterations, int32_t first, int32_t last)
{
    CMarginSync sync = SyncOverRecord(*this);
    const int32_t n = NumSections;
    // Both ends are included: with 100 sections, 95 to 4 gives ten sections, 95 to 99 and 0 to 4.
    // Equal ends give the whole round with the first section twice.
    const int32_t m = first < last ? last - first + 1 : last + n - first + 1;
    if (m <= 0 || first < 0 || first >= n)
        return false;
    std::vector<int32_t> sections;
    for (int32_t k = 0; k < m; ++k)
        sections.push_back((first + k) % n);
    SmoothSections(*this, sync, sections, RequiredRecord(*this)->GetPoints(), iterations);
    return true;
}

bool CSectionSet::GetMarginIndices(int32_t* out)
{
    CXception::NullPtrCheckException(out);
    Framework::IMarginLine* line = GetMarginLine();
    CXception::NullPtrCheckException(line);
    if (!line->IsSpecificMetadataLoaded(eMetaDataType::ePointFlagData))
        return false;
    // Called only for its check: a record of another class throws before anything is written to
    // out.
    MarginRecord(*line);
    for (int32_t i = 0; i < NumSections; ++i)
        out[i] = Sections[i].MarginIndex;
    return true;
}

bool CSectionSet::SetMarginIndices(const int32_t* indices)
{
    CXception::NullPtrCheckException(indices);
    std::array<int32_t, kSections> copy{};
    // Reads kSections values from the pointer, so the caller's array must hold at least that many.
    std::copy(indices, indices + kSections, copy.begin());
    return SetMarginIndices(copy);
}

bool CSectionSet::SetMarginIndices(std::array<int32_t, kSections> indices)
{
    CMarginSync sync = SyncOverRecord(*this);
    // The array has a fixed length, so a set with another number of sections cannot be matched to
    // it.
    CXception::ThrowInvalidSituation(NumSections != kSections);
    for (int32_t i = 0; i < NumSections; ++i) {
        Sections[i].MarginIndex = indices[static_cast<std::size_t>(i)];
        sync.LimitAndStore(i);
    }
    const PointArray<CPoint3f> record = RequiredRecord(*this)->GetPoints();
    record.data[NumSections] = record.data[0];
    return true;
}

// Works the opposite way from the edits: the record's points are given and the indices follow. The
// points themselves are not moved onto the sections.
bool CSectionSet::UpdateMarginIndices()
{
    const PointArray<CPoint3f> record = RequiredRecord(*this)->GetPoints();
    CXception::NullPtrCheckException(record.data);
    // A record of fewer points than sections cannot give every section its point.
    CXception::ThrowInvalidSituation(record.count < NumSections);
    for (int32_t i = 0; i < NumSections; ++i)
        Sections[i].MarginIndex = Closest(*this, i, record.data[i]);
    return true;
}

bool CSectionSet::IsMarginValid()
{
    const PointArray<CPoint3f> P = RequiredRecord(*this)->GetPoints();
    CXception::NullPtrCheckException(P.data);
    const int32_t n = NumSections;
    if (P.count < n + 1)
        return false;
    for (int32_t i = 0; i < n; ++i) {
        // The loop's last point repeats its first, so the neighbour before 0 is n - 1, while i + 1
        // needs no wrap.
        const CPoint3f prev = P.data[i == 0 ? n - 1 : i - 1], next = P.data[i + 1];
        // Neither step to a neighbour may exceed 1.3 times the distance between the two
        // neighbours. Evenly spaced points 0.1 apart on a line give a limit of 0.26 and pass; a
        // middle point pushed 0.5 to the side is about 0.51 away and fails.
        const float c = 1.3f * Dovezuze::PointDistance(prev, next);
        if (Dovezuze::PointDistance(prev, P.data[i]) - 0.001f > c ||
            Dovezuze::PointDistance(P.data[i], next) - 0.001f > c)
            return false;
    }
    float length = 0.0f;
    for (int32_t i = 0; i + 1 < P.count; ++i)
        length += Dovezuze::PointDistance(P.data[i], P.data[i + 1]);
    // Rejects a loop that has shrunk to almost nothing, whose points could still pass the spacing
    // test.
    return length > 4.0f;
}

bool CSectionSet::SetMarginFromPlane(const CPoint3f& origin, const CPoint3f& normal)
{
    Framework::IMarginLine* line = GetMarginLine();
    CXception::NullPtrCheckException(line);
    Framework::IPreparation* prep = GetParent();
    CXception::NullPtrCheckException(prep);
    CXception::ThrowInvalidSituation(line->IsSpecificMetadataLoaded(eMetaDataType::ePointFlagData) ||
                                     !prep->IsSpecificMetadataLoaded(eMetaDataType::eInterMainMeshData));
    VUZ::CTriangulation* mesh = ParentMesh(*this);
    NewMargin margin(GetSections() ? NumSections : 0);
    for (int32_t i = 0; i < NumSections; ++i) {
        const sHalfSection& s = Sections[i];
        CXception::ThrowInvalidSituation(s.NumPts <= 0);
        // Chooses the section point nearest to the plane on either side of it. It is an existing
        // point, not the exact crossing.
        float best = 999999.0f;
        for (int32_t k = 0; k < s.NumPts; ++k) {
            const float d = std::abs(ProjectionParameter(s.Pts[k], origin, normal));
            if (d < best) {
                best = d;
                margin.points[static_cast<std::size_t>(i)] = s.Pts[k];
            }
        }
    }
    // Needed only to close the loop. LimitAndStore is not called, so the height limits and the
    // distance from the ends do not apply to this margin.
    CMarginSync sync(*this, margin.View());
    sync.CloseLoop();
    AttachMargin(*this, margin, mesh->GetCenMass());
    // The indices are read back from the record, so it has to be attached first.
    return UpdateMarginIndices();
}

// ---- the core's margin operation ----

bool CDentalCore::DetectMarginLine(CPoint3f* seed, int32_t toothNumber)
{
    Framework::IDentalFramework* framework = Framework::IDentalFramework::GetFramework();
    CXception::NullPtrCheckException(framework);
    Framework::IPreparation* prep = framework->GetPreparation(toothNumber, Framework::eWaxing::eNoWax);
    CXception::NullPtrCheckException(prep);
    Framework::ITooth* tooth = prep->GetTooth();
    CXception::NullPtrCheckException(tooth);
    // Once a coping is defined the margin may no longer be detected; a custom abutment is exempt
    // from this.
    if (!tooth->IsCustomAbutmentTooth()) {
        Framework::ICoping* coping = tooth->GetCoping();
        if (coping && coping->IsDefined())
            CXception::ThrowInvalidOperation();
    }
    Framework::ISectionSet* sections = prep->GetSectionSet();
    CXception::NullPtrCheckException(sections);
    Framework::IMarginLine* line = prep->GetMarginLine();
    CXception::NullPtrCheckException(line);
    // A margin already there is left as it is, and the call still returns true.
    if (!line->IsSpecificMetadataLoaded(eMetaDataType::ePointFlagData)) {
        if (tooth->IsCustomWAXAbutment()) {
            Framework::ICustomAbutment* abutment = tooth->GetCustomAbutment();
            CXception::NullPtrCheckException(abutment);
            bool first = line->IsBasePreparationMargin(), second = false;
            float reduction = 0.0f;
            DefineAbutmentMargin(abutment, &first, &second, seed, &reduction);
        } else {
            sections->DetectMargin(seed);
        }
    }
    // The answer is whether the line now has a record, whichever way it was made.
    return line->IsSpecificMetadataLoaded(eMetaDataType::ePointFlagData);
}

} // namespace RuraraZuvoda::Dovezuze
