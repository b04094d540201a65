#include "ZerevaRovo/WaxupSegmentation.h"

#include "DUD_UravadADA/DezidaException.h"
#include "DUD_UravadADA/GeneralTools.h"
#include "DUD_UravadADA/WaxBridgeTools.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "ZerevaRovo/DentalCore.h"
#include "ZerevaRovo/ElementFiles.h"
#include "ZerevaRovo/MetaData.h"
#include "outside/design_element_model/CXception.h"

#include <cstdio>

namespace RuraraZuvoda::Dovezuze {

using Framework::CXception;
using Framework::eElementType;
using Framework::eMetaDataType;
using Framework::eXception;
using Framework::IElement;
using Framework::ITooth;
using VUZ::CPoint3f;
using VUZ::CPointSet;
using VUZ::CTriangulation;

namespace {

constexpr int kCutAttempts = 10;
constexpr float kCutStep = 0.2f;

std::unique_ptr<CTriangulation> NewMesh() { return VUZ::Working<CTriangulation>(); }

[[noreturn]] void Throw(eXception code) { throw CXception(code); }

Framework::IDentalFramework& TheFramework()
{
    Framework::IDentalFramework* framework = Framework::IDentalFramework::GetFramework();
    CXception::NullPtrCheckException(framework);
    return *framework;
}

// The coping of a prep-coping tooth or the pontic of a ridge-pontic tooth.
IElement* UnitOf(const ITooth& tooth)
{
    if (tooth.IsPrepCopingTooth())
        return tooth.GetCoping();
    if (tooth.IsRidgePonticTooth())
        return tooth.GetPontic();
    Throw(eXception::eInvalidToothOperation);
}

// A vertical plane through the midpoint of a and b, normal to the line a-b and to +Z.
void CutPlane(const CPoint3f& a, const CPoint3f& b, CPoint3f* point, CPoint3f* normal)
{
    *point = (a + b) * 0.5f;
    *normal = VUZ::CVectorOps::Cross(a - b, CPoint3f::PosZ()).GetNormalised();
}

// The part of W above the cut point, its largest piece when the cut leaves several loops; the
// cut is lowered while that piece has holes. Null when no cut serves (the whole mesh is used).
std::unique_ptr<CTriangulation> HorizontalCut(CTriangulation* whole, CPoint3f point)
{
    try {
        for (int attempt = 0; attempt < kCutAttempts; ++attempt) {
            auto above = NewMesh();
            auto below = NewMesh();
            RuraraZuvoda::CGeneralTools::SegmentTrisByPlane(whole, point, CPoint3f::PosZ(), above.get(), below.get());
            CPointSet loops(VUZ::kFreeEntity);
            above->Extract.EdgePointsOrdered(&loops, false);
            if (loops.GetNumSec() <= 1)
                return above;
            VUZ::CZPK_ObjectList<CTriangulation> regions(1);
            above->Segment.ConnectedRegions(&regions);
            CTriangulation* largest = nullptr;
            for (int i = 0; i < regions.Count(); ++i)
                if (!largest || regions.GetAt(i)->GetNumPts() > largest->GetNumPts())
                    largest = regions.GetAt(i);
            CXception::ThrowInvalidSituation(largest == nullptr);
            VUZ::CTriMesh half(VUZ::kFreeEntity);
            half.ConvertFrom(largest);
            if (half.GetNumOfHolesInMesh() > 0) {
                point += CPoint3f(0.0f, 0.0f, -kCutStep);
                continue;
            }
            above->Copy(*largest);
            return above;
        }
    } catch (...) {
        // The cut is an aid only: without it the vertical cuts work on the whole wax-up.
    }
    return nullptr;
}

} // namespace

std::string JoinCasePath(const char* folder, const std::string& name)
{
    std::string path = folder ? folder : "";
    if (path.empty() || (path.back() != '/' && path.back() != '\\'))
        path += '/';
    return path + name;
}

VUZ::CPoint3f GetMarginMinCorner(const IElement* element)
{
    CXception::NullPtrCheckException(element);
    if (!element->IsDefined())
        Throw(eXception::eInvalidElementOperation);
    if (element->GetElementType().ToInt() != Framework::eMarginLine)
        return CPoint3f(0.0f, 0.0f, 0.0f);
    CPointSet points(VUZ::kFreeEntity);
    GetMarginPoints(element, &points);
    return points.GetMin();
}

bool GetMarginLowPoint(const ITooth* tooth, CPoint3f* point)
{
    CXception::NullPtrCheckException(tooth);
    CXception::NullPtrCheckException(point);
    CXception::ThrowInvalidSituation(!tooth->IsPrepCopingTooth());
    const Framework::IMarginLine* margin = tooth->GetMarginLine();
    CXception::NullPtrCheckException(margin);
    if (!margin->IsDefined())
        return false;
    *point = GetMarginMinCorner(margin);
    return true;
}

bool FindWaxupCutPoint(const ITooth* tooth, CPoint3f* point)
{
    CXception::NullPtrCheckException(tooth);
    CXception::NullPtrCheckException(point);
    if (tooth->IsPrepCopingTooth()) {
        const bool found = GetMarginLowPoint(tooth, point);
        if (found)
            point->z -= kCutStep;
        return found;
    }
    if (tooth->IsRidgePonticTooth()) {
        const Framework::IPontic* pontic = tooth->GetPontic();
        CXception::NullPtrCheckException(pontic);
        const CTriangulation* mesh = GetMainMesh(pontic);
        CXception::NullPtrCheckException(mesh);
        CPointSet vertices(VUZ::kFreeEntity);
        mesh->Extract.Vertices(&vertices);
        *point = vertices.Analyse.ComputeFarthestPointAlongDirection(CPoint3f::PosZ());
        return true;
    }
    Throw(eXception::eInvalidToothOperation);
}

std::vector<CPoint3f> ComputeUnitCentres()
{
    Framework::IDentalFramework& framework = TheFramework();
    const int32_t count = framework.GetNumOfUnits();
    std::vector<CPoint3f> centres;
    for (ITooth* tooth = framework.GetFirstTooth(); tooth && static_cast<int32_t>(centres.size()) < count;
         tooth = tooth->GetNextTooth(true)) {
        IElement* unit = UnitOf(*tooth);
        CXception::NullPtrCheckException(unit);
        CXception::NullPtrCheckException(GetMainMesh(unit));
        centres.push_back(GetElementCentre(unit));
    }
    return centres;
}

bool SaveMeshAsVuv(CTriangulation* mesh, const char* path)
{
    CXception::NullPtrCheckException(mesh);
    CXception::NullPtrCheckException(path);
    if (!HasExtension(path, ".vuv"))
        Throw(eXception::eInvalidFilePath);
    VUZ::CWMQParser::ExportSingleEnt(path, mesh, VUZ::CWMQ_Encryption_Key());
    return true;
}

bool StoreWaxSurface(ITooth* tooth, std::unique_ptr<CTriangulation> surface)
{
    CXception::NullPtrCheckException(tooth);
    CXception::NullPtrCheckException(surface.get());
    if (tooth->IsPrepCopingTooth()) {
        CXception::ThrowInvalidSituation(!tooth->IsPrepCopingTooth(Framework::eWax));
        Framework::IPreparation* prep = tooth->GetWaxPreparation();
        CXception::NullPtrCheckException(prep);
        prep->ClearAllMetaData();
        return AttachLoadedMesh(prep, std::move(surface), true);
    }
    if (tooth->IsRidgePonticTooth()) {
        CXception::ThrowInvalidSituation(!tooth->IsRidgePonticTooth(Framework::eWax));
        Framework::IPonticTop* top = tooth->GetPonticTop();
        CXception::NullPtrCheckException(top);
        // The folder is checked before the element changes.
        const char* folder = TheFramework().GetWorkingDirectory();
        CXception::InvalidPathException(folder);
        char name[64];
        std::snprintf(name, sizeof name, "gen_wax_surface_%d.vuv", static_cast<int>(tooth->GetToothNum()));
        const std::string path = JoinCasePath(folder, name);
        top->ClearAllMetaData();
        CTriangulation* kept = surface.get();
        top->AttachMetaData(new CInterMainMeshData(surface.release()));
        SaveMeshAsVuv(kept, path.c_str());
        return true;
    }
    Throw(eXception::eInvalidElementOperation);
}

bool CDentalCore::SegmentFullWaxup(int32_t toothNumber)
{
    if (!ITooth::IsValidToothNum(toothNumber))
        Throw(eXception::eInvalidOperation);
    Framework::IDentalFramework& framework = TheFramework();
    ITooth* tooth = framework.GetTooth(toothNumber);
    CXception::NullPtrCheckException(tooth);

    CPoint3f cutPoint;
    const bool hasCut = FindWaxupCutPoint(tooth, &cutPoint);
    IElement* unit = UnitOf(*tooth);
    CXception::NullPtrCheckException(unit);

    Framework::IFullWaxup* waxup = framework.GetFullWaxup();
    CXception::NullPtrCheckException(waxup);
    CXception::NullPtrCheckException(waxup->GetPartitionSet());
    auto* partition = dynamic_cast<IPartSetMetaData*>(tooth->GetMetaData(eMetaDataType::ePartitionSetData));
    CXception::NullPtrCheckException(partition);
    const PointArray<CPoint3f> p = partition->GetPoints();
    // Four points make the two planes; fewer are refused rather than read past their end.
    CXception::ThrowInvalidSituation(p.count < 4 || !p.data);
    CXception::NullPtrCheckException(GetMainMesh(unit));
    CTriangulation* whole = GetMainMesh(waxup);
    CXception::NullPtrCheckException(whole);

    if (waxup->GetNumUnitCentres() <= 0) {
        std::vector<CPoint3f> centres = ComputeUnitCentres();
        const float top = whole->GetMax().z;
        for (CPoint3f& c : centres)
            c.z = top;
        waxup->SetUnitCentres(static_cast<int32_t>(centres.size()), centres.data());
    }

    CPoint3f m1, n1, m2, n2;
    CutPlane(p.data[0], p.data[3], &m1, &n1);
    CutPlane(p.data[2], p.data[1], &m2, &n2);
    const ITooth* first = framework.GetFirstTooth();
    const ITooth* last = first;
    while (last && last->GetNextTooth(true))
        last = last->GetNextTooth(true);
    const bool isFirst = first && toothNumber == first->GetToothNum();
    const bool isLast = !isFirst && last && toothNumber == last->GetToothNum();

    auto surface = NewMesh();
    try {
        RuraraZuvoda::CWaxBridgeTools tools;
        auto scrap = NewMesh();
        std::unique_ptr<CTriangulation> above = hasCut ? HorizontalCut(whole, cutPoint) : nullptr;
        CTriangulation* current = above ? above.get() : whole;
        if (isLast) {
            tools.SegmentMeshAndCap(current, m1, n1, surface.get(), scrap.get());
        } else if (isFirst) {
            tools.SegmentMeshAndCap(current, m2, n2, surface.get(), scrap.get());
        } else {
            auto middle = NewMesh();
            tools.SegmentMeshAndCap(current, m1, n1, middle.get(), scrap.get());
            middle->Modify.UnifyNormals();
            tools.SegmentMeshAndCap(middle.get(), m2, n2, surface.get(), scrap.get());
        }
    } catch (const RuraraZuvoda::CDezidaException& e) {
        if (e.GetReason() == RuraraZuvoda::eDezidaSegmentNotSound)
            Throw(eXception::ePartitionSetInvalid);
        if (e.GetReason() == RuraraZuvoda::eDezidaCapFailed)
            Throw(eXception::eSegmentFailureAlgorithmFailed);
        // Another reason: the surface is stored as it stands.
    } catch (...) {
        Throw(eXception::eSegmentFailureAlgorithmFailed);
    }
    surface->Modify.UnifyNormals();
    return StoreWaxSurface(tooth, std::move(surface));
}

} // namespace RuraraZuvoda::Dovezuze
