#include "VUZ/System/VUZ_AppUtils.h"

#include <strings.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Misc/VUZ_DataEncryption.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/Externals/Dental/CopingGenerator.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"
#include "VUZ/Support/General/Parsers/VUVParser_IMP.h"
#include "VUZ/System/Globals.h"
#include "VUZ/Utils/VUZ_Ini.h"
#include "VUZ/Utils/VUZ_SysUtils.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_Input.h"
#include "VUZ/Window/VUZ_Window.h"
#include "VUZ/Window/VUZ_AboutDlg.h"
#include "platform/net/http_get.h"
#include "platform/sys/dump_root.h"
#include "platform/win/platform_init.h"
#include "platform/win/win_dialogs.h"
#include "platform/win/win_event.h"
#include "platform/file/file_write.h"

namespace VUZ {

VUZ_INSTANTIATE_CLASS_LIST(CAppUtils);

namespace win = platform::win;

namespace {

// The visible, unlocked real entities, destroyed one by one with the entity-access lock taken
// for each; one that an earlier destruction took with it (a child) is skipped.
class CNewSessionSnapshot : public CEntityList<CRealEntity> {
public:
    void DestroyEach()
    {
        {
            detail::EntityAccessGuard lock;
            if (m_pObjectList)
                m_pObjectList->Clear();
        }
        CParallelLinkListHeader<CRealEntity>& list = CParallelLinkListElement<CRealEntity>::m_GlobalListHeader;
        for (int i = 0; i < m_count; ++i) {
            detail::EntityAccessGuard lock;
            CRealEntity* e = m_entities[i];
            if (!e)
                continue;
            m_entities[i] = nullptr;
            const int32_t before = list.m_count;
            delete e;
            if (list.m_count < before - 1)
                ForgetGone(list, i + 1);
        }
    }

private:
    // Rare: keeps only the entries still in the list and still held by this snapshot.
    void ForgetGone(CParallelLinkListHeader<CRealEntity>& list, int from)
    {
        for (int k = from; k < m_count; ++k) {
            bool held = false;
            for (auto* p = list.m_pFirst; p && !held && m_entities[k]; p = p->GetNext())
                held = p->GetPtr() == m_entities[k] && p->GetPtr()->LockedBy() == this;
            if (!held)
                m_entities[k] = nullptr;
        }
    }
};

void WriteTestScriptHeader(const char* path)
{
    if (!path)
        return;
    static const char* const kLines[] = {"' HEADER",      "", "SetSleepInterval 100", "StartCaptureAllFrames",
                                         "ViewCaptureSetExtents 640 480", "", "'CaptureCompare", "",
                                         "' RECORDING",   ""};
    std::string text;
    for (const char* line : kLines)
        (text += line) += '\n';
    platform::file::WriteWholeFile(path, text);
}

std::atomic<CAppUtils::CopingObserver> g_copingObserver{nullptr};

// A float setting truncated toward zero, within the range of an int.
int TruncatedSetting(IniKey::Id id)
{
    const float v = ReadIniFloat(id);
    if (!(v > static_cast<float>(INT_MIN)) || !(v < static_cast<float>(INT_MAX)))
        return v > 0 ? INT_MAX : (v < 0 ? INT_MIN : 0);
    return static_cast<int>(v);
}

// The eight "CopingParams" values, read in this order when a coping command runs.
struct sCopingSettings {
    float extraThickness = ReadIniFloat(IniKey::BallooningExtraThickness);
    float marginIncludeDist = ReadIniFloat(IniKey::BallooningMarginIncludeDist);
    float smoothDist = ReadIniFloat(IniKey::BallooningSmoothDist);
    float includeDist = ReadIniFloat(IniKey::BallooningBalloonIncludeDist);
    float exclusionDist = ReadIniFloat(IniKey::BallooningBalloonExclusionDist);
    int expansionIters = TruncatedSetting(IniKey::CollarExpansionIters);
    int expansionDepth = TruncatedSetting(IniKey::CollarExpansionDepth);
    int smoothsPerExpansion = TruncatedSetting(IniKey::CollarSmoothsPerExpansion);

