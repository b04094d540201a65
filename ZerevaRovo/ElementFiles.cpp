/*
 * Loads and saves the elements of a case, with one table choosing the action for each element kind
 * in both directions. A mesh file is read into lists that own its entities, which are matched
 * against what the element expects and then handed over as meta data. Saving writes the pieces in
 * the order loading relies on: main mesh, unit mesh, base vertices. Margins and partition sets
 * travel as plain point files. Elements depend on each other: a margin needs its preparation's
 * mesh, and a partition set needs the full wax-up's mesh for its outline.
 */
#include "ZerevaRovo/ElementFiles.h"

#include "DUD_UravadADA/GeneralTools.h"
#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/Create/PointSet_Create_Offset2D.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Support/General/Parsers/PointSetParser.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Utils/VUZ_OutputFile.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "ZerevaRovo/DentalCore.h"
#include "ZerevaRovo/JawCurve.h"
#include "ZerevaRovo/MetaData.h"
#include "ZerevaRovo/PartitionSet.h"
#include "outside/design_element_model/CXception.h"

#include <array>
#include <cctype>
#include <fstream>
#include <locale>

namespace RuraraZuvoda::Dovezuze {

using Framework::CXception;
using Framework::eElementType;
using Framework::eMetaDataType;
using Framework::eXception;
using Framework::IElement;
using VUZ::CPoint3f;
using VUZ::CPointSet;
using VUZ::CTriangulation;

namespace {

// The set comes from VUZ::Working and is freed with its holder, so an exception on the way leaves
// nothing behind.
std::unique_ptr<CPointSet> NewPointSet() { return VUZ::Working<CPointSet>(); }

// A new array holding the section's points (a margin record takes it over).
PointArray<CPoint3f> CopyPoints(const VUZ::CPointSet_Section& section)
{
    PointArray<CPoint3f> points;
    points.count = section.GetNumPts();
    points.data = new CPoint3f[static_cast<std::size_t>(points.count)];
    for (int32_t i = 0; i < points.count; ++i)
        points.data[i] = section.get_Pts(i);
    return points;
}

[[noreturn]] void Throw(eXception code) { throw CXception(code); }

// ---- the kind table ----

enum class LoadAction {
    // Also the answer for kinds outside the table; LoadElement turns it into
    // eInvalidElementOperation.
    Refused,
    MeshWithReentrancy,
    Mesh,
    MeshAndAbutmentRecord,
    MeshAndImplantLinks,
    Margin,
    PartitionSet,
    CustomAbutment
};
// Kept apart from LoadAction because the directions differ: several kinds can be loaded but not
// saved.
enum class SaveAction { Refused, Mesh, MeshWithFullWaxup, ZudeMesh, Margin, PartitionSet, CustomAbutment };

struct KindRow {
    LoadAction load;
    SaveAction save;
};

// Indexed by the element type's integer value and built at compile time. All rows start as
// refused, so a kind nobody lists is rejected in both directions. A new type value above 33 needs
// a larger array as well as a row.
constexpr std::array<KindRow, 34> kKinds = [] {
    std::array<KindRow, 34> t{};
    for (KindRow& r : t)
        r = {LoadAction::Refused, SaveAction::Refused};
    // Two kinds that load with re-entrancy but are never written back.
    t[1] = t[31] = {LoadAction::MeshWithReentrancy, SaveAction::Refused};
    t[2] = {LoadAction::MeshWithReentrancy, SaveAction::MeshWithFullWaxup};
    t[3] = {LoadAction::MeshWithReentrancy, SaveAction::Mesh};
    for (int v : {4, 5, 6, 7, 8, 12, 13, 14})
        t[v] = {LoadAction::Mesh, SaveAction::Mesh};
    t[9] = {LoadAction::MeshAndAbutmentRecord, SaveAction::Mesh};
    for (int v : {11, 15, 24, 30})
        t[v] = {LoadAction::Mesh, SaveAction::Refused};
    t[16] = {LoadAction::Mesh, SaveAction::ZudeMesh};
    t[17] = {LoadAction::MeshAndImplantLinks, SaveAction::Mesh};
    t[18] = {LoadAction::Margin, SaveAction::Margin};
    t[25] = {LoadAction::PartitionSet, SaveAction::PartitionSet};
    t[33] = {LoadAction::CustomAbutment, SaveAction::CustomAbutment};
    return t;
}();

// Values below 0 or above 33 get a refused row, so the table is never read out of bounds.
KindRow RowOf(const IElement& element)
{
    const int32_t v = element.GetElementType().ToInt();
    return v >= 0 && v < static_cast<int32_t>(kKinds.size()) ? kKinds[static_cast<std::size_t>(v)]
                                                             : KindRow{LoadAction::Refused, SaveAction::Refused};
}

Framework::IFramework& TheFramework()
{
    Framework::IFramework* framework = Framework::IFramework::GetFramework();
    CXception::NullPtrCheckException(framework);
    return *framework;
}

// ---- loading ----

bool AttachReentrancy(IElement* element, CTriangulation* mesh)
{
    CXception::NullPtrCheckException(element);
    CXception::NullPtrCheckException(mesh);
    // Leaves its verdict in the extended point data, where i2 == 1 marks a re-entrant vertex as
    // seen from machine +Z. The loop turns those marks into a list of vertex indices.
    mesh->Analyse.ComputeReentrancy(VUZ::CTriangulation_Analyse::MachinePosZ, 0.01f);
    std::vector<int32_t> marked;
    const VUZ::CPointEx* ptx = mesh->get_Ptx();
    // Without extended point data the loop does not run and an empty record is attached.
    for (int i = 0; ptx && i < mesh->GetNumPts(); ++i)
        if (ptx[i].i2 == 1)
            marked.push_back(i);
    PointArray<int32_t> arr;
    arr.count = static_cast<int32_t>(marked.size());
    arr.data = new int32_t[marked.size()];
    std::copy(marked.begin(), marked.end(), arr.data);
    return element->AttachMetaData(new CReentrantMetaData(arr));
}

// What decimating a loaded mesh came to; the mesh is changed in place, nothing is attached.
struct Decimated {
    // At most one of the two is set. Both stay false when the factor asks for no decimation, which
    // callers treat as a normal load.
    bool done = false;
    bool failed = false;
};

// A decimation factor strictly between 0 and 100 decimates the mesh.
Decimated DecimateLoadedMesh(const IElement& element, CTriangulation& mesh)
{
    const int32_t d = element.GetDecimationFactor();
    Decimated result;
    // 0 and 100 both mean leave the mesh alone; 50 passes 50 on to the decimation.
    if (d <= 0 || d >= 100)
        return result;
    try {
        // The reduction happens in a separate TriMesh, and the triangulation is emptied only once
        // that has succeeded. An exception is remembered, not passed on, so the caller decides
        // when to report it.
        VUZ::CTriMesh half(VUZ::kFreeEntity);
        half.ConvertFrom(&mesh);
        half.Decimation(static_cast<float>(d));
        mesh.Reset();
        half.ConvertTo(&mesh);
        result.done = true;
    } catch (...) {
        result.failed = true;
    }
    return result;
}

// The element takes the (already decimated) mesh over; a decimated mesh is written to the
// element's decimated-copy path.
bool AttachDecimatedMesh(IElement* element, std::unique_ptr<CTriangulation> mesh, Decimated decimated,
                         bool withReentrancy)
{
    // The path for the decimated copy is checked before the element receives the mesh, so a
    // missing path leaves the element unchanged.
    std::array<char, CXception::kMaxPath> copyPath{};
    if (decimated.done &&
        (!element->GetDCFilePath(copyPath.data(), static_cast<int32_t>(copyPath.size())) || copyPath[0] == '\0'))
        Throw(eXception::eInvalidFilePath);
    // The record owns the mesh after release(), so the plain pointer is kept for the re-entrancy
    // step.
    CTriangulation* kept = mesh.get();
    element->AttachMetaData(new CInterMainMeshData(mesh.release()));
    // Has to follow the attachment, because SaveElementMeshes fetches the main mesh from the
    // element.
    if (decimated.done)
        SaveElementMeshes(copyPath.data(), element);
    // Reported after the attachment: the element already holds its main mesh when
    // eDecimationFailure is thrown, but gets no shared-mesh or re-entrancy record from this call.
    if (decimated.failed)
        Throw(eXception::eDecimationFailure);
    AttachSharedMesh(element);
    if (withReentrancy)
        AttachReentrancy(element, kept);
    return true;
}

} // namespace

// Decimates first and attaches afterwards. Takes ownership of the mesh, which is freed here if a
// check refuses it.
bool AttachLoadedMesh(IElement* element, std::unique_ptr<CTriangulation> mesh, bool withReentrancy)
{
    CXception::NullPtrCheckException(element);
    CXception::NullPtrCheckException(mesh.get());
    const Decimated decimated = DecimateLoadedMesh(*element, *mesh);
    return AttachDecimatedMesh(element, std::move(mesh), decimated, withReentrancy);
}

namespace {

void AttachBaseVertices(IElement* element, std::unique_ptr<CPointSet> set)
{
    element->AttachMetaData(new CBaseVerticesMetaData(set.release(), 1));
}

// Handles files that carry point sets beside their meshes. What the set means depends on the
// element: base vertices for units, ZUDE cases and final frameworks, the margin line for a custom
// abutment's base preparation.
bool AttachLoadedMeshesAndVertices(CDentalCore& core, IElement* element, MeshList& meshes, PointSetList& sets)
{
    CXception::NullPtrCheckException(element);
    CXception::ThrowInvalidSituation(meshes.empty());
    Framework::IFramework& framework = TheFramework();
    const bool zude = framework.GetFrameworkType().ToInt() == Framework::eZUDEFramework;
    const bool unit = Framework::IFramework::IsThisAnyCoping(element) ||
                      Framework::IFramework::IsThisAnyPontic(element);
    if (unit || zude) {
        // One mesh with one set is an element without a unit mesh; with two meshes the second is
        // the unit mesh. Any other mix is refused.
        const bool oneAndOne = meshes.size() == 1 && sets.size() == 1;
        const bool twoAndOne = meshes.size() == 2 && sets.size() == 1;
        CXception::ThrowInvalidSituation(!oneAndOne && !twoAndOne);
        if (twoAndOne) {
            // Every check of the unit's holder runs before the element takes anything.
            Framework::ITooth* tooth = element->GetTooth();
            CXception::NullPtrCheckException(tooth);
            CXception::NullPtrCheckException(tooth->GetUnitElement());
        }
        // Built aside, attached last: a refusal leaves the element as it was.
        CXception::NullPtrCheckException(meshes[0].get());
        CTriangulation& main = *meshes[0];
        const Decimated decimated = DecimateLoadedMesh(*element, main);
        std::unique_ptr<CPointSet> base = std::move(sets[0]);
        // A coping's set with as many points as the mesh has vertices is a full set, so it is cut
        // down to the short limiting set. With 5000 vertices, a set of 5000 points is shortened
        // and one of 300 is used as it is.
        if (!decimated.failed && oneAndOne && Framework::IFramework::IsThisAnyCoping(element) &&
            base->GetNumPts() == main.GetNumPts()) {
            auto shortSet = NewPointSet();
            try {
                CGeneralTools::ShortLimitingSetFromFullSet(main, *base, shortSet.get());
            } catch (...) {
                // Nothing has been attached yet, so the element is still as it was.
                return false;
            }
            base = std::move(shortSet);
        }
        // The main mesh goes first, then its base vertices, then the unit mesh. A failed
        // decimation throws inside this call, so neither of the other two is attached after it.
        AttachDecimatedMesh(element, std::move(meshes[0]), decimated, false);
        AttachBaseVertices(element, std::move(base));
        if (twoAndOne)
            SetToothUnitMesh(element, meshes[1].release());
        return AttachSharedMesh(element);
    }
    if (Framework::IFramework::IsThisFinal(element)) {
        // A final framework has no unit mesh, so exactly one mesh and one set are accepted.
        CXception::ThrowInvalidSituation(meshes.size() != 1 || sets.size() != 1);
        AttachLoadedMesh(element, std::move(meshes[0]), false);
        AttachBaseVertices(element, std::move(sets[0]));
        return true;
    }
    // Here the point set is the margin line of the base preparation. Tooth, margin and head
    // section are checked before the mesh is attached, and the mesh has to be attached before the
    // margin because its centre of mass becomes the margin's reference.
    if (element->GetElementType() == eElementType::eCustomAbutmentBasePrep && meshes.size() == 1 && sets.size() == 1) {
        Framework::ITooth* tooth = element->GetTooth();
        CXception::NullPtrCheckException(tooth);
        Framework::IMarginLine* margin = tooth->GetMarginLine();
        CXception::NullPtrCheckException(margin);
        const VUZ::CPointSet_Section* head = sets[0]->GetHead();
        CXception::NullPtrCheckException(head);
        AttachLoadedMesh(element, std::move(meshes[0]), false);
        margin->AttachMetaData(
            new CMarginLineMetaData(CopyPoints(*head), GetMainMesh(element)->Extract.CentreOfMass()));
        // With first set, DefineAbutmentMargin takes the secondary-margin path with reduction 0;
        // second and the origin seed are passed but not read there.
        bool both = true;
        CPoint3f origin;
        float reduction = 0.0f;
        core.DefineAbutmentMargin(tooth->GetCustomAbutment(), &both, &both, &origin, &reduction);
    }
    return true;
}

// The extension picks the reader, .vuv or .stl, whatever its case. An .stl file gives one mesh and
// no sets, so it always ends in the plain mesh branch.
bool LoadMeshFile(CDentalCore& core, const char* path, IElement* element, bool withReentrancy)
{
    CXception::InvalidPathException(path);
    CXception::NullPtrCheckException(element);
    MeshList meshes;
    PointSetList sets;
    if (HasExtension(path, ".vuv"))
        ReadVuvEntities(path, meshes, sets);
    else if (HasExtension(path, ".stl"))
        meshes.push_back(ReadStlMesh(path));
    else
        Throw(eXception::eInvalidFilePath);
    // Without point sets the first mesh becomes the main mesh, and further ones are freed with the
    // list.
    if (sets.empty()) {
        if (meshes.empty())
            Throw(eXception::eInvalidOperation);
        return AttachLoadedMesh(element, std::move(meshes[0]), withReentrancy);
    }
    return AttachLoadedMeshesAndVertices(core, element, meshes, sets);
}

// Collects one record for each implant-link tooth into a single meta data object. The object is
// made when the first record arrives, so a case without such teeth attaches nothing and still
// answers true.
bool AttachImplantLinkRecords(IElement* element)
{
    CXception::NullPtrCheckException(element);
    std::unique_ptr<CAbutmentCoreMetaData> records;
    for (Framework::ITooth* tooth = TheFramework().GetFirstTooth(); tooth; tooth = tooth->GetNextTooth(true)) {
        if (tooth->GetToothType().ToInt() != Framework::eImplantLinkTooth)
            continue;
        Framework::ICoping* coping = tooth->GetCoping();
        // An implant-link tooth without a coping stops the whole collection, and the records
        // gathered so far are freed.
        CXception::NullPtrCheckException(coping);
        AbutmentCoreRecord record;
        if (!AbutmentRecordFromMargin(coping, &record))
            continue;
        if (!records)
            records = std::make_unique<CAbutmentCoreMetaData>();
        records->AddRecord(record);
    }
    return records ? element->AttachMetaData(records.release()) : true;
}

std::unique_ptr<CPointSet> ReadAsd(const char* path)
{
    auto set = NewPointSet();
    VUZ::CPointSetParser().ReadASDFile(VUZ::CZPK_String(path), set.get());
    return set;
}

Framework::IFullWaxup* RequireFullWaxup();

// The partition-set element's file path, checked.
const char* PartitionSetPath(Framework::IFullWaxup& waxup)
{
    Framework::IElement* set = waxup.GetPartitionSet();
    CXception::NullPtrCheckException(set);
    const char* path = set->GetFilePath();
    CXception::InvalidPathException(path);
    return path;
}

// Four points per tooth, teeth in framework order, back into the teeth's partition records; then
// a fresh outline for the set.
bool LoadPartitionSet()
{
    Framework::IFullWaxup* waxup = RequireFullWaxup();
    const char* path = PartitionSetPath(*waxup);
    auto set = NewPointSet();
    const bool read = VUZ::CPointSetParser().ReadASDFile(VUZ::CZPK_String(path), set.get());
    const VUZ::CPointSet_Section* head = set->GetHead();
    CXception::NullPtrCheckException(head);
    Framework::IFramework& framework = TheFramework();
    // The walk ends at the last tooth or at the framework's tooth count, whichever comes first.
    std::vector<Framework::ITooth*> teeth;
    for (Framework::ITooth* t = framework.GetFirstTooth();
         t && static_cast<int32_t>(teeth.size()) < framework.GetNumOfTeeth(); t = t->GetNextTooth(true))
        teeth.push_back(t);
    // A file without four points for every tooth is refused before any record changes.
    CXception::ThrowInvalidSituation(head->GetNumPts() < 4 * static_cast<int32_t>(teeth.size()));
    Framework::IPartitionSet* unit = waxup->GetPartitionSetUnit();
    CXception::NullPtrCheckException(unit);
    for (std::size_t i = 0; i < teeth.size(); ++i) {
        // A tooth whose record is missing, has another count than 4 or holds no array gets a new
        // one. The lock state is carried over from an old record; with none to ask, the new record
        // is locked.
        auto* record = dynamic_cast<IPartSetMetaData*>(teeth[i]->GetMetaData(eMetaDataType::ePartitionSetData));
        PointArray<CPoint3f> held = record ? record->GetPoints() : PointArray<CPoint3f>{};
        if (!record || held.count != 4 || !held.data) {
            PointArray<CPoint3f> fresh;
            fresh.count = 4;
            fresh.data = new CPoint3f[4];
            auto made = std::make_unique<CPartSetMetaData>(fresh, !record || record->IsLocked());
            // Fetched before release(), so the points below are written into the array the
            // attached record holds.
            held = made->GetPoints();
            teeth[i]->AttachMetaData(made.release());
        }
        // Tooth i owns points 4i to 4i + 3: the first tooth reads 0 to 3 and the third reads 8 to
        // 11. SavePartitionSet writes them in that order.
        for (int k = 0; k < 4; ++k)
            held.data[k] = head->get_Pts(static_cast<int>(4 * i) + k);
    }
    // The outline is not stored in the file; it is computed from the wax-up mesh, which therefore
    // has to be loaded already.
    std::unique_ptr<CPointSet> outline = ComputeWaxupOutline(0.2f);
    const VUZ::CPointSet_Section* ring = outline->GetHead();
    CXception::NullPtrCheckException(ring);
    PointArray<CPoint3f> points;
    points.count = ring->GetNumPts();
    points.data = const_cast<CPoint3f*>(ring->get_Pts());
    unit->SetOutlinePoints(points);
    return read;
}

bool SavePartitionSet()
{
    Framework::IFullWaxup* waxup = RequireFullWaxup();
    Framework::IElement* element = waxup->GetPartitionSet();
    CXception::NullPtrCheckException(element);
    const char* path = element->GetFilePath();
    auto set = NewPointSet();
    bool first = true;
    for (Framework::ITooth* t = TheFramework().GetFirstTooth(); t; t = t->GetNextTooth(true)) {
        auto* record = dynamic_cast<IPartSetMetaData*>(t->GetMetaData(eMetaDataType::ePartitionSetData));
        CXception::NullPtrCheckException(record);
        const PointArray<CPoint3f> p = record->GetPoints();
        // Fewer than four points would shift those of all later teeth when the file is read back,
        // so the save is refused before anything is written.
        CXception::ThrowInvalidSituation(p.count < 4 || !p.data);
        for (int k = 0; k < 4; ++k) {
            // The flag is true for the very first point only, so all teeth share one section, the
            // head that LoadPartitionSet reads.
            set->Modify.AddPoint(p.data[k], first);
            first = false;
        }
    }
    return VUZ::CPointSetParser().WriteASDFile(VUZ::CZPK_String(path), *set, false);
}

// The preparation's mesh has to be loaded before its margin, because the mesh centre becomes the
// margin's reference point.
bool LoadMarginLine(const char* path, IElement* element)
{
    CXception::InvalidPathException(path);
    auto* margin = dynamic_cast<Framework::IMarginLine*>(element);
    CXception::NullPtrCheckException(margin);
    std::unique_ptr<CPointSet> set = ReadAsd(path);
    CXception::InvalidPathException(path);
    const VUZ::CPointSet_Section* head = set->GetHead();
    CXception::NullPtrCheckException(head);
    Framework::IPreparation* prep = margin->GetPreparation();
    CXception::NullPtrCheckException(prep);
    CTriangulation* mesh = GetMainMesh(prep);
    CXception::NullPtrCheckException(mesh);
    margin->AttachMetaData(new CMarginLineMetaData(CopyPoints(*head), mesh->GetCenMass()));
    // The section set is optional. An existing one refers to the old margin, so it is updated
    // after the new points are attached.
    if (Framework::ISectionSet* sections = prep->GetSectionSet())
        sections->UpdateMarginIndices();
    return true;
}

// Expects the order SaveCustomAbutment writes: mesh 0 is the abutment, mesh 1, when present, the
// tooth's unit mesh. Further meshes are freed with the list.
bool LoadCustomAbutment(const char* path, IElement* element)
{
    CXception::InvalidPathException(path);
    CXception::NullPtrCheckException(element);
    if (!HasExtension(path, ".vuv"))
        Throw(eXception::eInvalidFilePath);
    MeshList meshes;
    PointSetList sets;
    ReadVuvEntities(path, meshes, sets);
    auto* abutment = dynamic_cast<Framework::ICustomAbutment*>(element);
    CXception::NullPtrCheckException(abutment);
    CXception::ThrowInvalidSituation(meshes.empty());
    // The holder of the unit mesh is checked before the main mesh is set, so a refusal does not
    // leave half a load behind.
    if (meshes.size() > 1) {
        Framework::ITooth* tooth = abutment->GetTooth();
        CXception::NullPtrCheckException(tooth);
        CXception::NullPtrCheckException(tooth->GetUnitElement());
    }
    const bool answer = SetMainMesh(abutment, meshes[0].release());
    if (meshes.size() > 1)
        SetToothUnitMesh(abutment, meshes[1].release());
    for (auto& set : sets)
        AttachBaseVertices(abutment, std::move(set));
    return answer;
}

// ---- saving ----

CTriangulation* ToothUnitMeshIfAny(const IElement& element)
{
    Framework::ITooth* tooth = element.GetTooth();
    IElement* unit = tooth ? tooth->GetUnitElement() : nullptr;
    return unit ? GetMainMesh(unit) : nullptr;
}

// Throws when the record or its set is missing. Callers for which base vertices are optional have
// to ask for eBaseVertexData first, as SaveElementMeshes does.
CPointSet* BaseVertexSet(const IElement& element)
{
    auto* data = dynamic_cast<CBaseVerticesMetaData*>(element.GetMetaData(eMetaDataType::eBaseVertexData));
    CXception::NullPtrCheckException(data);
    CXception::NullPtrCheckException(data->GetPointSet());
    return data->GetPointSet();
}

bool SaveCustomAbutment(const char* path, IElement* element)
{
    CXception::NullPtrCheckException(path);
    auto* abutment = dynamic_cast<Framework::ICustomAbutment*>(element);
    CXception::NullPtrCheckException(abutment);
    if (!HasExtension(path, ".vuv"))
        Throw(eXception::eInvalidFilePath);
    CTriangulation* main = GetMainMesh(abutment);
    CXception::NullPtrCheckException(main);
    std::vector<CTriangulation*> meshes{main};
    if (CTriangulation* unit = ToothUnitMeshIfAny(*abutment))
        meshes.push_back(unit);
    // Base vertices are required here: an abutment without them cannot be saved, whereas the unit
    // mesh may be absent.
    return WriteVuvEntities(path, meshes, {BaseVertexSet(*abutment)});
}

// The partition set works on the full wax-up, and one save action calls this purely as a check and
// ignores the answer.
Framework::IFullWaxup* RequireFullWaxup()
{
    Framework::IFullWaxup* waxup = TheFramework().GetFullWaxup();
    CXception::ThrowInvalidSituation(waxup == nullptr);
    return waxup;
}

bool SaveMarginLine(const char* path, IElement* element)
{
    CXception::NullPtrCheckException(path);
    CXception::NullPtrCheckException(element);
    auto points = NewPointSet();
    GetMarginPoints(element, points.get());
    return VUZ::CPointSetParser().WriteASDFile(VUZ::CZPK_String(path), *points, false);
}

} // namespace

std::unique_ptr<CTriangulation> ReadStlMesh(const char* path)
{
    CXception::InvalidPathException(path);
    if (!HasExtension(path, ".stl"))
        throw CXception(eXception::eInvalidFilePath);
    auto mesh = std::make_unique<CTriangulation>();
    VUZ::CTriangulationParser().ReadSTLFile(path, mesh.get());
    return mesh;
}

// Fits a circle to the margin points and keeps its centre as the position. The fitted radius,
// normal and reference are not used: the axis is fixed at +Z and the other fields keep their
// defaults. The coping needs its mesh and a defined margin, though the mesh is only checked for.
bool AbutmentRecordFromMargin(Framework::ICoping* coping, AbutmentCoreRecord* record)
{
    CXception::NullPtrCheckException(coping);
    CXception::NullPtrCheckException(record);
    if (coping->GetElementType() != eElementType::eAbutmentCoping)
        Throw(eXception::eInvalidToothOperation);
    CXception::NullPtrCheckException(GetMainMesh(coping));
    Framework::IMarginLine* margin = coping->GetMarginLine();
    CXception::NullPtrCheckException(margin);
    auto* shared = dynamic_cast<ISharedMargin*>(margin->GetMetaData(eMetaDataType::ePointFlagData));
    CXception::NullPtrCheckException(shared);
    auto points = NewPointSet();
    GetMarginPoints(margin, points.get());
    CPoint3f centre, normal, reference;
    double radius = 0.0;
    points->Extract.Circle(&centre, &radius, &normal, &reference);
    *record = AbutmentCoreRecord{};
    record->Position = centre;
    record->Axis = CPoint3f(0.0f, 0.0f, 1.0f);
    return true;
}

bool AttachAbutmentRecord(Framework::ICoping* coping)
{
    AbutmentCoreRecord record;
    if (!AbutmentRecordFromMargin(coping, &record))
        return false;
    auto data = std::make_unique<CAbutmentCoreMetaData>();
    data->AddRecord(record);
    return coping->AttachMetaData(data.release());
}

// Flattens all wax-up vertices onto the horizontal plane through the mesh's highest point and
// offsets them in 2D there, so the outline encloses the whole silhouette and not one
// cross-section.
std::unique_ptr<CPointSet> ComputeWaxupOutline(float offset)
{
    Framework::IFullWaxup* waxup = TheFramework().GetFullWaxup();
    CXception::NullPtrCheckException(waxup);
    CTriangulation* mesh = GetMainMesh(waxup);
    CXception::NullPtrCheckException(mesh);
    const VUZ::CPlane3f top(mesh->GetMax(), CPoint3f::PosZ());
    auto vertices = NewPointSet();
    mesh->Extract.Vertices(vertices.get());
    vertices->Modify.ProjectToPlane(top);
    auto offsetPoints = NewPointSet();
    VUZ::COffset2D().Offset2D(*vertices, offset, offsetPoints.get());
    // Projected again so that the offset points lie at the same height as the plane.
    offsetPoints->Modify.ProjectToPlane(top);
    return std::make_unique<CPointSet>(*offsetPoints);
}

// Compares the last four characters without regard to case, so Crown.STL matches .stl. The
// extension must include its dot and be four characters long; any other length answers false.
bool HasExtension(const std::string& path, const char* extension)
{
    const std::string ext(extension);
    if (path.size() < 4 || ext.size() != 4)
        return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(path[path.size() - 4 + i])) !=
            std::tolower(static_cast<unsigned char>(ext[i])))
            return false;
    return true;
}

