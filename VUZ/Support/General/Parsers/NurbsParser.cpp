/*
 * Writes NURBS surfaces and curves to a line-based text file and reads them back. Export checks
 * all values first, then prints the blocks into a stream that replaces the old file on Commit.
 * Import reads line by line; a "surface" or "curve" line hands the stream to BlockReader, which
 * fills a plain Block, and an entity is created from it after the block has been read whole. The
 * two sides have to agree on the order of header numbers and on u running fastest through the
 * control points, so a change to one needs the same change in the other.
 */
#include "VUZ/Utils/VUZ_ClassicNumbers.h"
#include "VUZ/Support/General/Parsers/NurbsParser.h"

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/General/Parsers/ParserFiles.h"
#include "VUZ/Utils/VUZ_OutputFile.h"
#include "platform/file/file_read.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <fstream>
#include <string>
#include <vector>

namespace VUZ {

namespace {

constexpr std::size_t kNrbLine = 1023;

// The name as its line holds it: a name is cut at a line end, which no name line can carry.
std::string NameText(const CZPK_String& name)
{
    // A null name becomes an empty text. Without a line end find_first_of gives npos and substr
    // keeps the whole name; "left\nwing" is written as "left".
    const char* p = name;
    const std::string text = p ? p : "";
    return text.substr(0, text.find_first_of("\r\n"));
}

// Values go into the file at float precision; beyond a float they would be written as "inf",
// which no reader takes.
bool Writable(double v) { return std::fabs(v) <= std::numeric_limits<float>::max(); }

[[noreturn]] void RefuseValue()
{
    VUZ_THROW_P(ZPK_GENERAL, "VUZ::CNurbsParser::Export", "value", "NURBS value beyond a float cannot be written");
}

// Covers the knots as Tmp covers the control points; together they let Export refuse before it
// opens its output.
void RequireWritable(const CNURBS_KnotVector& knots)
{
    for (int i = 0; i < knots.Count(); ++i)
        if (!Writable(knots[i]))
            RefuseValue();
}

void WriteKnots(std::ostream& out, const CNURBS_KnotVector& knots)
{
    // Blanks go between values and not after the last, so the knots 0 0 1 1 give the line "0 0 1
    // 1".
    for (int i = 0; i < knots.Count(); ++i)
        out << knots[i] << (i + 1 < knots.Count() ? " " : "");
    out << '\n';
}

void WritePoints(std::ostream& out, const std::vector<CCtrlPoint_tmp>& pts, bool rational)
{
    for (const CCtrlPoint_tmp& p : pts) {
        out << p.x << ' ' << p.y << ' ' << p.z;
        // The weight is left out for a non-rational entity. The header's last flag tells the
        // reader whether to take three or four numbers a point, so both must come from the same
        // test.
        if (rational)
            out << ' ' << p.w;
        out << '\n';
    }
}

CCtrlPoint_tmp Tmp(const CCtrlPoint& p)
{
    // The check comes before the casts, since a double such as 1e39 does not fit a float. NaN is
    // refused as well, because its comparison in Writable is false.
    if (!Writable(p.get_x()) || !Writable(p.get_y()) || !Writable(p.get_z()) || !Writable(p.get_w()))
        RefuseValue();
    return {static_cast<float>(p.get_x()), static_cast<float>(p.get_y()), static_cast<float>(p.get_z()),
            static_cast<float>(p.get_w())};
}

// One line of at most kNrbLine characters without its end (LF, CR LF); false at the end of the
// file with nothing read. A longer line is not read further: *why says so, as it says when the
// line is no text (a binary file named .nrb).
bool ReadNrbLine(std::istream& in, std::string& line, std::string& why)
{
    line.clear();
    why.clear();
    bool any = false, over = false;
    for (std::istream::int_type c; (c = in.get()) != std::istream::traits_type::eof();) {
        any = true;
        if (c == '\n')
            break;
        // Room for a CR before the LF; a longer line is not read further.
        if ((over = line.size() == kNrbLine + 1))
            break;
        line.push_back(static_cast<char>(c));
    }
    // A line of 1023 characters with CR LF fills the buffer to 1024 and is back at 1023 here. With
    // a bare LF, 1024 characters stay 1024 and are reported as too long below.
    if (!line.empty() && line.back() == '\r' && !over)
        line.pop_back();
    // The text check goes first, so a binary file is reported as no text even where its line is
    // also too long.
    if (const std::string noText = parser_files::NoTextLine(line); !noText.empty())
        why = "is no text: " + noText;
    else if (over || line.size() > kNrbLine)
        why = "is longer than " + std::to_string(kNrbLine) + " characters";
    // True also when why is set, so callers have to look at why before they use the line.
    return any;
}

// One block as read, before any entity exists for it. Index 0 is u (or the curve), 1 is v.
struct Block {
    // Stays empty when the block has no name line or the line holds nothing after "Name: ".
    std::string name;
    int dirs = 1;
    int deg[2] = {0, 0};
    int numKnots[2] = {0, 0};
    // The 1 for direction v lets a curve be treated as a single row of control points.
    int numCtrl[2] = {1, 1};
    bool closed[2] = {false, false};
    bool periodic[2] = {false, false};
    bool rational = false;
    std::vector<double> knots[2];
    std::vector<CCtrlPoint> pts;
};

class BlockReader {
public:
    // Keeps a reference to the stream and the bare text pointers, so all of them have to outlive
    // the reader. The size is that of the whole file, which Left compares with the current
    // position.
    BlockReader(std::istream& in, int64_t size, const char* path, const char* func)
        : m_in(in), m_size(size), m_path(path), m_func(func)
    {}

