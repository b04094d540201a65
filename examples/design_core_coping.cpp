// The design core tried on a die: a case of one coping tooth in the stand-in element model, the
// die as its preparation, a margin line traced round the die's shoulder, the core's coping step,
// and the coping written as STL.
//
//   design_core_coping DIE.stl OUT_FOLDER
//
// The die is the sample scan (examples/make_sample_scan) as the sample job leaves it (holes
// filled, smoothed, decimated): a shoulder from radius 5 to 4.3 mm at 6 to 6.25 mm above the base;
// the margin runs round its outer edge. A refusal is said in words; what the modelling library
// reported of a failure goes to design_core_coping_error.log in OUT_FOLDER. A die the margin line
// does not lie on (another part, a die in metres) is refused before the core runs.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>
#include <array>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Geometry/VUZ_PointToTriangle.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "ZerevaRovo/DentalCore.h"
#include "ZerevaRovo/MetaData.h"
#include "outside/design_element_model/CXception.h"
#include "outside/design_element_model/Framework.h"
#include "platform/file/file_write.h"

namespace {

namespace rzf = RuraraZuvoda::Framework;
namespace rzd = RuraraZuvoda::Dovezuze;

constexpr double kPi = 3.14159265358979323846;
constexpr int kMarginPoints = 200;
constexpr float kMarginRadius = 5.0f;
constexpr float kMarginHeight = 6.0f;

void ToStandardError(VUZ::CZPK_String text) { std::fprintf(stderr, "%s\n", text.GetString()); }

// What a refusal of the core's coping step means, for the codes that step gives.
const char* Refusal(int code)
{
    switch (code) {
    case rzf::eCopGenFailureUnknown:
        return "the coping generator could not build a coping on this die";
    case rzf::eCopGenFailureWaxSplit:
        return "the wax-up could not be split along its margin line";
    case rzf::eInvalidCollarParams:
        return "the collar is too high for the preparation";
    case rzf::eInvalidOperation:
        return "the coping has a mesh already";
    case rzf::eInvalidPtrExp:
        return "a part of the case is missing";
    default:
        return "the design core failed";
    }
}
void Dropped(VUZ::CZPK_String) {}

// How far a margin point may lie from the die's surface: a small part of the die's size (its box's
// diagonal), so that a die in metres or a part of another size is measured on its own scale.
constexpr double kOnDie = 0.01;

struct SOffDie {
    int point = -1; // the first margin point too far from the die, -1 when all lie on it
    double distance = 0, allowed = 0;
};

// The margin points against the die's triangles: each point's nearest distance, the triangles
// whose boxes lie farther than the nearest found so far passed over.
SOffDie MarginOffDie(const VUZ::CTriangulation& die, const VUZ::CPoint3f* margin, int count)
{
    using VUZ::detail::V3f;
    const int nt = die.GetNumTris();
    std::vector<std::array<V3f, 3>> tris;
    std::vector<std::array<float, 6>> boxes;
    tris.reserve(static_cast<std::size_t>(nt));
    boxes.reserve(static_cast<std::size_t>(nt));
    float lo[3] = {INFINITY, INFINITY, INFINITY}, hi[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (int i = 0; i < nt; ++i) {
        const VUZ::CTriangle& t = die.get_Tris(i);
        if (!t.get_pt1() || !t.get_pt2() || !t.get_pt3())
            continue;
        const std::array<V3f, 3> c = {VUZ::detail::Of(*t.get_pt1()), VUZ::detail::Of(*t.get_pt2()),
                                      VUZ::detail::Of(*t.get_pt3())};
        std::array<float, 6> box = {INFINITY, INFINITY, INFINITY, -INFINITY, -INFINITY, -INFINITY};
        for (const V3f& p : c) {
            const float v[3] = {p.x, p.y, p.z};
            for (int k = 0; k < 3; ++k) {
                box[k] = std::min(box[k], v[k]);
                box[3 + k] = std::max(box[3 + k], v[k]);
                lo[k] = std::min(lo[k], v[k]);
                hi[k] = std::max(hi[k], v[k]);
            }
        }
        tris.push_back(c);
        boxes.push_back(box);
    }
    SOffDie off;
    const double dx = double(hi[0]) - lo[0], dy = double(hi[1]) - lo[1], dz = double(hi[2]) - lo[2];
    off.allowed = kOnDie * std::sqrt(dx * dx + dy * dy + dz * dz);
    for (int m = 0; m < count; ++m) {
        const V3f p = VUZ::detail::Of(margin[m]);
        const float v[3] = {p.x, p.y, p.z};
        double best = INFINITY;
        for (std::size_t i = 0; i < tris.size(); ++i) {
            double outside = 0;
            for (int k = 0; k < 3; ++k) {
                const double d = std::max({double(boxes[i][k]) - v[k], double(v[k]) - boxes[i][3 + k], 0.0});
                outside += d * d;
            }
            if (outside >= best)
                continue;
            V3f nearest;
            best = std::min(best, VUZ::detail::PointToTriangleSq(p, tris[i][0], tris[i][1], tris[i][2], nearest));
        }
        if (!(std::sqrt(best) <= off.allowed)) {
            off.point = m;
            off.distance = std::sqrt(best);
            return off;
        }
    }
    return off;
}

int Run(const std::string& diePath, const std::filesystem::path& outFolder)
{
    // The library's timings and traces stay out of the report; its warnings and errors show.
    VUZ::Output.InstallCallback_ShowText(Dropped);
    VUZ::Output.InstallCallback_DebugOut(Dropped);
    VUZ::Output.InstallCallback_Warning(ToStandardError);
    VUZ::Output.InstallCallback_Error(ToStandardError);
    auto* die = new VUZ::CTriangulation(VUZ::kFreeEntity);
    bool read = false;
    try {
        read = VUZ::CTriangulationParser().ReadSTLFile(diePath.c_str(), die) && die->GetNumTris() > 0;
    } catch (const VUZ::CZPK_Exception& e) {
        // The reader says what is wrong with the file in its message.
        delete die;
        std::fprintf(stderr, "Cannot read the die %s: %s\n", diePath.c_str(), VUZ::GetExceptionMessage(e).GetString());
        return 1;
    }
    if (!read) {
        delete die;
        std::fprintf(stderr, "Cannot read the die %s\n", diePath.c_str());
        return 1;
    }
    std::printf("Die: %s, %d triangles\n", diePath.c_str(), die->GetNumTris());

    rzf::IFramework::InitFramework(rzf::eStandardFramework);
    rzf::DezidaOptions::InitDezidaOptions();
    rzd::IDentalCore::InitCore();
    rzf::IFramework& framework = *rzf::IFramework::GetFramework();
    framework.SetToolDiameter(1.0f);
    rzf::ITooth* tooth = framework.AddTooth(rzf::ePrepCopingTooth, 3);
    rzf::IPreparation* prep = tooth->SetBasePreparation(new rzf::IPreparation(rzf::ePrepStdTooth, tooth));
    rzd::SetMainMesh(prep, die);

    rzf::PointArray<VUZ::CPoint3f> margin;
    margin.count = kMarginPoints;
    margin.data = new VUZ::CPoint3f[kMarginPoints];
    for (int i = 0; i < kMarginPoints; ++i) {
        const double a = 2.0 * kPi * i / kMarginPoints;
        margin.data[i] = VUZ::CPoint3f(kMarginRadius * static_cast<float>(std::cos(a)),
                                       kMarginRadius * static_cast<float>(std::sin(a)), kMarginHeight);
    }
    // A margin line that does not lie on the die would give a coping of nothing the die has.
    const SOffDie off = MarginOffDie(*die, margin.data, kMarginPoints);
    if (off.point >= 0) {
        std::fprintf(stderr,
                     "The margin line does not lie on the die: its point %d is %.3g from the die's surface, more "
                     "than the %.3g allowed (1%% of the die's size); no coping is made\n",
                     off.point + 1, off.distance, off.allowed);
        delete[] margin.data;
        return 1;
    }
    tooth->SetMarginLine(new rzf::IMarginLine(tooth))
        ->AttachMetaData(new rzd::CMarginLineMetaData(margin, VUZ::CPoint3f(0.0f, 0.0f, kMarginHeight)));
    std::printf("Margin line: %d points round the shoulder, radius %.1f mm at %.1f mm\n", kMarginPoints,
                kMarginRadius, kMarginHeight);

    rzf::ICoping* coping = tooth->SetCoping(new rzf::ICoping(rzf::eCopingOnPrep, tooth));
    rzf::sCopingGenParams params;
    params.CementSpacing = 0.05f, params.MarginCementSpace = 0.02f, params.WallThickness = 0.5f;
    params.BaseThickness = 0.3f, params.ContactDistance = 1.0f;
    coping->SetCopingGenParams(params);
    rzd::IDentalCore::GetDentalCore()->GenerateCoping(coping);
    const VUZ::CTriangulation* mesh = rzd::GetMainMesh(coping);
    std::printf("Coping: %d triangles, wall 0.5 mm, cement gap 0.05 mm\n", mesh->GetNumTris());

    const std::string out = (outFolder / "design_core_coping.stl").string();
    if (!VUZ::CTriangulationParser().WriteSTLFile(out.c_str(), *mesh, "Coping on the sample die")) {
        std::fprintf(stderr, "Cannot write file %s\n", out.c_str());
        return 1;
    }
    std::printf("Files written: %s\n", out.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool asked = argc == 2 && std::string(argv[1]) == "--help";
    if (argc != 3) {
        std::fprintf(asked ? stdout : stderr, "usage: design_core_coping DIE.stl OUT_FOLDER\n");
        return asked ? 0 : 2;
    }
    if (!std::filesystem::is_regular_file(argv[1])) {
        std::fprintf(stderr, "no such file: %s\n", argv[1]);
        return 1;
    }
    // Its lines and the library's reports on standard error in the order they happen.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int status = 1;
    try {
        std::filesystem::create_directories(argv[2]);
        status = Run(argv[1], argv[2]);
    } catch (const rzf::CXception& e) {
        std::fprintf(stderr, "The design core refused the coping: %s (error %d)\n", Refusal(e.GetCode().ToInt()),
                     e.GetCode().ToInt());
    } catch (const VUZ::CZPK_Exception& e) {
        const std::string log = (std::filesystem::path(argv[2]) / "design_core_coping_error.log").string();
        const bool logged = platform::file::AppendText(log, std::string(e.what()) + "\n");
        std::fprintf(stderr, "The coping could not be made on this die: the modelling library failed%s%s\n",
                     logged ? "; the details are in " : "", logged ? log.c_str() : "");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    rzd::IDentalCore::ReleaseDentalCore();
    rzf::IFramework::ReleaseFramework();
    rzf::DezidaOptions::ReleaseDezidaOptions();
    return status;
}
