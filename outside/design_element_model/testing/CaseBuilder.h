// Test-only builder of design cases over the stand-in of the suite's design element model: makes
// the one framework (after freeing any earlier framework and options), adds teeth by number and
// kind and their elements, and hands meshes and margin points to the elements through hooks that
// the design core's tests install (the stand-in does not know the core's meta-data classes).
// The builder frees framework and options again when it goes.
#pragma once

#include "outside/design_element_model/Framework.h"

#include <functional>
#include <memory>
#include <vector>

namespace VUZ {
class CTriangulation;
}

namespace RuraraZuvoda::Framework::testing {

class CaseBuilder {
public:
    // Make the meta data that holds an element's main mesh (taking the mesh over) or its margin
    // points with their reference point.
    using MeshHook = std::function<IMetaData*(VUZ::CTriangulation* mesh)>;
    using MarginHook = std::function<IMetaData*(const std::vector<VUZ::CPoint3f>& points, VUZ::CPoint3f reference)>;

    explicit CaseBuilder(eDentalFrameworkType type = eStandardFramework);
    ~CaseBuilder();
    CaseBuilder(const CaseBuilder&) = delete;
    CaseBuilder& operator=(const CaseBuilder&) = delete;

    // Frees the framework and the options, if any.
    static void Reset();
    static void SetHooks(MeshHook mesh, MarginHook margin);

    IFramework& Framework() const { return *IFramework::GetFramework(); }
    CaseBuilder& Folder(const char* folder);
    CaseBuilder& JawFlag(bool on);

    ITooth* Tooth(eToothType kind, int32_t number);
    IPreparation* Preparation(ITooth* tooth, eElementType type = ePrepStdTooth);
    // A margin line on the tooth; with points, also its margin data (reference: their mean).
    IMarginLine* Margin(ITooth* tooth, const std::vector<VUZ::CPoint3f>& points = {});
    ICoping* Coping(ITooth* tooth, eElementType type = eCopingOnPrep);
    IPontic* Pontic(ITooth* tooth, eElementType type = ePonticOnRidge);
    IElement* Unit(ITooth* tooth, eElementType type = eOuterSurface);
    ICustomAbutment* CustomAbutment(ITooth* tooth);

    // A custom wax abutment tooth with every element its abutment is designed with: the tooth's
    // margin line holds the abutment's margin points (when given); the base preparation is the
    // axis element, the wax preparation the model element, each with a margin line of its own
    // (kept by the builder); the tooth's secondary margin line is the model's second margin.
    struct WaxAbutmentCase {
        ITooth* tooth;
        ICustomAbutment* abutment;
        IMarginLine* margin;
        IPreparation* axis;
        IMarginLine* axisMargin;
        IPreparation* model;
        IMarginLine* modelMargin;
        IMarginLine* secondMargin;
        ICustomWaxAbutmentPlatform* platform;
        IElement* unit;
    };
    WaxAbutmentCase CustomWaxAbutment(int32_t number, const std::vector<VUZ::CPoint3f>& marginPoints = {});
    // The full wax-up with a partition-set element.
    IFullWaxup* FullWaxup();
    IElement* Final();

    // Attaches the mesh as the element's main mesh through the mesh hook; answers the element.
    IElement* Mesh(IElement* element, VUZ::CTriangulation* mesh);

    // An unlisted mesh from points, three corner indices per triangle and one type per triangle
    // (none: every triangle type 0).
    static VUZ::CTriangulation* MakeMesh(const std::vector<VUZ::CPoint3f>& points, const std::vector<int>& corners,
                                         const std::vector<int>& types = {});
    // A flat square of n x n cells (two triangles each) of the given size, centred on the point.
    static VUZ::CTriangulation* MakeSquare(VUZ::CPoint3f centre, float size, int n = 1);

private:
    std::vector<std::unique_ptr<IMarginLine>> m_margins;
};

} // namespace RuraraZuvoda::Framework::testing
