// Stands in for the suite's design element model: the design case. One process-wide framework
// (reached as IFramework, IDentalFramework or IZudeFramework, all the same object) holds the teeth
// in order, each tooth the elements of its unit, and the case-wide elements (full wax-up, final
// framework, bite index, ZUDE element, jaw curve). Whoever holds an element owns it: the
// framework its teeth and case-wide elements, a tooth the elements of its unit.
#pragma once

#include "outside/design_element_model/Element.h"

#include <functional>
#include <set>

namespace RuraraZuvoda::Framework {

class IFramework;

// A tooth holds the meta data that travel with it (its unit's partition record).
class RZF_API ITooth : public IAttachable {
public:
    ITooth(IFramework* framework, eToothType type, int32_t number);
    ITooth(const ITooth&) = delete;
    ITooth& operator=(const ITooth&) = delete;
    ~ITooth() override;

    static bool IsValidToothNum(int32_t number) { return number >= 1 && number <= 32; }

    int32_t GetToothNum() const { return m_number; }
    eToothType GetToothType() const { return m_type; }
    bool IsValid() const { return IsValidToothNum(m_number); }
    bool IsPrepCopingTooth() const;
    bool IsRidgePonticTooth() const;
    // The same, asked for a waxed (a wax-up prep-coping or wax pontic tooth) or an unwaxed unit.
    bool IsPrepCopingTooth(eWaxing waxing) const;
    bool IsRidgePonticTooth(eWaxing waxing) const;
    bool IsAnatomicalTooth() const;
    bool IsCustomAbutmentTooth() const;
    bool IsCustomWAXAbutment() const;
    bool HasWaxUpPreparation() const { return m_pWaxPrep != nullptr; }
    // A pontic shaped by a wax-up or an anatomical library tooth has a pontic top.
    bool HasWaxUpPontic() const { return m_type == eRidgeWaxPonticTooth || m_type == eAnatomPonticTooth; }
    bool IsWaxUpPreparationDefined() const { return m_pWaxPrep && m_pWaxPrep->IsDefined(); }

    // Neighbours in framework order; null past either end. The flag is the model's and unused here.
    ITooth* GetNextTooth(bool any = true) const;
    ITooth* GetPrevTooth(bool any = true) const;
    ITooth* GetNextPrepCopingTooth() const;
    ITooth* GetPrevPrepCopingTooth() const;

    IPreparation* GetBasePreparation() const { return m_pBasePrep; }
    IPreparation* GetWaxPreparation() const { return m_pWaxPrep; }
    IPreparation* GetPreparation(eWaxing waxing) const { return waxing == eWax ? m_pWaxPrep : m_pBasePrep; }
    IMarginLine* GetMarginLine() const { return m_pMargin; }
    ICoping* GetCoping() const { return m_pCoping; }
    IPontic* GetPontic() const { return m_pPontic; }
    IElement* GetUnitElement() const { return m_pUnit; }
    ICustomAbutment* GetCustomAbutment() const { return m_pAbutment; }
    IElement* GetRidge() const { return m_pRidge; }
    IPonticTop* GetPonticTop() const { return m_pPonticTop; }
    // The margin line of the wax-up preparation.
    IMarginLine* GetSecondaryMarginLine() const { return m_pSecondMargin; }
    IElement* GetOuterSurface() const { return m_pUnit; }
    IElement* GetRefTooth() const { return m_pRefTooth; }
    // The parts of a custom abutment: its analog pin, base, and the wax abutment's platform,
    // skirt, upper and lower part.
    IElement* GetCustomAbutmentPin() const { return m_pPin; }
    ICustomAbutmentBase* GetCustomAbutmentBase() const { return m_pAbutmentBase; }
    ICustomWaxAbutmentPlatform* GetCustomWaxAbutmentPlatform() const { return m_pPlatform; }
    IElement* GetCustomWaxAbutmentSkirt() const { return m_pSkirt; }
    IElement* GetCustomWaxAbutmentUpper() const { return m_pUpper; }
    IElement* GetCustomWaxAbutmentLower() const { return m_pLower; }

