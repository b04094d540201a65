#include "RuraraZuvoda.Mixed/CRodereRAD.h"
#include "RuraraZuvoda.Mixed/CallFrame.h"
#include "RuraraZuvoda.Mixed/DesignManagers.h"
#include "RuraraZuvoda.Mixed/FileNaming.h"
#include "outside/design_adaptor/Managers.h"
#include "outside/design_model/Files.h"

#include <algorithm>
#include <filesystem>

// Saving a crown and bridge case: the manager writes the element files, the facade the meta file
// that lists them (bare file names, so the folder can move), then the final framework and the
// jaw curve; after a save that fully succeeded, files of the case folder that the design no
// longer lists are deleted. Also the saving of one pontic into a pontic library.

namespace RuraraZuvoda::Mixed {

namespace rzf = Framework;
namespace fs = std::filesystem;
using rzf::CXception;
using Manager = Adaptor::IDentalManager;
using Obscure::eCaseFileClass;

namespace {

std::string NameOf(const rzf::IElement& element) { return BareFileName(element.GetFilePath()); }

std::string WaxSurfaceName(int32_t n) { return std::string(CRodereRAD::WaxSurfacePrefix) + std::to_string(n) + ".vuv"; }

template <class R>
R Record(int32_t tooth, const rzf::IElement& element)
{
    R r;
    r.ToothNumber = tooth;
    r.FilePath = NameOf(element);
    return r;
}

void RecordConnector(Model::MetaFile& record, int32_t tooth, const rzf::IConnector* connector)
{
    if (!connector || !connector->IsDefined())
        return;
    Model::MetaConnector c;
    c.ToothNumberA = tooth;
    c.ToothNumberB = Required(connector->GetUpperTooth()).GetToothNum();
    c.FilePath = NameOf(*connector);
    record.Connectors.push_back(c);
}

Model::CollarMetaData CollarOf(const rzf::IMarginLine& line)
{
    if (!line.IsCollarDefined())
        return Model::CollarMetaData(-1, -1, 0.0f, 0.0f);
    const rzf::sCollarZone zone = line.GetCollarZone();
    return Model::CollarMetaData(zone.StartIndex, zone.EndIndex, zone.Height, zone.Width);
}

// Puts a pontic's library path back on every way out.
class LibraryPathRestorer {
public:
    explicit LibraryPathRestorer(rzf::IPontic& pontic) : m_pontic(pontic), m_path(pontic.GetLibraryPath()) {}
    LibraryPathRestorer(const LibraryPathRestorer&) = delete;
    LibraryPathRestorer& operator=(const LibraryPathRestorer&) = delete;
    ~LibraryPathRestorer() { m_pontic.SetLibraryPath(m_path.c_str(), false); }

private:
    rzf::IPontic& m_pontic;
    std::string m_path;
};

} // namespace

bool CRodereRAD::SaveFramework()
{
    return Framed(Label("CRodereRAD::SaveFramework"), [&] {
        FireOnOperatonStarted(eOperationInProgress(12));
        Manager& manager = TheDentalManager();
        // The result does not depend on it, but nothing is cleaned up after a failed save.
        const bool elementsSaved = manager.SaveFramework();
        rzf::IDentalFramework& framework = Required(m_pDF);

        Model::MetaFile record;
        int32_t n = -1;
        Required(framework.GetFirstTooth(n));
        for (bool more = true; more; more = framework.GetNextTooth(n, true)) {
            rzf::ITooth& tooth = Required(framework.GetTooth(n));
            if (tooth.IsAnatomicalTooth()) {
                Model::MetaSurface surface;
                surface.ToothNumber = n;
                surface.FilePath = WaxSurfaceName(n);
                record.WaxSurfaces.push_back(surface);
            }
            if (tooth.IsPrepCopingTooth()) {
                rzf::IMarginLine& primary = Required(tooth.GetMarginLine());
                if (primary.IsDefined()) {
                    auto line = Record<Model::MetaMarginLine>(n, primary);
                    line.CollarInfo = CollarOf(primary);
                    record.MarginLines.push_back(line);
                    if (tooth.IsCustomAbutmentTooth()) {
                        const rzf::ICustomAbutment& abutment = Required(tooth.GetCustomAbutment());
                        if (abutment.IsDefined()) {
                            auto a = Record<Model::MetaCustomAbutment>(n, abutment);
                            a.VertiCalOffset = Required(tooth.GetCustomWaxAbutmentPlatform()).GetVerticalOffset();
                            a.ReductionLength = Required(tooth.GetCustomAbutmentBase()).GetPlatFormReductionLength();
                            a.IsSecMLChangedAfterReduction = abutment.IsSecMLChangedAfterReduction();
                            record.CustomAbutments.push_back(a);
                        }
                    } else {
                        const rzf::ICoping& coping = Required(tooth.GetCoping());
                        if (coping.IsDefined()) {
                            record.Copings.push_back(Record<Model::MetaCoping>(n, coping));
                            RecordConnector(record, n, coping.GetConnector());
                        }
                    }
                } else {
                    primary.SetChanged(false);
                }
                if (tooth.HasWaxUpPreparation()) {
                    rzf::IMarginLine& secondary = Required(tooth.GetSecondaryMarginLine());
                    if (secondary.IsDefined())
                        record.MarginLines.push_back(Record<Model::MetaMarginLine>(n, secondary));
                    else
                        secondary.SetChanged(false);
                }
            } else if (tooth.IsRidgePonticTooth()) {
                const rzf::IPontic& pontic = Required(tooth.GetPontic());
                if (pontic.IsDefined()) {
                    record.Pontics.push_back(Record<Model::MetaPontic>(n, pontic));
                    RecordConnector(record, n, pontic.GetConnector());
                }
            }
            if (framework.IsFullWaxupPresent()) {
                Model::MetaSurface surface;
                surface.ToothNumber = n;
                if (tooth.IsWaxUpPreparationDefined())
                    surface.FilePath = WaxSurfaceName(n);
                surface.Lock = IsPartitionSetLockedForTooth(n);
                record.WaxSurfaces.push_back(surface);
            }
        }
        if (framework.IsFullWaxupPresent()) {
            const rzf::IElement& set = Required(Required(framework.GetFullWaxup()).GetPartitionSet());
            if (set.IsDefined()) {
                record.PartitionSet = std::make_shared<Model::MetaPartitionSet>();
                record.PartitionSet->FilePath = NameOf(set);
            }
        }

        const std::string folder = framework.GetWorkingDirectory();
        Model::FileReaderWriter::WriteMetaFile(folder + kMetaFileName, record);
        bool result = true;
        if (framework.IsFinalFrameworkGenerated())
            result = Required(m_DesignProcess.get()).SaveFinalFramework();
        if (framework.GetJawCurve())
            (void)manager.SaveJawCurve((folder + JawCurveFileName).c_str());
        if (result && elementsSaved) {
            if (m_MarginProcess)
                m_MarginProcess->RemoveAllTempFiles();
            (void)ClearRedundantFiles(record);
        }
        m_CaptureSaveFramework();
        FireOnOperatonEnded();
        return result;
    });
}

bool CRodereRAD::ClearRedundantFiles(const Model::MetaFile& metaFile)
{
    return Framed("CRodereRAD::ClearRedundantFiles(RuraraZuvoda.Model.MetaFile)", [&] {
        rzf::IDentalFramework& framework = Required(m_pDF);
        const std::string folder = framework.GetWorkingDirectory();
        struct Listed {
            std::string name;
            Obscure::CaseFileName kind;
        };
        std::vector<Listed> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            std::string name = entry.path().filename().string();
            const Obscure::CaseFileName kind = Obscure::ClassifyCaseFileName(name);
            // A file whose number does not read is not one of ours.
            if (kind.kind != eCaseFileClass::eNone && kind.number)
                files.push_back({std::move(name), kind});
        }
        const auto any = [](const auto& list, auto&& matches) {
            return std::any_of(list.begin(), list.end(), matches);
        };
        const bool finalGenerated = framework.IsFinalFrameworkGenerated();
        const auto redundant = [&](const Listed& f) {
            const int32_t n = *f.kind.number;
            const auto sameTooth = [n](const auto& r) { return r.ToothNumber == n; };
            switch (f.kind.kind) {
            case eCaseFileClass::ePrimaryMarginLine: return !any(metaFile.MarginLines, sameTooth);
            case eCaseFileClass::eSecondaryMarginLine:
                return !any(metaFile.MarginLines, [&](const Model::MetaMarginLine& r) { return r.FilePath == f.name; });
            case eCaseFileClass::eCoping: return !any(metaFile.Copings, sameTooth);
            case eCaseFileClass::ePontic: return !any(metaFile.Pontics, sameTooth);
            case eCaseFileClass::eConnector:
                return !any(metaFile.Connectors, [n](const Model::MetaConnector& r) { return r.ToothNumberA == n; });
            case eCaseFileClass::eWaxSurface: {
                const rzf::ITooth* tooth = framework.GetTooth(n);
                return !(tooth && tooth->IsWaxUpPreparationDefined());
            }
            case eCaseFileClass::eCustomWaxAbutment: return !any(metaFile.CustomAbutments, sameTooth);
            case eCaseFileClass::eCentreOfMass: return !finalGenerated || framework.GetTooth(n) == nullptr;
            case eCaseFileClass::eNone: break;
            }
            return false;
        };
        // Class by class, in the order of the classes.
        std::stable_sort(files.begin(), files.end(),
                         [](const Listed& a, const Listed& b) { return a.kind.kind < b.kind.kind; });
        for (const Listed& f : files)
            if (redundant(f))
                fs::remove(folder + f.name);
        if (!finalGenerated)
            fs::remove(folder + FinalFrameworkFileName);
        return false;
    });
}

bool CRodereRAD::SaveCurrentPonticAsCustomPontic(int nToothNum, const std::string& stringFullVuvPath)
{
    return Framed(Label("CRodereRAD::SaveCurrentPonticAsCustomPontic", nToothNum, stringFullVuvPath), [&] {
        rzf::ITooth& tooth = Required(Required(m_pDF).GetTooth(nToothNum));
        if (!tooth.IsRidgePonticTooth())
            throw CXception(rzf::eInvalidToothOperation);
        rzf::IPontic& pontic = Required(tooth.GetPontic());
        {
            const LibraryPathRestorer restore(pontic);
            pontic.SetLibraryPath(stringFullVuvPath.c_str(), true);
            (void)TheDentalManager().SavePonticToLibrary(nToothNum);
        }
        return false;
    });
}

} // namespace RuraraZuvoda::Mixed
