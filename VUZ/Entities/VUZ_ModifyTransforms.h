// The rigid-transform members shared by the modify families: each builds one CMatrix4 with the
// builder of the same name and the same arguments and moves the family's entity by it through
// the entity's Transform. VUZ_DECLARE_MODIFY_TRANSFORMS goes into the class; the definitions come
// after VUZ_Frame.h and VUZ_Matrix4.h, at namespace scope.
#pragma once

// Angles in radians; Rotate(ax, ay, az) applies z first, then y, then x.
#define VUZ_DECLARE_MODIFY_TRANSFORMS VUZ_MODIFY_TRANSFORM_DECLARATIONS()

// The same list for families whose members leave the family object itself alone (const members).
#define VUZ_DECLARE_MODIFY_TRANSFORMS_CONST VUZ_MODIFY_TRANSFORM_DECLARATIONS(const)

// Apart from Transform, each declaration needs its counterpart with the same parameters in
// VUZ_MODIFY_TRANSFORM_MEMBERS. A member added to that list alone does not compile, and one added
// here alone fails to link once it is called. With an empty argument QUALIFIER vanishes, with
// const it ends each declaration. The last line brings its own semicolon, so the place of use
// needs none. CMatrix4 and CPoint3f must be declared before the expansion, but a forward
// declaration is enough for declarations like these.
#define VUZ_MODIFY_TRANSFORM_DECLARATIONS(QUALIFIER)                                               \
    void Transform(const CMatrix4& m) QUALIFIER;                                                   \
    void Rotate(double ax, double ay, double az) QUALIFIER;                                        \
    void Rotate(CPoint3f angles) QUALIFIER;                                                        \
    void RotateX(double a) QUALIFIER;                                                              \
    void RotateY(double a) QUALIFIER;                                                              \
    void RotateZ(double a) QUALIFIER;                                                              \
    void RotateAbout(CPoint3f from, CPoint3f to, CPoint3f centre) QUALIFIER;                       \
    void RotateAbout(CPoint3f axis, double angle, CPoint3f centre) QUALIFIER;                      \
    void Scale(double sx, double sy, double sz) QUALIFIER;                                         \
    void Scale(CPoint3f s) QUALIFIER;                                                              \
    void ScaleX(double s) QUALIFIER;                                                               \
    void ScaleY(double s) QUALIFIER;                                                               \
    void ScaleZ(double s) QUALIFIER;                                                               \
    void Translate(double tx, double ty, double tz) QUALIFIER;                                     \
    void Translate(CPoint3f t) QUALIFIER;                                                          \
    void TranslateX(double t) QUALIFIER;                                                           \
    void TranslateY(double t) QUALIFIER;                                                           \
    void TranslateZ(double t) QUALIFIER;                                                           \
    void MirrorX() QUALIFIER;                                                                      \
    void MirrorY() QUALIFIER;                                                                      \
    void MirrorZ() QUALIFIER;