    // The tooth takes each element over (a second of a kind replaces and frees the first); the
    // margin line is linked with both preparations.
    IPreparation* SetBasePreparation(IPreparation* prep);
    IPreparation* SetWaxPreparation(IPreparation* prep);
    IMarginLine* SetMarginLine(IMarginLine* margin);
    ICoping* SetCoping(ICoping* coping);
    IPontic* SetPontic(IPontic* pontic);
    IElement* SetUnitElement(IElement* unit);
    ICustomAbutment* SetCustomAbutment(ICustomAbutment* abutment);
    IElement* SetRidge(IElement* ridge);
    IPonticTop* SetPonticTop(IPonticTop* top);
    IMarginLine* SetSecondaryMarginLine(IMarginLine* margin);
    IElement* SetRefTooth(IElement* element);
    IElement* SetCustomAbutmentPin(IElement* pin);
    ICustomAbutmentBase* SetCustomAbutmentBase(ICustomAbutmentBase* base);
    ICustomWaxAbutmentPlatform* SetCustomWaxAbutmentPlatform(ICustomWaxAbutmentPlatform* platform);
    IElement* SetCustomWaxAbutmentSkirt(IElement* skirt);
    IElement* SetCustomWaxAbutmentUpper(IElement* upper);
    IElement* SetCustomWaxAbutmentLower(IElement* lower);

    // The model's own tooth state and margin-copy queries; set by their owner.
    bool GetToothState() const { return m_state; }
    void SetToothState(bool on) { m_state = on; }
    bool CanCopyMarginFromBase() const { return m_copyMargin; }
    void SetCanCopyMarginFromBase(bool on) { m_copyMargin = on; }

    IFramework* GetFramework() const { return m_pFramework; }
    // Calls f on every element the tooth holds.
    void ForEachElement(const std::function<void(IElement&)>& f) const;

private:
    template <class T>
    T* Adopt(T*& slot, T* element);
    void Drop(IElement* element);

    IFramework* m_pFramework;
    eToothType m_type;
    int32_t m_number;
    IPreparation* m_pBasePrep = nullptr;
    IPreparation* m_pWaxPrep = nullptr;
    IMarginLine* m_pMargin = nullptr;
    ICoping* m_pCoping = nullptr;
    IPontic* m_pPontic = nullptr;
    IElement* m_pUnit = nullptr;
    ICustomAbutment* m_pAbutment = nullptr;
    IElement* m_pRidge = nullptr;
    IPonticTop* m_pPonticTop = nullptr;
    IMarginLine* m_pSecondMargin = nullptr;
    IElement* m_pRefTooth = nullptr;
    IElement* m_pPin = nullptr;
    ICustomAbutmentBase* m_pAbutmentBase = nullptr;
    ICustomWaxAbutmentPlatform* m_pPlatform = nullptr;
    IElement* m_pSkirt = nullptr;
    IElement* m_pUpper = nullptr;
    IElement* m_pLower = nullptr;
    std::vector<IElement*> m_owned;
    bool m_state = false;
    bool m_copyMargin = true;
};

class RZF_API IFramework : public ISubject {
public:
    // Creates the process-wide framework of that kind; false (and nothing changed) when one exists.
    static bool InitFramework(eDentalFrameworkType type);
    static IFramework* GetFramework();
    // Frees the framework with everything it holds; nothing when there is none.
    static void ReleaseFramework();

    IFramework(const IFramework&) = delete;
    IFramework& operator=(const IFramework&) = delete;
    ~IFramework() override;

