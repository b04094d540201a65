// The command harness: the application started with its standard menus and a viewport, the text,
// warning, debug, error and test channels captured line by line, prompts answered from a script
// queue, and what the commands change outside the model read back: status pane 1, forced redraws,
// the Ctrl key, the view.
//
//     CommandHarness h;
//     CPointSet* p = h.Make<CPointSet>(true);          // a selected, unlocked model point set
//     h.Run("EditRenderSizeSetAbsolute", {"2.7"});     // a row by its command name, in script mode
//     h.Launch<GUI_PointSet>(&GUI_PointSet::Foo, {"5"}); // a handler whose row comes later
//     EXPECT_EQ(h.Warnings(), Lines{"No entities selected"});
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include "VUZ/Commands/Launchers.inl"
#include "VUZ/Entities/VUZ_Layer.h"
#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/System/tests/shell_app.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_OutputHandlers.h"
#include "platform/win/Constants.h"
#include "platform/win/win_input.h"
#include "testing/output_capture.h"

namespace command_test {

// (App has a member Lines(), so the class names this type in full.)
using Lines = std::vector<std::string>;

// The five channels, as the handlers wrote them (no "Warning - " or "Error - " in front).
struct Captured {
    std::mutex lock;
    Lines text, warning, debug, error, test;
    static Captured& Get()
    {
        static Captured* c = new Captured; // outlives every harness
        return *c;
    }
    void Add(Lines& to, const VUZ::CZPK_String& line)
    {
        std::lock_guard<std::mutex> g(lock);
        to.emplace_back(line.GetString());
    }
    static void Text(VUZ::CZPK_String s)
    {
        if (!vuz_test::IsSlowSortReport(s))
            Get().Add(Get().text, s);
    }
    static void Warning(VUZ::CZPK_String s) { Get().Add(Get().warning, s); }
    static void Debug(VUZ::CZPK_String s) { Get().Add(Get().debug, s); }
    static void Error(VUZ::CZPK_String s) { Get().Add(Get().error, s); }
    static void Test(VUZ::CZPK_String s) { Get().Add(Get().test, s); }
};

class CommandHarness : public shell_test::App {
public:
    // Development machine: the Tools menu is built too.
    explicit CommandHarness(bool developmentMachine = false)
        : App(developmentMachine ? "[Application]\nMultiThread=0\nDevelopmentMachine=1\n"
                                 : "[Application]\nMultiThread=0\n")
    {
        EXPECT_EQ(Start(), 0);
        EXPECT_TRUE(VUZ::Viewport.ViewportExists()); // the translator runs handler rows only then
        ClearModel();
        ClearOutput();
        Capture();
        // A row of a level no menu shows: the harness's way to run a launcher in script mode.
        m_launchRow = Table().GetNumCommands();
        Table().Item("HarnessLaunch", 9, true, 0, nullptr, &CommandHarness::RunPending);
    }
    ~CommandHarness()
    {
        SetCtrl(false);
        while (VUZ::vuz_app.ArgumentCount() > 0)
            VUZ::vuz_app.PopArgument();
        VUZ::InstallOutputHandlers();
        ClearModel();
        for (VUZ::CLayer* layer : m_layers)
            delete layer;
        VUZ::Info.SetDevelopmentMachine(false);
    }

    // Sends the five channels to the harness's lines again, after a capture of a test's own
    // (which leaves them unhandled when it ends).
    static void Capture()
    {
        VUZ::Output.InstallCallback_ShowText(&Captured::Text);
        VUZ::Output.InstallCallback_Warning(&Captured::Warning);
        VUZ::Output.InstallCallback_DebugOut(&Captured::Debug);
        VUZ::Output.InstallCallback_Error(&Captured::Error);
        VUZ::Output.InstallCallback_Test(&Captured::Test);
    }

    static VUZ::CCommandTranslator& Table() { return *VUZ::vuz_app.GetMenu(); }
    static int Find(const char* name) { return Table().FindCommand(name); }

    // App::Run() runs the message loop until the application ends.
    using shell_test::App::Run;
    // Runs the row as a script line does: the arguments answer its prompts. False for an unknown name.
    bool Run(const char* name, std::initializer_list<std::string> arguments = {})
    {
        return Run(name, std::vector<std::string>(arguments));
    }
    bool Run(const char* name, const std::vector<std::string>& arguments)
    {
        const int index = Find(name);
        if (index < 0)
            return false;
        Push(arguments);
        VUZ::vuz_app.AutoExecute(index);
        return true;
    }

