// The command table at the size of the standard menus: about a thousand rows in nested popups,
// some with tool-bar buttons, rebuilt with their menus; and the linear, case-blind lookup of the
// last row.
#include "VUZ/Commands/VUZ_CommandTranslator.h"
#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/System/Globals.h"
#include "platform/win/win_window.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// 40 menus of 25 rows give 1000 items. The last has m = 39 and r = 24, which the lookup key in
// BM_FindLastCommand has to match.
constexpr int kMenus = 40;
constexpr int kRows = 25;

void Noop() {}

// Each StartPopup is paired with an EndPopup, so a menu is closed before the next one opens.
// Separators follow rows 7, 15 and 23, three in each menu.
void ThousandRows(VUZ::CCommandTranslator& t)
{
    char label[64];
    char tip[64];
    for (int m = 0; m < kMenus; ++m) {
        std::snprintf(label, sizeof label, "&Menu %d", m);
        t.StartPopup(label);
        t.StartPopup("Sub Menu");
        for (int r = 0; r < kRows; ++r) {
            std::snprintf(label, sizeof label, "Command No. %d-%d", m, r);
            std::snprintf(tip, sizeof tip, "Tip %d %d", m, r);
            // Every fifth row passes a non-zero fourth argument: rows 0, 5, 10, 15 and 20 give 1,
            // 6, 11, 16 and 2. The other rows pass 0.
            t.Item(label, 1 + r % 2, true, r % 5 == 0 ? 1 + r % 19 : 0, tip, &Noop);
            if (r % 8 == 7)
                t.Separator(1);
        }
        t.EndPopup();
        t.EndPopup();
    }
}

struct Application {
    std::filesystem::path home;
    Application()
    {
        // The process id in the name keeps two runs at the same time out of each other's
        // directory.
        home = std::filesystem::temp_directory_path() / ("vuz_bench_menu_" + std::to_string(::getpid()));
        std::filesystem::create_directories(home);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before InitialiseApplication runs.
        std::ofstream(home / "halvo.ini") << "[Application]\nMultiThread=0\n";
        VUZ::Info.SetHomeDir(home.string().c_str());
        std::filesystem::current_path(home);
        VUZ::InitialiseApplication(nullptr, nullptr, "", 1);
    }
    ~Application()
    {
        VUZ::CCommandTranslator::SetStandardMenuBuilder(nullptr);
        platform::win::DestroyWindow(VUZ::vuz_app.GetMainHwnd());
        VUZ::RunApplication();
        // With an error code, remove_all reports a failed removal there instead of throwing a
        // filesystem error out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
};

// The application is set up on the first call, shared by both benchmarks and torn down at program
// exit.
Application& App()
{
    static Application app;
    return app;
}

void BM_BuildStandardMenus(benchmark::State& state)
{
    App();
    VUZ::CCommandTranslator::SetStandardMenuBuilder(&ThousandRows);
    VUZ::CCommandTranslator* table = VUZ::vuz_app.GetMenu();
    for (auto _ : state) {
        table->CreateStandardMenus();
        benchmark::DoNotOptimize(table->GetNumCommands());
    }
    state.counters["rows"] = table->GetNumCommands();
}
BENCHMARK(BM_BuildStandardMenus)->Unit(benchmark::kMillisecond);

void BM_FindLastCommand(benchmark::State& state)
{
    App();
    VUZ::CCommandTranslator::SetStandardMenuBuilder(&ThousandRows);
    VUZ::CCommandTranslator* table = VUZ::vuz_app.GetMenu();
    table->CreateStandardMenus();
    // The labels "&Menu 39", "Sub Menu" and "Command No. 39-24" joined in upper case, with only
    // letters and digits kept.
    const VUZ::CZPK_String last("MENU39SUBMENUCOMMANDNO3924");
    for (auto _ : state)
        benchmark::DoNotOptimize(table->FindCommand(last));
    state.counters["index"] = table->FindCommand(last);
}
BENCHMARK(BM_FindLastCommand)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
