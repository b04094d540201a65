// Stands in for the suite's design element model: elements and their kinds. An element is a
// subject (its observers hear of meta data, selection and changes) and holds meta data. Its
// virtual operations follow the model's order: destructor, ClearAllObservers, Notify,
// ClearAllMetaData, OnAttachMetaData, OnDetachMetaData, CanSave, TriggerSelect, TriggerDeselect,
// IsDesignElement, IsDefined, IsDisplayDataDefined, TriggerChanged, TriggerVisibilityChanged,
// GetTooth; kinds add theirs after these. Queries the design core reads but whose meaning is the
// model's are plain settable values here.
#pragma once

#include "outside/design_element_model/MetaData.h"
#include "outside/design_element_model/Records.h"

#include <memory>
#include <string>
#include <vector>

namespace RuraraZuvoda::Framework {

class ITooth;
class IDentalFramework;
class ISectionSet;
class IPartitionSet;
class IConnector;

class RZF_API IElement : public IAttachable {
public:
    explicit IElement(eElementType type, ITooth* tooth = nullptr);
    IElement(const IElement&) = delete;
    IElement& operator=(const IElement&) = delete;
    ~IElement() override;

    virtual bool CanSave() const { return IsDefined(); }
    virtual void TriggerSelect();
    virtual void TriggerDeselect();
    virtual bool IsDesignElement() const { return false; }
    // Set explicitly, else whether the element holds its shape.
    virtual bool IsDefined() const;
    virtual bool IsDisplayDataDefined() const { return IsSpecificMetadataLoaded(eMeshNetData); }
    // Tells the observers the element changed (and marks it changed).
    virtual void TriggerChanged();
    virtual void TriggerVisibilityChanged();
    virtual ITooth* GetTooth() const { return m_pTooth; }

    eElementType GetElementType() const { return m_type; }
    int32_t GetUniqueID() const { return m_id; }
    int32_t GetToothNumber() const;
    ISubject* GetParentSubject() const { return m_pParent; }
    void SetParentSubject(ISubject* parent) { m_pParent = parent; }
    void SetTooth(ITooth* tooth) { m_pTooth = tooth; }

    const char* GetFilePath() const { return m_path.c_str(); }
    void SetFilePath(const char* path) { m_path = path ? path : ""; }
    // Centre file and decimated-copy path; the DC path is written into the caller's buffer of
    // size characters (empty when none is set); false when it does not fit.
    const char* GetCOMPath() const { return m_comPath.c_str(); }
    void SetCOMPath(const char* path) { m_comPath = path ? path : ""; }
    bool GetDCFilePath(char* buffer, int32_t size) const;
    void SetDCFilePath(const char* path) { m_dcPath = path ? path : ""; }
    int32_t GetDecimationFactor() const { return m_decimation; }
    void SetDecimationFactor(int32_t factor) { m_decimation = factor; }

    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }
    void SetDefined(bool defined);
    bool IsSelected() const { return m_selected; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible);

    int32_t GetInnerSurfaceIndex() const { return m_innerSurface; }
    void SetInnerSurfaceIndex(int32_t index) { m_innerSurface = index; }

    void TriggerOperationStarted(eCurrentOperation operation);
    void TriggerOperationEnded();

private:
    eElementType m_type;
    int32_t m_id;
    ITooth* m_pTooth;
    ISubject* m_pParent = nullptr;
    std::string m_path, m_comPath, m_dcPath;
    int32_t m_decimation = 0;
    int32_t m_innerSurface = -1;
    int m_defined = -1; // -1: from the shape
    bool m_changed = false;
    bool m_selected = false;
    bool m_visible = true;
};

// A unit the design core builds: copings, pontics, section and partition sets.
class RZF_API ICoreUnit : public IElement {
public:
    ICoreUnit(eElementType type, eCoreUnitType unitType, ITooth* tooth) : IElement(type, tooth), m_unitType(unitType) {}
    eCoreUnitType GetCoreUnitType() const { return m_unitType; }
    bool IsWaxed() const;

private:
    eCoreUnitType m_unitType;
};

class IMarginLine;

