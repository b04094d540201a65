/*
 * Runs the transform commands: rotating, scaling, translating, mirroring and arraying selected
 * entities, and making new transform objects. Most handlers are thin and pass their texts and a
 * CTransform method to a shared helper, which makes the selection, verifies it, gathers the
 * entities and runs the method. Commands that change or copy entities through an operation object
 * use a CCommandTransform, which is destroyed when the command ends, while commands whose result
 * is a transform go through KeepNewTransform, which leaves it in the model. The selection list
 * owns the locks on what was selected, so it is declared first and outlives the lists and pointers
 * taken from it. Many handlers run inside InHandlerFrame; the others let exceptions go straight to
 * their caller.
 */
#include "VUZ/Commands/GUI_Handlers/GUI_Transform.h"

#include <cmath>
#include <memory>

#include "VUZ/Commands/GUI_Handlers/FailedStep.h"
#include "VUZ/Commands/GUI_Handlers/HandlerFrame.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Commands/VUZ_SelectionList.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_InFrame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Window/VUZ_Input.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace VUZ {

GUI_Transform::~GUI_Transform() = default;

namespace {

// Where this file's handlers say they are.
constexpr CFrameSite kSite{"Commands\\GUI_Handlers\\GUI_Transform", VUZ_SOURCE_STAMP};

// Upper bound for requests that accept any number of entities.
constexpr int kAny = CSelectionList::kNoUpperBound;
// Shared by the axis rotations and RotateAboutVector, so a change of wording reaches all of them.
constexpr const char* kAnglePrompt = "Please enter the rotation angle (in degrees)";
constexpr const char* kScalePrompt = "Please enter the scale required";
constexpr const char* kTranslatePrompt = "Please enter the translation required";

float Radians(float degrees)
{
    // Four times the arctangent of 1 is pi. The arithmetic is done in double and narrowed once at
    // the end: 90 degrees gives about 1.5708.
    const double pi = 4.0 * std::atan(1.0);
    return static_cast<float>(degrees * pi / 180.0);
}

// The operation object of a command: in the model's lists (its default constructor) but never
// unlocked, so no other command sees it, and destroyed on every way out of the command.
class CCommandTransform {
public:
    CCommandTransform() : m_pTransform(new CTransform()) {}
    // Hands out a const pointer, so just the const operations of CTransform can be called through
    // it. This is why the method pointers in this file are pointers to const members.
    const CTransform* operator->() const { return m_pTransform.get(); }

private:
    // Deletes the transform on early returns and exceptions alike.
    std::unique_ptr<CTransform> m_pTransform;
};

// The verified "any entity" result, borrowed: the selection list keeps them locked.
void AddEntities(const CSelectionList& sel, CZPK_ObjectList<CRealEntity>& list)
{
    // The list holds the same entity pointers as the selection, in the same order, so it must not
    // be used after sel is gone. Callers declare sel before list, which makes the list go first.
    for (int i = 0; i < sel.GetEntListCount(); ++i)
        list.Add(sel.Ents(i), OBJLIST_KEEP);
}

// One request of any entity; the value (if a prompt is given) is asked only after verification.
struct sAxisCommand {
    // One row of the command table below: the texts to show, the operation to run and how to treat
    // the typed value.
    const char* description;
    const char* request;
    const char* prompt; // null: no value
    // Operations that take the entity list and one number; the mirrors have no number and
    // therefore go through MirrorCommand.
    void (CTransform::*apply)(CZPK_ObjectList<CRealEntity>&, float) const;
    // True when the typed degrees must be converted before the operation gets them.
    bool radians;
};

// Shared body of the axis rotations, scalings and translations. The operation object is created
// last, so a failed selection or an abandoned prompt leaves nothing to clean up.
void AxisCommand(const sAxisCommand& c)
{
    CSelectionList sel(c.description);
    // At least one entity is required, so the list handed to the operation is not empty.
    sel.SetMultipleEntityRequest(CSelectionList::RealEntity, c.request, 1, kAny);
    if (!sel.VerifyRequestedEntities())
        return;
    float value = c.prompt ? Input.GetFloat(c.prompt) : 0.0f;
    // An entry of 90 reaches a rotation as about 1.5708, whereas a scale of 2 stays 2.
    if (c.radians)
        value = Radians(value);
    CZPK_ObjectList<CRealEntity> list;
    AddEntities(sel, list);
    // CCommandTransform does not overload the member-pointer operator, so operator-> is called by
    // name to get the plain pointer that the call needs.
    CCommandTransform op;
    (op.operator->()->*c.apply)(list, value);
}

// Mirrors take no value; the table's form ignores it.
template <void (CTransform::*mirror)(CZPK_ObjectList<CRealEntity>&) const>
void MirrorThunk(const CTransform& t, CZPK_ObjectList<CRealEntity>& list)
{
    (t.*mirror)(list);
}

// Same steps as AxisCommand without the prompt. The mirror arrives as a plain function pointer,
// made by MirrorThunk from a method fixed at compile time.
void MirrorCommand(const char* description, void (*mirror)(const CTransform&, CZPK_ObjectList<CRealEntity>&))
{
    CSelectionList sel(description);
    sel.SetMultipleEntityRequest(CSelectionList::RealEntity, "The entity to be mirrored.", 1, kAny);
    if (!sel.VerifyRequestedEntities())
        return;
    CZPK_ObjectList<CRealEntity> list;
    AddEntities(sel, list);
    CCommandTransform op;
    mirror(*op.operator->(), list);
}

// One vector (not moved: the selection list claims it before the "any entity" result) and the
// entities to move.
template <class Apply>
void VectorCommand(const char* description, const char* vectorRequest, const char* entityRequest, Apply apply)
{
    CSelectionList sel(description);
    // The minimum of 1 is what makes Vecs(0) valid once verification has succeeded.
    sel.SetMultipleEntityRequest(CSelectionList::Vector, vectorRequest, 1);
    sel.SetMultipleEntityRequest(CSelectionList::RealEntity, entityRequest, 1, kAny);
    if (!sel.VerifyRequestedEntities())
        return;
    CZPK_ObjectList<CRealEntity> list;
    AddEntities(sel, list);
    CCommandTransform op;
    // The vector is passed by reference straight from the selection, which stays alive until apply
    // has returned.
    apply(*op.operator->(), list, *sel.Vecs(0));
}

// A new model transform filled by the operation; one the operation fails to fill is destroyed
// rather than left in the model without a matrix, and the failure passes on unchanged.
template <class Fill>
void KeepNewTransform(Fill fill)
{
    // The new entity is made before fill runs, so fill needs to do nothing but write into it.
    // Callers verify their selection first, so a refused command creates no transform.
    ModelEntity<CTransform> result;
    try {
        fill(result.Get());
    } catch (...) {
        // Deleted explicitly, because leaving the scope by an exception would otherwise keep the
        // unfilled transform.
        result.DeleteEntity();
        // A bare throw passes on the same exception object, so its type is kept for whoever
        // handles it.
        throw;
    }
}

// A null with its type spelled out, so that CVector(kNoList) selects the constructor that takes a
// list.
CParallelLinkListHeader<CVector>* const kNoList = nullptr;

// Working copies of model vectors: in no list, destroyed with their holder.
struct CVectorCopy {
    // Built outside any list first and then filled by Copy.
    explicit CVectorCopy(const CVector& from) : v(kNoList) { v.Copy(from); }
    CVector v;
};
// Three consecutive selected vectors taken as one coordinate system, starting at index first:
// first = 3 copies Vecs(3), Vecs(4) and Vecs(5). The caller must have verified that many vectors.
struct CVectorSystem {
    CVectorSystem(const CSelectionList& sel, int first)
    {
        for (int k = 0; k < 3; ++k)
            v[k].Copy(*sel.Vecs(first + k));
    }
    // Each element is spelled out because one left out would be built by the default constructor
    // instead of with kNoList. The constructor body then fills them.
    CVector v[3]{CVector(kNoList), CVector(kNoList), CVector(kNoList)};
};

// Makes a new transform from one part of a selected transform; the method pointer decides which
// part.
void ExtractPart(const char* description, const char* request, void (CTransform::*extract)(CTransform*) const)
{
    CSelectionList sel(description);
    sel.SetMultipleEntityRequest(CSelectionList::Transform, request, 1);
    if (!sel.VerifyRequestedEntities())
        return;
    // Borrowed from sel and read through const methods only, so the selected transform stays as it
    // is and the result goes into the new one.
    const CTransform* source = sel.Trns(0);
    KeepNewTransform([&](CTransform* out) { (source->*extract)(out); });
}

template <bool inverse>
void ApplyTransforms(const char* description, const char* transformRequest)
{
    CSelectionList sel(description);
    // Requested before the entities, so that the transforms are claimed as operators rather than
    // as entities to be moved.
    sel.SetMultipleEntityRequest(CSelectionList::Transform, transformRequest, 1, kAny);
    sel.SetMultipleEntityRequest(CSelectionList::RealEntity, "The entities to transform", 1, kAny);
    if (!sel.VerifyRequestedEntities())
        return;
    const int transforms = sel.GetTrnListCount();
    // Each entity passes through the whole chain of transforms before the next one starts.
    for (int e = 0; e < sel.GetEntListCount(); ++e)
        for (int t = 0; t < transforms; ++t) {
            // Undoing a chain means undoing its last step first. With three transforms the forward
            // form uses 0, 1, 2 and the inverse form uses 2, 1, 0, so running both commands on the
            // same selection returns the entities to their place, apart from rounding. The choice
            // is made at compile time.
            if constexpr (inverse)
                sel.Trns(transforms - 1 - t)->ApplyInvTransformation(sel.Ents(e));
            else
                sel.Trns(t)->ApplyTransformation(sel.Ents(e));
        }
}

// The two directions are fixed by the handler; counts and distances come from the user. No
// selection is made in this function.
void ArrayRectangular(CPoint3f first, CPoint3f second)
{
    const int count1 = Input.GetInt("Please enter the number of elements in the first direction");
    const int count2 = Input.GetInt("Please enter the number of elements in the second direction");
    // A negative count is refused like zero, before the operation could refuse it.
    if (count1 < 1 || count2 < 1)
        return FailStep("Zero elements in at least one array direction");
    // A single element has no neighbour, so its distance is not asked and stays 0. Counts of 3 and
    // 1 lead to a prompt for the first distance only.
    const float spacing1 = count1 > 1
                               ? Input.GetFloat("Please enter the distance between elements in the first direction")
                               : 0.0f;
    const float spacing2 = count2 > 1
                               ? Input.GetFloat("Please enter the distance between elements in the second direction")
                               : 0.0f;
    // Created once all values are in, so a refused count ends the command without an operation
    // object.
    CCommandTransform op;
    op->ArrayRectangular(first, second, count1, count2, spacing1, spacing2);
}

// Polar and AlongVector both take a vector as their path; AlongCurve takes a NURBS curve.
enum class EPattern { Polar, AlongVector, AlongCurve };

// Shared body of the three pattern arrays. The kind decides which entity type serves as the path,
// whether an angle is asked and which operation runs.
void PatternArray(EPattern kind)
{
    // Used wherever the path type matters: the request, the count, the messages and the gathering
    // of entities.
    const bool curve = kind == EPattern::AlongCurve;
    CSelectionList sel("This command will create a group of entities from the selected entities, arranged in a "
                       "cyclic with a angular step.");
    // The minimum is 0 so that a missing path or entity gets one of the specific messages below
    // instead of a failed verification.
    if (curve)
        sel.SetMultipleEntityRequest(CSelectionList::NURBS_Curve, "Along this curve entities will be formed.", 0, kAny);
    else
        sel.SetMultipleEntityRequest(CSelectionList::Vector, "About this circle, entities will be formed.", 0, kAny);
    sel.SetMultipleEntityRequest(CSelectionList::RealEntity, "The entity(s) to be created.", 0, kAny);
    sel.VerifyRequestedEntities(); // both requests accept none: it only fills the results

    const int paths = curve ? sel.GetCrvListCount() : sel.GetVecListCount();
    const int others = sel.GetEntListCount();
    // Counts paths and entities together, because spare paths are copied too. Two vectors and no
    // other entity are enough: the first is copied and the second is the path. One vector alone is
    // refused.
    if (paths + others < 2)
        return FailStep(curve ? "At least 1 curve and 1 entity has to be selected"
                              : "At least 1 vector and 1 entity has to be selected");
    // Catches what the sum lets through, such as three entities and no path. Past this point paths
    // is at least 1, so the index paths - 1 is valid.
    if (paths == 0)
        return FailStep(curve ? "At least 1 curve has to be selected" : "At least 1 vector has to be selected");
    const int count = Input.GetInt("Please enter the number of elements");
    if (count < 1)
        return FailStep("At least one element required");
    float angle = 0.0f;
    if (kind == EPattern::Polar) {
        // Read as a whole number of degrees; both limits are accepted, and a negative angle is
        // allowed.
        const int degrees = Input.GetInt("Please enter the angle of the array (-360 to 360)");
        if (degrees < -360 || degrees > 360)
            return FailStep("Angle must be between -360 and 360 degrees");
        // The full range of -360 to 360 becomes about -6.2832 to 6.2832.
        angle = Radians(static_cast<float>(degrees));
    }

    // The last path is the path; the paths before it are copied like the other entities.
    const int n = paths - 1 + others;
    // The two checks on the selection leave n at 1 or more. With 3 paths and 2 other entities n is
    // 4: slots 0 and 1 take the first two paths, slots 2 and 3 the others.
    CZPK_Array<CRealEntity*> entities(n);
    // Stops before the last path, which must not be among the copied entities. The casts give both
    // branches of the choice one common pointer type.
    for (int i = 0; i < paths - 1; ++i)
        entities[i] = curve ? static_cast<CRealEntity*>(sel.Crvs(i)) : static_cast<CRealEntity*>(sel.Vecs(i));
    // Offset by the number of spare paths so that these follow them without a gap or an overlap.
    for (int i = 0; i < others; ++i)
        entities[paths - 1 + i] = sel.Ents(i);
    CRealEntity** array = n > 0 ? entities.GetArray() : nullptr;

    // Declared last and so destroyed first, while the entity array and the selection it worked on
    // still exist.
    CCommandTransform op;
    // Each operation gets the last path, the gathered entities with their number, and the element
    // count; the polar form alone also takes the angle.
    switch (kind) {
    case EPattern::Polar: op->ArrayPolar(sel.Vecs(paths - 1), array, n, count, angle); break;
    case EPattern::AlongVector: op->ArrayAlongVector(sel.Vecs(paths - 1), array, n, count); break;
    case EPattern::AlongCurve: op->ArrayAlongCurve(sel.Crvs(paths - 1), array, n, count); break;
    }
}

// The command table starts here. The rotations are the rows with the flag set to true, because
// their prompt asks for degrees.
const sAxisCommand kRotateX = {"This command will rotate selected entities about X-Direction.",
                               "The entity to be rotated in X-Direction.", kAnglePrompt, &CTransform::RotateX, true};
const sAxisCommand kRotateY = {"This command will rotate selected entities about Y-Direction.",
                               "The entity to be rotated in Y-Direction.", kAnglePrompt, &CTransform::RotateY, true};
const sAxisCommand kRotateZ = {"This command will rotate selected entities about Z-Direction.",
                               "The entity to be rotated in Z-Direction.", kAnglePrompt, &CTransform::RotateZ, true};
// The factor is passed on as typed, so the flag is false here and in the rows that follow.
const sAxisCommand kScaleX = {"This command will scale selected entities in X-Direction.",
                              "The entity to be scaled in X-Direction.", kScalePrompt, &CTransform::ScaleX, false};
const sAxisCommand kScaleY = {"This command will scale selected entities in Y-Direction.",
                              "The entity to be scaled in Y-Direction.", kScalePrompt, &CTransform::ScaleY, false};
const sAxisCommand kScaleZ = {"This command will scale selected entities in Z-Direction.",
                              "The entity to be scaled in Z-Direction.", kScalePrompt, &CTransform::ScaleZ, false};
// The cast names the form of Scale that takes the entity list and a single factor, the signature
// the table needs.
const sAxisCommand kScale = {
    "This command will scale selected entities in all direction.", "The entity to be scaled.", kScalePrompt,
    static_cast<void (CTransform::*)(CZPK_ObjectList<CRealEntity>&, float) const>(&CTransform::Scale), false};
// The typed value is the signed distance along the axis, so no conversion applies.
const sAxisCommand kTranslateX = {"This command will translate selected entities in X-Direction.",
                                  "The entity to be translated.", kTranslatePrompt, &CTransform::TranslateX, false};
const sAxisCommand kTranslateY = {"This command will translate selected entities in Y-Direction.",
                                  "The entity to be translated.", kTranslatePrompt, &CTransform::TranslateY, false};
const sAxisCommand kTranslateZ = {"This command will translate selected entities in Z-Direction.",
                                  "The entity to be translated.", kTranslatePrompt, &CTransform::TranslateZ, false};

} // namespace