    eDentalFrameworkType GetFrameworkType() const { return m_type; }
    // The case folder, ending in a backslash as the model writes it.
    const char* GetWorkingDirectory() const { return m_folder.c_str(); }
    void SetWorkingDirectory(const char* folder);
    // Library folders and the analog-pin folder of the case.
    const char* GetPonticLibraryPath() const { return m_ponticLibrary.c_str(); }
    void SetPonticLibraryPath(const char* path) { m_ponticLibrary = path ? path : ""; }
    const char* GetAnatomicalLibraryPath() const { return m_anatomicalLibrary.c_str(); }
    void SetAnatomicalLibraryPath(const char* path) { m_anatomicalLibrary = path ? path : ""; }
    const char* GetAnalogPinsPath() const { return m_analogPins.c_str(); }
    void SetAnalogPinsPath(const char* path) { m_analogPins = path ? path : ""; }
    float GetToolDiameter() const { return m_toolDiameter; }
    void SetToolDiameter(float d) { m_toolDiameter = d; }
    float GetShrinkageFactor() const { return m_shrinkage; }
    void SetShrinkageFactor(float f) { m_shrinkage = f; }
    // Which standard arch the case uses.
    bool GetJawFlag() const { return m_jaw; }
    void SetJawFlag(bool on) { m_jaw = on; }

    // Teeth in the order added. A number outside 1 .. 32: eInvalidToothNumber; a number already
    // held: eInvalidToothOperation.
    ITooth* AddTooth(eToothType type, int32_t number);
    ITooth* GetTooth(int32_t number) const;
    ITooth* GetFirstTooth() const { return m_teeth.empty() ? nullptr : m_teeth.front(); }
    // The same, giving the tooth's number back (unchanged when there is none).
    ITooth* GetFirstTooth(int32_t& number) const;
    // The tooth after the one of that number: its number back through the argument; false (and
    // the number unchanged) after the last tooth or for a number the framework does not hold.
    bool GetNextTooth(int32_t& number, bool any) const;
    int32_t GetNumOfRefTeeth() const;
    bool HasAnatomicalTooth() const;
    // Set explicitly, else whether the case has a unit.
    bool IsFrameworkDefined() const { return m_defined >= 0 ? m_defined != 0 : GetNumOfUnits() > 0; }
    void SetFrameworkDefined(bool defined) { m_defined = defined ? 1 : 0; }
    bool CanCreateFinalFramework() const { return m_canCreateFinal; }
    void SetCanCreateFinalFramework(bool on) { m_canCreateFinal = on; }
    // Prep-coping teeth whose coping is not defined, in framework order; -1 when none is left.
    int32_t GetFirstIncompletePrepToothNum() const;
    int32_t GetNextIncompletePrepToothNum(int32_t number) const;
    // Told that the case's meta file was found corrupt; counts the calls.
    bool HandleCorruptMetaFile()
    {
        ++m_corruptMetaFiles;
        return true;
    }
    int32_t GetCorruptMetaFileCount() const { return m_corruptMetaFiles; }
    int32_t GetNumOfTeeth() const { return static_cast<int32_t>(m_teeth.size()); }
    int32_t GetNumOfUnits() const;
    ITooth* GetNextTooth(const ITooth* tooth) const;
    ITooth* GetPrevTooth(const ITooth* tooth) const;
    IPreparation* GetPreparation(int32_t toothNumber, eWaxing waxing) const;
    IElement* GetElementByUniqueID(int32_t id) const;
    bool HasCustomWaxAbutment() const;

    // Case-wide elements; each setter takes the element over and frees one it replaces.
    IFullWaxup* GetFullWaxup() const { return m_pFullWaxup; }
    bool IsFullWaxupPresent() const { return m_pFullWaxup != nullptr; }
    IFullWaxup* SetFullWaxup(IFullWaxup* waxup);
    IElement* GetFinalFramework() const { return m_pFinal; }
    IElement* SetFinalFramework(IElement* final);
    bool IsFinalFrameworkGenerated() const { return m_pFinal && m_pFinal->IsDefined(); }
    IBiteIndex* GetBiteIndex() const { return m_pBite; }
    IBiteIndex* SetBiteIndex(IBiteIndex* bite);
    // A new bite index or full wax-up read from the path (replacing one held); true once made.
    bool CreateBiteIndex(const char* path);
    bool CreateFullWaxup(const char* path);
    IZudeElement* GetZudeElement() const { return m_pZude; }
    IZudeElement* SetZudeElement(IZudeElement* zude);
    IJawCurve* GetJawCurve() const { return m_pJaw; }
    // The framework disposes of the curve (and of one it replaces).
    void SetJawCurve(IJawCurve* curve);

