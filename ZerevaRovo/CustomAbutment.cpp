/*
 * Builds a custom abutment's mesh from its margin and the model's mesh, then derives core data,
 * base vertices, a unit copy and the final framework from it. Generation reads the margin points,
 * thins them, lets the wax tools build the partial surfaces, merges these into the main mesh and
 * attaches the derived data. Regeneration with a reduced margin joins the same path after
 * shrinking the points. State lives in the elements' meta data, so the main mesh has to be
 * attached before anything that is derived from it. The core's operations at the end find the
 * elements concerned and pass them on.
 */
#include "ZerevaRovo/CustomAbutment.h"

#include "DUD_UravadADA/CustomWaxAbutmentTools.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "ZerevaRovo/CustomAbutmentParts.h"
#include "ZerevaRovo/DentalCore.h"
#include "ZerevaRovo/ElementFiles.h"
#include "ZerevaRovo/MetaData.h"
#include "outside/design_element_model/CXception.h"
#include "outside/design_element_model/Framework.h"

#include <cmath>
#include <memory>
#include <vector>

namespace RuraraZuvoda::Dovezuze {

using Framework::CXception;
using Framework::eMetaDataType;
using Framework::eXception;
using VUZ::CPoint3f;
using VUZ::CPointSet;
using VUZ::CTriangulation;

namespace abutment_detail {

// An element of another kind makes the cast null, so it fails the same pointer check as a null
// element.
Framework::ICustomAbutment* AbutmentOf(IElement* element)
{
    CXception::NullPtrCheckException(element);
    auto* abutment = dynamic_cast<Framework::ICustomAbutment*>(element);
    CXception::NullPtrCheckException(abutment);
    return abutment;
}

std::unique_ptr<CTriangulation> NewMesh() { return VUZ::Working<CTriangulation>(); }

std::unique_ptr<CPointSet> NewPoints() { return VUZ::Working<CPointSet>(); }

// The set is emptied before the copy, so data must not point into the set itself; thinning
// collects its points in a separate vector for that reason.
void FillOneSection(CPointSet* points, const CPoint3f* data, int32_t count)
{
    points->Reset();
    points->CheckSpace(1, count, VUZ::PTS_DATA_PTS);
    for (int32_t i = 0; i < count; ++i)
        points->set_Pts(i, data[i]);
}

// Moves the centre to the origin, scales, and moves back, so the centre stays put. Only x and y
// change: with the centre at x = 10 and a factor of 0.8, a point at x = 15 goes to 14 and keeps
// its z.
void ScaleAboutCentre(CPointSet& points, float factor)
{
    const CPoint3f c = points.GetCenMass();
    points.Modify.Translate(-c.x, -c.y, -c.z);
    points.Modify.Scale(factor, factor, 1.0);
    points.Modify.Translate(c.x, c.y, c.z);
}

[[noreturn]] void InvalidSituation() { throw CXception(eXception::eInvalidSituation); }

} // namespace abutment_detail

using namespace abutment_detail;

namespace {

const CPoint3f kUp(0.0f, 0.0f, 1.0f);
// pi / 100 in double: margin points closer than this are thinned.
const double kThinSpacing = 4.0 * std::atan(1.0) / 100.0;
// Fewer points than this are refused before thinning, so a thinned margin still has at least 25.
constexpr int32_t kMinMarginPoints = 50;

// A new listed point set (named, as the base vertices are seen in the model) of the mesh's
// vertices after the base-vertex scaling.
CPointSet* ScaledVertices(const CCustomAbutmentProcessor& processor, const CTriangulation& mesh)
{
    // The scaling works on a copy, so the mesh attached to the element keeps its size.
    auto scaled = NewMesh();
    scaled->Copy(mesh);
    processor.ScaleForBaseVertices(scaled.get());
    auto points = std::make_unique<CPointSet>();
    scaled->Extract.Vertices(points.get());
    // The caller takes over the set and has to hand it on or delete it.
    return points.release();
}

} // namespace

// The two steps multiply in z: 0.5 * 1.5 = 0.75. An extent of 4 becomes 2 across and 3 in height.
void CCustomAbutmentProcessor::ScaleForBaseVertices(CTriangulation* mesh) const
{
    CXception::NullPtrCheckException(mesh);
    mesh->Modify.Scale(0.5, 0.5, 0.5);
    mesh->Modify.ScaleZ(1.5);
}

// Answers true or throws. The points are copied into the caller's set, so later thinning or
// scaling does not reach the margin element.
bool CCustomAbutmentProcessor::GetAbutmentMarginPoints(IElement* element, CPointSet* points) const
{
    Framework::ICustomAbutment* abutment = AbutmentOf(element);
    CXception::NullPtrCheckException(points);
    Framework::IMarginLine* margin = abutment->GetMarginElement();
    CXception::NullPtrCheckException(margin);
    auto* data = dynamic_cast<const ISharedMargin*>(margin->GetMetaData(eMetaDataType::ePointFlagData));
    if (!data)
        InvalidSituation();
    const PointArray<CPoint3f> arr = data->GetPoints();
    CXception::NullPtrCheckException(arr.data);
    FillOneSection(points, arr.data, arr.count);
    return true;
}

// Keeps every second point when the first two lie closer than about 0.0314. A margin of 101 points
// spaced 0.02 keeps the indices 0, 2, up to 100, which makes 51 points; at a spacing of 0.05 it
// stays as it is. The first spacing stands for the whole margin, so the points are taken to be
// about evenly spaced.
void CCustomAbutmentProcessor::ThinMarginPoints(CPointSet* points) const
{
    CXception::NullPtrCheckException(points);
    const VUZ::CPointSet_Section* head = points->GetHead();
    CXception::NullPtrCheckException(head);
    const int32_t n = head->GetNumPts();
    if (n < kMinMarginPoints)
        InvalidSituation();
    const CPoint3f d = head->get_Pts(1) - head->get_Pts(0);
    const double spacing = std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y +
                                     static_cast<double>(d.z) * d.z);
    // Once, however dense: only the first spacing decides.
    if (!(kThinSpacing > spacing))
        return;
    std::vector<CPoint3f> kept;
    for (int32_t i = 0; i < n; i += 2)
        kept.push_back(head->get_Pts(i));
    FillOneSection(points, kept.data(), static_cast<int32_t>(kept.size()));
}

