// What the projection, registration, analysis, error and segmentation tests share beyond the
// common point-set fixtures: the known rigid motion and registration arguments, the misplacement
// of a measured point set, the three merged spheres of the extreme-point tests, and the colouring
// of sections.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_ExtremePoints.h"

#include <optional>

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

namespace pointset_test {

// Every registration runs five rounds, hands back no matrix and admits every pair.
inline constexpr int kRegistrationRounds = 5;
inline constexpr double kRegistrationLimit = 1e9;

// The known motion of a registration target: a translation, then the rotation (0.1, -0.3, 0.3).
template <class Modify>
void MoveByKnownMotion(Modify& modify)
{
    VUZ::CMatrix4 m;
    m.Rotate(0.1, -0.3, 0.3);
    modify.Translate(0.5, 0.2, 0.5);
    modify.Transform(m);
}

// The registration of noisy samples back to a target: "BeforeRegistration", sampled from the
// target and given XYZ noise of that size, never moved; "AfterRegistration", its copy, registered
// by registerTo (given its Modify family) to the target moved by the known motion. After, target
// and before are checked in that order.
struct sRegistrationReferences {
    const char* after;
    const char* target;
    const char* before;
};
template <class Target, class Sample, class Register>
void CheckNoisyRegistration(CScopedEntity<Target>& target, Sample sample, float noise, Register registerTo,
                            const sRegistrationReferences& references, const char* member)
{
    ModelEntity<CPointSet> before;
    before->SetName("BeforeRegistration");
    sample(before.Get());
    before->Modify.AddNoiseXYZ(0.0f, noise, false);
    ModelEntity<CPointSet> after;
    after->Copy(*before);
    after->SetName("AfterRegistration");
    MoveByKnownMotion(target->Modify);
    registerTo(after->Modify);
    Check(after, references.after, member, 62);
    Check(target, references.target, member, 63);
    Check(before, references.before, member, 64);
}

// S, a working test surface 001; "BeforeRegistration", its regular 20 by 20 mesh (made basic when
// asked), never moved; "AfterRegistration", the copy the registration moves. The target follows.
struct MeshRegistration {
    Working<VUZ::CNURBS_Surface> S;
    ModelEntity<CPointSet> before;
    ModelEntity<CPointSet> after;

    explicit MeshRegistration(bool basic)
    {
        CTestingSupport::Surf_CreateTestObject_001(S.Get());
        before->SetName("BeforeRegistration");
        S->Extract.PointMesh_Regular(20, 20, before.Get(), 0, 100, 0, 100, true);
        if (basic)
            before->Modify.MakeBasic();
        after->Copy(*before);
        after->SetName("AfterRegistration");
    }
};

// A model copy of the cone "ProjectPts" of the cone "InitialPts", flattened by the operation.
inline void ProjectConeCopy(void (VUZ::CPointSet_Modify::*flatten)(), const char* member, const char* reference)
{
    sCone initial("InitialPts");
    ModelEntity<CPointSet> projected;
    projected->Copy(*initial);
    projected->SetName("ProjectPts");
    (projected->Modify.*flatten)();
    Check(projected, reference, member, 24);
}

// A model copy of the cone parameterised by its closest points on a model target made after it.
template <class Target, class Parameterise>
void CheckConeCopyParameterised(void (*make)(Target*), Parameterise parameterise, const char* reference,
                                const char* member, int line)
{
    ModelEntity<CPointSet> input;
    Cone(input.Get());
    ModelEntity<CPointSet> copy;
    copy->Copy(*input);
    ModelEntity<Target> target;
    make(target.Get());
    (copy->Analyse.*parameterise)(*target);
    Check(copy, reference, member, line);
}

// The six one-point sets of the extremes from parallel tables, checked from the first line on.
inline void CheckExtremes(const char* const names[6], const CPoint3f points[6], const char* const references[6],
                          const char* member, int firstLine)
{
    sExtremePoint extremes[6];
    for (int k = 0; k < 6; ++k)
        extremes[k] = {names[k], points[k], references[k]};
    CheckExtremePoints(extremes, member, firstLine);
}

// Translation first, then the rotation matrix built from the three angles.
inline void Misplace(CPointSet* p, double dx, double dy, double dz, double ax, double ay, double az)
{
    VUZ::CMatrix4 m;
    m.Rotate(ax, ay, az);
    p->Modify.Translate(dx, dy, dz);
    p->Modify.Transform(m);
}

// Colour storage for every section of p, and every point of section k the colour of k.
inline void ColourSections(CPointSet* p, const CPoint3f* colours, int count)
{
    for (int k = 0; k < p->GetNumSec(); ++k) {
        VUZ::CPointSet_Section& section = p->GetSection(k);
        section.CheckSpace(section.GetNumPts(), 0x40);
    }
    for (int k = 0; k < count; ++k) {
        VUZ::CPointSet_Section& section = p->GetSection(k);
        for (int i = 0; i < section.GetNumPts(); ++i)
            section.set_Col(i, colours[k]);
    }
}

// Three spheres of radius 4 in one point set: P's own moved by (4, 8, 1), then A's by (1, 2, 4)
// and B's by (11, 12, 14). A and B are working sets the holder deletes last.
struct ThreeSpheres {
    Working<CPointSet> A;
    Working<CPointSet> B;
    ModelEntity<CPointSet> P;

    explicit ThreeSpheres(const char* name)
    {
        Sphere(A.Get());
        A->Modify.Translate(1.0, 2.0, 4.0);
        Sphere(B.Get());
        B->Modify.Translate(11.0, 12.0, 14.0);
        Sphere(P.Get());
        P->Modify.Translate(4.0, 8.0, 1.0);
        if (name)
            P->SetName(name);
        VUZ::CZPK_ObjectList<CPointSet> list(0);
        list.Add(A.Get(), 2);
        list.Add(B.Get(), 2);
        P->Merge.Basic(list);
    }
};

// A model point set of the given name holding one point.
struct OnePoint {
    ModelEntity<CPointSet> set;

    OnePoint(const char* name, CPoint3f p)
    {
        if (name)
            set->SetName(name);
        set->Modify.AddPoint(p, false);
    }
};

} // namespace pointset_test
