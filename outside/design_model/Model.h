// Stands in for the design front end's data model (RuraraZuvoda.Model): the log, the case record
// with its units, surfaces and neighbours, the case settings, and the enumerations the bridge
// passes by value. The records are plain structures; their handlers are functions the front end
// sets (an empty one does nothing). The enumerations are numbers only: the bridge relies on their
// values, never on names.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#define RZM_API __attribute__((visibility("default")))

namespace RuraraZuvoda::Model {

enum class eUnitType : int32_t {};
enum class eSurfaceType : int32_t {};
enum class eDentalElement : int32_t {};
enum class eOperationInProgress : int32_t {};

// The front end's log. Every line goes to the sink; without one it is dropped.
class RZM_API APILogger {
public:
    using Sink = std::function<void(const std::string& line)>;
    static void Log(const std::string& text);
    // Installs the sink (empty: none); answers the one it replaces.
    static Sink SetSink(Sink sink);
};

struct Surface {
    eSurfaceType SurfaceType{};
    std::string SurfaceFilePath;

    std::string ToString() const { return "RuraraZuvoda.Model.Surface"; }
};

struct Neighbour {
    int32_t ToothNumber = 0;
    std::string SurfaceFilePath;

    std::string ToString() const { return "RuraraZuvoda.Model.Neighbour"; }
};

struct Unit {
    int32_t ToothNumber = 0;
    eUnitType Type{};
    std::string FilePath;
    std::vector<Surface> Surfaces;
    // Coping parameters, millimetres.
    float CementSpacing = 0.0f;
    float MarginCementSpace = 0.0f;
    float WallThickness = 0.0f;
    float BaseThickness = 0.0f;
    float ContactDistance = 0.0f;
    float AccessHoleDiameter = 0.0f;
    float PinLocationX = 0.0f, PinLocationY = 0.0f, PinLocationZ = 0.0f;
    float PinDirectionI = 0.0f, PinDirectionJ = 0.0f, PinDirectionK = 0.0f;

    std::function<void(int nToothNum)> OnActivateUnit;
    std::function<void()> OnPlaceAnatatomicalSurf;
    std::function<void(int nToothNum, eUnitType unitType)> OnSelectUnit;
    std::function<void(int nToothNum, eUnitType unitType)> OnDeselectUnit;
    std::function<void(int nToothNum, eSurfaceType surfType)> OnSelectSurface;
    std::function<void(int nToothNum, eSurfaceType surfType)> OnDeselectSurface;

    std::string ToString() const { return "RuraraZuvoda.Model.Unit"; }
};

// The case record. A list the front end left out is empty (std::nullopt), not an empty list.
struct DezidaFile {
    bool Valid = true;
    bool FullWaxup = false;
    std::optional<std::vector<Unit>> Units;
    std::optional<std::vector<Surface>> Surfaces;
    std::optional<std::vector<Neighbour>> Neighbours;
    std::optional<Neighbour> BiteIndex;
    std::string SaveFilePath;
    std::string PonticLibraryPath;
    std::string AnatomicalLibraryPath;
    float ToolDiameter = 1.0f;
    float ShrinkageFactor = 1.0f;

    bool IsFileValid() const { return Valid; }
    bool HasFullWaxup() const { return FullWaxup; }

    std::function<void()> OnActivateDesignView;
    std::function<void(int nToothNum)> OnCompleteUnit;
    std::function<void(int nToothNum)> OnRejectUnit;
    std::function<void(int nToothNum)> OnLoadWaxPreparation;
    std::function<void(int nToothNum)> OnDeleteWaxPreparation;
    std::function<void(int nToothNum)> OnDeletePontic;
    std::function<void(int nToothNum)> OnLockUnit;
    std::function<void(int nToothNum)> OnUnlockUnit;
    std::function<void(eDentalElement element, bool bIsVisible)> OnVisibilityChanged;
    std::function<void(int nToothNum, bool bIsPrimary)> OnCreateMarginForUnit;
    std::function<void(int nToothNum, bool bIsPrimary)> OnDeleteMarginForUnit;

    // The runtime's text form of the record, as log labels show it.
    std::string ToString() const { return "RuraraZuvoda.Model.DezidaFile"; }
};

// Decimation factors of a case's surfaces, whole numbers.
struct Decimation {
    int32_t PrepDecFactor = 0;
    int32_t WaxPrepDecFactor = 0;
    int32_t RidgeDecFactor = 0;
    int32_t ZUDEDecFactor = 0;
    int32_t BiteIndxDecFactor = 0;
    int32_t NbrDecFactor = 0;
};

struct CaseSettings {
    Decimation DecimationSettings;
};

// The case settings. Every case gets the settings last given to SetDecimation (all zero until then).
class RZM_API Settings {
public:
    static CaseSettings FetchSettingsFromXML(const DezidaFile& file);
    static void SetDecimation(const Decimation& decimation);
};

} // namespace RuraraZuvoda::Model