// Twice the distance from the centre of mass to the first point. That describes a nearly round
// margin; on an oval one the value depends on where the point order starts.
float CCustomAbutmentProcessor::GetMarginDiameter(IElement* element) const
{
    auto points = NewPoints();
    GetAbutmentMarginPoints(element, points.get());
    if (points->GetNumPts() < 1)
        InvalidSituation();
    const CPoint3f c = points->GetCenMass();
    return 2.0f * std::fabs(Dovezuze::PointDistance(points->get_Pts(0), c));
}

float CCustomAbutmentProcessor::GetMarginScaleFactor(IElement* element, float reduction) const
{
    CXception::NullPtrCheckException(element);
    if (reduction < 0.0f)
        InvalidSituation();
    // With a diameter of 4 and a reduction of 1.5, 4 - 3 = 1 is under 2, so 2 is taken off and the
    // factor is 2 / 4 = 0.5. With a diameter of 1.5 and the same reduction the factor is -0.5 /
    // 1.5, below zero, which RegenerateWithReducedMargin refuses.
    const float d = GetMarginDiameter(element);
    // A reduction that would leave a diameter under 2 reduces it to D - 2; NaN takes v.
    const float b = d - 2.0f * reduction < 2.0f ? 2.0f : reduction;
    return (d - b) / d;
}