    void ApplyTo(CCopingGenerator& generator) const
    {
        generator.SetBalloonExtraThickness(extraThickness);
        generator.SetBalloonMarginIncludeDist(marginIncludeDist);
        generator.SetBalloonSmoothDist(smoothDist);
        generator.SetBalloonIncludeDist(includeDist);
        generator.SetBalloonExclusionRadius(exclusionDist);
        generator.SetCollarSmoothingExpansion(expansionIters);
        generator.SetCollarSmoothingExpDepth(expansionDepth);
        generator.SetNumCollarSmoothingIterations(smoothsPerExpansion);
    }
};

// The selection of the coping commands, the generator and its outputs. The collar form wants
// exactly one point set and one triangulation, the other at least one of each.
void BuildCoping(bool withCollar)
{
    CEntityListSelected<CPointSet> points;
    CEntityListSelected<CTriangulation> tris;
    if (withCollar ? (points.Size() != 1 || tris.Size() != 1) : (points.Size() < 1 || tris.Size() < 1)) {
        Output.Warning(withCollar ? "This routine expects one triangulated prep surface and one margin line point set"
                                  : "This routine expects at least one triangulated prep surface and one margin line "
                                    "point set");
        return;
    }
    const sCopingSettings settings;
    float height = 0, width = 0;
    int start = 0, end = 0;
    if (withCollar) {
        // Not checked against the range the prompts name.
        height = CZPK_Input::GetFloat("Enter collar height (mm)");
        width = CZPK_Input::GetFloat("Enter collar width (mm)");
        start = CZPK_Input::GetInt("Enter margin start index (0-210)");
        end = CZPK_Input::GetInt("Enter margin end index (0-210)");
    }
    CDiagnostics clock;
    CTriangulation_Analyse(*tris[0]).ComputeReentrancy(CTriangulation_Analyse::MachinePosZ, 0.01f);
    CCopingGenerator generator;
    settings.ApplyTo(generator);
    if (!withCollar)
        generator.SetUseSmoothJoins(true);
    generator.SetPrepModel(tris[0]);
    generator.SetMarginLine(points[0]);
    if (withCollar) {
        generator.SetCollarParams(height, width, start, end);
    } else {
        if (tris.Size() == 2)
            generator.SetWaxModel(tris[1]);
        if (points.Size() == 2)
            generator.SetWaxMarginLine(points[1]);
    }
    generator.ConstructCoping(); // failures are reported by the generator itself
    if (CAppUtils::CopingObserver observer = g_copingObserver.load())
        observer(generator);
    generator.TakeLimitingSurface().Publish();
    generator.TakeCopingModel().Publish();
    clock.ShowClock("Time to build the coping = ");
}

} // namespace

CAppUtils::CAppUtils()
{
    VUZ_FRAME_BEGIN("VUZ::CAppUtils::CAppUtils")
    VUZ_FRAME_END
}

CAppUtils::~CAppUtils()
{
    VUZ_FRAME_TRACE("VUZ::CAppUtils::~CAppUtils")
}

void CAppUtils::New()
{
    CNewSessionSnapshot snapshot;
    if (!vuz_app.IsScriptRunning() && snapshot.Size() > 0 &&
        win::MessageBoxA(vuz_app.GetMainHwnd(), "Delete all entities and start new session?", "Halvo",
                         win::MB_YESNO | win::MB_ICONINFORMATION) != win::IDYES)
        return;
    vuz_app.ResetCounters();
    snapshot.DestroyEach();
}

void CAppUtils::ExitApplication()
{
    VUZ_FRAME_BEGIN("VUZ::CAppUtils::ExitApplication")
    // A script has decided; the user is asked in the window, the close sent, not posted, so that
    // it is decided while this command still counts as busy. The user's File > Exit while a
    // script runs is the user's, and asks.
    if (vuz_app.IsInScript() && CZPK_App::IsScriptCommandThread())
        CloseUnasked();
    else
        win::SendMessageA(vuz_app.GetMainHwnd(), win::WM_CLOSE, 0, 0);
    VUZ_FRAME_END
}

void CAppUtils::ShowAboutDlg()
{
    // Headless nobody could close the box: it takes its answer at once, as a message box does.
    if (platform::CurrentBackend() == platform::Backend::Headless) {
        CAboutDlg::AnswerHeadless();
        return;
    }
    // On the desktop the box is the window thread's, whose loop serves it; the command waits.
    win::RunOnWindowThread([] {
        CAboutDlg dlg;
        dlg.Run();
        return intptr_t{0};
    });
}

void CAppUtils::CoreDumpAll()
{
    // The dump root stands for the shared "c:\temp" of other systems: a private folder of ours.
    const std::string folder = platform::sys::DumpRoot();
    CEntityListAll<CRealEntity> all;
    for (int i = 0; i < all.Size(); ++i)
        all[i]->CoreDump(CZPK_String(folder.c_str()));
}

void CAppUtils::EditApplicationIniFile()
{
    VUZ_FRAME_BEGIN("VUZ::CAppUtils::EditApplicationIniFile")
    // Quoted, so that a home folder with a blank names the right file.
    const std::string line = std::string("notepad.exe \"") + Info.GetHomeDir() + Info.GetAppIniFile() + ".ini\"";
    CSysUtils().RunProcess(line.c_str(), false, 0);
    VUZ_FRAME_END
}

void CAppUtils::RaiseBug()
{
    VUZ_FRAME_BEGIN("VUZ::CAppUtils::RaiseBug")
    const CZPK_String command = ReadIniString(IniKey::BugReportCommand);
    if (command.Length() > 0)
        CSysUtils().RunProcess(command.GetString(), false, 0);
    VUZ_FRAME_END
}

void CAppUtils::CreateNewUUID()
{
    VUZ_FRAME_BEGIN("VUZ::CAppUtils::CreateNewUUID")
    const CZPK_String id = CSysUtils().GetNewUUID();
    Output.DebugOut("New GUID: %s", id.GetString());
    VUZ_FRAME_END
}

void CAppUtils::DisplayMacAddress()
{
    VUZ_FRAME_BEGIN("VUZ::CAppUtils::DisplayMacAddress")
    const CZPK_String addresses = CSysUtils().GetAdapterAddresses();
    Output.ShowText("%s", addresses.GetString());
    VUZ_FRAME_END
}

void CAppUtils::ResetProfiling()
{
    VUZ_FRAME_BEGIN("VUZ::CAppUtils::ResetProfiling")
    Profiling.ResetAll();
    VUZ_FRAME_END
}

void CAppUtils::ShowProfiling()
{
    VUZ_FRAME_BEGIN("VUZ::CAppUtils::ShowProfiling")
    Profiling.ShowTimes(100);
    Profiling.ShowCalls(100, 1000000000);
    VUZ_FRAME_END
}

void CAppUtils::NewTestScript()
{
    if (Viewport.IsRecording()) {
        Output.Warning("Script already recording.");
        return;
    }
    CZPK_String path;
    CZPK_String extension;
    if (!CZPK_Input::OutputFileDlg("csf", "Script (*.csf)|*.csf||", &path, &extension))
        return;
    Output.ShowText("Script commands will be sent to file %s", path.GetString());
    Info.SetScriptFilename(path);
    Viewport.SetRecording(true);
    vuz_app.SetWorkingFolderSet(true);
    Window.GetStatusBar().SetPane3("RECORDING");
    WriteTestScriptHeader(path.GetString());
}

void CAppUtils::AddVUVKey()
{
    // Masked: the key is shown as asterisks and kept out of the history, the queue and the script.
    const CZPK_String text = CZPK_Input::GetString("Enter new VUV key: ", true);
    CWMQ_Encryption_Key key;
    if (text.Length() < 1 || text.Length() > 31 || !key.SetKey(text.GetString())) {
        Output.ShowText("Invalid length key - keys should be less than 32 characters");
        return;
    }
    CWMQParser::AddEncyptionKey(key);
}

std::string CAppUtils::ReleaseOfAnswer(const std::string& answer)
{
    if (answer.size() < 4 || answer.size() > 9 || answer[1] != '.')
        return std::string();
    return answer.substr(0, 4);
}

void CAppUtils::QueryWebservice()
{
    Output.ShowText("   Checking for latest release information");
    const CZPK_String host = ReadIniString(IniKey::ReleaseHost);
    const CZPK_String path = ReadIniString(IniKey::ReleasePath);
    const std::string hostText = host.Length() > 0 ? host.GetString() : "";
    const std::string pathText = path.Length() > 0 ? path.GetString() : "";
    // Every handle the transfer opens is closed inside it, on every path.
    const platform::net::HttpResult result = platform::net::HttpGet(hostText, pathText, hostText + pathText, 99);
    // The warning of each failing step, in the order of the steps.
    static const char* const kFailures[] = {nullptr, "InternetOpen failure.", "InternetConnect failure.",
                                            "HttpOpenRequest failure.", "HttpSendRequest failure.",
                                            "InternetReadFile failure."};
    if (const char* failure = kFailures[static_cast<int>(result.failed)]) {
        Output.Warning("%s", failure);
        return;
    }
    const std::string release = ReleaseOfAnswer(result.body);
    if (release.empty())
        return;
    CZPK_String version;
    CZPK_Info::GetApplicationVersion(version, nullptr);
    const char* versionText = version.Length() > 0 ? version.GetString() : "";
    if (strcasecmp(release.c_str(), versionText) == 0) {
        Output.ShowText("   This application is the latest release");
        return;
    }
    const CZPK_String address = ReadIniString(IniKey::ProductWebAddress);
    Output.ShowText("%s%s", "   There is a later version of Kestrane available - please visit ",
                    address.Length() > 0 ? address.GetString() : "");
    Output.Beep();
}

void CAppUtils::TestDataEncryption()
{
    const float size = CZPK_Input::GetFloat("Enter size");
    if (!(size >= 1.0f)) {
        Output.Warning("Size must be at least 1");
        return;
    }
    const int n = size >= static_cast<float>(INT_MAX / 2) ? INT_MAX / 2 : static_cast<int>(size);
    // n - 1 letters and the terminating zero, and one zero more that no copy reaches.
    std::vector<char> text(static_cast<std::size_t>(n) + 1, '\0');
    std::memset(text.data(), 'A', static_cast<std::size_t>(n - 1));
    CZPK_Array<unsigned char> plain(n);
    std::memcpy(plain.GetArray(), text.data(), static_cast<std::size_t>(n));

    unsigned char iv[8];
    const CZPK_String ivText = ReadIniString(IniKey::TestIV);
    if (!ParseIV(ivText.Length() > 0 ? ivText.GetString() : "", iv))
        ParseIV(GetIniKey(IniKey::TestIV).defaultText, iv);
    const CZPK_String phrase = ReadIniString(IniKey::TestPassPhrase);
    CDataEncryption encryption;
    encryption.SetIV(iv);
    encryption.SetPassPhrase(phrase.Length() > 0 ? phrase.GetString() : "");

    CZPK_Array<unsigned char> enciphered;
    CZPK_Array<unsigned char> deciphered;
    encryption.Encrypt(enciphered, 256, plain);
    encryption.Decrypt(deciphered, 256, enciphered);

    const int copied = deciphered.Count() < n ? deciphered.Count() : n;
    if (copied > 0)
        std::memcpy(text.data(), deciphered.GetArray(), static_cast<std::size_t>(copied));
    Output.Warning("%s", text.data());
}

void CAppUtils::SetCopingObserver(CopingObserver observer)
{
    g_copingObserver.store(observer);
}

void CAppUtils::BuildCoping2()
{
    VUZ_FRAME_BEGIN("VUZ::CAppUtils::BuildCoping2")
    BuildCoping(false);
    VUZ_FRAME_END
}

void CAppUtils::BuildCopingWithCollar()
{
    VUZ_FRAME_BEGIN("VUZ::CAppUtils::BuildCopingWithCollar")
    BuildCoping(true);
    VUZ_FRAME_END
}

void CAppUtils::TestFunctionDLL()
{
    VUZ_FRAME_BEGIN("VUZ::CAppUtils::TestFunctionDLL")
    VUZ_FRAME_END
}

void CAppUtils::TestRoutine() {}

} // namespace VUZ