    // Throws, so the code after a failed check is not reached and needs no return of its own.
    void Fail(const char* what) const { VUZ_THROW_P(ZPK_GENERAL, m_func, m_path, what); }

    int Int()
    {
        int v = 0;
        if (!(m_in >> v))
            Fail("Unreadable number in NURBS block");
        return v;
    }

    // Name line (optional), header, knots and control points; counts are checked against what
    // the rest of the file can hold before anything is sized from them.
    void Read(Block& b)
    {
        // Looks at one character without taking it. The header starts with a number, so an N can
        // only mean a name line.
        if (m_in.peek() == 'N') {
            std::string line, why;
            ReadNrbLine(m_in, line, why);
            if (!why.empty())
                Fail(("the name line of a block " + why).c_str());
            // The name as written, blanks and all.
            if (line.size() > 6)
                b.name = line.substr(6);
        }
        int flags[5] = {0, 0, 0, 0, 0};
        for (int d = 0; d < b.dirs; ++d)
            b.deg[d] = Int();
        for (int d = 0; d < b.dirs; ++d)
            b.numKnots[d] = Int();
        // A surface has five flags (closed u, closed v, periodic u, periodic v, rational) and a
        // curve three (closed, periodic, rational). The indexes below follow from dirs and match
        // the order in which Export prints them.
        for (int i = 0; i < 2 * b.dirs + 1; ++i)
            flags[i] = Int();
        for (int d = 0; d < b.dirs; ++d) {
            b.closed[d] = flags[d] != 0;
            b.periodic[d] = flags[b.dirs + d] != 0;
        }
        b.rational = flags[2 * b.dirs] != 0;

        int64_t values = 0, ctrl = 1;
        for (int d = 0; d < b.dirs; ++d) {
            // Taken in 64 bits so that the largest int as degree does not overflow when 1 is
            // added.
            const int64_t order = static_cast<int64_t>(b.deg[d]) + 1;
            // The number of control points is not in the file; it is knots minus order. A cubic
            // with 8 knots has order 4 and 4 control points, while 6 knots would leave 2, fewer
            // than the order, and are refused.
            const int64_t n = static_cast<int64_t>(b.numKnots[d]) - order;
            if (order < 1 || n < order)
                Fail("NURBS block with an order outside 1 to the number of control points");
            values += b.numKnots[d];
            ctrl *= n;
            // Tested inside the loop, so the product is known to be no larger than the file before
            // the second direction multiplies it again.
            if (ctrl > m_size)
                Fail("NURBS block holds more values than the file");
            b.numCtrl[d] = static_cast<int>(n);
        }
        // A number takes at least one byte, so a block with more values than bytes left cannot be
        // whole. A rational surface of degree 3 with 8 knots each way needs 16 knots and 16 * 4
        // coordinates, 80 values. This guards the resizes below against a header with huge counts.
        values += ctrl * (b.rational ? 4 : 3);
        if (values > Left())
            Fail("NURBS block holds more values than the file");

        for (int d = 0; d < b.dirs; ++d) {
            b.knots[d].resize(static_cast<std::size_t>(b.numKnots[d]));
            for (double& k : b.knots[d]) {
                float f;
                if (!(m_in >> f) || !Writable(f))
                    Fail("Unreadable knot in NURBS block");
                // Knots are read as floats and widened, so one beyond a float fails at the
                // extraction.
                k = f;
            }
        }
        b.pts.resize(static_cast<std::size_t>(ctrl));
        for (CCtrlPoint& p : b.pts) {
            // The weight 1.0 stays for a non-rational block, where the loop reads three numbers.
            double v[4] = {0, 0, 0, 1.0};
            for (int i = 0; i < (b.rational ? 4 : 3); ++i)
                if (!(m_in >> v[i]) || !Writable(v[i]))
                    Fail("Unreadable control point in NURBS block");
            p = CCtrlPoint(v[0], v[1], v[2], v[3]);
        }
    }

private:
    int64_t Left()
    {
        // tellg gives -1 on a failed stream; counting that as nothing left makes Read refuse the
        // block.
        const std::streamoff at = m_in.tellg();
        return at < 0 ? 0 : m_size - static_cast<int64_t>(at);
    }

