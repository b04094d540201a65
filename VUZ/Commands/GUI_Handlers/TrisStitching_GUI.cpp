#include "VUZ/Commands/GUI_Handlers/TrisStitching_GUI.h"

#include <initializer_list>
#include <list>

#include "VUZ/Commands/GUI_Handlers/HandlerFrame.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Commands/VUZ_SelectionList.h"
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge_Stitching.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_InFrame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Structures/Triangulation/VUZ_TriangleRoles.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace VUZ {

namespace {

// Where this file's handlers say they are.
constexpr CFrameSite kSite{"Commands/GUI_Handlers/TrisStitching_GUI", VUZ_SOURCE_STAMP};

// Stitching stops at type 5 and never enters type 1 into the overlap grid.
constexpr int kTerminateType = TRI_SKIRT;
constexpr int kIgnoreType = TRI_INNER;

void SetTypes(CStitching& stitcher)
{
    stitcher.SetTerminateTriStatus(kTerminateType);
    stitcher.SetIgnoreTriStatus(kIgnoreType);
}

// The stitch into the new meshes; a stitch that throws takes them all out of the model first, so
// that the model stays as it was.
template <class Stitch>
void StitchOrTakeBack(std::list<ModelEntity<CTriangulation>>& results, Stitch stitch)
{
    try {
        stitch();
    } catch (...) {
        for (ModelEntity<CTriangulation>& r : results)
            r.DeleteEntity();
        throw;
    }
}

// One new model mesh per stitch type, each filled by one stitch of the two selected meshes; the
// results stay whatever the stitches answer.
void Split(const char* description, std::initializer_list<EStitchType> types)
{
    CSelectionList sel(description);
    sel.SetMultipleEntityRequest(CSelectionList::Triangulation, "To be splited.", 2);
    if (!sel.VerifyRequestedEntities())
        return;
    CStitching stitcher;
    std::list<ModelEntity<CTriangulation>> results;
    for (std::size_t i = 0; i < types.size(); ++i)
        results.emplace_back();
    SetTypes(stitcher);
    // The split's join is not smoothed, so nothing else would find where it crosses the pieces.
    stitcher.SetRefuseCrossingJoins(true);
    StitchOrTakeBack(results, [&] {
        auto result = results.begin();
        for (EStitchType type : types)
            stitcher.StitchTriangulations(*sel.Tris(0), *sel.Tris(1), type, (result++)->Get(), true, 0, 0);
    });
}

} // namespace

CTrisStitching_GUI::~CTrisStitching_GUI() = default;

void CTrisStitching_GUI::StitchUnion()
{
    InHandlerFrame<"VUZ::CTrisStitching_GUI::StitchUnion">(kSite, [&] {
        CDiagnostics clock;
        CSelectionList sel(
            "This command will stitch two triangulations (union) and rebuild the connectivity between them.");
        sel.SetMultipleEntityRequest(CSelectionList::Triangulation, "To be stitched.", 2);
        if (!sel.VerifyRequestedEntities())
            return;
        clock.StartClock();
        CStitching stitcher;
        SetTypes(stitcher);
        std::list<ModelEntity<CTriangulation>> results(1);
        ModelEntity<CTriangulation>& result = results.front();
        // The join grows 3 rings (never over the terminate type) and is smoothed 20 times.
        EStitchingResult answer = STITCH_OK;
        StitchOrTakeBack(results, [&] {
            answer = stitcher.StitchTriangulations(*sel.Tris(0), *sel.Tris(1), STITCH_EXTERNAL, result.Get(), true, 3,
                                                   20);
        });
        if (answer != STITCH_OK) {
            result.DeleteEntity();
            const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
            Output.Warning("Could not stitch the input triangulations.");
            return;
        }
        clock.ShowClock("Total time stitch 2: ");
    });
}

void CTrisStitching_GUI::TrueSplitSurfaceFirst()
{
    InHandlerFrame<"VUZ::CTrisStitching_GUI::TrueSplitSurfaceFirst">(kSite, [&] {
        Split("This command will split two triangulations (keep inner & keep outer for first).",
              {STITCH_FIRST_INTERNAL, STITCH_FIRST_EXTERNAL});
    });
}

void CTrisStitching_GUI::TrueSplitSurfaceSecond()
{
    InHandlerFrame<"VUZ::CTrisStitching_GUI::TrueSplitSurfaceSecond">(kSite, [&] {
        Split("This command will split two triangulations (keep inner & keep outer for second).",
              {STITCH_SECOND_INTERNAL, STITCH_SECOND_EXTERNAL});
    });
}

void CTrisStitching_GUI::TrueSplitSurfaceBoth()
{
    InHandlerFrame<"VUZ::CTrisStitching_GUI::TrueSplitSurfaceBoth">(kSite, [&] {
        Split("This command will split two triangulations (keep inner & keep outer for both).",
              {STITCH_FIRST_INTERNAL, STITCH_FIRST_EXTERNAL, STITCH_SECOND_INTERNAL, STITCH_SECOND_EXTERNAL});
    });
}

} // namespace VUZ
