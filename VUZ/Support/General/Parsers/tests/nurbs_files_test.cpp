// NRB text files: round trips of surfaces and curves, name lines, unknown keywords and broken blocks.
#include "VUZ/Support/General/Parsers/NurbsParser.h"
#include "VUZ/Support/General/Parsers/tests/plain_files_support.h"

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace VUZ;
using plain_test::Scratch;

namespace {

// Round-trips surfaces and curves through the NURBS text parser, using real files in a scratch
// directory, and checks the text written, the entities read back and the refusals. The fixture
// keeps separate input and output lists, so an original and its reread copy can be compared side
// by side. Literal file texts go through the Import helper, which writes them and loads them into
// the output lists; cases that import in a loop clear those lists first, so their counts belong to
// one file. The name helper turns a null name into an empty string, because building a std::string
// from null is undefined.
std::string Name(const CEntity& e)
{
    const char* p = e.GetName();
    return p ? p : "";
}

struct NurbsFile : ::testing::Test {
    Scratch scratch;
    CNurbsParser parser;
    CZPK_ObjectList<CNURBS_Surface> srfIn{1}, srfOut{1};
    CZPK_ObjectList<CNURBS_Curve> crvIn{1}, crvOut{1};

    // Writes to the same file name on every call, so a later text replaces the earlier one. An
    // exception from the parser passes through to the caller, and the path is then not returned.
    std::string Import(const std::string& text)
    {
        const std::string path = scratch.Write("in.nrb", text);
        parser.Import(path.c_str(), &srfOut, &crvOut);
        return path;
    }
};

TEST_F(NurbsFile, RationalSurfaceAndPlainCurveRoundTrip)
{
    CNURBS_Surface* s = srfIn.New();
    s->SetName(CZPK_String("Crown top"));
    s->SetClosedV(true);
    s->SetPeriodicInU(true);
    s->SetNonRational(false);
    // Four by three control points of order 3 in U and 2 in V, which makes 4 + 3 = 7 and 3 + 2 = 5
    // knots.
    s->CheckSpace(4, 3, 3, 2);
    // Index 3 is the middle of the seven U knots. 0.3 has no exact binary form, so the reread
    // knots are compared as floats below.
    s->GetKnotVectorU().Set(3, 0.3);
    // Each coordinate depends on u and v in its own way, so swapped or shifted points would show.
    // The z product is formed in int before the division: u = 3, v = 2 gives -6 / 3.0 = -2.
    for (int v = 0; v < 3; ++v)
        for (int u = 0; u < 4; ++u)
            s->set_CtrlPts(u, v, CCtrlPoint(u * 1.25, v * 0.1, -u * v / 3.0, 1.0 + 0.5 * u));
    CNURBS_Curve* c = crvIn.New();
    c->SetName(CZPK_String("margin"));
    c->SetNonRational(true);
    c->CheckSpace(5, 3);
    for (int i = 0; i < 5; ++i)
        c->set_CtrlPts(i, CCtrlPoint(i, i * i / 7.0, 2.5, 3.0)); // weight ignored: non-rational
    const std::string path = scratch.File("out.nrb");
    parser.Export(path.c_str(), srfIn, crvIn);
    const std::string text = Scratch::Read(path);
    // rfind with position 0 tests the start of the text alone. The numbers are the degrees 2 and
    // 1, the knot counts 7 and 5, closed in U and V (0 1), periodic in U and V (1 0), and 1 for
    // rational.
    EXPECT_EQ(text.rfind("surface\nName: Crown top\n2 1 7 5 0 1 1 0 1\n", 0), 0u) << text;
    // Degree 2 and 5 + 3 = 8 knots; the last 0 marks the curve as non-rational, so its points
    // carry no weight.
    EXPECT_NE(text.find("curve\nName: margin\n2 8 0 0 0\n"), std::string::npos) << text;

    parser.Import(path.c_str(), &srfOut, &crvOut);
    ASSERT_EQ(srfOut.Count(), 1);
    ASSERT_EQ(crvOut.Count(), 1);
    const CNURBS_Surface* r = srfOut.GetFirst();
    EXPECT_EQ(Name(*r), "Crown top");
    EXPECT_EQ(r->GetOrderU(), 3);
    EXPECT_EQ(r->GetOrderV(), 2);
    EXPECT_EQ(r->GetNumKnotsU(), 7);
    EXPECT_EQ(r->GetNumKnotsV(), 5);
    EXPECT_FALSE(r->IsClosedU());
    EXPECT_TRUE(r->IsClosedV());
    EXPECT_TRUE(r->IsPeriodicInU());
    EXPECT_FALSE(r->IsPeriodicInV());
    EXPECT_FALSE(r->IsNonRational());
    for (int i = 0; i < 7; ++i)
        EXPECT_FLOAT_EQ(float(r->GetKnotVectorU()[i]), float(s->GetKnotVectorU()[i]));
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(float(r->GetKnotVectorV()[i]), float(s->GetKnotVectorV()[i]));
    for (int v = 0; v < 3; ++v)
        for (int u = 0; u < 4; ++u) {
            const CCtrlPoint &a = s->get_CtrlPts(u, v), &b = r->get_CtrlPts(u, v);
            // The tolerance is relative with an absolute floor: 3.75 may differ by 4.75e-5, and a
            // coordinate of 0 still by 1e-5.
            EXPECT_NEAR(b.x, a.x, 1e-5 * (1 + std::abs(a.x)));
            EXPECT_NEAR(b.y, a.y, 1e-5 * (1 + std::abs(a.y)));
            EXPECT_NEAR(b.z, a.z, 1e-5 * (1 + std::abs(a.z)));
            // A purely relative tolerance is enough here, since the weights run from 1 to 2.5 and
            // are not zero.
            EXPECT_NEAR(b.w, a.w, 1e-5 * a.w);
        }
    const CNURBS_Curve* rc = crvOut.GetFirst();
    EXPECT_EQ(Name(*rc), "margin");
    EXPECT_EQ(rc->GetOrder(), 3);
    EXPECT_EQ(rc->GetNumCtrl(), 5);
    EXPECT_TRUE(rc->IsNonRational());
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(rc->get_CtrlPts(i).y, i * i / 7.0, 1e-5);
        // The weight 3.0 given above was not stored in the file, so exactly 1 comes back.
        EXPECT_EQ(rc->get_CtrlPts(i).w, 1.0);
    }
}