    std::istream& m_in;
    int64_t m_size;
    const char* m_path;
    const char* m_func;
};

// A block without a name leaves the entity the name it already has.
void ApplyName(CEntity& e, const Block& b)
{
    if (!b.name.empty())
        e.SetName(CZPK_String(b.name.c_str()));
}

} // namespace

void CNurbsParser::Export(const char* path, const CZPK_ObjectList<CNURBS_Surface>& surfaces,
                          const CZPK_ObjectList<CNURBS_Curve>& curves)
{
    VUZ_FRAME_BEGIN("VUZ::CNurbsParser::Export")
    const CClassicNumbers classic;
    std::vector<CCtrlPoint_tmp> tmp;
    auto surfacePoints = [&](const CNURBS_Surface* s) {
        tmp.clear();
        for (int v = 0; v <= s->GetUpperIndexV(); ++v)
            for (int u = 0; u <= s->GetUpperIndexU(); ++u)
                tmp.push_back(Tmp(s->get_CtrlPts(u, v)));
    };
    auto curvePoints = [&](const CNURBS_Curve* c) {
        tmp.clear();
        for (int i = 0; i <= c->GetUpperIndex(); ++i)
            tmp.push_back(Tmp(c->get_CtrlPts(i)));
    };
    // Refused before the file is touched.
    for (const CNURBS_Surface* s = surfaces.GetFirst(); s; s = surfaces.GetNext()) {
        // This pass runs for the checks inside Tmp; its points are overwritten by the next entity.
        surfacePoints(s);
        RequireWritable(s->GetKnotVectorU());
        RequireWritable(s->GetKnotVectorV());
    }
    for (const CNURBS_Curve* c = curves.GetFirst(); c; c = curves.GetNext()) {
        curvePoints(c);
        RequireWritable(c->GetKnotVector());
    }
    COutputFileStream out;
    if (!out.Open(path ? path : ""))
        return;
    for (const CNURBS_Surface* s = surfaces.GetFirst(); s; s = surfaces.GetNext()) {
        const bool rational = !s->IsNonRational();
        // Filled again because tmp is shared and still holds the last entity checked above.
        surfacePoints(s);
        out << "surface\n"
            << "Name: " << NameText(s->GetName()) << '\n';
        // The file holds degrees, one less than the order. An open, rational surface of order 4
        // with 8 knots each way gives "3 3 8 8 0 0 0 0 1".
        out << s->GetOrderU() - 1 << ' ' << s->GetOrderV() - 1 << ' ' << s->GetNumKnotsU() << ' ' << s->GetNumKnotsV()
            << ' ' << int(s->IsClosedU()) << ' ' << int(s->IsClosedV()) << ' ' << int(s->IsPeriodicInU()) << ' '
            << int(s->IsPeriodicInV()) << ' ' << int(rational) << '\n';
        WriteKnots(out, s->GetKnotVectorU());
        WriteKnots(out, s->GetKnotVectorV());
        WritePoints(out, tmp, rational);
    }
    for (const CNURBS_Curve* c = curves.GetFirst(); c; c = curves.GetNext()) {
        const bool rational = !c->IsNonRational();
        curvePoints(c);
        out << "curve\n"
            << "Name: " << NameText(c->GetName()) << '\n';
        out << c->GetOrder() - 1 << ' ' << c->GetNumKnots() << ' ' << int(c->IsClosed()) << ' ' << int(c->IsPeriodic())
            << ' ' << int(rational) << '\n';
        WriteKnots(out, c->GetKnotVector());
        WritePoints(out, tmp, rational);
    }
    out.Commit(); // a failure is told as an error; the old file stays
    VUZ_FRAME_END
}

// When a block fails, the exception leaves the entities of earlier blocks in the caller's lists. A
// path that cannot be opened returns with the lists unchanged and no message, so callers tell it
// by the counts.
void CNurbsParser::Import(const char* path, CZPK_ObjectList<CNURBS_Surface>* surfaces,
                          CZPK_ObjectList<CNURBS_Curve>* curves)
{
    VUZ_FRAME_BEGIN("VUZ::CNurbsParser::Import")
    const CClassicNumbers classic;
    if (!surfaces)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pSrfList", "Null Pointer");
    if (!curves)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pCrvList", "Null Pointer");
    // A regular file only: a FIFO or a device would never end.
    if (!path || !platform::file::IsRegularFile(path))
        return;
    std::ifstream in(path);
    if (!in)
        return;
    ImbueClassic(in);
    in.seekg(0, std::ios::end);
    const int64_t size = static_cast<int64_t>(in.tellg());
    in.seekg(0, std::ios::beg);
    BlockReader reader(in, size, path, vuz_frame_name_);
    std::string line, why;
    // Lines are counted until the first block, whose numbers run across lines as they are read.
    int lineNo = 0;
    // The lists may arrive with entities in them. With 5 surfaces at the start and 7 now, two
    // blocks have been read.
    const int surfacesBefore = surfaces->Count(), curvesBefore = curves->Count();
    while (ReadNrbLine(in, line, why)) {
        const int blocks = surfaces->Count() - surfacesBefore + curves->Count() - curvesBefore;
        lineNo += blocks == 0;
        // A line that is no text, or longer than any the writer makes, ends reading, said.
        if (!why.empty()) {
            if (blocks == 0)
                VUZ_THROW_P(ZPK_GENERAL, vuz_frame_name_, path,
                            ("not a NURBS file: line " + std::to_string(lineNo) + " " + why).c_str());
            Output.Warning("%s: a line after block %d %s; reading stops there", PrintableText(path).c_str(), blocks,
                           why.c_str());
            break;
        }
        // Blank lines are skipped. One turns up after a block too: reading the last number leaves
        // its line end in the stream, and the next call returns that as an empty line.
        if (line.empty())
            continue;
        Block b;
        if (line == "surface") {
            b.dirs = 2;
            // Reading comes before New, so a block that fails creates no entity.
            reader.Read(b);
            CNURBS_Surface* s = surfaces->New();
            ApplyName(*s, b);
            s->SetClosedU(b.closed[0]);
            s->SetClosedV(b.closed[1]);
            s->SetNonRational(!b.rational);
            s->SetPeriodicInU(b.periodic[0]);
            s->SetPeriodicInV(b.periodic[1]);
            // Space is asked for before knots and points are set. Read derived numCtrl as knots
            // minus order, so the knot loop below runs over numCtrl + order values.
            s->CheckSpace(b.numCtrl[0], b.numCtrl[1], b.deg[0] + 1, b.deg[1] + 1);
            for (int d = 0; d < 2; ++d) {
                CNURBS_KnotVector& kv = d ? s->GetKnotVectorV() : s->GetKnotVectorU();
                for (std::size_t i = 0; i < b.knots[d].size(); ++i)
                    kv.Set(static_cast<int>(i), b.knots[d][i]);
            }
            // u runs fastest, as in Export: with 4 points in u, pts[5] is the point u = 1, v = 1.
            std::size_t k = 0;
            for (int v = 0; v < b.numCtrl[1]; ++v)
                for (int u = 0; u < b.numCtrl[0]; ++u)
                    s->set_CtrlPts(u, v, b.pts[k++]);
        } else if (line == "curve") {
            reader.Read(b);
            CNURBS_Curve* c = curves->New();
            ApplyName(*c, b);
            c->SetClosed(b.closed[0]);
            c->SetNonRational(!b.rational);
            c->SetPeriodic(b.periodic[0]);
            c->CheckSpace(b.numCtrl[0], b.deg[0] + 1);
            for (std::size_t i = 0; i < b.knots[0].size(); ++i)
                c->set_Knots(static_cast<int>(i), b.knots[0][i]);
            for (std::size_t i = 0; i < b.pts.size(); ++i)
                c->set_CtrlPts(static_cast<int>(i), b.pts[i]);
        } else {
            // The match is exact, so "Surface" or "surface " lands here too. Reading goes on with
            // the next line.
            Output.Warning("Unknown entity delimiter in input file.");
        }
    }
    VUZ_FRAME_END
}

} // namespace VUZ
