// The rows of the sweep. A row's answers are what a user would type for the mesh at hand: lengths
// from the box diagonal or the mean edge, counts as the prompts suggest them.
#include "testing/sweep/sweep_rows.h"

#include <cstdio>

namespace sweep {

namespace {

using Answers = std::function<std::vector<std::string>(const sMeshFacts&)>;

std::string Number(double v)
{
    // Six figures with sign, point and exponent take under twenty characters, so the buffer holds
    // any double.
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

// Fixed answers.
Answers Given(std::vector<std::string> words)
{
    // The words are captured by value, because the function is called long after the table's
    // temporaries are gone. The facts are ignored: such a row gets the same answers on every mesh.
    return [words](const sMeshFacts&) { return words; };
}
// No answers at all, which is not the same as one empty answer: a reader of the first answer has
// to allow for an empty list, as the peer tool does by taking 0.
Answers None() { return Given({}); }
// A length of the fraction of the diagonal, after the fixed words.
Answers OfDiagonal(double fraction, std::vector<std::string> after = {})
{
    // Nothing is worked out while the table is built, as no mesh is known then; the fraction and
    // the words are copied in and wait for the facts of the mesh at hand.
    return [fraction, after](const sMeshFacts& f) {
        // The length comes first and the fixed words follow in their order. With a diagonal of 50,
        // OfDiagonal(0.1, {"0.5"}) answers "5" then "0.5", and OfDiagonal(-0.01) answers "-0.5",
        // the sign kept.
        std::vector<std::string> words{Number(fraction * f.diagonal)};
        words.insert(words.end(), after.begin(), after.end());
        return words;
    };
}
// A length that follows the fineness of the mesh instead of its size: with a mean edge of 0.75,
// OfMeanEdge(2) answers "1.5". A mesh without a counted edge has a mean of 0 and answers "0".
Answers OfMeanEdge(double times)
{
    return [times](const sMeshFacts& f) { return std::vector<std::string>{Number(times * f.meanEdge)}; };
}

// The defaults suit a command that needs no further input and promises a sound mesh. The judge
// reads the tolerance for Surface rows alone, so a Surface row has to name its own: left at 0, any
// measured distance above zero breaks the promise.
sSweepRow Row(std::string id, Answers answers, unsigned inputs = 0, ePromise promise = ePromise::Sound,
              double tolerance = 0)
{
    // Without a colon this is npos, and substr then takes the whole id as the command. With one,
    // "TrianglesModifySmoothAll:10" runs "TrianglesModifySmoothAll", and the part after the colon
    // serves to tell two rows of one command apart.
    const std::size_t colon = id.find(':');
    // Cut out before the id is moved from in the next statement; the other order would read an
    // emptied string.
    std::string command = id.substr(0, colon);
    // The values go in by position, so this list has to follow the order of the fields of
    // sSweepRow.
    return {std::move(id), std::move(command), std::move(answers), inputs, promise, tolerance, {}};
}
// For a command that reads the mesh. The judge has no branch of its own for Measures, so its
// counts of faults are what it holds such a row to: none may rise through new faults.
sSweepRow Measure(std::string id, Answers answers = None(), unsigned inputs = 0)
{
    return Row(std::move(id), std::move(answers), inputs, ePromise::Measures);
}
// The row with a command run first, as a user runs it before this one.
sSweepRow After(sSweepRow row, std::string command, std::vector<std::string> answers = {})
{
    // Appended, so of nested calls the inner one comes first: Clipped below lists "ViewZoomAll"
    // ahead of "ViewToggleClippingPlanesOn". The row is taken by value and handed back, which lets
    // these calls wrap a row inside the table.
    row.before.push_back({std::move(command), std::move(answers)});
    return row;
}

// The view's clipping planes on, about the model as "Zoom All" frames it.
sSweepRow Clipped(sSweepRow row) { return After(After(std::move(row), "ViewZoomAll"), "ViewToggleClippingPlanesOn"); }

// Put before the names in the rows through Tool. CommandsWithoutRow and OwnerOf spell the same
// prefix out in full, so a change here has to be made there too, or their names stop matching.
const char* const kAddin = "RodereRAD";

// Joined with nothing between, so the name given must be the rest of the command exactly, brackets
// and case included. It becomes a std::string first because two character pointers cannot be
// added.
std::string Tool(const char* name) { return std::string(kAddin) + name; }

} // namespace

// Hands out one table by reference. Callers may keep pointers to its rows, as the peer tool does
// while it runs a case, since the table is neither changed nor rebuilt after the first call.
const std::vector<sSweepRow>& SweepRows()
{
    // Built on the first call by the lambda, which is run on the spot; the language lets one
    // thread build it while others wait.
    static const std::vector<sSweepRow> rows = [] {
        // Short names for the promises the rows use. The number after `surface` is the furthest a
        // corner may lie off the mesh it came from, as a part of its diagonal: 0.01 is 1%, 1e-6 a
        // millionth. The rows with `noTurning` or `keepsSides` give none, since the judge looks
        // there at turned triangles and not at distance.
        const ePromise sound = ePromise::Sound, surface = ePromise::Surface, noTurning = ePromise::NoTurning,
                       keepsSides = ePromise::KeepsSides;
        // An id must be unique, as the peer tool looks rows up by it and would take the last of
        // two. The order shows as well: the tool lists its rows in table order, and its test
        // compares that list, so moving a Smooth All, Decimate or Fill Holes row past another
        // changes the expected result. Inputs a command needs together are joined with |. The
        // answer to Decimate is the percentage taken away: 90 on 1538 points removes 1384 and
        // leaves 154.
        std::vector<sSweepRow> r = {
            // Analyse
            Measure("TrianglesAnalyseComputeArea"),
            Measure("TrianglesAnalyseComputeVolume"),
            Measure("TrianglesAnalyseHighlightReentrant", Given({"0.01", "1"})),
            Measure("TrianglesAnalyseMarkBoundaryEdgeTris"),
            Measure("TrianglesAnalyseCheckConsistencyQuick"),
            Measure("TrianglesAnalyseCheckConsistencyFull"),
            Measure("TrianglesAnalyseErrorFromVectorPlanar", None(), kVectorUp),
            Measure("TrianglesAnalyseErrorFromVectorCylindrical", None(), kVectorUp),
            Measure("TrianglesAnalyseErrorFromVectorSpherical", None(), kVectorUp),
            Measure("TrianglesAnalyseErrorFromTriangulation", None(), kCopy),
            // Modify
            Row("TrianglesModifyMakeBasic", None()),
            Row("TrianglesModifyHeal", None()),
            Row("TrianglesModifySmoothAll:1", Given({"1"}), 0, keepsSides),
            Row("TrianglesModifySmoothAll:10", Given({"10"}), 0, keepsSides),
            Row("TrianglesModifySmoothFixedEdges", Given({"3"}), 0, keepsSides),
            Row("TrianglesModifySmoothNDeepNeighbours", Given({"3", "2"}), 0, keepsSides),
            Row("TrianglesModifySmoothOnlyNDeepNeighbours", Given({"3", "2"}), 0, keepsSides),
            Row("TrianglesModifySwitchNormals", None()),
            Row("TrianglesModifyUnifyNormals", None()),
            Row("TrianglesModifyFlipFlags", None()),
            Row("TrianglesModifySubdivide", None(), 0, surface, 1e-4),
            Row("TrianglesModifyDecimate:50", Given({"50"}), 0, surface, 0.01),
            Row("TrianglesModifyDecimate:90", Given({"90"}), 0, surface, 0.01),
            Row("TrianglesModifyFillHoles", None(), kLoopPoint),
            Row("TrianglesModifyFillSmallHoles", None()),
            Row("TrianglesModifyRebuildConnectivity", None(), 0, surface, 1e-6),
            Row("TrianglesModifySkirtUsingAnchorPoints", None(), kRing),
            Row("TrianglesModifySkirtUsingRadialCentre", None(), kRing),
            Row("TrianglesModifySkirtUsingRadialCentreSmooth", None(), kRing),
            Row("TrianglesModifyMoveInnerVertices", None(), 0, surface, 1e-6),
            // Block-out stretches the faces of an undercut's wall out to its rim, where they face
            // the overhang across the gap they fill; a face left where it was beside a
            // back-to-back twin picks either as the nearest.
            After(Row("TrianglesModifyRemoveReentrancy", None(), 0, keepsSides), "TrianglesAnalyseHighlightReentrant",
                  {"0.01", "1"}),
            Row("TrianglesModifyRemoveLargeTriangles", OfMeanEdge(2), 0, surface, 1e-6),
            Row("TrianglesModifyRemoveLargeAspectRatioTriangles", Given({"10"}), 0, surface, 1e-6),
            Row("TrianglesModifyRemoveEdgeTriangles", None(), 0, surface, 1e-6),
            Row("TrianglesModifyRemoveTrianglesOppositeVector", None(), kVectorUp, surface, 1e-6),
            Row("TrianglesModifyProjecttoTriangulation", None(), kCopy, noTurning),
            Row("TrianglesModifyRegistrationRegisterToTriangles", Given({"10"}), kShiftedCopy),
            Measure("TrianglesModifyRegistrationSetSigned", None(), kCopy),
            Measure("TrianglesModifyRegistrationSetUnsigned", None(), kCopy),
            Row("TrianglesModifyOffset:out", OfDiagonal(0.01), 0, noTurning),
            Row("TrianglesModifyOffset:in", OfDiagonal(-0.01), 0, noTurning),
            Row("TrianglesModifyOffsetUsingProximityCurve", OfDiagonal(0.01), kRing, noTurning),
            // Extract: what they make is no mesh; the mesh stays as it was
            Measure("TrianglesExtractCentreofMass"),
            Measure("TrianglesExtractAllPoints"),
            Measure("TrianglesExtractSubsetPoints", Given({"2"})),
            Measure("TrianglesExtractEdgePoints"),
            Measure("TrianglesExtractEdgesAll"),
            Measure("TrianglesExtractEdgesOrdered"),
            Measure("TrianglesExtractBoundaryEdgesAsLineSet"),
            Measure("TrianglesExtractUnmarkedBoundaryEdgesAsLineSet"),
            Measure("TrianglesExtractCrossSectionFast", None(), kVectorUp),
            Measure("TrianglesExtractCrossSectionClippedFast", None(), kVectorUp | kVectorSide),
            Measure("TrianglesExtractCrossSectionCylindrical", OfDiagonal(0.2), kVectorUp),
            Row("TrianglesExtractFlaggedTris", None()),
            // Segment
            Clipped(Row("TrianglesSegmentByClippingHorizontal", None(), kRing)),
            Clipped(Row("TrianglesSegmentByClippingVertical", None(), kRing)),
            Clipped(Row("TrianglesSegmentByClippingCylindrical", None(), kRing)),
            Row("TrianglesSegmentByClippingCutter", None(), kRing),
            Row("TrianglesSegmentByRegionsConnected", None(), 0, surface, 1e-6),
            Row("TrianglesSegmentByRegionsColoured", None(), 0, surface, 1e-6),
            Row("TrianglesSegmentByRegionsType", None(), 0, surface, 1e-6),
            After(Row("TrianglesSegmentByErrorValue", Given({"0"}), kVectorUp, surface, 1e-6),
                  "TrianglesAnalyseErrorFromVectorPlanar"),
            Row("TrianglesSegmentByPlane", None(), kVectorUp, surface, 1e-5),
            Row("TrianglesSegmentByPlaneAndClose", None(), kVectorUp, sound),
            Row("TrianglesSegmentByCylinder", OfDiagonal(0.2), kVectorUp, surface, 1e-5),
            Row("TrianglesSegmentByCurvature", Given({"30"}), 0, surface, 1e-6),
            Row("TrianglesSegmentByTriangulationSegmentFirst", None(), kShiftedCopy),
            Row("TrianglesSegmentByTriangulationSegmentSecond", None(), kShiftedCopy),
            Row("TrianglesSegmentByTriangulationSegmentBoth", None(), kShiftedCopy),
            // Merge
            Row("TrianglesMergeMerge", None(), kShiftedCopy),
            Row("TrianglesMergeMergeOrdered", None(), kShiftedCopy),
            Row("TrianglesMergeStitchUnion", None(), kShiftedCopy),
            // Create from meshes
            Row("TrianglesCreateFromInnerandOffsetTriangles", Given({"2"}), kCopy),
            // View and properties that read the mesh
            Measure("TrianglesPropertiesShort"),
            Measure("TrianglesPropertiesLong"),
            Measure("TrianglesPropertiesSize"),
            // The add-in's mesh tools
            Row(Tool("HealingHealDisc"), None()),
            Row(Tool("RidgeLapFullOp"), Given({"0.2"}), kCopy),
            Row(Tool("RidgeLapExtrapolateRidge"), None(), kCopy),
            Row(Tool("RidgeLapOffsetRidge"), Given({"0.2"})),
            Row(Tool("RidgeLapModifyPontic"), None(), kCopy),
            Row(Tool("UnitReduction"), OfDiagonal(0.01), kShrunkPoints, keepsSides),
            // The ring is the margin line; the collar runs along a quarter of it, a fiftieth of the
            // diagonal high.
            Row(
                Tool("UnitReduction(withcollar)"),
                [](const sMeshFacts& f) {
                    // Four answers in a fixed order, two of them lengths of the mesh at hand,
                    // which is why the row has a lambda of its own: neither OfDiagonal nor Given
                    // can put two scaled lengths after fixed words. With a diagonal of 50 they are
                    // "0", "12", "1" and "0.5".
                    return std::vector<std::string>{"0", "12", Number(0.02 * f.diagonal), Number(0.01 * f.diagonal)};
                },
                kShrunkPoints | kRing, keepsSides),
            Measure(Tool("GenerateShortLimit"), None(), kShrunkPoints),
            Measure(Tool("Closestpointsbetweenseeds"), None(), kRing | kVectorUp),
            Row(Tool("Generatemodelpins"), None(), kPinProfile | kVectorUp),
            Row(Tool("StitchModelPins"), None(), kCopy),
            Measure(Tool("ComputeSecondMomentOfArea")),
            Row(Tool("SegmentbyPlaneandClose"), None(), kVectorUp),
            Row(Tool("StitchAllUnits"), None(), kShiftedCopy),
            Row(Tool("MergeandSmoothCorners"), Given({"3", "3", "5"}), kShiftedCopy),
            Row(Tool("UtilityMethodsExtrapolate"), Given({"3"}), kVectorUp),
            Measure(Tool("UtilityMethodsSegmentByPoints"), None(), kRing),
            Measure(Tool("UtilityMethodsCrossectionPrototype"), None(), kVectorUp),
            Measure(Tool("UtilityMethodsCurvatureAnalyser")),
            Measure(Tool("UtilityMethodsSetRandomColors")),
            Row(Tool("ExtendandStitchModelPinByCreation"), None(), kRing | kCopy),
            Row(Tool("ExtendandStitchModelPinByProjection"), None(), kRing | kCopy),
            Row(Tool("CustomWaxAbutmentAPIsGenerateSkirt"), OfDiagonal(0.1), kRing),
            Row(Tool("CustomWaxAbutmentAPIsGenerateUpperSurface"), None(), kRing),
            Row(Tool("CustomWaxAbutmentAPIsGenerateCustomAbutment"), OfDiagonal(0.1, {"0.5"}), kRing),
        };
        return r;
    }();
    return rows;
}

// The commands left out of the sweep, each with the reason in words. No command stands both here
// and in SweepRows, so one that is given a row has to leave this list.
const std::vector<sNoRow>& CommandsWithoutRow()
{
    // Whole command names, without the colon part that a row id may carry, so a lookup by row id
    // has to cut that off first. Like the rows, the list is built once and shared by reference.
    static const std::vector<sNoRow> none = {
        {"TrianglesCreateFromSurfacePointsOrderedScans", "makes a mesh from point sections, not from a mesh"},
        {"TrianglesCreateFromSurfacePointsOrderedScansUsingAnchorPoints",
         "makes a mesh from point sections, not from a mesh"},
        {"TrianglesCreateFromSurfacePointsRegularGrid", "makes a mesh from a point grid, not from a mesh"},
        {"TrianglesCreateFromOffsetPointsWavefrontTriangulate", "makes a mesh from offset points, not from a mesh"},
        {"TrianglesCreateFromOffsetPointsWavefrontTriangulateUsingBoundaryCurves",
         "makes a mesh from offset points and curves, not from a mesh"},
        {"TrianglesCreateFromOffsetPointsLevelSetTriangulate", "makes a mesh from offset points, not from a mesh"},
        {"TrianglesCreateFromOffsetPointsLevelSetNEWTriangulate", "makes a mesh from offset points, not from a mesh"},
        {"TrianglesCreateFromOffsetPointsLevelSetTriangulateUsingTris",
         "makes a mesh from offset points over a mesh; its input is the points"},
        {"TrianglesCreateFromOffsetPointsLevelSetTriangulateUsingVectors",
         "makes a mesh from offset points and vectors, not from a mesh"},
        {"TrianglesCreateFromExtrudedProfile", "makes a mesh from a profile curve, not from a mesh"},
        {"TrianglesCreateFromCurveandRadii", "makes a mesh from a curve, not from a mesh"},
        {"TrianglesCreateDefinedPrismaticsSphere", "makes a solid from typed sizes, not from a mesh"},
        {"TrianglesCreateDefinedPrismaticsCylinder", "makes a solid from typed sizes, not from a mesh"},
        {"TrianglesCreateDefinedPrismaticsCuboid", "makes a solid from typed sizes, not from a mesh"},
        {"TrianglesCreateDefinedPrismaticsCone", "makes a solid from typed sizes, not from a mesh"},
        {"TrianglesCreateDefinedPrismaticsTorus", "makes a solid from typed sizes, not from a mesh"},
        {"TrianglesCreateDefinedPrismaticsCircle", "makes a disc from typed sizes, not from a mesh"},
        {"TrianglesAnalyseErrorFromSurface", "measures against a NURBS surface, which no corpus file holds"},
        {"TrianglesModifyDeletebySketching", "an interactive operation: the user sketches in the view"},
        {"TrianglesExtractEdgePointsBySelection", "an interactive operation: the user picks in the view"},
        {"TrianglesViewSetColour", "asks for a colour in a dialog and changes how the mesh is drawn"},
        {"TrianglesViewWireFrame", "changes how the mesh is drawn, not the mesh"},
        {"TrianglesViewRendered", "changes how the mesh is drawn, not the mesh"},
        {"TrianglesViewWire+Rendered", "changes how the mesh is drawn, not the mesh"},
        {"TrianglesViewDetails", "changes how the mesh is drawn, not the mesh"},
        {"TrianglesViewTransparent", "changes how the mesh is drawn, not the mesh"},
        {"TrianglesViewPartOf", "an interactive operation in the view"},
        {"TrianglesViewCrossSection", "an interactive operation in the view"},
        {"RodereRADCreateAnatomicalLibrary", "aligns a library of anatomical teeth read from the user's folder"},
        {"RodereRADUtilityMethodsCreatenewModelpin", "makes a model pin from typed sizes, not from a mesh"},
        {"RodereRADUtilityMethodsMakePointsRegular", "works on a point set, not on a mesh"},
        {"RodereRADUtilityMethodsAnglewith2vectors", "works on typed vectors, not on a mesh"},
        {"RodereRADCustomWaxAbutmentAPIsGeneratePlatform", "makes a surface from a point set alone"},
        {"RodereRADCustomWaxAbutmentAPIsGenerateLowerSurface", "makes a surface from a point set alone"},
    };
    return none;
}

// Maps a row to the label of its group by looking its command up in two lists, then by one name,
// then by a default. No command stands in both lists, so the order of the lookups does not change
// the answer.
std::string OwnerOf(const std::string& rowId)
{
    // The same cut as in Row, so all rows of one command get one label: the ids ending in ":out"
    // and ":in" both become "TrianglesModifyOffset".
    const std::string command = rowId.substr(0, rowId.find(':'));
    // These are the commands whose rows promise NoTurning or KeepsSides, written out by hand. A
    // new row with either promise gets the default label until its command is added here.
    static const char* const moves[] = {"TrianglesModifySmoothAll",
                                        "TrianglesModifySmoothFixedEdges",
                                        "TrianglesModifySmoothNDeepNeighbours",
                                        "TrianglesModifySmoothOnlyNDeepNeighbours",
                                        "TrianglesModifyRemoveReentrancy",
                                        "TrianglesModifyProjecttoTriangulation",
                                        "TrianglesModifyOffset",
                                        "TrianglesModifyOffsetUsingProximityCurve",
                                        "RodereRADUnitReduction",
                                        "RodereRADUnitReduction(withcollar)"};
    // This list cannot be told from the promises: it mixes Sound rows, Surface rows and one that
    // measures. Case counts in the comparison, so the two close-by-plane commands, spelled
    // differently in the table, each need their own exact entry.
    static const char* const topo[] = {"RodereRADSegmentbyPlaneandClose",
                                       "TrianglesSegmentByPlaneAndClose",
                                       "RodereRADUtilityMethodsCurvatureAnalyser",
                                       "TrianglesModifyFillHoles",
                                       "RodereRADHealingHealDisc",
                                       "TrianglesModifyRemoveLargeTriangles",
                                       "TrianglesModifyRemoveLargeAspectRatioTriangles",
                                       "TrianglesModifyRemoveEdgeTriangles",
                                       "TrianglesModifyRemoveTrianglesOppositeVector",
                                       "TrianglesModifyFillSmallHoles"};
    // The std::string on the left makes this a comparison of text, not of pointers, and of the
    // whole name. "TrianglesModifyOffset" therefore does not cover
    // "TrianglesModifyOffsetUsingProximityCurve", which has its own entry.
    for (const char* m : moves)
        if (command == m)
            return "i140-moves";
    for (const char* t : topo)
        if (command == t)
            return "i140-topo";
    // Covers both decimation rows, 50 and 90, as the percentage went with the colon.
    if (command == "TrianglesModifyDecimate")
        return "dec-run";
    // Everything else ends here, an id that is in no table included: a mistyped name gives this
    // label and no error.
    return "i140-sweep";
}

} // namespace sweep