TEST_F(NurbsFile, NamesKeywordsAndCounts)
{
    vuz_test::OutputCapture capture;
    // Degree 1 means order 2, and 4 knots less the order leave 2 control points. The surface has
    // the same counts in both directions, hence its four points.
    const std::string curve = "1 4 0 0 0\n0 0 1 1\n0 0 0\n1 1 1\n";
    const std::string surface = "1 1 4 4 0 0 0 0 0\n0 0 1 1\n0 0 1 1\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n";
    // No name line, an empty name, a named block; CR LF ends; a capitalised keyword.
    Import("surface\n" + surface + "\nsurface\r\nName: \r\n" + surface + "surface\nName:  two \n" + surface +
           "curve\r\n" + curve + "Surface\n1 2\n");
    ASSERT_EQ(srfOut.Count(), 3);
    ASSERT_EQ(crvOut.Count(), 1);
    // Takes the default from a fresh surface instead of a literal, so the test holds whatever that
    // name is. A missing name line and an empty name must both lead to it.
    const std::string defaultName = Name(*srfIn.New());
    EXPECT_EQ(Name(*srfOut.GetAt(0)), defaultName);
    EXPECT_EQ(Name(*srfOut.GetAt(1)), defaultName);
    // The one blank after the colon belongs to the marker; the second blank and the trailing one
    // are part of the name.
    EXPECT_EQ(Name(*srfOut.GetAt(2)), " two "); // a name is what its line holds
    EXPECT_FLOAT_EQ(float(srfOut.GetAt(2)->get_CtrlPts(1, 1).x), 1.0f);
    EXPECT_EQ(crvOut.GetFirst()->GetNumCtrl(), 2);
    // The exact count also shows that the blank line after the first block passes without a
    // warning.
    EXPECT_EQ(capture.warnings.size(), 2u); // "Surface" and the line after it
    for (const std::string& w : capture.warnings)
        EXPECT_EQ(w, "Unknown entity delimiter in input file.");
}

