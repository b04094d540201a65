/*
 * Builds the mesh of a pontic and seats it over the ridge, and also laps, replaces and saves such
 * meshes. GeneratePontic chooses by element type: a library mesh is loaded, placed on the arch and
 * lifted to a set gap, while an anatomical or wax shape is cut above the ridge and given a new
 * underside. Either way the result becomes the element's main mesh, and a shrunken copy of its
 * vertices is attached after it. Most missing inputs throw a CXception, so a false answer is the
 * rarer way to fail.
 */
#include "ZerevaRovo/Pontic.h"

#include "DUD_UravadADA/RidgeLap.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Support/General/Intersection/TriangulationIntersection.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "ZerevaRovo/AnatomicalPlacement.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "ZerevaRovo/DentalCore.h"
#include "ZerevaRovo/ElementFiles.h"
#include "ZerevaRovo/JawCurve.h"
#include "ZerevaRovo/MetaData.h"
#include "outside/design_element_model/CXception.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace RuraraZuvoda::Dovezuze {

using Framework::CXception;
using Framework::eElementType;
using Framework::eMetaDataType;
using Framework::eXception;
using Framework::IPontic;
using Framework::ITooth;
using VUZ::CPoint3f;
using VUZ::CTriangulation;

namespace {

using MeshPtr = std::unique_ptr<CTriangulation>;

const CPoint3f kUp(0.0f, 0.0f, 1.0f);
const CPoint3f kDown(0.0f, 0.0f, -1.0f);
constexpr float kRidgeGap = 0.5f;
constexpr float kShapeClearance = 0.2f;
constexpr float kBaseStep = 0.05f;
constexpr int kBaseSteps = 199;
constexpr double kPi = 3.14159265358979323846;

MeshPtr NewMesh() { return VUZ::Working<CTriangulation>(); }

CPoint3f Flat(CPoint3f p)
{
    p.z = 0.0f;
    return p;
}

ITooth& ToothOf(const Framework::IElement& element)
{
    ITooth* tooth = element.GetTooth();
    CXception::NullPtrCheckException(tooth);
    return *tooth;
}

// The element's main mesh; element and mesh checked.
CTriangulation& CheckedMeshOf(const Framework::IElement* element)
{
    CXception::NullPtrCheckException(element);
    CTriangulation* mesh = GetMainMesh(element);
    CXception::NullPtrCheckException(mesh);
    return *mesh;
}

CTriangulation& RidgeMeshOf(const IPontic& pontic) { return CheckedMeshOf(ToothOf(pontic).GetRidge()); }

IPontic* PonticOf(Framework::IElement* element)
{
    CXception::NullPtrCheckException(element);
    auto* pontic = dynamic_cast<IPontic*>(element);
    CXception::NullPtrCheckException(pontic);
    return pontic;
}

Framework::IFramework& TheFramework()
{
    Framework::IFramework* framework = Framework::IFramework::GetFramework();
    CXception::NullPtrCheckException(framework);
    return *framework;
}

// The coping element of a found neighbour, checked.
Framework::ICoping& CopingOf(const ITooth& tooth)
{
    Framework::ICoping* coping = tooth.GetCoping();
    CXception::NullPtrCheckException(coping);
    return *coping;
}

float TopOf(CTriangulation& mesh) { return mesh.GetMax().z; }
float BottomOf(CTriangulation& mesh) { return mesh.GetMin().z; }

// The placement point is taken only when the model has one stored.
bool StoredPlacement(const IPontic& pontic, CPoint3f* point) { return pontic.GetPlacementPoint(point); }

void CheckStandardName(const IPontic& pontic, const CTriangulation& mesh)
{
    if (pontic.IsStandardLibrary())
        CheckLibraryPonticName(pontic.GetToothNumber(), mesh);
}

// Pontic mesh to the element: main mesh, then its base vertices.
bool AttachPonticMesh(IPontic* pontic, MeshPtr mesh)
{
    // The element takes the mesh over here. This has to come first, because
    // AttachShrunkBaseVertices reads the vertices back from the element's main mesh.
    SetMainMesh(pontic, mesh.release());
    return AttachShrunkBaseVertices(pontic);
}

bool BuildLibraryPontic(IPontic* pontic)
{
    if (GetMainMesh(pontic))
        throw CXception(eXception::eSameMetaDataReInsert);
    CTriangulation& ridge = RidgeMeshOf(*pontic);
    MeshPtr p;
    LoadVuvMesh(pontic->GetLibraryPath(), p);
    CXception::NullPtrCheckException(p.get());
    CheckStandardName(*pontic, *p);
    PlacePonticOnArch(p.get(), pontic);
    // Sets the lowest point of the pontic level with the highest point of the ridge: a ridge top
    // at 4 and a pontic bottom at -1 give a lift of 5. From there no vertex lies below the ridge's
    // top, so the downward rays start at or above the whole ridge.
    p->Modify.TranslateZ(TopOf(ridge) - BottomOf(*p));

    // The gap to the ridge from every tenth vertex; nothing hit counts as no gap.
    CTriangulation* meshes[] = {&ridge};
    VUZ::CTriIntersectOrtho rays(meshes, 1);
    float gap = 1e9f;
    for (int i = 0; i < p->GetNumPts(); i += 10) {
        VUZ::sIntersect hit{};
        if (rays.GetClosestIntersection(p->get_Pts(i), kDown, &hit))
            gap = std::min(gap, hit.t);
    }
    if (gap == 1e9f)
        gap = 0.0f;
    // Makes the smallest sampled gap equal to kRidgeGap. A gap of 1.2 moves the mesh by -0.7, and
    // with no hit it simply rises by 0.5.
    p->Modify.TranslateZ(kRidgeGap - gap);

    // A stored placement point switches the height fit off. Passing null asks only whether a point
    // is stored.
    if (pontic->IsHeightFitEnabled(true) && !StoredPlacement(*pontic, nullptr)) {
        const float h = GetPonticTopHeight(*pontic);
        const float lowest = BottomOf(*p), highest = TopOf(*p);
        // The factor that makes the pontic as tall as the space from its bottom to the neighbours'
        // height. With bottom 2, top 10 and h 8 it is 0.75; the height becomes 6, and moving the
        // top to 8 brings the bottom back to 2. At 0.1 or less the mesh keeps its height and is
        // only moved.
        const float s = (h - lowest) / (highest - lowest);
        if (s > 0.1f)
            p->Modify.ScaleZ(s);
        p->Modify.TranslateZ(h - TopOf(*p));
    }
    return AttachPonticMesh(pontic, std::move(p));
}

CTriangulation& PonticTopMesh(const IPontic& pontic) { return CheckedMeshOf(ToothOf(pontic).GetPonticTop()); }

bool ShapeAndAttach(IPontic* pontic, CTriangulation& shape)
{
    MeshPtr out = NewMesh();
    ShapePonticOverRidge(pontic, shape, out.get());
    return AttachPonticMesh(pontic, std::move(out));
}

bool BuildAnatomicalPontic(CDentalCore& core, IPontic* pontic)
{
    if (pontic->GetElementType() != eElementType::eAnatomicalPonticOnRidge)
        throw CXception(eXception::eInvalidElementOperation);
    if (GetMainMesh(pontic))
        throw CXception(eXception::eSameMetaDataReInsert);
    // The result is dropped on purpose: the call throws if the ridge or its mesh is missing,
    // before the pontic top is updated.
    RidgeMeshOf(*pontic);
    Framework::IPonticTop* top = ToothOf(*pontic).GetPonticTop();
    CXception::NullPtrCheckException(top);
    int32_t id = top->GetUniqueID();
    core.UpdateElementFromShapeMesh(&id, true, false);
    // The mesh of the pontic top is looked up only after the update above, so a mesh exchanged by
    // it is the one that gets shaped.
    return ShapeAndAttach(pontic, PonticTopMesh(*pontic));
}

bool BuildWaxPontic(IPontic* pontic)
{
    if (pontic->GetElementType() != eElementType::eWaxPonticOnRidge)
        throw CXception(eXception::eInvalidElementOperation);
    // In a full wax-up case a pontic may already have a mesh and is built anew over it. In other
    // cases an existing mesh is an error, as it is for the other two builders.
    const bool fromWaxup = TheFramework().IsFullWaxupCase();
    if (GetMainMesh(pontic) && !fromWaxup)
        throw CXception(eXception::eSameMetaDataReInsert);
    RidgeMeshOf(*pontic);
    if (fromWaxup) {
        // Fetched before any record is cleared, so a missing pontic top throws while the element
        // is still unchanged.
        CTriangulation& shape = PonticTopMesh(*pontic);
        // The shared-mesh record goes with the mesh it describes: it must not outlive its vertices.
        pontic->ClearMetaData(eMetaDataType::eInterMainMeshData);
        pontic->ClearMetaData(eMetaDataType::eVrtxIndexData);
        return ShapeAndAttach(pontic, shape);
    }
    Framework::IPonticTop* top = ToothOf(*pontic).GetPonticTop();
    CXception::NullPtrCheckException(top);
    const char* path = top->GetFilePath();
    MeshPtr shape;
    if (HasExtension(path, ".vuv"))
        LoadVuvMesh(path, shape);
    else if (HasExtension(path, ".stl"))
        shape = ReadStlMesh(path);
    else
        throw CXception(eXception::eInvalidFilePath);
    CXception::NullPtrCheckException(shape.get());
    return ShapeAndAttach(pontic, *shape);
}

bool BuildPonticOfKind(CDentalCore& core, Framework::IElement* element)
{
    switch (element->GetElementType().ToInt()) {
    case Framework::ePonticOnRidge: return BuildLibraryPontic(PonticOf(element));
    case Framework::eAnatomicalPonticOnRidge: {
        IPontic* pontic = PonticOf(element);
        // The library setting wins over the element's own type, here and for wax pontics, and then
        // neither the pontic top nor the framework type is looked at.
        if (pontic->GetPonticGenParams().UseLibrary)
            return BuildLibraryPontic(pontic);
        return BuildAnatomicalPontic(core, pontic);
    }
    case Framework::eWaxPonticOnRidge: {
        IPontic* pontic = PonticOf(element);
        if (pontic->GetPonticGenParams().UseLibrary)
            return BuildLibraryPontic(pontic);
        const int32_t type = TheFramework().GetFrameworkType().ToInt();
        if (type == Framework::eStandardFramework)
            return BuildWaxPontic(pontic);
        if (type == Framework::eBridgeFramework) {
            ITooth& tooth = ToothOf(*pontic);
            auto* partition = dynamic_cast<IPartSetMetaData*>(tooth.GetMetaData(eMetaDataType::ePartitionSetData));
            CXception::NullPtrCheckException(partition);
            // Segmentation runs only for a locked partition on a tooth without a state. An
            // unlocked unit goes straight on with the pontic top it has, and a failed segmentation
            // ends the build here.
            if (partition->IsLocked() && !tooth.GetToothState() && !core.SegmentFullWaxup(tooth.GetToothNum()))
                throw CXception(eXception::eWaxPontFailureNoSurface);
            return BuildWaxPontic(pontic);
        }
        CXception::ThrowInvalidOperation();
        return false;
    }
    default: throw CXception(eXception::eInvalidElementOperation);
    }
}

// A clock that reports a step and starts again for the next.
void Lap(VUZ::CDiagnostics& clock, const char* label)
{
    clock.ShowClock(label);
    clock.ResetClock();
}

// The boundary of the cut shape as one closed polyline: the start of every segment, then the end
// of the last.
std::vector<CPoint3f> BoundaryLoop(CTriangulation& cut)
{
    VUZ::CLineSet edges(VUZ::kFreeEntity);
    cut.Debug.FindBoundingLinesFromNullPointers(&edges, true);
    VUZ::CZPK_ObjectList<VUZ::CLineSet> polylines(1);
    edges.Extract.PolyLines(&polylines, true);
    // The underside is closed from a single rim, so a cut with a second border, such as a hole, is
    // refused, and so is one without a border.
    if (polylines.Count() != 1)
        throw CXception(eXception::eWaxPontFailureMultipleEdges);
    const VUZ::CLineSet& line = *polylines.GetAt(0);
    std::vector<CPoint3f> loop;
    // Four joined segments give five points. On a closed rim the last repeats the first, and
    // ClosePonticUnderside counts on that when it takes one edge fewer than points.
    for (int i = 0; i < line.GetNumLines(); ++i)
        loop.push_back(line.get_Lines(i).start);
    if (line.GetNumLines() > 0)
        loop.push_back(line.get_Lines(line.GetNumLines() - 1).end);
    return loop;
}

// The profile pair and the local angle of a point at angle a about the arch direction; an angle
// not below 2 pi (rounding, a point straight along the arch direction) counts as 0.
void ProfilePair(double a, const CPoint3f q[4], CPoint3f& first, CPoint3f& second, double& local)
{
    // Each quarter turn blends its own profile with the next, the last one with the first. An
    // angle of 2.0 falls in quarter 1, so the pair is q[1] and q[2] and the local angle about
    // 0.43.
    const int quarter = a < 0.5 * kPi ? 0 : a < kPi ? 1 : a < 1.5 * kPi ? 2 : a < 2.0 * kPi ? 3 : 0;
    first = q[quarter];
    second = q[(quarter + 1) % 4];
    local = a < 2.0 * kPi ? a - quarter * 0.5 * kPi : 0.0;
}

} // namespace