// Empties both lists first, then moves the parsed entities into them, and the lists own them from
// there. The answer is false when the file gave neither a mesh nor a point set.
bool ReadVuvEntities(const char* path, MeshList& meshes, PointSetList& pointSets)
{
    meshes.clear();
    pointSets.clear();
    CXception::NullPtrCheckException(path);
    VUZ::CWMQParser parser;
    parser.ImportVUV(path);
    while (parser.GetCountImportTri() != 0)
        if (CTriangulation* mesh = parser.PopTri())
            meshes.emplace_back(mesh);
    while (parser.GetCountImportPts() != 0)
        if (CPointSet* set = parser.PopPts())
            pointSets.emplace_back(set);
    return !meshes.empty() || !pointSets.empty();
}

bool WriteVuvEntities(const char* path, const std::vector<CTriangulation*>& meshes,
                      const std::vector<CPointSet*>& pointSets)
{
    CXception::NullPtrCheckException(path);
    // An empty file is refused, but one kind alone is enough. Null entries are not filtered out
    // here.
    CXception::ThrowInvalidSituation(meshes.empty() && pointSets.empty());
    if (!HasExtension(path, ".vuv"))
        Throw(eXception::eInvalidFilePath);
    VUZ::CWMQParser parser;
    for (CTriangulation* mesh : meshes)
        parser.PushEnts(mesh);
    for (CPointSet* set : pointSets)
        parser.PushEnts(set);
    return parser.ExportVUV(path, VUZ::CWMQ_Encryption_Key());
}

