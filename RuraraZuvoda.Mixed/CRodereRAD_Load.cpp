/*
 * Activates the margin and design stages and, on the first activation after a case is opened, puts
 * the saved elements back into the framework. An activation first has the front end build its view
 * if needed, then lets the dental manager switch stage. The design and element activations both
 * end in a shared step that runs the reload between two front end events. The reload is armed by a
 * flag set when the case is opened, and that flag is cleared once the saved files are read or the
 * meta file is set aside. The remaining methods walk the teeth to tell the front end which stage
 * or tooth comes next.
 */
#include "RuraraZuvoda.Mixed/CMarginProcess.h"
#include "RuraraZuvoda.Mixed/CRodereRAD.h"
#include "RuraraZuvoda.Mixed/CallFrame.h"
#include "RuraraZuvoda.Mixed/DesignManagers.h"
#include "RuraraZuvoda.Mixed/FileNaming.h"
#include "outside/design_adaptor/Managers.h"
#include "outside/design_model/Files.h"
#include "platform/path/path_names.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

// Activating the design stages, the questions the front end asks to choose one, and the first
// activation's reload of a saved case from its meta file. Record paths are taken by their bare
// names in the working directory, so a case folder can move and no record reaches outside it.

namespace RuraraZuvoda::Mixed {

namespace rzf = Framework;
using rzf::CXception;
using Manager = Adaptor::IDentalManager;

namespace {

// True only for an existing regular file; an empty path or a directory gives false. The error code
// overload makes a failed file system query count as "not there" instead of throwing.
bool FileExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// A record's file in the working directory. A name that cannot be a file there counts as a
// missing file, which sets the meta file aside.
std::string CaseFile(const std::string& folder, const std::string& recordPath)
{
    // A record holding "old/place/m12.xml" is looked up as "m12.xml" in the folder. The two are
    // joined without a separator, so the folder has to end with one.
    const std::string name = BareFileName(recordPath);
    if (!platform::path::IsSinglePart(name))
        throw DezidaException(eExceptionReason::eFileNotFoundInPath);
    return folder + name;
}

// A coping or custom abutment whose tooth has no margin line.
struct UnloadedMarginLine {};

// Raises an event the front end must have handled, then logs it.
template <class E, class... A>
void RaiseRequired(const E& event, const std::string& label, A... args)
{
    // A missing handler is an error here because the stage cannot be entered without its view.
    // Logging follows the call, so a handler that throws leaves no log line from this helper.
    if (!event)
        throw std::runtime_error("no handler for " + label);
    event(args...);
    Model::APILogger::Log(label);
}

// The optional counterpart of RaiseRequired: with no handler set, nothing is called and nothing is
// logged.
template <class E>
void RaiseIfSet(const E& event, const std::string& label)
{
    if (!event)
        return;
    event();
    Model::APILogger::Log(label);
}

} // namespace

// Replays the record in order of dependency: margin lines, then the copings and abutments that
// need them, then pontics, connectors, the partition set and the wax surfaces. Nothing is rolled
// back, so an exception part way leaves the earlier elements loaded. abutmentApplied is only ever
// set to true here; the caller initialises it.
void CRodereRAD::ApplyMetaFile(const Model::MetaFile& record, bool& abutmentApplied)
{
    rzf::IDentalFramework& framework = Required(m_pDF);
    const std::string folder = framework.GetWorkingDirectory();
    Manager& manager = TheDentalManager();
    rzf::ITooth& first = Required(framework.GetFirstTooth());

    // Tooth numbers whose margin line really loaded. If lines for 11 and 12 are recorded but only
    // 11 loads, a coping for 12 throws UnloadedMarginLine. A tooth may be entered twice, by its
    // primary and its secondary line, which does not affect the lookup.
    std::vector<int32_t> loaded;
    const auto isLoaded = [&](int32_t n) { return std::find(loaded.begin(), loaded.end(), n) != loaded.end(); };
    for (const Model::MetaMarginLine& line : record.MarginLines) {
        IMarginProcess& margins = Required(GetMarginProcess().get());
        const std::string path = CaseFile(folder, line.FilePath);
        if (margins.LoadMarginLine(line.ToothNumber, path.c_str()))
            loaded.push_back(line.ToothNumber);
        // Collar data is restored for primary lines only. LoadCollarInfo is called on the concrete
        // margin process, hence the cast; with another implementation the collar is skipped.
        if (!Obscure::CMarginProcess::IsSecondaryMarginPath(path) && line.CollarInfo.IsCollarInfoValid())
            if (auto* process = dynamic_cast<Obscure::CMarginProcess*>(&margins)) {
                const sCollarZone zone{line.CollarInfo.Item(0), line.CollarInfo.Item(1), line.CollarInfo.Height,
                                       line.CollarInfo.Width};
                (void)process->LoadCollarInfo(line.ToothNumber, &zone);
            }
    }
    for (const Model::MetaCoping& coping : record.Copings) {
        if (!isLoaded(coping.ToothNumber))
            throw UnloadedMarginLine();
        (void)manager.LoadCoping(coping.ToothNumber, CaseFile(folder, coping.FilePath).c_str());
    }
    for (const Model::MetaCustomAbutment& abutment : record.CustomAbutments) {
        if (!isLoaded(abutment.ToothNumber))
            throw UnloadedMarginLine();
        // Offset and platform are set before the file is looked for, so an abutment whose file is
        // missing still gets its recorded dimensions. An unusable file name is different: CaseFile
        // throws for it.
        manager.SetVerticalOffset(abutment.ToothNumber, abutment.VertiCalOffset);
        manager.SwitchPlatform(abutment.ToothNumber, abutment.ReductionLength);
        const std::string path = CaseFile(folder, abutment.FilePath);
        if (FileExists(path))
            (void)manager.LoadCustomAbutment(abutment.ToothNumber, path.c_str());
        if (Required(first.GetOuterSurface()).IsDefined())
            Required(first.GetCustomAbutment()).SetSecMLChangedAfterReduction(abutment.IsSecMLChangedAfterReduction);
        // Set even when the abutment's file was missing. It keeps the caller from applying the
        // default offset over the recorded one.
        abutmentApplied = true;
    }
    for (const Model::MetaPontic& pontic : record.Pontics)
        (void)manager.LoadPontic(pontic.ToothNumber, CaseFile(folder, pontic.FilePath).c_str());
    for (const Model::MetaConnector& connector : record.Connectors)
        (void)manager.LoadConnector(connector.ToothNumberA, connector.ToothNumberB,
                                    CaseFile(folder, connector.FilePath).c_str());
    if (framework.IsFullWaxupPresent() && record.PartitionSet)
        (void)manager.LoadPartitionSet(CaseFile(folder, record.PartitionSet->FilePath).c_str());
    for (const Model::MetaSurface& surface : record.WaxSurfaces) {
        const int32_t n = surface.ToothNumber;
        rzf::ITooth& tooth = Required(framework.GetTooth(n));
        // An empty path means there is no surface file to load, but the lock state further down is
        // still applied to the tooth.
        if (!surface.FilePath.empty()) {
            const std::string path = CaseFile(folder, surface.FilePath);
            // Anatomical teeth pass false instead of the recorded lock. Other teeth get their
            // surface only if the case has a full wax-up.
            if (tooth.IsAnatomicalTooth())
                (void)manager.LoadWaxSurface(n, path.c_str(), false);
            else if (framework.IsFullWaxupPresent())
                (void)manager.LoadWaxSurface(n, path.c_str(), surface.Lock);
            // A secondary margin line can only be placed on its wax-up.
            const auto secondary = std::find_if(
                record.MarginLines.begin(), record.MarginLines.end(), [&](const Model::MetaMarginLine& m) {
                    return m.ToothNumber == n &&
                           Obscure::CMarginProcess::IsSecondaryMarginPath(BareFileName(m.FilePath));
                });
            // The margin line loop above has already tried this line, before the wax-up surface
            // was there. It is loaded again now that the surface has been requested.
            if (secondary != record.MarginLines.end())
                (void)Required(GetMarginProcess().get())
                    .LoadMarginLine(n, CaseFile(folder, secondary->FilePath).c_str());
        }
        // The tooth's observers are told first, then the manager changes the lock itself. Both
        // need a partition set, which is why it is loaded before this loop.
        if (framework.IsFullWaxupPresent() && IsPartitionSetDefined()) {
            for (int32_t i = 0; i < tooth.GetNumOfObservers(); ++i) {
                auto& observer = Required(dynamic_cast<rzf::IToothObserver*>(tooth.GetObserverAt(i)));
                if (surface.Lock)
                    observer.OnPartitionSetLocked(n);
                else
                    observer.OnPartitionSetUnLocked(n);
            }
            if (surface.Lock)
                manager.LockPartitionSetForTooth(n, false);
            else
                manager.UnLockPartitionSetForTooth(n, false);
        }
    }
}

// Returns true only when a meta file was found and processed. Later activations find the flag
// cleared and return false at once, so the saved files do not overwrite work done since.
bool CRodereRAD::PostProcessRodereRAD()
{
    return Framed(Label("CRodereRAD::PostProcessRodereRAD"), [&] {
        if (!m_bProcessMetaXML)
            return false;
        rzf::IDentalFramework& framework = Required(m_pDF);
        const std::string folder = framework.GetWorkingDirectory();
        const std::string meta = folder + kMetaFileName;
        Manager& manager = TheDentalManager();
        bool found = false;
        bool abutmentApplied = false;
        if (FileExists(meta)) {
            FireOnOperatonStarted(eOperationInProgress(10));
            found = true;
            // Always throws, so no statement after a call to it runs. The flag is cleared and the
            // file moved out of the way first; otherwise the next activation would meet the same
            // file again.
            const auto setAside = [&](bool tellFramework) {
                m_bProcessMetaXML = false;
                SetAsideCorruptMetaFile(meta);
                if (tellFramework)
                    (void)framework.HandleCorruptMetaFile();
                throw DezidaException(eExceptionReason::eCorruptMetaFile);
            };
            std::shared_ptr<Model::MetaFile> record;
            try {
                record = Model::FileReaderWriter::ReadMetaFile(meta);
            } catch (const std::exception&) {
                // A file that does not read would fail every activation again.
                setAside(true);
            }
            try {
                if (record)
                    ApplyMetaFile(*record, abutmentApplied);
            } catch (const UnloadedMarginLine&) {
                // An exception thrown inside a handler is not caught by the other handlers of the
                // same try, so the one from setAside leaves this block. Here the framework is not
                // told, unlike in the two missing file cases below.
                setAside(false);
            } catch (const CXception& e) {
                // Only a missing file condemns the meta file. Other errors are rethrown with the
                // flag still set, so a later activation tries the reload again.
                if (!(e.GetCode() == rzf::eFileNotFoundInPath))
                    throw;
                setAside(true);
            } catch (const DezidaException& e) {
                if (e.GetReason() != eExceptionReason::eFileNotFoundInPath)
                    throw;
                setAside(true);
            }
        }
        // The jaw curve and the final framework are looked up by their own paths, so they load
        // even when there is no meta file.
        if (const std::string jaw = folder + JawCurveFileName; FileExists(jaw))
            (void)manager.LoadJawCurve(jaw.c_str());
        if (const rzf::IElement* final = framework.GetFinalFramework(); final && FileExists(final->GetFilePath()))
            (void)manager.ImportFinalFramework();
        m_bProcessMetaXML = false;

        // Gives custom wax abutments their starting values when the record supplied none.
        // Abutments that are already defined are left alone.
        if (framework.HasCustomWaxAbutment() && !abutmentApplied)
            for (rzf::ITooth* tooth = framework.GetFirstTooth(); tooth; tooth = tooth->GetNextTooth(true)) {
                if (!tooth->IsCustomWAXAbutment() || Required(tooth->GetCustomAbutment()).IsDefined())
                    continue;
                if (!Required(tooth->GetSecondaryMarginLine()).IsDefined())
                    (void)AutoGenerateCustAbutmentSecML(tooth->GetToothNum());
                const float offset = Required(rzf::DezidaOptions::InitDezidaOptions()).GetVerticalOffsetDist();
                // An option of 0.5 is applied, one of 1.2 is not, and the platform then keeps the
                // offset it has.
                if (offset <= 1.0f)
                    Required(tooth->GetCustomWaxAbutmentPlatform()).SetVerticalOffset(offset);
            }
        manager.FinaliseLoad();
        if (found)
            RaiseIfSet(m_CapturePostProcessFileLoad, "Event::OnPostProcessFileLoad()");
        FireOnOperatonEnded();
        return found;
    });
}

// The view has to exist before the manager activates the stage, so a missing initialise handler
// stops the call before anything is switched. The temp file check runs whatever the manager
// answers, while the activate event is raised only on success.
bool CRodereRAD::ActivateMarginProcess(int nToothNum)
{
    return Framed(Label("CRodereRAD::ActivateMarginProcess", nToothNum), [&] {
        Manager& manager = TheDentalManager();
        IMarginProcess& process = Required(m_MarginProcess.get());
        if (!process.IsViewInitialised())
            RaiseRequired(m_CaptureInitializeMarginView, Label("Event::OnInitializeMarginView", nToothNum));
        const bool ok = manager.ActivateMarginProcess(nToothNum);
        process.CheckMarginTempFileExists(nToothNum);
        if (ok && m_CaptureActivateMarginView) {
            m_CaptureActivateMarginView(nToothNum);
            Model::APILogger::Log(Label("Event::OnActivateMarginView", nToothNum));
        }
        return ok;
    });
}

bool CRodereRAD::ActivateDesignProcess()
{
    return Framed(Label("CRodereRAD::ActivateDesignProcess"), [&] {
        Manager& manager = TheDentalManager();
        IDesignProcess& process = Required(m_DesignProcess.get());
        if (!process.IsViewInitialised())
            RaiseRequired(m_CaptureInitializeDesignView, std::string("Event::OnInitializeDesignView()"));
        return FinishDesignActivation(manager.ActivateDesignProcess());
    });
}

bool CRodereRAD::ActivateElementProcess(int nToothNum)
{
    return Framed(Label("CRodereRAD::ActivateElementProcess", nToothNum),
                  [&] { return FinishDesignActivation(TheDentalManager().ActivateElementProcess(nToothNum)); });
}

// The order matters to the front end: the teeth assembly event, then the reload, then the view
// event, so the view opens on a case whose saved elements are in place. The reload runs even when
// activation failed; only the events depend on ok.
bool CRodereRAD::FinishDesignActivation(bool ok)
{
    if (ok)
        RaiseIfSet(m_CaptureLoadTeethAssembly, "Event::OnLoadTeethAssembly()");
    (void)PostProcessRodereRAD();
    if (ok)
        RaiseIfSet(m_CaptureActivateDesignView, "Event::OnActivateDesignView()");
    return ok;
}

// nToothNum is purely an output: the label logs the incoming value, then it becomes -1 and stays
// so unless a margin is wanted. With tooth 11's coping defined and 12's not, the result is the
// margin process and 12.
eISTProcess CRodereRAD::SuggestProcess(int& nToothNum)
{
    return Framed(Label("CRodereRAD::SuggestProcess", nToothNum), [&] {
        nToothNum = -1;
        if (!m_pDF || !m_pDF->IsFrameworkDefined())
            return eISTProcess::eSTATE_NO_PROCESS;
        // Tested before the teeth, so a generated final framework leads to the design stage even
        // if some coping is undefined.
        if (m_pDF->IsFinalFrameworkGenerated())
            return eISTProcess::eSTATE_DESIGN_PROCESS;
        int32_t number = -1;
        for (bool more = m_pDF->GetFirstTooth(number) != nullptr; more; more = m_pDF->GetNextTooth(number, true)) {
            const rzf::ITooth& tooth = Required(m_pDF->GetTooth(number));
            if (tooth.IsPrepCopingTooth() && !Required(tooth.GetCoping()).IsDefined()) {
                nToothNum = number;
                return eISTProcess::eSTATE_MARGIN_PROCESS;
            }
        }
        return eISTProcess::eSTATE_DESIGN_PROCESS;
    });
}

bool CRodereRAD::IsMarginProcessComplete(int nToothNum)
{
    return Framed(Label("CRodereRAD::IsMarginProcessComplete", nToothNum),
                  [&] { return TheDentalManager().IsMarginProcessComplete(nToothNum); });
}

// Stops at the first prepared tooth that is not complete. A framework with no such teeth counts as
// complete.
bool CRodereRAD::IsEachMarginProcessComplete()
{
    return Framed(Label("CRodereRAD::IsEachMarginProcessComplete"), [&] {
        rzf::IDentalFramework& framework = Required(m_pDF);
        int32_t number = -1;
        for (bool more = framework.GetFirstTooth(number) != nullptr; more; more = framework.GetNextTooth(number, true))
            if (Required(framework.GetTooth(number)).IsPrepCopingTooth() && !IsMarginProcessComplete(number))
                return false;
        return true;
    });
}

int CRodereRAD::GetFirstIncompletePrepToothNum()
{
    return Framed("CRodereRAD::GetFirstIncompletePrepToothNum",
                  [&] { return static_cast<int>(Required(m_pDF).GetFirstIncompletePrepToothNum()); });
}

int CRodereRAD::GetNextIncompletePrepToothNum(int nToothNum)
{
    return Framed(Label("CRodereRAD::GetNextIncompletePrepToothNum", nToothNum),
                  [&] { return static_cast<int>(Required(m_pDF).GetNextIncompletePrepToothNum(nToothNum)); });
}

} // namespace RuraraZuvoda::Mixed