// The framed handlers follow this pattern: the name is a template argument written by hand, and
// the body is a lambda run inside the frame. When adding or renaming a handler, change the name
// together with the method.
void GUI_Transform::RotateX()
{
    InHandlerFrame<"VUZ::GUI_Transform::RotateX">(kSite, [&] { AxisCommand(kRotateX); });
}
void GUI_Transform::RotateY()
{
    InHandlerFrame<"VUZ::GUI_Transform::RotateY">(kSite, [&] { AxisCommand(kRotateY); });
}
void GUI_Transform::RotateZ()
{
    InHandlerFrame<"VUZ::GUI_Transform::RotateZ">(kSite, [&] { AxisCommand(kRotateZ); });
}
void GUI_Transform::ScaleX()
{
    InHandlerFrame<"VUZ::GUI_Transform::ScaleX">(kSite, [&] { AxisCommand(kScaleX); });
}
void GUI_Transform::ScaleY()
{
    InHandlerFrame<"VUZ::GUI_Transform::ScaleY">(kSite, [&] { AxisCommand(kScaleY); });
}
void GUI_Transform::ScaleZ()
{
    InHandlerFrame<"VUZ::GUI_Transform::ScaleZ">(kSite, [&] { AxisCommand(kScaleZ); });
}
void GUI_Transform::Scale()
{
    InHandlerFrame<"VUZ::GUI_Transform::Scale">(kSite, [&] { AxisCommand(kScale); });
}
void GUI_Transform::TranslateX()
{
    InHandlerFrame<"VUZ::GUI_Transform::TranslateX">(kSite, [&] { AxisCommand(kTranslateX); });
}