    // Classifiers by element number: copings 7-9, pontics 4-6, final framework 17; a final
    // framework of a case with a custom abutment tooth.
    static bool IsThisAnyCoping(const IElement* e);
    static bool IsThisAnyPontic(const IElement* e);
    static bool IsThisFinal(const IElement* e);
    bool IsThisCustAbutFinalFramework(const IElement* e) const;

    // The model's readiness queries for connector strength and its load query per tooth; set by
    // their owner.
    bool AreUnitsReady() const { return m_ready[0]; }
    bool AreConnectorsReady() const { return m_ready[1]; }
    bool IsStrengthAnalysisReady() const { return m_ready[2]; }
    void SetReadiness(bool units, bool connectors, bool strength)
    {
        m_ready[0] = units, m_ready[1] = connectors, m_ready[2] = strength;
    }
    // Whether the case is designed from a full wax-up; set by its owner.
    bool IsFullWaxupCase() const { return m_fullWaxupCase; }
    void SetFullWaxupCase(bool on) { m_fullWaxupCase = on; }
    bool IsHighLoadTooth(const ITooth* tooth) const { return tooth && m_highLoad.count(tooth->GetToothNum()); }
    void SetHighLoadTooth(int32_t number, bool on);

    // Calls f on every element of the case: case-wide ones, then each tooth's.
    void ForEachElement(const std::function<void(IElement&)>& f) const;

protected:
    explicit IFramework(eDentalFrameworkType type) : m_type(type) {}

private:
    template <class T>
    T* Adopt(T*& slot, T* element);

    eDentalFrameworkType m_type;
    std::string m_folder, m_ponticLibrary, m_anatomicalLibrary, m_analogPins;
    int m_defined = -1; // -1: from the units
    bool m_canCreateFinal = false;
    int32_t m_corruptMetaFiles = 0;
    float m_toolDiameter = 1.0f;
    float m_shrinkage = 1.0f;
    bool m_jaw = true;
    std::vector<ITooth*> m_teeth;
    IFullWaxup* m_pFullWaxup = nullptr;
    IElement* m_pFinal = nullptr;
    IBiteIndex* m_pBite = nullptr;
    IZudeElement* m_pZude = nullptr;
    IJawCurve* m_pJaw = nullptr;
    bool m_ready[3] = {true, true, true};
    bool m_fullWaxupCase = false;
    std::set<int32_t> m_highLoad;
};

// The crown and bridge view of the one framework.
class RZF_API IDentalFramework : public virtual IFramework {
public:
    static IDentalFramework* GetFramework();

protected:
    IDentalFramework() : IFramework(eStandardFramework) {}
};

// The ZUDE view of the one framework.
class RZF_API IZudeFramework : public virtual IFramework {
public:
    static IZudeFramework* GetFramework();
    const char* GetModelPinsPath() const { return m_pins.c_str(); }
    void SetModelPinsPath(const char* path) { m_pins = path ? path : ""; }
    // The framework's own display switch.
    void SetVisibility(bool shown) { m_shown = shown; }
    bool IsShown() const { return m_shown; }

protected:
    IZudeFramework() : IFramework(eZUDEFramework) {}

private:
    std::string m_pins;
    bool m_shown = true;
};

// Design options of the case; one process-wide object.
class RZF_API DezidaOptions {
public:
    // Creates the options on first use, then returns the same object.
    static DezidaOptions* InitDezidaOptions();
    static void ReleaseDezidaOptions();