ITooth* FindCopingNeighbour(const ITooth& tooth, bool forward)
{
    // Teeth that are not prepared for a coping are stepped over, so the neighbour found may be
    // several places away. Null means that the walk ended without one.
    for (ITooth* t = forward ? tooth.GetNextTooth(true) : tooth.GetPrevTooth(true); t;
         t = forward ? t->GetNextTooth(true) : t->GetPrevTooth(true))
        if (t->IsPrepCopingTooth())
            return t;
    return nullptr;
}

bool LoadVuvMesh(const char* path, MeshPtr& mesh)
{
    CXception::NullPtrCheckException(path);
    if (!HasExtension(path, ".vuv"))
        throw CXception(eXception::eInvalidFilePath);
    CXception::InvalidPathException(path);
    // Both path checks throw before this line, so a bad path leaves the caller's mesh as it was.
    // From here on the former mesh is gone, even when the answer is false.
    mesh.reset(VUZ::CWMQParser::ImportSingleTri(path));
    return mesh && mesh->GetNumTris() > 0;
}

void CheckLibraryPonticName(int32_t toothNumber, const CTriangulation& mesh)
{
    if (!ITooth::IsValidToothNum(toothNumber))
        throw CXception(eXception::eInvalidToothNumber);
    char expected[16];
    // Numbers below 10 get a leading zero: tooth 5 expects "UR05_V1.0" and tooth 14 "UR14_V1.0".
    // The name stored in the mesh has to match exactly, so a file for another tooth is refused as
    // well.
    std::snprintf(expected, sizeof expected, toothNumber < 10 ? "UR0%d_V1.0" : "UR%d_V1.0", toothNumber);
    if (std::string(mesh.GetName().GetString()) != expected)
        throw CXception(eXception::eOutdatedPonticFolder);
}