// Writes the main mesh first, then the unit mesh for copings and pontics, then the base vertices
// if loaded. Loading recognises the pieces by position and count, so a new entity here needs a
// matching case there.
bool SaveElementMeshes(const char* path, IElement* element)
{
    CXception::NullPtrCheckException(element);
    CXception::NullPtrCheckException(path);
    if (!HasExtension(path, ".vuv"))
        Throw(eXception::eInvalidFilePath);
    CTriangulation* main = GetMainMesh(element);
    CXception::NullPtrCheckException(main);
    std::vector<CTriangulation*> meshes{main};
    if (Framework::IFramework::IsThisAnyCoping(element) || Framework::IFramework::IsThisAnyPontic(element))
        if (CTriangulation* unit = ToothUnitMeshIfAny(*element))
            meshes.push_back(unit);
    std::vector<CPointSet*> sets;
    // Asked first because BaseVertexSet throws when the record is missing.
    if (element->IsSpecificMetadataLoaded(eMetaDataType::eBaseVertexData))
        sets.push_back(BaseVertexSet(*element));
    return WriteVuvEntities(path, meshes, sets);
}

bool CDentalCore::LoadElement(IElement* element)
{
    CXception::NullPtrCheckException(element);
    const char* path = element->GetFilePath();
    // All accepted actions return from the switch; a refused kind breaks out and reaches the throw
    // below.
    switch (RowOf(*element).load) {
    case LoadAction::MeshWithReentrancy: return LoadMeshFile(*this, path, element, true);
    case LoadAction::Mesh: return LoadMeshFile(*this, path, element, false);
    // The record is derived from the coping's mesh and margin, so the mesh has to load first and
    // the margin must already be defined.
    case LoadAction::MeshAndAbutmentRecord: {
        if (!LoadMeshFile(*this, path, element, false))
            return false;
        auto* coping = dynamic_cast<Framework::ICoping*>(element);
        CXception::NullPtrCheckException(coping);
        return AttachAbutmentRecord(coping);
    }
    case LoadAction::MeshAndImplantLinks:
        if (!LoadMeshFile(*this, path, element, false))
            return false;
        // A ZUDE case takes the mesh alone; implant links are collected for other framework types.
        if (TheFramework().GetFrameworkType().ToInt() == Framework::eZUDEFramework)
            return true;
        return AttachImplantLinkRecords(element);
    case LoadAction::Margin: return LoadMarginLine(path, element);
    case LoadAction::PartitionSet: return LoadPartitionSet();
    case LoadAction::CustomAbutment: return LoadCustomAbutment(path, element);
    case LoadAction::Refused: break;
    }
    Throw(eXception::eInvalidElementOperation);
}

