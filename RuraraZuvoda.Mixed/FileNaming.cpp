/*
 * Decides which file each element of a case reads or writes, and recognises case files by name.
 * CFilePathManager walks the units of the case record, finds each unit's tooth in the framework
 * and branches on the kind of tooth and unit type to set source, generated and centre paths.
 * Source surfaces go through the twin lookup, which prefers a newer decimated copy beside the
 * source and deletes an outdated one. The unit methods share the current tooth and the decimation
 * settings, so both must be set before a path is assigned. The name tests at the end match the
 * file prefixes by length and text.
 */
#include "RuraraZuvoda.Mixed/FileNaming.h"

#include "RuraraZuvoda.Mixed/DezidaException.h"
#include "outside/design_element_model/CXception.h"
#include "outside/design_element_model/Framework.h"
#include "platform/path/path_names.h"

#include <charconv>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace RuraraZuvoda::Mixed {

namespace fs = std::filesystem;
namespace rzf = Framework;
using rzf::CXception;

namespace {

// Both separators count, so paths written with backslashes are split as well.
std::size_t LastSeparator(const std::string& path) { return path.find_last_of("\\/"); }

// The first surface of the unit whose type is one of those given; null when none.
const Model::Surface* FirstSurfaceOf(const Model::Unit& unit, std::initializer_list<int32_t> types)
{
    // The order of the unit's surfaces decides, not the order of the types: with types {0, 4} and
    // surfaces of type 4 then 0, the type 4 surface is returned. The pointer refers into the unit.
    for (const Model::Surface& s : unit.Surfaces)
        for (int32_t t : types)
            if (static_cast<int32_t>(s.SurfaceType) == t)
                return &s;
    return nullptr;
}

int32_t TypeOf(const Model::Unit& unit) { return static_cast<int32_t>(unit.Type); }

template <class T>
T* Checked(T* p)
{
    // The check comes before the pointer is handed back, so callers can dereference the result in
    // the same expression.
    CXception::NullPtrCheckException(p);
    return p;
}

// A surface file: its decimated twin when there is a usable one (the element keeps its factor),
// else the file itself with the given factor.
void AssignSurface(rzf::IElement& element, const std::string& path, int32_t factor)
{
    std::string twin;
    // The framework's working directory limits where a twin may lie.
    if (IsDecimatedFilePresent(path, twin, CaseFolderOfFramework())) {
        element.SetFilePath(twin.c_str());
        return;
    }
    element.SetDecimationFactor(factor);
    element.SetFilePath(path.c_str());
}

// A surface that must be there: none, or one without a path, is an invalid file path.
const std::string& RequiredPath(const Model::Surface* surface)
{
    if (!surface || surface->SurfaceFilePath.empty())
        throw CXception(rzf::eInvalidFilePath);
    // This is a reference into the unit's own surface, so the unit must outlive its use.
    return surface->SurfaceFilePath;
}

// Modification time; false when the file cannot be asked.
bool WriteTime(const std::string& path, fs::file_time_type& time)
{
    // The error_code overload reports a missing or unreadable file through the result instead of
    // throwing.
    std::error_code ec;
    time = fs::last_write_time(fs::path(path), ec);
    return !ec;
}

} // namespace

std::string GetDirectoryPath(const std::string& strFullPathWithFile)
{
    const std::size_t cut = LastSeparator(strFullPathWithFile);
    // The separator is kept, so callers append a file name directly: "/cases/7/a.vuv" gives
    // "/cases/7/", and a bare "a.vuv" gives an empty string.
    return cut == std::string::npos ? std::string() : strFullPathWithFile.substr(0, cut + 1);
}