TEST_F(NurbsFile, BrokenBlocksRefuseAndAddNothing)
{
    const std::string good = "curve\n1 4 0 0 0\n0 0 1 1\n0 0 0\n1 1 1\n";
    // The last two header cases are about arithmetic as well as size. 60000 knots of order 2 give
    // 59998 control points a direction, a believable count, but their product is 3599760004, more
    // than a 32-bit int holds.
    const char* broken[] = {
        "curve\n1 4 0 0 0\n0 0 1 1\n0 0 0\n1 1\n",    // ends inside the points
        "curve\n1 4 0 0 0\n0 0 x 1\n0 0 0\n1 1 1\n",  // text for a knot
        "curve\n-1 4 0 0 0\n0 0 1 1\n0 0 0\n1 1 1\n", // order 0
        "curve\n5 4 0 0 0\n0 0 1 1\n0 0 0\n1 1 1\n",  // order above the control count
        "curve\n1 2000000000 0 0 0\n0 0 1 1\n",       // counts beyond the file
        "surface\n1 1 60000 60000 0 0 0 0 0\n0\n",    // product beyond the file
    };
    for (const char* b : broken) {
        SCOPED_TRACE(b);
        crvOut.Clear();
        srfOut.Clear();
        try {
            // The whole block stands first in the same file, so the failure comes after one curve
            // has been read.
            Import(good + b);
            ADD_FAILURE() << "accepted";
        } catch (const CZPK_Exception& e) {
            EXPECT_EQ(e.GetReasonCode(), ZPK_GENERAL);
        }
        EXPECT_EQ(crvOut.Count(), 1); // the whole block before stays
        EXPECT_EQ(srfOut.Count(), 0);
    }
    // A high order is no reason to refuse.
    std::string high = "curve\n59 120 0 0 0\n";
    // 60 zeros and 60 ones: degree 59 is order 60, and 120 - 60 leaves the 60 control points
    // written below.
    for (int i = 0; i < 120; ++i)
        high += i < 60 ? "0 " : "1 ";
    high += "\n";
    for (int i = 0; i < 60; ++i)
        high += std::to_string(i) + " 0 0\n";
    crvOut.Clear();
    Import(high);
    ASSERT_EQ(crvOut.Count(), 1);
    EXPECT_EQ(crvOut.GetFirst()->GetOrder(), 60);
}

