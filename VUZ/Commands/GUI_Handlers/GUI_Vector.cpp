#include "VUZ/Commands/GUI_Handlers/GUI_Vector.h"

#include <cmath>

#include "VUZ/Commands/GUI_Handlers/FailedStep.h"
#include "VUZ/Commands/GUI_Handlers/HandlerFrame.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Commands/VUZ_SelectionList.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_InFrame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_Input.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace VUZ {

GUI_Vector::~GUI_Vector() = default;

namespace {

// Where this file's handlers say they are.
constexpr CFrameSite kSite{"Commands/GUI_Handlers/GUI_Vector", VUZ_SOURCE_STAMP};

constexpr int kAny = CSelectionList::kNoUpperBound;
constexpr const char* kCountWarning = "Number of vectors must be 1 or greater";

// Each verified vector of one "1 or more" request; ask() runs once after the verification and its
// answer goes to every apply(vector, answer).
template <class Ask, class Apply>
void EachVector(const char* description, const char* request, Ask ask, Apply apply)
{
    CSelectionList sel(description);
    sel.SetMultipleEntityRequest(CSelectionList::Vector, request, 1, kAny);
    if (!sel.VerifyRequestedEntities())
        return;
    const auto answer = ask();
    for (int i = 0; i < sel.GetVecListCount(); ++i)
        apply(*sel.Vecs(i), answer);
}

template <class Apply>
void EachVector(const char* description, const char* request, Apply apply)
{
    EachVector(
        description, request, [] { return 0; }, [&](CVector& v, int) { apply(v); });
}

// The two vectors of an "exactly 2" request, verified, or none.
template <class Apply>
void TwoVectors(const char* description, const char* request, Apply apply)
{
    CSelectionList sel(description);
    sel.SetMultipleEntityRequest(CSelectionList::Vector, request, 2);
    if (!sel.VerifyRequestedEntities())
        return;
    apply(*sel.Vecs(0), *sel.Vecs(1));
}

// The first `wanted` points over the verified point sets, their sections and points in order, and
// the count of all of them.
int WalkPoints(const CSelectionList& sel, CPoint3f* first, int wanted)
{
    int count = 0;
    for (int s = 0; s < sel.GetPtsListCount(); ++s) {
        const CPointSet& set = *sel.Pts(s);
        for (int g = 0; g < set.GetNumPts(); ++g, ++count)
            if (count < wanted)
                first[count] = set.get_Pts(g);
    }
    return count;
}

// Exactly n points over the verified point sets, or the warning and nothing made.
template <int n, class Make>
void FromPoints(const char* description, const char* request, const char* warning, Make make)
{
    CSelectionList sel(description);
    sel.SetMultipleEntityRequest(CSelectionList::PointSet, request, 1, kAny);
    if (!sel.VerifyRequestedEntities())
        return;
    CPoint3f p[n];
    if (WalkPoints(sel, p, n) != n)
        return FailStep(warning);
    make(p);
}

CPoint3f AskPoint(const char* heading)
{
    Output.ShowText("%s", heading);
    const float x = Input.GetFloat("Please enter the X coordinate");
    const float y = Input.GetFloat("Please enter the Y coordinate");
    const float z = Input.GetFloat("Please enter the Z coordinate");
    return CPoint3f(x, y, z);
}

// A new model vector with the data as given (no normalising).
void NewVector(const CPoint3d& origin, const CPoint3d& direction, double magnitude)
{
    ModelEntity<CVector> result;
    result->m_Origin = origin;
    result->m_Direction = direction;
    result->m_dMagnitude = magnitude;
}

// A new model point set of the one point, drawn at size 3.
void NewPointSet(CPoint3f point)
{
    ModelEntity<CPointSet> result;
    result->Modify.AddPoint(point, false);
    result->SetRenderSize(3.0f);
}

CPlane3f PlaneOf(const CVector& v) { return CPlane3f(CPoint3f(v.GetOrigin()), CPoint3f(v.GetDirection())); }

// Destroys every verified vector (the selection list holds them until then).
void DestroyVectors(CSelectionList& sel)
{
    for (int i = 0; i < sel.GetVecListCount(); ++i)
        sel.DestroyVerified(CSelectionList::Vector, i);
}

} // namespace

