/*
 * Groups the points of a scan into sections, which are lists of indices into m_points, and fills
 * the gaps along sections and between neighbours. AddPoint stores a point through the base, then
 * files its index in the last section, opening a new one first if StartNewSection asked for it.
 * ScanSetComplete then turns every second section. An infill stitches section ends to a plane
 * where wanted, prepares the sections and joins neighbours, in that order. New points go to the
 * end of m_points, so indices already filed stay valid.
 */
#include "DezidaLabClientDesignFrameworkMgr/Graphics/SectionScanSet.h"

#include <algorithm>
#include <vector>

namespace Tavimore::Dezida::Graphics {

namespace {
constexpr const char* kUnit = "SectionScanSet";
#define SECTION_FN(op) DEZIDA_FN("CSectionScanSet", op)

// Squared distance below which two projected section points count as a pair to join.
constexpr float kPairDistanceSquared = 4.0f;

// Appends first and then rotates the tail by one place, so the iterators are taken after the array
// has grown. Inserting 9 at position 0 of 5, 6, 7 gives 5, 6, 7, 9 and then 9, 5, 6, 7.
void InsertAt(CSection& section, uint32_t position, unsigned value)
{
    section.AddElement(value);
    std::rotate(section.begin() + position, section.end() - 1, section.end());
}
} // namespace

CSectionScanSet::CSectionScanSet(uint32_t type) : CScanSet(type) {}

CSectionScanSet::~CSectionScanSet() = default;

HRESULT CSectionScanSet::AddPoint(const CPoint3<float>& point)
{
    ClearDescription();
    HRESULT hr = CScanSet::AddPoint(point);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to add point to base scan set.", kUnit, SECTION_FN("AddPoint"));
    // Works on the last entry of m_points, so it must follow the base step. If it fails, the point
    // stays in the scan set without belonging to a section.
    hr = AddLastPointToSection();
    if (Failed(hr))
        return Fail(*this, hr, "Failed to add point to section.", kUnit, SECTION_FN("AddPoint"));
    return S_OK;
}

namespace {
// The base step adds the points one by one through the overridden AddPoint.
template <class AddToBase>
HRESULT AddSection(CSectionScanSet& set, AddToBase addToBase)
{
    set.ClearDescription();
    set.StartNewSection();
    const HRESULT hr = addToBase();
    if (Failed(hr))
        return Fail(set, hr, "Failed to add points to base scan set.", kUnit, SECTION_FN("AddPoints"));
    return S_OK;
}
} // namespace

// The qualified name selects the base version; a plain call would dispatch back to this override
// without end. The same holds for the two overloads below.
HRESULT CSectionScanSet::AddPoints(const CPoint3<float>* pPoints, const unsigned& count)
{
    return AddSection(*this, [&] { return CScanSet::AddPoints(pPoints, count); });
}

HRESULT CSectionScanSet::AddPoints(const float* pPoints, const unsigned& count)
{
    return AddSection(*this, [&] { return CScanSet::AddPoints(pPoints, count); });
}

HRESULT CSectionScanSet::AddPoints(const double* pPoints, const unsigned& count)
{
    return AddSection(*this, [&] { return CScanSet::AddPoints(pPoints, count); });
}

// Raises a flag only: the section is made when its first point arrives, so two calls in a row
// still open one section.
void CSectionScanSet::StartNewSection() { m_newSectionPending = true; }

unsigned CSectionScanSet::GetSectionCount() { return m_sections.GetElementCount(); }

HRESULT CSectionScanSet::GetSectionPointCount(const unsigned& index, unsigned* pSectionPointCount)
{
    if (!pSectionPointCount)
        return Fail(*this, E_FAIL, "pSectionPointCount is null", kUnit, SECTION_FN("GetSectionPointCount"));
    if (index >= m_sections.GetElementCount())
        return Fail(*this, E_FAIL, "Index is out of bounds of the section array.", kUnit,
                    SECTION_FN("GetSectionPointCount"));
    *pSectionPointCount = m_sections[index].GetElementCount();
    return S_OK;
}

void CSectionScanSet::SetSectionTolerance(const float& tolerance) { m_sectionTolerance = tolerance; }

// Both lists grow together, as PrepareForInfillingBetweenSections demands one value array per
// section.
void CSectionScanSet::AddNewSection()
{
    m_sections.AddElement(CSection(0, 1000));
    m_paramValues.AddElement(CParamValues(0, 1000));
}

CSection* CSectionScanSet::LastSection()
{
    const uint32_t n = m_sections.GetElementCount();
    return n ? &m_sections[n - 1] : nullptr;
}

HRESULT CSectionScanSet::AddLastPointToSection()
{
    return AppendLastPointToLastSection(kUnit, SECTION_FN("AddLastPointToSection"));
}

HRESULT CSectionScanSet::AppendLastPointToLastSection(const char* unit, const char* function)
{
    // Tested before a pending section is opened, so this failure leaves no empty section behind
    // and the request stays pending.
    if (m_points.GetElementCount() == 0)
        return Fail(*this, E_FAIL, "No points to add to section.", unit, function);
    if (m_newSectionPending) {
        AddNewSection();
        m_newSectionPending = false;
    }
    // Fetched after AddNewSection, because a growing list may move its sections in memory.
    CSection* last = LastSection();
    if (!last)
        return Fail(*this, E_FAIL, "No sections available for adding point to.", unit, function);
    AppendGrowing(*last, m_points.GetElementCount() - 1);
    return S_OK;
}

// Files the newest points as one section in the order they were added: with 10 points and a count
// of 3 it takes indices 7, 8 and 9. A count of 0 makes an empty section. The pending flag is left
// alone, so a section requested earlier still opens with the next added point.
HRESULT CSectionScanSet::AddLastPointsToNewSection(const unsigned& count)
{
    const uint32_t total = m_points.GetElementCount();
    if (total < count)
        return Fail(*this, E_FAIL, "Insufficient points to create section.", kUnit,
                    SECTION_FN("AddLastPointsToNewSection"));
    AddNewSection();
    CSection* last = LastSection();
    if (!last)
        return Fail(*this, E_FAIL, "No sections available for adding points to.", kUnit,
                    SECTION_FN("AddLastPointsToNewSection"));
    for (uint32_t i = total - count; i < total; ++i)
        last->AddElement(i);
    return S_OK;
}

HRESULT CSectionScanSet::ScanSetComplete()
{
    const HRESULT hr = ReverseAlternateSections(&m_sections);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to reverse alternate sections.", kUnit, SECTION_FN("ScanSetComplete"));
    return S_OK;
}

// Turns sections 1, 3, 5 and so on, which makes sections scanned to and fro all run the same way.
// The joins and the limiting polygon walk neighbours from start to end and depend on that. No
// values are passed, since ParameteriseSection builds them afresh later.
HRESULT CSectionScanSet::ReverseAlternateSections(CSectionList* pSections)
{
    if (!pSections)
        return Fail(*this, E_POINTER, "pSections must not be null.", kUnit, SECTION_FN("ReverseAlternateSections"));
    for (uint32_t s = 1; s < pSections->GetElementCount(); s += 2) {
        const HRESULT hr = ReverseSection(&(*pSections)[s], nullptr);
        if (Failed(hr))
            return Fail(*this, hr, "Failed to reverse section.", kUnit, SECTION_FN("ReverseAlternateSections"));
    }
    return S_OK;
}

// Swaps the points inside m_points and leaves the index list as it is, so code that reads m_points
// in storage order also sees the turned section. Calling it twice restores the order.
HRESULT CSectionScanSet::ReverseSection(CSection* pSection, CParamValues* pParamValues)
{
    if (!pSection)
        return Fail(*this, E_FAIL, "pSection is null.", kUnit, SECTION_FN("ReverseSection"));
    const uint32_t n = pSection->GetElementCount();
    if (pParamValues && pParamValues->GetElementCount() != n)
        return Fail(*this, E_FAIL, "Unequal number of points and param values.", kUnit, SECTION_FN("ReverseSection"));
    for (uint32_t k = 0; k < n / 2; ++k) {
        std::swap(m_points[(*pSection)[k]], m_points[(*pSection)[n - 1 - k]]);
        if (pParamValues) {
            // Values are mirrored as well as swapped, so they still rise from 0 to 1: 0, 0.3, 1
            // becomes 0, 0.7, 1. With an odd count the middle value has no partner and is mirrored
            // after the loop.
            float& a = (*pParamValues)[k];
            float& b = (*pParamValues)[n - 1 - k];
            const float t = a;
            a = 1.0f - b;
            b = 1.0f - t;
        }
    }
    if (pParamValues && n % 2 == 1)
        (*pParamValues)[n / 2] = 1.0f - (*pParamValues)[n / 2];
    return S_OK;
}

// Gives each point its share of the distance travelled along the line from the first to the last
// point of the section. Steps backwards add to the distance instead of reducing it: positions 0,
// 2, 1, 4 along the line give totals 0, 2, 3, 6 and values 0, 0.33, 0.5, 1.
HRESULT CSectionScanSet::ParameteriseSection(CSection* pSection, CParamValues* pParamValues)
{
    if (!pParamValues)
        return Fail(*this, E_FAIL, "pParamValues is null.", kUnit, SECTION_FN("ParameteriseSection"));
    if (!pSection)
        return Fail(*this, E_FAIL, "pSection is null.", kUnit, SECTION_FN("ParameteriseSection"));
    const uint32_t n = pSection->GetElementCount();
    if (n == 0)
        return Fail(*this, E_FAIL, "No points in section to parameterise.", kUnit, SECTION_FN("ParameteriseSection"));
    pParamValues->RemoveAll(false);
    const CPoint3<float> p0 = m_points[(*pSection)[0]];
    const CVector3<float> u = Unit(m_points[(*pSection)[n - 1]] - p0);
    std::vector<float> c(n, 0.0f);
    float sPrev = 0.0f;
    for (uint32_t k = 1; k < n; ++k) {
        const float s = std::fabs((m_points[(*pSection)[k]] - p0) % u);
        c[k] = c[k - 1] + std::fabs(s - sPrev);
        // A point level with the one before it along the line would add nothing, so it gets a
        // small step of its own.
        if (c[k] == c[k - 1])
            c[k] += 0.0001f;
        sPrev = s;
    }
    for (uint32_t k = 0; k < n; ++k)
        pParamValues->AddElement(c[k] / c[n - 1]);
    return S_OK;
}

// The limit is compared with a squared distance, so it has to hold a squared length: with a limit
// of 25, a gap of 5 or more gets no points and stays open.
uint32_t CSectionScanSet::PointsForSectionGap(const CPoint3<float>& a, const CPoint3<float>& b, float pitch) const
{
    const float d2 = DistanceSquared(a, b);
    if (m_alongSectionLimitOn && !(d2 < m_alongSectionLimit))
        return 0;
    return PointsForGap(d2, pitch);
}

// Fills the gap between two entries and files the new indices between them. The points are made
// from index1 towards index2, so the list keeps its path order when index1 is the entry directly
// before index2.
HRESULT CSectionScanSet::InsertIntermediaryPointsIntoSection(CSection* pSection, const unsigned* index1,
                                                             const unsigned* index2, const float& pitch,
                                                             unsigned* pNumPointsInserted)
{
    if (!pSection)
        return Fail(*this, E_FAIL, "pSection is null.", kUnit, SECTION_FN("InsertIntermediaryPointsIntoSection"));
    if (!pNumPointsInserted)
        return Fail(*this, E_FAIL, "pNumPointsInserted is null.", kUnit,
                    SECTION_FN("InsertIntermediaryPointsIntoSection"));
    *pNumPointsInserted = 0;
    const uint32_t n = pSection->GetElementCount();
    if (!index1 || !index2 || *index1 >= n || *index2 >= n)
        return Fail(*this, E_FAIL, "Not enough points in section for specified index.", kUnit,
                    SECTION_FN("InsertIntermediaryPointsIntoSection"));
    if (m_points.GetElementCount() == 0)
        return Fail(*this, E_FAIL, "No points in scan set.", kUnit, SECTION_FN("InsertIntermediaryPointsIntoSection"));
    const CPoint3<float> a = m_points[(*pSection)[*index1]];
    const CPoint3<float> b = m_points[(*pSection)[*index2]];
    const uint32_t count = PointsForSectionGap(a, b, pitch);
    *pNumPointsInserted = count;
    // The new indices go in after the lower entry, in the order they were made.
    const uint32_t first = std::min(*index1, *index2);
    AppendBetween(a, b, count, pSection);
    // The new indices were appended at the end and are rotated into place: 10, 11 with new points
    // 50 and 51 becomes 10, 11, 50, 51 and then 10, 50, 51, 11.
    std::rotate(pSection->begin() + first + 1, pSection->end() - count, pSection->end());
    return S_OK;
}

HRESULT CSectionScanSet::InfillAlongSection(CSection* pSection, const float& pitch)
{
    if (!pSection)
        return Fail(*this, E_FAIL, "pSection is null.", kUnit, SECTION_FN("InfillAlongSection"));
    const uint32_t n = pSection->GetElementCount();
    if (n == 0)
        return Fail(*this, E_FAIL, "Not enough points in section for specified index.", kUnit,
                    SECTION_FN("InfillAlongSection"));
    // Gap by gap as InsertIntermediaryPointsIntoSection fills them, rebuilt in one pass so a long
    // section costs linear time.
    CSection filled(0, pSection->GetGrowthStep());
    // Old entries keep their indices while new points get the next free ones, so the list is no
    // longer ascending. With 10 points in the set, section 0, 1, 2 needing two points and then one
    // becomes 0, 10, 11, 1, 12, 2. A section of one point stays as it is.
    filled.AddElement((*pSection)[0]);
    for (uint32_t i = 1; i < n; ++i) {
        const CPoint3<float> a = m_points[(*pSection)[i - 1]];
        const CPoint3<float> b = m_points[(*pSection)[i]];
        AppendBetween(a, b, PointsForSectionGap(a, b, pitch), &filled);
        filled.AddElement((*pSection)[i]);
    }
    *pSection = std::move(filled);
    return S_OK;
}

// Adds points that belong to no section. AppendBetween takes its two ends by value, so callers may
// pass references into m_points even though that array grows meanwhile. The limit along sections
// does not apply here.
HRESULT CSectionScanSet::InsertIntermediaryPoints(const CPoint3<float>& pointA, const CPoint3<float>& pointB,
                                                  const float& pitch)
{
    AppendBetween(pointA, pointB, PointsForGap(DistanceSquared(pointA, pointB), pitch), nullptr);
    return S_OK;
}

HRESULT CSectionScanSet::PrepareForInfillingBetweenSections(CSectionList* pSections, CParamValueList* pParamValues,
                                                            const float& pitch, const float&)
{
    if (!pSections)
        return Fail(*this, E_POINTER, "pSections must not be null.", kUnit,
                    SECTION_FN("PrepareForInfillingBetweenSections"));
    if (!pParamValues)
        return Fail(*this, E_POINTER, "pParamValues must not be null.", kUnit,
                    SECTION_FN("PrepareForInfillingBetweenSections"));
    if (pSections->GetElementCount() == 0)
        return Fail(*this, E_FAIL, "There are no sections to prepare.", kUnit,
                    SECTION_FN("PrepareForInfillingBetweenSections"));
    if (pSections->GetElementCount() != pParamValues->GetElementCount())
        return Fail(*this, E_FAIL, "Incorrect number of param value arrays.", kUnit,
                    SECTION_FN("PrepareForInfillingBetweenSections"));
    for (uint32_t s = 0; s < pSections->GetElementCount(); ++s) {
        // Must come before the parameterising: the filling adds entries, and InfillBetweenSections
        // refuses a section whose number of values differs from its number of points.
        HRESULT hr = InfillAlongSection(&(*pSections)[s], pitch);
        if (Failed(hr))
            return Fail(*this, hr, "Failed to infill along section.", kUnit,
                        SECTION_FN("PrepareForInfillingBetweenSections"));
        hr = ParameteriseSection(&(*pSections)[s], &(*pParamValues)[s]);
        if (Failed(hr))
            return Fail(*this, hr, "Failed to parameterise section.", kUnit,
                        SECTION_FN("PrepareForInfillingBetweenSections"));
    }
    return S_OK;
}

// Walks both sections together from start to end and lays a row of points between the current pair
// at each step, then fans out what is left of the longer walk. The rows belong to no section, so
// both lists stay as prepared and the second section can serve as the first of the next join.
// maxGap has no effect here; the limit that counts is m_gapLimit.
HRESULT CSectionScanSet::InfillBetweenSections(CSection* pSection1, CSection* pSection2, CParamValues* pParams1,
                                               CParamValues* pParams2, const float& pitch, const float& maxGap,
                                               bool* pOutStoppedByObserver, const bool* reverseSecond)
{
    (void)maxGap;
    const char* fn = SECTION_FN("InfillBetweenSections");
    if (!pOutStoppedByObserver)
        return Fail(*this, E_POINTER, "pOutStoppedByObserver cannot be null.", kUnit, fn);
    // Checked up front because the walk puts a question to the observer after every step.
    if (!m_observer)
        return Fail(*this, E_POINTER, "Observer must be set before infilling.", kUnit, fn);
    if (!pSection1)
        return Fail(*this, E_POINTER, "pSection1 cannot be null.", kUnit, fn);
    if (!pSection2)
        return Fail(*this, E_POINTER, "pSection2 cannot be null.", kUnit, fn);
    if (!pParams1)
        return Fail(*this, E_POINTER, "pParams1 cannot be null.", kUnit, fn);
    if (!pParams2)
        return Fail(*this, E_POINTER, "pParams2 cannot be null.", kUnit, fn);
    *pOutStoppedByObserver = false;
    const CSection& s1 = *pSection1;
    const CSection& s2 = *pSection2;
    const uint32_t n1 = s1.GetElementCount();
    const uint32_t n2 = s2.GetElementCount();
    if (n1 == 0)
        return Fail(*this, E_FAIL, "No points in section 1", kUnit, fn);
    if (n2 == 0)
        return Fail(*this, E_FAIL, "No points in section 2", kUnit, fn);
    if (pParams1->GetElementCount() != n1)
        return Fail(*this, E_FAIL, "Incorrect number of values in first param value array.", kUnit, fn);
    if (pParams2->GetElementCount() != n2)
        return Fail(*this, E_FAIL, "Incorrect number of values in second param value array.", kUnit, fn);
    const bool reverse = reverseSecond && *reverseSecond;
    if (reverse) {
        const HRESULT hr = ReverseSection(pSection2, pParams2);
        if (Failed(hr))
            return Fail(*this, hr, "Failed to reverse section.", kUnit, fn);
    }

    // Distances are measured in the plane through the first section and the scan direction.
    CPlane3<float> plane;
    plane.point = m_points[s1[0]];
    plane.normal = Unit((m_points[s1[n1 - 1]] - plane.point) * m_scanDirection);
    std::vector<CPoint3<float>> q1(n1), q2(n2);
    for (uint32_t k = 0; k < n1; ++k)
        q1[k] = Project(m_points[s1[k]], plane);
    for (uint32_t k = 0; k < n2; ++k)
        q2[k] = Project(m_points[s2[k]], plane);

    const uint32_t end1 = n1 - 1, end2 = n2 - 1;
    // i and j are the current pair. e1 and e2 are the next pair to steer for; while they equal
    // end1 and end2 there is no such target.
    uint32_t i = 0, j = 0, e1 = end1, e2 = end2;
    bool join = true;
    // A look-ahead that found no pair from (i, j) finds none from any later (i, j) either.
    bool noPairAhead = false;
    uint32_t noPairI = 0, noPairJ = 0;
    // Takes the shortest of the three possible next joins; d1 moves on in section 2, d2 in section
    // 1 and d3 in both. With d1 = 5, d2 = 3 and d3 = 2 both indices advance, with d3 = 4 only i
    // does. Equal single steps favour section 1, and d3 must be strictly shorter to win. It reads
    // one entry ahead in both sections, so neither index may be at its end.
    auto diagonal = [&] {
        const float d1 = DistanceSquared(q1[i], q2[j + 1]);
        const float d2 = DistanceSquared(q1[i + 1], q2[j]);
        const float d3 = DistanceSquared(q1[i + 1], q2[j + 1]);
        if (d2 <= d1) {
            if (d2 > d3)
                ++j;
            ++i;
        } else {
            if (d1 > d3)
                ++i;
            ++j;
        }
    };
    // Each pass advances at least one index, so the walk ends when either section reaches its last
    // point.
    while (i < end1 && j < end2) {
        const CPoint3<float>& a = q1[i];
        const CPoint3<float>& a1 = q1[i + 1];
        const CPoint3<float>& b = q2[j];
        const CPoint3<float>& b1 = q2[j + 1];
        if (m_gapLimitOn) {
            // The offset is measured along the longer of the two segments ahead and, unlike the
            // limit along sections, as a plain length. With a = (0, 0), a1 = (4, 0), b = (3, 2)
            // and b1 = (5, 2) in the plane, the segment from a is longer and d is 3: a limit of 4
            // joins the pair, a limit of 2.5 leaves it open. The walk advances either way.
            float d;
            if (DistanceSquared(a, a1) > DistanceSquared(b, b1))
                d = std::fabs((b - a) % Unit(a1 - a));
            else
                d = std::fabs((a - b) % Unit(b1 - b));
            join = m_gapLimit > d;
        }
        if (join) {
            const HRESULT hr = InsertIntermediaryPoints(m_points[s1[i]], m_points[s2[j]], pitch);
            if (Failed(hr))
                return Fail(*this, hr, "Failed to infill between points in sections.", kUnit, fn);
        }
        // The current pair is close enough, so any target has been met or is no longer needed and
        // is dropped.
        if (DistanceSquared(a, b) <= kPairDistanceSquared) {
            e1 = end1;
            // The sections have drifted apart and no target is set: look for the first close pair
            // ahead, taking the earliest point of section 1 and then the earliest of section 2.
            e2 = end2;
        } else if (e1 == end1 && e2 == end2 && !(noPairAhead && i >= noPairI && j >= noPairJ)) {
            bool found = false;
            for (uint32_t k = i; k < n1 && !found; ++k)
                for (uint32_t l = j; l < n2; ++l)
                    if (DistanceSquared(q1[k], q2[l]) < kPairDistanceSquared) {
                        e1 = k;
                        e2 = l;
                        found = true;
                        break;
                    }
            if (!found) {
                noPairAhead = true;
                noPairI = i;
                noPairJ = j;
            }
        }
        // Until the target is reached both sections advance by the shortest join. Once one of them
        // is at its target point it waits there while the other catches up, so that the two meet
        // at the close pair.
        if (i < e1 && j < e2) {
            diagonal();
        } else if (i < e1) {
            ++i;
        } else if (j < e2) {
            ++j;
        } else {
            e1 = end1;
            e2 = end2;
            if (i >= end1)
                ++j;
            else if (j < end2)
                diagonal();
            else
                ++i;
        }
        // The rows laid so far are kept, and the stop is returned as success with the flag set.
        if (ObserverStops(pOutStoppedByObserver))
            return S_OK;
    }

    // One section is used up, so each remaining point of the other is joined to its last point.
    // The fan starts at the current index because the walk joins a pair before advancing and has
    // not joined this one yet. Neither the gap limit nor the observer is consulted here. A section
    // of a single point skips the walk and is joined entirely this way.
    if (i < end1) {
        if (j != end2)
            return Fail(*this, E_FAIL, "Indices indicate that infilling process failed.", kUnit, fn);
        for (uint32_t k = i; k <= end1; ++k) {
            const HRESULT hr = InsertIntermediaryPoints(m_points[s1[k]], m_points[s2[end2]], pitch);
            if (Failed(hr))
                return Fail(*this, hr, "Failed to infill remaining points in section 1.", kUnit, fn);
        }
    } else if (j < end2) {
        for (uint32_t l = j; l <= end2; ++l) {
            const HRESULT hr = InsertIntermediaryPoints(m_points[s1[end1]], m_points[s2[l]], pitch);
            if (Failed(hr))
                return Fail(*this, hr, "Failed to infill remaining points in section 2.", kUnit, fn);
        }
    }
    // The reversal moved points inside m_points, so the same call is made again to bring the
    // section back to its own direction.
    if (reverse) {
        const HRESULT hr = ReverseSection(pSection2, pParams2);
        if (Failed(hr))
            return Fail(*this, hr, "Failed to reverse section the second time.", kUnit, fn);
    }
    return S_OK;
}

// Joins sections 0 and 1, then 1 and 2, and so on; a single section needs no join and succeeds.
// The values list must be as long as the section list, which the preparation checks. Sections are
// taken in the direction they already have, so they must all run the same way by now.
HRESULT CSectionScanSet::JoinNeighbouringSections(CSectionList& sections, CParamValueList& values, const float& pitch,
                                                  const float& maxGap, bool* pOutStoppedByObserver, const char* unit,
                                                  const char* function)
{
    static const bool kKeepOrder = false;
    for (uint32_t s = 1; s < sections.GetElementCount(); ++s) {
        const HRESULT hr = InfillBetweenSections(&sections[s - 1], &sections[s], &values[s - 1], &values[s], pitch,
                                                 maxGap, pOutStoppedByObserver, &kKeepOrder);
        if (Failed(hr))
            return Fail(*this, hr, "Failed to infill between sections.", unit, function);
        if (*pOutStoppedByObserver)
            return S_OK;
    }
    return S_OK;
}

// Takes the result of a preparation that the caller has already run: a failure is wrapped and
// returned before anything is joined, otherwise the observer is asked once before the first join.
HRESULT CSectionScanSet::JoinOwnSectionsAfter(HRESULT prepared, const float& pitch, const float& maxGap,
                                              bool* pOutStoppedByObserver, const char* unit, const char* function)
{
    if (Failed(prepared))
        return Fail(*this, prepared, "Failed to prepare for infilling.", unit, function);
    if (ObserverStops(pOutStoppedByObserver))
        return S_OK;
    return JoinNeighbouringSections(m_sections, m_paramValues, pitch, maxGap, pOutStoppedByObserver, unit, function);
}

// The feet on the plane become section entries first, so the preparation fills the drop down to
// them and gives them values too. The limit along sections applies to that drop as well.
HRESULT CSectionScanSet::StitchToBottomPlaneAndPrepare(bool start, bool end, const float& pitch, const float& maxGap,
                                                       const char* unit, const char* function)
{
    HRESULT hr = StitchSectionsToBottomPlane(&m_sections, start, end);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to stich sections to bottom plane.", unit, function);
    hr = PrepareForInfillingBetweenSections(&m_sections, &m_paramValues, pitch, maxGap);
    if (Failed(hr))
        return Fail(*this, hr, "Base failed to prepare for infilling.", unit, function);
    return S_OK;
}

// Drops a column of points from every section point to the plane, ending with the foot itself. The
// section list is not changed, so neither the columns nor the feet belong to a section.
HRESULT CSectionScanSet::InfillSectionToPlane(CSection* pSection, const CPlane3<float>& plane, const float& pitch)
{
    if (!pSection)
        return Fail(*this, E_POINTER, "pSection is null.", kUnit, SECTION_FN("InfillSectionToPlane"));
    const CPlane3<float> target = plane; // the plane may be one of ours that the points move
    for (uint32_t k = 0; k < pSection->GetElementCount(); ++k) {
        // A copy, because m_points grows before the loop is done with this point.
        const CPoint3<float> p = m_points[(*pSection)[k]];
        const CPoint3<float> foot = Project(p, target);
        const HRESULT hr = InsertIntermediaryPoints(p, foot, pitch);
        if (Failed(hr))
            return Fail(*this, hr, "Failed to infill point to plane.", kUnit, SECTION_FN("InfillSectionToPlane"));
        AppendPoint(foot);
    }
    return S_OK;
}

HRESULT CSectionScanSet::FillCopy(CScanSet* pCopy)
{
    if (!pCopy)
        return Fail(*this, E_POINTER, "ppScanSet must not be null.", kUnit, SECTION_FN("FillCopy"));
    // Set before the points are added, so that the bottom plane of the copy follows them along the
    // right direction from the start.
    pCopy->SetScanDirection(m_scanDirection);
    // Relies on the sections being consecutive runs of m_points, since only their lengths are
    // read: sections of 4 and 3 points are taken from offsets 0 and 4. Turned sections arrive
    // already turned, so completing the copy would turn them back.
    uint32_t offset = 0;
    for (const CSection& section : m_sections) {
        const uint32_t count = section.GetElementCount();
        // Added in 64 bits so that a large offset and count cannot wrap round and pass the test.
        if (uint64_t(offset) + count > m_points.GetElementCount())
            return Fail(*this, E_FAIL, "Failed to add scan points to copy scanset.", kUnit, SECTION_FN("FillCopy"));
        const HRESULT hr = pCopy->AddPoints(m_points.GetData() + offset, count);
        if (Failed(hr)) {
            AppendDescription(*pCopy);
            return Fail(*this, hr, "Failed to add scan points to copy scanset.", kUnit, SECTION_FN("FillCopy"));
        }
        offset += count;
    }
    if (m_pickPoints.GetElementCount() > 0) {
        const HRESULT hr = pCopy->SetPickPoints(m_pickPoints);
        if (Failed(hr)) {
            AppendDescription(*pCopy);
            return Fail(*this, hr, "Failed to add pick points to copy scanset.", kUnit, SECTION_FN("FillCopy"));
        }
    }
    return S_OK;
}

// The copy is handed over before it is filled, so the caller can destroy it even when the filling
// fails. ppScanSet is not tested here and must not be null.
HRESULT CSectionScanSet::HandOutFilledCopy(CScanSet** ppScanSet, CScanSet* pCopy, const char* unit,
                                           const char* function)
{
    *ppScanSet = pCopy;
    const HRESULT hr = FillCopy(pCopy);
    if (Failed(hr))
        return Fail(*this, hr, "Base failed to fill copy with data.", unit, function);
    return S_OK;
}

// Compares the summed signed heights of all section starts and all section ends. Starts at 1 and 2
// against ends at 9 and 8 give 3 and 17, so the starts are closest. Heights below the plane count
// as negative, so the lower side wins rather than the one nearer in absolute distance. A tie
// chooses the ends.
HRESULT CSectionScanSet::FindSectionSideClosestToPlane(const CPlane3<float>& plane, bool* pStartClosest)
{
    if (!pStartClosest)
        return Fail(*this, E_POINTER, "pStartClosest is null.", kUnit, SECTION_FN("FindSectionSideClosestToPlane"));
    if (m_sections.GetElementCount() == 0)
        return Fail(*this, E_FAIL, "No sections for testing.", kUnit, SECTION_FN("FindSectionSideClosestToPlane"));
    float first = 0.0f, last = 0.0f;
    for (const CSection& section : m_sections) {
        if (section.GetElementCount() == 0)
            continue;
        first += Above(m_points[section[0]], plane);
        last += Above(m_points[section[section.GetElementCount() - 1]], plane);
    }
    *pStartClosest = last > first;
    return S_OK;
}

namespace {
// Moves the plane point to each section end on the side nearest the plane that passes the test.
template <class Test>
HRESULT MoveToSectionEnds(CSectionScanSet& set, const CDynamicArray<CPoint3<float>>& points,
                          const CSectionList& sections, CPlane3<float>* pPlane, const char* function, Test test)
{
    if (!pPlane)
        return Fail(set, E_POINTER, "pPlane is null.", kUnit, function);
    if (sections.GetElementCount() == 0)
        return Fail(set, E_FAIL, "No sections for moving plane.", kUnit, function);
    bool startClosest = false;
    const HRESULT hr = set.FindSectionSideClosestToPlane(*pPlane, &startClosest);
    if (Failed(hr))
        return Fail(set, hr, "Failed to find side to test.", kUnit, function);
    for (const CSection& section : sections) {
        const uint32_t n = section.GetElementCount();
        if (n == 0)
            continue;
        const CPoint3<float>& e = points[startClosest ? section[0] : section[n - 1]];
        if (test((e - pPlane->point) % pPlane->normal))
            pPlane->point = e;
    }
    return S_OK;
}
} // namespace

// Raises the plane to the highest end on its nearer side, so that no section on that side stops
// short of it.
HRESULT CSectionScanSet::MovePlaneToRemoveGaps(CPlane3<float>* pPlane)
{
    return MoveToSectionEnds(*this, m_points, m_sections, pPlane, SECTION_FN("MovePlaneToRemoveGaps"),
                             [](float d) { return d > 0.0f; });
}

// Lowers the plane to the lowest end on its nearer side. Only section ends are tested;
// MovePlaneToIncludeAllPointsOnSection looks at every point of a section.
HRESULT CSectionScanSet::MovePlaneToIncludeAllPoints(CPlane3<float>* pPlane)
{
    return MoveToSectionEnds(*this, m_points, m_sections, pPlane, SECTION_FN("MovePlaneToIncludeAllPoints"),
                             [](float d) { return d < 0.0f; });
}

HRESULT CSectionScanSet::MovePlaneToIncludeAllPointsOnSection(const CSection* pSection, CPlane3<float>* pPlane)
{
    if (!pPlane)
        return Fail(*this, E_POINTER, "pPlane is null.", kUnit, SECTION_FN("MovePlaneToIncludeAllPointsOnSection"));
    if (!pSection)
        return Fail(*this, E_POINTER, "pSection is null.", kUnit, SECTION_FN("MovePlaneToIncludeAllPointsOnSection"));
    // Each test uses the plane as already moved, so it finishes at the lowest point of the
    // section. An empty section leaves it where it was.
    for (unsigned index : *pSection)
        if (Above(m_points[index], *pPlane) < 0.0f)
            pPlane->point = m_points[index];
    return S_OK;
}

void CSectionScanSet::StitchSectionsToPlane(CSectionList& sections, const CPlane3<float>& plane, bool start, bool end)
{
    // Copied because AppendPoint updates m_bottomPlane, which is the plane passed in by
    // StitchSectionsToBottomPlane; all feet have to land on the same plane.
    const CPlane3<float> target = plane;
    for (CSection& section : sections) {
        if (section.GetElementCount() == 0)
            continue;
        // Adds the foot of the first point in front of the section, and below that the foot of the
        // last point behind it. In a set of 3 points, section 0, 1, 2 becomes 3, 0, 1, 2 and then
        // 3, 0, 1, 2, 4. With a single point the last entry is still that point after the
        // insertion, so both feet come from it. Each further call would add more feet.
        if (start) {
            AppendPoint(Project(m_points[section[0]], target));
            InsertAt(section, 0, m_points.GetElementCount() - 1);
        }
        if (end) {
            AppendPoint(Project(m_points[section[section.GetElementCount() - 1]], target));
            section.AddElement(m_points.GetElementCount() - 1);
        }
    }
}

HRESULT CSectionScanSet::StitchSectionsToBottomPlane(CSectionList* pSections, const bool& start, const bool& end)
{
    if (!pSections)
        return Fail(*this, E_POINTER, "pSections must not be null.", kUnit, SECTION_FN("StitchSectionsToBottomPlane"));
    StitchSectionsToPlane(*pSections, m_bottomPlane, start, end);
    return S_OK;
}

HRESULT CSectionScanSet::StitchSectionsToFrontOrBackPlane(const CPlane3<float>& plane)
{
    if (m_sections.GetElementCount() == 0)
        return Fail(*this, E_FAIL, "There are no sections to stitch.", kUnit,
                    SECTION_FN("StitchSectionsToFrontOrBackPlane"));
    bool startClosest = false;
    // The result can be ignored: the two conditions that make this call fail, a null output and no
    // sections, are already ruled out.
    FindSectionSideClosestToPlane(plane, &startClosest);
    StitchSectionsToPlane(m_sections, plane, startClosest, !startClosest);
    return S_OK;
}

// Averages the points of a section near the middle and drops that mean onto the bottom plane,
// leaving the plane itself untouched.
HRESULT CSectionScanSet::SeedOfSections(const CSectionList& sections, CPoint3<float>* pIntPoint, const char* unit,
                                        const char* function)
{
    if (!pIntPoint)
        return Fail(*this, E_POINTER, "pIntPoint must not be null.", unit, function);
    const uint32_t count = sections.GetElementCount();
    if (count == 0)
        return Fail(*this, E_FAIL, "SectionCount must not be 0.", unit, function);
    // Picks the section before position count / 2, except that it stays at 0: 1, 2 or 3 sections
    // give section 0, 4 or 5 give 1, and 6 gives 2.
    uint32_t m = count / 2;
    if (m != 0)
        --m;
    const CSection& middle = sections[m];
    const uint32_t n = middle.GetElementCount();
    if (n == 0)
        return Fail(*this, E_FAIL, "PointCount must not be 0.", unit, function);
    // Summed in double so that long sections do not lose precision.
    double sx = 0, sy = 0, sz = 0;
    for (unsigned index : middle) {
        sx += m_points[index].x;
        sy += m_points[index].y;
        sz += m_points[index].z;
    }
    const CPoint3<float> mean(float(sx / n), float(sy / n), float(sz / n));
    CPlane3<float> bottom = m_bottomPlane;
    bottom.normal.Normalise();
    *pIntPoint = Project(mean, bottom);
    return S_OK;
}

HRESULT CSectionScanSet::GetIntersectionSeedPoint(CPoint3<float>* pIntPoint)
{
    return SeedOfSections(m_sections, pIntPoint, kUnit, SECTION_FN("GetIntersectionSeedPoint"));
}

HRESULT CSectionScanSet::GetIntersectionParams(CDynamicArray<CPoint3<float>>* pSeedPoints,
                                               CDynamicArray<CVector3<float>>* pIntersectVectors)
{
    const char* fn = SECTION_FN("GetIntersectionParams");
    if (const HRESULT hr = CheckSeedOutputs(pSeedPoints, pIntersectVectors, kUnit, fn); Failed(hr))
        return hr;
    CPoint3<float> seed;
    // A virtual call, so a kind that keeps its sections in blocks supplies its own seed. Nothing
    // is appended until it succeeds, which keeps seeds and directions in pairs.
    const HRESULT hr = GetIntersectionSeedPoint(&seed);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to determine the seed point.", kUnit, fn);
    pSeedPoints->AddElement(seed);
    pIntersectVectors->AddElement(m_bottomPlane.normal);
    return S_OK;
}

// Walks round the scanned area: the first section, the ends of the inner sections, the last
// section backwards, then the starts of the inner sections on the way back. Sections 0, 1, 2 and
// 3, 4, 5 and 6, 7, 8 give 0, 1, 2, 5, 8, 7, 6, 3. The sections must run the same way, or the
// outline crosses itself. The first point is not repeated at the end.
SLimitingPolygon CSectionScanSet::GetLimitingPolygon()
{
    SLimitingPolygon polygon;
    const uint32_t count = m_sections.GetElementCount();
    if (count == 0)
        return polygon;
    auto add = [&](unsigned index) { polygon.Add(m_points[index].x, m_points[index].y); };
    for (unsigned index : m_sections[0])
        add(index);
    for (uint32_t s = 1; s + 1 < count; ++s)
        if (const uint32_t n = m_sections[s].GetElementCount())
            add(m_sections[s][n - 1]);
    const CSection& last = m_sections[count - 1];
    // Stops before entry 0, which the loop below adds as the start of the last section, so it
    // appears once. A lone section is walked out and back along its own points.
    for (uint32_t k = last.GetElementCount(); k-- > 1;)
        add(last[k]);
    for (uint32_t s = count - 1; s >= 1; --s)
        if (m_sections[s].GetElementCount())
            add(m_sections[s][0]);
    return polygon;
}

} // namespace Tavimore::Dezida::Graphics