void GUI_Transform::TranslateY()
{
    InHandlerFrame<"VUZ::GUI_Transform::TranslateY">(kSite, [&] { AxisCommand(kTranslateY); });
}

void GUI_Transform::TranslateZ()
{
    InHandlerFrame<"VUZ::GUI_Transform::TranslateZ">(kSite, [&] { AxisCommand(kTranslateZ); });
}

void GUI_Transform::MirrorX()
{
    InHandlerFrame<"VUZ::GUI_Transform::MirrorX">(kSite, [&] {
        // Naming the method as a template argument turns it into an ordinary function with the
        // signature MirrorCommand expects.
        MirrorCommand("This command will mirror selected entities in X-Direction.", &MirrorThunk<&CTransform::MirrorX>);
    });
}

void GUI_Transform::MirrorY()
{
    InHandlerFrame<"VUZ::GUI_Transform::MirrorY">(kSite, [&] {
        MirrorCommand("This command will mirror selected entities in Y-Direction.", &MirrorThunk<&CTransform::MirrorY>);
    });
}

void GUI_Transform::MirrorZ()
{
    InHandlerFrame<"VUZ::GUI_Transform::MirrorZ">(kSite, [&] {
        MirrorCommand("This command will mirror selected entities in Z-Direction.", &MirrorThunk<&CTransform::MirrorZ>);
    });
}

