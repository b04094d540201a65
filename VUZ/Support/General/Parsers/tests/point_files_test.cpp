// DAT, ASD, BIN, ASC and CUT point files: the number parser, sections, column layouts, feed values and long words.
#include "VUZ/Support/General/Parsers/PointSetParser.h"
#include "VUZ/Support/General/Parsers/tests/plain_files_support.h"

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Structures/PointSet/VUZ_PointSet_Section.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace VUZ;
using plain_test::Scratch;

namespace {

// Runs the readers and writers of five point formats on small files and checks points, sections,
// optional data, warnings and refusals. The reading helper takes the reader as a member pointer,
// so one function serves all formats. Within a test the reads go into the same point set, and the
// expected counts rely on a successful read replacing what the set held. A second helper flattens
// the sections into one list for comparison.
struct PointSetFile : ::testing::Test {
    Scratch scratch;
    // The typed null picks the constructor that takes a list header, here with no list given.
    CPointSet ps{static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr)};
    CPointSetParser parser;

    using Reader = bool (CPointSetParser::*)(const CZPK_String&, CPointSet*);
    // The file is always named "in", which the expected warnings below build on. A failed
    // assertion leaves this helper alone; the calling test goes on.
    void Read(Reader r, const std::string& bytes)
    {
        const std::string path = scratch.Write("in", bytes);
        ASSERT_TRUE((parser.*r)(CZPK_String(path.c_str()), &ps));
    }
    // Returns copies in section order, then point order, so the result stays valid after the next
    // read replaces the set.
    std::vector<CPoint3f> All() const
    {
        std::vector<CPoint3f> out;
        for (int s = 0; s < ps.GetNumSec(); ++s)
            for (int i = 0; i < ps.GetSection(s).GetNumPts(); ++i)
                out.push_back(ps.GetSection(s).get_Pts(i));
        return out;
    }
};

void ExpectPoint(const CPoint3f& p, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(p.x, x);
    EXPECT_FLOAT_EQ(p.y, y);
    EXPECT_FLOAT_EQ(p.z, z);
}

TEST_F(PointSetFile, DatLinesGiveThePointOrNone)
{
    struct Case {
        const char* line;
        bool point;
    } cases[] = {
        {"1,2;3", true},    {"1 \t 2  3", true}, {"/1 2 3", true},  {"   1 2 3", true},       {"1 2 3 4", true},
        {"1 2 3,,", true},  {"+1 2 3", false},   {"e1 2 3", false}, {"1 2", false},           {"", false},
        {"x 1 2 3", false}, {"1 2 e3", false},   {"1 2 +3", false}, {"1e+0 2E+0 3e+0", true},
    };
    // Every accepted line stands for the same point 1, 2, 3. A leading slash, mixed separators, a
    // fourth value and trailing commas do no harm, while a plus sign or a letter before a number
    // means no point; a plus inside an exponent is accepted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Read(&CPointSetParser::ReadDATFile, std::string(c.line) + "\n");
        const std::vector<CPoint3f> pts = All();
        // Asserted, not expected, so that the access to the first point below cannot run on an
        // empty list.
        ASSERT_EQ(pts.size(), c.point ? 1u : 0u);
        if (c.point)
            ExpectPoint(pts[0], 1, 2, 3);
    }
    // Longest leading numeric part of each number.
    Read(&CPointSetParser::ReadDATFile, "1-2 - 3.5e1\n");
    // "1-2" is one word and its leading numeric part is 1, the lone "-" has none and counts as 0,
    // and 3.5e1 is 35.
    ASSERT_EQ(All().size(), 1u);
    ExpectPoint(All()[0], 1, 0, 35);
}

TEST_F(PointSetFile, DatSectionsAndRoundTrip)
{
    Read(&CPointSetParser::ReadDATFile, "title\n1 2 3\n4 5 6\n\r\n7 8 9\r\n");
    // The line without a point ends the section, and the title before the first point leaves no
    // empty section behind.
    ASSERT_EQ(ps.GetNumSec(), 2);
    EXPECT_EQ(ps.GetSection(0).GetNumPts(), 2);
    ExpectPoint(ps.GetSection(1).get_Pts(0), 7, 8, 9);

    // One point in each of three sections.
    CPointSet src(1, 3, PTS_DATA_PTS);
    for (int s = 0; s < 3; ++s)
        src.GetSection(s).set_Pts(0, CPoint3f(float(s), 1.5f, -2));
    const std::string path = scratch.File("out.dat");
    ASSERT_TRUE(parser.WriteDATFile(CZPK_String(path.c_str()), src, false));
    EXPECT_EQ(Scratch::Read(path), "0 1.5 -2\n1 1.5 -2\n2 1.5 -2\n");
    ASSERT_TRUE(parser.ReadDATFile(CZPK_String(path.c_str()), &ps));
    // The writer puts nothing between sections, so three sections of one point come back as one
    // section of three.
    EXPECT_EQ(ps.GetNumSec(), 1);
    EXPECT_EQ(ps.GetNumPts(), 3);
}

