// CSectionScanSet is the abstract base of the kinds whose points arrive line by line: besides the
// points it keeps each section as the list of its point indices in path order, and supplies the
// building blocks of their infills: densifying a section, joining two neighbouring sections by a
// zipper walk, dropping a section onto a plane, stitching section ends to planes, moving planes to
// the section ends and reversing sections. Sections built here are never empty; a step that would
// read the first or last entry of an empty section given to it skips that section. Until it is
// infilled, section 0 holds the first points of the array, section 1 the next ones and so on, and
// the copy is rebuilt from that order.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/Graphics/ScanSet.h"

namespace Tavimore::Dezida::Graphics {

using CSection = CDynamicArray<unsigned int>;
using CSectionList = CDynamicArray<CSection>;
using CParamValues = CDynamicArray<float>;
using CParamValueList = CDynamicArray<CParamValues>;

class DEZIDA_API CSectionScanSet : public CScanSet {
public:
    ~CSectionScanSet() override;

    using CScanSet::AddPoint;
    // Appends the point to the last section; before any section the point stays, in no section,
    // and the call fails.
    HRESULT AddPoint(const CPoint3<float>& point) override;
    // One call adds one whole section.
    HRESULT AddPoints(const CPoint3<float>* pPoints, const unsigned& count) override;
    HRESULT AddPoints(const float* pPoints, const unsigned& count) override;
    HRESULT AddPoints(const double* pPoints, const unsigned& count) override;
    // Reverses every other section, so that a back-and-forth scan runs one way.
    HRESULT ScanSetComplete() override;
    // The XY outline of the sections; the empty record without sections.
    SLimitingPolygon GetLimitingPolygon() override;
    // The seed of GetIntersectionSeedPoint, searching along the bottom plane's normal.
    HRESULT GetIntersectionParams(CDynamicArray<CPoint3<float>>* pSeedPoints,
                                  CDynamicArray<CVector3<float>>* pIntersectVectors) override;

    // The next point added opens a new section.
    virtual void StartNewSection();
    virtual unsigned GetSectionCount();
    virtual HRESULT GetSectionPointCount(const unsigned& index, unsigned* pSectionPointCount);
    virtual void SetSectionTolerance(const float& tolerance);
    // Densifies and parameterises every section of the list; maxGap is not used.
    virtual HRESULT PrepareForInfillingBetweenSections(CSectionList* pSections, CParamValueList* pParamValues,
                                                       const float& pitch, const float& maxGap);
    // The zipper walk: joins the points of two neighbouring sections by intermediary points. With
    // reverseSecond pointing to true, the second section is reversed for the walk and back after
    // it, unless the observer stopped the walk.
    virtual HRESULT InfillBetweenSections(CSection* pSection1, CSection* pSection2, CParamValues* pParams1,
                                          CParamValues* pParams2, const float& pitch, const float& maxGap,
                                          bool* pOutStoppedByObserver, const bool* reverseSecond);
    // Joins each point of the section to its foot on the plane and adds the foot (in no section).
    virtual HRESULT InfillSectionToPlane(CSection* pSection, const CPlane3<float>& plane, const float& pitch);
    virtual HRESULT FillCopy(CScanSet* pCopy);
    // True when the section starts lie nearer the plane than the section ends.
    virtual HRESULT FindSectionSideClosestToPlane(const CPlane3<float>& plane, bool* pStartClosest);
    virtual HRESULT MovePlaneToRemoveGaps(CPlane3<float>* pPlane);
    virtual HRESULT MovePlaneToIncludeAllPoints(CPlane3<float>* pPlane);
    virtual HRESULT MovePlaneToIncludeAllPointsOnSection(const CSection* pSection, CPlane3<float>* pPlane);
    virtual HRESULT StitchSectionsToBottomPlane(CSectionList* pSections, const bool& start, const bool& end);
    virtual HRESULT StitchSectionsToFrontOrBackPlane(const CPlane3<float>& plane);
    // The mean of the middle section's points, dropped onto the bottom plane.
    virtual HRESULT GetIntersectionSeedPoint(CPoint3<float>* pIntPoint);
    virtual void AddNewSection();
    virtual HRESULT AddLastPointToSection();
    virtual HRESULT AddLastPointsToNewSection(const unsigned& count);
    virtual HRESULT ReverseAlternateSections(CSectionList* pSections);
    // Swaps the coordinates of mirrored entries (the index list stays); values t become 1 - t mirrored.
    virtual HRESULT ReverseSection(CSection* pSection, CParamValues* pParamValues);
    // Chord-length values from 0 at the first point to 1 at the last.
    virtual HRESULT ParameteriseSection(CSection* pSection, CParamValues* pParamValues);
    virtual HRESULT InfillAlongSection(CSection* pSection, const float& pitch);
    virtual HRESULT InsertIntermediaryPointsIntoSection(CSection* pSection, const unsigned* index1,
                                                        const unsigned* index2, const float& pitch,
                                                        unsigned* pNumPointsInserted);
    // Points between a and b closer than the pitch, in no section.
    virtual HRESULT InsertIntermediaryPoints(const CPoint3<float>& pointA, const CPoint3<float>& pointB,
                                             const float& pitch);