void GUI_Transform::RotateAboutVector()
{
    InHandlerFrame<"VUZ::GUI_Transform::RotateAboutVector">(kSite, [&] {
        VectorCommand("This command will rotate selected entities about the selected vector.",
                      "About which entity will be rotated.", "The entity to be rotated.",
                      [](const CTransform& t, CZPK_ObjectList<CRealEntity>& list, const CVector& v) {
                          // Asked inside the callback, which VectorCommand calls only after
                          // verification, so a failed selection does not bother the user with a
                          // prompt.
                          const float angle = Input.GetFloat(kAnglePrompt);
                          t.RotateAboutVector(list, v, angle);
                      });
    });
}

// Unframed: whatever the operation throws reaches the launcher as it is.
void GUI_Transform::RotateEuler()
{
    CSelectionList sel("This command will rotate selected entities by Euler Angles convention.");
    sel.SetMultipleEntityRequest(CSelectionList::RealEntity, "The entity to be rotated by Euler Angles.", 1, kAny);
    if (!sel.VerifyRequestedEntities())
        return;
    // All three angles are read after verification and before the operation object exists, and
    // they are handed on in degrees as typed.
    const float alpha = Input.GetFloat("Please enter the alpha (degrees)");
    const float beta = Input.GetFloat("Please enter the beta (degrees)");
    const float gamma = Input.GetFloat("Please enter the gamma (degrees)");
    CZPK_ObjectList<CRealEntity> list;
    AddEntities(sel, list);
    CCommandTransform op;
    op->Rotate(list, alpha, beta, gamma);
}

