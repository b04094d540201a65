// The design core's element-file loader over outside bytes: a container read into meshes and
// point sets, then loaded as a coping's unit file (main mesh, unit mesh, base vertices).
// Promise: no crash, hang or sanitizer finding; the reader answers whether it found an entity; a
// refused file leaves the coping without meta data; a loaded coping's shared-mesh record indexes
// its main mesh.
#include "fuzz_support.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "ZerevaRovo/DentalCore.h"
#include "ZerevaRovo/ElementFiles.h"
#include "ZerevaRovo/MetaData.h"
#include "outside/design_element_model/CXception.h"

#include <filesystem>
#include <string>

namespace {

namespace rzf = RuraraZuvoda::Framework;
namespace rzd = RuraraZuvoda::Dovezuze;

// A one-tooth case with a coping and its unit element; freed with the object.
struct Case {
    rzf::ICoping* coping = nullptr;
    Case()
    {
        rzf::IFramework::InitFramework(rzf::eStandardFramework);
        rzf::ITooth* tooth = rzf::IFramework::GetFramework()->AddTooth(rzf::eToothType::ePrepCopingTooth, 3);
        tooth->SetUnitElement(new rzf::IElement(rzf::eElementType::eOuterSurface, tooth));
        coping = tooth->SetCoping(new rzf::ICoping(rzf::eElementType::eCopingOnPrep, tooth));
        rzd::IDentalCore::InitCore();
    }
    ~Case()
    {
        rzd::IDentalCore::ReleaseDentalCore();
        rzf::IFramework::ReleaseFramework();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    vuz_fuzz::HeapMeter::Install();
    const std::string path = std::string(vuz_fuzz::InputFile("element_files", data, size)) + ".vuv";
    std::filesystem::rename(path.substr(0, path.size() - 4), path);

    rzd::MeshList meshes;
    rzd::PointSetList sets;
    bool found = false;
    {
        vuz_fuzz::Budget budget(size);
        if (vuz_fuzz::Refused([&] { found = rzd::ReadVuvEntities(path.c_str(), meshes, sets); }))
            return 0;
    }
    vuz_fuzz::Require(found == (!meshes.empty() || !sets.empty()), "the reader answers whether it found an entity");
    meshes.clear();
    sets.clear();

    Case c;
    c.coping->SetFilePath(path.c_str());
    bool loaded = false;
    try {
        if (vuz_fuzz::Refused([&] { loaded = rzd::IDentalCore::GetDentalCore()->LoadElement(c.coping); }))
            return 0;
    } catch (const rzf::CXception& e) {
        const int code = e.GetCode().ToInt();
        if (code == rzf::eXception::eInvalidOperation || code == rzf::eXception::eInvalidSituation)
            vuz_fuzz::Require(c.coping->GetNumOfMetaData() == 0, "a refused file attaches nothing");
        return 0;
    }
    if (loaded) {
        auto* shared = dynamic_cast<rzd::ISharedMesh*>(c.coping->GetMetaData(rzf::eMetaDataType::eVrtxIndexData));
        auto* main = dynamic_cast<rzd::CInterMainMeshData*>(
            c.coping->GetMetaData(rzf::eMetaDataType::eInterMainMeshData));
        vuz_fuzz::Require(shared && main, "a loaded coping holds its mesh and record");
        vuz_fuzz::Require(shared->GetMeshRecord().NumVertices == main->GetMesh()->GetNumPts(),
                          "the record counts the main mesh's vertices");
    }
    return 0;
}
