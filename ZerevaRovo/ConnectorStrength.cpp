/*
 * Measures the framework's connectors and writes a strength value to each.
 * ComputeConnectorStrength walks the teeth and measures connectors until it reaches a coping tooth
 * or the end, then rates that run, since a span's rating needs its total length. MeasureConnector
 * leaves its results in the strength record on the connector, and RateSingle and RateSpan read
 * them back from there, so measuring has to come first. The stored points are flattened to z = 0,
 * which makes the lengths horizontal.
 */
#include "ZerevaRovo/ConnectorStrength.h"

#include "DUD_UravadADA/GeneralTools.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "ZerevaRovo/DentalCore.h"
#include "ZerevaRovo/MetaData.h"
#include "outside/design_element_model/CXception.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace RuraraZuvoda::Dovezuze {

using Framework::CXception;
using Framework::eElementType;
using VUZ::CPoint3f;

namespace {

constexpr double kLightLoad = 250.0;
constexpr double kHeavyLoad = 1000.0;
constexpr double kDivisor = 900.0;
constexpr float kThinValue = 10.0f;
const CPoint3f kUp(0.0f, 0.0f, 1.0f);

// Point slots of the measurements.
enum { kFirstAnchor, kFirstFacing, kSecondFacing, kSecondAnchor };
// Value slots.
enum { kLength, kSecondMoment, kFirstHalfDepth, kSecondHalfDepth };

CPoint3f Flat(CPoint3f p)
{
    p.set_z(0.0f);
    return p;
}

bool IsRidgePonticKind(eElementType kind)
{
    return kind == eElementType::ePonticOnRidge || kind == eElementType::eWaxPonticOnRidge ||
           kind == eElementType::eAnatomicalPonticOnRidge;
}

// The tooth's kind decides which unit is asked for, and a tooth without that unit is refused. The
// casts give both branches one pointer type.
Framework::IElement* UnitOf(const Framework::ITooth& tooth)
{
    Framework::IElement* unit = tooth.IsPrepCopingTooth() ? static_cast<Framework::IElement*>(tooth.GetCoping())
                                                          : static_cast<Framework::IElement*>(tooth.GetPontic());
    CXception::NullPtrCheckException(unit);
    return unit;
}

// A unit holds the connector towards the next tooth, so walking the teeth forwards visits the
// connectors in order. A missing one is refused.
Framework::IConnector* ConnectorAfter(const Framework::IElement& unit)
{
    Framework::IConnector* connector = nullptr;
    if (auto* coping = dynamic_cast<const Framework::ICoping*>(&unit))
        connector = coping->GetConnector();
    else if (auto* pontic = dynamic_cast<const Framework::IPontic*>(&unit))
        connector = pontic->GetConnector();
    CXception::NullPtrCheckException(connector);
    return connector;
}

const VUZ::CTriangulation& MeshOf(const Framework::IElement& element)
{
    const VUZ::CTriangulation* mesh = GetMainMesh(&element);
    CXception::NullPtrCheckException(mesh);
    return *mesh;
}

// Creates the record on first use and attaches it to the connector; later calls find the same one.
// This is how the measured values reach the rating functions, and measuring again overwrites them.
CConStrengthMetaData& StrengthDataOf(Framework::IConnector& connector)
{
    auto* data = dynamic_cast<CConStrengthMetaData*>(connector.GetMetaData(Framework::eMetaDataType::eConStrengthData));
    if (!data) {
        data = new CConStrengthMetaData();
        connector.AttachMetaData(data);
    }
    return *data;
}

double LoadOf(const Framework::IFramework& framework, const Framework::ITooth* tooth)
{
    return framework.IsHighLoadTooth(tooth) ? kLightLoad : kHeavyLoad;
}

// Measures the connector between the units of current and next into its strength data; answers
// the length.
double MeasureConnector(Framework::IConnector& connector, const Framework::IElement& a, const Framework::IElement& b,
                        bool fromCoping)
{
    const CPoint3f centreA = MeshOf(a).Extract.CentreOfMass();
    const CPoint3f centreB = MeshOf(b).Extract.CentreOfMass();
    CPoint3f p1(0.0f, 0.0f, 0.0f), p2(0.0f, 0.0f, 0.0f);
    FindFacingPoint(a, centreB, &p1);
    FindFacingPoint(b, centreA, &p2);
    CConStrengthMetaData& data = StrengthDataOf(connector);
    data.Points[kFirstFacing] = Flat(p1);
    data.Points[kSecondFacing] = Flat(p2);
    // From a coping the anchors are the facing points themselves, so the distance from facing
    // point to anchor is 0 in RateSpan. From a pontic they are the two mesh centres.
    data.Points[kFirstAnchor] = Flat(fromCoping ? p1 : centreA);
    data.Points[kSecondAnchor] = Flat(fromCoping ? p2 : centreB);
    data.Values[kLength] = Dovezuze::PointDistance(data.Points[kFirstAnchor], data.Points[kSecondAnchor]);

    const VUZ::CTriangulation& mesh = MeshOf(connector);
    // The normal is horizontal, so the section stands upright across the line between the units,
    // through the middle of the connector's mesh.
    const VUZ::CPlane3f section(mesh.Extract.CentreOfMass(), Flat(centreB - centreA));
    RuraraZuvoda::CGeneralTools tools;
    tools.ComputeSecondMomentOfArea(mesh, section, kUp, &data.Values[kSecondMoment], &data.Values[kFirstHalfDepth],
                                    &data.Values[kSecondHalfDepth], nullptr);
    return data.Values[kLength];
}

// The thickness test overrides the computed value, whatever the beam formula gave.
float Rated(const Framework::IConnector& connector, double value)
{
    return HasMinimumConnectorDiameter(connector) ? static_cast<float>(value) : kThinValue;
}

// Rates a run of one connector. Between teeth that are not ridge pontics no bending is computed
// and just the thickness counts. Beside a ridge pontic the connector is treated as a beam fixed at
// one end, with moment load x length: half depth 1.5, second moment 4, load 250 and length 6 give
// 1.5 / 4 x 250 / 900 x 6 = 0.625.
void RateSingle(const Framework::IFramework& framework, Framework::IConnector& k)
{
    const Framework::ITooth* before = k.GetLowerTooth();
    const Framework::ITooth* after = k.GetUpperTooth();
    const bool beforeRidge = before && before->IsRidgePonticTooth();
    const bool afterRidge = after && after->IsRidgePonticTooth();
    if (!beforeRidge && !afterRidge) {
        k.SetStrength(HasMinimumConnectorDiameter(k) ? 0.0f : kThinValue);
        return;
    }
    // With ridge pontics on both sides, the tooth before supplies the load.
    const double load = LoadOf(framework, beforeRidge ? before : after);
    const CConStrengthMetaData& m = StrengthDataOf(k);
    k.SetStrength(
        Rated(k, m.Values[kSecondHalfDepth] / m.Values[kSecondMoment] * (load / kDivisor) * m.Values[kLength]));
}

void RateSpan(const Framework::IFramework& framework, const std::vector<Framework::IConnector*>& connectors,
              const std::vector<Framework::IPontic*>& pontics, double span)
{
    // Distance from the start of the span to the current connector's first anchor. Lengths 6, 8, 6
    // give offsets 0, 6, 14.
    double offset = 0.0;
    for (Framework::IConnector* k : connectors) {
        const CConStrengthMetaData& m = StrengthDataOf(*k);
        const double length = m.Values[kLength];
        // The stress is tested at the connector's two facing points, a and b, measured from the
        // start of the span.
        const double a = offset + Dovezuze::PointDistance(m.Points[kFirstFacing], m.Points[kFirstAnchor]);
        const double b = offset + length - Dovezuze::PointDistance(m.Points[kSecondFacing], m.Points[kSecondAnchor]);
        double worst = 0.0, position = 0.0;
        for (std::size_t j = 0; j < pontics.size(); ++j) {
            // Pontic j stands at the far end of connector j, because just the last tooth of a run
            // can be a coping; the shared index depends on that. Lengths 6, 8, 6 put the loads at
            // 6 and 14.
            position += StrengthDataOf(*connectors[j]).Values[kLength];
            const double load = LoadOf(framework, pontics[j]->GetTooth());
            const double c1 = m.Values[kFirstHalfDepth], c2 = m.Values[kSecondHalfDepth];
            const double inertia = m.Values[kSecondMoment];
            // Loads act one at a time: the largest single result is kept and they are not added
            // up.
            worst = std::max(worst, ComputeSpanStress(span, a, c1, c2, load, position, inertia));
            worst = std::max(worst, ComputeSpanStress(span, b, c1, c2, load, position, inertia));
        }
        k->SetStrength(Rated(*k, worst));
        offset += length;
    }
}

} // namespace