// Needs no prompt, as the vector itself supplies the factor. It runs without a handler frame, so
// an exception goes on to the caller unchanged.
void GUI_Transform::ScaleByVector()
{
    VectorCommand(
        "This command will scale selected entities about the selected vector's magnitude.",
        "About which magnitude entity will be scaled.", "The entity to be scaled.",
        [](const CTransform& t, CZPK_ObjectList<CRealEntity>& list, const CVector& v) { t.ScaleByVector(list, v); });
}

// Also runs without a frame. The vector defines the mirror and is not added to the list of
// mirrored entities.
void GUI_Transform::MirrorAboutVector()
{
    VectorCommand("This command will mirror selected entities about the selected vector.",
                  "About which entity will be mirrored.", "The entity to be mirrored.",
                  [](const CTransform& t, CZPK_ObjectList<CRealEntity>& list, const CVector& v) {
                      t.MirrorAboutVector(list, v);
                  });
}

// Goes on after a failed verification: the first vector moves the entities and every further
// vector; it ends only when no vector was selected.
void GUI_Transform::TranslateAlongVector()
{
    CSelectionList sel("This command will translate selected entities about the selected vector.");
    sel.SetMultipleEntityRequest(CSelectionList::Vector,
                                 "About which magnitude and direction entity will be translated.", 1, kAny);
    sel.SetMultipleEntityRequest(CSelectionList::RealEntity, "The entity to be translated.", 1, kAny);
    // The result is not used; the vector count below decides whether the command goes on.
    sel.VerifyRequestedEntities();
    // Guards Vecs(0), which the translation at the end reads.
    if (sel.GetVecListCount() == 0) {
        sel.PrintHelpMessage();
        return;
    }
    CZPK_ObjectList<CRealEntity> list;
    AddEntities(sel, list);
    // Starts at 1 because Vecs(0) gives the direction and distance and must not move itself. With
    // three vectors and two entities the list holds four items: the two entities, then Vecs(1) and
    // Vecs(2).
    for (int i = 1; i < sel.GetVecListCount(); ++i)
        list.Add(sel.Vecs(i), OBJLIST_KEEP);
    CCommandTransform op;
    op->TranslateAlongVector(list, *sel.Vecs(0));
}