TEST_F(PointSetFile, DatLargeAndSmallNumbersComeBackAsWritten)
{
    // No value needs more than the six significant digits the writer gives, so each comes back as
    // the same float; 7777780 is written as 7.77778e+06.
    const CPoint3f pts[] = {{7777780.f, 1e6f, 3}, {-1.5e7f, 2e-7f, 1.25e12f}, {1, 2, 7777780.f}};
    CPointSet src(3, 1, PTS_DATA_PTS);
    for (int i = 0; i < 3; ++i)
        src.GetSection(0).set_Pts(i, pts[i]);
    const std::string path = scratch.File("big.dat");
    ASSERT_TRUE(parser.WriteDATFile(CZPK_String(path.c_str()), src, false));
    EXPECT_EQ(Scratch::Read(path), "7.77778e+06 1e+06 3\n-1.5e+07 2e-07 1.25e+12\n1 2 7.77778e+06\n");
    ASSERT_TRUE(parser.ReadDATFile(CZPK_String(path.c_str()), &ps));
    ASSERT_EQ(All().size(), 3u);
    for (int i = 0; i < 3; ++i)
        ExpectPoint(All()[i], pts[i].x, pts[i].y, pts[i].z);
    // Out of a float's range: no point, as any line that gives none.
    Read(&CPointSetParser::ReadDATFile, "1 2 3\n1e39 2 3\n4 5 6\n");
    // The refused middle line also parts the points before and after it into two sections.
    EXPECT_EQ(ps.GetNumSec(), 2);
    EXPECT_EQ(ps.GetNumPts(), 2);
}

TEST_F(PointSetFile, AsdDropsTheFirstCharacterOfEachWord)
{
    Read(&CPointSetParser::ReadASDFile, "X1.5 Y-2 Z3\n12.5 Y0 Z0\nX1");
    // The trailing "X1" is no complete point and adds none.
    ASSERT_EQ(All().size(), 2u);
    ExpectPoint(All()[0], 1.5f, -2, 3);
    // The first character goes whatever it is: "12.5" loses its 1 and reads as 2.5.
    EXPECT_FLOAT_EQ(All()[1].x, 2.5f);

    const std::string path = scratch.File("out.asd");
    ASSERT_TRUE(parser.WriteASDFile(CZPK_String(path.c_str()), CPointSet(1.5f, -2.0f, 3.0f), false));
    EXPECT_EQ(Scratch::Read(path), "X1.5 Y-2 Z3\n");
}

TEST_F(PointSetFile, LongWordsAndNamesReadWithoutOverflow)
{
    // An ASD word longer than its buffer is no coordinate: reading stops before it.
    vuz_test::OutputCapture out;
    Read(&CPointSetParser::ReadASDFile, "X1 Y2 Z3\nX" + std::string(9999, '1') + " Y2 Z3\n");
    ASSERT_EQ(All().size(), 1u);
    EXPECT_FLOAT_EQ(All()[0].y, 2);
    EXPECT_EQ(out.warnings, std::vector<std::string>{scratch.File("in") +
                                                     ", line 2: holds a word longer than 127 characters; reading "
                                                     "stops there"});

    // A long name names no column; the other names keep their places.
    Read(&CPointSetParser::ReadASCFile, "scan " + std::string(300, 'x') + " x y z\n9 1 2 3\n");
    ASSERT_EQ(All().size(), 1u);
    // The long name still takes up the first column, so the 9 under it is passed over.
    ExpectPoint(All()[0], 1, 2, 3);

    // The 202 characters of the first number are consumed as one; a number cut in pieces would
    // shift the values after it, which the check of z would show.
    Read(&CPointSetParser::ReadDATFile, "0." + std::string(200, '1') + " 2 3\n");
    ASSERT_EQ(All().size(), 1u);
    EXPECT_FLOAT_EQ(All()[0].z, 3);
}

TEST_F(PointSetFile, BinTakesWholePoints)
{
    // Two points take 24 bytes, and the 6 bytes left over are half a record that the reader drops.
    std::string bytes(30, '\0');
    const float v[6] = {1, 2, 3, 4, 5, 6};
    std::memcpy(bytes.data(), v, sizeof v);
    Read(&CPointSetParser::ReadBINFile, bytes);
    ASSERT_EQ(ps.GetNumSec(), 1);
    ASSERT_EQ(ps.GetNumPts(), 2);
    ExpectPoint(All()[1], 4, 5, 6);

    const std::string path = scratch.File("out.bin");
    ASSERT_TRUE(parser.WriteBINFile(CZPK_String(path.c_str()), ps, false));
    EXPECT_EQ(Scratch::Read(path), bytes.substr(0, 24));
    // An empty file counts as read, with no points; the helper asserts that the reader returns
    // true.
    Read(&CPointSetParser::ReadBINFile, "");
    EXPECT_EQ(ps.GetNumPts(), 0);
}

