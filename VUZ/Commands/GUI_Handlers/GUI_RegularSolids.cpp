/*
 * Builds six solid shapes as new triangulations in the model, one handler per shape. A handler
 * first makes a CSolidSelection, which asks for at most one placing entity and checks it at once,
 * and returns quietly if that check fails. It then turns the selected entity, or the defaults when
 * there is none, into points and directions, asks the user for the sizes, and refuses some that do
 * not fit together through FailStep. The mesh itself is made last, by a lambda handed to
 * BuildSolid, so a refused value never leaves a new entity behind. BuildSolid decides by the
 * triangle count whether the result is kept or deleted.
 */
#include "VUZ/Commands/GUI_Handlers/GUI_RegularSolids.h"

#include "VUZ/Commands/GUI_Handlers/FailedStep.h"
#include "VUZ/Commands/GUI_Handlers/HandlerFrame.h"
#include "VUZ/Commands/GUI_Handlers/Placement.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Commands/VUZ_SelectionList.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_Input.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace VUZ {

GUI_RegularSolids::~GUI_RegularSolids() = default;

// Fills in the class name; the method name is typed by hand in each handler, so a copied handler
// needs its own name here. Each use is closed by VUZ_HANDLER_END at the end of the same function.
#define SOLIDS_HANDLER_BEGIN(method) VUZ_GUI_HANDLER_BEGIN(GUI_RegularSolids, method)

namespace {
namespace regular_solids {

// A solid command's selection: what the command makes, and the request of 0 or 1 placing entity
// made and verified at once (not verified, help message printed, when more are selected). The
// placement is read when the command wants it: some ask for their values first.
class CSolidSelection {
public:
    CSolidSelection(const char* about, CSelectionList::EntityType kind, const char* request) : list_(about)
    {
        // The bounds 0 and 1 make the selection optional: selecting nothing still verifies, and
        // the defaults are used.
        list_.SetMultipleEntityRequest(kind, request, 0, 1);
        verified_ = list_.VerifyRequestedEntities();
    }
    // To be checked before the placement is read; the handlers return at once when it is false.
    bool Verified() const { return verified_; }
    // The selected vector, or null after the help message and the note on the defaults.
    const CVector* Vector(const char* defaultNote) const { return PlacingVector(list_, defaultNote); }
    CPoint3f SphereCentre() const { return PlacingSphereCentre(list_); }

private:
    // Must live as long as the vector pointer that Vector() returns is in use, which is why the
    // handlers keep the selection as a local for their whole run.
    CSelectionList list_;
    bool verified_ = false;
};

// A new model triangulation filled by build(mesh). An empty one goes at once with the warning;
// a kept one is drawn rendered, let go and brought into view.
template <class Build>
void BuildSolid(const char* failed, Build build)
{
    ModelEntity<CTriangulation> mesh;
    build(*mesh);
    // The triangle count is the one sign of failure tested here. An exception from build is not
    // caught and goes on to the handler.
    if (mesh->GetNumTris() == 0) {
        // Named so that it lasts to the end of this block and spans both the warning and the
        // deletion; an unnamed temporary would be gone before the warning is printed.
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        Output.Warning("%s", failed);
        mesh.DeleteEntity();
        return;
    }
    // Set while the mesh is still locked, so the render type is in place before other commands can
    // reach the entity.
    mesh->SetRenderType(RENDER_SOLID);
    mesh->UnlockIfCreator();
    Viewport.GetOrientation().ZoomAllEntities();
}

// The disc's first boundary direction, fixed by the normal alone.
CPoint3f StartDirection(const CPoint3f& normal)
{
    // The second factor is picked so that it is never parallel to the normal, which would give a
    // zero product that has no direction. A normal with a non-zero x cannot lie along Z, and one
    // with x equal to 0 cannot lie along X. For the normal (0,0,1), x is 0, so X is used and the
    // result lies along the Y axis.
    CPoint3f start;
    start.Cross(normal, normal.x != 0.0f ? CPoint3f::PosZ() : CPoint3f::PosX());
    return start.Normalise();
}

} // namespace regular_solids
} // namespace

