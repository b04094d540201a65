// IGES files: the writer's layout, the reader's parameter scanning and entity readers, composites,
// hostile counts, and round trips through both.
#include "VUZ/Support/General/Parsers/IgesParser.h"
#include "VUZ/Support/General/Parsers/IgesParser_IMP.h"
#include "VUZ/Support/General/Parsers/tests/plain_files_support.h"

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Structures/PointSet/VUZ_PointSet_Section.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace iges_files_test {

using namespace VUZ;
using plain_test::Scratch;

namespace {

// Cuts text at each '\n'. A final newline adds no empty last entry, so "a\nb\n" gives two lines,
// while an empty line in the middle is kept. A '\r' before the break stays on its line and would
// count in a check of line lengths.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// Reads a fixed-width column range. atoi skips leading blanks and gives 0 for a blank field, so an
// empty column and a written 0 look the same here. substr throws if the line is shorter than `at`.
int Num(const std::string& line, std::size_t at, std::size_t len) { return std::atoi(line.substr(at, len).c_str()); }

// The first n eight-column fields of a directory line.
std::vector<int> Fields(const std::string& line, int n)
{
    std::vector<int> out;
    for (int i = 0; i < n; ++i)
        out.push_back(Num(line, std::size_t(8 * i), 8));
    return out;
}

// A file of the given Parameter Data records (each a list of line texts), laid out as the format
// wants: two directory lines per entity, pointers and sequence numbers in their columns.
std::string IgesText(const std::vector<std::vector<std::string>>& records, const char* eol = "\n")
{
    char buf[128];
    std::string out;
    // Lays down one 80-column line: text padded or cut to 72, the section letter at offset 72,
    // then a 7-wide sequence number. `text` is taken by value because callers pass `buf`, which is
    // overwritten here before the text is used.
    auto put = [&](std::string text, char section, int seq) {
        text.resize(72, ' ');
        std::snprintf(buf, sizeof buf, "%c%7d", section, seq);
        out += text + buf + eol;
    };
    put("test", 'S', 1);
    put("1H,,1H;;", 'G', 1);
    // First Parameter Data line of the next entity. Records of 1, 4 and 2 lines get the pointers
    // 1, 2 and 6.
    int p = 1;
    for (std::size_t k = 0; k < records.size(); ++k) {
        const int type = std::atoi(records[k][0].c_str());
        std::snprintf(buf, sizeof buf, "%8d%8d%8d%8d%8d%8d%8d%8d%8d", type, p, 0, 0, 0, 0, 0, 0, 0);
        put(buf, 'D', int(2 * k + 1));
        // The fourth field is the number of Parameter Data lines; together with the pointer on the
        // line before, it tells a reader where the record starts and ends.
        std::snprintf(buf, sizeof buf, "%8d%8d%8d%8d", type, 0, 0, int(records[k].size()));
        put(buf, 'D', int(2 * k + 2));
        p += int(records[k].size());
    }
    // The second pass counts from 1 again and must visit the records in the same order, or the
    // pointers already written in the directory would miss their lines.
    p = 1;
    for (std::size_t k = 0; k < records.size(); ++k)
        for (const std::string& l : records[k]) {
            // A parameter line has 64 columns of data, then the sequence number of its directory
            // entry right-aligned in 8. Longer data is cut without notice, so the records in the
            // tests have to fit.
            std::string text = l;
            text.resize(64, ' ');
            std::snprintf(buf, sizeof buf, "%8d", int(2 * k + 1));
            text += buf;
            put(text, 'P', p++);
        }
    // The closing line counts the lines of each section. The D count is at offset 17 and the P
    // count at offset 25, which ExpectColumns and BadFiles rely on.
    std::snprintf(buf, sizeof buf, "S%7dG%7dD%7dP%7d", 1, 1, int(2 * records.size()), p - 1);
    put(buf, 'T', 1);
    return out;
}

// Model entities that an import made, removed again when the test ends.
struct IgesFile : ::testing::Test {
    Scratch scratch;
    CIgesParser parser;
    CZPK_ObjectList<CNURBS_Curve> curves{1};
    CZPK_ObjectList<CNURBS_Surface> surfaces{1};
    std::vector<std::unique_ptr<CNURBS_Curve>> readCurves;
    std::vector<std::unique_ptr<CNURBS_Surface>> readSurfaces;
    // Imported point sets are found in this process-wide list and not through the parser's queues,
    // so the count at the start marks which ones belong to the test. It must be declared before
    // pointSetsBefore, which is initialised from it.
    CParallelLinkListHeader<CPointSet>& pointSets = CParallelLinkListElement<CPointSet>::m_GlobalListHeader;
    int pointSetsBefore = pointSets.m_count;

    ~IgesFile() override
    {
        // Removes from the tail, so sets that were there before the test stay. The loop relies on
        // a deleted set leaving the list and lowering m_count.
        while (pointSets.m_count > pointSetsBefore && pointSets.m_pLast)
            delete pointSets.m_pLast->GetPtr();
    }

    bool Import(const std::string& text, const char* name = "in.igs")
    {
        // The queues are drained even when the import returns false, so a test can check that
        // nothing was delivered. If ImportIGS throws, Collect is not reached and the caller has to
        // call it.
        const bool ok = parser.ImportIGS(scratch.Write(name, text).c_str());
        Collect();
        return ok;
    }
    void Collect()
    {
        // Pops until null and takes ownership of each curve. Entities are appended, so a second
        // import without a clear leaves the earlier ones at the front.
        while (CNURBS_Curve* c = parser.PopCrv())
            readCurves.emplace_back(c);
        while (CNURBS_Surface* s = parser.PopSrf())
            readSurfaces.emplace_back(s);
    }
    std::string Export()
    {
        const std::string path = scratch.File("out.igs");
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void. Each call writes the same out.igs again.
        EXPECT_TRUE(parser.ExportIGS(path.c_str(), surfaces, curves));
        return Scratch::Read(path);
    }
    // Makes a curve owned by `curves`, with points at x = 0, 1, 2 and so on and all weights 1. The
    // knots are those CheckSpace leaves; tests that need others set them afterwards.
    CNURBS_Curve* Curve(int n, int order)
    {
        CNURBS_Curve* c = curves.New();
        c->SetNonRational(true);
        c->CheckSpace(n, order);
        for (int i = 0; i < n; ++i)
            c->set_CtrlPts(i, CCtrlPoint(i, 0, 0, 1.0));
        return c;
    }
    CNURBS_Surface* Surface(int nU, int nV, int pU, int pV)
    {
        CNURBS_Surface* s = surfaces.New();
        s->SetNonRational(true);
        s->CheckSpace(nU, nV, pU, pV);
        for (int v = 0; v < nV; ++v)
            for (int u = 0; u < nU; ++u)
                s->set_CtrlPts(u, v, CCtrlPoint(u, v, 0, 1.0));
        return s;
    }
};

// Compares what a file can carry: knots as floats, and points after division by their weight,
// since the file holds unweighted coordinates. The weights must not be 0. The fatal checks on
// order and count guard the indexing of b with a's sizes.
void ExpectSameCurve(const CNURBS_Curve& a, const CNURBS_Curve& b)
{
    EXPECT_EQ(a.IsClosed(), b.IsClosed());
    EXPECT_EQ(a.IsNonRational(), b.IsNonRational());
    EXPECT_EQ(a.IsPeriodic(), b.IsPeriodic());
    ASSERT_EQ(a.GetOrder(), b.GetOrder());
    ASSERT_EQ(a.GetNumCtrl(), b.GetNumCtrl());
    for (int i = 0; i < a.GetNumKnots(); ++i)
        EXPECT_EQ(float(a.get_Knots(i)), float(b.get_Knots(i))) << i;
    for (int i = 0; i < a.GetNumCtrl(); ++i) {
        const CCtrlPoint &p = a.get_CtrlPts(i), &q = b.get_CtrlPts(i);
        EXPECT_FLOAT_EQ(float(q.w), float(p.w));
        EXPECT_FLOAT_EQ(float(q.x / q.w), float(p.x / p.w)) << i;
        EXPECT_FLOAT_EQ(float(q.y / q.w), float(p.y / p.w)) << i;
        EXPECT_FLOAT_EQ(float(q.z / q.w), float(p.z / p.w)) << i;
    }
}

// Checks any written file for its own consistency, whatever its values: 80 columns throughout,
// parameter lines numbered without gaps, and directory and closing line agreeing with what is
// really there.
void ExpectColumns(const std::string& text)
{
    const std::vector<std::string> lines = Lines(text);
    int p = 0, dCount = 0;
    std::vector<std::string> d;
    for (const std::string& l : lines) {
        ASSERT_EQ(l.size(), 80u) << l;
        if (l[72] == 'D')
            d.push_back(l);
        if (l[72] == 'P') {
            ++p;
            EXPECT_EQ(Num(l, 73, 7), p) << l;
        }
    }
    // Every directory entry's pointer and line count meet the Parameter Data lines of its record.
    for (std::size_t k = 0; k + 1 < d.size(); k += 2) {
        // An entity's two directory lines share the work: the first gives the start of its
        // parameters, the second their number of lines. The entry is named by its first line's
        // number, k + 1, which each parameter line repeats.
        const int first = Num(d[k], 8, 8), count = Num(d[k + 1], 24, 8);
        int seen = 0;
        for (const std::string& l : lines)
            if (l[72] == 'P' && Num(l, 65, 7) == int(k + 1)) {
                EXPECT_EQ(Num(l, 73, 7), first + seen);
                ++seen;
            }
        EXPECT_EQ(seen, count) << "entity " << k / 2 + 1;
        ++dCount;
    }
    EXPECT_EQ(Num(lines.back(), 17, 7), int(d.size()));
    EXPECT_EQ(Num(lines.back(), 25, 7), p);
}

TEST_F(IgesFile, WriterLaysOutTheOneCurveOneSurfaceFile)
{
    CNURBS_Curve* c = Curve(4, 4);
    const double pts[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (int i = 0; i < 4; ++i)
        c->set_CtrlPts(i, CCtrlPoint(pts[i][0], pts[i][1], 0, 1.0));
    Surface(4, 4, 4, 4);
    const std::string text = Export();
    const std::vector<std::string> l = Lines(text);
    // 54 = 1 start line, 1 global line, 8 directory lines for four entities, 43 parameter lines
    // and 1 closing line.
    ASSERT_EQ(l.size(), 54u);
    ExpectColumns(text);
    // Finds a line by section and sequence number. A missing line gives an empty string:
    // comparisons then fail, but Num at a column beyond 0 throws.
    auto at = [&](const char* section, int seq) {
        for (const std::string& s : l)
            if (s[72] == section[0] && Num(s, 73, 7) == seq)
                return s;
        return std::string();
    };
    EXPECT_EQ(l[0], std::string("IGES file created by VUZ Interface") + std::string(38, ' ') + "S      1");
    EXPECT_EQ(l[1].substr(0, 24), "1H,,1H;,12HTavimore Plc;");
    using V = std::vector<int>;
    // The second field chains through the line counts: colour takes 1 line, level 1, the curve 11
    // and the surface 30, so they start at 1, 2, 3 and 14, and the last line is 14 + 30 - 1 = 43.
    EXPECT_EQ(Fields(at("D", 1), 9), (V{314, 1, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(Fields(at("D", 2), 4), (V{314, 0, 1, 1}));
    EXPECT_EQ(Fields(at("D", 3), 9), (V{406, 2, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(Fields(at("D", 4), 4), (V{406, 0, -1, 1}));
    EXPECT_EQ(Fields(at("D", 5), 9), (V{126, 3, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Fields(at("D", 6), 4), (V{126, 0, -1, 11}));
    EXPECT_EQ(Fields(at("D", 7), 9), (V{128, 14, 0, 0, 1, 0, 0, 0, 0}));
    // 30 lines = 1 header + 3 for the U knots + 3 for the V knots + 6 for 16 weights at three a
    // line + 16 points + 1 for the ranges.
    EXPECT_EQ(Fields(at("D", 8), 4), (V{128, 0, -1, 30}));
    for (int d = 2; d <= 8; d += 2) {
        EXPECT_EQ(at("D", d).substr(32, 39), std::string(39, ' '));
        EXPECT_EQ(Num(at("D", d), 32, 40), d / 2 + 1);
    }
    // Pads to 65 columns; the tail's 15 characters (7-wide directory pointer, letter, 7-wide
    // number) bring the line to 80.
    auto pline = [](std::string text, const char* tail) {
        text.resize(65, ' ');
        return text + tail;
    };
    // Strings carry their length before the H: "RGB(   0,   0,   0 )" is 20 characters and
    // "Default" is 7. A changed text needs a changed count.
    EXPECT_EQ(at("P", 1), pline("314,0.0,0.0,0.0,20HRGB(   0,   0,   0 );", "      1P      1"));
    EXPECT_EQ(at("P", 2), pline("406,2,1,7HDefault;", "      3P      2"));
    // The header holds the highest point index and the degree, not the count and the order: 4
    // points of order 4 give 3,3. The 1 in the fifth place after them... the third flag marks
    // equal weights.
    EXPECT_EQ(at("P", 3).substr(0, 17), "126,3,3,0,0,1,0, ");
    EXPECT_EQ(at("P", 4).substr(0, 48), "0.00000000000D0,0.00000000000D0,0.00000000000D0,");
    EXPECT_EQ(at("P", 6).substr(0, 32), "1.00000000000D0,1.00000000000D0,");
    EXPECT_EQ(at("P", 8).substr(0, 17), "1.00000000000D0, ");
    EXPECT_EQ(at("P", 12).substr(0, 50), "0.00000000000D0,10.00000000000D0,0.00000000000D0, ");
    EXPECT_EQ(at("P", 13).substr(0, 45), "0.0000D0,1.0000D0,0.0000D0,0.0000D0,0.0000D0;");
    EXPECT_EQ(at("P", 14).substr(0, 23), "128,3,3,3,3,0,0,1,0,0, ");
    EXPECT_EQ(Num(at("P", 26), 65, 7), 7);
    EXPECT_EQ(at("P", 43).substr(0, 44), "0.000000D0,1.000000D0,0.000000D0,1.000000D0;");
    EXPECT_EQ(l.back(), "S      1G      1D      8P     43" + std::string(40, ' ') + "T      1");
}

TEST_F(IgesFile, WriterValuesCountsAndRefusals)
{
    CNURBS_Curve* c = Curve(5, 3);
    // The value 0.1 is expected as 0.10000000149, because the number passes through a float on its
    // way to the file.
    c->set_Knots(3, 0.1);
    c->SetNonRational(false);
    // Control points are stored multiplied by their weight: (2, 4, 6) with weight 2 has to appear
    // in the file as weight 2 and point 1, 2, 3.
    c->set_CtrlPts(0, CCtrlPoint(2, 4, 6, 2));
    std::string text = Export();
    ExpectColumns(text);
    const std::vector<std::string> l = Lines(text);
    EXPECT_EQ(Num(l[7], 24, 8), 12); // 1 + 3 + 2 + 5 + 1
    EXPECT_EQ(l[10].substr(0, 17), "126,4,2,0,0,0,0, ");
    EXPECT_EQ(l[11].substr(0, 16), "0.00000000000D0,");
    EXPECT_NE(l[12].find("0.10000000149D0"), std::string::npos) << l[12];
    EXPECT_EQ(l[14].substr(0, 16), "2.00000000000D0,"); // the first weight
    EXPECT_EQ(l[16].substr(0, 48), "1.00000000000D0,2.00000000000D0,3.00000000000D0,");

    curves.Clear();
    text = Export(); // colour and level only
    // 9 = start, global, 4 directory lines, 2 parameter lines and the closing line. Empty lists
    // still make a valid export.
    EXPECT_EQ(Lines(text).size(), 9u);
    EXPECT_EQ(Lines(text).back().substr(0, 32), "S      1G      1D      4P      2");

    EXPECT_FALSE(parser.ExportIGS(scratch.File("no/dir/out.igs").c_str(), surfaces, curves));
    EXPECT_FALSE(std::filesystem::exists(scratch.File("no")));

    // A subclass of the surface, used to show that the type check wants the exact class: C++ would
    // accept a pointer to it as a surface, PushSrf does not.
    struct Derived : CNURBS_Surface {
        Derived() : CNURBS_Surface(static_cast<CParallelLinkListHeader<CNURBS_Surface>*>(nullptr)) {}
    } derived;
    CNURBS_Surface* plain = surfaces.New();
    // Returns the reason code of what f throws, or -1 if it throws nothing, so that reason 0 (a
    // null pointer) can be told from an accepted call.
    auto reason = [](auto f) {
        try {
            f();
        } catch (const CZPK_Exception& e) {
            return int(e.GetReasonCode());
        }
        return -1;
    };
    EXPECT_EQ(reason([&] { parser.PushCrv(nullptr); }), 0);
    EXPECT_EQ(reason([&] { parser.PushSrf(nullptr); }), 0);
    // Passes a surface's address under the curve type. The refusal has to come from a check of the
    // object at run time, since the static type already says curve.
    EXPECT_EQ(reason([&] { parser.PushCrv(reinterpret_cast<CNURBS_Curve*>(static_cast<CEntity*>(plain))); }), 1);
    EXPECT_EQ(reason([&] { parser.PushSrf(&derived); }), 1);
    EXPECT_FALSE(IsCNURBS_Surface(&derived));
    EXPECT_FALSE(IsCNURBS_Surface(nullptr));
    EXPECT_TRUE(IsCNURBS_Surface(plain));
}

TEST_F(IgesFile, WideValuesKeepTheColumnsAndReadBack)
{
    CNURBS_Curve* c = Curve(4, 2);
    c->SetNonRational(false);
    // With 11 decimals 1000000.00000000000D0 is 21 characters, so three of them with commas take
    // 66, more than the 64 data columns. The usual three to a line would spill into the pointer
    // column.
    for (int i = 0; i < c->GetNumKnots(); ++i)
        c->set_Knots(i, 1e6 + i);
    // The products make the unweighted coordinates 1e6 and -1e5, the wide values that reach the
    // file, beside weights of 1e6 and 2e6.
    for (int i = 0; i < 4; ++i)
        c->set_CtrlPts(i, i % 2 ? CCtrlPoint(-1e5 * 2e6, -1e5 * 2e6, -1e5 * 2e6, 2e6)
                                : CCtrlPoint(1e6 * 1e6, 1e6 * 1e6, 1e6 * 1e6, 1e6));
    CNURBS_Surface* s = Surface(3, 2, 2, 2);
    // Subtracts a number that shrinks with i, so the knots still rise: five knots run from
    // -123461.75 to -123457.75. All are exact as floats, so the comparison below can ask for
    // equality.
    for (int i = 0; i < s->GetNumKnotsU(); ++i)
        s->GetKnotVectorU().Set(i, -123456.75 - (s->GetNumKnotsU() - i));
    s->set_CtrlPts(1, 1, CCtrlPoint(1e6, -1e5, 1e6, 1.0));
    const std::string text = Export();
    ExpectColumns(text);
    const std::string path = scratch.Write("wide.igs", text);
    ASSERT_TRUE(parser.ImportIGS(path.c_str()));
    Collect();
    ASSERT_EQ(readCurves.size(), 1u);
    ASSERT_EQ(readSurfaces.size(), 1u);
    ExpectSameCurve(*readCurves[0], *c);
    for (int i = 0; i < s->GetNumKnotsU(); ++i)
        EXPECT_EQ(float(readSurfaces[0]->GetKnotVectorU()[i]), float(s->GetKnotVectorU()[i]));
    EXPECT_FLOAT_EQ(float(readSurfaces[0]->get_CtrlPts(1, 1).y), -1e5f);
}

TEST_F(IgesFile, RoundTripOfCurvesAndSurfaces)
{
    // An order as high as the point count, which makes 120 knots and a record of many lines.
    CNURBS_Curve* big = Curve(60, 60);
    big->SetNonRational(false);
    // Weights cycle through 1, 2, 3 and the coordinates are multiplied to match. At i = 2 the
    // weight is 3 and x is 1.8, which is the point 0.6.
    for (int i = 0; i < 60; ++i)
        big->set_CtrlPts(i, CCtrlPoint(i * 0.3 * (1 + i % 3), std::sin(i) * (1 + i % 3), 0.1 * (1 + i % 3), 1 + i % 3));
    CNURBS_Curve* closed = Curve(5, 3);
    closed->SetClosed(true);
    closed->SetPeriodic(true);
    CNURBS_Surface* s = Surface(4, 3, 3, 2);
    s->SetNonRational(false);
    // Closed in U only and periodic in V only, so a writer or reader that swaps the two directions
    // fails the checks below.
    s->SetClosedU(true);
    s->SetPeriodicInV(true);
    s->set_CtrlPts(2, 1, CCtrlPoint(2, 4, 6, 2));
    vuz_test::OutputCapture capture;
    ASSERT_TRUE(Import(Export()));
    ASSERT_EQ(readCurves.size(), 2u);
    ASSERT_EQ(readSurfaces.size(), 1u);
    ExpectSameCurve(*readCurves[0], *big);
    ExpectSameCurve(*readCurves[1], *closed);
    const CNURBS_Surface& r = *readSurfaces[0];
    EXPECT_TRUE(r.IsClosedU());
    EXPECT_FALSE(r.IsClosedV());
    EXPECT_FALSE(r.IsNonRational());
    EXPECT_FALSE(r.IsPeriodicInU());
    EXPECT_TRUE(r.IsPeriodicInV());
    ASSERT_EQ(r.GetOrderU(), 3);
    ASSERT_EQ(r.GetNumCtrlU(), 4);
    ASSERT_EQ(r.GetNumCtrlV(), 3);
    // The file holds 1, 2, 3 with weight 2; the reader has to multiply again to get back the
    // stored 2, 4, 6.
    const CCtrlPoint& q = r.get_CtrlPts(2, 1);
    EXPECT_FLOAT_EQ(float(q.x), 2);
    EXPECT_FLOAT_EQ(float(q.z), 6);
    EXPECT_FLOAT_EQ(float(q.w), 2);
    EXPECT_EQ(r.GetCtrlPtGrid().Count(), 12);
    const std::vector<std::string> want = {"IGES file import summary:", "   number of curves imported = 2",
                                           "   number of surfaces imported = 1"};
    EXPECT_EQ(capture.shown, want); // colour and level pass silently

    // Pushed entities go the same way and the queues are emptied after.
    parser.PushCrv(closed);
    parser.PushSrf(s);
    const std::string path = scratch.File("pushed.igs"), listed = scratch.File("listed.igs");
    ASSERT_TRUE(parser.ExportIGS(path.c_str()));
    CZPK_ObjectList<CNURBS_Curve> oneCurve(1);
    CZPK_ObjectList<CNURBS_Surface> oneSurface(1);
    // These two entities still belong to the fixture's lists, so this list must not delete them as
    // well.
    oneCurve.Add(closed, OBJLIST_KEEP);
    oneSurface.Add(s, OBJLIST_KEEP);
    ASSERT_TRUE(parser.ExportIGS(listed.c_str(), oneSurface, oneCurve));
    // Byte equality holds only while the file's text does not depend on its name or the time of
    // writing.
    EXPECT_EQ(Scratch::Read(path), Scratch::Read(listed));
}

TEST_F(IgesFile, ReaderEntitiesAndScanning)
{
    vuz_test::OutputCapture capture;
    const std::vector<std::vector<std::string>> recs = {
        {"110,0.0,0.0,0.0,10.0,0.0,0.0;"}, // 1
        {"126,1,1,0,0,0,0,0.0,0.0,1.0D0,1.0D0,2.0,1.0,", "1.0,2.0,3.0,", "1.25D2,0.1D0,0.0,",
         "0.0,1.0,0.0,0.0,1.0;"},                                                                         // 3
        {"106,1,4,0.,0.,0.,1.,0.,0.,", "1.,1.,0.,0.,1.,0.;"},                                             // 5
        {"100,0.0,0.0,0.0,1.0,0.0,1.0,0.0;"},                                                             // 7: an arc
        {"126,1,1,0,0,1,0,0.0,0.0,1.0,1.0,1.0,1.0,", "0.0,0.0,0.0,", "5.0,5.0,5.0,0.0,1.0,0.0,0.0,1.0;"}, // 9
        {"102,3,3,9,7;"},                                                                                 // 11
        {"314,0.0,0.0,0.0;"},                                                                             // 13
    };
    ASSERT_TRUE(Import(IgesText(recs)));
    // Three curves: the line and the two splines. The arc is reported and skipped, and the
    // composite that names it (entry 7) is still counted, so one bad member does not fail the
    // import.
    ASSERT_EQ(readCurves.size(), 3u);
    const CNURBS_Curve& line = *readCurves[0];
    EXPECT_EQ(line.GetOrder(), 2);
    EXPECT_TRUE(line.IsNonRational());
    const double lk[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(line.get_Knots(i), lk[i]);
    EXPECT_EQ(line.get_CtrlPts(1).x, 10);
    EXPECT_EQ(line.get_CtrlPts(1).w, 1);
    const CNURBS_Curve& rat = *readCurves[1];
    EXPECT_FALSE(rat.IsNonRational());
    EXPECT_EQ(rat.get_CtrlPts(0).x, 2);
    EXPECT_EQ(rat.get_CtrlPts(0).y, 4);
    EXPECT_EQ(rat.get_CtrlPts(0).z, 6);
    EXPECT_EQ(rat.get_CtrlPts(0).w, 2);
    EXPECT_EQ(rat.get_CtrlPts(1).x, 125);
    // The reader goes through a float too, so the expected value is 0.1f widened to double and not
    // 0.1.
    EXPECT_EQ(rat.get_CtrlPts(1).y, double(0.1f));
    ASSERT_EQ(pointSets.m_count, pointSetsBefore + 1);
    const CPointSet* ps = pointSets.m_pLast->GetPtr();
    EXPECT_EQ(ps->GetNumSec(), 1);
    ASSERT_EQ(ps->GetNumPts(), 4);
    // The 12 values are read as four x, y, z triples; the last is 0, 1, 0.
    EXPECT_EQ(ps->GetSection(0).get_Pts(3).y, 1.0f);
    const std::vector<std::string> shown = {"7:  Type 100  -  Unsupported IGES entity",
                                            "IGES file import summary:", "   number of curves imported = 3",
                                            "   number of type 102 imported = 1"};
    // Compared whole, so it also shows that kinds with a count of zero get no summary line and
    // that the colour entity is not reported.
    EXPECT_EQ(capture.shown, shown);
    EXPECT_EQ(capture.errors, std::vector<std::string>{"Invalid curve pointer"}); // the arc
}

TEST_F(IgesFile, CompositesLineEndsAndAppending)
{
    const std::vector<std::vector<std::string>> recs = {
        {"126,1,1,0,0,1,0,0.0,0.0,1.0,1.0,1.0,1.0,", "0.0,0.0,0.0,", "1.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0;"},
        {"126,1,1,0,0,1,0,0.0,0.0,1.0,1.0,1.0,1.0,", "1.0,0.0,0.0,", "2.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0;"},
        {"102,2,1,3;"},
        {"102,1,3;"}, // a second claim: an undelivered copy
    };
    vuz_test::OutputCapture capture;
    ASSERT_TRUE(Import(IgesText(recs)));
    // Entry 3 is named by both composites, yet only two curves come out: members are delivered
    // once, however often they are claimed.
    EXPECT_EQ(readCurves.size(), 2u);
    EXPECT_NE(std::find(capture.shown.begin(), capture.shown.end(), "   number of type 102 imported = 2"),
              capture.shown.end());
    EXPECT_TRUE(capture.errors.empty());
    ASSERT_TRUE(Import(IgesText(recs, "\r\n"), "crlf.igs"));
    ASSERT_EQ(readCurves.size(), 4u);
    for (int i = 0; i < 2; ++i)
        ExpectSameCurve(*readCurves[2 + i], *readCurves[i]);

    // Two imports before the queues are emptied: both files, first first.
    const std::string a = scratch.Write("a.igs", IgesText({recs[0]}));
    const std::string b = scratch.Write("b.igs", IgesText({recs[1], recs[1]}));
    ASSERT_TRUE(parser.ImportIGS(a.c_str()));
    ASSERT_TRUE(parser.ImportIGS(b.c_str()));
    EXPECT_EQ(parser.GetCountImportCrv(), 3);
    // Empties the earlier results first, so that the indexes below refer to the two files just
    // read. a.igs gives one curve ending at x = 1, b.igs two ending at x = 2.
    readCurves.clear();
    Collect();
    ASSERT_EQ(readCurves.size(), 3u);
    EXPECT_EQ(readCurves[0]->get_CtrlPts(1).x, 1.0);
    EXPECT_EQ(readCurves[2]->get_CtrlPts(1).x, 2.0);
}

TEST_F(IgesFile, BadFiles)
{
    EXPECT_FALSE(Import(""));
    EXPECT_FALSE(parser.ImportIGS(scratch.File("missing.igs").c_str()));
    // No records at all: only start, global and closing lines. This returns false, like the empty
    // and the missing file, and does not throw.
    std::string noParams = IgesText({});
    EXPECT_FALSE(Import(noParams));
    // The file ends where the next record's first line should be.
    // Its last line, a record line, gives the directory count 4 in columns 18-24.
    std::string cut = IgesText({{"110,0,0,0,1,0,0;    4"}, {"110,0,0,0,1,0,0;"}});
    cut = cut.substr(0, cut.rfind("110,0,0,0,1,0,0;"));
    EXPECT_FALSE(Import(cut));
    EXPECT_TRUE(readCurves.empty());

    // Counts and degrees the data cannot back: a huge point index, a degree of 5 with only 4
    // points, a negative degree, huge point and member counts. 60001 x 60001 points is about 3.6
    // billion, past a 32-bit int.
    const char* hostile[] = {
        "126,2000000000,1,0,0,0,0,0.0;",      "126,3,5,0,0,0,0,0.0;",  "126,1,-1,0,0,0,0,0.0;",
        "128,60000,60000,1,1,0,0,0,0,0,0.0;", "106,1,2000000000,0.0;", "102,2000000000,1;",
    };
    for (const char* h : hostile) {
        SCOPED_TRACE(h);
        try {
            Import(IgesText({{h}}));
            ADD_FAILURE() << "accepted";
        } catch (const CZPK_Exception& e) {
            EXPECT_EQ(e.GetReasonCode(), ZPK_GENERAL);
        }
    }
    std::string huge = IgesText({{"110,0.0,0.0,0.0,1.0,0.0,0.0;"}});
    // The last line is 80 characters and a newline, so size() - 81 is its start and + 17 the
    // 7-digit directory count. A text made with "\r\n" would need 82.
    huge.replace(huge.size() - 81 + 17, 7, "9999999");
    EXPECT_THROW(Import(huge), CZPK_Exception);
}

TEST_F(IgesFile, SplinesTheWriterCouldNotWriteBackAreRefused)
{
    // One line of a curve of two points: weights, then the point values.
    auto curve = [](const char* weights, const char* points) {
        // The flags say rational, so the weights given are used; the knots 0, 0, 1, 1 and the
        // closing range and normal stay the same in all cases.
        return std::vector<std::string>{"126,1,1,0,0,0,0,", "0.0,0.0,1.0,1.0,", weights, points,
                                        "0.0,1.0,0.0,0.0,0.0;"};
    };
    const std::pair<const char*, const char*> kept[] = {
        {"2.0,0.5,", "1.0,2.0,3.0,4.0,5.0,6.0,"},
        {"1.0D-20,0.5,", "1.0,2.0,3.0,4.0,5.0,1.0D-30,"}, // too small for 11 decimals
    };
    for (const auto& [weights, points] : kept) {
        SCOPED_TRACE(std::string(weights) + points);
        ASSERT_TRUE(Import(IgesText({curve(weights, points)})));
        ASSERT_EQ(readCurves.size(), 1u);
        // Takes the curve out of the vector so that it survives the clear and can be compared with
        // its second reading.
        const std::unique_ptr<CNURBS_Curve> first = std::move(readCurves[0]);
        readCurves.clear();
        curves.Clear();
        // The list only borrows the curve, which `first` owns, and is cleared at the end of the
        // pass before `first` is destroyed.
        curves.Add(first.get(), OBJLIST_KEEP);
        ASSERT_TRUE(Import(Export()));
        ASSERT_EQ(readCurves.size(), 1u);
        ExpectSameCurve(*readCurves[0], *first);
        readCurves.clear();
        curves.Clear();
    }

    // A float ends near 3.4e38. 1.0D39 is past it by itself; in the last case 1.0D10 and the
    // weight 1.0D30 each fit, but their product 1e40 does not.
    const std::pair<const char*, const char*> refused[] = {
        {"0.0,0.0,", "1.0,2.0,3.0,4.0,5.0,6.0,"},       // all weights 0: the writer would write "nan"
        {"1.0,0.0,", "1.0,2.0,3.0,4.0,5.0,6.0,"},       // one weight 0
        {"1.0,1.0,", "1.0,2.0,3.0,4.0,5.0,1.0D39,"},    // beyond a float
        {"1.0D30,1.0,", "1.0D10,2.0,3.0,4.0,5.0,6.0,"}, // weighted beyond a float
    };
    for (const auto& [weights, points] : refused) {
        SCOPED_TRACE(std::string(weights) + points);
        try {
            // A good line comes before the bad spline, to check that what was read before the
            // refusal is not delivered either.
            Import(IgesText({{"110,0.0,0.0,0.0,1.0,0.0,0.0;"}, curve(weights, points)}));
            ADD_FAILURE() << "accepted";
        } catch (const CZPK_Exception& e) {
            EXPECT_EQ(e.GetReasonCode(), ZPK_GENERAL);
        }
        // Import left by the exception before its own Collect, so the queues are looked at here.
        Collect();
        EXPECT_TRUE(readCurves.empty()); // a refused file gives nothing
        readCurves.clear();
    }
}

TEST(IgesRecords, DeclaredRecordsLiveInTheirClassLists)
{
    // Each record class has its own global list. An object joins it when built and leaves it when
    // destroyed, which the inner scope shows; the Type141 list must not change with it.
    auto& list = CParallelLinkListElement<CIGES_Type514>::m_GlobalListHeader;
    const int before = list.m_count;
    {
        CIGES_Type514 shell;
        EXPECT_EQ(list.m_count, before + 1);
        EXPECT_EQ(CParallelLinkListElement<CIGES_Type141>::m_GlobalListHeader.m_count, 0);
    }
    EXPECT_EQ(list.m_count, before);
    CParallelLinkListHeader<CIGES_Type102> composites;
    // Given a list, the record joins that one. The pointer is not kept, as the list owns the
    // record and a delete here would free it twice.
    new CIGES_Type102(&composites, 3); // the list deletes what it still holds
    EXPECT_EQ(composites.m_count, 1);
    EXPECT_EQ(static_cast<CIGES_Type102*>(composites.m_pFirst)->GetCount(), 3);
}

} // namespace

} // namespace iges_files_test