    const CSectionList& GetSections() const { return m_sections; }
    const CParamValueList& GetParamValues() const { return m_paramValues; }

protected:
    explicit CSectionScanSet(uint32_t type);

    // Joins each pair of neighbouring sections of the list without reversing.
    HRESULT JoinNeighbouringSections(CSectionList& sections, CParamValueList& values, const float& pitch,
                                     const float& maxGap, bool* pOutStoppedByObserver, const char* unit,
                                     const char* function);
    HRESULT SeedOfSections(const CSectionList& sections, CPoint3<float>* pIntPoint, const char* unit,
                           const char* function);
    // Projects the chosen ends of each section onto the plane and adds them to their sections.
    void StitchSectionsToPlane(CSectionList& sections, const CPlane3<float>& plane, bool start, bool end);
    // Stores the new kind's copy where ppScanSet points and fills it.
    HRESULT HandOutFilledCopy(CScanSet** ppScanSet, CScanSet* pCopy, const char* unit, const char* function);
    // A kind's GetCopy: fails on a null ppScanSet before anything is made, then hands out and fills
    // the copy that make() builds.
    template <class TMake>
    HRESULT HandOutNewCopy(CScanSet** ppScanSet, TMake make, const char* unit, const char* function)
    {
        if (!ppScanSet)
            return Fail(*this, E_POINTER, "ppScanSet must not be null.", unit, function);
        return HandOutFilledCopy(ppScanSet, make(), unit, function);
    }
    // The single-list infill after the common checks: the preparation's result, one question to
    // the observer, then the joins of neighbouring sections of the own list.
    HRESULT JoinOwnSectionsAfter(HRESULT prepared, const float& pitch, const float& maxGap, bool* pOutStoppedByObserver,
                                 const char* unit, const char* function);
    // The last steps of a single-list kind's preparation: the chosen ends of the own sections
    // stitched to the bottom plane, then every section densified and parameterised.
    HRESULT StitchToBottomPlaneAndPrepare(bool start, bool end, const float& pitch, const float& maxGap,
                                          const char* unit, const char* function);
    // The opening of a single-list infill: the common checks, then JoinOwnSectionsAfter on what
    // the kind's prepare() returns.
    template <class TPrepare>
    HRESULT InfillOwnSections(TPrepare prepare, const float& pitch, const float& maxGap, bool* pOutStoppedByObserver,
                              ESurfacingError* pError, const char* unit, const char* function)
    {
        const HRESULT hr = CheckInfillArguments(pOutStoppedByObserver, pError, unit, function);
        if (Failed(hr))
            return hr;
        return JoinOwnSectionsAfter(prepare(), pitch, maxGap, pOutStoppedByObserver, unit, function);
    }
    // AddLastPointToSection's steps: fails without points, opens a pending section, then adds the
    // last point to LastSection().
    HRESULT AppendLastPointToLastSection(const char* unit, const char* function);
    // The section new points join: the last one, or null without sections.
    virtual CSection* LastSection();
    // How many points a gap between a and b takes, under the along-section limit when it is set.
    uint32_t PointsForSectionGap(const CPoint3<float>& a, const CPoint3<float>& b, float pitch) const;

    CSectionList m_sections{0, 1000};
    bool m_newSectionPending = false;
    float m_sectionTolerance = 0.0001f;
    CParamValueList m_paramValues{0, 1000};
    bool m_gapLimitOn = false;
    float m_gapLimit = 0.0f;
    bool m_alongSectionLimitOn = false;
    float m_alongSectionLimit = 0.0f;
};

} // namespace Tavimore::Dezida::Graphics