void GUI_Vector::CreateFromInputStartEnd()
{
    InHandlerFrame<"VUZ::GUI_Vector::CreateFromInputStartEnd">(kSite, [&] {
        const CPoint3f start = AskPoint("Enter the details of vector start");
        const CPoint3f end = AskPoint("Enter the details of vector end");
        ModelEntity<CVector> result;
        result->SetVector(start, end);
    });
}

void GUI_Vector::CreateFromInputOriginDir()
{
    InHandlerFrame<"VUZ::GUI_Vector::CreateFromInputOriginDir">(kSite, [&] {
        const CPoint3f origin = AskPoint("Enter the details of vector origin");
        Output.ShowText("%s", "Enter the details of vector direction");
        const float i = Input.GetFloat("Please enter the I component");
        const float j = Input.GetFloat("Please enter the J component");
        const float k = Input.GetFloat("Please enter the K component");
        ModelEntity<CVector> result;
        result->SetVector(origin, CPoint3f(origin.x + i, origin.y + j, origin.z + k));
    });
}

void GUI_Vector::CreateFromTwoPts()
{
    InHandlerFrame<"VUZ::GUI_Vector::CreateFromTwoPts">(kSite, [&] {
        FromPoints<2>("This command will create a vector from 2 points.", "The 2 points to use to create the vector.",
                      "This routine requires two points", [](const CPoint3f* p) {
                          ModelEntity<CVector> result{CPoint3d(p[0]), CPoint3d(p[1])};
                      });
    });
}

void GUI_Vector::CreateFromThreePts()
{
    InHandlerFrame<"VUZ::GUI_Vector::CreateFromThreePts">(kSite, [&] {
        FromPoints<3>("This command will create a vector from 3 points.", "The 3 points to use to create the vector.",
                      "This routine requires three points", [](const CPoint3f* p) {
                          CPoint3d e1 = CPoint3d(p[1]) - CPoint3d(p[0]);
                          CPoint3d e2 = CPoint3d(p[1]) - CPoint3d(p[2]);
                          const double magnitude = (e1.Mag() + e2.Mag()) * 0.5;
                          e1.Normalise();
                          e2.Normalise();
                          // Not normalised again: its length is the sine of the angle between the edges.
                          CPoint3d direction;
                          direction.Cross(e1, e2);
                          NewVector((CPoint3d(p[0]) + CPoint3d(p[1]) + CPoint3d(p[2])) / 3.0, direction, magnitude);
                      });
    });
}

void GUI_Vector::CrossProduct()
{
    InHandlerFrame<"VUZ::GUI_Vector::CrossProduct">(kSite, [&] {
        TwoVectors("This command will compute the cross product of the vectors.",
                   "The two vectors to find the cross product of.", [](const CVector& a, const CVector& b) {
                       CPoint3d direction;
                       direction.Cross(a.GetDirection(), b.GetDirection());
                       direction.Normalise();
                       NewVector((a.GetOrigin() + b.GetOrigin()) / 2.0, direction,
                                 (a.GetMagnitude() + b.GetMagnitude()) * 0.5);
                   });
    });
}

void GUI_Vector::CreateFromTwoVectors_Sum()
{
    InHandlerFrame<"VUZ::GUI_Vector::CreateFromTwoVectors_Sum">(kSite, [&] {
        TwoVectors("This command will create a vector from the sum of two other vectors.", "The 2 vectors to sum.",
                   [](const CVector& a, const CVector& b) {
                       // In single precision, as the vectors are drawn.
                       const CPoint3f sa(a.GetOrigin()), sb(b.GetOrigin());
                       const CPoint3f ea = sa + CPoint3f(a.GetDirection()) * static_cast<float>(a.GetMagnitude());
                       const CPoint3f eb = sb + CPoint3f(b.GetDirection()) * static_cast<float>(b.GetMagnitude());
                       const CPoint3f sum = (ea - sa) + (eb - sb);
                       ModelEntity<CVector> result;
                       result->m_Origin = CPoint3d(sa);
                       result->m_Direction = CPoint3d(sum);
                       result->m_dMagnitude = sum.Mag();
                       result->m_Direction.Normalise();
                       result->Annotate(a.IsAnnotated());
                       result->SetViewScale(a.GetViewScale());
                   });
    });
}