void GUI_Transform::CreateFrom2CoordSys()
{
    InHandlerFrame<"VUZ::GUI_Transform::CreateFrom2CoordSys">(kSite, [&] {
        CSelectionList sel("This command will create a transform object from 2 Co-ordinate systems.");
        // Six vectors are needed because the two systems below read the indices 0 to 5.
        sel.SetMultipleEntityRequest(CSelectionList::Vector, "3 for each coordinate system.", 6);
        if (!sel.VerifyRequestedEntities())
            return;
        // The order of selection matters: vectors 0 to 2 form the first system and 3 to 5 the
        // second. Working on copies keeps the operation away from the model's own vectors.
        const CVectorSystem first(sel, 0), second(sel, 3);
        KeepNewTransform([&](CTransform* out) { out->CreateFrom2CoordSys(first.v, second.v); });
    });
}

void GUI_Transform::CreateFrom2Vectors()
{
    InHandlerFrame<"VUZ::GUI_Transform::CreateFrom2Vectors">(kSite, [&] {
        CSelectionList sel("This command will create a transform object from 2 vectors.");
        sel.SetMultipleEntityRequest(CSelectionList::Vector, "From which transform object will be created.", 2);
        if (!sel.VerifyRequestedEntities())
            return;
        // Both copies outlive the fill below and vanish with this lambda, so the new transform is
        // the only thing the command adds to the model.
        const CVectorCopy a(*sel.Vecs(0)), b(*sel.Vecs(1));
        KeepNewTransform([&](CTransform* out) { out->CreateFrom2Vectors(a.v, b.v); });
    });
}

