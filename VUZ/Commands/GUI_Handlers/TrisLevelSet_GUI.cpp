/*
 * Runs the level-set commands: each handler verifies a selection, asks for an offset and a cell
 * size, and gives both with a seed point to a builder that grows a surface into a new
 * triangulation. TrisLevelSet and its vector form share PointSetAndSeed and the CTrisLevelSet
 * builder, while the other two fill a level-set constructor themselves and share BuildOnGrid. The
 * handler bodies are lambdas run by InHandlerFrame, so a return inside one, with or without
 * FailStep, ends the lambda and not the frame around it. The order matters throughout: the seed
 * and the two values are set before the growth starts, and the growth ends before triangles are
 * taken from it.
 */
#include "VUZ/Commands/GUI_Handlers/TrisLevelSet_GUI.h"

#include "VUZ/Commands/GUI_Handlers/FailedStep.h"
#include "VUZ/Commands/GUI_Handlers/HandlerFrame.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Commands/VUZ_SelectionList.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_LevelSet.h"
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_LevelSetGrid.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_InFrame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Window/VUZ_Input.h"

#include <optional>
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace VUZ {

CZPK_String detail::LevelSetMemoryText(uint64_t bytes)
{
    CZPK_String text;
    // The shift by 20 divides by 1048576, so 3500000 bytes print as 3MB and less than one megabyte
    // prints as 0MB. The cast makes the argument match %llu on platforms where uint64_t is another
    // type.
    text.Format("Approximate memory requirements = %lluMB", static_cast<unsigned long long>(bytes >> 20));
    return text;
}

namespace {

// Where this file's handlers say they are.
constexpr CFrameSite kSite{"Commands/GUI_Handlers/TrisLevelSet_GUI", VUZ_SOURCE_STAMP};

constexpr const char* kDescription = "This command will create triangulation using level set method.";
constexpr const char* kSingleSection = "Single section pointset only";
// In TrisLevelSetNew the seed counts towards this limit, which leaves nine sets to triangulate
// when one of the ten is the seed.
constexpr int kMaxInputs = 10;

struct sLevelSetValues {
    float offset;
    float cellSize;
};

// The prompt order is the order in which a script's answers are used up, offset first and cell
// size second. The values go back as typed, with no range check here.
sLevelSetValues AskValues()
{
    sLevelSetValues v;
    v.offset = Input.GetFloat("Please enter the offset distance");
    v.cellSize = Input.GetFloat("Please enter the cell size");
    return v;
}

// Reads the head section without a check, so a caller must first have found that GetNumPts() is 1.
CPoint3f FirstPoint(const CPointSet& set) { return set.GetHead()->get_Pts(0); }

// TrisLevelSet and its vector form: the selection holds two point sets (and the vectors when
// asked for); nothing is made on a missing seed or a multi-section set.
void PointSetAndSeed(CSelectionList& sel, bool withVectors)
{
    CPointSet* first = sel.Pts(0);
    CPointSet* second = sel.Pts(1);
    CPointSet* points = nullptr;
    CPointSet* seed = nullptr;
    // The first set is tested first: when both hold a single point, the first becomes the seed and
    // the second the data.
    if (first->GetNumPts() == 1) {
        seed = first;
        points = second;
    } else if (second->GetNumPts() == 1) {
        seed = second;
        points = first;
    } else {
        return FailStep("No seed point selected - Of the 2 pointsets, one pointset should contain one single point.");
    }
    // Refused before the prompts, so the user is not asked for values that could not be used.
    if (points->GetNumSec() != 1)
        return FailStep(kSingleSection);
    const sLevelSetValues values = AskValues();
    CTrisLevelSet builder(*points);
    builder.SetThreshold(values.offset);
    builder.SetCellSize(values.cellSize);
    builder.SetSeedPoint(FirstPoint(*seed));
    // Written before Construct starts, so the estimate is already in the output if the
    // construction throws.
    Output.DebugOut("%s", detail::LevelSetMemoryText(builder.GetApproxMemUsage()).GetString());
    if (withVectors)
        for (int i = 0; i < sel.GetVecListCount(); ++i) {
            const CVector& v = *sel.Vecs(i);
            // The direction is normalised, so the length of a selected vector has no influence on
            // the term.
            builder.SetTermVector(CPoint3f(v.GetOrigin()), CPoint3f(v.GetDirection().GetNormalised()));
        }
    // Made only after the checks and prompts above, so a refused selection adds no empty mesh to
    // the model.
    ModelEntity<CTriangulation> result;
    builder.Construct(result.Get());
}

// The grid of the two values, bounded and grown by the builder; its triangles go into the mesh
// that result() gives once the growth is done.
template <class Result>
void BuildOnGrid(CLevelSetConstructor& builder, const sLevelSetValues& values, Result result)
{
    // One grid carries the whole run: it is bounded, initialised, grown and then read. Because
    // result is a callable, the caller decides whether the mesh exists beforehand or is made at
    // the moment the triangles are ready.
    CLevelSetCellGrid grid(values.offset, values.cellSize);
    builder.SetBounds(&grid);
    grid.Initialise();
    builder.Construct(&grid);
    grid.CreateTriangulation(result());
}

} // namespace

CTrisLevelSet_GUI::~CTrisLevelSet_GUI() = default;

void CTrisLevelSet_GUI::TrisLevelSet()
{
    InHandlerFrame<"VUZ::CTrisLevelSet_GUI::TrisLevelSet">(kSite, [&] {
        CSelectionList sel(kDescription);
        sel.SetMultipleEntityRequest(CSelectionList::PointSet,
                                     "One pointset to be triangulated and the other pointset acts as a seed point.", 2);
        if (sel.VerifyRequestedEntities())
            PointSetAndSeed(sel, false);
    });
}

void CTrisLevelSet_GUI::TrisLevelSetUsingVectors()
{
    InHandlerFrame<"VUZ::CTrisLevelSet_GUI::TrisLevelSetUsingVectors">(kSite, [&] {
        CSelectionList sel(kDescription);
        sel.SetMultipleEntityRequest(CSelectionList::PointSet,
                                     "One pointset to be triangulated and the other pointset acts as a seed point.", 2);
        // At least one vector is required here and there is no upper limit.
        sel.SetMultipleEntityRequest(CSelectionList::Vector, "The vectors for setting the term.", 1,
                                     CSelectionList::kNoUpperBound);
        if (sel.VerifyRequestedEntities())
            PointSetAndSeed(sel, true);
    });
}

void CTrisLevelSet_GUI::TrisLevelSetNew()
{
    InHandlerFrame<"VUZ::CTrisLevelSet_GUI::TrisLevelSetNew">(kSite, [&] {
        CSelectionList sel(kDescription);
        sel.SetMultipleEntityRequest(CSelectionList::PointSet, "Multi Pointset to be triangulated and a seed point", 1,
                                     kMaxInputs);
        if (!sel.VerifyRequestedEntities())
            return;
        CPoint3f seed(0.0f, 0.0f, 0.0f);
        CLevelSetConstructor_PointSet builder;
        for (int i = 0; i < sel.GetPtsListCount(); ++i) {
            CPointSet* set = sel.Pts(i);
            // The one-point test comes first, so a seed never reaches the section check or the
            // builder. With sets of 1, 50 and 1 points, the 50 are added and the third set's point
            // replaces the first as seed.
            if (set->GetNumPts() == 1)
                seed = FirstPoint(*set);
            else if (set->GetNumSec() != 1)
                return FailStep(kSingleSection);
            else
                builder.AddPointSet(set);
        }
        // Set after the loop because the seed may stand anywhere in the selection.
        builder.SetSeedPoint(CPoint3d(seed));
        const sLevelSetValues values = AskValues();
        ModelEntity<CTriangulation> result; // made before the grid: it stays when the growth throws
        BuildOnGrid(builder, values, [&result] { return result.Get(); });
    });
}

void CTrisLevelSet_GUI::TrisLevelSet_Tris()
{
    InHandlerFrame<"VUZ::CTrisLevelSet_GUI::TrisLevelSet_Tris">(kSite, [&] {
        CSelectionList sel(kDescription);
        sel.SetMultipleEntityRequest(CSelectionList::Triangulation, "Multi Triangle patches", 1, kMaxInputs);
        if (!sel.VerifyRequestedEntities())
            return;
        CSelectionList seedSel(kDescription);
        seedSel.SetMultipleEntityRequest(CSelectionList::PointSet, "Seed Point", 1);
        if (!seedSel.VerifyRequestedEntities())
            return;
        CLevelSetConstructor_Tris builder;
        // Both answers are taken before the seed set is checked, so a script has to supply them
        // even when the seed is then refused.
        const sLevelSetValues values = AskValues();
        const CPointSet* seed = seedSel.Pts(0);
        if (seed->GetNumPts() != 1)
            return FailStep("Seed point set must contain one single point");
        for (int i = 0; i < sel.GetTrisListCount(); ++i)
            builder.AddTriangulation(sel.Tris(i));
        builder.SetSeedPoint(CPoint3d(FirstPoint(*seed)));
        // A throw during the growth leaves the optional empty and no mesh is made, whereas
        // TrisLevelSetNew keeps the one it had already made.
        std::optional<ModelEntity<CTriangulation>> result; // made once the surface is grown
        BuildOnGrid(builder, values, [&result] { return result.emplace().Get(); });
    });
}

} // namespace VUZ