// A line that is no text, or longer than any the writer makes, ends reading at once, said: a file
// that starts so is refused, and after whole blocks they stay with a warning. Nothing of such a
// line is read further, so a disc image named .nrb costs no memory by its size.
TEST_F(NurbsFile, ALineThatIsNoTextEndsReadingInWords)
{
    const std::string good = "curve\n1 4 0 0 0\n0 0 1 1\n0 0 0\n1 1 1\n";
    const struct {
        const char* name;
        std::string text;
        // Otherwise the number of curves that stay.
        int kept; // -1: refused
        // For a refusal this is the complete message; for a kept file it is the part of the
        // warning that follows the path.
        std::string words;
    } cases[] = {
        {"zeros first", std::string(5000, '\0'), -1, "not a NURBS file: line 1 is no text: it holds a zero byte"},
        {"a long line after a blank one", "\n" + std::string(3000, 'a') + "\n" + good, -1,
         "not a NURBS file: line 2 is longer than 1023 characters"},
        {"a name line of zeros", "curve\nN" + std::string(3000, '\0'), -1,
         "the name line of a block is no text: it holds a zero byte"},
        {"zeros after a block", good + std::string(5000, '\0'), 1,
         ": a line after block 1 is no text: it holds a zero byte; reading stops there"},
        {"a control byte after two blocks", good + good + "\x1b[2Jcurve\n" + good, 2,
         ": a line after block 2 is no text: it holds the control byte 0x1b; reading stops there"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        crvOut.Clear();
        // Made anew for each case, so the warnings counted below come from this file alone.
        vuz_test::OutputCapture out;
        std::string refusal;
        try {
            Import(c.text);
        } catch (const CZPK_Exception& e) {
            refusal = GetExceptionMessage(e).GetString();
        }
        if (c.kept < 0) {
            EXPECT_EQ(refusal, c.words);
            EXPECT_EQ(crvOut.Count(), 0);
            EXPECT_TRUE(out.warnings.empty());
            continue;
        }
        EXPECT_EQ(refusal, "");
        EXPECT_EQ(crvOut.Count(), c.kept);
        // Comparing whole vectors demands exactly one warning, not merely one with these words.
        EXPECT_EQ(out.warnings, std::vector<std::string>{scratch.File("in.nrb") + c.words});
    }
}

TEST_F(NurbsFile, WhatIsWrittenReadsBackAndWhatCannotBeIsRefused)
{
    // Names with edge blanks and bytes above 0x7F come back byte for byte.
    CNURBS_Curve* c = crvIn.New();
    c->SetName(CZPK_String(" Krone \xE9\xFF  "));
    c->CheckSpace(2, 2);
    // 3.4e38 lies just below the largest float, about 3.4028e38, so it must still be written and
    // read.
    c->set_CtrlPts(1, CCtrlPoint(3.4e38, -1e-30, 7777777.0, 1.0));
    const std::string path = scratch.File("out.nrb");
    parser.Export(path.c_str(), srfIn, crvIn);
    parser.Import(path.c_str(), &srfOut, &crvOut);
    ASSERT_EQ(crvOut.Count(), 1);
    EXPECT_EQ(Name(*crvOut.GetFirst()), " Krone \xE9\xFF  ");
    EXPECT_FLOAT_EQ(float(crvOut.GetFirst()->get_CtrlPts(1).x), 3.4e38f);
    const std::string written = Scratch::Read(path);
    // Writing the reread curve must give the same bytes, so a second trip loses nothing more than
    // the first.
    parser.Export(path.c_str(), srfOut, crvOut);
    EXPECT_EQ(Scratch::Read(path), written);

    // Beyond a float: refused at read, and never written as "inf".
    const std::string big[] = {"curve\n1 4 0 0 0\n0 0 1 1\n0 0 0\n1e39 1 1\n",
                               "curve\n1 4 0 0 1\n0 0 1 1\n0 0 0 1\n1 1 1 -1e300\n",
                               "curve\n1 4 0 0 0\n0 0 1 1e39\n0 0 0\n1 1 1\n"};
    // The three texts put the value in a coordinate, in a weight and in a knot. The second has 1
    // as its last header number, so its points hold four values. No whole block stands before
    // them, so nothing may stay.
    for (const std::string& text : big) {
        SCOPED_TRACE(text);
        crvOut.Clear();
        try {
            Import(text);
            ADD_FAILURE() << "accepted";
        } catch (const CZPK_Exception& e) {
            EXPECT_EQ(e.GetReasonCode(), ZPK_GENERAL);
        }
        EXPECT_EQ(crvOut.Count(), 0);
    }
    c->set_CtrlPts(0, CCtrlPoint(1e39, 0, 0, 1.0));
    try {
        parser.Export(path.c_str(), srfIn, crvIn);
        ADD_FAILURE() << "written";
    } catch (const CZPK_Exception& e) {
        EXPECT_EQ(e.GetReasonCode(), ZPK_GENERAL);
    }
    // The refused export leaves the earlier file as it was, so the range check has to come before
    // the old content is given up.
    EXPECT_EQ(Scratch::Read(path), written);
}

TEST_F(NurbsFile, UnopenablePathsAreLeftAlone)
{
    // Neither call may throw: an exception here would fail the test.
    parser.Import(scratch.File("missing.nrb").c_str(), &srfOut, &crvOut);
    EXPECT_EQ(srfOut.Count() + crvOut.Count(), 0);
    parser.Export(scratch.File("no/such/dir.nrb").c_str(), srfIn, crvIn);
    // Export must not create the missing directories on its way.
    EXPECT_FALSE(std::filesystem::exists(scratch.File("no")));
}

} // namespace
