// How the files of a design case are named. Every file of a case lies in the case folder (the
// folder of the front end's save path) under a fixed prefix, the unit's tooth number and a fixed
// extension; library shapes come from folders beside the running program. CFilePathManager gives
// the elements of every unit of a crown or bridge case their files; the free functions cut
// folders, find decimated twins and recognise the bridge's own files. Paths are UTF-8 and may use
// "\" or "/" as the separator.
#pragma once

#include "RuraraZuvoda.Mixed/RZMX_Export.h"
#include "outside/design_model/Model.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace RuraraZuvoda::Framework {
class ITooth;
}

namespace RuraraZuvoda::Mixed {

// The text up to and including the last "\" or "/", whichever comes last; empty when there is none.
RZMX_API std::string GetDirectoryPath(const std::string& strFullPathWithFile);
// The folder of the running program, ending in its separator.
RZMX_API std::string GetProgramDirectory();

// Library folders below the program folder.
inline constexpr const char* kPonticsFolder = "Pontics/";
inline constexpr const char* kAnatomicalsFolder = "Anatomicals/";
inline constexpr const char* kAnalogPinsFolder = "AnalogPins/";
inline constexpr const char* kModelPinsFolder = "ModelPins/";

// Whether the source file has a usable decimated twin: "dc_" + its name with the extension
// "vuv", in the same folder, written after the source (a missing source counts as older). The
// twin's path goes to the output whenever one can be named; a twin that is not newer is deleted
// so that the design core makes it afresh (a failing deletion throws the file error). An empty
// path, a name without a full stop, a path holding a NUL or a twin that is a link out of its
// folder has no twin: false, nothing deleted, the output untouched.
RZMX_API bool IsDecimatedFilePresent(const std::string& strCurrFilePath, std::string& strDeciFilePath);
// The same for a surface of a case: a twin outside the case folder is neither used nor deleted
// (false, the output untouched), as the case record that names the surface may come from anyone.
// An empty case folder sets no bound.
RZMX_API bool IsDecimatedFilePresent(const std::string& strCurrFilePath, std::string& strDeciFilePath,
                                     const std::string& caseFolder);
// The working folder of the current dental framework (the case folder); empty without one.
RZMX_API std::string CaseFolderOfFramework();

// The case's meta file, and where a corrupt one is set aside.
inline constexpr const char* kMetaFileName = "RodereRADMetaData.xml";

// The text after the last "\" or "/" (all of it when there is none).
RZMX_API std::string BareFileName(const std::string& path);
// Moves a corrupt meta file out of the way: to its name + "-Corrupt", or the first free of
// "-Corrupt2", "-Corrupt3", ... when that is taken. A move that fails leaves the file.
RZMX_API void SetAsideCorruptMetaFile(const std::string& metaPath);

class RZMX_API CFilePathManager {
public:
    static constexpr const char* m_CopingPrefix = "Coping_";
    static constexpr const char* m_COMPrefix = "Centre_";
    static constexpr const char* m_WaxSurfacePrefix = "gen_wax_surface_";
    static constexpr const char* m_PonticPrefix = "Pontic_";
    static constexpr const char* m_ConnectorPrefix = "Connector_";
    static constexpr const char* m_CustomAbtPrefix = "Abutment_";

    explicit CFilePathManager(std::shared_ptr<Model::DezidaFile> dezidaFile);

    // Names the element files of every unit, in list order; stops at the first unit that fails
    // (those before keep their files). Failures are the element model's (eInvalidFilePath also
    // for a pin name that is not one name of the pin folder), or
    // DezidaException(eFileNotFoundInPath) for a missing analog pin.
    void SetFilePathForAllUnits();

private:
    void SetFilePathsForUnit(const Model::Unit& unit);
    void SetFilePathForCopingUnit(const Model::Unit& unit);
    void SetFilePathForPonticUnit(const Model::Unit& unit);
    void SetFilePathForCustomAbutmentUnit(const Model::Unit& unit);
    void SetBasePrepFilePath(const Model::Unit& unit);
    void SetWaxPrepFilePath(const Model::Unit& unit);
    void SetCopingFilePath(const Model::Unit& unit);
    void SetRidgeFilePath(const Model::Unit& unit);
    void SetPonticFilePath(const Model::Unit& unit);
    void SetPonticTopFilePath(const Model::Unit& unit);
    void SetConnectorFilePath(const Model::Unit& unit);
    void SetCustomAbutmentPinPath(const Model::Unit& unit);
    void SetCustomAbutmentPrepPath(const Model::Unit& unit);
    void SetCustomAbutmentPath(const Model::Unit& unit);

    std::string CaseFolder() const;

    std::shared_ptr<Model::DezidaFile> m_DezidaFile;
    Framework::ITooth* m_CurrentTooth = nullptr;
    Model::Decimation m_Decimation;
};

} // namespace RuraraZuvoda::Mixed

namespace RuraraZuvoda::Obscure {

// The classes of the bridge's own files in a case folder, in the order the clean-up after a save
// goes through them.
enum class eCaseFileClass : int32_t {
    eNone,
    ePrimaryMarginLine,
    eSecondaryMarginLine,
    eCoping,
    ePontic,
    eConnector,
    eWaxSurface,
    eCustomWaxAbutment,
    eCentreOfMass,
};

struct CaseFileName {
    eCaseFileClass kind = eCaseFileClass::eNone;
    // The tooth number between the prefix and the last ".": the whole text must read as a decimal
    // whole number (C rules); none when it does not.
    std::optional<int32_t> number;
};

// The class of a file name in the case folder (no folder part), by the predicates below.
RZMX_API CaseFileName ClassifyCaseFileName(std::string_view name);

// The bridge's own files in the current dental framework's working directory, by the prefix of
// the name after that folder. A path shorter than the folder, or outside it, is none of them.
RZMX_API bool IsMarginFile(const std::string& s);
RZMX_API bool IsSecondaryMarginFile(const std::string& s);
RZMX_API bool IsConnectorFile(const std::string& s);
RZMX_API bool IsCopingFile(const std::string& s);
RZMX_API bool IsPonticFile(const std::string& s);
RZMX_API bool IsCentreOfMassFile(const std::string& s);
RZMX_API bool IsCustomWaxAbutmentFile(const std::string& s);
// A generated wax surface anywhere in the path.
RZMX_API bool IsWaxedSurfaceFile(const std::string& s);

} // namespace RuraraZuvoda::Obscure
