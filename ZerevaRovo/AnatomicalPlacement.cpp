#include "ZerevaRovo/AnatomicalPlacement.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "ZerevaRovo/DentalCore.h"
#include "ZerevaRovo/JawCurve.h"
#include "ZerevaRovo/MetaData.h"
#include "ZerevaRovo/UnitReduction.h"
#include "outside/design_element_model/CXception.h"

#include <algorithm>
#include <cmath>

namespace RuraraZuvoda::Dovezuze {

using Framework::CXception;
using Framework::eElementType;
using Framework::eToothType;
using Framework::eXception;
using VUZ::CPoint3f;

namespace {

const CPoint3f kUp(0.0f, 0.0f, 1.0f);
const CPoint3f kPlusX(1.0f, 0.0f, 0.0f);
const CPoint3f kPlusY(0.0f, 1.0f, 0.0f);

constexpr float kToothHeights[32] = {2.5f, 2.5f, 2.4f, 1.8f, 1.9f, 0.9f, 1.8f, 2.8f, 2.8f, 1.8f, 1.6f,
                                     1.9f, 1.7f, 2.8f, 2.2f, 2.2f, 2.5f, 2.5f, 1.9f, 0.8f, 0.7f, 0.4f,
                                     2.6f, 1.7f, 1.6f, 2.6f, 0.0f, 0.6f, 0.8f, 1.7f, 2.2f, 2.3f};

Framework::IFramework& TheFramework()
{
    Framework::IFramework* framework = Framework::IFramework::GetFramework();
    CXception::NullPtrCheckException(framework);
    return *framework;
}

CPoint3f Flat(CPoint3f p)
{
    p.set_z(0.0f);
    return p;
}

float AngleFromX(const CPoint3f& direction)
{
    return static_cast<float>(VUZ::CAngle::FromReference(Flat(direction), kPlusX, kPlusY));
}

// The tooth of the number, which must be of the kind: invalid tooth number, null check, invalid
// situation.
Framework::ITooth& ToothOfKind(int32_t number, eToothType kind)
{
    if (!Framework::ITooth::IsValidToothNum(number))
        throw CXception(eXception::eInvalidToothNumber);
    Framework::ITooth* tooth = TheFramework().GetTooth(number);
    CXception::NullPtrCheckException(tooth);
    CXception::ThrowInvalidSituation(tooth->GetToothType() != kind);
    return *tooth;
}

const VUZ::CTriangulation& MeshOf(const Framework::IElement* element)
{
    CXception::NullPtrCheckException(element);
    const VUZ::CTriangulation* mesh = GetMainMesh(element);
    CXception::NullPtrCheckException(mesh);
    return *mesh;
}

// The coping of a prep-coping tooth, else the pontic.
const Framework::IElement* UnitOf(const Framework::ITooth& tooth)
{
    if (tooth.IsPrepCopingTooth())
        return tooth.GetCoping();
    return tooth.GetPontic();
}

struct ZRange {
    float Lowest = 999999.0f;
    float Highest = -999999.0f;
    bool Found = false;