void GUI_RegularSolids::CreateCuboid()
{
    SOLIDS_HANDLER_BEGIN(CreateCuboid)
    using namespace regular_solids;
    const CSolidSelection selection("This command will create a cuboid as triangulation.", CSelectionList::Vector,
                                    "The vector defining the first and diagonal corner point of the cuboid.");
    if (!selection.Verified())
        return;
    const CVector* vector = selection.Vector("No Vector selected for inputing cube diagonal. Considering the "
                                             "default diagonal from Pt1 (-1,-1,-1) to Pt2 (1,1,1).");
    // Both corners come from the vector or both from the defaults, never a mix. The defaults span
    // a cube of edge 2 centred on the origin.
    const CPoint3f first = vector ? vector->Extract.GetStartPoint() : CPoint3f(-1.0f, -1.0f, -1.0f);
    const CPoint3f second = vector ? vector->Extract.GetEndPoint() : CPoint3f(1.0f, 1.0f, 1.0f);
    const int splits = Input.GetInt("Please enter how many times you would like to subdivide the triangles");
    // The lambda captures by reference, which holds because BuildSolid runs it before returning.
    BuildSolid("Cuboid creation failed.", [&](CTriangulation& t) { t.Create.Cuboid(first, second, splits); });
    VUZ_HANDLER_END
}

void GUI_RegularSolids::CreateCylinder()
{
    SOLIDS_HANDLER_BEGIN(CreateCylinder)
    using namespace regular_solids;
    const CSolidSelection selection("This command will create a cylinder as triangulation.", CSelectionList::Vector,
                                    "The vector defining the base and top centre point of the cylinder.");
    if (!selection.Verified())
        return;
    const CVector* vector = selection.Vector("No Vector selected for inputing Cylinder Axis. Considering defaults, "
                                             "magnitude(height) is 1, origin (0,0,0) & direction (0,0,1)");
    const float radius = Input.GetFloat("Cylinder radius");
    const float size = Input.GetFloat("Approx. triangle size");
    // The default of 1.0 matches the height stated in the note above, so the size checks below
    // also work without a vector.
    const double length = vector ? vector->GetMagnitude() : 1.0;
    // Written as negated comparisons so that a NaN radius or size is refused too. Equal values are
    // refused as well.
    if (!(radius > size) || !(size < length))
        return FailStep("Step length must be smaller than cylinder radius and/or length");
    // With the default length 1 and radius 0.5, a size of 0.3 passes, while 0.4 passes the check
    // above but is refused here because it exceeds 0.333.
    if (size > length / 3.0)
        return FailStep("Step length must be smaller than a third of the cylinder length");
    const CPoint3d origin = vector ? vector->GetOrigin() : CPoint3d::Origin();
    // Has to be of unit length, since it is multiplied by the length below to reach the top.
    const CPoint3f direction = PlacingNormal(vector).GetNormalised();
    const CPoint3f base(origin);
    // The sum is done in double and narrowed to float only at the end, with the length rounded to
    // float first. The origin (0,0,0), direction (0,0,1) and length 1 give the top (0,0,1).
    const CPoint3f top(origin + CPoint3d(direction) * static_cast<double>(static_cast<float>(length)));
    BuildSolid("Cylinder creation failed.", [&](CTriangulation& t) { t.Create.Cylinder(base, top, radius, size); });
    VUZ_HANDLER_END
}

void GUI_RegularSolids::CreateCircle()
{
    SOLIDS_HANDLER_BEGIN(CreateCircle)
    using namespace regular_solids;
    const CSolidSelection selection("This command will create a circle as triangulation.", CSelectionList::Vector,
                                    "The vector defining the centre and the normal direction of the circle.");
    if (!selection.Verified())
        return;
    const CVector* vector = selection.Vector("No Vector selected as normal for the circle. Considering default "
                                             "origin (0,0,0) & default normal (0,0,1)");
    const CPoint3f centre = PlacingCentre(vector);
    const CPoint3f normal = PlacingNormal(vector);
    const float radius = Input.GetFloat("Please enter the radius of the circle (mm)");
    const float size = Input.GetFloat("Please enter the mesh size (mm)");
    // The mesh size has to be strictly smaller: radius 10 with size 10 is refused.
    if (!(radius > size))
        return FailStep("meshsize must be smaller than circle radius");
    // Kept in a local because Circle takes its address; it outlives the build. It is normalised on
    // its own, so the length of the normal does not matter to it.
    const CPoint3f start = StartDirection(normal);
    BuildSolid("Circle creation failed.",
               [&](CTriangulation& t) { t.Create.Circle(centre, normal, radius, size, &start); });
    VUZ_HANDLER_END
}