class RZF_API IPreparation : public IElement {
public:
    IPreparation(eElementType type, ITooth* tooth);
    ~IPreparation() override;
    // The tooth's margin line for this preparation (a wax-up preparation shares its base's).
    IMarginLine* GetMarginLine() const { return m_pMargin; }
    void SetMarginLine(IMarginLine* margin) { m_pMargin = margin; }
    bool IsBasePreparation() const;
    // The preparation owns its section set; a new one replaces (and frees) the old.
    ISectionSet* GetSectionSet() const { return m_pSectionSet; }
    void SetSectionSet(ISectionSet* set);
    const char* GetGeneratedSurfacePath() const { return m_generated.c_str(); }
    void SetGeneratedSurfacePath(const char* path) { m_generated = path ? path : ""; }
    bool GetTempFileFlag() const { return m_temp; }
    void SetTempFileFlag(bool on) { m_temp = on; }
    // A custom abutment's model: the second margin line it may be cut along (not owned).
    IMarginLine* GetSecondMarginLine() const { return m_pSecondMargin; }
    void SetSecondMarginLine(IMarginLine* margin) { m_pSecondMargin = margin; }

private:
    IMarginLine* m_pMargin = nullptr;
    IMarginLine* m_pSecondMargin = nullptr;
    ISectionSet* m_pSectionSet = nullptr;
    std::string m_generated;
    bool m_temp = false;
};

class RZF_API IMarginLine : public IElement {
public:
    explicit IMarginLine(ITooth* tooth) : IElement(eMarginLine, tooth) {}
    IPreparation* GetPreparation() const { return m_pPrep; }
    void SetPreparation(IPreparation* prep) { m_pPrep = prep; }
    // Whether the margin belongs to a base preparation.
    bool IsBasePreparationMargin() const { return !m_pPrep || m_pPrep->IsBasePreparation(); }
    bool IsPrimary() const { return m_primary; }
    void SetPrimary(bool primary) { m_primary = primary; }
    sCollarZone GetCollarZone() const { return m_collar; }
    void SetCollarZone(const sCollarZone& zone) { m_collar = zone; }
    bool IsCollarDefined() const { return m_collar.StartIndex != -1 || m_collar.EndIndex != -1; }
    bool IsCollarClosed() const { return m_collarClosed; }
    // Collar edits; each tells the element's observers.
    void ApplyCollar(const sCollarZone& zone);
    void CloseCollar();
    void OpenCollar();

private:
    IPreparation* m_pPrep = nullptr;
    sCollarZone m_collar;
    bool m_primary = true;
    bool m_collarClosed = false;
};

class RZF_API ICoping : public ICoreUnit {
public:
    ICoping(eElementType type, ITooth* tooth) : ICoreUnit(type, eUnitCoping, tooth) {}
    IMarginLine* GetMarginLine() const;
    sCopingGenParams GetCopingGenParams() const { return m_params; }
    void SetCopingGenParams(const sCopingGenParams& p) { m_params = p; }
    IConnector* GetConnector() const { return m_pConnector; }
    void SetConnector(IConnector* c) { m_pConnector = c; }
    // The coping's own switches: the tool is compensated elsewhere, the collar is smoothed.
    bool GetToolCompensation() const { return m_toolCompensation; }
    void SetToolCompensation(bool on) { m_toolCompensation = on; }
    bool GetCollarSmoothing() const { return m_collarSmoothing; }
    void SetCollarSmoothing(bool on) { m_collarSmoothing = on; }
    // The margin line of the wax-up a waxed coping is built on (not owned; null when none).
    IMarginLine* GetWaxMarginLine() const { return m_pWaxMargin; }
    void SetWaxMarginLine(IMarginLine* margin) { m_pWaxMargin = margin; }
    bool IsEmergenceProfileRadiusActive() const { return m_emergenceRadius; }
    void SetEmergenceProfileRadiusActive(bool on) { m_emergenceRadius = on; }

private:
    sCopingGenParams m_params;
    bool m_emergenceRadius = false;
    IConnector* m_pConnector = nullptr;
    IMarginLine* m_pWaxMargin = nullptr;
    bool m_toolCompensation = false;
    bool m_collarSmoothing = false;
};