bool PlacePonticOnArch(CTriangulation* mesh, IPontic* pontic)
{
    CXception::NullPtrCheckException(mesh);
    CXception::NullPtrCheckException(pontic);
    const CJawCurve& jaw = CaseJawCurve();
    CPoint3f target;
    if (!StoredPlacement(*pontic, &target)) {
        const ITooth& tooth = ToothOf(*pontic);
        const ITooth* before = FindCopingNeighbour(tooth, false);
        const ITooth* after = FindCopingNeighbour(tooth, true);
        const CPoint3f ap = Flat(jaw.GetArchPoint(tooth.GetToothNum()));
        target = ap;
        // With a coping on both sides, the tooth's place on the ideal arch is carried over to the
        // real margin lines: its offset from the neighbour before is turned by the angle between
        // the two chords and scaled by their lengths. With one neighbour or none the plain arch
        // point is used.
        if (before && after) {
            const CPoint3f c0 = GetElementCentre(CopingOf(*before).GetMarginLine());
            const CPoint3f c1 = GetElementCentre(CopingOf(*after).GetMarginLine());
            const CPoint3f a0 = Flat(jaw.GetArchPoint(before->GetToothNum()));
            const CPoint3f a1 = Flat(jaw.GetArchPoint(after->GetToothNum()));
            CPoint3f u = a1 - a0;
            // The lengths must be taken before the vectors are normalised, since both would be 1
            // afterwards. With la 20 and lc 18, an offset of 10 along the arch becomes 9.
            const float la = u.Mag();
            u.Normalise();
            CPoint3f b = ap - a0;
            CPoint3f v = Flat(c1 - c0);
            const float lc = v.Mag();
            v.Normalise();
            const double a = VUZ::CAngle::FromTwoVecs(v, u);
            VUZ::CMatrix4 turn;
            turn.Rotate(kUp, -a);
            b *= turn;
            b = b * lc / la;
            target = c0 + b;
        }
    }
    const CPoint3f c = mesh->Extract.CentreOfMass();
    // Only x and y are moved, even for a stored placement; the height is left to the caller, which
    // sets it against the ridge.
    mesh->Modify.Translate(target.x - c.x, target.y - c.y, 0.0);
    const int32_t number = pontic->GetToothNumber();
    return AlignMeshToArch(mesh, &number);
}