// Answers true or throws eInvalidSituation. The catch at the end turns every exception from
// inside, pointer checks included, into that one code, so callers cannot tell the causes apart.
bool CCustomAbutmentProcessor::BuildAbutment(IElement* element, CPointSet* margin) const
{
    try {
        Framework::ICustomAbutment* abutment = AbutmentOf(element);
        CXception::NullPtrCheckException(margin);
        // An abutment that is already defined is not built over.
        if (abutment->IsDefined())
            InvalidSituation();
        const float h = abutment->GetVerticalOffset();
        // Only an offset above zero brings a platform; otherwise the record gets no platform mesh
        // and the base mesh is left unused.
        const bool platform = h > 0.0f;
        auto upper = NewMesh(), skirt = NewMesh(), lower = NewMesh(), base = NewMesh();
        // The record holds plain pointers into the working meshes above, so those must live until
        // the merge is done.
        RuraraZuvoda::sCustomWaxAbutment record;
        record.pSkirt = skirt.get();
        record.pUpper = upper.get();
        record.pLower = lower.get();
        if (platform)
            record.pPlatform = base.get();

        Framework::IPreparation* model = abutment->GetModelElement();
        CXception::NullPtrCheckException(model);
        if (!model->IsSpecificMetadataLoaded(eMetaDataType::eInterMainMeshData))
            InvalidSituation();
        CTriangulation* mesh = GetMainMesh(model);
        CXception::NullPtrCheckException(mesh);
        const float emergence = abutment->GetEmergenceLength();

        // The second margin line must exist as an element even when it carries no points. Its
        // points, if loaded, shape the abutment; without them the emergence length is used
        // instead.
        Framework::IMarginLine* second = model->GetSecondMarginLine();
        CXception::NullPtrCheckException(second);
        RuraraZuvoda::CCustomWaxAbutmentTools tools;
        bool built = false;
        if (second->IsSpecificMetadataLoaded(eMetaDataType::ePointFlagData)) {
            auto secondPoints = NewPoints();
            GetMarginPoints(second, secondPoints.get());
            built = tools.GenerateCustomAbutment(margin, mesh, secondPoints.get(), h, &record);
        } else {
            built = tools.GenerateCustomAbutment(margin, mesh, emergence, h, &record);
        }
        if (!built)
            InvalidSituation();

        // The types are set while each surface is still a mesh of its own; after the merge there
        // is no separate mesh left to mark.
        upper->Modify.SetAllTypes(kUpperType);
        skirt->Modify.SetAllTypes(kSkirtType);
        if (platform)
            base->Modify.SetAllTypes(kPlatformType);
        lower->Modify.SetAllTypes(kLowerType);

        auto merged = NewMesh();
        tools.MergeAllAbutmentSurfaces(&record, merged.get());
        // Comes before the core data, whose height is measured on the main mesh.
        SetMainMesh(abutment, merged.release());
        // The answer is not used: an axis file without a vector gives an abutment without core
        // data, and the build still counts as done. A path with another extension throws.
        AttachAbutmentCoreData(abutment);
        return true;
    } catch (...) {
        InvalidSituation();
    }
}

// Combines three sources: the axis from the axis element's file, the position from the margin, and
// the height from the main mesh, which must already be attached.
bool CCustomAbutmentProcessor::AttachAbutmentCoreData(IElement* element) const
{
    Framework::ICustomAbutment* abutment = AbutmentOf(element);
    Framework::IPreparation* axisElement = abutment->GetAxisElement();
    CXception::NullPtrCheckException(axisElement);
    const char* path = axisElement->GetFilePath();
    if (!HasExtension(path, ".vuv"))
        throw CXception(eXception::eInvalidFilePath);

    VUZ::CWMQParser parser;
    parser.ImportVUV(path);
    // A file without vectors is no error here: the answer is false and nothing is attached.
    if (parser.GetCountImportVec() == 0)
        return false;
    // The popped vector is owned here and freed on leaving. Further vectors in the file are not
    // looked at.
    std::unique_ptr<VUZ::CVector> axis(parser.PopVec());
    CXception::NullPtrCheckException(axis.get());

    AbutmentCoreRecord record;
    const VUZ::CPoint3d& direction = axis->GetDirection();
    record.Axis = CPoint3f(static_cast<float>(direction.x), static_cast<float>(direction.y),
                           static_cast<float>(direction.z));
    // Half the vector's length: a magnitude of 10 gives a size of 5.
    record.Size = static_cast<float>(axis->GetMagnitude() * 0.5);
    auto points = NewPoints();
    GetAbutmentMarginPoints(abutment, points.get());
    record.Position = points->GetCenMass();
    CTriangulation* main = GetMainMesh(abutment);
    CXception::NullPtrCheckException(main);
    // Measured from the margin's centre to the top of the mesh: a top at z = 9.5 and a centre at z
    // = 2 give 7.5.
    record.Height = std::fabs(main->GetMax().z - record.Position.z);

    auto data = std::make_unique<CAbutmentCoreMetaData>();
    data->AddRecord(record);
    return abutment->AttachMetaData(data.release());
}

bool CCustomAbutmentProcessor::AttachBaseVertices(IElement* element) const
{
    CXception::NullPtrCheckException(element);
    CTriangulation* main = GetMainMesh(element);
    if (!main)
        InvalidSituation();
    // The tooth and its unit element are only required to exist; the vertices go to the element
    // itself.
    Framework::ITooth* tooth = element->GetTooth();
    CXception::NullPtrCheckException(tooth);
    CXception::NullPtrCheckException(tooth->GetUnitElement());
    std::unique_ptr<CPointSet> vertices(ScaledVertices(*this, *main));
    // Base vertices and mesh vertices must correspond one to one, so a differing count is refused
    // before anything is attached.
    if (vertices->GetNumPts() != main->GetNumPts())
        InvalidSituation();
    return element->AttachMetaData(new CBaseVerticesMetaData(vertices.release(), 1));
}