void GUI_Vector::CreateFromTwoVectors_Origin()
{
    InHandlerFrame<"VUZ::GUI_Vector::CreateFromTwoVectors_Origin">(kSite, [&] {
        TwoVectors("This command will create a vector from the sum of two other vectors, located at the "
                   "origin.",
                   "The 2 vectors to sum.", [](const CVector& a, const CVector& b) {
                       const CPoint3d d = b.GetOrigin() - a.GetOrigin();
                       NewVector(a.GetOrigin(), d.GetNormalised(), d.Mag());
                   });
    });
}

void GUI_Vector::CreateFromTwoVectors_Plane()
{
    InHandlerFrame<"VUZ::GUI_Vector::CreateFromTwoVectors_Plane">(kSite, [&] {
        TwoVectors("This command will create a vector from two other vectors, using the intersection as "
                   "planes.",
                   "The 2 vectors to use.", [](const CVector& a, const CVector& b) {
                       CPoint3f point, direction;
                       if (!CIntersect::PlaneToPlane(PlaneOf(a), PlaneOf(b), &point, &direction))
                           return FailStep("Undetermined intersection between vector planes - planes may be "
                                           "parallel");
                       ModelEntity<CVector> result(point, direction, 1.0f);
                   });
    });
}

void GUI_Vector::CreateFromInterpolationBetweenVectors()
{
    InHandlerFrame<"VUZ::GUI_Vector::CreateFromInterpolationBetweenVectors">(kSite, [&] {
        TwoVectors("This command will create a number of vectors from two other vectors, by interpolating "
                   "between them.",
                   "The 2 vectors to use.", [](const CVector& a, const CVector& b) {
                       const int count = Input.GetInt("Enter the number of vectors required between the two "
                                                      "selected vectors");
                       if (count < 1)
                           return FailStep(kCountWarning);
                       CZPK_ObjectList<CVector> made;
                       CVector_Create::FromInterpolationBetweenVectors(a, b, count, &made);
                       made.Clear();
                   });
    });
}

void GUI_Vector::CreateRadialVectorsFromVector()
{
    InHandlerFrame<"VUZ::GUI_Vector::CreateRadialVectorsFromVector">(kSite, [&] {
        CZPK_ObjectList<CVector> made;
        EachVector(
            "This command will create a radial vector(s) from the selected vector.",
            "Which radial array vector(s) to be created.",
            [] { return Input.GetInt("Please enter the number of vectors"); },
            [&](CVector& v, int count) { v.Create.RadialVectors(count, &made, 360); });
        made.Clear();
    });
}

void GUI_Vector::DotProduct()
{
    InHandlerFrame<"VUZ::GUI_Vector::DotProduct">(kSite, [&] {
        TwoVectors("This command will compute the dot product of the vectors.",
                   "The two vectors to find the dot product of.", [](const CVector& a, const CVector& b) {
                       const float dot = static_cast<float>(CVectorOps::Dot(a.GetDirection(), b.GetDirection()));
                       const float angle = static_cast<float>(CAngle::FromTwoVecs(a.GetDirection(), b.GetDirection()));
                       const double toDegrees = 180.0 / (4.0 * std::atan(1.0));
                       Output.ShowText("Angular results:");
                       Output.ShowText("   Angle (radians) = %lf", static_cast<double>(angle));
                       Output.ShowText("   Angle (degrees) = %lf", angle * toDegrees);
                       Output.ShowText("   Dot product     = %lf", static_cast<double>(dot));
                   });
    });
}