float GetPonticTopHeight(const IPontic& pontic)
{
    const ITooth& tooth = ToothOf(pontic);
    const ITooth* before = FindCopingNeighbour(tooth, false);
    const ITooth* after = FindCopingNeighbour(tooth, true);
    const auto topOf = [](const ITooth& t) {
        CTriangulation* mesh = GetMainMesh(&CopingOf(t));
        CXception::NullPtrCheckException(mesh);
        return TopOf(*mesh);
    };
    // Neighbour tops at 8 and 9 give 8.5, and a single neighbour gives its own top. With no coping
    // on either side there is nothing to measure by, and the check below throws.
    if (before && after)
        return 0.5f * (topOf(*before) + topOf(*after));
    if (after)
        return topOf(*after);
    CXception::NullPtrCheckException(before);
    return topOf(*before);
}

bool ShapePonticOverRidge(IPontic* pontic, CTriangulation& shape, CTriangulation* out)
{
    CXception::NullPtrCheckException(pontic);
    CXception::NullPtrCheckException(out);
    CTriangulation& ridge = RidgeMeshOf(*pontic);
    const float threshold = TopOf(ridge) + kShapeClearance;

    const CPoint3f level(0.0f, 0.0f, threshold);
    // The flags are set on the caller's mesh and stay changed, though its geometry is not touched.
    // A triangle survives only if all three corners reach the threshold: with the ridge top at 3.0
    // the level is 3.2, and corners at 3.1, 3.5 and 4.0 drop it.
    shape.Modify.SetAllFlags(true);
    for (int t = 0; t < shape.GetNumTris(); ++t) {
        VUZ::CTriangle& tri = shape.get_Tris(t);
        for (int c = 0; c < 3; ++c)
            if (ProjectionParameter(*tri.get_pt(c), level, kUp) < 0.0f) {
                tri.set_flag(false);
                break;
            }
    }
    MeshPtr kept = NewMesh();
    shape.Extract.FlaggedTriangles(kept.get());

    VUZ::CPointSet loops(VUZ::kFreeEntity);
    kept->Extract.EdgePointsOrdered(&loops, false);
    // No open edge means that nothing was kept or that the kept part is closed, and in neither
    // case is there a rim to build the underside from.
    if (loops.GetNumSec() == 0)
        throw CXception(eXception::eWaxPontFailureNoSurface);
    // Several borders can come from loose pieces, so only the region with the most vertices is
    // kept, the earlier one on a tie. It is copied because the region list ends with this block.
    // If that region still has a second border, BoundaryLoop refuses it later.
    if (loops.GetNumSec() > 1) {
        VUZ::CZPK_ObjectList<CTriangulation> regions(1);
        kept->Segment.ConnectedRegions(&regions);
        CXception::ThrowInvalidSituation(regions.Count() == 0);
        const CTriangulation* largest = regions.GetAt(0);
        for (int r = 1; r < regions.Count(); ++r)
            if (regions.GetAt(r)->GetNumPts() > largest->GetNumPts())
                largest = regions.GetAt(r);
        MeshPtr copy = NewMesh();
        copy->Copy(*largest);
        kept = std::move(copy);
    }
    if (kept->GetNumPts() == 0 || kept->GetNumTris() == 0)
        throw CXception(eXception::eWaxPontFailureNoSurface);

    VUZ::CNURBS_Curve profile(VUZ::kFreeEntity);
    // In the profile x is the share of the radius and z the share of the height: (1,0,1) is the
    // rim and (0,0,0) the base point.
    profile.Create.FromFourPoints(CPoint3f(1.0f, 0.0f, 1.0f), CPoint3f(1.0f, 0.0f, 0.5f), CPoint3f(0.5f, 0.0f, 0.0f),
                                  CPoint3f(0.0f, 0.0f, 0.0f), 3);
    const CPoint3f arch = CaseJawCurve().GetArchDirection(pontic->GetToothNumber());

    // The base point: straight under the kept part's centre, else stepped towards the ridge's centre.
    CPoint3f base = kept->Extract.CentreOfMass();
    CTriangulation* meshes[] = {&ridge};
    VUZ::CTriIntersectOrtho rays(meshes, 1);
    // The direction is flattened, so the search moves sideways only and each ray starts from the
    // height of the kept part's centre.
    const CPoint3f towards = Flat(ridge.Extract.CentreOfMass() - base).GetNormalised() * kBaseStep;
    VUZ::sIntersect hit{};
    for (int step = 0; !rays.GetClosestIntersection(base, kDown, &hit); ++step) {
        if (step == kBaseSteps)
            throw CXception(eXception::eInvalidOperation);
        base += towards;
    }
    // The lower of two heights: the gap above the ridge, or 1.5 under the kept part. With the
    // ridge hit at 1.0 and the kept bottom at 3.2, the choice is between 1.5 and 1.7, and the base
    // lies at 1.5. The second limit leaves room for the rings.
    base.z = std::min(hit.point.z + kRidgeGap, BottomOf(*kept) - 1.5f);

    // One profile serves all four quarters, so blending between neighbours changes nothing and the
    // underside curves alike in every direction.
    const VUZ::CNURBS_Curve* const profiles[4] = {&profile, &profile, &profile, &profile};
    return ClosePonticUnderside(*kept, profiles, arch, base, out);
}