// Unframed, like ExtractTranslation: if the extraction throws, KeepNewTransform deletes the new
// transform and the exception goes on to the caller.
void GUI_Transform::ExtractRotation()
{
    ExtractPart("This command will extract rotation from a transform object from another transform.",
                "From which rotation transform will be extracted.", &CTransform::ExtractRotation);
}

void GUI_Transform::ExtractTranslation()
{
    ExtractPart("This command will extract translation from a transform object from another transform.",
                "From which translation transform will be extracted.", &CTransform::ExtractTranslation);
}

void GUI_Transform::ApplyTransformation()
{
    InHandlerFrame<"VUZ::GUI_Transform::ApplyTransformation">(kSite, [&] {
        // The false argument selects the forward form, in which the transforms act in the order of
        // selection.
        ApplyTransforms<false>("Transforms the selected entities by each selected transformation in turn",
                               "The transformations to apply. Multiple transformations will be applied "
                               "in order");
    });
}

void GUI_Transform::ApplyInvTransformation()
{
    InHandlerFrame<"VUZ::GUI_Transform::ApplyInvTransformation">(kSite, [&] {
        // The true argument selects both the inverse operation and the reversed order; the two
        // belong together.
        ApplyTransforms<true>("Transforms the selected entities by the inverse of each selected "
                              "transformation in reverse order",
                              "The transformations to apply. Multiple transformations will be applied "
                              "in reverse order");
    });
}

// The three rectangular arrays differ just in their pair of unit directions, here X and then Y.
void GUI_Transform::ArrayRectangularXY()
{
    InHandlerFrame<"VUZ::GUI_Transform::ArrayRectangularXY">(
        kSite, [&] { ArrayRectangular(CPoint3f(1, 0, 0), CPoint3f(0, 1, 0)); });
}

void GUI_Transform::ArrayRectangularYZ()
{
    InHandlerFrame<"VUZ::GUI_Transform::ArrayRectangularYZ">(
        kSite, [&] { ArrayRectangular(CPoint3f(0, 1, 0), CPoint3f(0, 0, 1)); });
}

// Z is the first direction and X the second, so the prompts for the first direction refer to Z.
void GUI_Transform::ArrayRectangularZX()
{
    InHandlerFrame<"VUZ::GUI_Transform::ArrayRectangularZX">(
        kSite, [&] { ArrayRectangular(CPoint3f(0, 0, 1), CPoint3f(1, 0, 0)); });
}

// The three pattern handlers differ only in the kind they pass; prompts and checks are in
// PatternArray.
void GUI_Transform::ArrayPolar()
{
    InHandlerFrame<"VUZ::GUI_Transform::ArrayPolar">(kSite, [&] { PatternArray(EPattern::Polar); });
}

void GUI_Transform::ArrayAlongVector()
{
    InHandlerFrame<"VUZ::GUI_Transform::ArrayAlongVector">(kSite, [&] { PatternArray(EPattern::AlongVector); });
}

void GUI_Transform::ArrayAlongCurve()
{
    InHandlerFrame<"VUZ::GUI_Transform::ArrayAlongCurve">(kSite, [&] { PatternArray(EPattern::AlongCurve); });
}

} // namespace VUZ