bool CCustomAbutmentProcessor::GenerateAbutment(IElement* element) const
{
    CXception::NullPtrCheckException(element);
    auto points = NewPoints();
    GetAbutmentMarginPoints(element, points.get());
    // A margin with too few points throws here, before the abutment has been given any mesh.
    ThinMarginPoints(points.get());
    if (!BuildAbutment(element, points.get()))
        InvalidSituation();
    return AttachBaseVertices(element);
}

bool CCustomAbutmentProcessor::BuildPlatform(IElement* platform) const
{
    CXception::NullPtrCheckException(platform);
    // A platform that already has a mesh is refused, not replaced.
    if (platform->IsSpecificMetadataLoaded(eMetaDataType::eInterMainMeshData))
        InvalidSituation();
    Framework::ITooth* tooth = platform->GetTooth();
    CXception::NullPtrCheckException(tooth);
    Framework::ICustomAbutment* abutment = tooth->GetCustomAbutment();
    CXception::NullPtrCheckException(abutment);
    const float h = abutment->GetVerticalOffset();
    // No offset means no platform: the answer is false and the element stays without a mesh.
    if (!(h > 0.0f))
        return false;
    auto points = NewPoints();
    GetAbutmentMarginPoints(abutment, points.get());
    auto out = NewMesh();
    bool answer = false;
    // Only the generator call is wrapped, so the pointer checks above keep their own exception
    // code.
    try {
        answer = RuraraZuvoda::CCustomWaxAbutmentTools().GeneratePlatformSurface(points.get(), h, out.get());
    } catch (...) {
        InvalidSituation();
    }
    SetMainMesh(platform, out.release());
    return answer;
}

bool CCustomAbutmentProcessor::RegenerateWithReducedMargin(IElement* element, float reduction) const
{
    Framework::ICustomAbutment* abutment = AbutmentOf(element);
    if (abutment->IsDefined() || reduction < 0.0f)
        InvalidSituation();
    const float f = GetMarginScaleFactor(abutment, reduction);
    // A factor of 0 or below collapses or mirrors the margin.
    if (!(f > 0.0f))
        InvalidSituation();
    auto points = NewPoints();
    GetAbutmentMarginPoints(abutment, points.get());
    // Taken before the scaling and used again below as the point the projection plane passes
    // through.
    const CPoint3f c = points->GetCenMass();
    ScaleAboutCentre(*points, f);
    // Scaling leaves z alone, so the projection is what flattens the margin, onto the horizontal
    // plane at the centre's height.
    points->Modify.ProjectToPlane(VUZ::CPlane3f(c, kUp));
    // Thinning has to follow the scaling, which draws the points together: a spacing of 0.035 is
    // wide enough, but at a factor of 0.8 it becomes 0.028 and is thinned.
    ThinMarginPoints(points.get());
    (void)BuildAbutment(abutment, points.get());
    return AttachBaseVertices(abutment);
}

// Gives the unit element a copy of the abutment's mesh if it has none yet, then copies the unit's
// mesh to the caller. A unit that already has a mesh keeps it.
bool CCustomAbutmentProcessor::CopyToothUnitMesh(IElement* element, CTriangulation* out) const
{
    CXception::NullPtrCheckException(element);
    CXception::NullPtrCheckException(out);
    CTriangulation* main = GetMainMesh(element);
    CXception::NullPtrCheckException(main);
    Framework::ITooth* tooth = element->GetTooth();
    CXception::NullPtrCheckException(tooth);
    IElement* unitElement = tooth->GetUnitElement();
    CXception::NullPtrCheckException(unitElement);
    if (!unitElement->IsSpecificMetadataLoaded(eMetaDataType::eInterMainMeshData)) {
        // The unit owns a mesh of its own: the abutment's stays the abutment's.
        auto copy = NewMesh();
        copy->Copy(*main);
        SetToothUnitMesh(element, copy.release());
    }
    CTriangulation* unit = GetToothUnitMesh(element);
    CXception::NullPtrCheckException(unit);
    // Matters when the unit already had a mesh: one with other vertex or triangle counts does not
    // belong to this main mesh. Only the counts are compared.
    if (unit->GetNumPts() != main->GetNumPts() || unit->GetNumTris() != main->GetNumTris())
        InvalidSituation();
    out->Copy(*unit);
    return true;
}

