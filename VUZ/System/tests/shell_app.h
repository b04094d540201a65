// Starts the application in a folder of its own and ends it again.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "VUZ/Commands/Import/Import.h"
#include "VUZ/Commands/VUZ_CommandTranslator.h"
#include "VUZ/Entities/VUZ_Layer.h"
#include "VUZ/System/Globals.h"
#include "testing/shell_home.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Window/Internals/WindowFunc.h"
#include "VUZ/Window/VUZ_Operation.h"
#include "VUZ/Window/VUZ_OutputHandlers.h"
#include "VUZ/Window/VUZ_Window.h"
#include "platform/win/win_event.h"
#include "platform/win/win_test.h"
#include "platform/win/win_thread.h"
#include "testing/new_entities.h"

namespace shell_test {

using HWND = platform::win::HWND;

struct App {
    ShellHome home;
    bool running = false;

    // ini: text of halvo.ini written before the start ("" leaves no file).
    explicit App(const std::string& ini = "[Application]\nMultiThread=0\n")
    {
        if (!ini.empty())
            home.Write("halvo.ini", ini);
        platform::test::ClearMessageBoxLog();
        platform::test::ClearAnswers();
        VUZ::Window.GetCommandWindow().ClearHistory_Command();
        VUZ::Window.GetCommandWindow().ClearHistory_Debug();
        VUZ::SetLastCommandIndexForTests(0);
    }
    ~App()
    {
        End();
        VUZ::CCommandTranslator::SetStandardMenuBuilder(nullptr);
        platform::win::SetIdleHook(nullptr);
    }
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    int Start(const char* commandLine = "")
    {
        const int r = VUZ::InitialiseApplication(nullptr, nullptr, commandLine, 1);
        running = r == 0;
        return r;
    }
    HWND Main() const { return VUZ::vuz_app.GetMainHwnd(); }
    HWND Console() const { return VUZ::Window.GetCommandWindow().GetHwnd(); }
    // Closes the main window and runs the loop and the shutdown.
    void End()
    {
        if (!running)
            return;
        running = false;
        if (platform::win::IsWindow(Main()))
            platform::win::DestroyWindow(Main());
        VUZ::RunApplication();
    }
    // Runs the loop until the application ends on its own.
    void Run()
    {
        running = false;
        VUZ::RunApplication();
    }
    std::string Line(int i) const
    {
        return VUZ::Window.GetCommandWindow().GetHistory_Command(i).GetString();
    }
    int Lines() const { return VUZ::Window.GetCommandWindow().GetHistoryCount_Command(); }
    platform::win::LRESULT Send(uint32_t message, platform::win::WPARAM w = 0, platform::win::LPARAM l = 0)
    {
        return platform::win::SendMessageA(Main(), message, w, l);
    }
};

using vuz_test::HeldByCreator;

// The first layer of the name; null when none has it.
inline VUZ::CLayer* LayerNamed(const char* name)
{
    VUZ::CEntityListAll<VUZ::CLayer> layers;
    for (int i = 0; i < layers.Size(); ++i)
        if (layers[i]->GetName() == VUZ::CZPK_String(name))
            return layers[i];
    return nullptr;
}

} // namespace shell_test