void GUI_Vector::FlipDir()
{
    InHandlerFrame<"VUZ::GUI_Vector::FlipDir">(kSite, [&] {
        EachVector("This command will switch the direction of the vector.",
                   "The vector(s) to have their directions switched.", [](CVector& v) { v.Modify.FlipDir(); });
    });
}

void GUI_Vector::Reverse()
{
    InHandlerFrame<"VUZ::GUI_Vector::Reverse">(kSite, [&] {
        EachVector("This command will reverse the vector.", "The vector(s) to be reversed.",
                   [](CVector& v) { v.Modify.Reverse(); });
    });
}

void GUI_Vector::TranslateToPoint()
{
    InHandlerFrame<"VUZ::GUI_Vector::TranslateToPoint">(kSite, [&] {
        CSelectionList sel("This command will translate the vectors by the location of the point from the origin.");
        sel.SetMultipleEntityRequest(CSelectionList::Vector, "The vector(s) to be translated.", 1, kAny);
        sel.SetMultipleEntityRequest(CSelectionList::PointSet, "The point to translate to.", 1);
        if (!sel.VerifyRequestedEntities())
            return;
        CPoint3f point;
        if (WalkPoints(sel, &point, 1) != 1)
            return FailStep("This routine requires one point only");
        for (int i = 0; i < sel.GetVecListCount(); ++i)
            sel.Vecs(i)->m_Origin = CPoint3d(point);
    });
}

void GUI_Vector::SetMagnitude()
{
    InHandlerFrame<"VUZ::GUI_Vector::SetMagnitude">(kSite, [&] {
        EachVector(
            "This command will set the magnitude of the vector to the user defined value.",
            "The vector(s) to have the magnitude set.",
            [] { return Input.GetFloat("Please enter the required magnitude"); },
            [](CVector& v, float magnitude) { v.m_dMagnitude = magnitude; });
    });
}

void GUI_Vector::ScaleMagnitude()
{
    InHandlerFrame<"VUZ::GUI_Vector::ScaleMagnitude">(kSite, [&] {
        EachVector(
            "This command will scale the magnitude of the vector by the user defined value.",
            "The vector(s) to have the magnitude scaled.",
            [] { return Input.GetFloat("Please enter the required scaling factor"); },
            [](CVector& v, float factor) { v.m_dMagnitude *= factor; });
    });
}

void GUI_Vector::HalfMagnitude()
{
    InHandlerFrame<"VUZ::GUI_Vector::HalfMagnitude">(kSite, [&] {
        EachVector("This command will half the magnitude of the vector.", "The vector(s) to have the magnitude halved.",
                   [](CVector& v) { v.Modify.HalfMagnitude(); });
    });
}

void GUI_Vector::DoubleMagnitude()
{
    InHandlerFrame<"VUZ::GUI_Vector::DoubleMagnitude">(kSite, [&] {
        EachVector("This command will double the magnitude of the vector.",
                   "The vector(s) to have the magnitude doubled.", [](CVector& v) { v.Modify.DoubleMagnitude(); });
    });
}

void GUI_Vector::Normalise()
{
    InHandlerFrame<"VUZ::GUI_Vector::Normalise">(kSite, [&] {
        EachVector("This command will normalise the vector.", "The vector(s) to be normalised.",
                   [](CVector& v) { v.Modify.Normalise(); });
    });
}

void GUI_Vector::ProjectToPlaneXY()
{
    InHandlerFrame<"VUZ::GUI_Vector::ProjectToPlaneXY">(kSite, [&] {
        EachVector("This command will project selected vectors to XY plane.", "Vectors to be projected.",
                   [](CVector& v) { v.Modify.ProjectToPlaneXY(); });
    });
}

void GUI_Vector::ProjectToPlaneYZ()
{
    InHandlerFrame<"VUZ::GUI_Vector::ProjectToPlaneYZ">(kSite, [&] {
        EachVector("This command will project selected vectors to YZ plane.", "Vectors to be projected.",
                   [](CVector& v) { v.Modify.ProjectToPlaneYZ(); });
    });
}

