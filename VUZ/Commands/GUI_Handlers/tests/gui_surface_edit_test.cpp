/*
 * Drives the surface commands of the GUI handler class on selected surfaces in a model and checks
 * the outcome: geometry, printed text, locks, names and the number of entities. Many expected
 * results come from running the underlying operation directly on a private copy and comparing the
 * two with SameBits, so the copy has to be taken before the command edits or destroys its surface.
 * Run is given the typed answers as strings and returns how many were left over, which is why a
 * spare "7" often follows the real value. Output gathers in h until ClearOutput, so a test clears
 * it before looking at the text of the next command.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "VUZ/Commands/GUI_Handlers/GUI_NURBS_Surface.h"
#include "VUZ/Commands/GUI_Handlers/tests/extraction_fixture.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_modify_support.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace gui_surface_edit_test {

using namespace VUZ;

namespace {

using Fixture = extraction_test::ExtractionCommands<GUI_NURBS_Surface>;
using command_test::Lines;
using surface_test::SameBits;

// Interior knots 0.25, 0.5 (twice) and 0.75 in both directions: all exact in float, one of them
// double, so that every knot command has something to act on.
const std::vector<double> kKnots = {0, 0, 0, 0, 0.25, 0.5, 0.5, 0.75, 1, 1, 1, 1};

// The 8 x 8 cubic net of the bilinear patch z = s x y / 10 over [0, 10 s]^2: each control point at
// its Greville abscissae, so the surface is exactly bilinear.
void Bilinear(CNURBS_Surface& surface, double s)
{
    // Sizes the net before knots or points are written. Eight points at order 4 need 8 + 4 = 12
    // knots in each direction, which is the length of kKnots.
    surface.CheckSpace(8, 8, 4, 4);
    surface_test::SetKnots(surface.GetKnotVectorU(), kKnots);
    surface_test::SetKnots(surface.GetKnotVectorV(), kKnots);
    // Averages the three knots that follow index i, scaled to 0..10. Index 0 gives 0, index 3
    // gives 10 (0.25 + 0.5 + 0.5) / 3 = 4.1667 and index 7 gives 10, so the end points land on the
    // patch's edges.
    const auto greville = [](int i) { return 10.0 * (kKnots[i + 1] + kKnots[i + 2] + kKnots[i + 3]) / 3.0; };
    for (int v = 0; v < 8; ++v)
        for (int u = 0; u < 8; ++u) {
            // The factor s scales x, y and z alike, so surfaces of different s are similar but
            // never equal. With s = 2 the far corner is (20, 20, 400 / 20 = 20).
            const double x = s * greville(u), y = s * greville(v);
            surface.set_CtrlPts(u, v, CCtrlPoint(x, y, x * y / (10.0 * s), 1.0));
        }
}

// Takes a snapshot outside the model, owned by the returned pointer. It survives whatever a
// command does to the source, and it can also serve as the input of a reference operation.
std::unique_ptr<CNURBS_Surface> LooseCopy(const CNURBS_Surface& s)
{
    auto copy = surface_test::Loose<CNURBS_Surface>();
    copy->Copy(s);
    return copy;
}

// Matches a part of a line, so a message is still found when a prefix or other lines surround it.
// Tests that must rule out extra output compare the whole list instead.
bool Has(const Lines& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// Formats through the C conversions to get the same rounding and decimals as a printed message.
// The values must match the conversions in type and order, and text beyond 255 characters is cut
// off.
std::string Printed(const char* format, auto... values)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

class SurfaceEditCommands : public Fixture {
protected:
    // Adds a selected bilinear surface to the model. The calls add up: a second one without a
    // clear or a deselect gives the next command two surfaces to work on.
    CNURBS_Surface* Surface(double s = 1.0)
    {
        auto* surface = Input(new CNURBS_Surface);
        Bilinear(*surface, s);
        return surface;
    }
    // A cubic 4 x 3 net far from any quadratic in u.
    CNURBS_Surface* Wild()
    {
        // The heights along u run -5, 5, -5, 5. A cubic segment is really a quadratic when the
        // third difference of its control values is zero; here it is 5 + 15 + 15 + 5 = 40, so
        // lowering the degree must change the shape.
        auto* surface = Input(new CNURBS_Surface);
        surface_test::Build(*surface, 4, 3, 4, 2, [](int u, int v) { return CPoint3d(u, v, u % 2 ? 5.0 : -5.0); });
        return surface;
    }
    // A null LockedBy means that no command still holds the surface. A lock left behind would
    // outlive the command that took it.
    void ExpectReleased(const std::vector<CNURBS_Surface*>& surfaces)
    {
        for (CNURBS_Surface* s : surfaces)
            EXPECT_EQ(s->LockedBy(), nullptr) << s->GetName().GetString();
    }
    // The maximum deviation is static and shared by all surfaces, so a test that raises it would
    // affect later ones. Googletest calls TearDown even after a failed ASSERT, so the old value
    // comes back on that path too.
    void SetUp() override { savedDeviation = CNURBS_Surface_Base::GetMaxDeviation(); }
    void TearDown() override { CNURBS_Surface_Base::SetMaxDeviation(savedDeviation); }
    float savedDeviation = 0.0f;
};

// ---- knots, degree, clamping and closure ----

// Each row on the surfaces it accepts gives what its operation gives on copies, asks its value once
// and releases the surfaces; the exactly-one rows refuse two surfaces and change neither.
TEST_F(SurfaceEditCommands, KnotDegreeClampAndClosureRowsRunTheirOperation)
{
    using Op = std::function<void(CNURBS_Surface&)>;
    // One command with the operation it must equal. The table keeps the checks identical for all
    // rows, so a new command needs just a row here.
    struct Case {
        const char* name;
        Handler member;
        const char* value; // the typed value, or null when nothing is asked
        bool exactlyOne;
        Op prepare; // brings the fixture into the state the row acts on
        Op reference;
    };
    // The typed "0.3" passes through float, so the reference must use the float's value, about
    // 0.30000001, or the knots would differ in their last bits. The other typed values, 0.25, 0.5
    // and 0.75, are exact in float and can stand as plain literals.
    const double at3 = static_cast<double>(0.3f);
    const Op none = [](CNURBS_Surface&) {};
    // The fixture starts out clamped, and clamping it again changes nothing. The clamp rows
    // therefore begin with a surface unclamped in both directions.
    const Op periodic = [](CNURBS_Surface& s) { s.Modify.UnclampInUV(); };
    // Sets the closed flags in both directions, so that the open rows have something to undo.
    const Op closed = [](CNURBS_Surface& s) {
        s.SetClosedU(true);
        s.SetClosedV(true);
    };
    using M = CNURBS_Surface_Modify;
    // Turns a parameterless member of Modify into an Op. The member pointer is captured by value,
    // because the returned function outlives this call.
    const auto op = [](void (M::*f)()) { return Op([f](CNURBS_Surface& s) { (s.Modify.*f)(); }); };
    const Case cases[] = {
        {"InsertKnotAtU", &GUI_NURBS_Surface::InsertKnotAtU, "0.3", true, none,
         [at3](CNURBS_Surface& s) { s.Modify.InsertKnotAtU(at3, 1); }},
        {"InsertKnotAtV", &GUI_NURBS_Surface::InsertKnotAtV, "0.3", true, none,
         [at3](CNURBS_Surface& s) { s.Modify.InsertKnotAtV(at3, 1); }},
        {"RemoveKnotAtU", &GUI_NURBS_Surface::RemoveKnotAtU, "0.25", true, none,
         [](CNURBS_Surface& s) { s.Modify.RemoveKnotAtU(0.25); }},
        {"RemoveKnotAtV", &GUI_NURBS_Surface::RemoveKnotAtV, "0.75", true, none,
         [](CNURBS_Surface& s) { s.Modify.RemoveKnotAtV(0.75); }},
        {"RemoveAllKnotsU", &GUI_NURBS_Surface::RemoveAllKnotsU, nullptr, false, none, op(&M::RemoveRedundantKnotsInU)},
        {"RemoveAllKnotsV", &GUI_NURBS_Surface::RemoveAllKnotsV, nullptr, false, none, op(&M::RemoveRedundantKnotsInV)},
        {"RemoveAllKnotsUV", &GUI_NURBS_Surface::RemoveAllKnotsUV, nullptr, false, none,
         op(&M::RemoveRedundantKnotsInUV)},
        {"RemoveMultiU", &GUI_NURBS_Surface::RemoveMultiU, nullptr, false, none, op(&M::RemoveKnotMultiplicitiesInU)},
        {"RemoveMultiV", &GUI_NURBS_Surface::RemoveMultiV, nullptr, false, none, op(&M::RemoveKnotMultiplicitiesInV)},
        {"RemoveMultiUV", &GUI_NURBS_Surface::RemoveMultiUV, nullptr, false, none,
         op(&M::RemoveKnotMultiplicitiesInUV)},
        {"LowerMultiAtU", &GUI_NURBS_Surface::LowerMultiAtU, "0.5", false, none,
         [](CNURBS_Surface& s) { s.Modify.LowerKnotMultiplicityAtU(0.5); }},
        {"LowerMultiAtV", &GUI_NURBS_Surface::LowerMultiAtV, "0.5", false, none,
         [](CNURBS_Surface& s) { s.Modify.LowerKnotMultiplicityAtV(0.5); }},
        {"ElevateDegreeU", &GUI_NURBS_Surface::ElevateDegreeU, nullptr, false, none, op(&M::ElevateDegreeU)},
        {"ElevateDegreeV", &GUI_NURBS_Surface::ElevateDegreeV, nullptr, false, none, op(&M::ElevateDegreeV)},
        {"ReduceDegreeU", &GUI_NURBS_Surface::ReduceDegreeU, nullptr, false, none, op(&M::ReduceDegreeU)},
        {"ReduceDegreeV", &GUI_NURBS_Surface::ReduceDegreeV, nullptr, false, none, op(&M::ReduceDegreeV)},
        {"ClampU", &GUI_NURBS_Surface::ClampU, nullptr, false, periodic, op(&M::ClampInU)},
        {"ClampV", &GUI_NURBS_Surface::ClampV, nullptr, false, periodic, op(&M::ClampInV)},
        {"ClampUV", &GUI_NURBS_Surface::ClampUV, nullptr, false, periodic, op(&M::ClampInUV)},
        {"UnclampU", &GUI_NURBS_Surface::UnclampU, nullptr, false, none, op(&M::UnclampInU)},
        {"UnclampV", &GUI_NURBS_Surface::UnclampV, nullptr, false, none, op(&M::UnclampInV)},
        {"UnclampUV", &GUI_NURBS_Surface::UnclampUV, nullptr, false, none, op(&M::UnclampInUV)},
        {"OpenU", &GUI_NURBS_Surface::OpenU, nullptr, false, closed, op(&M::OpenInU)},
        {"OpenV", &GUI_NURBS_Surface::OpenV, nullptr, false, closed, op(&M::OpenInV)},
        {"CloseU", &GUI_NURBS_Surface::CloseU, nullptr, false, none, op(&M::CloseInU)},
        {"CloseV", &GUI_NURBS_Surface::CloseV, nullptr, false, none, op(&M::CloseInV)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three surfaces where the row takes many, one where it takes exactly one.
        std::vector<CNURBS_Surface*> surfaces;
        // The three scales give surfaces with different points, so a result written to the wrong
        // surface shows up in the comparison.
        for (double s : {1.0, 0.5, 2.0}) {
            if (c.exactlyOne && !surfaces.empty())
                break;
            surfaces.push_back(Surface(s));
            c.prepare(*surfaces.back());
        }
        // The two lists run parallel to surfaces: before holds the prepared state and expected
        // holds that state after the direct operation.
        std::vector<std::unique_ptr<CNURBS_Surface>> before, expected;
        for (CNURBS_Surface* s : surfaces) {
            before.push_back(LooseCopy(*s));
            expected.push_back(LooseCopy(*s));
            c.reference(*expected.back());
            // Without this check a command that does nothing would pass whenever its reference
            // also changes nothing.
            EXPECT_FALSE(SameBits(*expected.back(), *before.back())) << "the row's fixture shows no change";
        }
        // Drops anything printed while the surfaces were prepared and the reference ran, so the
        // error check below concerns the command alone.
        h.ClearOutput();
        const std::vector<std::string> args = c.value ? std::vector<std::string>{c.value, "7"}
                                                      : std::vector<std::string>{"7"};
        EXPECT_EQ(Run(c.member, args), 1); // the value asked once, the spare left
        EXPECT_TRUE(h.Errors().empty()) << (h.Errors().empty() ? "" : h.Errors()[0]);
        for (std::size_t i = 0; i < surfaces.size(); ++i)
            EXPECT_TRUE(SameBits(*surfaces[i], *expected[i])) << i;
        ExpectReleased(surfaces);
        // These commands edit in place, so no new entity may appear in the model.
        EXPECT_EQ(Made(), 0u);

        if (c.exactlyOne) {
            // Both surfaces are selected now, which an exactly-one row has to refuse before it
            // asks for its value.
            CNURBS_Surface* second = Surface(0.5);
            const auto secondBefore = LooseCopy(*second);
            // The first surface already carries the change from the run above, so it needs a new
            // snapshot; the one in before would no longer match.
            const auto firstBefore = LooseCopy(*surfaces[0]);
            h.ClearOutput();
            EXPECT_EQ(Run(c.member, args), static_cast<int>(args.size())); // nothing asked
            EXPECT_TRUE(Has(h.Texts(), "Entity requirements and order:"));
            EXPECT_TRUE(SameBits(*surfaces[0], *firstBefore));
            EXPECT_TRUE(SameBits(*second, *secondBefore));
        }
        // The next row must find neither surfaces nor selection from this one, otherwise its
        // exactly-one check would count them too.
        h.ClearModel();
        inputs.clear();
    }
}

// A refusal ends the walk at that surface: those before it keep their change, those after stay,
// and the operation's own text reaches the command window.
TEST_F(SurfaceEditCommands, RefusalStopsAtThatSurface)
{
    // The order of creation is the order in which the command walks the surfaces, so the refusing
    // one is placed in the middle to have a neighbour on either side.
    CNURBS_Surface* first = Surface(1.0);
    CNURBS_Surface* periodic = Surface(0.5);
    // Unclamping makes the surface periodic in u, the state in which degree elevation is refused.
    periodic->Modify.UnclampInU();
    CNURBS_Surface* last = Surface(2.0);
    const auto firstExpected = LooseCopy(*first);
    // Runs on the copy, which then holds the state the first surface must reach before the walk
    // stops.
    firstExpected->Modify.ElevateDegreeU();
    const auto periodicBefore = LooseCopy(*periodic);
    const auto lastBefore = LooseCopy(*last);

    EXPECT_EQ(Run(&GUI_NURBS_Surface::ElevateDegreeU), 0);
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_TRUE(Has(h.Errors(), "The surface is periodic in U, cannot perform degree elevation.")) << h.Errors()[0];
    EXPECT_TRUE(SameBits(*first, *firstExpected));
    EXPECT_TRUE(SameBits(*periodic, *periodicBefore));
    EXPECT_TRUE(SameBits(*last, *lastBefore));
    ExpectReleased({first, periodic, last});

    // A value that is no knot: the operation's refusal, nothing changed.
    periodic->SetSelected(false);
    // With two of the three deselected, the first surface alone is left for a command that takes
    // exactly one.
    last->SetSelected(false);
    // The first surface was elevated in u above, so its present state is the one to keep. Its v
    // knots are still the original ones, and 0.3 is not among them.
    const auto firstNow = LooseCopy(*first);
    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_NURBS_Surface::RemoveKnotAtV, {"0.3"}), 0);
    EXPECT_EQ(h.Errors().size(), 1u);
    EXPECT_TRUE(SameBits(*first, *firstNow));
}

TEST_F(SurfaceEditCommands, ClampOnAClampedSurfaceSaysSoAndChangesNothing)
{
    CNURBS_Surface* s = Surface();
    const auto before = LooseCopy(*s);
    EXPECT_EQ(Run(&GUI_NURBS_Surface::ClampUV), 0);
    // Being clamped already is reported as plain text and not as an error, unlike the refusals
    // above.
    EXPECT_TRUE(Has(h.Texts(), "The surface is already clamped in U and V directions."));
    EXPECT_TRUE(h.Errors().empty());
    EXPECT_TRUE(SameBits(*s, *before));
}

// Beyond the tolerance the reduction warns and keeps the surface; a larger maximum deviation lets
// the same reduction through.
TEST_F(SurfaceEditCommands, ReductionFollowsTheMaximumDeviation)
{
    CNURBS_Surface* s = Wild();
    const auto before = LooseCopy(*s);
    EXPECT_EQ(Run(&GUI_NURBS_Surface::ReduceDegreeU), 0);
    // Comparing the whole list also rules out a second warning.
    EXPECT_EQ(h.Warnings(), Lines{"Cannot reduce degree, the surface will change its shape beyond tolerance."});
    EXPECT_TRUE(SameBits(*s, *before));

    // The control net is only 3 by 2 by 10 units in size, so a limit of 1000 lies far above the
    // change that the reduction causes.
    CNURBS_Surface_Base::SetMaxDeviation(1000.0f);
    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_NURBS_Surface::ReduceDegreeU), 0);
    EXPECT_TRUE(h.Warnings().empty());
    // Order is degree plus one: the cubic had order 4 and the quadratic has 3.
    EXPECT_EQ(s->GetOrderU(), 3);
}

// ---- analysis ----

TEST_F(SurfaceEditCommands, KnotSpansAndLengthSpansAreShown)
{
    CNURBS_Surface* s = Surface();
    EXPECT_EQ(Run(&GUI_NURBS_Surface::ComputeKnotSpanU, {"0.3", "7"}), 1);
    // The span is the index of the knot at its start. In kKnots 0.25 has index 4 and 0.5 follows,
    // so 0.3 gives 4; 0.75 has index 7, so 0.8 gives 7.
    EXPECT_EQ(h.Texts(), Lines{"The u knot span is: 4.000000"});
    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_NURBS_Surface::ComputeKnotSpanV, {"0.8"}), 0);
    EXPECT_EQ(h.Texts(), Lines{"The v knot span is: 7.000000"});

    struct Case {
        const char* name;
        Handler member;
        // The analysis function behind the command. It returns the length and fills in the span,
        // the curve and whether that curve runs on u.
        double (CNURBS_Surface_Analyse::*find)(int*, int*, bool*, double);
        const char* word;
    };
    const Case cases[] = {
        {"Max", &GUI_NURBS_Surface::FindMaxLengthKnotSpan, &CNURBS_Surface_Analyse::FindMaxLengthKnotSpan, "max"},
        {"Min", &GUI_NURBS_Surface::FindMinLengthKnotSpan, &CNURBS_Surface_Analyse::FindMinLengthKnotSpan, "min"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int span = 0, curve = 0;
        bool onU = false;
        const double length = (s->Analyse.*c.find)(&span, &curve, &onU, 1e-6);
        EXPECT_GT(length, 0.0);
        h.ClearOutput();
        EXPECT_EQ(Run(c.member, {"7"}), 1);
        // The message names the curve before the span, the reverse of the order in which find
        // fills them in, so the values are passed to match the text. The length is compared to the
        // six decimals that are printed.
        const std::string format = std::string(c.word) + " length span found on curve %d on " + (onU ? "U" : "V") +
                                   " in span index %d and length is %lf";
        EXPECT_EQ(h.Texts(), Lines{Printed(format.c_str(), curve, span, length)});
    }

    // Exactly one surface.
    Surface(0.5);
    h.ClearOutput();
    // A result of 1 shows that the typed value was not asked for: the selection is checked first.
    EXPECT_EQ(Run(&GUI_NURBS_Surface::ComputeKnotSpanU, {"0.3"}), 1);
    EXPECT_TRUE(Has(h.Texts(), "Entity requirements and order:"));
    EXPECT_FALSE(Has(h.Texts(), "knot span is"));
    h.ClearOutput();
    Run(&GUI_NURBS_Surface::FindMaxLengthKnotSpan);
    EXPECT_FALSE(Has(h.Texts(), "length span found"));
}

// ---- merge ----

TEST_F(SurfaceEditCommands, MergeMakesOneSurfaceAndKeepsBoth)
{
    CNURBS_Surface* a = Surface();
    CNURBS_Surface* b = Input(new CNURBS_Surface);
    surface_test::FlatPatch(*b, 4, 0, 10, 10, 20, 10);
    // Both snapshots come before the reference merge as well as the command, so a change made to
    // either input by one of them would be noticed.
    const auto aBefore = LooseCopy(*a), bBefore = LooseCopy(*b);
    const auto expected = surface_test::Loose<CNURBS_Surface>();
    expected->Merge.Basic(*a, *b);

    EXPECT_EQ(Run(&GUI_NURBS_Surface::Merge), 0);
    EXPECT_TRUE(h.Errors().empty()) << (h.Errors().empty() ? "" : h.Errors()[0]);
    const auto made = Results<CNURBS_Surface>();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(SameBits(*made[0], *expected));
    EXPECT_EQ(made[0]->GetRenderType(), RENDER_SOLID);
    EXPECT_TRUE(SameBits(*a, *aBefore));
    EXPECT_TRUE(SameBits(*b, *bBefore));
    ExpectAllReleased();

    // Three surfaces: the help message only.
    Surface(0.5);
    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_NURBS_Surface::Merge), 0);
    EXPECT_TRUE(Has(h.Texts(), "Entity requirements and order:"));
    // The one surface is the result of the first merge; the refused call has added none.
    EXPECT_EQ(Results<CNURBS_Surface>().size(), 1u);
}

// A refused merge leaves its new surface, released, and reports the operation's text.
TEST_F(SurfaceEditCommands, RefusedMergeLeavesItsSurfaceReleased)
{
    Surface();
    CNURBS_Surface* far = Input(new CNURBS_Surface);
    // This patch starts at 1e5 while the other surface ends at 10, so no edges are near enough to
    // join.
    surface_test::FlatPatch(*far, 3, 1e5, 1e5 + 10, 0, 10, 0);
    EXPECT_EQ(Run(&GUI_NURBS_Surface::Merge), 0);
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_TRUE(Has(h.Errors(), "Surfaces too far apart to merge")) << h.Errors()[0];
    // Here the new surface stays in the model after the error, whereas a failed split removes its
    // parts.
    EXPECT_EQ(Results<CNURBS_Surface>().size(), 1u);
    ExpectAllReleased();
}

// ---- split ----

// A value strictly inside replaces the surface by the operation's two parts with its render type;
// at or beyond either end: the warning and nothing made or lost.
TEST_F(SurfaceEditCommands, SplitReplacesTheSurfaceOnlyStrictlyInside)
{
    struct Case {
        const char* name;
        Handler member;
        bool inU;
        const char* value;
        bool splits;
    };
    // The domain is 0 to 1. Both ends and a value outside it must be refused, while 0.001 and
    // 0.999 show that values close to an end still split.
    const Case cases[] = {
        {"U start", &GUI_NURBS_Surface::SplitAtU, true, "0", false},
        {"U end", &GUI_NURBS_Surface::SplitAtU, true, "1", false},
        {"U beyond", &GUI_NURBS_Surface::SplitAtU, true, "1.5", false},
        {"U inside", &GUI_NURBS_Surface::SplitAtU, true, "0.001", true},
        {"U at a knot", &GUI_NURBS_Surface::SplitAtU, true, "0.5", true},
        {"V start", &GUI_NURBS_Surface::SplitAtV, false, "0", false},
        {"V end", &GUI_NURBS_Surface::SplitAtV, false, "1", false},
        {"V inside", &GUI_NURBS_Surface::SplitAtV, false, "0.999", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CNURBS_Surface* s = Surface();
        // Set explicitly so that the parts can be seen to take over this surface's type. Merge,
        // for comparison, gives its result RENDER_SOLID.
        s->SetRenderType(RENDER_WIREFRAME);
        // Needed twice: to show that a refused split changed nothing, and as the source of the
        // reference split once the surface itself is gone.
        const auto before = LooseCopy(*s);
        h.ClearOutput();
        // The value is used up even when it turns out to be out of range, since the range is
        // checked after asking.
        EXPECT_EQ(Run(c.member, {c.value, "7"}), 1);
        EXPECT_TRUE(h.Errors().empty()) << (h.Errors().empty() ? "" : h.Errors()[0]);
        const auto made = Results<CNURBS_Surface>();
        const auto all = vuz_test::AllEntities();
        if (!c.splits) {
            EXPECT_EQ(h.Warnings(), Lines{"Parametric value out of range"});
            EXPECT_TRUE(made.empty());
            ASSERT_EQ(all.size(), 1u);
            EXPECT_TRUE(SameBits(*s, *before));
            EXPECT_EQ(s->LockedBy(), nullptr);
        } else {
            EXPECT_TRUE(h.Warnings().empty());
            // The old pointer serves as a search key here and must not be dereferenced any more.
            EXPECT_EQ(all.count(s), 0u); // destroyed outright
            EXPECT_EQ(all.size(), 2u);
            ASSERT_EQ(made.size(), 2u);
            auto below = surface_test::Loose<CNURBS_Surface>(), above = surface_test::Loose<CNURBS_Surface>();
            // Goes through float as the typed value does; 0.001 and 0.999 are not exact in binary,
            // so a direct conversion to double would give other bits.
            const double at = static_cast<double>(std::stof(c.value));
            if (c.inU)
                before->Segment.SplitAtU(at, below.get(), above.get());
            else
                before->Segment.SplitAtV(at, below.get(), above.get());
            // The order matters: the part below the value is made first and therefore also gets
            // the lower number.
            EXPECT_TRUE(SameBits(*made[0], *below));
            EXPECT_TRUE(SameBits(*made[1], *above));
            for (CNURBS_Surface* part : made)
                EXPECT_EQ(part->GetRenderType(), RENDER_WIREFRAME);
            // Numbering starts at 000, which the split surface took, so the parts get 001 and 002.
            // This holds in later rows because clearing the model restarts the count.
            EXPECT_EQ(made[0]->GetName(), CZPK_String("Surface-001"));
            EXPECT_EQ(made[1]->GetName(), CZPK_String("Surface-002"));
            ExpectAllReleased();
        }
        h.ClearModel();
        inputs.clear();
    }
}

// A split that throws takes its two new surfaces with it and leaves the selected one as it was.
TEST_F(SurfaceEditCommands, ThrowingSplitLeavesNoPartAndTheSurface)
{
    CNURBS_Surface* s = Surface();
    // The value 0.5 lies strictly inside and would split a clamped surface. Periodicity in u is
    // what makes the operation throw.
    s->Modify.UnclampInU();
    const auto before = LooseCopy(*s);
    EXPECT_EQ(Run(&GUI_NURBS_Surface::SplitAtU, {"0.5"}), 0);
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_TRUE(Has(h.Errors(), "The surface is periodic in u")) << h.Errors()[0];
    EXPECT_TRUE(Results<CNURBS_Surface>().empty());
    // Counts the whole model and not just the results, so a part left behind in any other state
    // would be found too.
    ASSERT_EQ(vuz_test::AllEntities().size(), 1u);
    EXPECT_TRUE(SameBits(*s, *before));
    EXPECT_EQ(s->LockedBy(), nullptr);
    EXPECT_TRUE(s->IsSelected());
}

// ---- view and properties ----

TEST_F(SurfaceEditCommands, ViewRowsSetEachSurface)
{
    // The elements of a braced list are evaluated from left to right, so the surfaces are created
    // in the order written.
    const std::vector<CNURBS_Surface*> surfaces = {Surface(), Surface(0.5), Surface(2.0)};
    EXPECT_EQ(Run(&GUI_NURBS_Surface::ViewWireFrame), 0);
    for (CNURBS_Surface* s : surfaces)
        EXPECT_EQ(s->GetRenderType(), RENDER_WIREFRAME);
    EXPECT_EQ(Run(&GUI_NURBS_Surface::ViewRendered), 0);
    for (CNURBS_Surface* s : surfaces)
        EXPECT_EQ(s->GetRenderType(), RENDER_SOLID);

    // Details: printed on each run, the detail display switched and, run twice, back as it was.
    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_NURBS_Surface::ViewDetails), 0);
    const std::size_t once = h.Texts().size();
    // At least 16 lines for each of the three surfaces, 48 together. The exact number is left open
    // so that a further detail line does not break the test.
    EXPECT_GE(once, 3u * 16u);
    for (CNURBS_Surface* s : surfaces)
        EXPECT_TRUE(s->GetRenderDetails());
    EXPECT_EQ(Run(&GUI_NURBS_Surface::ViewDetails), 0);
    // Output was not cleared between the runs, so the second run must have added exactly as many
    // lines as the first, although it switches the display off.
    EXPECT_EQ(h.Texts().size(), 2 * once);
    for (CNURBS_Surface* s : surfaces)
        EXPECT_FALSE(s->GetRenderDetails());
    ExpectReleased(surfaces);

    // Nothing selected: the help message only.
    for (CNURBS_Surface* s : surfaces)
        s->SetSelected(false);
    h.ClearOutput();
    Run(&GUI_NURBS_Surface::ViewDetails);
    EXPECT_TRUE(Has(h.Texts(), "Entity requirements and order:"));
    EXPECT_FALSE(surfaces[0]->GetRenderDetails());
}

TEST_F(SurfaceEditCommands, PropertiesAndSizeOfEachSurface)
{
    Surface();
    Surface(0.5);
    EXPECT_EQ(Run(&GUI_NURBS_Surface::PropertiesShort), 0);
    const std::size_t shortLines = h.Texts().size();
    EXPECT_GT(shortLines, 0u);
    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_NURBS_Surface::PropertiesLong), 0);
    // The long form is checked against the short one by line count alone, which leaves the wording
    // of both free to change.
    EXPECT_GT(h.Texts().size(), shortLines);
    EXPECT_TRUE(h.Errors().empty());

    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_NURBS_Surface::Size), 0);
    const Lines texts = h.Texts();
    ASSERT_EQ(texts.size(), 2u);
    // The two surfaces are named 000 and 001. The first digit must not be 0, so a size of zero
    // fails, and regex_match demands that the whole line fits the pattern.
    const std::regex form("Surface-00[01] has size\\(Bytes\\): [1-9][0-9]*");
    for (const std::string& line : texts)
        EXPECT_TRUE(std::regex_match(line, form)) << line;
}

} // namespace

} // namespace gui_surface_edit_test