    // Runs the handler through the launcher in script mode, reported as the translator reports;
    // arguments it did not take stay queued (ArgumentsLeft).
    template <class T>
    void Launch(void (T::*member)(), std::initializer_list<std::string> arguments = {},
                void (*launcher)(VUZ::CCommandHandler) = &VUZ::LaunchCommand<T>)
    {
        Push(arguments);
        Pending() = [launcher, member] { launcher(VUZ::MakeHandler<T>(member)); };
        VUZ::vuz_app.AutoExecute(m_launchRow);
        Pending() = nullptr;
    }
    static int ArgumentsLeft() { return VUZ::vuz_app.ArgumentCount(); }
    // Launch with a list made at run time; the number of arguments the handler left, which are
    // then dropped so that none reaches the next run.
    template <class T>
    int LaunchScripted(void (T::*member)(), const std::vector<std::string>& arguments)
    {
        for (const std::string& a : arguments)
            VUZ::vuz_app.PushArgument(VUZ::CZPK_String(a.c_str()));
        Launch<T>(member);
        const int left = ArgumentsLeft();
        while (VUZ::vuz_app.ArgumentCount() > 0)
            VUZ::vuz_app.PopArgument();
        return left;
    }

    // A new model entity of its kind, unlocked, on the current layer.
    template <class T>
    T* Make(bool selected = false)
    {
        T* e = new T();
        e->SetSelected(selected);
        e->Unlock();
        return e;
    }
    // Puts the entity on a layer of its own that is hidden.
    void Hide(VUZ::CEntity* e)
    {
        VUZ::CLayer* layer = new VUZ::CLayer();
        layer->Unlock();
        layer->SetVisible(false);
        e->SetLayer(layer);
        m_layers.push_back(layer);
    }
    // Destroys every real entity and restarts the default names.
    static void ClearModel()
    {
        {
            VUZ::detail::EntityAccessGuard lock;
            VUZ::CEntityListAll<VUZ::CRealEntity> all;
            for (int i = 0; i < all.Size(); ++i)
                delete all[i];
        }
        VUZ::vuz_app.ResetCounters();
    }

    static command_test::Lines Texts() { return Copy(Captured::Get().text); }
    static command_test::Lines Warnings() { return Copy(Captured::Get().warning); }
    static command_test::Lines Debugs() { return Copy(Captured::Get().debug); }
    static command_test::Lines Errors() { return Copy(Captured::Get().error); }
    static command_test::Lines Tests() { return Copy(Captured::Get().test); }
    static void ClearOutput()
    {
        Captured& c = Captured::Get();
        std::lock_guard<std::mutex> g(c.lock);
        c.text.clear();
        c.warning.clear();
        c.debug.clear();
        c.error.clear();
        c.test.clear();
    }

    static std::string Pane1() { return platform::test::StatusText(VUZ::Window.GetStatusBar().GetHwnd(), 0); }
    static void SetPane1(const char* text) { VUZ::Window.GetStatusBar().SetPane1(text); }
    // Frames drawn on this thread: one per forced redraw.
    static int Redraws() { return VUZ::Viewport.GetFrameCount(); }

    // Holds the Ctrl key down (or lets it go) as the key-state query sees it.
    void SetCtrl(bool down)
    {
        if ((platform::win::GetKeyState(platform::win::VK_CONTROL) < 0) == down)
            return;
        platform::test::Key(platform::win::VK_CONTROL, down);
        platform::test::RunUntilIdle();
        EXPECT_EQ(platform::win::GetKeyState(platform::win::VK_CONTROL) < 0, down);
    }

    // The view's orientation: the view (top, front, ...) is set as the View commands set it.
    static VUZ::CViewport_Orientation& View() { return VUZ::Viewport.GetOrientation(); }

private:
    static void Push(const std::vector<std::string>& arguments)
    {
        for (const std::string& a : arguments)
            VUZ::vuz_app.PushArgument(VUZ::CZPK_String(a.c_str()));
    }
    static command_test::Lines Copy(const command_test::Lines& lines)
    {
        std::lock_guard<std::mutex> g(Captured::Get().lock);
        return lines;
    }
    static std::function<void()>& Pending()
    {
        static std::function<void()> pending;
        return pending;
    }
    static void RunPending()
    {
        if (Pending())
            Pending()();
    }

    int m_launchRow = -1;
    std::vector<VUZ::CLayer*> m_layers;
};

} // namespace command_test