bool CDentalCore::SaveElement(IElement* element)
{
    CXception::NullPtrCheckException(element);
    const char* path = element->GetFilePath();
    switch (RowOf(*element).save) {
    case SaveAction::Mesh: return SaveElementMeshes(path, element);
    // The wax-up check runs before the file is written, so without a full wax-up no file appears.
    case SaveAction::MeshWithFullWaxup: RequireFullWaxup(); return SaveElementMeshes(path, element);
    // A ZUDE element is written to a path of its own, not to the file path it is loaded from.
    case SaveAction::ZudeMesh: {
        auto* zude = dynamic_cast<Framework::IZudeElement*>(element);
        CXception::NullPtrCheckException(zude);
        std::array<char, CXception::kMaxPath> buffer{};
        if (!zude->GetSaveFilePath(buffer.data(), static_cast<int32_t>(buffer.size())))
            Throw(eXception::eInvalidFilePath);
        return SaveElementMeshes(buffer.data(), element);
    }
    case SaveAction::Margin: return SaveMarginLine(path, element);
    case SaveAction::PartitionSet: return SavePartitionSet();
    case SaveAction::CustomAbutment: return SaveCustomAbutment(path, element);
    case SaveAction::Refused: break;
    }
    Throw(eXception::eInvalidElementOperation);
}