void GUI_RegularSolids::CreateCone()
{
    SOLIDS_HANDLER_BEGIN(CreateCone)
    using namespace regular_solids;
    const CSolidSelection selection("This command will create a cone as triangulation.", CSelectionList::Vector,
                                    "The vector defining the centre and tip point of the cone.");
    if (!selection.Verified())
        return;
    const CVector* vector = selection.Vector("No Vector selected for inputing cone axis. defaulting magnitude "
                                             "(height) is 1, origin (0,0,0) & direction (0,0,1)");
    // Base, tip and height have to agree, so all three follow the same choice: without a vector
    // the cone runs from (0,0,0) to (0,0,1) with height 1.
    const CPoint3f base = vector ? vector->Extract.GetStartPoint() : CPoint3f::Origin();
    const CPoint3f tip = vector ? vector->Extract.GetEndPoint() : CPoint3f::PosZ();
    const double height = vector ? vector->GetMagnitude() : 1.0;
    const float radius = Input.GetFloat("Please enter the radius of the cone (mm)");
    const float size = Input.GetFloat("Please enter the mesh size (mm)");
    // Size is compared with both radius and height, and equality is refused. With the default
    // height 1, radius 2 and size 1 fail on the height.
    if (!(radius > size) || !(height > size))
        return FailStep("meshsize must be smaller than radius and smaller than height of the cone");
    BuildSolid("Cone creation failed.", [&](CTriangulation& t) { t.Create.Cone(base, tip, radius, size); });
    VUZ_HANDLER_END
}

void GUI_RegularSolids::CreateTorus()
{
    SOLIDS_HANDLER_BEGIN(CreateTorus)
    using namespace regular_solids;
    const CSolidSelection selection("This command will create a torus as triangulation.", CSelectionList::Vector,
                                    "The vector defining the centre and normal of the torus.");
    if (!selection.Verified())
        return;
    // The values come before the placement here.
    const float major = Input.GetFloat("Please enter the major radius of the torus (mm)");
    const float minor = Input.GetFloat("Please enter the minor radius of the torus (mm)");
    const float size = Input.GetFloat("Please enter the mesh size (mm)");
    // Because this comes after the prompts, the note on the defaults is printed only once the
    // three values have been entered.
    const CVector* vector =
        selection.Vector("No Vector selected as normal for the torus. defaulting origin (0,0,0) direction (0,0,1)");
    const CPoint3f centre = PlacingCentre(vector);
    const CPoint3f normal = PlacingNormal(vector);
    // The radii and size go on as entered; a torus that ends up without triangles is reported and
    // removed by BuildSolid.
    BuildSolid("Torus creation failed.",
               [&](CTriangulation& t) { t.Create.Torus(centre, normal, major, minor, size); });
    VUZ_HANDLER_END
}

void GUI_RegularSolids::CreateSphere()
{
    SOLIDS_HANDLER_BEGIN(CreateSphere)
    using namespace regular_solids;
    // The sphere is placed by a point set rather than a vector, as it needs a centre but no
    // direction.
    const CSolidSelection selection("This command will create a sphere as triangulation.", CSelectionList::PointSet,
                                    "Defining the centre point of the sphere.");
    if (!selection.Verified())
        return;
    const CPoint3f centre = selection.SphereCentre();
    const float radius = Input.GetFloat("Please enter the radius of the sphere");
    // A count of subdivisions rather than an edge length, so there is no comparison with the
    // radius as in the cylinder, circle and cone.
    const int splits = Input.GetInt("Please enter number of splits required (suggested 5)");
    BuildSolid("Sphere creation failed.", [&](CTriangulation& t) { t.Create.Sphere(centre, radius, splits); });
    VUZ_HANDLER_END
}

} // namespace VUZ