class RZF_API IPontic : public ICoreUnit {
public:
    IPontic(eElementType type, ITooth* tooth) : ICoreUnit(type, eUnitPontic, tooth) {}
    const char* GetLibraryPath() const { return m_library.c_str(); }
    void SetLibraryPath(const char* path, bool libraryPontic = true);
    bool IsLibraryPontic() const { return m_libraryPontic; }
    void SetLibraryPontic(bool on) { m_libraryPontic = on; }
    sPonticGenParams GetPonticGenParams() const { return m_params; }
    void SetPonticGenParams(const sPonticGenParams& p) { m_params = p; }
    IConnector* GetConnector() const { return m_pConnector; }
    void SetConnector(IConnector* c) { m_pConnector = c; }
    // The element whose main mesh stands for the pontic in a partition (the pontic itself unless set).
    IElement* GetPartitionElement() const { return m_pPartition ? m_pPartition : const_cast<IPontic*>(this); }
    void SetPartitionElement(IElement* e) { m_pPartition = e; }
    // The model's own pontic settings; set by their owner. The placement point is written into
    // the argument only when one is stored.
    bool GetPlacementPoint(VUZ::CPoint3f* point) const
    {
        if (m_hasPlacement && point)
            *point = m_placement;
        return m_hasPlacement;
    }
    void SetPlacementPoint(const VUZ::CPoint3f& point)
    {
        m_placement = point;
        m_hasPlacement = true;
    }
    void ClearPlacementPoint() { m_hasPlacement = false; }
    bool IsStandardLibrary() const { return m_standardLibrary; }
    void SetStandardLibrary(bool on) { m_standardLibrary = on; }
    // The argument is the model's own; the core asks with true.
    bool IsHeightFitEnabled(bool query) const
    {
        (void)query;
        return m_heightFit;
    }
    void SetHeightFit(bool on) { m_heightFit = on; }

private:
    std::string m_library;
    bool m_libraryPontic = false;
    VUZ::CPoint3f m_placement;
    bool m_hasPlacement = false;
    bool m_standardLibrary = false;
    bool m_heightFit = false;
    sPonticGenParams m_params;
    IConnector* m_pConnector = nullptr;
    IElement* m_pPartition = nullptr;
};

class RZF_API IConnector : public IElement {
public:
    IConnector(ITooth* lower, ITooth* upper);
    ITooth* GetLowerTooth() const { return m_pLower; }
    ITooth* GetUpperTooth() const { return m_pUpper; }
    // The two units the connector joins (coping or pontic of each tooth).
    ICoreUnit* GetFirstUnit() const;
    ICoreUnit* GetSecondUnit() const;
    // Whether the connector reaches the minimum cross-section; set by its owner.
    bool HasMinimumConnectorDiameter() const { return m_minDiameter; }
    void SetMinimumConnectorDiameter(bool on) { m_minDiameter = on; }
    // The strength value the analysis gave the connector.
    float GetStrength() const { return m_strength; }
    void SetStrength(float value) { m_strength = value; }

private:
    ITooth* m_pLower;
    ITooth* m_pUpper;
    bool m_minDiameter = true;
    float m_strength = 0.0f;
};

class RZF_API IPonticTop : public IElement {
public:
    explicit IPonticTop(ITooth* tooth) : IElement(ePonticTopSurface, tooth) {}
    const char* GetGeneratedSurfacePath() const { return m_generated.c_str(); }
    void SetGeneratedSurfacePath(const char* path) { m_generated = path ? path : ""; }

private:
    std::string m_generated;
};

class RZF_API IBiteIndex : public IElement {
public:
    IBiteIndex() : IElement(eBiteIndex) {}
};