bool CDentalCore::SaveCentreOfMass(IElement* element)
{
    CXception::NullPtrCheckException(element);
    CTriangulation* mesh = GetMainMesh(element);
    CXception::NullPtrCheckException(mesh);
    const CPoint3f c = mesh->GetCenMass();
    VUZ::COutputFileStream out;
    if (!out.Open(element->GetCOMPath()))
        return false;
    // The classic locale keeps the decimal point a point; a regional setting could write a comma
    // and change how the three numbers are read back.
    out.imbue(std::locale::classic());
    out << c.get_x() << ' ' << c.get_y() << ' ' << c.get_z() << '\n';
    // The file counts as saved once Commit succeeds, so its result is the answer.
    return out.Commit();
}

bool CDentalCore::ImportJawCurve(const char* path)
{
    CXception::NullPtrCheckException(path);
    Framework::IDentalFramework* framework = Framework::IDentalFramework::GetFramework();
    CXception::NullPtrCheckException(framework);
    // An existing curve is never replaced: the import is refused before the file is opened.
    if (framework->GetJawCurve())
        Throw(eXception::eInvalidOperation);
    VUZ::CWMQParser parser;
    if (!parser.ImportVUV(path))
        Throw(eXception::eInvalidFilePath);
    // Exactly one point set and one curve are accepted, the pair ExportJawCurve writes.
    if (parser.GetCountImportPts() != 1 || parser.GetCountImportCrv() != 1)
        Throw(eXception::eInvalidFilePath);
    std::unique_ptr<CPointSet> points(parser.PopPts());
    std::unique_ptr<VUZ::CNURBS_Curve> curve(parser.PopCrv());
    CXception::NullPtrCheckException(points.get());
    CXception::NullPtrCheckException(curve.get());
    framework->SetJawCurve(new CJawCurve(framework, points.get(), curve.get()));
    return false;
}

bool CDentalCore::ExportJawCurve(const char* path)
{
    CXception::NullPtrCheckException(path);
    Framework::IDentalFramework* framework = Framework::IDentalFramework::GetFramework();
    CXception::NullPtrCheckException(framework);
    // Works on this library's own curve class; a missing curve or one of another class is refused
    // by the check below.
    auto* jaw = dynamic_cast<CJawCurve*>(framework->GetJawCurve());
    CXception::NullPtrCheckException(jaw);
    VUZ::CWMQParser parser;
    parser.PushEnts(const_cast<VUZ::CNURBS_Curve*>(&jaw->GetCurve()));
    parser.PushEnts(const_cast<CPointSet*>(&jaw->GetPoints()));
    return !parser.ExportVUV(path, VUZ::CWMQ_Encryption_Key());
}

} // namespace RuraraZuvoda::Dovezuze