double ComputeSpanStress(double L, double x, double c1, double c2, double P, double a, double I)
{
    const double beyond = VUZ::CMisc::StepFunction(x - a);
    const double v = (L - a) * x / L - beyond;
    const double t = (L - a) * (L - a) * ((L + 2.0 * a) * x / (L * L * L) - a / (L * L)) - beyond;
    const double w = std::fabs(t) < v ? v : std::fabs(t);
    const double c = (w == v || t > 0.0) ? c2 : c1;
    return w * (c * P / (I * kDivisor));
}

bool FindFacingPoint(const Framework::IElement& unit, const CPoint3f& target, CPoint3f* out)
{
    CXception::NullPtrCheckException(out);
    const VUZ::CTriangulation& mesh = MeshOf(unit);
    const CPoint3f centre = mesh.Extract.CentreOfMass();
    CPoint3f d = target - centre;
    // Horizontal and square to the line to the target, so a plane with this normal is upright and
    // contains that line.
    CPoint3f n = VUZ::CVectorOps::Cross(d, kUp).GetNormalised();

    VUZ::CPointSet outline(VUZ::kFreeEntity);
    if (IsRidgePonticKind(unit.GetElementType())) {
        mesh.Extract.OrderedCrossSection(VUZ::CPlane3f(target, n), &outline, true);
        // The outline already lies in the upright plane, so it has to be crossed by another one.
        // This normal points mainly upwards, and its plane runs through the centre along the line
        // to the target. It needs d with its height, hence the flattening comes later.
        n = VUZ::CVectorOps::Cross(n, d);
    } else {
        // A coping's own margin line goes first; without one, the tooth's margin line is used.
        const auto* coping = dynamic_cast<const Framework::ICoping*>(&unit);
        Framework::IMarginLine* margin = coping ? coping->GetMarginLine() : nullptr;
        if (!margin && unit.GetTooth())
            margin = unit.GetTooth()->GetMarginLine();
        GetMarginPoints(margin, &outline);
    }
    d = Flat(d).GetNormalised();
    const VUZ::CPointSet_Section* first = outline.GetHead();
    if (!first)
        return false;
    const int32_t count = first->GetNumPts();
    // The index wraps round, so the closing segment from the last point to the first is tested as
    // well. The projection test rejects crossings on the side away from the target.
    for (int32_t j = 0; j < count; ++j) {
        CPoint3f q;
        if (VUZ::CIntersect::LineSegToPlane(first->get_Pts(j), first->get_Pts((j + 1) % count), centre, n, &q) != 0 &&
            ProjectionParameter(q, centre, d) > 0.0f) {
            *out = q;
            return true;
        }
    }
    return false;
}

