// The design core: one process-wide object behind IDentalCore. The outside design libraries
// create it with InitCore (once: a second call is refused and the first core stays), reach it with
// GetDentalCore and destroy it with ReleaseDentalCore. Its 43 operations perform the steps of the
// design workflow on elements of the design element model and leave their results on the elements
// as meta data; the core itself keeps nothing between calls but a cached framework angle.
#pragma once

#include "ZerevaRovo/CoreTypes.h"
#include "ZerevaRovo/ZR_Export.h"
#include "outside/design_element_model/Framework.h"

namespace RuraraZuvoda::Dovezuze {

using Framework::IElement;
using Framework::IPontic;

class ZR_API IDentalCore {
public:
    // A core exists: eInvalidOperation, and the core stays. Answers whether a core was made.
    static bool InitCore();
    // Null before InitCore and after ReleaseDentalCore.
    static IDentalCore* GetDentalCore();
    // Deletes the core when there is one.
    static void ReleaseDentalCore();

    IDentalCore(const IDentalCore& other) : Framework(other.Framework) {}
    IDentalCore& operator=(const IDentalCore& other)
    {
        Framework = other.Framework;
        return *this;
    }
    virtual ~IDentalCore();

    virtual bool LoadElement(IElement* element) = 0;
    virtual bool SaveElement(IElement* element) = 0;
    virtual bool SaveCentreOfMass(IElement* element) = 0;
    virtual bool SavePonticToLibrary(IPontic* pontic) = 0;
    virtual bool ImportJawCurve(const char* path) = 0;
    virtual bool ExportJawCurve(const char* path) = 0;
    virtual bool GenerateCoping(IElement* coping) = 0;
    virtual bool GeneratePontic(IElement* pontic) = 0;
    virtual bool RidgeLapPontic(IElement* pontic, float distance) = 0;
    // True exactly for -2 <= offset <= 2; the element is not used.
    virtual bool IsValidOffsetValue(IElement* element, float offset) = 0;
    virtual bool GenerateConnector(IElement* connector) = 0;
    virtual bool PrepareUnitReduction(IElement* element, float distance) = 0;
    virtual bool ReduceUnit(IElement* element, float distance) = 0;
    virtual bool ReplacePontic(IElement* pontic, const char* libraryPath) = 0;
    // Always false.
    virtual bool ReservedQuery() = 0;
    virtual bool ComputeConnectorStrength() = 0;
    virtual int CreateFinalFramework() = 0;
    virtual bool CreateSectionSet(IElement* preparation) = 0;
    virtual bool CreatePartitionSet(IElement* fullWaxup) = 0;
    virtual float GetElementAngle(IElement* element) = 0;
    virtual float ComputeDistanceToMesh(IElement* element, int32_t* triangle, float* point) = 0;
    virtual float GetFrameworkAngle() = 0;
    virtual bool UpdateElementFromShapeMesh(int32_t* elementId, bool copyVertices, bool baseVertices) = 0;
    virtual bool UpdateShapeMeshFromElement(int32_t* elementId) = 0;
    virtual bool DetectMarginLine(VUZ::CPoint3f* seed, int32_t toothNumber) = 0;
    virtual float GetFrameworkHeight() = 0;
    virtual bool ComputeWaxupPartitions(IElement* fullWaxup) = 0;
    virtual bool SegmentFullWaxup(int32_t toothNumber) = 0;
    virtual bool PlaceAnatomicalTeeth() = 0;
    virtual bool UpdateAnatomicalPonticMesh(int32_t toothNumber) = 0;
    virtual bool UpdateAnatomicalPrepMesh(int32_t toothNumber) = 0;
    virtual VUZ::CPoint3f GetMarginLineCentre(IElement* marginLine) = 0;
    virtual bool GenerateCustomWaxAbutment(IElement* element) = 0;
    virtual bool GenerateAbutmentPlatform(IElement* element) = 0;
    virtual bool HasAbutmentPlatform(IElement* element) = 0;
    virtual bool DefineAbutmentMargin(IElement* element, bool* first, bool* second, VUZ::CPoint3f* seed,
                                      float* reduction) = 0;
    virtual bool GenerateReducedCustomWaxAbutment(IElement* element, float* reduction) = 0;
    virtual bool IsSecondMarginBelowFirst(int32_t toothNumber) = 0;
    virtual bool ReduceCustomAbutment(IElement* element, float* reduction) = 0;
    virtual bool GetAbutmentUnitMesh(IElement* element) = 0;
    virtual bool CreateBaseVertices(IElement* element) = 0;
    // The element's main mesh without its type 1 and 5 triangles (all of it for a custom wax
    // abutment tooth) becomes the main mesh of its tooth's unit element. Always true.
    virtual bool ExtractToothUnitMesh(IElement* element) = 0;
    virtual void MeasureModelPins() = 0;