bool ClosePonticUnderside(CTriangulation& cut, const VUZ::CNURBS_Curve* const profiles[4], CPoint3f archDirection,
                          CPoint3f base, CTriangulation* out)
{
    CXception::NullPtrCheckException(out);
    for (int k = 0; k < 4; ++k)
        CXception::NullPtrCheckException(profiles[k]);
    VUZ::CDiagnostics clock;
    const std::vector<CPoint3f> loop = BoundaryLoop(cut);
    const int count = static_cast<int>(loop.size());

    float zLow = 1e30f;
    double edgeSum = 0.0;
    for (int i = 0; i + 1 < count; ++i) {
        zLow = std::min(zLow, loop[static_cast<std::size_t>(i)].z);
        edgeSum += (loop[static_cast<std::size_t>(i) + 1] - loop[static_cast<std::size_t>(i)]).Mag();
    }
    // The mean edge length of the rim sets the scale for all that follows: the drop to the first
    // ring, the number of rings and the spacing of their points.
    const float e = static_cast<float>(edgeSum / (count - 1));

    // The first ring is the rim flattened one edge length below its lowest point, so an uneven rim
    // gets a level start and no ring point touches it.
    const float zTop = zLow - e;
    std::vector<std::vector<CPoint3f>> computed(1, loop);
    for (CPoint3f& p : computed[0])
        p.z = zTop;
    const CPoint3f centre(base.x, base.y, zTop);
    const float height = zTop - base.z;

    const CPoint3f normal = VUZ::CVectorOps::Cross(kUp, archDirection);
    std::vector<CPoint3f> radial(static_cast<std::size_t>(count));
    std::vector<double> angle(static_cast<std::size_t>(count));
    double radiusSum = 0.0;
    for (int i = 0; i < count; ++i) {
        CPoint3f r = computed[0][static_cast<std::size_t>(i)] - base;
        r.z = 0.0f;
        radial[static_cast<std::size_t>(i)] = r;
        angle[static_cast<std::size_t>(i)] = VUZ::CAngle::FromReference(r, archDirection, normal);
        radiusSum += r.Mag();
    }
    const double rho = radiusSum / count;
    // The number of steps is the slanted distance from rim to base divided by the edge length. A
    // mean radius of 3, a height of 4 and an edge of 0.5 give 10, so the loop adds nine rings;
    // with n of 1 or less it adds none.
    const int n = static_cast<int>(std::sqrt(rho * rho + static_cast<double>(height) * height) / e);

    for (int k = 1; k < n; ++k) {
        const double t = static_cast<double>(k) / n;
        CPoint3f q[4];
        for (int j = 0; j < 4; ++j)
            q[j] = profiles[j]->Analyse.ComputePoint(t);
        std::vector<CPoint3f> ring(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            CPoint3f p1, p2;
            double local = 0.0;
            ProfilePair(angle[static_cast<std::size_t>(i)], q, p1, p2, local);
            // The squared cosine and sine add up to 1, so this is a weighted mean of the two
            // profiles. At a quarter's start the first counts alone and at its end the second,
            // which lets adjoining quarters meet without a step.
            const double c = std::cos(local) * std::cos(local), s = std::sin(local) * std::sin(local);
            const double fx = p1.x * c + p2.x * s, fz = p1.z * c + p2.z * s;
            CPoint3f p = centre + radial[static_cast<std::size_t>(i)] * static_cast<float>(fx);
            // A z share of 1 stays at the first ring's height and 0 reaches the base. With that
            // ring at 3, a height of 4 and a share of 0.5, the point lies at 1.
            p.z = static_cast<float>(centre.z + height * (fz - 1.0));
            ring[static_cast<std::size_t>(i)] = p;
        }
        computed.push_back(std::move(ring));
    }
    clock.ShowClock("Time to calc new points: ");

    // The loop as it is, then every ring thinned to the mean edge length and kept closed.
    VUZ::CPointSet rings(VUZ::kFreeEntity);
    // The rim goes in unthinned, so that the top row of the underside has the same points as the
    // border of the cut it is merged with.
    for (std::size_t i = 0; i < loop.size(); ++i)
        rings.Modify.AddPoint(loop[i], i == 0);
    for (const std::vector<CPoint3f>& ring : computed) {
        VUZ::CPointSet one(VUZ::kFreeEntity);
        for (std::size_t i = 0; i < ring.size(); ++i)
            one.Modify.AddPoint(ring[i], i == 0);
        one.Modify.ReduceDataDistBasedAtSection(e, 0);
        const VUZ::CPointSet_Section& head = *one.GetHead();
        // Thinning can take away the repeated last point, so the ring is closed again, but only
        // when its ends differ, to avoid a doubled point.
        if (!(head.get_Pts(0) == head.get_Pts(head.GetNumPts() - 1)))
            one.Modify.CloseProfileAtSection(0);
        rings.Modify.AddSection(*one.GetHead(), nullptr);
    }
    clock.ShowClock("Reduce lines: ");

    // The base forms a section of one point and goes in last: the triangulation takes the sections
    // in order, from the rim down to the tip.
    rings.Modify.AddPoint(base, true);
    clock.ResetClock();
    CTriangulation underside(VUZ::kFreeEntity);
    underside.Create.FromOrderedPointSections(rings);
    Lap(clock, "Triangulate PointSetTook: ");

    out->Copy(cut);
    // The list is given the address of a local mesh. That mesh is declared before the list and
    // therefore outlives it.
    VUZ::CZPK_ObjectList<CTriangulation> parts(1);
    parts.Add(&underside, 2);
    out->Merge.Ordered(parts, true);
    clock.ShowClock("Merge took: ");
    // Smoothing waits until after the merge, so that it works on the joined mesh and not on two
    // separate halves.
    out->Modify.Smooth(5, false);
    return true;
}

