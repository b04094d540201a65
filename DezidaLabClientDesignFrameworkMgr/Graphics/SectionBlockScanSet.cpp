/*
 * Keeps the points of each scanning pass as a block of sections and infills block by block. Points
 * arrive through the inherited AddPoint, which calls back into the overrides here to open a block
 * or section and to file the index of the new point. The block list and the list of parameter
 * values grow side by side, because the preparation step rejects lists of unequal length.
 * StartNewSectionBlock must come before the first point, and ScanSetComplete belongs between the
 * last point and the infill. Neighbouring sections are joined within a block, not from one block
 * to the next.
 */
#include "DezidaLabClientDesignFrameworkMgr/Graphics/SectionBlockScanSet.h"

namespace Tavimore::Dezida::Graphics {

namespace {
constexpr const char* kUnit = "SectionBlockScanSet";
#define BLOCK_FN(op) DEZIDA_FN("CSectionBlockScanSet", op)
} // namespace

CSectionBlockScanSet::CSectionBlockScanSet(uint32_t type, float sectionSeparation)
    : CSectionScanSet(type), m_sectionSeparation(sectionSeparation)
{}

CSectionBlockScanSet::~CSectionBlockScanSet() = default;

unsigned CSectionBlockScanSet::GetSectionBlockSectionCount(const unsigned& block) const
{
    return block < m_blocks.GetElementCount() ? m_blocks[block].GetElementCount() : 0u;
}

HRESULT CSectionBlockScanSet::GetSectionPointCount(const unsigned& block, const unsigned& section,
                                                   unsigned* pSectionPointCount)
{
    if (!pSectionPointCount)
        return Fail(*this, E_FAIL, "pSectionPointCount is null", kUnit, BLOCK_FN("GetSectionPointCount"));
    if (block >= m_blocks.GetElementCount())
        return Fail(*this, E_FAIL, "Index is out of bounds of the section block array.", kUnit,
                    BLOCK_FN("GetSectionPointCount"));
    if (section >= m_blocks[block].GetElementCount())
        return Fail(*this, E_FAIL, "Index is out of bounds of the section array.", kUnit,
                    BLOCK_FN("GetSectionPointCount"));
    *pSectionPointCount = m_blocks[block][section].GetElementCount();
    return S_OK;
}

void CSectionBlockScanSet::AddNewSectionBlock()
{
    m_blocks.AddElement(CSectionList(0, 1000));
    m_blockValues.AddElement(CParamValueList(0, 1000));
}

// Without a block nothing is opened; LastSection then answers null, and the point that asked for
// the section is reported as a failure although it is already in m_points.
void CSectionBlockScanSet::AddNewSection()
{
    const uint32_t n = m_blocks.GetElementCount();
    if (n == 0)
        return;
    m_blocks[n - 1].AddElement(CSection(0, 1000));
    m_blockValues[n - 1].AddElement(CParamValues(0, 1000));
}

// Null both when there is no block and when the last block has no section yet.
CSection* CSectionBlockScanSet::LastSection()
{
    const uint32_t n = m_blocks.GetElementCount();
    if (n == 0)
        return nullptr;
    CSectionList& block = m_blocks[n - 1];
    const uint32_t s = block.GetElementCount();
    return s ? &block[s - 1] : nullptr;
}

HRESULT CSectionBlockScanSet::AddLastPointToSection()
{
    // A pending block opens before its first section, and only once there is a point for it.
    if (m_newBlockPending && m_points.GetElementCount() > 0) {
        AddNewSectionBlock();
        m_newBlockPending = false;
        // A new block has no sections, so a section must open with it, even if StartNewSection was
        // not called.
        m_newSectionPending = true;
    }
    return AppendLastPointToLastSection(kUnit, BLOCK_FN("AddLastPointToSection"));
}

// The count restarts in each block: sections 1, 3, 5 and so on of every block are turned. A second
// call would turn them back.
HRESULT CSectionBlockScanSet::ScanSetComplete()
{
    for (CSectionList& block : m_blocks) {
        const HRESULT hr = ReverseAlternateSections(&block);
        if (Failed(hr))
            return Fail(*this, hr, "Failed to reverse alternate sections in the second section set.", kUnit,
                        BLOCK_FN("ScanSetComplete"));
    }
    return S_OK;
}

HRESULT CSectionBlockScanSet::FillCopy(CScanSet* pCopy)
{
    if (!pCopy)
        return Fail(*this, E_POINTER, "ppScanSet must not be null.", kUnit, BLOCK_FN("FillCopy"));
    auto* copy = dynamic_cast<CSectionBlockScanSet*>(pCopy);
    pCopy->SetScanDirection(m_scanDirection);
    // Sections are copied as consecutive slices of m_points, using their lengths and not their
    // indices. Two blocks with sections of 3 and 2 points and of 4 points are read from offsets 0,
    // 3 and 5.
    uint32_t offset = 0;
    for (const CSectionList& block : m_blocks) {
        // A copy of another kind gets the same sections without the division into blocks.
        if (copy)
            copy->StartNewSectionBlock();
        for (const CSection& section : block) {
            const uint32_t count = section.GetElementCount();
            if (uint64_t(offset) + count > m_points.GetElementCount())
                return Fail(*this, E_FAIL, "Failed to add scan points to copy scanset.", kUnit, BLOCK_FN("FillCopy"));
            const HRESULT hr = pCopy->AddPoints(m_points.GetData() + offset, count);
            if (Failed(hr)) {
                AppendDescription(*pCopy);
                return Fail(*this, hr, "Failed to add scan points to copy scanset.", kUnit, BLOCK_FN("FillCopy"));
            }
            offset += count;
        }
    }
    if (m_pickPoints.GetElementCount() > 0)
        pCopy->SetPickPoints(m_pickPoints);
    return S_OK;
}

HRESULT CSectionBlockScanSet::GetIntersectionSeedPoint(CPoint3<float>* pIntPoint)
{
    if (m_blocks.GetElementCount() == 0)
        return Fail(*this, E_FAIL, "No section blocks.", kUnit, BLOCK_FN("GetIntersectionSeedPoint"));
    return SeedOfSections(m_blocks[0], pIntPoint, kUnit, BLOCK_FN("GetIntersectionSeedPoint"));
}

HRESULT CSectionBlockScanSet::InfillBlocks(const float& pitch, const float& maxGap, bool* pOutStoppedByObserver,
                                           bool stitch, bool allEnds, const char* prepareMessage, const char* unit,
                                           const char* function)
{
    for (uint32_t b = 0; b < m_blocks.GetElementCount(); ++b) {
        HRESULT hr = S_OK;
        if (stitch) {
            // Stitching comes before the preparation so that the gap between a section end and its
            // foot on the plane is filled like any other gap in the section.
            hr = StitchSectionsToBottomPlane(&m_blocks[b], true, allEnds || b == 1);
            if (Failed(hr))
                return Fail(*this, hr, "Failed to stitch section set to bottom plane.", unit, function);
        }
        hr = PrepareForInfillingBetweenSections(&m_blocks[b], &m_blockValues[b], pitch, maxGap);
        if (Failed(hr))
            return Fail(*this, hr, prepareMessage, unit, function);
        if (ObserverStops(pOutStoppedByObserver))
            return S_OK;
        hr = JoinNeighbouringSections(m_blocks[b], m_blockValues[b], pitch, maxGap, pOutStoppedByObserver, unit,
                                      function);
        // A stop in the middle of the joins comes back as success, so the flag has to be tested
        // too, or the next block would still be infilled.
        if (Failed(hr) || *pOutStoppedByObserver)
            return hr;
    }
    return S_OK;
}

} // namespace Tavimore::Dezida::Graphics
