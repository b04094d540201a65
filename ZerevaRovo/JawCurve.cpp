/*
 * Fits a standard arch of sixteen points to the units of a case and answers, for a tooth number,
 * where that tooth lies on the arch and which way the arch runs there. The fitting constructor
 * takes a centre from each tooth that gives one, pairs it with the arch point of the tooth's
 * number, solves for a matrix between the two lists and moves the arch by its inverse before
 * laying the curve through it. The lookups build on one another: number to index, index to point,
 * point to curve parameter, parameter to direction. CreateJawCurve puts the finished curve into
 * the framework, and CaseJawCurve reads it from there.
 */
#include "ZerevaRovo/JawCurve.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Types/VUZ_Quaternion.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "ZerevaRovo/MetaData.h"
#include "outside/design_element_model/CXception.h"

#include <vector>

namespace RuraraZuvoda::Dovezuze {

using Framework::CXception;
using VUZ::CPoint3f;

namespace {

// Standard arch, millimetres, in arch order: {x, y} for the jaw flag true, then false.
constexpr float kArch[2][CJawCurve::kArchPoints][2] = {
    {{30.116749f, 21.0298f},
     {29.57028f, 11.129475f},
     {28.026783f, 0.893606f},
     {26.239567f, -8.52989f},
     {23.2338f, -14.785142f},
     {19.7406f, -21.934002f},
     {13.810293f, -26.483278f},
     {6.905139f, -29.326578f},
     {-1.137311f, -29.001625f},
     {-8.042466f, -25.345959f},
     {-13.404112f, -20.634207f},
     {-16.166174f, -13.160401f},
     {-17.953386f, -6.25525f},
     {-19.334408f, 2.843296f},
     {-20.594713f, 12.439205f},
     {-20.796679f, 23.233795f}},
    {{27.793814f, 22.35226f},
     {25.03117f, 9.794811f},
     {22.184824f, -1.590611f},
     {19.168856f, -10.881663f},
     {16.072796f, -18.087101f},
     {11.971432f, -24.361454f},
     {6.376909f, -27.458954f},
     {0.669729f, -28.714703f},
     {-4.688113f, -28.630983f},
     {-9.711097f, -26.203217f},
     {-14.817782f, -22.017387f},
     {-19.338467f, -16.073536f},
     {-21.856533f, -9.043549f},
     {-23.768837f, 1.156974f},
     {-24.74992f, 12.739934f},
     {-26.938082f, 25.333624f}},
};

VUZ::CParallelLinkListHeader<VUZ::CPointSet>* const kUnlistedPoints = nullptr;
VUZ::CParallelLinkListHeader<VUZ::CNURBS_Curve>* const kUnlistedCurve = nullptr;

// The centre of a unit tooth in the XY plane; false for a tooth of another kind.
bool UnitCentre(const Framework::ITooth& tooth, CPoint3f* centre)
{
    if (tooth.IsPrepCopingTooth()) {
        Framework::ICoping* coping = tooth.GetCoping();
        CXception::NullPtrCheckException(coping);
        Framework::IMarginLine* margin = coping->GetMarginLine();
        CXception::NullPtrCheckException(margin);
        auto* data = dynamic_cast<ISharedMargin*>(margin->GetMetaData(Framework::eMetaDataType::ePointFlagData));
        CXception::NullPtrCheckException(data);
        const PointArray<CPoint3f> pts = data->GetPoints();
        CXception::NullPtrCheckException(pts.data);
        // The mean below divides by the count, so an empty margin has to stop here.
        CXception::ThrowInvalidSituation(pts.count <= 0);
        CPoint3f sum;
        for (int32_t i = 0; i < pts.count; ++i)
            sum += pts.data[i];
        *centre = sum / static_cast<float>(pts.count);
    } else if (tooth.IsRidgePonticTooth()) {
        Framework::IPontic* pontic = tooth.GetPontic();
        CXception::NullPtrCheckException(pontic);
        VUZ::CTriangulation* mesh = GetMainMesh(pontic);
        CXception::NullPtrCheckException(mesh);
        *centre = mesh->GetCenMass();
    } else {
        return false;
    }
    // The standard arch lies at z = 0, so the height is dropped to compare centres and arch points
    // in one plane.
    centre->set_z(0.0f);
    return true;
}

// The two helper points of a correspondence: above the first point, and beside it across the
// direction from the first to the last.
void AppendHelpers(std::vector<CPoint3f>& pts)
{
    // Points in one plane do not tell a fit which side is up, so both lists get a point off the
    // plane and one to the side. With first (0, 0, 0) and last (10, 0, 0) they are (0, 0, 1) and
    // (0, -1, 0), each at distance 1 from the first point.
    const CPoint3f first = pts.front(), last = pts.back();
    CPoint3f side;
    side.Cross(last - first, CPoint3f::PosZ());
    side.Normalise();
    pts.push_back(first + CPoint3f::PosZ());
    pts.push_back(first + side);
}

CPoint3f MeanOf(const std::vector<CPoint3f>& pts)
{
    // The list must not be empty. The lists passed here hold at least three points: one unit and
    // the two helpers.
    CPoint3f sum;
    for (const CPoint3f& p : pts)
        sum += p;
    return sum / static_cast<float>(pts.size());
}

} // namespace

CJawCurve::CJawCurve(Framework::IDentalFramework* framework, VUZ::CPointSet* points, VUZ::CNURBS_Curve* curve)
    : IJawCurve(framework), m_points(kUnlistedPoints), m_curve(kUnlistedCurve)
{
    CXception::NullPtrCheckException(points);
    CXception::NullPtrCheckException(curve);
    m_points.Copy(*points);
    m_curve.Copy(*curve);
}

CJawCurve::CJawCurve(Framework::IDentalFramework* framework)
    : IJawCurve(framework), m_points(kUnlistedPoints), m_curve(kUnlistedCurve)
{
    CXception::ThrowInvalidSituation(!framework);
    const bool jaw = framework->GetJawFlag();
    m_points.CheckSpace(1, kArchPoints, VUZ::PTS_DATA_PTS);
    for (int i = 0; i < kArchPoints; ++i)
        m_points.set_Pts(i, StandardArchPoint(jaw, i));

    // Only a tooth that gives a centre gives a number: centres and arch points pair one to one.
    std::vector<CPoint3f> centres, targets;
    for (Framework::ITooth* t = framework->GetFirstTooth(); t; t = t->GetNextTooth(true)) {
        CPoint3f c;
        if (!UnitCentre(*t, &c))
            continue;
        centres.push_back(c);
        // A number outside the valid range throws here and ends the construction; a tooth that
        // gave no centre has been skipped before its number is looked at.
        targets.push_back(StandardArchPoint(jaw, ArchIndex(t->GetToothNum())));
    }
    // Has to come before front() and back(), which need at least one element.
    CXception::ThrowInvalidSituation(centres.empty());
    // Taken before the helpers are appended, since afterwards back() would be the side helper and
    // not the last unit.
    const CPoint3f firstCentre = centres.front(), lastCentre = centres.back();
    const CPoint3f firstTarget = targets.front(), lastTarget = targets.back();
    AppendHelpers(centres);
    AppendHelpers(targets);

    const int n = static_cast<int>(centres.size());
    VUZ::CPointSet work(kUnlistedPoints);
    work.CheckSpace(1, n, VUZ::PTS_DATA_PTS | VUZ::PTS_DATA_CPT);
    // Row i holds a unit centre as the point and its arch point as the counterpart. It is the arch
    // that moves to the units, hence the inversion further down.
    for (int i = 0; i < n; ++i) {
        work.set_Pts(i, centres[static_cast<std::size_t>(i)]);
        work.set_CPt(i, targets[static_cast<std::size_t>(i)]);
    }
    VUZ::CMatrix4 fit;
    work.Analyse.ComputeTransformationMatrix(&fit, 1e9);
    if (fit == VUZ::CMatrix4()) {
        // No fit: centre on the targets, turn the units' run onto the arch's, move to the units.
        const CPoint3f towards = MeanOf(targets), from = MeanOf(centres);
        VUZ::CMatrix4 toOrigin, rotation, back;
        toOrigin.Translate(-towards.get_x(), -towards.get_y(), -towards.get_z());
        VUZ::CQuaternion((lastCentre - firstCentre).GetNormalised(), (lastTarget - firstTarget).GetNormalised())
            .ConvertToMatrix(&rotation);
        back.Translate(from.get_x(), from.get_y(), from.get_z());
        fit = toOrigin * rotation * back;
    }
    fit.Invert();
    m_points.Transform(fit);
    // The curve is laid through the points after they have moved; done earlier, it would stay
    // behind at the standard position.
    m_curve.Create.InterpolateScan(*m_points.GetHead(), 3, 0);
}

CJawCurve::~CJawCurve() = default;

// The index is not checked and must be 0 to 15, as ArchIndex gives it. For false and index 0 the
// result is (27.793814, 22.35226, 0).
CPoint3f CJawCurve::StandardArchPoint(bool jawFlag, int index)
{
    const float* p = kArch[jawFlag ? 0 : 1][index];
    return CPoint3f(p[0], p[1], 0.0f);
}

// Both halves of the numbering share the indices: 1 and 17 give 0, 16 and 32 give 15. The jaw is
// therefore chosen by the flag, not by the number.
int CJawCurve::ArchIndex(int32_t toothNumber)
{
    if (!Framework::ITooth::IsValidToothNum(toothNumber))
        throw CXception(Framework::eXception::eInvalidToothNumber);
    return (toothNumber - 1) % kArchPoints;
}

CPoint3f CJawCurve::GetArchPoint(int32_t toothNumber) const
{
    const int i = ArchIndex(toothNumber);
    // A point set copied in from a caller may hold fewer than sixteen points; with ten of them,
    // tooth 13 (index 12) throws instead of reading past the end.
    CXception::ThrowInvalidSituation(m_points.GetNumPts() <= i);
    return m_points.get_Pts(i);
}

// Searches the curve for the place nearest to the arch point, so it also works for a given curve
// that does not pass exactly through the given points.
float CJawCurve::GetArchParameter(int32_t toothNumber) const
{
    return m_curve.Analyse.ComputeClosestUToPoint(GetArchPoint(toothNumber));
}

// The direction follows the rising curve parameter, which on a curve built from the standard arch
// leads from index 0 towards index 15.
CPoint3f CJawCurve::GetArchDirection(int32_t toothNumber) const
{
    // The library's tangent is the plain derivative.
    return m_curve.Analyse.ComputeTangent(GetArchParameter(toothNumber)).GetNormalised();
}

bool CreateJawCurve(Framework::IDentalFramework* framework)
{
    // CaseJawCurve passes the result of a cast, which is null for a framework that is not a dental
    // one; this check turns that into an exception.
    CXception::NullPtrCheckException(framework);
    if (framework->GetJawCurve())
        throw CXception(Framework::eXception::eInvalidOperation);
    // When the constructor throws, new gives the memory back and the framework is left without a
    // curve, so a later call can try again.
    framework->SetJawCurve(new CJawCurve(framework));
    return true;
}

const CJawCurve& CaseJawCurve(bool make)
{
    Framework::IFramework* framework = Framework::IFramework::GetFramework();
    CXception::NullPtrCheckException(framework);
    if (make && !framework->GetJawCurve())
        CreateJawCurve(dynamic_cast<Framework::IDentalFramework*>(framework));
    // A jaw curve of another class fails the cast and then the null check. The reference returned
    // is good only while the framework keeps this curve.
    const auto* curve = dynamic_cast<const CJawCurve*>(framework->GetJawCurve());
    CXception::NullPtrCheckException(curve);
    return *curve;
}

} // namespace RuraraZuvoda::Dovezuze