bool AttachShrunkBaseVertices(Framework::IElement* element)
{
    CXception::NullPtrCheckException(element);
    const CTriangulation* mesh = GetMainMesh(element);
    CXception::NullPtrCheckException(mesh);
    const CPoint3f c = mesh->Extract.CentreOfMass();
    VUZ::Working<VUZ::CPointSet> points;
    for (int i = 0; i < mesh->GetNumPts(); ++i)
        points->Modify.AddPoint(c + (mesh->get_Pts(i) - c) * 0.5f, i == 0);
    auto data = std::make_unique<CBaseVerticesMetaData>(points.Release(), 1);
    return element->AttachMetaData(data.release());
}

// ---- the core's operations ----

bool CDentalCore::GeneratePontic(IElement* element)
{
    CXception::NullPtrCheckException(element);
    element->TriggerOperationStarted(Framework::eCurrentOperation::eGeneratingPontic);
    const bool built = BuildPonticOfKind(*this, element);
    if (built) {
        CTriangulation* mesh = GetMainMesh(element);
        CXception::NullPtrCheckException(mesh);
        mesh->Modify.SetAllTypes(0);
    }
    element->TriggerOperationEnded();
    return built;
}

bool CDentalCore::RidgeLapPontic(IElement* element, float distance)
{
    CXception::NullPtrCheckException(element);
    // An offset that is not valid for the element ends the call before anything is updated. A
    // missing ridge or mesh throws instead of answering false, because those checks stand outside
    // the try block.
    if (!IsValidOffsetValue(element, distance))
        return false;
    int32_t id = element->GetUniqueID();
    UpdateElementFromShapeMesh(&id, true, false);
    Framework::IElement* ridgeElement = ToothOf(*element).GetRidge();
    CXception::NullPtrCheckException(ridgeElement);
    CTriangulation* pontic = GetMainMesh(element);
    CXception::NullPtrCheckException(pontic);
    CTriangulation* ridge = GetMainMesh(ridgeElement);
    CXception::NullPtrCheckException(ridge);
    // The tool works on a copy, so a refusal or an exception halfway through cannot leave the
    // element with a half-changed mesh.
    MeshPtr working = NewMesh();
    working->Copy(*pontic);
    try {
        RuraraZuvoda::CRidgeLap tool;
        if (!tool.RidgeLapPontic(*ridge, distance, working.get()))
            return false;
    } catch (...) {
        // The tool's own failure and anything else it lets out: the pontic stays as it was.
        return false;
    }
    // Records are cleared only once the tool has succeeded, and before the new mesh and its base
    // vertices go on, so that neither is wiped again.
    element->ClearAllMetaData();
    SetMainMesh(element, working.release());
    AttachShrunkBaseVertices(element);
    return true;
}