std::string BareFileName(const std::string& path)
{
    const std::size_t cut = path.find_last_of("/\\");
    // A path ending in a separator gives an empty name.
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

void SetAsideCorruptMetaFile(const std::string& metaPath)
{
    std::error_code ec;
    std::string target = metaPath + "-Corrupt";
    // Looks for a free name first, because a rename can replace an existing file. The names tried
    // are "-Corrupt", "-Corrupt2", "-Corrupt3" and so on, so earlier copies are kept.
    for (int n = 2; fs::exists(target, ec); ++n)
        target = metaPath + "-Corrupt" + std::to_string(n);
    // A failed rename is ignored and leaves the file under its old name.
    fs::rename(metaPath, target, ec);
}

std::string GetProgramDirectory()
{
    std::error_code ec;
    // Linux exposes the running executable through this link. If it cannot be read the result is
    // empty; otherwise it ends in a separator.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : GetDirectoryPath(self.string());
}

namespace {

// "dc_" + the source's name with the extension "vuv", beside it; false when the source has none
// (no name, no full stop) or the name would leave the source's folder (a NUL, a link out of it).
bool TwinOf(const std::string& strCurrFilePath, std::string& twin)
{
    if (strCurrFilePath.empty())
        return false;
    const std::string folder = GetDirectoryPath(strCurrFilePath);
    const std::string name = strCurrFilePath.substr(folder.size());
    // Searching only the name keeps a full stop in a folder from being taken for the extension.
    const std::size_t stop = name.find_last_of('.');
    if (stop == std::string::npos)
        return false;
    // Only the last extension is replaced: "/c/scan.v1.stl" becomes "/c/dc_scan.v1.vuv". The twin
    // is written even when the folder check below then returns false.
    twin = folder + "dc_" + name.substr(0, stop + 1) + "vuv";
    // Only a twin in the source's own folder is used or deleted: a NUL would cut the path short
    // and a link could lead anywhere.
    return platform::path::LiesInside(fs::path(twin).parent_path().string(), twin);
}

} // namespace

bool IsDecimatedFilePresent(const std::string& strCurrFilePath, std::string& strDeciFilePath)
{
    std::string twin;
    if (!TwinOf(strCurrFilePath, twin))
        return false;
    // The caller's string receives the twin's name before the file is looked for, so it can be
    // filled although the result is false. Only the return value tells whether to use it.
    strDeciFilePath = twin;

    std::error_code ec;
    if (!fs::exists(fs::path(twin), ec))
        return false;
    fs::file_time_type source, copy;
    // The twin must be strictly newer; equal times count as outdated. If the source's time cannot
    // be read the existing twin is used, and if only the twin's time cannot be read it is not.
    const bool newer = !WriteTime(strCurrFilePath, source) || (WriteTime(twin, copy) && source < copy);
    // An outdated twin is deleted so that later lookups do not find it again.
    if (!newer)
        fs::remove(fs::path(twin));
    return newer;
}

bool IsDecimatedFilePresent(const std::string& strCurrFilePath, std::string& strDeciFilePath,
                            const std::string& caseFolder)
{
    std::string twin;
    // This test must come first, because the two-argument form may delete the twin. A twin outside
    // the case folder is therefore neither used nor removed, and the caller's string stays as it
    // was. An empty case folder skips the test.
    if (!caseFolder.empty() && TwinOf(strCurrFilePath, twin) && !platform::path::LiesInside(caseFolder, twin))
        return false;
    return IsDecimatedFilePresent(strCurrFilePath, strDeciFilePath);
}

std::string CaseFolderOfFramework()
{
    // No framework and no working directory both give an empty string, which callers pass on as
    // "no case folder known".
    rzf::IDentalFramework* framework = rzf::IDentalFramework::GetFramework();
    const char* working = framework ? framework->GetWorkingDirectory() : nullptr;
    return working ? std::string(working) : std::string();
}

CFilePathManager::CFilePathManager(std::shared_ptr<Model::DezidaFile> dezidaFile) : m_DezidaFile(std::move(dezidaFile))
{}

// Taken from the save path of the record, not from the framework's working directory. It keeps its
// trailing separator, so file names are appended directly.
std::string CFilePathManager::CaseFolder() const { return GetDirectoryPath(m_DezidaFile->SaveFilePath); }

void CFilePathManager::SetFilePathForAllUnits()
{
    // The record is checked here because the next line dereferences it.
    CXception::ThrowInvalidSituation(!m_DezidaFile);
    // Must be loaded before the units are walked, since every factor handed to AssignSurface comes
    // from these settings.
    m_Decimation = Model::Settings::FetchSettingsFromXML(*m_DezidaFile).DecimationSettings;
    if (!m_DezidaFile->Units)
        return;
    for (const Model::Unit& unit : *m_DezidaFile->Units)
        SetFilePathsForUnit(unit);
}

void CFilePathManager::SetFilePathsForUnit(const Model::Unit& unit)
{
    rzf::IDentalFramework* framework = Checked(rzf::IDentalFramework::GetFramework());
    rzf::ITooth* tooth = Checked(framework->GetTooth(unit.ToothNumber));
    // The helper methods take the tooth from this member instead of a parameter, so they work only
    // while this call is running.
    m_CurrentTooth = tooth;
    // The guard holds a reference to the member and clears it on every way out, including an
    // exception from a helper, so no stale tooth pointer remains.
    struct Forget {
        rzf::ITooth*& tooth;
        ~Forget() { tooth = nullptr; }
    } forget{m_CurrentTooth};

    // A custom abutment is a special case of a coping tooth here, so it is tested inside this
    // branch. A tooth that is neither coping nor ridge pontic gets no surface paths.
    if (tooth->IsPrepCopingTooth()) {
        if (tooth->IsCustomAbutmentTooth())
            SetFilePathForCustomAbutmentUnit(unit);
        else
            SetFilePathForCopingUnit(unit);
    } else if (tooth->IsRidgePonticTooth()) {
        SetFilePathForPonticUnit(unit);
    }
    // Connector paths are set only in a framework of more than one unit, and not for custom
    // abutments.
    if (!tooth->IsCustomAbutmentTooth() && framework->GetNumOfUnits() > 1)
        SetConnectorFilePath(unit);
}

void CFilePathManager::SetFilePathForCopingUnit(const Model::Unit& unit)
{
    if (!m_CurrentTooth->IsPrepCopingTooth())
        throw CXception(rzf::eToothNotCoping);
    // Type 0 has only a base preparation; types 1, 6 and 13 also have a wax preparation. The
    // coping's own paths follow for all four.
    switch (TypeOf(unit)) {
    case 0: SetBasePrepFilePath(unit); break;
    case 1:
    case 6:
    case 13:
        SetBasePrepFilePath(unit);
        SetWaxPrepFilePath(unit);
        break;
    default: CXception::ThrowInvalidOperation();
    }
    SetCopingFilePath(unit);
}

void CFilePathManager::SetBasePrepFilePath(const Model::Unit& unit)
{
    // A base surface may be of type 0 or 4, and it is required: a missing one ends the unit with
    // eInvalidFilePath.
    const std::string& path = RequiredPath(FirstSurfaceOf(unit, {0, 4}));
    AssignSurface(*Checked(m_CurrentTooth->GetBasePreparation()), path, m_Decimation.PrepDecFactor);
}

void CFilePathManager::SetWaxPrepFilePath(const Model::Unit& unit)
{
    rzf::IPreparation* prep = Checked(m_CurrentTooth->GetWaxPreparation());
    switch (TypeOf(unit)) {
    case 1:
    case 13:
        // With a full wax-up, or any number of surfaces other than two, the wax preparation is
        // left exactly as it was.
        if (m_DezidaFile->HasFullWaxup() || unit.Surfaces.size() != 2)
            return;
        if (const Model::Surface* s = FirstSurfaceOf(unit, {1, 5}))
            AssignSurface(*prep, s->SurfaceFilePath, m_Decimation.WaxPrepDecFactor);
        else
            prep->SetFilePath(nullptr);
        return;
    case 6: {
        // The library path is joined without a separator, so it must already end in one. Tooth 11
        // gives "a11.vuv".
        const std::string shape = m_DezidaFile->AnatomicalLibraryPath + "a" + std::to_string(unit.ToothNumber) + ".vuv";
        prep->SetFilePath(shape.c_str());
        // The shape is read from the library, but the surface generated from it goes to the case
        // folder, leaving the library file alone.
        const std::string generated = CaseFolder() + m_WaxSurfacePrefix + std::to_string(prep->GetToothNumber()) +
                                      ".vuv";
        prep->SetGeneratedSurfacePath(generated.c_str());
        return;
    }
    default: CXception::ThrowInvalidOperation();
    }
}

void CFilePathManager::SetCopingFilePath(const Model::Unit& unit)
{
    rzf::ICoping* coping = Checked(m_CurrentTooth->GetCoping());
    // The number comes from the coping itself and is shared by the surface and the ".dat" file, so
    // the two names stay paired.
    const std::string n = std::to_string(coping->GetToothNumber());
    coping->SetFilePath((CaseFolder() + m_CopingPrefix + n + ".vuv").c_str());
    coping->SetCOMPath((CaseFolder() + m_COMPrefix + n + ".dat").c_str());
    rzf::sCopingGenParams params;
    params.CementSpacing = unit.CementSpacing;
    params.MarginCementSpace = unit.MarginCementSpace;
    params.WallThickness = unit.WallThickness;
    params.BaseThickness = unit.BaseThickness;
    params.ContactDistance = unit.ContactDistance;
    coping->SetCopingGenParams(params);
}

void CFilePathManager::SetFilePathForPonticUnit(const Model::Unit& unit)
{
    if (!m_CurrentTooth->IsRidgePonticTooth())
        throw CXception(rzf::eToothNotPontic);
    // The ridge comes first and is required, so a unit without a ridge surface fails before any
    // pontic path is set.
    SetRidgeFilePath(unit);
    SetPonticFilePath(unit);
    if (m_CurrentTooth->HasWaxUpPontic())
        SetPonticTopFilePath(unit);
}

void CFilePathManager::SetRidgeFilePath(const Model::Unit& unit)
{
    const std::string& path = RequiredPath(FirstSurfaceOf(unit, {2}));
    AssignSurface(*Checked(m_CurrentTooth->GetRidge()), path, m_Decimation.RidgeDecFactor);
}

void CFilePathManager::SetPonticFilePath(const Model::Unit&)
{
    rzf::IPontic* pontic = Checked(m_CurrentTooth->GetPontic());
    const std::string n = std::to_string(m_CurrentTooth->GetToothNum());
    pontic->SetFilePath((CaseFolder() + m_PonticPrefix + n + ".vuv").c_str());
    // Only a pontic without a wax-up takes its shape from the library, as "p" plus the tooth
    // number. The case folder path above is set in both cases.
    if (!m_CurrentTooth->HasWaxUpPontic()) {
        pontic->SetLibraryPath((m_DezidaFile->PonticLibraryPath + "p" + n + ".vuv").c_str(), false);
        pontic->SetLibraryPontic(true);
    }
    // The centre file is numbered by the pontic's own tooth number, while the surface names above
    // use the current tooth's.
    const std::string own = std::to_string(pontic->GetToothNumber());
    pontic->SetCOMPath((CaseFolder() + m_COMPrefix + own + ".dat").c_str());
}

void CFilePathManager::SetPonticTopFilePath(const Model::Unit& unit)
{
    CXception::ThrowInvalidSituation(!m_CurrentTooth->HasWaxUpPontic());
    rzf::IPonticTop* top = Checked(m_CurrentTooth->GetPonticTop());
    const std::string n = std::to_string(m_CurrentTooth->GetToothNum());
    // With a full wax-up the top's source path is not touched; only the generated path below is
    // set.
    if (!m_DezidaFile->HasFullWaxup()) {
        std::string path;
        switch (TypeOf(unit)) {
        case 3:
            // A type 3 unit without a surface of type 3 passes an empty path on instead of
            // failing.
            if (const Model::Surface* s = FirstSurfaceOf(unit, {3}))
                path = s->SurfaceFilePath;
            break;
        case 7: path = m_DezidaFile->AnatomicalLibraryPath + "a" + n + ".vuv"; break;
        default: CXception::ThrowInvalidOperation();
        }
        top->SetFilePath(path.c_str());
    }
    top->SetGeneratedSurfacePath((CaseFolder() + m_WaxSurfacePrefix + n + ".vuv").c_str());
}

void CFilePathManager::SetConnectorFilePath(const Model::Unit&)
{
    rzf::IConnector* connector = nullptr;
    if (m_CurrentTooth->IsPrepCopingTooth())
        connector = Checked(m_CurrentTooth->GetCoping())->GetConnector();
    else if (m_CurrentTooth->IsRidgePonticTooth())
        connector = Checked(m_CurrentTooth->GetPontic())->GetConnector();
    // Unlike the other elements, a connector may be absent: null simply means that no path is set.
    if (!connector)
        return;
    const std::string n = std::to_string(m_CurrentTooth->GetToothNum());
    connector->SetFilePath((CaseFolder() + m_ConnectorPrefix + n + ".vuv").c_str());
}

void CFilePathManager::SetFilePathForCustomAbutmentUnit(const Model::Unit& unit)
{
    if (!m_CurrentTooth->IsPrepCopingTooth())
        throw CXception(rzf::eToothNotCoping);
    switch (TypeOf(unit)) {
    case 15:
        SetCustomAbutmentPinPath(unit);
        SetCustomAbutmentPrepPath(unit);
        break;
    case 16: throw CXception(rzf::eToDoFeature);
    default: CXception::ThrowInvalidOperation();
    }
    SetCustomAbutmentPath(unit);
}

void CFilePathManager::SetCustomAbutmentPinPath(const Model::Unit& unit)
{
    // The pin is a file of the pin library itself, never one reached through another folder.
    if (!platform::path::IsSinglePart(unit.FilePath))
        throw CXception(rzf::eInvalidFilePath);
    rzf::IDentalFramework* framework = Checked(rzf::IDentalFramework::GetFramework());
    // The pins folder is joined without a separator, so it must end in one.
    const std::string pin = std::string(framework->GetAnalogPinsPath()) + unit.FilePath;
    std::error_code ec;
    // Existence is tested before the pin element is touched, so a missing file leaves its path
    // unchanged. The failure is thrown with the bridge's own reason.
    if (!fs::exists(fs::path(pin), ec))
        throw DezidaException(eExceptionReason::eFileNotFoundInPath);
    Checked(m_CurrentTooth->GetCustomAbutmentPin())->SetFilePath(pin.c_str());
}

void CFilePathManager::SetCustomAbutmentPrepPath(const Model::Unit& unit)
{
    rzf::IPreparation* prep = Checked(m_CurrentTooth->GetWaxPreparation());
    // The first surface is taken whatever its type; a unit without surfaces becomes null and is
    // rejected by RequiredPath.
    const std::string& path = RequiredPath(unit.Surfaces.empty() ? nullptr : &unit.Surfaces.front());
    AssignSurface(*prep, path, m_Decimation.WaxPrepDecFactor);
}

void CFilePathManager::SetCustomAbutmentPath(const Model::Unit&)
{
    rzf::ICustomAbutment* abutment = Checked(m_CurrentTooth->GetCustomAbutment());
    const std::string n = std::to_string(abutment->GetToothNumber());
    abutment->SetFilePath((CaseFolder() + m_CustomAbtPrefix + n + ".vuv").c_str());
    abutment->SetCOMPath((CaseFolder() + m_COMPrefix + n + ".dat").c_str());
}

} // namespace RuraraZuvoda::Mixed

