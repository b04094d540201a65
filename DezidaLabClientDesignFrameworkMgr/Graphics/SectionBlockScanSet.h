// CSectionBlockScanSet is the abstract base of the kinds that scan in passes: the sections of one
// pass form a section block, and every section lives in a block (the inherited section list stays
// empty). StartNewSectionBlock before a point opens a new block with a new section; StartNewSection
// opens a new section in the current (last) block. The separation of neighbouring sections that the
// scanner was asked for is given at construction.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/Graphics/SectionScanSet.h"

namespace Tavimore::Dezida::Graphics {

using CSectionBlockList = CDynamicArray<CSectionList>;
using CParamValueBlockList = CDynamicArray<CParamValueList>;

class DEZIDA_API CSectionBlockScanSet : public CSectionScanSet {
public:
    ~CSectionBlockScanSet() override;

    // Reverses every other section within each block.
    HRESULT ScanSetComplete() override;
    // Rebuilds the blocks and their sections in the copy; the copy's pick-point result is ignored.
    HRESULT FillCopy(CScanSet* pCopy) override;
    // The middle-section seed of block 0.
    HRESULT GetIntersectionSeedPoint(CPoint3<float>* pIntPoint) override;
    void AddNewSection() override;
    HRESULT AddLastPointToSection() override;
    virtual void AddNewSectionBlock();

    void StartNewSectionBlock() { m_newBlockPending = true; }
    unsigned GetSectionBlockCount() const { return m_blocks.GetElementCount(); }
    // 0 for a block that does not exist.
    unsigned GetSectionBlockSectionCount(const unsigned& block) const;
    float GetSectionSeparation() const { return m_sectionSeparation; }
    using CSectionScanSet::GetSectionPointCount;
    HRESULT GetSectionPointCount(const unsigned& block, const unsigned& section, unsigned* pSectionPointCount);

    const CSectionBlockList& GetSectionBlocks() const { return m_blocks; }

protected:
    CSectionBlockScanSet(uint32_t type, float sectionSeparation);

    CSection* LastSection() override;
    // Per block in order: optional stitching of the section ends to the bottom plane, preparation,
    // one question to the observer, then the joins of neighbouring sections.
    // Stitching drops every section start, and the ends of block 1 or, with allEnds, of every block.
    HRESULT InfillBlocks(const float& pitch, const float& maxGap, bool* pOutStoppedByObserver, bool stitch,
                         bool allEnds, const char* prepareMessage, const char* unit, const char* function);

    CSectionBlockList m_blocks{0, 1000};
    CParamValueBlockList m_blockValues{0, 1000};
    bool m_newBlockPending = false;
    float m_sectionSeparation;
};

} // namespace Tavimore::Dezida::Graphics
