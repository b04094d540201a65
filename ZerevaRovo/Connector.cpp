/*
 * Builds the cylinder that joins two neighbouring units and hands it to the connector as its main
 * mesh. GenerateConnector reads both units, picks a low contact point on each, levels the pair
 * when both are copings, and turns the points into the ends of the cylinder's centre line. In a
 * full wax-up case two anchors taken from the wax-up then decide how that cylinder is shortened,
 * tilted and moved. The mesh is attached as the last step, so an exception on the way leaves the
 * connector's earlier mesh in place.
 */
#include "ZerevaRovo/Connector.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Structures/Triangulation/VUZ_TriangleRoles.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Types/VUZ_Quaternion.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "ZerevaRovo/DentalCore.h"
#include "ZerevaRovo/MetaData.h"
#include "outside/design_element_model/CXception.h"

#include <cmath>
#include <memory>

namespace RuraraZuvoda::Dovezuze {

using Framework::CXception;
using VUZ::CPoint3f;

namespace {

constexpr float kRadius = 1.5f;
constexpr float kMarginClearance = 0.15f;
constexpr float kPonticDepth = 1.5f;
constexpr float kTriangleSize = 0.07f;
constexpr int kConnectorType = VUZ::TRI_CONNECTOR;
const CPoint3f kUp(0.0f, 0.0f, 1.0f);

CPoint3f Cross(const CPoint3f& a, const CPoint3f& b) { return VUZ::CVectorOps::Cross(a, b); }

// Coping stays null for a pontic, and that null later selects the pontic rule for this end. Mesh
// is borrowed from the unit.
struct UnitEnd {
    VUZ::CTriangulation* Mesh = nullptr;
    const Framework::ICoping* Coping = nullptr;
    float BaseThickness = 0.0f;
    CPoint3f Centre;
    float Top = 0.0f;
};

UnitEnd ReadUnit(const Framework::ICoreUnit* unit)
{
    CXception::NullPtrCheckException(unit);
    UnitEnd end;
    const Framework::eCoreUnitType kind = unit->GetCoreUnitType();
    if (kind == Framework::eUnitCoping) {
        end.Coping = dynamic_cast<const Framework::ICoping*>(unit);
        CXception::NullPtrCheckException(end.Coping);
        end.BaseThickness = end.Coping->GetCopingGenParams().BaseThickness;
    }
    // Another kind of unit leaves Mesh null and is refused by the check below.
    if (kind == Framework::eUnitCoping || kind == Framework::eUnitPontic)
        end.Mesh = GetMainMesh(unit);
    CXception::NullPtrCheckException(end.Mesh);
    end.Centre = end.Mesh->Extract.CentreOfMass();
    end.Top = end.Mesh->GetMax().get_z();
    return end;
}

// The first crossing of the plane by the coping's margin polyline on the wanted side of the
// centre along m (side +1: facing forwards, -1: backwards); (0, 0, 0) when none qualifies.
CPoint3f FacingMarginPoint(const Framework::ICoping& coping, const CPoint3f& planePoint, const CPoint3f& normal,
                           const CPoint3f& centre, const CPoint3f& m, float side)
{
    Framework::IMarginLine* margin = coping.GetMarginLine();
    CXception::NullPtrCheckException(margin);
    auto* record = dynamic_cast<ISharedMargin*>(margin->GetMetaData(Framework::eMetaDataType::ePointFlagData));
    CXception::NullPtrCheckException(record);
    const PointArray<CPoint3f> pts = record->GetPoints();
    CXception::NullPtrCheckException(pts.data);
    // The sign of the projection is enough here, so m need not have unit length. A margin running
    // round the tooth meets the plane on both sides of the centre, and side rejects the crossing
    // turned away from the neighbour.
    for (int32_t i = 0; i < pts.count - 1; ++i) {
        CPoint3f q;
        if (VUZ::CIntersect::LineSegToPlane(pts.data[i], pts.data[i + 1], planePoint, normal, &q) != 0 &&
            side * ProjectionParameter(q, centre, m) > 0.0f)
            return q;
    }
    return CPoint3f(0.0f, 0.0f, 0.0f);
}

std::unique_ptr<VUZ::CTriangulation> NewCylinder(const CPoint3f& from, const CPoint3f& to)
{
    VUZ::Working<VUZ::CTriangulation> mesh;
    mesh->Create.Cylinder(from, to, kRadius, kTriangleSize);
    mesh->Modify.SetAllTypes(kConnectorType);
    return mesh;
}

// The partition record's points of the tooth; four of them.
PointArray<CPoint3f> PartitionPoints(const Framework::ITooth& tooth)
{
    auto* record = dynamic_cast<IPartSetMetaData*>(tooth.GetMetaData(Framework::eMetaDataType::ePartitionSetData));
    CXception::NullPtrCheckException(record);
    const PointArray<CPoint3f> pts = record->GetPoints();
    CXception::NullPtrCheckException(pts.data);
    CXception::ThrowInvalidSituation(pts.count != 4);
    return pts;
}

// Cuts the wax-up with the plane and trims the cut by a horizontal plane a little over one
// thickness under its highest point; the middle point of the first remaining section is the
// anchor. With thickness 1.5 and a highest point at z = 10 the trimming plane lies at 8.45.
CPoint3f AnchorUnderSurface(const VUZ::CTriangulation& waxup, const VUZ::CPlane3f& plane, float thickness)
{
    VUZ::CPointSet cut(VUZ::kFreeEntity);
    waxup.Extract.OrderedCrossSection(plane, &cut, false, nullptr);
    CPoint3f high = cut.Extract.HighestPointZ();
    high.set_z(high.get_z() - (thickness + 0.05f));
    cut.Modify.TrimByPlane(VUZ::CPlane3f(high, kUp));
    cut.Modify.ReduceDataDistBased(0.1f);
    const VUZ::CPointSet_Section* first = cut.GetHead();
    CXception::NullPtrCheckException(first);
    return first->get_Pts(first->GetNumPts() / 2);
}

} // namespace

// Changes one z and leaves the other point alone; equal heights take the second branch. Example
// with h = 0.65, v at 2 and top1 = 8: for w at 5 the first test holds (8 > 7.15) and v goes to 5;
// for w at 7 it fails (8 < 9.15), so v goes to t = 8 - 3.65 = 4.35.
void LevelConnectorEnds(float top1, float top2, float h, CPoint3f& v, CPoint3f& w)
{
    if (v.get_z() < w.get_z()) {
        const float t = top1 - (h + 3.0f);
        if (top1 > w.get_z() + h + 1.5f)
            v.set_z(w.get_z());
        else if (t > v.get_z())
            v.set_z(t);
        else if (top1 > w.get_z())
            v.set_z(w.get_z());
        else
            v.set_z(top1 - h);
    } else {
        const float t = top2 - (h + 3.0f);
        if (top2 > v.get_z() + h + 3.0f)
            w.set_z(v.get_z());
        else if (t > w.get_z())
            w.set_z(t);
        else if (top2 > v.get_z())
            w.set_z(v.get_z());
        else
            w.set_z(top2 - 2.0f * h);
    }
}

void FindWaxupConnectorAnchors(const Framework::IConnector& connector, float thickness, CPoint3f* first,
                               CPoint3f* second)
{
    Framework::IFramework* framework = Framework::IFramework::GetFramework();
    CXception::NullPtrCheckException(framework);
    CXception::ThrowInvalidSituation(!framework->IsFullWaxupCase());
    const Framework::ITooth* before = connector.GetLowerTooth();
    const Framework::ITooth* after = connector.GetUpperTooth();
    CXception::NullPtrCheckException(before);
    CXception::NullPtrCheckException(after);
    Framework::IFullWaxup* waxup = framework->GetFullWaxup();
    CXception::NullPtrCheckException(waxup);
    const VUZ::CTriangulation* mesh = GetMainMesh(waxup);
    CXception::NullPtrCheckException(mesh);
    CXception::NullPtrCheckException(first);
    CXception::NullPtrCheckException(second);

    const PointArray<CPoint3f> b = PartitionPoints(*before);
    const PointArray<CPoint3f> a = PartitionPoints(*after);
    // Both planes are vertical, as each normal is a partition edge crossed with the up direction.
    // The tooth before gives its edge between points 1 and 2, the tooth after its edge between 0
    // and 3, so the order of points in the partition record matters.
    const VUZ::CPlane3f beforePlane((b.data[1] + b.data[2]) * 0.5f, Cross(b.data[2] - b.data[1], kUp).GetNormalised());
    const VUZ::CPlane3f afterPlane((a.data[0] + a.data[3]) * 0.5f, Cross(a.data[0] - a.data[3], kUp).GetNormalised());
    *first = AnchorUnderSurface(*mesh, beforePlane, thickness);
    *second = AnchorUnderSurface(*mesh, afterPlane, thickness);
}

bool CDentalCore::GenerateConnector(IElement* element)
{
    CXception::NullPtrCheckException(element);
    auto* connector = dynamic_cast<Framework::IConnector*>(element);
    CXception::NullPtrCheckException(connector);
    const UnitEnd u1 = ReadUnit(connector->GetFirstUnit());
    const UnitEnd u2 = ReadUnit(connector->GetSecondUnit());
    float baseMax = 0.0f;
    for (const UnitEnd* u : {&u1, &u2})
        if (u->Coping && u->BaseThickness > baseMax)
            baseMax = u->BaseThickness;
    // The larger base thickness serves both ends and a pontic adds nothing: copings with 0.4 and
    // 0.5 give h = 0.65.
    const float h = kMarginClearance + baseMax;

    const CPoint3f c1 = u1.Centre, c2 = u2.Centre;
    const CPoint3f l = (c2 - c1).GetNormalised();
    const CPoint3f m(l.get_x(), l.get_y(), 0.0f);
    // Horizontal and square to the line of centres, so the plane through c1 with this normal is
    // vertical and contains c2 too. That is why both margin searches below can pass c1 as the
    // plane point.
    const CPoint3f o = Cross(l, kUp);

    // Both ends start from the pontic rule; a coping then replaces its own end by the margin point
    // facing the other unit, raised by h.
    CPoint3f v = c1 - CPoint3f(0.0f, 0.0f, kPonticDepth);
    CPoint3f w = c2 - CPoint3f(0.0f, 0.0f, kPonticDepth);
    if (u1.Coping)
        v = FacingMarginPoint(*u1.Coping, c1, o, c1, m, 1.0f) + CPoint3f(0.0f, 0.0f, h);
    if (u2.Coping)
        w = FacingMarginPoint(*u2.Coping, c1, o, c2, m, -1.0f) + CPoint3f(0.0f, 0.0f, h);
    if (u1.Coping && u2.Coping)
        LevelConnectorEnds(u1.Top, u2.Top, h, v, w);

    const CPoint3f axis = (w - v).GetNormalised();
    // The up direction made square to the axis, so that offsets along it stay perpendicular to a
    // sloping cylinder.
    const CPoint3f up = Cross(axis, Cross(kUp, axis)).GetNormalised();
    // v and w lie on the cylinder's lowest line. 3.0 is its diameter, so v3 and w3 lie on the
    // highest line; it must change together with kRadius.
    const CPoint3f v3 = v + up * 3.0f, w3 = w + up * 3.0f;
    const float flat = CPoint3f(axis.get_x(), axis.get_y(), 0.0f).Mag();
    // On a slope the lower and upper edge of an end face differ in horizontal distance from the
    // unit's centre; the nearer edge is used.
    const CPoint3f r1 = std::fabs(ProjectionParameter(v3, c1, m)) < std::fabs(ProjectionParameter(v, c1, m)) ? v3 : v;
    const CPoint3f r2 = std::fabs(ProjectionParameter(w3, c2, m)) < std::fabs(ProjectionParameter(w, c2, m)) ? w3 : w;
    // Slides the end along the centre line until that edge is level with the unit's centre as seen
    // along m. Dividing by flat turns a horizontal distance into a length on the sloping axis: 4
    // at flat 0.8 gives 5.
    CPoint3f e = v + up * kRadius - axis * (ProjectionParameter(r1, c1, m) / flat);
    CPoint3f f = w + up * kRadius - axis * (ProjectionParameter(r2, c2, m) / flat);
    const CPoint3f dir = (f - e).GetNormalised();

    Framework::IFramework* framework = Framework::IFramework::GetFramework();
    CXception::NullPtrCheckException(framework);
    std::unique_ptr<VUZ::CTriangulation> mesh;
    if (!framework->IsFullWaxupCase()) {
        mesh = NewCylinder(e, f);
    } else {
        CPoint3f i, j;
        FindWaxupConnectorAnchors(*connector, kRadius, &i, &j);
        CPoint3f k = (j - i).GetNormalised();
        // The heading stays that of the cylinder between the units; the anchors contribute their
        // slope through z.
        k.set_x(dir.get_x());
        k.set_y(dir.get_y());
        VUZ::CMatrix4 turn;
        VUZ::CQuaternion(dir, k).ConvertToMatrix(&turn);
        // Square to k and pointing downwards, the direction in which the anchors are moved by one
        // radius.
        CPoint3f down = Cross(Cross(kUp, k), k);
        if (VUZ::CVectorOps::Dot(kUp, down) > 0.0)
            down.Negate();
        down.Normalise();
        i += down * kRadius;
        j += down * kRadius;
        const CPoint3f place = (i + j) * 0.5f;
        // The slope of the run times the radius, which is how far a tilted end face leans. A level
        // run gives s = 0 and an overhang of 0.25 at each end; a slope of 0.1 gives 0.15 and 0.55.
        const double s = std::fabs(std::tan(VUZ::CAngle::FromTwoVecs(kUp, down)) * kRadius);
        const float overhang = static_cast<float>(2.0 * s + 0.25);
        const float span = Dovezuze::PointDistance(i - k * overhang, j + k * overhang);
        const float length = Dovezuze::PointDistance(e, f);
        // The cylinder may be shortened here but is not lengthened. Length 10 against span 8 moves
        // each end in by 1, which keeps the middle where it was.
        if (span < length) {
            const float x = (length - span) / 2.0f;
            e += dir * x;
            f -= dir * x;
        }
        mesh = NewCylinder(e, f);
        // The turn acts about the origin, so the mesh is centred there first and moved to its
        // place afterwards; another order would swing it away from the anchors.
        mesh->Modify.Translate(-mesh->Extract.CentreOfMass());
        mesh->Modify.Transform(turn);
        mesh->Modify.Translate(place);
    }
    SetMainMesh(connector, mesh.release());
    return true;
}

} // namespace RuraraZuvoda::Dovezuze
