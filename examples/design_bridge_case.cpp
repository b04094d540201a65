// The design bridge tried as the design front end uses it: a case of one coping unit on a scanned
// die is opened through the crown and bridge facade, its coping and final framework are designed,
// the case is saved, and a fresh facade reopens it from its meta file.
//
//   design_bridge_case SCAN.stl CASE_FOLDER
//
// The design libraries behind the bridge are the suite's stand-ins: they record each call the
// bridge makes and answer as the real libraries would for a design that succeeds; this program
// plays their part where the real ones change the case (a generated coping is defined). They write
// none of the element files the meta file names (the margin line, the coping): the program says
// which, rather than report them saved or loaded. It prints the calls each step made and the files
// the bridge wrote. The scan must be a mesh (an STL file with facets) before a case is opened.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "RuraraZuvoda.Mixed/DezidaException.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "RuraraZuvoda.Mixed/RodereRAD.h"
#include "outside/design_adaptor/Spy.h"
#include "outside/design_element_model/CXception.h"
#include "outside/design_element_model/Framework.h"
#include "outside/design_element_model/Script.h"
#include "outside/design_model/Files.h"

namespace {

namespace fs = std::filesystem;

// A writer's temporary (".NAME.tmp..."), another run's file not yet renamed into place: not written.
bool IsTemporary(const fs::path& path)
{
    const std::string name = path.filename().string();
    return name.size() > 1 && name[0] == '.' && name.find(".tmp") != std::string::npos;
}

namespace mx = RuraraZuvoda::Mixed;
namespace rzf = RuraraZuvoda::Framework;
namespace rzm = RuraraZuvoda::Model;
namespace rza = RuraraZuvoda::Adaptor;

constexpr int kTooth = 11;

// The traced line the margin view leaves on a margin line.
class LineStrip final : public rzf::IMetaData {
public:
    LineStrip() : IMetaData(rzf::eLineStripData) {}
    void Dispose() override { delete this; }
};

// The elements the real model gives a coping tooth.
void MakeCopingTooth(rzf::ITooth& tooth)
{
    auto* prep = tooth.SetBasePreparation(new rzf::IPreparation(rzf::ePrepStdTooth, &tooth));
    prep->SetMarginLine(tooth.SetMarginLine(new rzf::IMarginLine(&tooth)));
    tooth.SetCoping(new rzf::ICoping(rzf::eCopingOnPrep, &tooth));
    tooth.SetUnitElement(new rzf::IElement(rzf::eOuterSurface, &tooth));
}

rzf::IDentalFramework& Dental() { return *rzf::IDentalFramework::GetFramework(); }

// The facade on the case: a fresh facade whose framework has its final framework, as the real
// model's has, and the case object of the one unit.
std::shared_ptr<mx::RodereRAD> OpenCase(const std::string& scan, const fs::path& folder)
{
    std::shared_ptr<mx::RodereRAD> facade = mx::RodereRAD::RodereRADInterface();
    Dental().SetFinalFramework(new rzf::IElement(rzf::eFinalBridge));
    facade->m_CaptureInitializeMarginView.Add([] {});
    facade->m_CaptureInitializeDesignView.Add([] {});
    auto file = std::make_shared<rzm::DezidaFile>();
    file->Units.emplace();
    rzm::Unit unit;
    unit.ToothNumber = kTooth;
    unit.Type = rzm::eUnitType(0); // a coping on a preparation
    unit.Surfaces.push_back({rzm::eSurfaceType(0), scan});
    unit.CementSpacing = 0.05f, unit.WallThickness = 0.5f;
    file->Units->push_back(unit);
    file->SaveFilePath = (folder / "case.xml").string();
    facade->SetDezidaFile(file);
    return facade;
}

void Dropped(VUZ::CZPK_String) {}

// Whether the scan is a mesh the design can use: an STL file the modelling library reads with at
// least one facet. *why says what is wrong otherwise, in the reader's words.
bool IsMesh(const std::string& scan, std::string* why)
{
    VUZ::Output.InstallCallback_ShowText(Dropped);
    VUZ::Output.InstallCallback_DebugOut(Dropped);
    VUZ::Output.InstallCallback_Warning(Dropped);
    VUZ::Output.InstallCallback_Error(Dropped);
    const fs::path ending = fs::path(scan).extension();
    if (ending != ".stl" && ending != ".STL") {
        *why = "it is not an STL file";
        return false;
    }
    auto* mesh = new VUZ::CTriangulation(VUZ::kFreeEntity);
    bool read = false;
    try {
        read = VUZ::CTriangulationParser().ReadSTLFile(scan.c_str(), mesh);
        if (!read)
            *why = "it cannot be read";
        else if (mesh->GetNumTris() == 0)
            *why = "it holds no facet";
    } catch (const VUZ::CZPK_Exception& e) {
        *why = VUZ::GetExceptionMessage(e).GetString();
    }
    const bool usable = read && mesh->GetNumTris() > 0;
    delete mesh;
    return usable;
}

// The element files the meta file names, each said written or not: the stand-in design libraries
// write none of them.
std::string Listed(const std::vector<std::string>& names, const fs::path& folder, std::vector<std::string>* missing)
{
    std::string text;
    for (const std::string& name : names) {
        std::error_code ec;
        const bool there = fs::is_regular_file(folder / name, ec);
        text += " " + name + (there ? "" : " (not written)");
        if (!there)
            missing->push_back(name);
    }
    return text;
}

// The calls made to the design libraries since the last report, on one line; the manager's
// fetch, which every call of the bridge begins with, left out.
void Report(const std::string& step)
{
    std::string calls;
    for (const std::string& call : rza::Spy::Log())
        if (call != "FetchDentalManager")
            calls += (calls.empty() ? "" : ", ") + call;
    std::printf("%s\n  design library calls: %s\n", step.c_str(), calls.empty() ? "none" : calls.c_str());
    rza::Spy::Reset();
}

int Run(const std::string& scan, const fs::path& folder)
{
    std::error_code ec;
    fs::create_directories(folder);
    rzm::FileReaderWriter::SetOptionsFolder((folder / "options").string() + "/");
    std::set<fs::path> before;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
        before.insert(entry.path());
    rzf::testing::SetToothMaker(MakeCopingTooth);

    // What the real design manager does for a design that succeeds.
    rza::Spy::Reset();
    const auto answerAlways = [] {
        for (const char* question : {"IsMarginLineLoaded", "IsMarginProcessComplete",
                                     "CUnitDesign::CreateFinalFramework", "CUnitDesign::SaveFinalFramework"})
            rza::Spy::Answer(question, true);
    };

    std::shared_ptr<mx::RodereRAD> facade = OpenCase(scan, folder);
    Report("Case opened: a coping on tooth " + std::to_string(kTooth) + ", scan " + scan);

    answerAlways();
    facade->ActivateMarginProcess(kTooth);
    rzf::ITooth& tooth = *Dental().GetTooth(kTooth);
    tooth.GetMarginLine()->AttachMetaData(new LineStrip);
    tooth.GetMarginLine()->SetDefined(true);
    rza::Spy::OnCall("GenerateCoping",
                     [](const rza::Call&) { Dental().GetTooth(kTooth)->GetCoping()->SetDefined(true); });
    const bool coping = facade->GetMarginProcess()->GenerateCoping(kTooth);
    Report(coping ? "Margin stage: the margin line traced, the coping generated" : "Margin stage: no coping");

    answerAlways();
    facade->GetDesignProcess();
    facade->ActivateDesignProcess();
    rza::Spy::OnCall("CUnitDesign::CreateFinalFramework",
                     [](const rza::Call&) { Dental().GetFinalFramework()->SetDefined(true); });
    const bool final = facade->GetDesignProcess()->CreateFinalFramework();
    Report(final ? "Unit design: the final framework created" : "Unit design: no final framework");

    answerAlways();
    const bool saved = facade->SaveFramework();
    const fs::path meta = folder / "RodereRADMetaData.xml";
    if (!saved) {
        Report("Case not saved");
        return 1;
    }
    const std::shared_ptr<rzm::MetaFile> record = rzm::FileReaderWriter::ReadMetaFile(meta.string());
    std::vector<std::string> names, missing;
    for (const rzm::MetaMarginLine& line : record->MarginLines)
        names.push_back(line.FilePath);
    for (const rzm::MetaCoping& c : record->Copings)
        names.push_back(c.FilePath);
    const std::string listed = Listed(names, folder, &missing);
    std::string unwritten;
    for (const std::string& name : missing)
        unwritten += (unwritten.empty() ? "" : ", ") + name;
    Report("Case saved: " + meta.string() + " lists" + listed);
    if (!missing.empty())
        std::printf("  not written by the stand-in design libraries: %s\n", unwritten.c_str());
    facade->ClearRodereRAD();
    facade.reset();
    rza::Spy::Reset();
    facade = OpenCase(scan, folder);
    facade->GetDesignProcess();
    answerAlways();
    const bool loaded = facade->ActivateDesignProcess() && facade->HasLoadCompleted();
    Report(loaded ? "Case reopened on a fresh facade from its meta file" : "Case not reopened");
    if (loaded && !missing.empty())
        std::printf("  not loaded, as no file holds them: %s\n", unwritten.c_str());
    facade->ClearRodereRAD();

    std::string written;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
        if (entry.is_regular_file() && !before.count(entry.path()) && !IsTemporary(entry.path()))
            written += (written.empty() ? "" : " ") + entry.path().string();
    std::printf("Files written: %s\n", written.empty() ? "none" : written.c_str());
    return loaded ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const bool asked = argc == 2 && std::string(argv[1]) == "--help";
    if (argc != 3) {
        std::fprintf(asked ? stdout : stderr, "usage: design_bridge_case SCAN.stl CASE_FOLDER\n");
        return asked ? 0 : 2;
    }
    if (!fs::is_regular_file(argv[1])) {
        std::fprintf(stderr, "no such file: %s\n", argv[1]);
        return 1;
    }
    // Before a case is opened: a scan that is no mesh would make a case with nothing to design on.
    if (std::string why; !IsMesh(argv[1], &why)) {
        std::fprintf(stderr, "The scan %s is not a mesh: %s\n", argv[1], why.c_str());
        return 1;
    }
    try {
        return Run(fs::absolute(argv[1]).string(), fs::absolute(argv[2]));
    } catch (const mx::DezidaException& e) {
        // The reason by name, and what caused it when the bridge kept the cause's text.
        std::fprintf(stderr, "The bridge failed: %s%s%s\n", mx::NameOf(e.GetReason()).c_str(),
                     e.HasMessage() ? ": " : "", e.HasMessage() ? e.what() : "");
    } catch (const rzf::CXception& e) {
        std::fprintf(stderr, "The element model failed: error %d\n", e.GetCode().ToInt());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