class RZF_API IZudeElement : public IElement {
public:
    IZudeElement() : IElement(eZudeElement) {}
    const char* GetOriginalFilePath() const { return m_original.c_str(); }
    void SetOriginalFilePath(const char* path) { m_original = path ? path : ""; }
    // The save path into the caller's buffer; false when it does not fit.
    bool GetSaveFilePath(char* buffer, int32_t size) const;
    void SetSaveFilePath(const char* path) { m_save = path ? path : ""; }
    void AddModelPin(const sModelPin& pin) { m_pins.push_back(pin); }
    // A pin at the location along the direction, from its file; the last value is the model's
    // hole radius.
    void AddModelPin(float x, float y, float z, float i, float j, float k, const char* path, float value)
    {
        m_pins.push_back(sModelPin{{x, y, z}, {i, j, k}, value, 0.0f, path ? path : ""});
    }
    int32_t GetNumOfModelPins() const { return static_cast<int32_t>(m_pins.size()); }
    // Null outside 0 .. count-1.
    sModelPin* GetModelPin(int32_t i);

private:
    std::string m_original, m_save;
    std::vector<sModelPin> m_pins;
};

class RZF_API ICustomAbutment : public IElement {
public:
    explicit ICustomAbutment(ITooth* tooth) : IElement(eCustomAbutmentElement, tooth) {}
    // The abutment's own flag and the two elements that depend on it; set by its owner.
    bool GetAbutmentFlag() const { return m_flag; }
    void SetAbutmentFlag(bool on) { m_flag = on; }
    // Whether the secondary margin line was edited after the abutment was reduced.
    bool IsSecMLChangedAfterReduction() const { return m_secMLChanged; }
    void SetSecMLChangedAfterReduction(bool on) { m_secMLChanged = on; }
    IElement* GetFirstDependent() const { return m_pFirst; }
    IElement* GetSecondDependent() const { return m_pSecond; }
    void SetDependents(IElement* first, IElement* second)
    {
        m_pFirst = first;
        m_pSecond = second;
    }

    // A wax abutment's design elements, set by their owner (not owned; null until set): the
    // margin line of its margin points; the axis element, whose file holds the abutment axis as
    // a vector and whose margin line takes the secondary margin; the model element, whose main
    // mesh the abutment is built on, with its margin line, second margin line and section set.
    IMarginLine* GetMarginElement() const { return m_pMargin; }
    void SetMarginElement(IMarginLine* margin) { m_pMargin = margin; }
    IPreparation* GetAxisElement() const { return m_pAxis; }
    void SetAxisElement(IPreparation* axis) { m_pAxis = axis; }
    IPreparation* GetModelElement() const { return m_pModel; }
    void SetModelElement(IPreparation* model) { m_pModel = model; }
    // The design values: emergence length above the margin, and the platform's vertical offset
    // (a platform exists when it is above 0).
    float GetEmergenceLength() const { return m_emergence; }
    void SetEmergenceLength(float length) { m_emergence = length; }
    float GetVerticalOffset() const { return m_verticalOffset; }
    void SetVerticalOffset(float offset) { m_verticalOffset = offset; }

private:
    bool m_flag = false;
    bool m_secMLChanged = false;
    IElement* m_pFirst = nullptr;
    IElement* m_pSecond = nullptr;
    IMarginLine* m_pMargin = nullptr;
    IPreparation* m_pAxis = nullptr;
    IPreparation* m_pModel = nullptr;
    float m_emergence = 0.0f;
    float m_verticalOffset = 0.0f;
};

// The base of a custom abutment: how far the platform is reduced.
class RZF_API ICustomAbutmentBase : public IElement {
public:
    explicit ICustomAbutmentBase(ITooth* tooth) : IElement(eCustomAbutmentBase, tooth) {}
    float GetPlatFormReductionLength() const { return m_reduction; }
    void SetPlatFormReductionLength(float length) { m_reduction = length; }

private:
    float m_reduction = 0.0f;
};

// The platform of a custom wax abutment: its vertical offset above the margin.
class RZF_API ICustomWaxAbutmentPlatform : public IElement {
public:
    explicit ICustomWaxAbutmentPlatform(ITooth* tooth) : IElement(eCustomWaxAbutmentPlatform, tooth) {}
    float GetVerticalOffset() const { return m_offset; }
    void SetVerticalOffset(float offset) { m_offset = offset; }

private:
    float m_offset = 0.0f;
};