bool CCustomAbutmentProcessor::FinaliseAbutmentFramework(IElement* element) const
{
    CXception::NullPtrCheckException(element);
    if (!element->IsDefined() || !element->IsSpecificMetadataLoaded(eMetaDataType::eInterMainMeshData))
        InvalidSituation();
    CTriangulation* main = GetMainMesh(element);
    CXception::NullPtrCheckException(main);
    // Healing and hole filling change the mesh, so they run on a copy and the abutment keeps its
    // own.
    auto healed = NewMesh();
    healed->Copy(*main);
    healed->Modify.Heal();
    healed->Modify.FillSmallHoles(nullptr);

    Framework::IDentalFramework* framework = Framework::IDentalFramework::GetFramework();
    CXception::NullPtrCheckException(framework);
    IElement* final = framework->GetFinalFramework();
    CXception::NullPtrCheckException(final);
    if (final->IsDefined())
        InvalidSituation();
    // Taken from the healed mesh, not the abutment's, so that the base vertices match the mesh the
    // final framework receives.
    std::unique_ptr<CPointSet> vertices(ScaledVertices(*this, *healed));
    SetMainMesh(final, healed.release());
    final->AttachMetaData(new CBaseVerticesMetaData(vertices.release(), 1));
    // SetMainMesh has just attached this record, so it can be fetched only after that call.
    auto* shared = dynamic_cast<CSharedMeshMetaData*>(final->GetMetaData(eMetaDataType::eVrtxIndexData));
    CXception::NullPtrCheckException(shared);
    // Sets -1 whatever index the record was built with: this final framework has no inner surface.
    shared->SetInnerSurfaceIndex(-1);
    return true;
}

// ---- the core's operations ----

bool CDentalCore::GenerateCustomWaxAbutment(IElement* element)
{
    return CCustomAbutmentProcessor().GenerateAbutment(element);
}

// False means an abutment without an offset; a null element or one of another kind throws.
bool CDentalCore::HasAbutmentPlatform(IElement* element) { return AbutmentOf(element)->GetVerticalOffset() > 0.0f; }

bool CDentalCore::GenerateAbutmentPlatform(IElement* element)
{
    if (!HasAbutmentPlatform(element))
        return false;
    Framework::ITooth* tooth = element->GetTooth();
    CXception::NullPtrCheckException(tooth);
    // Passes the platform element, not the abutment; BuildPlatform finds the abutment again
    // through the platform's tooth.
    return CCustomAbutmentProcessor().BuildPlatform(tooth->GetCustomWaxAbutmentPlatform());
}

// The reduction is only read through the pointer; the value actually applied is not written back.
bool CDentalCore::GenerateReducedCustomWaxAbutment(IElement* element, float* reduction)
{
    CXception::NullPtrCheckException(reduction);
    return CCustomAbutmentProcessor().RegenerateWithReducedMargin(element, *reduction);
}

bool CDentalCore::GetAbutmentUnitMesh(IElement* element)
{
    // The copy is thrown away: the call serves to give the unit element its mesh and to check that
    // it matches the abutment's.
    auto scratch = NewMesh();
    return CCustomAbutmentProcessor().CopyToothUnitMesh(element, scratch.get());
}

bool CDentalCore::CreateBaseVertices(IElement* element)
{
    return CCustomAbutmentProcessor().AttachBaseVertices(element);
}

bool CDentalCore::CreateCustomAbutmentFinalFramework()
{
    Framework::IDentalFramework* framework = Framework::IDentalFramework::GetFramework();
    CXception::NullPtrCheckException(framework);
    Framework::ITooth* tooth = framework->GetFirstTooth();
    // Stops at the first tooth with a custom wax abutment; later ones are not considered. When
    // there is none, the tooth ends up null and the check below throws.
    while (tooth && !tooth->IsCustomWAXAbutment())
        tooth = tooth->GetNextTooth(true);
    CXception::NullPtrCheckException(tooth);
    Framework::ICustomAbutment* abutment = tooth->GetCustomAbutment();
    CXception::NullPtrCheckException(abutment);
    return CCustomAbutmentProcessor().FinaliseAbutmentFramework(abutment);
}

} // namespace RuraraZuvoda::Dovezuze
