/*
 * Readies the section blocks of a two-sided scan for surfacing and works out where the surface
 * search may start. Infilling joins the blocks and then closes the first one down to the bottom
 * plane. The seed calculation goes from a depth in sections, to a pair of opposing sections, to a
 * mid point and six directions around it. Both halves work on the blocks, points and bottom plane
 * held by the base class, and each level adds its own text to an error from below.
 */
#include "DezidaLabClientDesignFrameworkMgr/Graphics/TurnoverScanSet.h"

namespace Tavimore::Dezida::Graphics {

namespace {
constexpr const char* kUnit = "TurnoverScanSet";
#define TURNOVER_FN(op) DEZIDA_FN("CTurnoverScanSet", op)
} // namespace

CTurnoverScanSet::CTurnoverScanSet(float sectionSeparation) : CSectionBlockScanSet(eScanSetTurnover, sectionSeparation)
{
    m_gapLimitOn = true;
    m_gapLimit = 1.0f;
    m_alongSectionLimitOn = true;
    m_alongSectionLimit = 0.25f;
}

CTurnoverScanSet::~CTurnoverScanSet() = default;

HRESULT CTurnoverScanSet::Infill(const float& infillPitch, const float& maxGap, const float&,
                                 bool* pOutStoppedByObserver, ESurfacingError* pError)
{
    const char* fn = TURNOVER_FN("Infill");
    HRESULT hr = CheckInfillArguments(pOutStoppedByObserver, pError, kUnit, fn);
    if (Failed(hr))
        return hr;
    hr = InfillBlocks(infillPitch, maxGap, pOutStoppedByObserver, false, false,
                      "Failed to prepare section set 1 for infilling.", kUnit, fn);
    // A stop by the observer returns a success code with the flag set, and the drops to the bottom
    // plane are then left out.
    if (Failed(hr) || *pOutStoppedByObserver)
        return hr;
    // Without a block there is no first section: the drop fails on the missing section.
    const uint32_t blocks = m_blocks.GetElementCount();
    CSectionList* first = blocks ? &m_blocks[0] : nullptr;
    // The count is 0 both for a missing block and for an empty one, so this one number guards the
    // indexing below.
    const uint32_t sections = first ? first->GetElementCount() : 0;
    hr = InfillSectionToPlane(sections ? &(*first)[0] : nullptr, m_bottomPlane, infillPitch);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to infill first section to bottom plane.", kUnit, fn);
    // With exactly two blocks, the last section of the first block is brought down to the plane as
    // well, so that both ends of that block reach it. The index sections - 1 relies on the drop
    // above having failed already when there was no section.
    if (blocks == 2) {
        hr = InfillSectionToPlane(&(*first)[sections - 1], m_bottomPlane, infillPitch);
        if (Failed(hr))
            return Fail(*this, hr, "Failed to infill last section to bottom plane.", kUnit, fn);
    }
    return S_OK;
}

HRESULT CTurnoverScanSet::GetCopy(CScanSet** ppScanSet)
{
    return HandOutNewCopy(
        ppScanSet, [this] { return new CTurnoverScanSet(m_sectionSeparation); }, kUnit, TURNOVER_FN("GetCopy"));
}

HRESULT CTurnoverScanSet::SetPickPoints(const CDynamicArray<CPoint3<float>>& pickPoints)
{
    return SetCheckedPickPoints(pickPoints, pickPoints.GetElementCount() == 5, kUnit, TURNOVER_FN("SetPickPoints"));
}

// Succeeds without looking at either pointer, so null is accepted for both.
HRESULT CTurnoverScanSet::GetTerminationPlanes(CDynamicArray<CPlane3<float>>*, CDynamicArray<bool>*) { return S_OK; }

HRESULT CTurnoverScanSet::GetIntersectionParams(CDynamicArray<CPoint3<float>>* pSeedPoints,
                                                CDynamicArray<CVector3<float>>* pIntersectVectors)
{
    const char* fn = TURNOVER_FN("GetIntersectionParams");
    if (const HRESULT hr = CheckSeedOutputs(pSeedPoints, pIntersectVectors, kUnit, fn); Failed(hr))
        return hr;
    const uint32_t blocks = m_blocks.GetElementCount();
    if (blocks == 0)
        return Fail(*this, E_FAIL, "No section blocks.", kUnit, fn);
    // Everything read below is checked before anything is appended.
    if (blocks != 2 && blocks < 3)
        return Fail(*this, E_FAIL, "Not enough section blocks.", kUnit, fn);
    const CSectionList& blockA = m_blocks[0];
    // Two blocks are paired as 0 and 1; with three or more, blocks 0 and 2 are paired and block 1
    // is passed over.
    const CSectionList& blockB = m_blocks[blocks == 2 ? 1 : 2];
    // The number of sections, rounded up, that covers a distance of 2.0. A separation of 0.3 gives
    // 6.67, so n is 7, the seeds lie at sections 7, 14 and 28, and each of the two blocks needs at
    // least 29 sections.
    const float n = Ceil(2.0f / m_sectionSeparation);
    const double deepest = 4.0 * double(n);
    // The comparisons are negated so that a NaN fails them too, and an infinite n fails against
    // the section counts. Only a value that passes is converted to unsigned below, where one out
    // of range would be undefined behaviour.
    if (!(n >= 0.0f) || !(deepest < double(blockA.GetElementCount())) || !(deepest < double(blockB.GetElementCount())))
        return Fail(*this, E_FAIL, "Not enough sections for the intersection parameters.", kUnit, fn);
    const unsigned step = unsigned(n);
    for (unsigned index : {step, 2 * step, 4 * step}) {
        const HRESULT hr = AddIntersectionParamsAtIndex(index, blockA, blockB, pSeedPoints, pIntersectVectors);
        if (Failed(hr))
            return Fail(*this, hr, "Failed to add intersect params for index.", kUnit, fn);
    }
    return S_OK;
}

HRESULT CTurnoverScanSet::AddIntersectionParamsAtIndex(const unsigned& index, const CSectionList& blockA,
                                                       const CSectionList& blockB,
                                                       CDynamicArray<CPoint3<float>>* pSeedPoints,
                                                       CDynamicArray<CVector3<float>>* pIntersectVectors)
{
    const char* fn = TURNOVER_FN("AddIntersectionParamsAtIndex");
    if (const HRESULT hr = CheckSeedOutputs(pSeedPoints, pIntersectVectors, kUnit, fn); Failed(hr))
        return hr;
    if (index >= blockA.GetElementCount() || index >= blockB.GetElementCount())
        return Fail(*this, E_FAIL, "Not enough sections for the intersection parameters.", kUnit, fn);
    CPoint3<float> seed, towards;
    HRESULT hr = GetMidPointOfOpposingSections(blockA[index], blockB[index], &seed);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to determine the seed point.", kUnit, fn);
    hr = GetMidPointOfOpposingSections(blockA[0], blockB[0], &towards);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to determine the direction sections mid point.", kUnit, fn);
    // Unit vector from the seed towards the middle of the two sections 0, the end of the blocks
    // where the section numbering starts.
    CVector3<float> u = towards - seed;
    u.Normalise();
    const CVector3<float>& up = m_bottomPlane.normal;
    // The cross product is perpendicular to both u and the bottom plane's normal: u = (1,0,0) and
    // up = (0,0,1) give w = (0,-1,0).
    CVector3<float> w = u * up;
    w.Normalise();
    for (const CVector3<float>& direction : {u, w, -w, -u, up, -up}) {
        // The two arrays run in parallel, entry i of one belonging to entry i of the other, so the
        // seed is repeated for each direction. The order counts where seeds are tried in turn: the
        // direction towards sections 0 comes first.
        pSeedPoints->AddElement(seed);
        pIntersectVectors->AddElement(direction);
    }
    return S_OK;
}

HRESULT CTurnoverScanSet::GetMidPointOfOpposingSections(const CSection& sectionA, const CSection& sectionB,
                                                        CPoint3<float>* pIntPoint)
{
    const char* fn = TURNOVER_FN("GetMidPointOfOpposingSections");
    if (!pIntPoint)
        return Fail(*this, E_POINTER, "pIntPoint must not be null.", kUnit, fn);
    // Element 0 of each section is read as the starting value below, so neither may be empty.
    if (sectionA.GetElementCount() == 0 || sectionB.GetElementCount() == 0)
        return Fail(*this, E_FAIL, "PointCount must not be 0.", kUnit, fn);
    // Sections hold indices into m_points, and each must be valid there. A highest point (0,0,10)
    // in A and a lowest point (2,0,16) in B give the mid point (1,0,13).
    CPoint3<float> top = m_points[sectionA[0]];
    for (unsigned index : sectionA)
        if (m_points[index].z > top.z)
            top = m_points[index];
    CPoint3<float> bottom = m_points[sectionB[0]];
    for (unsigned index : sectionB)
        if (m_points[index].z < bottom.z)
            bottom = m_points[index];
    *pIntPoint = {(top.x + bottom.x) * 0.5f, (top.y + bottom.y) * 0.5f, (top.z + bottom.z) * 0.5f};
    return S_OK;
}

} // namespace Tavimore::Dezida::Graphics