namespace RuraraZuvoda::Obscure {

namespace {

bool RestIs(std::string_view rest, std::size_t minimum, std::string_view prefix)
{
    // The length includes prefix and extension: for "Coping_" with minimum 11, "Coping_1.vuv" has
    // 12 characters and passes, while "Coping_.vu" has 10 and fails.
    return rest.size() >= minimum && rest.substr(0, prefix.size()) == prefix;
}

bool RestStartsWith(const std::string& s, std::size_t minimum, const char* prefix)
{
    Framework::IDentalFramework* framework = Framework::IDentalFramework::GetFramework();
    Framework::CXception::NullPtrCheckException(framework);
    const std::string folder = framework->GetWorkingDirectory();
    // The folder must match character for character at the start. The prefix is expected right
    // after it, so a match needs a working directory that ends in a separator.
    if (s.size() < folder.size() || s.compare(0, folder.size(), folder) != 0)
        return false;
    return RestIs(std::string_view(s).substr(folder.size()), minimum, prefix);
}

constexpr std::string_view kWaxSurfacePrefix = "gen_wax_surface_";

struct NumberedClass {
    eCaseFileClass kind;
    std::size_t minimum;
    std::string_view prefix;
};

// Searched from top to bottom, and the first match wins. The wax entry matches inside a name, so
// its place matters: "Centre_gen_wax_surface_3.vuv" is a wax surface, because that entry comes
// before "Centre_".
constexpr NumberedClass kNumberedClasses[] = {
    {eCaseFileClass::ePrimaryMarginLine, 15, "MarginLine_"},
    {eCaseFileClass::eSecondaryMarginLine, 15, "_MarginLine_"},
    {eCaseFileClass::eCoping, 11, "Coping_"},
    {eCaseFileClass::ePontic, 11, "Pontic_"},
    {eCaseFileClass::eConnector, 14, "Connector_"},
    {eCaseFileClass::eWaxSurface, 0, kWaxSurfacePrefix}, // anywhere in the name
    {eCaseFileClass::eCustomWaxAbutment, 13, "Abutment_"},
    {eCaseFileClass::eCentreOfMass, 11, "Centre_"},
};

std::optional<int32_t> NumberAfter(std::string_view name, std::size_t start)
{
    const std::size_t dot = name.rfind('.');
    // A full stop before the start position means there is no room for a number, and the
    // subtraction below would wrap around.
    if (dot == std::string_view::npos || dot < start)
        return std::nullopt;
    const std::string_view text = name.substr(start, dot - start);
    int32_t n = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text must be a number that fits: "Coping_12.vuv" gives 12, while "Coping_12a.vuv",
    // "Coping_.vuv" and a value beyond 32 bits give none.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size())
        return std::nullopt;
    return n;
}

} // namespace

CaseFileName ClassifyCaseFileName(std::string_view name)
{
    // Expects a bare file name without a folder. The class is reported even when the number cannot
    // be read, so callers must test the number separately.
    for (const NumberedClass& c : kNumberedClasses) {
        if (c.kind == eCaseFileClass::eWaxSurface) {
            // The number starts after the prefix wherever it was found: in
            // "x_gen_wax_surface_7.vuv" the prefix is at 2 and 16 long, so reading starts at 18
            // and gives 7.
            if (const std::size_t at = name.find(c.prefix); at != std::string_view::npos)
                return {c.kind, NumberAfter(name, at + c.prefix.size())};
        } else if (RestIs(name, c.minimum, c.prefix))
            return {c.kind, NumberAfter(name, c.prefix.size())};
    }
    return {};
}

// These tests take a full path in the working directory and need a framework. Their minimum
// lengths and prefixes repeat the table above, so a change must be made in both places.
bool IsMarginFile(const std::string& s) { return RestStartsWith(s, 15, "MarginLine_"); }
bool IsSecondaryMarginFile(const std::string& s) { return RestStartsWith(s, 15, "_MarginLine_"); }
bool IsConnectorFile(const std::string& s) { return RestStartsWith(s, 14, "Connector_"); }
bool IsCopingFile(const std::string& s) { return RestStartsWith(s, 11, "Coping_"); }
bool IsPonticFile(const std::string& s) { return RestStartsWith(s, 11, "Pontic_"); }
bool IsCentreOfMassFile(const std::string& s) { return RestStartsWith(s, 11, "Centre_"); }
bool IsCustomWaxAbutmentFile(const std::string& s) { return RestStartsWith(s, 13, "Abutment_"); }
// Searches the whole string, folder included, and needs no framework.
bool IsWaxedSurfaceFile(const std::string& s) { return s.find("gen_wax_surface_") != std::string::npos; }

} // namespace RuraraZuvoda::Obscure