class RZF_API IFullWaxup : public IElement {
public:
    IFullWaxup() : IElement(eFullWaxup) {}
    ~IFullWaxup() override;
    // The wax-up owns its partition-set element; a new one replaces (and frees) the old.
    IElement* GetPartitionSet() const { return m_pPartitionSet; }
    IPartitionSet* GetPartitionSetUnit() const;
    void SetPartitionSet(IElement* set);
    // The centres of the units, one per unit in tooth order, as the design core stored them.
    int32_t GetNumUnitCentres() const { return static_cast<int32_t>(m_centres.size()); }
    const VUZ::CPoint3f* GetUnitCentres() const { return m_centres.data(); }
    void SetUnitCentres(int32_t count, const VUZ::CPoint3f* centres);

private:
    IElement* m_pPartitionSet = nullptr;
    std::vector<VUZ::CPoint3f> m_centres;
};

// The jaw curve the design core builds; the framework owns it and disposes of it.
class RZF_API IJawCurve : public IElement {
public:
    explicit IJawCurve(IDentalFramework* parent);
    virtual IDentalFramework* GetParent() const { return m_pParent; }
    // Frees the object.
    virtual void Dispose() = 0;

private:
    IDentalFramework* m_pParent;
};

// The radial section fan of a preparation, built by the design core.
class RZF_API ISectionSet : public ICoreUnit {
public:
    explicit ISectionSet(IPreparation* parent);
    bool CanSave() const override { return false; }
    virtual IPreparation* GetParent() const { return m_pParent; }

    virtual void Release() = 0;
    virtual IMarginLine* GetMarginLine() = 0;
    virtual sHalfSection* GetSections() = 0;
    virtual sHalfSection* GetSection(int32_t index) = 0;
    virtual int32_t GetSectionIndex(const sHalfSection* section) = 0;
    virtual int32_t GetNumSections() = 0;
    virtual bool DetectMargin(VUZ::CPoint3f* seed) = 0;
    virtual bool CopyMarginFromBase(ITooth* tooth) = 0;
    virtual bool SetMarginFromPoints(PointArray<VUZ::CPoint3f>* points) = 0;
    virtual bool GetSectionPair(VUZ::CPoint3f* direction, int32_t* first, int32_t* second) = 0;
    virtual bool MoveMargin(bool up, int32_t steps) = 0;
    virtual bool SetPartSpanAtPoint(VUZ::CPoint3f* point) = 0;
    virtual bool ResizePartSpan(int32_t steps, bool widen) = 0;
    virtual bool ShiftPartSpan(int32_t steps, bool forward) = 0;
    virtual sSectionSpan GetPartSpan() = 0;
    virtual bool NudgePartSpan(bool up, int32_t steps) = 0;
    virtual bool SmoothMargin(int32_t iterations) = 0;
    virtual bool SmoothMarginSpan(int32_t iterations, int32_t first, int32_t last) = 0;
    virtual bool GetMarginIndices(int32_t* out) = 0;
    virtual bool SetMarginIndices(const int32_t* indices) = 0;
    virtual bool IsMarginValid() = 0;
    virtual bool UpdateMarginIndices() = 0;
    virtual int32_t GetPartSpanWidth() = 0;
    virtual void ClearPartSpan() = 0;
    virtual bool SetCollarSpanAtPoint(VUZ::CPoint3f* point) = 0;
    virtual bool ResizeCollarSpan(int32_t steps, bool widen) = 0;
    virtual bool ShiftCollarSpan(int32_t steps, bool forward) = 0;

private:
    IPreparation* m_pParent;
};

// The cut of a full wax-up into its units, built by the design core.
class RZF_API IPartitionSet : public ICoreUnit {
public:
    explicit IPartitionSet(IFullWaxup* parent);
    IFullWaxup* GetParent() const { return m_pParent; }

    // The outline stays the set's own; SetOutlinePoints copies what it is given.
    virtual PointArray<VUZ::CPoint3f> GetOutlinePoints() = 0;
    virtual bool SetOutlinePoints(PointArray<VUZ::CPoint3f> points) = 0;
    virtual bool CheckPointEditBreach(sPartitionEdit edit) = 0;
    virtual bool CheckBoundaryEditBreach(sPartitionEdit edit) = 0;
    virtual void UpdateUnitLock(int32_t toothNumber, PointArray<VUZ::CPoint3f>* points) = 0;

private:
    IFullWaxup* m_pParent;
};

} // namespace RuraraZuvoda::Framework
