// The triangulation commands against the operations they call, on one selected refined sphere
// (level 8: about half a million triangles): what the command adds (selection, prompts, the
// result line set, the error scale) should stay small beside the operation's own pass.
#include <benchmark/benchmark.h>

#include "VUZ/Commands/GUI_Handlers/GUI_Triangulation.h"
#include "VUZ/Commands/VUZ_CommandTranslator.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/System/Globals.h"
#include "testing/shell_home.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "platform/win/win_window.h"

namespace {

void Quiet(VUZ::CZPK_String) {}

// home is declared first, so it exists before the constructor body writes to it and is removed
// only after the destructor body has run.
struct Model {
    shell_test::ShellHome home;
    VUZ::CTriangulation* mesh = nullptr;
    VUZ::CVector* vector = nullptr;
    Model()
    {
        // The settings must be on disk before InitialiseApplication is called; MultiThread=0 is
        // written so that command and operation are compared under one fixed setting.
        home.Write("halvo.ini", "[Application]\nMultiThread=0\n");
        VUZ::InitialiseApplication(nullptr, nullptr, "", 1);
        // Both text outputs go to an empty function, which keeps printing out of the timings.
        VUZ::Output.InstallCallback_ShowText(&Quiet);
        VUZ::Output.InstallCallback_DebugOut(&Quiet);
        mesh = new VUZ::CTriangulation;
        mesh->Create.Sphere(VUZ::CPoint3f(0, 0, 0), 5.0f, 8);
        // The commands take no mesh or vector as arguments and find their input through the
        // selection, so both entities have to be selected.
        mesh->SetSelected(true);
        mesh->UnlockIfCreator();
        vector = new VUZ::CVector(VUZ::CPoint3f(0, 0, 1), VUZ::CPoint3f(0, 0, 1), 1.0f);
        vector->SetSelected(true);
        vector->UnlockIfCreator();
    }
    ~Model()
    {
        VUZ::CCommandTranslator::SetStandardMenuBuilder(nullptr);
        platform::win::DestroyWindow(VUZ::vuz_app.GetMainHwnd());
        VUZ::RunApplication();
    }
};

// Built on the first call and shared by the four benchmarks, each of which calls this before its
// timed loop, so the start-up cost is not measured. The destructor runs at program exit.
Model& TheModel()
{
    static Model model;
    return model;
}

void BM_ErrorFromPlaneCommand(benchmark::State& state)
{
    Model& m = TheModel();
    for (auto _ : state) {
        // The handler is made anew in each round, so its construction counts towards the command's
        // time.
        VUZ::GUI_Triangulation commands;
        commands.ErrorFromVecPla();
        benchmark::DoNotOptimize(m.mesh->get_Error());
    }
    state.counters["triangles"] = m.mesh->GetNumTris();
}
BENCHMARK(BM_ErrorFromPlaneCommand)->Unit(benchmark::kMillisecond);

void BM_ErrorFromPlaneOperation(benchmark::State& state)
{
    Model& m = TheModel();
    // The same plane the selected vector describes, through (0, 0, 1) with normal (0, 0, 1), built
    // once outside the loop. The sphere of radius 5 reaches from 6 below it to 4 above.
    const VUZ::CPlane3f plane(VUZ::CPoint3f(m.vector->GetOrigin()), VUZ::CPoint3f(m.vector->GetDirection()));
    for (auto _ : state) {
        m.mesh->Analyse.ErrorFromPlane(plane);
        benchmark::DoNotOptimize(m.mesh->get_Error());
    }
}
BENCHMARK(BM_ErrorFromPlaneOperation)->Unit(benchmark::kMillisecond);

// A closed mesh: the command makes its line set, finds it empty and drops it.
void BM_BoundaryLinesCommand(benchmark::State& state)
{
    Model& m = TheModel();
    for (auto _ : state) {
        VUZ::GUI_Triangulation commands;
        commands.FindBoundingLinesFromNullPointers();
    }
    state.counters["triangles"] = m.mesh->GetNumTris();
}
BENCHMARK(BM_BoundaryLinesCommand)->Unit(benchmark::kMillisecond);

void BM_BoundaryLinesOperation(benchmark::State& state)
{
    Model& m = TheModel();
    // One line set serves all rounds, so unlike the command's timing this one leaves out making
    // and dropping it.
    VUZ::CLineSet lines(static_cast<VUZ::CParallelLinkListHeader<VUZ::CLineSet>*>(nullptr));
    for (auto _ : state) {
        m.mesh->Debug.FindBoundingLinesFromNullPointers(&lines, false);
        benchmark::DoNotOptimize(lines.GetNumLines());
    }
}
BENCHMARK(BM_BoundaryLinesOperation)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