// The same without a frame, for families whose transforms let exceptions pass unchanged: only the
// function's accumulator is registered.
#define VUZ_MODIFY_MATRIX_MEMBER_UNFRAMED(CLASS, ENTITY, SIGNATURE, NAME, CALL)                    \
    void CLASS::SIGNATURE                                                                          \
    {                                                                                              \
        VUZ_FRAME_TRACE_ONLY("VUZ::" #CLASS "::" NAME)                                             \
        CMatrix4 m;                                                                                \
        m.CALL;                                                                                    \
        ENTITY.Transform(m);                                                                       \
    }

// SIGNATURE is pasted after CLASS:: and carries the parameters and the qualifier, and CALL uses
// those parameter names, so the two must agree. RotateX(double a) with the call RotateX(a) becomes
// a member that runs m.RotateX(a) and then ENTITY.Transform(m). Commas inside the parentheses of a
// signature do not split the macro argument. ENTITY is pasted in front of a dot: it must be an
// object or a reference, and a dereferenced pointer needs its own parentheses, as in (*p). The
// matrix is a local, so nothing is carried over from one call to the next.
#define VUZ_MODIFY_MATRIX_MEMBER(CLASS, ENTITY, SIGNATURE, NAME, CALL)                             \
    void CLASS::SIGNATURE                                                                          \
    {                                                                                              \
        VUZ_FRAME_BEGIN("VUZ::" #CLASS "::" NAME)                                                  \
        CMatrix4 m;                                                                                \
        m.CALL;                                                                                    \
        ENTITY.Transform(m);                                                                       \
        VUZ_FRAME_END                                                                              \
    }

// Every member but Transform, each defined by MEMBER.
#define VUZ_MODIFY_TRANSFORM_MEMBERS(CLASS, ENTITY, MEMBER, Q)                                              \
    MEMBER(CLASS, ENTITY, Rotate(double ax, double ay, double az) Q, "Rotate", Rotate(ax, ay, az))          \
    MEMBER(CLASS, ENTITY, Rotate(CPoint3f a) Q, "Rotate", Rotate(a))                                        \
    MEMBER(CLASS, ENTITY, RotateX(double a) Q, "RotateX", RotateX(a))                                       \
    MEMBER(CLASS, ENTITY, RotateY(double a) Q, "RotateY", RotateY(a))                                       \
    MEMBER(CLASS, ENTITY, RotateZ(double a) Q, "RotateZ", RotateZ(a))                                       \
    MEMBER(CLASS, ENTITY, RotateAbout(CPoint3f from, CPoint3f to, CPoint3f centre) Q, "RotateAbout",        \
           RotateAbout(from, to, centre))                                                                   \
    MEMBER(CLASS, ENTITY, RotateAbout(CPoint3f axis, double angle, CPoint3f centre) Q, "RotateAbout",       \
           RotateAbout(axis, angle, centre))                                                                \
    MEMBER(CLASS, ENTITY, Scale(double sx, double sy, double sz) Q, "Scale", Scale(sx, sy, sz))             \
    MEMBER(CLASS, ENTITY, Scale(CPoint3f s) Q, "Scale", Scale(s))                                           \
    MEMBER(CLASS, ENTITY, ScaleX(double s) Q, "ScaleX", ScaleX(s))                                          \
    MEMBER(CLASS, ENTITY, ScaleY(double s) Q, "ScaleY", ScaleY(s))                                          \
    MEMBER(CLASS, ENTITY, ScaleZ(double s) Q, "ScaleZ", ScaleZ(s))                                          \
    MEMBER(CLASS, ENTITY, Translate(double tx, double ty, double tz) Q, "Translate", Translate(tx, ty, tz)) \
    MEMBER(CLASS, ENTITY, Translate(CPoint3f t) Q, "Translate", Translate(t))                               \
    MEMBER(CLASS, ENTITY, TranslateX(double t) Q, "TranslateX", TranslateX(t))                              \
    MEMBER(CLASS, ENTITY, TranslateY(double t) Q, "TranslateY", TranslateY(t))                              \
    MEMBER(CLASS, ENTITY, TranslateZ(double t) Q, "TranslateZ", TranslateZ(t))                              \
    MEMBER(CLASS, ENTITY, MirrorX() Q, "MirrorX", MirrorX())                                                \
    MEMBER(CLASS, ENTITY, MirrorY() Q, "MirrorY", MirrorY())                                                \
    MEMBER(CLASS, ENTITY, MirrorZ() Q, "MirrorZ", MirrorZ())

// The empty last argument is a valid macro argument and leaves the members without a qualifier. It
// belongs with VUZ_DECLARE_MODIFY_TRANSFORMS: const is part of a member's type, so definitions
// that differ from the declarations in it do not compile.
#define VUZ_DEFINE_MODIFY_TRANSFORMS(CLASS, ENTITY) VUZ_DEFINE_MODIFY_TRANSFORMS_QUALIFIED(CLASS, ENTITY, )
// Belongs with VUZ_DECLARE_MODIFY_TRANSFORMS_CONST. Inside a const member an entity held by
// reference can still be changed, because the const of the family object does not reach through a
// reference. An entity held by value would be const there, and a Transform that is not const could
// not be called on it.
#define VUZ_DEFINE_MODIFY_TRANSFORMS_CONST(CLASS, ENTITY) VUZ_DEFINE_MODIFY_TRANSFORMS_QUALIFIED(CLASS, ENTITY, const)

// Transform is written out here because it hands on the caller's matrix instead of building one,
// which is why the member list leaves it out. The other members come from that list, with
// VUZ_MODIFY_MATRIX_MEMBER passed by its bare name: a macro that takes arguments is not expanded
// until a parenthesis follows it, which happens inside the list at MEMBER(...). A new kind of
// member body therefore needs a new MEMBER macro with the same five parameters, not another list.
#define VUZ_DEFINE_MODIFY_TRANSFORMS_QUALIFIED(CLASS, ENTITY, Q) \
    void CLASS::Transform(const CMatrix4& m) Q                   \
    {                                                            \
        VUZ_FRAME_BEGIN("VUZ::" #CLASS "::Transform")            \
        ENTITY.Transform(m);                                     \
        VUZ_FRAME_END                                            \
    }                                                            \
    VUZ_MODIFY_TRANSFORM_MEMBERS(CLASS, ENTITY, VUZ_MODIFY_MATRIX_MEMBER, Q)

// Walks the same member list with the unframed body, so a member added there reaches framed and
// unframed families alike. The qualifier is left empty and Transform is written without const, so
// this goes with VUZ_DECLARE_MODIFY_TRANSFORMS and not with the const declarations.
#define VUZ_DEFINE_MODIFY_TRANSFORMS_UNFRAMED(CLASS, ENTITY) \
    void CLASS::Transform(const CMatrix4& m)                 \
    {                                                        \
        VUZ_FRAME_TRACE_ONLY("VUZ::" #CLASS "::Transform")   \
        ENTITY.Transform(m);                                 \
    }                                                        \
    VUZ_MODIFY_TRANSFORM_MEMBERS(CLASS, ENTITY, VUZ_MODIFY_MATRIX_MEMBER_UNFRAMED, )

// The projections onto the axis planes and onto a plane, and the bounds on one coordinate, of the
// families that move points one by one; each family defines them for its own points.
#define VUZ_DECLARE_MODIFY_PROJECTIONS_AND_BOUNDS VUZ_MODIFY_PROJECTION_DECLARATIONS()
#define VUZ_DECLARE_MODIFY_PROJECTIONS_AND_BOUNDS_CONST VUZ_MODIFY_PROJECTION_DECLARATIONS(const)

// Declarations alone: unlike the transforms, these members do not reduce to one matrix handed to
// the entity, so no macro here defines them. A family that uses the list has to write a body for
// each member it lets callers reach, or the call fails to link. Bounds are float, while the scalar
// transform arguments above are double. The plane comes by reference, so a forward declaration of
// CPlane3f is enough at the place of use.
#define VUZ_MODIFY_PROJECTION_DECLARATIONS(QUALIFIER)     \
    void ProjectToPlaneXY() QUALIFIER;                    \
    void ProjectToPlaneYZ() QUALIFIER;                    \
    void ProjectToPlaneZX() QUALIFIER;                    \
    void ProjectToPlane(const CPlane3f& plane) QUALIFIER; \
    void ForceMinX(float value) QUALIFIER;                \
    void ForceMinY(float value) QUALIFIER;                \
    void ForceMinZ(float value) QUALIFIER;                \
    void ForceMaxX(float value) QUALIFIER;                \
    void ForceMaxY(float value) QUALIFIER;                \
    void ForceMaxZ(float value) QUALIFIER;
