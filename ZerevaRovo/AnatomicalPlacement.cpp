/*
 * Measures the angles and heights of a dental framework's units and places its anatomical teeth. A
 * placement run first gathers the framework, the core and the jaw curve, then sets the copings
 * over their preparations, fits the pontics between them, adjusts neighbouring shapes until they
 * meet, and finally builds section sets. The steps share lists of scale, height and centre indexed
 * by a tooth's position in the framework: the coping step fills them and the pontic step reads
 * them, so the order is fixed. Shapes are changed in place in the elements' own meshes, and a
 * missing element, mesh or margin line raises an exception.
 */
#include "ZerevaRovo/AnatomicalPlacement.h"

#include "VUZ/Entities/PointSet/Create/PointSet_Create_Offset2D.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "ZerevaRovo/DentalCore.h"
#include "ZerevaRovo/JawCurve.h"
#include "ZerevaRovo/MetaData.h"
#include "ZerevaRovo/Pontic.h"
#include "ZerevaRovo/UnitReduction.h"
#include "outside/design_element_model/CXception.h"

#include <algorithm>
#include <cmath>
#include <memory>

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

// Indexed by tooth number minus one. PlaceCopings adds the entry to the height of the
// preparation's top: 2.5 for tooth 1, and 0 for tooth 27, which gets the common lift alone.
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

// Height is dropped first, so a sloping direction gives the same angle as its shadow on the
// horizontal plane.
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

// A null element and an element without a mesh both throw, so callers can chain straight on to the
// mesh.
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

// The limits start the wrong way round so that the first range added replaces both. Until Found is
// set they mean nothing: their difference would come out as 1999998, so a caller must test Found
// first.
struct ZRange {
    float Lowest = 999999.0f;
    float Highest = -999999.0f;
    bool Found = false;