bool CDentalCore::SavePonticToLibrary(IPontic* pontic)
{
    CXception::NullPtrCheckException(pontic);
    CTriangulation* mesh = GetMainMesh(pontic);
    CXception::NullPtrCheckException(mesh);
    const CJawCurve& jaw = CaseJawCurve(false);
    const double angle = ArchTurnAngle(jaw.GetArchDirection(pontic->GetToothNumber()));
    // Centring and turning are done on a copy, so the pontic in the case keeps its place. The copy
    // stays owned here and, declared before the parser, outlives it.
    MeshPtr copy = NewMesh();
    copy->Copy(*mesh);
    copy->TranslateToOrgin();
    copy->Modify.RotateZ(angle);
    VUZ::CWMQParser parser;
    parser.PushEnts(copy.get());
    // The writer's answer turned round: callers read false as written.
    return !parser.ExportVUV(pontic->GetLibraryPath(), VUZ::CWMQ_Encryption_Key());
}

bool CDentalCore::ReplacePontic(IElement* element, const char* libraryPath)
{
    IPontic* pontic = PonticOf(element);
    CXception::NullPtrCheckException(libraryPath);
    CPoint3f placement;
    // Replacing needs a stored placement point and does not fall back to the arch as
    // PlacePonticOnArch does. Unlike a first build, it accepts a pontic that already has a mesh.
    if (!StoredPlacement(*pontic, &placement))
        throw CXception(eXception::eInvalidOperation);
    if (!HasExtension(libraryPath, ".vuv"))
        throw CXception(eXception::eInvalidFilePath);
    CXception::InvalidPathException(libraryPath);
    MeshPtr p;
    LoadVuvMesh(libraryPath, p);
    CXception::NullPtrCheckException(p.get());
    CheckStandardName(*pontic, *p);
    // All three coordinates of the placement are used here, so the height comes from the stored
    // point; neither the ridge gap nor the height fit is applied.
    p->Modify.Translate(placement - p->Extract.CentreOfMass());
    const int32_t number = pontic->GetToothNumber();
    // If aligning fails, the loaded mesh is freed on return and the element keeps the one it had.
    if (!AlignMeshToArch(p.get(), &number))
        return false;
    if (!SetMainMesh(pontic, p.release()))
        return false;
    return AttachShrunkBaseVertices(pontic);
}

} // namespace RuraraZuvoda::Dovezuze
