/*
 * Generates the mesh of a coping by feeding the preparation, margin line and parameters to
 * VUZ::CCopingGenerator. GenerateCoping picks a builder by element type; the anatomical and
 * abutment builders wrap the waxed one with a step before or after it. Both basic builders refuse
 * a coping that already has a mesh, collect their inputs, run the generator and pass its result to
 * AttachCoping. Failures in them are thrown before anything is attached, so the coping stays as it
 * was.
 */
#include "ZerevaRovo/Coping.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Support/Externals/Dental/CopingGenerator.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "ZerevaRovo/DentalCore.h"
#include "ZerevaRovo/ElementFiles.h"
#include "ZerevaRovo/MetaData.h"
#include "outside/design_element_model/CXception.h"
#include "outside/design_element_model/Framework.h"

#include <cmath>
#include <memory>
#include <utility>

namespace RuraraZuvoda::Dovezuze {

using Framework::CXception;
using Framework::eElementType;
using Framework::eMetaDataType;
using Framework::eXception;
using Framework::ICoping;
using VUZ::CPoint3f;

// Copies the coping's parameters and the program options into the generator. ContactDistance sets
// the fixed land of both cement and coping, so the two cannot differ. Where a condition fails the
// setter is not called and the generator keeps the value it had.
void SetUpCopingGenerator(VUZ::CCopingGenerator& g, const CopingSetup& s, const Framework::DezidaOptions& options)
{
    g.SetCementThickness(s.Params.CementSpacing);
    g.SetCopingThickness(s.Params.WallThickness);
    g.SetCementFixedLand(s.Params.ContactDistance);
    g.SetCopingFixedLand(s.Params.ContactDistance);
    g.SetCementFixedDist(s.Params.MarginCementSpace);
    g.SetCopingFixedDist(s.Params.BaseThickness);
    g.SetToolRadius(s.ToolDiameter / 2.0f);
    if (s.Waxed && !s.Abutment)
        g.SetUseSmoothJoins(true);
    // The exclusion radius is given when tool compensation is switched off for this coping, not
    // when it is on.
    if (!s.ToolCompensation)
        g.SetBalloonExclusionRadius(options.GetToolCompensationLength());
    if (options.CanUseMarginThickening()) {
        g.SetBalloonExtraThickness(options.GetBalloonExtraThickness());
        g.SetBalloonMarginIncludeDist(options.GetBalloonMarginIncludeDist());
        g.SetBalloonSmoothDist(options.GetBalloonSmoothDist());
        g.SetBalloonIncludeDist(options.GetBalloonIncludeDist());
    }
    // A plain coping with a collar gets no smoothing. For a waxed one HasCollar makes no
    // difference, which is why BuildWaxedCoping need not fill it in.
    if (s.CollarSmoothing && (s.Waxed || !s.HasCollar)) {
        g.SetNumCollarSmoothingIterations(options.GetCollarSmoothingIterations());
        g.SetCollarSmoothingExpansion(options.GetCollarSmoothingExpansions());
        g.SetCollarSmoothingExpDepth(options.GetCollarSmoothingExpansionDepth());
    }
    // A negative option means that the generator's own number of subdivisions stays; 0 is passed
    // on.
    if (options.GetNumOfSubDivisionsForCollar() >= 0)
        g.SetNumOfSubDivisions(options.GetNumOfSubDivisionsForCollar());
}

// Compares the collar's height with the height of the preparation above the margin's top. Collar 1
// with tops at 10 and 6 gives 0.25 and passes; 3.2 gives 0.8 and is refused. Written as a negated
// "less than", the test also refuses the NaN of 0 / 0.
void CheckCollarRatio(float collarHeight, float prepTop, float marginTop)
{
    const float ratio = collarHeight / (prepTop - marginTop);
    if (!(ratio < 0.8f))
        throw CXception(eXception::eInvalidCollarParams);
}

namespace {

// The margin line's points as one section, in order.
VUZ::Working<VUZ::CPointSet> MarginPointSet(const Framework::IMarginLine& margin)
{
    auto* record = dynamic_cast<ISharedMargin*>(margin.GetMetaData(eMetaDataType::ePointFlagData));
    CXception::NullPtrCheckException(record);
    const PointArray<CPoint3f> pts = record->GetPoints();
    CXception::NullPtrCheckException(pts.data);
    VUZ::Working<VUZ::CPointSet> set;
    // Room for the points has to be made before they are set by index.
    set->CheckSpace(1, pts.count, VUZ::PTS_DATA_PTS);
    for (int32_t i = 0; i < pts.count; ++i)
        set->set_Pts(i, pts.data[i]);
    return set;
}

// A coping is not rebuilt in place: while either record is loaded the call ends in
// eInvalidOperation, so the caller has to remove the old result first.
void RefuseExistingCoping(const ICoping& coping)
{
    if (coping.IsSpecificMetadataLoaded(eMetaDataType::eInterMainMeshData) ||
        coping.IsSpecificMetadataLoaded(eMetaDataType::eVrtxIndexData))
        throw CXception(eXception::eInvalidOperation);
}

// Fetches the mesh of the waxed or the unwaxed preparation. The coping does not own it, and a
// missing tooth, preparation or mesh is refused.
VUZ::CTriangulation* PreparationMesh(const ICoping& coping, Framework::eWaxing waxing)
{
    Framework::ITooth* tooth = coping.GetTooth();
    CXception::NullPtrCheckException(tooth);
    Framework::IPreparation* prep = tooth->GetPreparation(waxing);
    CXception::NullPtrCheckException(prep);
    VUZ::CTriangulation* mesh = GetMainMesh(prep);
    CXception::NullPtrCheckException(mesh);
    return mesh;
}

// Leaves HasCollar for the caller, since it comes from the margin line and not from the coping.
CopingSetup SetupOf(const ICoping& coping, bool waxed)
{
    Framework::IFramework* framework = Framework::IFramework::GetFramework();
    CXception::NullPtrCheckException(framework);
    CopingSetup s;
    s.Params = coping.GetCopingGenParams();
    s.ToolDiameter = framework->GetToolDiameter();
    s.Waxed = waxed;
    s.Abutment = coping.GetElementType() == eElementType::eAbutmentCoping;
    s.ToolCompensation = coping.GetToolCompensation();
    s.CollarSmoothing = coping.GetCollarSmoothing();
    return s;
}

const Framework::DezidaOptions& Options()
{
    Framework::DezidaOptions* options = Framework::DezidaOptions::InitDezidaOptions();
    CXception::NullPtrCheckException(options);
    return *options;
}

// Moves the two models out of the generator and onto the coping. The mesh and its limiting surface
// belong together: if either is missing, the null checks throw before the first attachment, so no
// coping ends up with half a result. baseValue is stored beside the surface, 0 from the plain
// builder and 1 from the waxed one.
void AttachCoping(ICoping* coping, VUZ::CCopingGenerator& g, int32_t baseValue)
{
    VUZ::ModelEntity<VUZ::CTriangulation> mesh = g.TakeCopingModel();
    VUZ::ModelEntity<VUZ::CPointSet> limiting = g.TakeLimitingSurface();
    if (!mesh || !limiting) {
        mesh.Abandon();
        limiting.Abandon();
    }
    CXception::NullPtrCheckException(mesh.Get());
    CXception::NullPtrCheckException(limiting.Get());
    SetMainMesh(coping, mesh.Release());
    coping->AttachMetaData(new CBaseVerticesMetaData(limiting.Release(), baseValue));
    // Read from the generator, so g must still exist here although its models have been taken.
    coping->SetInnerSurfaceIndex(g.GetInnerSurfaceIndex());
}

bool BuildPlainCoping(ICoping* coping)
{
    RefuseExistingCoping(*coping);
    VUZ::CTriangulation* prep = PreparationMesh(*coping, Framework::eWaxing::eNoWax);
    Framework::IMarginLine* margin = coping->GetMarginLine();
    CXception::NullPtrCheckException(margin);
    // Declared before the generator, so the points outlive it. They are lent through Get() below
    // because the collar check still reads their highest z.
    VUZ::Working<VUZ::CPointSet> marginPts = MarginPointSet(*margin);

    CopingSetup setup = SetupOf(*coping, false);
    // Must be known before SetUpCopingGenerator runs, as it decides on the collar smoothing.
    setup.HasCollar = margin->IsCollarDefined();
    VUZ::CCopingGenerator g;
    g.SetPrepModel(prep);
    g.SetMarginLine(marginPts.Get());
    SetUpCopingGenerator(g, setup, Options());
    // The height check comes before the generator is given the zone, so an oversized collar ends
    // as eInvalidCollarParams and not as a generator failure.
    if (setup.HasCollar) {
        const Framework::sCollarZone zone = margin->GetCollarZone();
        CheckCollarRatio(zone.Height, prep->GetMax().get_z(), marginPts->GetMax().get_z());
        g.SetCollarParams(zone.Height, zone.Width, zone.StartIndex, zone.EndIndex);
    }
    if (g.ConstructCoping() != VUZ::COPING_OK)
        throw CXception(eXception::eCopGenFailureUnknown);
    AttachCoping(coping, g, 0);
    return true;
}

bool BuildWaxedCoping(ICoping* coping)
{
    RefuseExistingCoping(*coping);
    VUZ::CTriangulation* prep = PreparationMesh(*coping, Framework::eWaxing::eNoWax);
    VUZ::CTriangulation* wax = PreparationMesh(*coping, Framework::eWaxing::eWax);
    Framework::IMarginLine* margin = coping->GetMarginLine();
    CXception::NullPtrCheckException(margin);
    VUZ::Working<VUZ::CPointSet> marginPts = MarginPointSet(*margin);

    VUZ::CCopingGenerator g;
    SetUpCopingGenerator(g, SetupOf(*coping, true), Options());
    g.SetPrepModel(prep);
    // Here the points are handed over for good; marginPts must not be used after this.
    g.SetMarginLine(std::move(marginPts));
    g.SetWaxModel(wax);
    Framework::IMarginLine* waxMargin = coping->GetWaxMarginLine();
    // Tested ahead of MarginPointSet so that a missing wax margin, or one without point data, is
    // reported as a generation failure and not as a null pointer.
    if (!waxMargin || !dynamic_cast<ISharedMargin*>(waxMargin->GetMetaData(eMetaDataType::ePointFlagData)))
        throw CXception(eXception::eCopGenFailureUnknown);
    g.SetWaxMarginLine(MarginPointSet(*waxMargin));
    const VUZ::eCopingResult result = g.ConstructCoping();
    // A failed wax step has its own exception code; the remaining failures share the unknown one.
    if (result == VUZ::COPING_WAX_FAILED)
        throw CXception(eXception::eCopGenFailureWaxSplit);
    if (result != VUZ::COPING_OK)
        throw CXception(eXception::eCopGenFailureUnknown);
    AttachCoping(coping, g, 1);
    return true;
}

// Calls UpdateElementFromShapeMesh for the wax preparation before the waxed builder reads that
// preparation's mesh. The refusal of an existing coping comes later, inside BuildWaxedCoping, so
// the update has been called even when the build is then refused.
bool BuildAnatomicalWaxCoping(CDentalCore& core, ICoping* coping)
{
    Framework::ITooth* tooth = coping->GetTooth();
    CXception::NullPtrCheckException(tooth);
    Framework::IPreparation* wax = tooth->GetPreparation(Framework::eWaxing::eWax);
    CXception::NullPtrCheckException(wax);
    int32_t id = wax->GetUniqueID();
    core.UpdateElementFromShapeMesh(&id, true, false);
    return BuildWaxedCoping(coping);
}

// The abutment record is added to a finished coping. If AttachAbutmentRecord answers false, the
// new mesh is already attached and stays there.
bool BuildAbutmentCoping(ICoping* coping)
{
    if (!BuildWaxedCoping(coping))
        return false;
    return AttachAbutmentRecord(coping);
}

} // namespace

// The cast result is checked inside the handled cases, so an element of another type gets false
// and no exception. A handled type that is not an ICoping is refused.
bool CDentalCore::GenerateCoping(IElement* element)
{
    CXception::NullPtrCheckException(element);
    auto* coping = dynamic_cast<ICoping*>(element);
    switch (element->GetElementType().ToInt()) {
    case Framework::eCopingOnPrep: CXception::NullPtrCheckException(coping); return BuildPlainCoping(coping);
    case Framework::eWaxCopingOnPrep: {
        CXception::NullPtrCheckException(coping);
        Framework::IFramework* framework = Framework::IFramework::GetFramework();
        CXception::NullPtrCheckException(framework);
        // Looked up by number in the framework; whether this tooth is anatomical decides if the
        // wax preparation is updated first.
        Framework::ITooth* tooth = framework->GetTooth(element->GetToothNumber());
        CXception::NullPtrCheckException(tooth);
        return tooth->IsAnatomicalTooth() ? BuildAnatomicalWaxCoping(*this, coping) : BuildWaxedCoping(coping);
    }
    case Framework::eAbutmentCoping: CXception::NullPtrCheckException(coping); return BuildAbutmentCoping(coping);
    default: return false;
    }
}

} // namespace RuraraZuvoda::Dovezuze