// ASD and BIN records that hold no point end reading where they stand, said: the points before
// are kept with a warning, and a file whose first record is none is refused, with nothing read.
TEST_F(PointSetFile, AsdAndBinStopAtTheFirstRecordThatIsNoPoint)
{
    // The length is passed explicitly, as the floats contain zero bytes that would end a C string.
    const auto bin = [](std::vector<float> v) {
        return std::string(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(float));
    };
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Reader reader;
        std::string bytes;
        int kept; // -1: refused
        // For a kept file these are the words between the path and the closing remark; for a
        // refusal, a part of the message.
        std::string words;
    } cases[] = {
        {"asd, a word of no number", &CPointSetParser::ReadASDFile, "X1 Y2 Z3\nX4 Yfive Z6\nX7 Y8 Z9\n", 1,
         "line 2: holds 'Yfive', which is no coordinate"},
        {"asd, a number and more", &CPointSetParser::ReadASDFile, "X1 Y2 Z3 X4 Y5 Z6mm\n", 1,
         "line 1: holds 'Z6mm', which is no coordinate"},
        {"asd, beyond a float", &CPointSetParser::ReadASDFile, "X1 Y2 Z3\n\nX1e39 Y0 Z0\n", 1,
         "line 3: holds 'X1e39', which is no coordinate"},
        {"asd, a zero byte", &CPointSetParser::ReadASDFile, std::string("X1 Y2 Z3\nX4\0 Y5 Z6\n", 20), 1,
         "line 2: is no text: it holds a zero byte"},
        {"asd, a letter alone", &CPointSetParser::ReadASDFile, "X Y2 Z3\n", -1,
         "not a point file: line 1 holds 'X', which is no coordinate"},
        {"asd, binary", &CPointSetParser::ReadASDFile, "\x01\x02\x03", -1,
         "not a point file: line 1 is no text: it holds the control byte 0x01"},
        {"asd, a decimal comma", &CPointSetParser::ReadASDFile, "X1 Y2 Z3\nX1,5 Y2 Z3\n", -1,
         "line 2: 'X1,5' is not a number: the decimal mark is a point"},
        {"bin, nan in the third point", &CPointSetParser::ReadBINFile, bin({1, 2, 3, 4, 5, 6, 7, nan, 9, 1, 1, 1}), 2,
         "point 3: has the coordinate nan, which is no number a point holds"},
        {"bin, inf in the first", &CPointSetParser::ReadBINFile, bin({1, 2, -inf, 4, 5, 6}), -1,
         "not a point file: point 1 has the coordinate -inf, which is no number a point holds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vuz_test::OutputCapture out;
        // Writes and reads without the helper, because the path is needed for the expected
        // warning.
        const std::string path = scratch.Write("in", c.bytes);
        // Empties the set, so the points counted below come from this file.
        ps.Reset();
        std::string refusal;
        try {
            EXPECT_TRUE((parser.*c.reader)(CZPK_String(path.c_str()), &ps));
        } catch (const CZPK_Exception& e) {
            refusal = GetExceptionMessage(e).GetString(); // the words the import shows
        }
        if (c.kept < 0) {
            EXPECT_NE(refusal.find(c.words), std::string::npos) << refusal;
            // A refusal speaks through the exception alone, with no warning beside it.
            EXPECT_TRUE(out.warnings.empty());
            continue;
        }
        EXPECT_EQ(refusal, "");
        ASSERT_EQ(ps.GetNumPts(), c.kept);
        ExpectPoint(All()[0], 1, 2, 3);
        EXPECT_EQ(out.warnings, std::vector<std::string>{path + ", " + c.words + "; reading stops there"});
    }
}

TEST_F(PointSetFile, AscColumnLayouts)
{
    Read(&CPointSetParser::ReadASCFile, "1 2 3\nscan z y x\n3 2 1\nwords only\n");
    ASSERT_EQ(ps.GetNumSec(), 2);
    // Without a "scan" line the columns are x, y, z. "scan z y x" starts a section and turns 3 2 1
    // into the same point.
    ExpectPoint(ps.GetSection(0).get_Pts(0), 1, 2, 3);
    ExpectPoint(ps.GetSection(1).get_Pts(0), 1, 2, 3);
    ExpectPoint(ps.GetSection(1).get_Pts(1), 1, 2, 3); // values carried over
    Read(&CPointSetParser::ReadASCFile, "scan x y z ? e\r\n1 2 3 99 0.5\r\n");
    ASSERT_EQ(ps.GetNumSec(), 1);
    const CPointSet_Section& e = ps.GetSection(0);
    ASSERT_NE(e.get_Err(), nullptr);
    // The "?" column takes up its place, so 99 is passed over and 0.5 lands in the error column;
    // the CR after "e" does not become part of the name.
    EXPECT_DOUBLE_EQ(e.get_Err(0), 0.5);
    ExpectPoint(e.get_Pts(0), 1, 2, 3);
}

