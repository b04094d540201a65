#include "ZerevaRovo/FinalFramework.h"

#include "DUD_UravadADA/ImplantTools.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge_Stitching.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Misc/VUZ_SharedWork.h"
#include "VUZ/Structures/Triangulation/VUZ_TriangleRoles.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "ZerevaRovo/DentalCore.h"
#include "ZerevaRovo/ElementFiles.h"
#include "ZerevaRovo/MetaData.h"
#include "outside/design_element_model/CXception.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <string>
#include <thread>
#include <utility>

namespace RuraraZuvoda::Dovezuze {

using Framework::CXception;
using Framework::eXception;
using VUZ::CPoint3f;
using VUZ::CPointSet;
using VUZ::CTriangulation;
using VUZ::CVector;

namespace {

std::unique_ptr<CTriangulation> NewMesh() { return VUZ::Working<CTriangulation>(); }

std::unique_ptr<CTriangulation> CopyOf(const CTriangulation& mesh)
{
    auto copy = NewMesh();
    copy->Copy(mesh);
    return copy;
}

[[noreturn]] void ThrowStitchFailure(int result)
{
    throw CXception(result == VUZ::STITCH_OPEN_EDGE_OR_TERMINATE ? eXception::eStitchingFailureMarginIntersect
                    : result == VUZ::STITCH_NO_OVERLAP           ? eXception::eStitchingFailureModelsNotOverlaping
                                                                 : eXception::eStitchingFailureAlgorithmFailed);
}

// The main mesh of a unit or connector element; none: eInvalidPtrExp.
CTriangulation* MeshOfElement(const Framework::IElement* element)
{
    CXception::NullPtrCheckException(element);
    CTriangulation* mesh = GetMainMesh(element);
    CXception::NullPtrCheckException(mesh);
    return mesh;
}

// Unit 1, connector 1-2, unit 2, ..., the last unit, in tooth order. A pontic's own mesh is
// retyped 0 on the way.
std::vector<CTriangulation*> UnitAndConnectorMeshes(const Framework::IFramework& framework)
{
    std::vector<CTriangulation*> meshes;
    for (Framework::ITooth* tooth = framework.GetFirstTooth(); tooth; tooth = tooth->GetNextTooth(true)) {
        Framework::IConnector* connector = nullptr;
        if (tooth->IsPrepCopingTooth()) {
            Framework::ICoping* coping = tooth->GetCoping();
            meshes.push_back(MeshOfElement(coping));
            connector = coping->GetConnector();
        } else if (tooth->IsRidgePonticTooth()) {
            Framework::IPontic* pontic = tooth->GetPontic();
            CTriangulation* mesh = MeshOfElement(pontic);
            mesh->Modify.SetAllTypes(0);
            meshes.push_back(mesh);
            connector = pontic->GetConnector();
        } else {
            throw CXception(eXception::eInvalidPtrExp);
        }
        if (connector)
            meshes.push_back(MeshOfElement(connector));
    }
    return meshes;
}

// A pin file's first point set: its points in order, with the hole radius (p0 to p1) and the
// joining radius (p2 to p3 beyond the hole radius for five points, p0 to p2 for four).
struct PinProfile {
    CPointSet* points = nullptr;
    float holeRadius = 0.0f;
    float joinRadius = 0.0f;
};

PinProfile ReadPinProfile(const char* path, MeshList& meshes, PointSetList& sets)
{
    CXception::NullPtrCheckException(path);
    ReadVuvEntities(path, meshes, sets);
    if (sets.empty())
        VUZ_THROW(VUZ::ZPK_INDEX_OUT_OF_RANGE, "RuraraZuvoda::Dovezuze::ReadPinProfile");
    CPointSet& set = *sets[0];
    const int n = set.GetNumPts();
    if (n != 4 && n != 5)
        throw CXception(eXception::eModelPinIllDefined);
    std::vector<CPoint3f> p;
    for (int s = 0; s < set.GetNumSec(); ++s)
        for (int i = 0; i < set.GetSection(s).GetNumPts(); ++i)
            p.push_back(set.GetSection(s).get_Pts(i));
    PinProfile profile;
    profile.points = &set;
    profile.holeRadius = Dovezuze::PointDistance(p[0], p[1]);
    profile.joinRadius = n == 5 ? profile.holeRadius + Dovezuze::PointDistance(p[2], p[3])
                                : Dovezuze::PointDistance(p[0], p[2]);
    return profile;
}

Framework::IZudeElement& ZudeModelElement()
{
    Framework::IZudeFramework* zude = Framework::IZudeFramework::GetFramework();
    CXception::NullPtrCheckException(zude);
    Framework::IZudeElement* model = zude->GetZudeElement();
    CXception::NullPtrCheckException(model);
    return *model;
}

// The ZUDE model's main mesh, copied, its small holes closed.
std::unique_ptr<CTriangulation> ZudeModelCopy()
{
    auto copy = CopyOf(*MeshOfElement(&ZudeModelElement()));
    VUZ::Working<CPointSet> loops;
    copy->Extract.EdgePointsOrdered(loops.Get(), false);
    if (loops->GetNumPts() > 0)
        copy->Modify.FillSmallHoles(nullptr);
    return copy;
}

// Two threads: the meshes of the pairs in flight are what a pass adds to the heap at its peak.
constexpr int kStitchThreads = 2;

// One pair's stitch as the pass's thread saw it: its result or its throw, and its output texts.
struct PairOutcome {
    int result = VUZ::STITCH_OK;
    std::exception_ptr thrown;
    VUZ::CZPK_OutputRecord text;
    std::atomic<bool> done{false};
    bool Failed() const { return thrown || result != VUZ::STITCH_OK; }
};

// Stitches pairs 0 .. count-1 (stitch(k) gives the stitcher's result) and throws for the first in
// list order that fails, as one stitch after another would. With threads > 1 and two pairs or
// more, the pairs are shared with a helper thread: each pair's output texts are kept and told on
// the caller's thread in list order once the pairs before it are told, so handlers see the texts
// of a one-thread run and need not be thread-safe. Pairs after a failing one are not started, and
// their texts are never told.
template <class Stitch>
void StitchPairs(std::size_t count, int threads, Stitch&& stitch)
{
    if (count < 2 || threads < 2 || VUZ::UsableProcessors() < 2) {
        for (std::size_t k = 0; k < count; ++k)
            if (const int result = stitch(k); result != VUZ::STITCH_OK)
                ThrowStitchFailure(result);
        return;
    }
    std::vector<PairOutcome> outcomes(count);
    std::atomic<std::size_t> nextPair{0};
    std::atomic<std::size_t> firstFailed{count};
    // The texts of finished pairs in list order, up to the first failure; the caller's thread only.
    std::size_t told = 0;
    const auto tell = [&] {
        while (told < count && outcomes[told].done.load(std::memory_order_acquire) && !outcomes[told].Failed())
            outcomes[told++].text.Replay();
    };
    const auto run = [&](bool caller) {
        for (std::size_t k; (k = nextPair.fetch_add(1)) < count && k < firstFailed.load();) {
            PairOutcome& o = outcomes[k];
            {
                VUZ::CZPK_OutputCapture capture(o.text);
                try {
                    o.result = stitch(k);
                } catch (...) {
                    o.thrown = std::current_exception();
                }
            }
            if (o.Failed()) {
                std::size_t seen = firstFailed.load();
                while (k < seen && !firstFailed.compare_exchange_weak(seen, k)) {
                }
            }
            o.done.store(true, std::memory_order_release);
            if (caller)
                tell();
        }
    };
    {
        const VUZ::CCallerThreadState state;
        std::thread helper([&] { state.RunWith([&] { run(false); }); });
        // A throw from a handler stops the pass: no new pair starts, and the helper ends first.
        struct Join {
            std::thread& thread;
            std::atomic<std::size_t>& next;
            std::size_t count;
            ~Join()
            {
                next.store(count);
                thread.join();
            }
        } join{helper, nextPair, count};
        run(true);
    }
    tell();
    if (told == count)
        return;
    PairOutcome& failed = outcomes[told];
    failed.text.Replay();
    if (failed.thrown)
        std::rethrow_exception(failed.thrown);
    ThrowStitchFailure(failed.result);
}

} // namespace

std::unique_ptr<CTriangulation> StitchUnitsPairwise(const std::vector<CTriangulation*>& units,
                                                    const StitchPassObserver& afterPass)
{
    return StitchUnitsPairwise(units, afterPass, kStitchThreads);
}

std::unique_ptr<CTriangulation> StitchUnitsPairwise(const std::vector<CTriangulation*>& units,
                                                    const StitchPassObserver& afterPass, int threads)
{
    if (units.empty())
        throw CXception(eXception::eInvalidFramework);
    if (units.size() == 1)
        return CopyOf(*units[0]);
    // The first pass reads the elements' meshes; later passes own theirs and free each pair once
    // it is stitched, so that no more than two passes' meshes are held at once.
    std::vector<std::unique_ptr<CTriangulation>> current;
    for (int pass = 1;; ++pass) {
        const bool borrowed = pass == 1;
        const std::size_t n = borrowed ? units.size() : current.size();
        const std::size_t pairs = n / 2;
        // Pair k into out; a later pass's meshes are given up to the stitch, which works on them
        // without copies.
        const auto stitch = [&](std::size_t k, CTriangulation* out) {
            VUZ::CStitching stitcher;
            stitcher.SetIgnoreTriStatus(1);
            stitcher.SetTerminateTriStatus(5);
            return borrowed ? stitcher.StitchTriangulations(*units[2 * k], *units[2 * k + 1], VUZ::STITCH_EXTERNAL, out,
                                                            true, 0, 0)
                            : stitcher.StitchTriangulations(std::move(current[2 * k]), std::move(current[2 * k + 1]),
                                                            VUZ::STITCH_EXTERNAL, out, true, 0, 0);
        };
        // A throw frees every mesh made so far with current and next.
        std::vector<std::unique_ptr<CTriangulation>> next;
        next.reserve(pairs + 1);
        for (std::size_t k = 0; k < pairs; ++k)
            next.push_back(NewMesh());
        StitchPairs(pairs, threads, [&](std::size_t k) { return static_cast<int>(stitch(k, next[k].get())); });
        if (2 * pairs < n)
            next.push_back(borrowed ? CopyOf(*units[2 * pairs]) : std::move(current[2 * pairs]));
        current = std::move(next);
        if (afterPass)
            afterPass(pass, current.size());
        if (current.size() == 1)
            return std::move(current[0]);
    }
}

void SmoothStitchSeams(CTriangulation& mesh)
{
    for (int i = 0; i < mesh.GetNumTris(); ++i)
        if (mesh.get_Tris(i).get_type() == VUZ::TRI_CONNECTOR)
            mesh.get_Tris(i).set_type(VUZ::TRI_JOIN);
    mesh.Modify.ExpandTypeRegion(6, VUZ::TRI_JOIN, VUZ::TRI_SKIRT);
    mesh.Modify.SmoothByType(20, VUZ::TRI_JOIN, false);
    for (int k = 0; k < 5; ++k) {
        mesh.Modify.ExpandTypeRegion(1, VUZ::TRI_JOIN, VUZ::TRI_SKIRT);
        mesh.Modify.SmoothByType(3, VUZ::TRI_JOIN, false);
    }
}

void TypeFinalFramework(CTriangulation& mesh)
{
    for (int i = 0; i < mesh.GetNumTris(); ++i) {
        VUZ::CTriangle& t = mesh.get_Tris(i);
        t.set_type(VUZ::IsInnerOrSkirt(t.get_type()) ? VUZ::TRI_INNER : VUZ::TRI_OUTER);
    }
    mesh.Modify.MoveVerticesOfTriangleTypeToStart(VUZ::TRI_INNER);
}

int CDentalCore::CreateFinalFramework()
{
    Framework::IFramework* framework = Framework::IFramework::GetFramework();
    CXception::NullPtrCheckException(framework);
    Framework::IElement* final = framework->GetFinalFramework();
    CXception::NullPtrCheckException(final);
    const int type = framework->GetFrameworkType().ToInt();

    int result = 0;
    std::vector<CTriangulation*> units;
    std::unique_ptr<CTriangulation> zudeModel;
    if (type == Framework::eStandardFramework || type == Framework::eBridgeFramework) {
        CXception::NullPtrCheckException(Framework);
        if (framework->HasCustomWaxAbutment())
            return CreateCustomAbutmentFinalFramework() ? 0 : 4;
        units = UnitAndConnectorMeshes(*framework);
    } else if (type == Framework::eZUDEFramework) {
        zudeModel = ZudeModelCopy();
        result = StitchModelPins(*zudeModel);
        units.push_back(zudeModel.get());
    }

    const bool stitched = units.size() >= 2;
    std::unique_ptr<CTriangulation> mesh = StitchUnitsPairwise(units);
    if (stitched)
        SmoothStitchSeams(*mesh);
    TypeFinalFramework(*mesh);

    CTriangulation* kept = mesh.get();
    SetMainMesh(final, mesh.release());
    VUZ::Working<CPointSet> vertices;
    kept->Extract.Vertices(vertices.Get());
    final->AttachMetaData(new CBaseVerticesMetaData(vertices.Release(), 0));
    return result;
}

int CDentalCore::StitchModelPins(CTriangulation& model)
{
    Framework::IZudeElement& element = ZudeModelElement();
    std::vector<Framework::sModelPin> pins;
    for (int32_t i = 0; i < element.GetNumOfModelPins(); ++i)
        pins.push_back(*element.GetModelPin(i));

    int result = 0;
    try {
        int number = 0;
        for (const Framework::sModelPin& pin : pins) {
            ++number;
            VUZ::CPoint3d direction(pin.Direction[0], pin.Direction[1], pin.Direction[2]);
            direction.Normalise();
            CVector axis(VUZ::kFreeEntity);
            axis.m_Origin = VUZ::CPoint3d(pin.Position[0], pin.Position[1], pin.Position[2]);
            axis.m_Direction = direction;
            axis.m_dMagnitude = 1.0;

            MeshList meshes;
            PointSetList sets;
            PinProfile profile = ReadPinProfile(pin.Path.c_str(), meshes, sets);
            auto output = NewMesh();
            bool joined = false, threw = false;
            try {
                RuraraZuvoda::CImplantTools tool;
                joined = tool.ExtendAndStitchModelPin(model, axis, *profile.points, profile.holeRadius,
                                                      profile.joinRadius, output.get());
            } catch (...) {
                threw = true;
            }
            if (joined) {
                model.Copy(*output);
                model.Modify.UnifyNormals();
            } else {
                ExportPinStitchFailure(model, *profile.points, axis, profile.joinRadius, number);
                result = threw ? 4 : 1;
            }
        }
    } catch (const CXception& e) {
        throw CXception(e);
    } catch (...) {
        result = 4;
    }
    model.Modify.Heal();
    return result;
}

void CDentalCore::ExportPinStitchFailure(CTriangulation& model, CPointSet& pin, CVector& axis, float& radius,
                                         int& pinNumber)
{
    const CPoint3f origin(axis.GetOrigin());
    CPoint3f direction(axis.GetDirection());
    direction.Normalise();
    auto inside = NewMesh(), outside = NewMesh();
    model.Segment.ByCylinderBoundary(origin, direction, radius, inside.get(), outside.get());
    for (int i = 0; i < inside->GetNumTris(); ++i)
        inside->get_Tris(i).SetColour(VUZ::CZPK_Colour(1.0f, 0.0f, 1.0f));

    Framework::IZudeFramework* zude = Framework::IZudeFramework::GetFramework();
    CXception::NullPtrCheckException(zude);
    const char* folder = zude->GetWorkingDirectory();
    CXception::InvalidPathException(folder);
    std::string path(folder);
    if (path.back() != '/' && path.back() != '\\')
        path += '/';
    const std::string n = std::to_string(pinNumber);
    path += "Stitching_Failed_For_Pin_" + n + ".vuv";

    inside->SetName(("Cylinder_Protruding_For_Pin_" + n).c_str());
    axis.SetName(("Axis_For_Pin_" + n).c_str());
    pin.SetName(("ModelPins_For_" + n).c_str());
    VUZ::CWMQParser parser;
    parser.PushEnts(&pin);
    parser.PushEnts(&axis);
    parser.PushEnts(inside.get());
    parser.ExportVUV(path.c_str(), VUZ::CWMQ_Encryption_Key());
}

void CDentalCore::MeasureModelPins()
{
    Framework::IFramework* framework = Framework::IFramework::GetFramework();
    CXception::NullPtrCheckException(framework);
    CXception::ThrowInvalidSituation(framework->GetFrameworkType().ToInt() != Framework::eZUDEFramework);
    Framework::IZudeElement& element = ZudeModelElement();
    for (int32_t i = 0; i < element.GetNumOfModelPins(); ++i) {
        Framework::sModelPin* pin = element.GetModelPin(i);
        MeshList meshes;
        PointSetList sets;
        const PinProfile profile = ReadPinProfile(pin->Path.c_str(), meshes, sets);
        pin->HoleRadius = profile.holeRadius;
        pin->JoiningRadius = profile.joinRadius;
    }
}

} // namespace RuraraZuvoda::Dovezuze