    void Add(const Framework::IElement* element)
    {
        CXception::NullPtrCheckException(element);
        float lo = 0.0f, hi = 0.0f;
        // An element that yields no z range is passed over without an error and leaves Found as it
        // was; a null element throws.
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
    // The check keeps the index into the 32 entries between 0 and 31.
    CXception::ThrowInvalidSituation(toothNumber < 1 || toothNumber > 32);
    return kToothHeights[toothNumber - 1];
}

double ArchTurnAngle(const CPoint3f& tangent)
{
    // The cross product with up gives the horizontal direction square to the arch. A tangent along
    // -x gives (0,-1,0), which is the reference itself, so the turn is zero. The tangent must not
    // be vertical, as the cross product would then have no direction.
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
    // The centre is read once, before the mesh moves, because the same point is needed to bring it
    // back. Moving in x and y alone makes the turn run about the vertical axis through the centre
    // and keeps the height.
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
    // These kinds belong to a tooth and take the arch direction at its number. A connector takes
    // the line between its two units instead, and other kinds throw.
    if ((kind >= 3 && kind <= 6) || kind == 12) {
        // With one tooth in the framework the angle is zero and the jaw curve is not asked.
        if (element->GetElementType() == eElementType::eAnatomicalPrepOfTooth && TheFramework().GetNumOfTeeth() == 1)
            return 0.0f;
        // The cast gives null when the parent is not a tooth, and the check below turns that into
        // an exception.
        auto* tooth = dynamic_cast<Framework::ITooth*>(element->GetParentSubject());
        CXception::NullPtrCheckException(tooth);
        direction = CaseJawCurve().GetArchDirection(tooth->GetToothNum());
    } else if (element->GetElementType() == eElementType::eConnector) {
        auto* connector = dynamic_cast<Framework::IConnector*>(element);
        CXception::NullPtrCheckException(connector);
        const CPoint3f first = MeshOf(connector->GetFirstUnit()).Extract.CentreOfMass();
        // The line runs from the first unit to the second, so swapping the units would turn the
        // angle by half a circle.
        direction = MeshOf(connector->GetSecondUnit()).Extract.CentreOfMass() - first;
    } else {
        CXception::ThrowInvalidOperation();
    }
    return AngleFromX(direction);
}

float CDentalCore::GetFrameworkAngle()
{
    // The angle is worked out once and then kept. Code that moves units has to clear
    // IsFrameworkAngleValid, or the earlier angle is returned again.
    if (IsFrameworkAngleValid)
        return FrameworkAngle;
    Framework::IFramework& framework = TheFramework();
    Framework::ITooth* first = framework.GetFirstTooth();
    CXception::NullPtrCheckException(first);
    Framework::ITooth* last = first;
    while (last->GetNextTooth(true))
        last = last->GetNextTooth(true);
    float angle = 0.0f;
    // A framework of one tooth has no line from first to last, so its angle stays zero and no mesh
    // is needed.
    if (last != first) {
        const CPoint3f d = Flat(MeshOf(UnitOf(*last)).Extract.CentreOfMass() -
                                MeshOf(UnitOf(*first)).Extract.CentreOfMass());
        // The normal to the line from first to last tooth is compared with +y. A line along -x has
        // the normal (0,1,0) and so the angle zero.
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
    // This type is measured as a whole: the final framework if there is one, else its ZUDE
    // element. Other types use the final framework once it is generated, and until then the
    // separate units are gathered below.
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
                // A custom abutment is measured alone, without a coping or connector.
                if (t->IsCustomWAXAbutment()) {
                    range.Add(t->GetCustomAbutment());
                } else {
                    range.Add(t->GetCoping());
                    // Add has already thrown if the coping is null, so the call through it here
                    // relies on the line above. The pontic branch works the same way.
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
    // The measured height is multiplied by the shrinkage factor: a range from 2 to 12 with a
    // factor of 1.25 gives 12.5.
    return std::fabs(range.Highest - range.Lowest) * framework.GetShrinkageFactor();
}

VUZ::CPoint3f CDentalCore::GetMarginLineCentre(IElement* element)
{
    // The centre is that of whatever element is passed; its kind is not checked here.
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
    // The changed flag is read before the update and put back after it, so whatever the update
    // does to the flag does not reach later readers.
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
    // The number must be valid and belong to an anatomical pontic, otherwise ToothOfKind throws
    // before an element is touched.
    Framework::ITooth& tooth = ToothOfKind(toothNumber, eToothType::eAnatomPonticTooth);
    Framework::IElement* shape = tooth.GetPonticTop();
    CXception::NullPtrCheckException(shape);
    int32_t id = shape->GetUniqueID();
    UpdateElementFromShapeMesh(&id, true, false);
    return true;
}

// ---- anatomical placement ----

namespace {

constexpr float kFootprintOffset = 0.1f;
constexpr float kPlainMarginScale = 1.2f;
// Added for anatomical and plain copings alike, so that the heights recorded for both can be
// averaged in PlacePontics.
constexpr float kLift = 2.0f;
constexpr float kWidthFactor = 1.0f;

using PointSetPtr = std::unique_ptr<VUZ::CPointSet>;

PointSetPtr NewPointSet() { return VUZ::Working<VUZ::CPointSet>(); }

// The mesh is returned for changing, not as a copy, so moves and scalings made through this
// reference act on the element's own shape.
VUZ::CTriangulation& ShapeMesh(const Framework::IElement* element)
{
    CXception::NullPtrCheckException(element);
    VUZ::CTriangulation* mesh = GetMainMesh(element);
    CXception::NullPtrCheckException(mesh);
    return *mesh;
}

VUZ::CTriangulation& PreparationMesh(const Framework::ITooth& tooth, Framework::eWaxing waxing)
{
    return ShapeMesh(tooth.GetPreparation(waxing));
}

Framework::ICoping& CopingOfTooth(const Framework::ITooth& tooth)
{
    Framework::ICoping* coping = tooth.GetCoping();
    CXception::NullPtrCheckException(coping);
    return *coping;
}

// The margin points of the tooth's coping as one section.
PointSetPtr MarginPointsOf(const Framework::ITooth& tooth)
{
    Framework::IMarginLine* margin = CopingOfTooth(tooth).GetMarginLine();
    CXception::NullPtrCheckException(margin);
    PointSetPtr points = NewPointSet();
    GetMarginPoints(margin, points.get());
    return points;
}

bool IsAnatomicalCoping(const Framework::ITooth& t) { return t.GetToothType() == eToothType::eAnatomCopingTooth; }
bool IsAnatomicalPontic(const Framework::ITooth& t) { return t.GetToothType() == eToothType::eAnatomPonticTooth; }

// The shape an anatomical tooth shows: the wax preparation of a coping tooth, the pontic top of a
// pontic tooth; null for any other tooth.
VUZ::CTriangulation* AnatomicalShape(const Framework::ITooth& tooth)
{
    if (IsAnatomicalCoping(tooth))
        return &PreparationMesh(tooth, Framework::eWaxing::eWax);
    if (IsAnatomicalPontic(tooth)) {
        CXception::NullPtrCheckException(tooth.GetPontic());
        return &ShapeMesh(tooth.GetPonticTop());
    }
    return nullptr;
}

// What a tooth covers seen from above: an anatomical shape's outline widened by 0.1, a plain
// coping's margin widened by a fifth about its centre; null for a plain pontic.
PointSetPtr Footprint(const Framework::ITooth& tooth, VUZ::CTriangulation* shape)
{
    if (shape) {
        PointSetPtr vertices = NewPointSet();
        shape->Extract.Vertices(vertices.get());
        PointSetPtr outline = NewPointSet();
        // Outlines of two shapes that just touch overlap by about 0.2, since both are widened by
        // 0.1. AdjustContacts measures with these outlines and not with the meshes.
        VUZ::COffset2D().Offset2D(*vertices, kFootprintOffset, outline.get());
        return outline;
    }
    // The null tells AdjustContacts to leave out the pairs on both sides of this tooth.
    if (!tooth.IsPrepCopingTooth())
        return nullptr;
    PointSetPtr margin = MarginPointsOf(tooth);
    const CPoint3f c = margin->GetCenMass();
    VUZ::CPointSet_Section& head = *margin->GetHead();
    // Points move straight away from the centre, so one at a distance of 5 ends at 6. Only the
    // head section is visited, which suffices because the margin points form a single section.
    for (int i = 0; i < head.GetNumPts(); ++i)
        head.set_Pts(i, c + (head.get_Pts(i) - c) * kPlainMarginScale);
    // The points were written straight into the section, so the set is told of the change before
    // its centre and extremes are asked for.
    margin->OnModify();
    return margin;
}

// Turned so that the neighbour lies along +x, the shape's x range loses t at its front (keepBack)
// or at its back.
void Recede(VUZ::CTriangulation& shape, const CPoint3f& centre, double angle, float t, bool keepBack)
{
    shape.Modify.Translate(-centre);
    shape.Modify.RotateZ(-angle);
    const float x0 = shape.GetMin().get_x(), x1 = shape.GetMax().get_x();
    const float pivot = keepBack ? x0 : x1;
    shape.Modify.TranslateX(-pivot);
    // With x from -4 to 4 and t = 1 the factor is 7/8: keeping the back at -4 brings the front to
    // 3, and keeping the front at 4 brings the back to -3. A negative t stretches the shape
    // instead, t = -1 moving the front to 5. The shape needs some extent in x, and t must stay
    // below it.
    shape.Modify.ScaleX((x1 - x0 - t) / (x1 - x0));
    shape.Modify.TranslateX(pivot);
    // The turn and the move are undone in reverse order; swapping them would leave the shape
    // turned about the wrong point.
    shape.Modify.RotateZ(angle);
    shape.Modify.Translate(centre);
}

} // namespace

CAnatomicalPlacement::CAnatomicalPlacement() = default;

std::vector<Framework::ITooth*> CAnatomicalPlacement::Teeth() const
{
    // The framework pointer must have been set by Prepare. A tooth's position in this list is also
    // its index in m_scale, m_height and m_centre, so the teeth must not change during a run.
    std::vector<Framework::ITooth*> teeth;
    for (Framework::ITooth* t = m_pFramework->GetFirstTooth(); t; t = t->GetNextTooth(true))
        teeth.push_back(t);
    return teeth;
}

void CAnatomicalPlacement::Prepare()
{
    m_pFramework = Framework::IDentalFramework::GetFramework();
    CXception::NullPtrCheckException(m_pFramework);
    m_pCore = dynamic_cast<CDentalCore*>(IDentalCore::GetDentalCore());
    CXception::NullPtrCheckException(m_pCore);
    // Cleared so that a second run on the same object starts again with one entry per tooth.
    m_scale.clear();
    m_height.clear();
    m_centre.clear();
    for (Framework::ITooth* t : Teeth()) {
        m_scale.push_back(0.0f);
        // Marks the tooth as having no height yet. Teeth that PlaceCopings does not handle keep
        // this value, and PlacePontics skips them when it looks for neighbours.
        m_height.push_back(kUnrecorded);
        m_centre.emplace_back(0.0f, 0.0f, 0.0f);
        // Margin line and point flag data are checked for all copings here, before a mesh is
        // moved, so a framework that lacks them is left as it was.
        if (t->IsPrepCopingTooth()) {
            Framework::IMarginLine* margin = CopingOfTooth(*t).GetMarginLine();
            CXception::NullPtrCheckException(margin);
            CXception::NullPtrCheckException(margin->GetMetaData(Framework::eMetaDataType::ePointFlagData));
        }
    }
    m_pJaw = &CaseJawCurve();
}

void CAnatomicalPlacement::PlaceCopings()
{
    const std::vector<Framework::ITooth*> teeth = Teeth();
    // A single tooth has no arch to follow: its width is measured along x and the mesh is not
    // turned.
    const bool single = teeth.size() <= 1;
    for (std::size_t i = 0; i < teeth.size(); ++i) {
        const Framework::ITooth& tooth = *teeth[i];
        if (IsAnatomicalCoping(tooth)) {
            PointSetPtr margin = MarginPointsOf(tooth);
            VUZ::CTriangulation& m = PreparationMesh(tooth, Framework::eWaxing::eWax);
            CPoint3f direction = kPlusX;
            double angle = 0.0;
            if (!single) {
                direction = m_pJaw->GetArchDirection(tooth.GetToothNum());
                angle = ArchTurnAngle(direction);
            }
            PointSetPtr rim = NewPointSet();
            m.Extract.EdgePointsOrdered(rim.get(), false);
            const CPoint3f cW = rim->GetCenMass();
            // The rim's width is taken before the mesh is turned, while its x axis is still its
            // own.
            const float w = rim->GetMax().get_x() - rim->GetMin().get_x();
            const CPoint3f cM = margin->GetCenMass();
            // The margin's width is the distance between its outermost points along and against
            // the arch direction.
            const float width = Dovezuze::PointDistance(margin->Analyse.ComputeFarthestPointAlongDirection(direction),
                                                        margin->Analyse.ComputeFarthestPointAlongDirection(-direction));
            // A margin 9 wide over a rim 7.5 wide gives 1.2. The rim needs some width in x, as it
            // is the divisor.
            const float scale = kWidthFactor * width / w;
            m_scale[i] = scale;
            // Brings the rim's centre in x and y, and the mesh's centre in z, to the origin, so
            // that the turn and the scaling work about the rim's middle and the next move can
            // place it on the margin's centre.
            m.Modify.Translate(-cW.get_x(), -cW.get_y(), -m.Extract.CentreOfMass().get_z());
            if (!single)
                m.Modify.RotateZ(-angle);
            m.Modify.Scale(scale, 1.0, 1.0);
            m.Modify.Translate(cM.get_x(), cM.get_y(), 0.0);
            const float prepTop = PreparationMesh(tooth, Framework::eWaxing::eNoWax).GetMax().get_z();
            // Sets the top to a fixed height whatever it was before: with the unwaxed
            // preparation's top at 10, tooth 1 ends at 10 + 2.5 + 2 = 14.5.
            m.Modify.TranslateZ(prepTop - m.GetMax().get_z() + GetToothPlacementEntry(tooth.GetToothNum()) + kLift);
            // Recorded after the last move, since PlacePontics needs the final height and centre.
            m_height[i] = m.GetMax().get_z();
            m_centre[i] = m.Extract.CentreOfMass();
        } else if (tooth.IsPrepCopingTooth()) {
            // A plain coping's mesh is not moved. Its height and centre are still recorded, with a
            // scale of 1, so that a pontic beside it has something to go by.
            m_scale[i] = 1.0f;
            VUZ::CTriangulation& prep = PreparationMesh(
                tooth, tooth.HasWaxUpPreparation() ? Framework::eWaxing::eWax : Framework::eWaxing::eNoWax);
            m_height[i] = prep.GetMax().get_z() + GetToothPlacementEntry(tooth.GetToothNum()) + kLift;
            m_centre[i] = prep.Extract.CentreOfMass();
        }
    }
}

void CAnatomicalPlacement::PlacePontics()
{
    const std::vector<Framework::ITooth*> teeth = Teeth();
    const int n = static_cast<int>(teeth.size());
    for (int i = 0; i < n; ++i) {
        const Framework::ITooth& tooth = *teeth[static_cast<std::size_t>(i)];
        if (!IsAnatomicalPontic(tooth))
            continue;
        Framework::IPontic* pontic = tooth.GetPontic();
        CXception::NullPtrCheckException(pontic);
        VUZ::CTriangulation& p = ShapeMesh(tooth.GetPonticTop());
        PlacePonticOnArch(&p, pontic);
        // Read after PlacePonticOnArch has moved the mesh; the centre from before would pull the
        // pontic back off the arch.
        const CPoint3f c = p.Extract.CentreOfMass();
        int before = i - 1, after = i + 1;
        // Walks outwards to the nearest recorded tooth on either side. Pontics are not recorded
        // when placed, so several in a row all use the same two neighbours and their order does
        // not matter.
        while (before >= 0 && m_height[static_cast<std::size_t>(before)] == kUnrecorded)
            --before;
        while (after < n && m_height[static_cast<std::size_t>(after)] == kUnrecorded)
            ++after;
        float scale = 0.0f, height = 0.0f;
        if (before >= 0 && after < n) {
            const std::size_t a = static_cast<std::size_t>(before), b = static_cast<std::size_t>(after);
            CPoint3f onLine;
            // The pontic's centre is brought onto the line between the neighbours' centres, so an
            // offset to the side does not count in the weights.
            VUZ::CDistance::PointToLineSeg(c, m_centre[a], m_centre[b], &onLine);
            const float d1 = Dovezuze::PointDistance(onLine, m_centre[a]),
                        d2 = Dovezuze::PointDistance(onLine, m_centre[b]);
            // Each neighbour is weighted by the distance to the other one, so the nearer counts
            // more. With d1 = 2, d2 = 6 and scales 1.0 and 1.2 the result is (6 + 2.4) / 8 = 1.05.
            // The two centres must not coincide, or the divisor is zero.
            scale = (m_scale[a] * d2 + m_scale[b] * d1) / (d1 + d2);
            height = (m_height[a] * d2 + m_height[b] * d1) / (d1 + d2);
        } else if (before >= 0 || after < n) {
            // At the end of a framework there is a neighbour on one side alone, and its values are
            // taken unchanged.
            const std::size_t k = static_cast<std::size_t>(before >= 0 ? before : after);
            scale = m_scale[k];
            height = m_height[k];
        } else {
            // With no recorded tooth on either side there is no height to take, so a framework
            // made of pontics alone ends here.
            throw CXception(eXception::eInvalidOperation);
        }
        p.Modify.Translate(-c);
        p.Modify.Scale(scale, 1.0, 1.0);
        // Puts the centre back in x and y, while z is chosen so that the top lands on the computed
        // height. The top is read here, after the mesh was moved to the origin, and would be wrong
        // if read earlier.
        p.Modify.Translate(c.get_x(), c.get_y(), height - p.GetMax().get_z());
    }
}

void CAnatomicalPlacement::AdjustContacts()
{
    PointSetPtr previous;
    VUZ::CTriangulation* previousShape = nullptr;
    bool previousAnatomical = false;
    for (Framework::ITooth* tooth : Teeth()) {
        VUZ::CTriangulation* shape = AnatomicalShape(*tooth);
        PointSetPtr current = Footprint(*tooth, shape);
        const bool anatomical = shape != nullptr;
        // Both footprints must exist and at least one tooth must be anatomical, since plain shapes
        // are not changed. The first tooth has no predecessor and is skipped in the same way.
        if (previous && current && (previousAnatomical || anatomical)) {
            const CPoint3f c1 = previous->GetCenMass(), c2 = current->GetCenMass();
            CPoint3f d = Flat(c2 - c1);
            // The angle is the one Recede turns by to bring the neighbour onto +x, and it serves
            // both shapes of the pair.
            const double a = VUZ::CAngle::FromReference(d, kPlusX, kPlusY);
            d.Normalise();
            // These two points face each other: the previous tooth's farthest towards the current
            // one, and the current tooth's farthest back towards the previous.
            const CPoint3f e = previous->Analyse.ComputeFarthestPointAlongDirection(d);
            const CPoint3f m = current->Analyse.ComputeFarthestPointAlongDirection(-d);
            // Both are measured from c1 along d, so t is the overlap: 5 and 4 give 1. With a gap,
            // 4 and 5 give -1, and Recede then stretches the shapes to close it.
            float t = ProjectionParameter(e, c1, d) - ProjectionParameter(m, c1, d);
            // Two anatomical teeth share the change equally; beside a plain coping the anatomical
            // one takes all of it.
            if (previousAnatomical && anatomical)
                t *= 0.5f;
            // The previous tooth changes at its front and the current one at its back, the two
            // sides that meet, while their far sides stay in place.
            if (previousAnatomical)
                Recede(*previousShape, c1, a, t, true);
            if (anatomical)
                Recede(*shape, c2, a, t, false);
        }
        // The footprint passed on was taken before Recede changed this tooth, so the next contact
        // is measured from the earlier outline.
        previous = std::move(current);
        previousShape = shape;
        previousAnatomical = anatomical;
    }
}

bool CAnatomicalPlacement::CreateSectionSets()
{
    bool answer = true;
    for (Framework::ITooth* tooth : Teeth()) {
        if (!IsAnatomicalCoping(*tooth))
            continue;
        Framework::IPreparation* wax = tooth->GetWaxPreparation();
        CXception::NullPtrCheckException(wax);
        // A wax preparation that has no mesh is passed over and does not count as a failure.
        if (GetMainMesh(wax))
            answer = m_pCore->CreateSectionSet(wax);
    }
    return answer;
}

bool CAnatomicalPlacement::Place()
{
    // The order matters. Prepare sets the pointers and sizes the lists, pontics need the heights
    // of the copings, contacts need all shapes in place, and the section sets come last so that
    // they are cut from the final shapes.
    Prepare();
    PlaceCopings();
    PlacePontics();
    AdjustContacts();
    return CreateSectionSets();
}

bool CDentalCore::PlaceAnatomicalTeeth()
{
    // The placement lives for this one call and finds the framework and the core for itself, so
    // nothing is kept between runs except the changed meshes and the section sets.
    CAnatomicalPlacement placement;
    return placement.Place();
}

} // namespace RuraraZuvoda::Dovezuze