bool HasMinimumConnectorDiameter(const Framework::IElement& connector)
{
    const VUZ::CTriangulation& mesh = MeshOf(connector);
    const int32_t n = mesh.GetNumPts();
    CXception::ThrowInvalidSituation(n < 2);
    // Takes the first and last mesh points as lying at opposite ends, so their difference gives
    // the axis. A connector mesh with another point order would be cut at a wrong angle.
    const CPoint3f axis = mesh.get_Pts()[n - 1] - mesh.get_Pts()[0];
    VUZ::CPointSet cut(VUZ::kFreeEntity);
    mesh.Extract.OrderedCrossSection(VUZ::CPlane3f(mesh.Extract.CentreOfMass(), axis), &cut, true);
    const VUZ::CPointSet_Section* first = cut.GetHead();
    if (!first)
        return false;
    const CPoint3f centre = cut.Extract.CentreOfMass();
    // The smallest distance from the section's centre to its points counts as the radius. The test
    // is strict: radius 1.5 gives 3 and passes, exactly 2 across does not.
    double r = 1e9;
    for (int32_t i = 0; i < first->GetNumPts(); ++i)
        r = std::min(r, static_cast<double>(Dovezuze::PointDistance(first->get_Pts(i), centre)));
    return 2.0 * r > 2.0;
}

bool CDentalCore::ComputeConnectorStrength()
{
    Framework::IFramework* framework = Framework::IFramework::GetFramework();
    CXception::NullPtrCheckException(framework);
    // Readiness is checked before the walk, so a refused framework has no connector changed.
    if (!framework->AreUnitsReady() || !framework->AreConnectorsReady() || !framework->IsStrengthAnalysisReady())
        throw CXception(Framework::eXception::eInvalidFramework);
    Framework::ITooth* current = framework->GetFirstTooth();
    Framework::ITooth* next = current ? current->GetNextTooth(true) : nullptr;
    // The tooth that closes one run opens the next. Coping, pontic, pontic, coping, coping gives a
    // run of three connectors with two pontics, then a run of one. With fewer than two teeth
    // nothing is rated and the answer is still true.
    while (next) {
        std::vector<Framework::IConnector*> connectors;
        std::vector<Framework::IPontic*> pontics;
        double span = 0.0;
        do {
            Framework::IElement* a = UnitOf(*current);
            Framework::IConnector* connector = ConnectorAfter(*a);
            connectors.push_back(connector);
            Framework::IElement* b = UnitOf(*next);
            if (!next->IsPrepCopingTooth())
                pontics.push_back(next->GetPontic());
            span += MeasureConnector(*connector, *a, *b, current->IsPrepCopingTooth());
            current = next;
            next = current->GetNextTooth(true);
        } while (!current->IsPrepCopingTooth() && next);
        if (connectors.size() == 1)
            RateSingle(*framework, *connectors.front());
        else
            RateSpan(*framework, connectors, pontics, span);
    }
    return true;
}

} // namespace RuraraZuvoda::Dovezuze