    void Add(const Framework::IElement* element)
    {
        CXception::NullPtrCheckException(element);
        float lo = 0.0f, hi = 0.0f;
        if (!GetMeshZRange(element, &lo, &hi))
            return;
        Lowest = std::min(Lowest, lo);
        Highest = std::max(Highest, hi);
        Found = true;
    }
    // The last unit has no connector to a next one: nothing to add, not a failure.
    void AddConnector(const Framework::IElement* connector)
    {
        if (connector)
            Add(connector);
    }
};

} // namespace

float GetToothPlacementEntry(int32_t toothNumber)
{
    CXception::ThrowInvalidSituation(toothNumber < 1 || toothNumber > 32);
    return kToothHeights[toothNumber - 1];
}

double ArchTurnAngle(const CPoint3f& tangent)
{
    const CPoint3f g = VUZ::CVectorOps::Cross(kUp, tangent).GetNormalised();
    return VUZ::CAngle::FromReference(g, CPoint3f(0.0f, -1.0f, 0.0f), CPoint3f(-1.0f, 0.0f, 0.0f));
}

bool AlignMeshToArch(VUZ::CTriangulation* mesh, const int32_t* toothNumber)
{
    CXception::NullPtrCheckException(mesh);
    CXception::NullPtrCheckException(toothNumber);
    if (!Framework::ITooth::IsValidToothNum(*toothNumber))
        throw CXception(eXception::eInvalidToothNumber);
    const double a = ArchTurnAngle(CaseJawCurve().GetArchDirection(*toothNumber));
    const CPoint3f c = mesh->Extract.CentreOfMass();
    mesh->Modify.Translate(-c.get_x(), -c.get_y(), 0.0);
    mesh->Modify.RotateZ(-a);
    mesh->Modify.Translate(c.get_x(), c.get_y(), 0.0);
    return true;
}

float CDentalCore::GetElementAngle(IElement* element)
{
    CXception::NullPtrCheckException(element);
    const int32_t kind = element->GetElementType().ToInt();
    CPoint3f direction;
    if ((kind >= 3 && kind <= 6) || kind == 12) {
        if (element->GetElementType() == eElementType::eAnatomicalPrepOfTooth && TheFramework().GetNumOfTeeth() == 1)
            return 0.0f;
        auto* tooth = dynamic_cast<Framework::ITooth*>(element->GetParentSubject());
        CXception::NullPtrCheckException(tooth);
        direction = CaseJawCurve().GetArchDirection(tooth->GetToothNum());
    } else if (element->GetElementType() == eElementType::eConnector) {
        auto* connector = dynamic_cast<Framework::IConnector*>(element);
        CXception::NullPtrCheckException(connector);
        const CPoint3f first = MeshOf(connector->GetFirstUnit()).Extract.CentreOfMass();
        direction = MeshOf(connector->GetSecondUnit()).Extract.CentreOfMass() - first;
    } else {
        CXception::ThrowInvalidOperation();
    }
    return AngleFromX(direction);
}

float CDentalCore::GetFrameworkAngle()
{
    if (IsFrameworkAngleValid)
        return FrameworkAngle;
    Framework::IFramework& framework = TheFramework();
    Framework::ITooth* first = framework.GetFirstTooth();
    CXception::NullPtrCheckException(first);
    Framework::ITooth* last = first;
    while (last->GetNextTooth(true))
        last = last->GetNextTooth(true);
    float angle = 0.0f;
    if (last != first) {
        const CPoint3f d = Flat(MeshOf(UnitOf(*last)).Extract.CentreOfMass() - MeshOf(UnitOf(*first)).Extract.CentreOfMass());
        const CPoint3f n = VUZ::CVectorOps::Cross(d, kUp).GetNormalised();
        angle = static_cast<float>(VUZ::CAngle::FromReference(n, kPlusY, CPoint3f(-1.0f, 0.0f, 0.0f)));
    }
    FrameworkAngle = angle;
    IsFrameworkAngleValid = true;
    return angle;
}

float CDentalCore::GetFrameworkHeight()
{
    Framework::IFramework& framework = TheFramework();
    ZRange range;
    if (framework.GetFrameworkType() == Framework::eZUDEFramework) {
        if (framework.GetFinalFramework())
            range.Add(framework.GetFinalFramework());
        else
            range.Add(framework.GetZudeElement());
    } else if (framework.IsFinalFrameworkGenerated()) {
        range.Add(framework.GetFinalFramework());
    } else {
        for (Framework::ITooth* t = framework.GetFirstTooth(); t; t = t->GetNextTooth(true)) {
            if (t->IsPrepCopingTooth()) {
                if (t->IsCustomWAXAbutment()) {
                    range.Add(t->GetCustomAbutment());
                } else {
                    range.Add(t->GetCoping());
                    range.AddConnector(t->GetCoping()->GetConnector());
                }
            } else if (t->IsRidgePonticTooth()) {
                range.Add(t->GetPontic());
                range.AddConnector(t->GetPontic()->GetConnector());
            }
        }
    }
    if (!range.Found)
        return 0.0f;
    return std::fabs(range.Highest - range.Lowest) * framework.GetShrinkageFactor();
}

VUZ::CPoint3f CDentalCore::GetMarginLineCentre(IElement* element)
{
    CXception::NullPtrCheckException(element);
    return GetElementCentre(element);
}

bool CDentalCore::UpdateAnatomicalPrepMesh(int32_t toothNumber)
{
    Framework::ITooth& tooth = ToothOfKind(toothNumber, eToothType::eAnatomCopingTooth);
    Framework::IPreparation* wax = tooth.GetWaxPreparation();
    CXception::NullPtrCheckException(wax);
    TokenInterface::IShapeMesh* display = GetShapeMesh(wax);
    CXception::NullPtrCheckException(display);
    const bool changed = display->IsChanged();
    int32_t id = wax->GetUniqueID();
    UpdateElementFromShapeMesh(&id, true, false);
    display->SetChanged(changed);
    if (changed) {
        CXception::NullPtrCheckException(tooth.GetBasePreparation());
        CXception::NullPtrCheckException(tooth.GetMarginLine());
    }
    return true;
}

bool CDentalCore::UpdateAnatomicalPonticMesh(int32_t toothNumber)
{
    Framework::ITooth& tooth = ToothOfKind(toothNumber, eToothType::eAnatomPonticTooth);
    Framework::IElement* shape = tooth.GetPonticTop();
    CXception::NullPtrCheckException(shape);
    int32_t id = shape->GetUniqueID();
    UpdateElementFromShapeMesh(&id, true, false);
    return true;
}

} // namespace RuraraZuvoda::Dovezuze