    // The framework the core was made for.
    Framework::IDentalFramework* Framework = nullptr;

protected:
    IDentalCore() = default;
    // Makes the core when there is none; answers the one core.
    static IDentalCore* Singleton();

    static IDentalCore* m_DC;
};

// The one implementation.
class CDentalCore final : public IDentalCore {
public:
    CDentalCore();

    bool LoadElement(IElement* element) override;
    bool SaveElement(IElement* element) override;
    bool SaveCentreOfMass(IElement* element) override;
    bool SavePonticToLibrary(IPontic* pontic) override;
    bool ImportJawCurve(const char* path) override;
    bool ExportJawCurve(const char* path) override;
    bool GenerateCoping(IElement* coping) override;
    bool GeneratePontic(IElement* pontic) override;
    bool RidgeLapPontic(IElement* pontic, float distance) override;
    bool IsValidOffsetValue(IElement* element, float offset) override;
    bool GenerateConnector(IElement* connector) override;
    bool PrepareUnitReduction(IElement* element, float distance) override;
    bool ReduceUnit(IElement* element, float distance) override;
    bool ReplacePontic(IElement* pontic, const char* libraryPath) override;
    bool ReservedQuery() override;
    bool ComputeConnectorStrength() override;
    int CreateFinalFramework() override;
    bool CreateSectionSet(IElement* preparation) override;
    bool CreatePartitionSet(IElement* fullWaxup) override;
    float GetElementAngle(IElement* element) override;
    float ComputeDistanceToMesh(IElement* element, int32_t* triangle, float* point) override;
    float GetFrameworkAngle() override;
    bool UpdateElementFromShapeMesh(int32_t* elementId, bool copyVertices, bool baseVertices) override;
    bool UpdateShapeMeshFromElement(int32_t* elementId) override;
    bool DetectMarginLine(VUZ::CPoint3f* seed, int32_t toothNumber) override;
    float GetFrameworkHeight() override;
    bool ComputeWaxupPartitions(IElement* fullWaxup) override;
    bool SegmentFullWaxup(int32_t toothNumber) override;
    bool PlaceAnatomicalTeeth() override;
    bool UpdateAnatomicalPonticMesh(int32_t toothNumber) override;
    bool UpdateAnatomicalPrepMesh(int32_t toothNumber) override;
    VUZ::CPoint3f GetMarginLineCentre(IElement* marginLine) override;
    bool GenerateCustomWaxAbutment(IElement* element) override;
    bool GenerateAbutmentPlatform(IElement* element) override;
    bool HasAbutmentPlatform(IElement* element) override;
    bool DefineAbutmentMargin(IElement* element, bool* first, bool* second, VUZ::CPoint3f* seed,
                              float* reduction) override;
    bool GenerateReducedCustomWaxAbutment(IElement* element, float* reduction) override;
    bool IsSecondMarginBelowFirst(int32_t toothNumber) override;
    bool ReduceCustomAbutment(IElement* element, float* reduction) override;
    bool GetAbutmentUnitMesh(IElement* element) override;
    bool CreateBaseVertices(IElement* element) override;
    bool ExtractToothUnitMesh(IElement* element) override;
    void MeasureModelPins() override;

    // The cached result of GetFrameworkAngle, valid once it ran.
    float FrameworkAngle = 0.0f;
    bool IsFrameworkAngleValid = false;

private:
    // The healed abutment mesh of the case's custom wax abutment becomes the final framework.
    bool CreateCustomAbutmentFinalFramework();
    // Joins every model pin of the ZUDE case into the model: 0 all stitched, 1 the last failing
    // pin was not stitched, 4 the last failing pin made the tool throw (or the loop ended early).
    int StitchModelPins(VUZ::CTriangulation& model);
    // The model's part around a pin that could not be stitched, with the pin's points and axis,
    // written to the case folder as "Stitching_Failed_For_Pin_<n>.vuv".
    void ExportPinStitchFailure(VUZ::CTriangulation& model, VUZ::CPointSet& pin, VUZ::CVector& axis, float& radius,
                                int& pinNumber);
};

} // namespace RuraraZuvoda::Dovezuze