void GUI_Vector::ProjectToPlaneZX()
{
    InHandlerFrame<"VUZ::GUI_Vector::ProjectToPlaneZX">(kSite, [&] {
        EachVector("This command will project selected vectors to ZX plane.", "Vectors to be projected.",
                   [](CVector& v) { v.Modify.ProjectToPlaneZX(); });
    });
}

// Both requests are of one kind, checked together: exactly two vectors pass, and the last one of
// the verified list is the plane.
void GUI_Vector::ProjectToPlane()
{
    InHandlerFrame<"VUZ::GUI_Vector::ProjectToPlane">(kSite, [&] {
        CSelectionList sel("This command will project the selected vector onto the plane of another vector.");
        sel.SetMultipleEntityRequest(CSelectionList::Vector, "Vectors to be projected.", 1, kAny);
        sel.SetMultipleEntityRequest(CSelectionList::Vector, "Plane.", 1);
        if (!sel.VerifyRequestedEntities())
            return;
        const int last = sel.GetVecListCount() - 1;
        const CPlane3f plane = PlaneOf(*sel.Vecs(last));
        for (int i = 0; i < last; ++i)
            sel.Vecs(i)->Modify.ProjectToPlane(plane);
    });
}

void GUI_Vector::ExtractStartPt()
{
    InHandlerFrame<"VUZ::GUI_Vector::ExtractStartPt">(kSite, [&] {
        EachVector("This command will create a pointset containing the stating point of the vector(s).",
                   "The vector(s) to extract the start points from.",
                   [](CVector& v) { NewPointSet(CPoint3f(v.GetOrigin())); });
    });
}

void GUI_Vector::ExtractMidPt()
{
    InHandlerFrame<"VUZ::GUI_Vector::ExtractMidPt">(kSite, [&] {
        EachVector("This command will create a pointset containing the mid point of the "
                   "vector(s).",
                   "The vector(s) to extract the mid points from.", [](CVector& v) {
                       NewPointSet(CPoint3f(v.GetOrigin() + v.GetDirection() * (v.GetMagnitude() * 0.5)));
                   });
    });
}

void GUI_Vector::ExtractEndPt()
{
    InHandlerFrame<"VUZ::GUI_Vector::ExtractEndPt">(kSite, [&] {
        EachVector("This command will create a pointset containing the end point of the vector(s).",
                   "The vector(s) to extract the end points from.",
                   [](CVector& v) { NewPointSet(CPoint3f(v.GetEnd())); });
    });
}

void GUI_Vector::ExtractAllPts()
{
    InHandlerFrame<"VUZ::GUI_Vector::ExtractAllPts">(kSite, [&] {
        EachVector("This command will create a pointset containing the start, middle and "
                   "end points of the vector(s).",
                   "The vector(s) to extract the start, middle and end points from.", [](CVector& v) {
                       ModelEntity<CPointSet> result(1, 3, 1u);
                       result->set_Pts(0, CPoint3f(v.GetOrigin()));
                       result->set_Pts(1, CPoint3f(v.GetOrigin() + v.GetDirection() * v.GetMagnitude() / 2.0));
                       result->set_Pts(2, CPoint3f(v.GetEnd()));
                       result->SetRenderSize(3.0f);
                   });
    });
}

void GUI_Vector::GeneratePlaneSurface()
{
    InHandlerFrame<"VUZ::GUI_Vector::GeneratePlaneSurface">(kSite, [&] {
        EachVector("This command will create a plane surface from the vector.",
                   "The vector(s) to extract the plane(s) from.", [](CVector& v) {
                       const float size = Viewport.ViewportExists()
                                              ? static_cast<float>(1.0 / Viewport.GetOrientation().ZoomGetZoom())
                                              : 1.0f;
                       ModelEntity<CNURBS_Surface> result;
                       v.Extract.GeneratePlaneSurface(size, size, result.Get());
                   });
    });
}