    bool CanUseMarginThickening() const { return m_marginThickening; }
    void SetUseMarginThickening(bool on) { m_marginThickening = on; }
    // The model's own switch: margin thickening is used only where the model allows it.
    void UseMarginThickening(bool on) { m_marginThickening = on && m_thickeningAllowed; }
    void SetMarginThickeningAllowed(bool allowed) { m_thickeningAllowed = allowed; }
    void SetFullWaxColor(int32_t red, int32_t green, int32_t blue)
    {
        m_colour[0] = red, m_colour[1] = green, m_colour[2] = blue;
    }
    int32_t GetFullWaxColor(int i) const { return m_colour[i]; }
    bool IsDialViewVisible() const { return m_dialView; }
    void SetDialViewVisibility(bool on) { m_dialView = on; }
    float GetVerticalOffsetDist() const { return m_verticalOffset; }
    void SetVerticalOffsetDist(float v) { m_verticalOffset = v; }
    float GetMarginThickness() const { return m_marginThickness; }
    void SetMarginThickness(float v) { m_marginThickness = v; }
    bool IsToolCompensationPreferenceOn() const { return m_toolPreference; }
    void SetToolCompensationPreference(bool on) { m_toolPreference = on; }
    bool IsEmergenceProfileRadiusActive() const { return m_emergenceRadius; }
    void SetEmergenceProfileRadiusActive(bool on) { m_emergenceRadius = on; }
    float GetToolCompensationLength() const { return m_toolCompensation; }
    void SetToolCompensationLength(float v) { m_toolCompensation = v; }
    float GetBalloonExtraThickness() const { return m_balloonExtra; }
    void SetBalloonExtraThickness(float v) { m_balloonExtra = v; }
    float GetBalloonMarginIncludeDist() const { return m_balloonMargin; }
    void SetBalloonMarginIncludeDist(float v) { m_balloonMargin = v; }
    float GetBalloonSmoothDist() const { return m_balloonSmooth; }
    void SetBalloonSmoothDist(float v) { m_balloonSmooth = v; }
    float GetBalloonIncludeDist() const { return m_balloonInclude; }
    void SetBalloonIncludeDist(float v) { m_balloonInclude = v; }
    int32_t GetCollarSmoothingIterations() const { return m_collarIterations; }
    void SetCollarSmoothingIterations(int32_t v) { m_collarIterations = v; }
    int32_t GetCollarSmoothingExpansions() const { return m_collarExpansions; }
    void SetCollarSmoothingExpansions(int32_t v) { m_collarExpansions = v; }
    int32_t GetCollarSmoothingExpansionDepth() const { return m_collarDepth; }
    void SetCollarSmoothingExpansionDepth(int32_t v) { m_collarDepth = v; }
    int32_t GetNumOfSubDivisionsForCollar() const { return m_collarSubdivisions; }
    void SetNumOfSubDivisionsForCollar(int32_t v) { m_collarSubdivisions = v; }

private:
    DezidaOptions() = default;
    bool m_marginThickening = false;
    bool m_thickeningAllowed = true;
    int32_t m_colour[3] = {0, 0, 0};
    bool m_dialView = false;
    float m_verticalOffset = 0.0f;
    float m_marginThickness = 0.0f;
    bool m_toolPreference = false;
    bool m_emergenceRadius = false;
    float m_toolCompensation = 0.0f;
    float m_balloonExtra = 0.0f;
    float m_balloonMargin = 0.0f;
    float m_balloonSmooth = 0.0f;
    float m_balloonInclude = 0.0f;
    int32_t m_collarIterations = 0;
    int32_t m_collarExpansions = 0;
    int32_t m_collarDepth = 0;
    int32_t m_collarSubdivisions = 0;
};

} // namespace RuraraZuvoda::Framework