TEST_F(PointSetFile, AscWritesClosestNormalsAsNormals)
{
    // The flags ask for closest normals, and no plain normals are set.
    CPointSet src(2, 1, PTS_DATA_PTS | PTS_DATA_CNM | PTS_DATA_CUV | PTS_DATA_ERR);
    CPointSet_Section& s = src.GetSection(0);
    for (int i = 0; i < 2; ++i) {
        s.set_Pts(i, CPoint3f(float(i), 2, 3));
        s.set_CNm(i, CPoint3f(0, 0, 1));
        s.set_CUV(i, CPoint2f(0.25f, 0.5f));
        s.set_Err(i, 0.125);
    }
    const std::string path = scratch.File("out.asc");
    ASSERT_TRUE(parser.WriteASCFile(CZPK_String(path.c_str()), src, false));
    // 0.25, 0.5 and 0.125 are exact in binary, so the text can be compared as a whole.
    EXPECT_EQ(Scratch::Read(path), "scan x y z i j k u v e\n0 2 3 0 0 1 0.25 0.5 "
                                   "0.125\n1 2 3 0 0 1 0.25 0.5 0.125\n");
    ASSERT_TRUE(parser.ReadASCFile(CZPK_String(path.c_str()), &ps));
    ASSERT_EQ(ps.GetNumPts(), 2);
    const CPointSet_Section& b = ps.GetSection(0);
    // The columns i, j, k are read as plain normals, so closest normals change their kind over a
    // round trip.
    ASSERT_NE(b.get_Nms(), nullptr);
    ExpectPoint(b.get_Nms(1), 0, 0, 1);
    EXPECT_FLOAT_EQ(b.get_CUV(1).v, 0.5f);
    EXPECT_DOUBLE_EQ(b.get_Err(1), 0.125);
}

TEST_F(PointSetFile, CutFeedValues)
{
    Read(&CPointSetParser::ReadCUTFile, "1 2 3 1250\nx\n4 5 6\n");
    ASSERT_EQ(ps.GetNumPts(), 2);
    // Unlike in a DAT file, the line "x" starts no new section: both points are in this one.
    const CPointSet_Section& s = ps.GetSection(0);
    ASSERT_NE(s.get_Vel(), nullptr);
    // The file's fourth value is divided by 60 on reading, so 1250 is kept as about 20.83.
    EXPECT_DOUBLE_EQ(s.get_Vel(0), 1250.0 / 60);
    // The second point has no fourth value and gets 0.
    EXPECT_DOUBLE_EQ(s.get_Vel(1), 0);

    const std::string path = scratch.File("out.cut");
    ASSERT_TRUE(parser.WriteCUTFile(CZPK_String(path.c_str()), CPointSet(1.0f, 2.0f, 3.0f), false));
    // A set without feed values is written with 1250.
    EXPECT_EQ(Scratch::Read(path), "1 2 3 1250\n");
    // The last argument true appends to the file: the line from the call before stays, and the
    // kept values are multiplied by 60 again.
    ASSERT_TRUE(parser.WriteCUTFile(CZPK_String(path.c_str()), ps, true));
    EXPECT_EQ(Scratch::Read(path), "1 2 3 1250\n1 2 3 1250\n4 5 6 0\n");
}

TEST_F(PointSetFile, UnopenableFiles)
{
    // Gives the set one point, so that the count after the failed reads shows it was left
    // untouched.
    ps.Copy(CPointSet(1.0f, 2.0f, 3.0f));
    const CZPK_String missing(scratch.File("none/x").c_str());
    for (Reader r : {&CPointSetParser::ReadDATFile, &CPointSetParser::ReadASDFile, &CPointSetParser::ReadBINFile,
                     &CPointSetParser::ReadASCFile, &CPointSetParser::ReadCUTFile})
        EXPECT_FALSE((parser.*r)(missing, &ps));
    EXPECT_EQ(ps.GetNumPts(), 1);

    vuz_test::OutputCapture capture;
    // One write starts a new file and the other appends, so both ways of opening must report the
    // failure.
    EXPECT_FALSE(parser.WriteDATFile(missing, ps, false));
    EXPECT_FALSE(parser.WriteCUTFile(missing, ps, true));
    // A file that cannot be written is an error of the run.
    ASSERT_EQ(capture.errors.size(), 2u);
    EXPECT_EQ(capture.errors[0],
              "Unable to open output file " + scratch.File("none/x") + ": No such file or directory");
}

} // namespace