void GUI_Vector::Segment()
{
    InHandlerFrame<"VUZ::GUI_Vector::Segment">(kSite, [&] {
        CSelectionList sel("This command will segment the selected vectors.");
        sel.SetMultipleEntityRequest(CSelectionList::Vector, "The vectors to segment.", 1, kAny);
        if (!sel.VerifyRequestedEntities())
            return;
        for (int i = 0; i < sel.GetVecListCount(); ++i) {
            ModelEntity<CVector> first, second;
            sel.Vecs(i)->Segment.Vector(first.Get(), second.Get());
        }
        DestroyVectors(sel);
    });
}

void GUI_Vector::SegmentIntoN()
{
    InHandlerFrame<"VUZ::GUI_Vector::SegmentIntoN">(kSite, [&] {
        CSelectionList sel("This command will segment the selected vectors.");
        sel.SetMultipleEntityRequest(CSelectionList::Vector, "The vectors to segment.", 1, kAny);
        if (!sel.VerifyRequestedEntities())
            return;
        const int count = Input.GetInt("Please enter the number of required vectors");
        // No pieces would replace the vector: refused before anything changes.
        if (count < 1)
            return FailStep(kCountWarning);
        for (int i = 0; i < sel.GetVecListCount(); ++i) {
            CZPK_ObjectList<CVector> pieces;
            sel.Vecs(i)->Segment.VectorIntoN(count, &pieces);
            sel.DestroyVerified(CSelectionList::Vector, i);
            pieces.Clear();
        }
    });
}

void GUI_Vector::Merge()
{
    InHandlerFrame<"VUZ::GUI_Vector::Merge">(kSite, [&] {
        CSelectionList sel("This command will merge the selected vectors.");
        sel.SetMultipleEntityRequest(CSelectionList::Vector, "The vectors to merge.", 2, kAny);
        if (!sel.VerifyRequestedEntities())
            return;
        {
            ModelEntity<CVector> result;
            result->Copy(*sel.Vecs(0));
            CZPK_ObjectList<CVector> others(1);
            for (int i = 1; i < sel.GetVecListCount(); ++i)
                others.Add(sel.Vecs(i), OBJLIST_KEEP);
            result->Merge.Vectors(others);
            result->SetRenderType(static_cast<ERenderType>(3));
        }
        DestroyVectors(sel);
    });
}

void GUI_Vector::Annotate()
{
    InHandlerFrame<"VUZ::GUI_Vector::Annotate">(kSite, [&] {
        EachVector("This command will set the annotate flag on the vector.", "The vector(s) to be annotated.",
                   [](CVector& v) { v.Annotate(!v.IsAnnotated()); });
    });
}

void GUI_Vector::ViewPlaneForVec()
{
    InHandlerFrame<"VUZ::GUI_Vector::ViewPlaneForVec">(kSite, [&] {
        EachVector("This command will flip the selected vector(s)'s view as plane.",
                   "The vector(s) to change the view as plane.", [](CVector& v) { v.SetViewPlane(!v.IsViewPlane()); });
    });
}

void GUI_Vector::PropertiesShort()
{
    InHandlerFrame<"VUZ::GUI_Vector::PropertiesShort">(kSite, [&] {
        EachVector("This command will display the short properties for the selected "
                   "vectors.",
                   "To view properties of.", [](CVector& v) { v.Properties(false); });
    });
}

void GUI_Vector::PropertiesLong()
{
    InHandlerFrame<"VUZ::GUI_Vector::PropertiesLong">(kSite, [&] {
        EachVector("This command will display the long properties for the selected vectors.", "To view properties of.",
                   [](CVector& v) { v.Properties(true); });
    });
}

void GUI_Vector::Size()
{
    InHandlerFrame<"VUZ::GUI_Vector::Size">(kSite, [&] {
        EachVector("This command will display the size in bytes for the selected vectors.", "To view size of.",
                   [](CVector& v) {
                       Output.ShowText("%s has size(Bytes): %d", v.GetName().GetString(), v.Analyse.GetApproxSize());
                   });
    });
}

} // namespace VUZ
