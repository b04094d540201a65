/*
 * Reads point sets from five file kinds (DAT, ASD, BIN, ASC and CUT) and writes the same kinds.
 * The readers pass through ReadPoints, which opens the file, resets the target and then runs the
 * kind's own loop on it. The reset matters to StopAtForeignRecord: the target's point count tells
 * it whether this file has yielded anything, which decides between a refusal and a warning. The
 * writers pass through WritePoints, which picks a Put function by kind and commits the output as a
 * whole. ASC columns and the CUT factor of 60 are conventions that both directions share.
 */
#include "VUZ/Support/General/Parsers/PointSetParser.h"

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Entities/PointSet/Modify/PointSet_Modify.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Structures/PointSet/VUZ_PointSet_Section.h"
#include "VUZ/Support/General/Parsers/ParserFiles.h"
#include "VUZ/Utils/VUZ_ClassicNumbers.h"
#include "VUZ/Utils/VUZ_OutputFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace VUZ {

namespace {

using parser_files::CFile;
using parser_files::EqualsNoCase;

constexpr std::size_t kDatLine = 2047;
constexpr std::size_t kAscLine = 4094;
constexpr std::size_t kCutLine = 4095;

static_assert(sizeof(CPoint3f) == 12, "BIN files move whole point arrays");

const char* PathOf(const CZPK_String& path)
{
    const char* p = path;
    return p ? p : "";
}

// Opens the file (false when it cannot be), resets the target, reads and shows the total.
template <class Body>
bool ReadPoints(const char* func, const CZPK_String& path, CPointSet* target, Body body)
{
    // A null target is a caller's error and throws, while a file that cannot be opened returns
    // false and leaves the target as it was, because the reset comes later.
    if (!target)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, func, "pPointSet", "Null Pointer");
    CFile f(PathOf(path), "rb");
    if (!f)
        return false;
    // Has to live while body runs: the ASC and CUT readers use sscanf, which takes its decimal
    // mark from the current locale.
    const CClassicNumbers classic;
    target->Reset();
    // The stream belongs to f and is closed on return and on an exception from body alike.
    body(f.Get());
    Output.ShowText("  a total of %d points were read from the file", target->GetNumPts());
    return true;
}

// One line a point: each coordinate behind its lead text (DAT: none and spaces, ASD: the axis letters).
void PutCoordinateLines(std::ostream& out, const CPointSet& source, const char* const (&lead)[3])
{
    for (int s = 0; s < source.GetNumSec(); ++s) {
        const CPointSet_Section& sec = source.GetSection(s);
        for (int i = 0; i < sec.GetNumPts(); ++i) {
            const CPoint3f& p = sec.get_Pts(i);
            out << lead[0] << p.x << lead[1] << p.y << lead[2] << p.z << '\n';
        }
    }
}

void PutDAT(std::ostream& out, const CPointSet& source) { PutCoordinateLines(out, source, {"", " ", " "}); }

void PutASD(std::ostream& out, const CPointSet& source) { PutCoordinateLines(out, source, {"X", " Y", " Z"}); }

// Writes the float arrays as they lie in memory, 12 bytes a point, with no header and no section
// marks. Section borders are therefore lost, and ReadBINFile puts all points into one section.
void PutBIN(std::ostream& out, const CPointSet& source)
{
    for (int s = 0; s < source.GetNumSec(); ++s) {
        const CPointSet_Section& sec = source.GetSection(s);
        if (sec.GetNumPts() > 0)
            out.write(reinterpret_cast<const char*>(sec.get_Pts()), static_cast<std::streamsize>(sec.GetNumPts()) * 12);
    }
}

// Gives each section its own "scan" line naming the columns it has, so sections with different
// data can follow one another. A section with points and errors gives "scan x y z e" and then
// lines such as "1 2 3 0.5".
void PutASC(std::ostream& out, const CPointSet& source)
{
    for (int s = 0; s < source.GetNumSec(); ++s) {
        const CPointSet_Section& sec = source.GetSection(s);
        const CPoint3f* pts = sec.get_Pts();
        // Nms wins over CNm when both exist. ReadASCFile stores either as Nms.
        const CPoint3f* nms = sec.get_Nms() ? sec.get_Nms() : sec.get_CNm();
        const CPoint2f* uv = sec.get_CUV();
        const double* err = sec.get_Err();
        out << "scan";
        if (pts)
            out << " x y z";
        if (nms)
            out << " i j k";
        if (uv)
            out << " u v";
        if (err)
            out << " e";
        out << '\n';
        for (int i = 0; i < sec.GetNumPts(); ++i) {
            bool first = true;
            // The blank goes before a value, not after it, since any of the columns may be the
            // first one present.
            auto put = [&](auto v) {
                if (!first)
                    out << ' ';
                first = false;
                out << v;
            };
            if (pts) {
                put(pts[i].x);
                put(pts[i].y);
                put(pts[i].z);
            }
            if (nms) {
                put(nms[i].x);
                put(nms[i].y);
                put(nms[i].z);
            }
            if (uv) {
                put(uv[i].u);
                put(uv[i].v);
            }
            if (err)
                put(err[i]);
            out << '\n';
        }
    }
}

void PutCUT(std::ostream& out, const CPointSet& source)
{
    for (int s = 0; s < source.GetNumSec(); ++s) {
        const CPointSet_Section& sec = source.GetSection(s);
        const double* vel = sec.get_Vel();
        for (int i = 0; i < sec.GetNumPts(); ++i) {
            const CPoint3f& p = sec.get_Pts(i);
            out << p.x << ' ' << p.y << ' ' << p.z;
            // ReadCUTFile divides the fourth column by 60, so 20 is written as 1200 and comes back
            // as 20. A section without these values gets 1250 on its lines, which is read back as
            // about 20.83.
            if (vel)
                out << ' ' << vel[i] * 60.0;
            else
                out << " 1250";
            out << '\n';
        }
    }
}

using Put = void (*)(std::ostream&, const CPointSet&);

Put PutterOf(CPointSetParser::EPointFile kind)
{
    switch (kind) {
    case CPointSetParser::EPointFile::ASD: return &PutASD;
    case CPointSetParser::EPointFile::BIN: return &PutBIN;
    case CPointSetParser::EPointFile::ASC: return &PutASC;
    case CPointSetParser::EPointFile::CUT: return &PutCUT;
    // DAT leaves the switch for the final return, which also serves a value outside the enum.
    case CPointSetParser::EPointFile::DAT: break;
    }
    return &PutDAT;
}

// The new file is whole or not there: an appended file is the old one's bytes and the new points,
// renamed over it together.
bool WritePoints(const CZPK_String& path, bool append, const std::vector<const CPointSet*>& sources,
                 CPointSetParser::EPointFile kind)
{
    COutputFileStream out;
    if (!out.Open(PathOf(path)))
        return false;
    const CClassicNumbers classic;
    if (append) {
        std::ifstream old(PathOf(path), std::ios::binary);
        // Inserting an empty buffer would set the fail state of the output and lose the new
        // points, so an empty old file is skipped. A missing one is skipped too, and appending
        // then makes a new file.
        if (old && old.peek() != std::ifstream::traits_type::eof())
            out << old.rdbuf();
    }
    const Put put = PutterOf(kind);
    for (const CPointSet* source : sources)
        put(out, *source);
    // False here means the output could not be completed, so callers have to test the result.
    return out.Commit();
}

// Splits at white space and stops after most words, ignoring the rest of the line. Runs of blanks
// give no empty words: " scan x  y" yields "scan", "x" and "y".
std::vector<std::string> Words(const std::string& line, std::size_t most)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (out.size() < most) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        if (i >= line.size())
            break;
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        out.push_back(line.substr(start, i - start));
    }
    return out;
}

// ASC column kinds in slot-map order.
enum AscKind { ASC_X, ASC_Y, ASC_Z, ASC_I, ASC_J, ASC_K, ASC_U, ASC_V, ASC_E, ASC_KINDS };
// Indexed by AscKind, so the names have to stay in the order of the enum.
const char* const kAscNames[ASC_KINDS] = {"x", "y", "z", "i", "j", "k", "u", "v", "e"};

// Whether a comma lies between two digits, as in a number written with a decimal comma.
bool HasDecimalComma(const std::string& text)
{
    // Starting at 1 and testing k + 1 keeps both neighbours inside the text, and an empty text
    // skips the loop. "1,5" is found, "1, 5" and ",5" are not.
    for (std::size_t k = 1; k + 1 < text.size(); ++k)
        if (text[k] == ',' && std::isdigit(static_cast<unsigned char>(text[k - 1])) &&
            std::isdigit(static_cast<unsigned char>(text[k + 1])))
            return true;
    return false;
}

// The number text of a DAT line written with a decimal comma ("1,5 2,25 3,75", "0,5;1;2"), or
// empty: three or more numbers apart by blanks or semicolons, one of the first three with a comma
// between two digits. A comma alone between numbers ("1,2,3", "1, 2, 3", "1,2;3") separates them.
std::string DecimalCommaNumber(const std::string& line)
{
    // strchr also finds the closing zero of its list, so the zero character is ruled out first.
    const auto number = [](char c) { return c != '\0' && std::strchr("eE-.0123456789", c) != nullptr; };
    const auto apart = [](char c) { return c == ' ' || c == '\t' || c == ';'; };
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < line.size() && fields.size() < 3;) {
        while (i < line.size() && apart(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !apart(line[i]))
            ++i;
        std::string field = line.substr(start, i - start);
        // ParsePointFloats passes over one leading slash, so it is dropped here as well; otherwise
        // "/1,5 2 3" would slip by this check.
        if (fields.empty() && !field.empty() && field[0] == '/')
            field.erase(0, 1);
        if (field.empty() || !number(field[0]))
            break;
        fields.push_back(field);
    }
    // The count separates the two uses of a comma: "1,2,3" is a single field and passes, "1,5 2 3"
    // is three fields and is refused.
    if (fields.size() < 3)
        return std::string();
    for (const std::string& f : fields)
        if (HasDecimalComma(f))
            return f.substr(0, 32);
    return std::string();
}

// A line or record that is not the file's kind ends reading, said: as a warning once points were
// read, as the file's refusal when none were. where: "line 3", "point 7".
void StopAtForeignRecord(const char* func, const char* path, const char* kind, const std::string& where,
                         const std::string& why, const CPointSet& target)
{
    // Returns normally after the warning, so callers have to end their loops themselves. With no
    // point read it throws instead.
    if (target.GetNumPts() == 0)
        VUZ_THROW_P(ZPK_GENERAL, func, path, (std::string("not ") + kind + ": " + where + " " + why).c_str());
    Output.Warning("%s, %s: %s; reading stops there", PrintableText(path).c_str(), where.c_str(), why.c_str());
}

// A number written with a decimal comma is refused in words, whatever the file.
[[noreturn]] void RefuseDecimalComma(const char* func, const char* path, int lineNo, const std::string& number)
{
    VUZ_THROW_P(
        ZPK_GENERAL, func, path,
        ("line " + std::to_string(lineNo) + ": '" + number + "' is not a number: the decimal mark is a point").c_str());
}

constexpr std::size_t kAsdWord = 127;

// One ASD word and the line it lies on. A word that holds a byte that is no text, or more than
// the word buffer holds, is not read further: *why says what it is.
bool ReadAsdWord(std::FILE* f, std::string& word, int& lineNo, std::string& why)
{
    // Both texts are cleared on entry, so what a caller finds in why belongs to this word.
    word.clear();
    why.clear();
    int c;
    // Line ends are counted while skipping to a word, so lineNo is the line the word starts on.
    while ((c = std::fgetc(f)) != EOF && std::isspace(c))
        lineNo += c == '\n';
    for (; c != EOF && !std::isspace(c); c = std::fgetc(f)) {
        const std::string noText = parser_files::NoTextLine(std::string(1, static_cast<char>(c)));
        if (!noText.empty()) {
            why = "is no text: " + noText;
            return true;
        }
        // A word of 127 characters is accepted; the 128th ends it.
        if (word.size() == kAsdWord) {
            why = "holds a word longer than " + std::to_string(kAsdWord) + " characters";
            // True although the word is incomplete: the caller tells this case from a good word by
            // why, and false is kept for the end of the file.
            return true;
        }
        word.push_back(static_cast<char>(c));
    }
    if (c != EOF)
        std::ungetc(c, f); // a line end after the word counts for the next one
    return !word.empty();
}
} // namespace

// Without the test for zero, strchr would match the end of its own list and the end of a line
// would count as part of a number.
bool CPointSetParser::IsValidChar(char& c) { return c != '\0' && std::strchr("eE-.0123456789", c) != nullptr; }

bool CPointSetParser::IsValidDelimiter(char& c) { return c == ' ' || c == '\t' || c == ',' || c == ';'; }

// Takes the first three numbers of a line and ignores what follows: "1, 2; 3 4" gives 1, 2 and 3.
// The outputs are written on success alone, so a false result leaves them untouched.
bool CPointSetParser::ParsePointFloats(char* line, double* x, double* y, double* z)
{
    if (!line || !*line)
        return false;
    char* p = line;
    while (*p == ' ')
        ++p;
    if (*p == '/')
        ++p;
    if (!IsValidChar(*p))
        return false;
    std::string nums[3];
    int count = 1;
    for (; *p; ++p) {
        std::string& num = nums[count - 1];
        // An exponent's sign: the writer prints large numbers as "1e+06".
        const bool exponentSign = *p == '+' && !num.empty() && (num.back() == 'e' || num.back() == 'E');
        if (IsValidChar(*p) || exponentSign) {
            num.push_back(*p);
        } else if (IsValidDelimiter(*p)) {
            // A delimiter starts a new number just when a number character follows it. In "1, 2"
            // the comma is passed over and the blank after it moves on to the second number, so
            // mixed or repeated delimiters count once. p[1] may be the closing zero, which
            // IsValidChar rejects.
            if (!IsValidChar(p[1]))
                continue;
            if (count == 3)
                break;
            ++count;
        } else {
            // Any other character ends the scan. "1 2 3mm" still has its three numbers, while "12
            // mm" has one and is rejected below.
            break;
        }
    }
    if (count < 3)
        return false;
    // e and E pass as number characters, so "1 e 3" gets this far; a number cannot begin with
    // them.
    for (const std::string& n : nums)
        if (n.empty() || n[0] == 'e' || n[0] == 'E')
            return false;
    double v[3];
    for (int i = 0; i < 3; ++i) {
        // An overflow such as "1e999" comes back as infinity and fails the float limit below, as
        // does 1e39.
        v[i] = ::strtod_l(nums[i].c_str(), nullptr, ClassicCLocale());
        // Beyond a float no point can hold it, nor could it be written back as a number.
        if (!(std::fabs(v[i]) <= std::numeric_limits<float>::max()))
            return false;
    }
    *x = v[0];
    *y = v[1];
    *z = v[2];
    return true;
}

bool CPointSetParser::ReadDATFile(const CZPK_String& path, CPointSet* target)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSetParser::ReadDATFile")
    return ReadPoints(vuz_frame_name_, path, target, [&](std::FILE* file) {
        CPointSet_Modify modify(*target);
        std::string line;
        // gap becomes true on a line without a point and is handed to AddPoint with the next
        // point. The lines "1 2 3", "" and "4 5 6" pass false for the first point and true for the
        // second; several such lines in a row count as one gap.
        bool cut = false, gap = false;
        int lineNo = 0;
        // A line over the buffer ends reading, as a failed stream would; so does a line that is no
        // text (a binary file named .dat): both are said, and neither is read further.
        while (parser_files::ReadLine(file, line, kDatLine, &cut)) {
            ++lineNo;
            std::string why = parser_files::NoTextLine(line);
            // The reason for no text wins over the length. The number in the message repeats
            // kDatLine, so the two have to change together.
            why = !why.empty() ? "is no text: " + why : cut ? "is longer than 2047 characters" : std::string();
            if (!why.empty()) {
                StopAtForeignRecord(vuz_frame_name_, PathOf(path), "a point file", "line " + std::to_string(lineNo),
                                    why, *target);
                break;
            }
            // Has to come before ParsePointFloats, which takes a comma as a delimiter: it would
            // read "1,5 2,25 3,75" as the point 1, 5, 2 without complaint.
            const std::string comma = DecimalCommaNumber(line);
            if (!comma.empty())
                RefuseDecimalComma(vuz_frame_name_, PathOf(path), lineNo, comma);
            double x, y, z;
            if (ParsePointFloats(line.data(), &x, &y, &z)) {
                modify.AddPoint(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), gap);
                gap = false;
            } else {
                gap = true;
            }
        }
    });
    VUZ_FRAME_END
}

// The coordinate is set by a word's place in its group of three, and the first character of the
// word is dropped: "X1 Y2 Z3" adds the point 1, 2, 3. Line ends are plain white space, so a point
// may run over several lines.
bool CPointSetParser::ReadASDFile(const CZPK_String& path, CPointSet* target)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSetParser::ReadASDFile")
    return ReadPoints(vuz_frame_name_, path, target, [&](std::FILE* file) {
        CPointSet_Modify modify(*target);
        std::string w[3], why;
        int lineNo = 1;
        // Words three at a time, each an axis letter and its number; reading stops at the first
        // word that is none (an incomplete last point is left, as the buffer of a cut file ends).
        for (bool more = true; more;) {
            double v[3];
            for (int i = 0; i < 3 && more; ++i) {
                more = ReadAsdWord(file, w[i], lineNo, why);
                if (more && why.empty()) {
                    const std::string number = w[i].substr(1);
                    char* end = nullptr;
                    // end must reach the end of the text, so "X12mm" is refused and not read as
                    // 12.
                    v[i] = ::strtod_l(number.c_str(), &end, ClassicCLocale());
                    // Checked before the general test, which would also refuse "X1,5" but without
                    // naming the decimal mark.
                    if (HasDecimalComma(number))
                        RefuseDecimalComma(vuz_frame_name_, PathOf(path), lineNo, w[i].substr(0, 32));
                    // Beyond a float no point can hold it, nor could it be written back.
                    if (number.empty() || *end != '\0' || !(std::fabs(v[i]) <= std::numeric_limits<float>::max()))
                        why = "holds '" + w[i].substr(0, 32) + "', which is no coordinate";
                }
                if (!why.empty()) {
                    StopAtForeignRecord(vuz_frame_name_, PathOf(path), "a point file", "line " + std::to_string(lineNo),
                                        why, *target);
                    // Reached when points have been read already. It ends both loops, and the
                    // coordinates gathered for the unfinished point are dropped.
                    more = false;
                } else if (more && i == 2) {
                    // Runs after the third good word. When the file ends after one or two words,
                    // more is false and no point is added.
                    modify.AddPoint(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                                    false);
                }
            }
        }
    });
    VUZ_FRAME_END
}

bool CPointSetParser::ReadBINFile(const CZPK_String& path, CPointSet* target)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSetParser::ReadBINFile")
    return ReadPoints(vuz_frame_name_, path, target, [&](std::FILE* file) {
        // Trailing bytes that make no whole record are left unread: 125 bytes give 10 points.
        const int64_t n = parser_files::BytesLeft(file) / 12;
        // Counts are passed on as int, so a larger number has to stop before the casts below.
        if (n > std::numeric_limits<int>::max())
            VUZ_THROW_P(ZPK_GENERAL, vuz_frame_name_, PathOf(path),
                        ("it holds " + std::to_string(n) + " points, more than a point set takes (" +
                         std::to_string(std::numeric_limits<int>::max()) + ")")
                            .c_str());
        // A record whose coordinate is not finite is no point: reading stops there. The first
        // record is read and judged before room is taken for the rest.
        const auto foreign = [](const CPoint3f* p, std::size_t count) {
            // Gives the index of the first record with a coordinate that is not finite, or count
            // when there is none.
            std::size_t i = 0;
            while (i < count && std::isfinite(p[i].x) && std::isfinite(p[i].y) && std::isfinite(p[i].z))
                ++i;
            return i;
        };
        const auto stop = [&](const CPoint3f& p, int64_t index) {
            // Called for a foreign record, so when x and y are finite it is z that is not. The
            // message counts points from 1.
            const float c = !std::isfinite(p.x) ? p.x : !std::isfinite(p.y) ? p.y : p.z;
            StopAtForeignRecord(vuz_frame_name_, PathOf(path), "a point file", "point " + std::to_string(index + 1),
                                std::string("has the coordinate ") +
                                    (std::isnan(c) ? "nan"
                                     : c < 0       ? "-inf"
                                                   : "inf") +
                                    ", which is no number a point holds",
                                *target);
        };
        CPoint3f first;
        if (n == 0 || std::fread(&first, 12, 1, file) != 1)
            return;
        // No return is needed: the target is still empty, so StopAtForeignRecord throws.
        if (foreign(&first, 1) == 0)
            stop(first, 0);
        target->CheckSpace(1, static_cast<int>(n), PTS_DATA_PTS);
        CPointSet_Section& s = target->GetSection(0);
        CPoint3f* pts = s.get_Pts();
        pts[0] = first;
        // In pieces, each judged as it comes, in one pass over the section's own array.
        constexpr std::size_t kPiece = std::size_t(1) << 16;
        std::size_t got = 1;
        while (got < static_cast<std::size_t>(n)) {
            // A piece is at most 65,536 points, 786,432 bytes. With 100,000 points in the file and
            // the first already taken, the pieces are 65,536 and 34,463.
            const std::size_t want = std::min<std::size_t>(kPiece, static_cast<std::size_t>(n) - got);
            const std::size_t read = std::fread(pts + got, 12, want, file);
            const std::size_t good = foreign(pts + got, read);
            // got grows by the good records alone, so pts[got] is the foreign one that stop
            // describes.
            got += good;
            if (good < read) {
                stop(pts[got], static_cast<int64_t>(got));
                break;
            }
            // A short read means the stream ended or failed before the expected count.
            if (read < want)
                break;
        }
        // The section was sized for n points; this brings it to the number accepted.
        if (got != static_cast<std::size_t>(n))
            s.CheckSpace(static_cast<int>(got), PTS_DATA_PTS);
    });
    VUZ_FRAME_END
}

bool CPointSetParser::ReadASCFile(const CZPK_String& path, CPointSet* target)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSetParser::ReadASCFile")
    return ReadPoints(vuz_frame_name_, path, target, [&](std::FILE* file) {
        CPointSet_Modify modify(*target);
        // Slot 0 stays unused, so a column number of 0 in map can mean that the kind is absent.
        double slot[10] = {};
        // Until a "scan" line names columns, the first three numbers are x, y and z.
        int map[ASC_KINDS] = {1, 2, 3, 0, 0, 0, 0, 0, 0}; // 0: not mapped
        unsigned long mask = PTS_DATA_PTS;
        CPointSet_Section work;
        int n = 0;
        std::string line;
        bool cut = false;
        while (parser_files::ReadLine(file, line, kAscLine, &cut) && !cut) {
            // Three characters are the least that two numbers with a blank between them take.
            if (line.size() < 3)
                continue;
            // Ten words are "scan" and up to nine columns, one for each kind.
            const std::vector<std::string> words = Words(line, 10);
            if (!words.empty() && EqualsNoCase(words[0], "scan")) {
                // The finished section is handed over before work is reset for the next one.
                if (n > 0)
                    modify.AddSection(work, nullptr);
                work.Reset();
                n = 0;
                // A bare "scan" starts a new section and keeps the columns of the one before.
                if (words.size() > 1)
                    for (int& m : map)
                        m = 0;
                int mapped = 0;
                for (std::size_t p = 1; p < words.size(); ++p)
                    for (int k = 0; k < ASC_KINDS; ++k)
                        if (EqualsNoCase(words[p], kAscNames[k])) {
                            // Word 0 is "scan", so p is the column number counted from 1: "scan i
                            // j k x y z" maps i to slot 1 and x to slot 4.
                            map[k] = static_cast<int>(p);
                            ++mapped;
                        }
                if (mapped > 0) {
                    // One column of a group is enough to ask for its data. The missing ones of the
                    // group are stored as 0, so "scan x y" gives points with z = 0.
                    mask = 0;
                    if (map[ASC_X] || map[ASC_Y] || map[ASC_Z])
                        mask |= PTS_DATA_PTS;
                    if (map[ASC_I] || map[ASC_J] || map[ASC_K])
                        mask |= PTS_DATA_NMS;
                    if (map[ASC_U] || map[ASC_V])
                        mask |= PTS_DATA_CUV;
                    if (map[ASC_E])
                        mask |= PTS_DATA_ERR;
                }
                continue;
            }
            std::sscanf(line.c_str(), "%lf %lf %lf %lf %lf %lf %lf %lf %lf", &slot[1], &slot[2], &slot[3], &slot[4],
                        &slot[5], &slot[6], &slot[7], &slot[8], &slot[9]);
            auto val = [&](int kind) { return map[kind] ? slot[map[kind]] : 0.0; };
            // Relies on the enum keeping x, y, z and i, j, k next to each other: f3(ASC_I) reads
            // kinds 3, 4 and 5.
            auto f3 = [&](int a) {
                return CPoint3f(static_cast<float>(val(a)), static_cast<float>(val(a + 1)),
                                static_cast<float>(val(a + 2)));
            };
            // Room for this point, with the data of the current mask, is asked for before the
            // setters write to index n.
            work.CheckSpace(n + 1, mask);
            if (mask & PTS_DATA_PTS)
                work.set_Pts(n, f3(ASC_X));
            if (mask & PTS_DATA_NMS)
                work.set_Nms(n, f3(ASC_I));
            if (mask & PTS_DATA_CUV)
                work.set_CUV(n, CPoint2f(static_cast<float>(val(ASC_U)), static_cast<float>(val(ASC_V))));
            if (mask & PTS_DATA_ERR)
                work.set_Err(n, val(ASC_E));
            ++n;
        }
        // No "scan" line follows the last section, so it is handed over here.
        if (n > 0)
            modify.AddSection(work, nullptr);
    });
    VUZ_FRAME_END
}

bool CPointSetParser::ReadCUTFile(const CZPK_String& path, CPointSet* target)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSetParser::ReadCUTFile")
    return ReadPoints(vuz_frame_name_, path, target, [&](std::FILE* file) {
        // The number of moves is not known until the end, so they are gathered here and the
        // section is sized once.
        std::vector<CPoint3f> pts;
        std::vector<double> vel;
        std::string line;
        bool cut = false;
        while (parser_files::ReadLine(file, line, kCutLine, &cut) && !cut) {
            if (line.size() < 2)
                continue;
            // Set afresh for each line, so numbers a line lacks are 0: "10 20" becomes the point
            // 10, 20, 0 with speed 0.
            float x = 0, y = 0, z = 0;
            double v = 0;
            std::sscanf(line.c_str(), "%f %f %f %lf", &x, &y, &z, &v);
            pts.emplace_back(x, y, z);
            // Undoes the factor of PutCUT: 1200 in the file is kept as 20.
            vel.push_back(v / 60.0);
        }
        const int count = static_cast<int>(pts.size());
        Output.ShowText("  a total of %d moves were read from the file", count);
        // Without moves the target stays as the reset left it, with no points added.
        if (count > 0) {
            target->CheckSpace(1, count, PTS_DATA_PTS | PTS_DATA_VEL);
            CPointSet_Section& s = target->GetSection(0);
            for (int i = 0; i < count; ++i) {
                s.set_Pts(i, pts[i]);
                s.set_Vel(i, vel[i]);
            }
        }
    });
    VUZ_FRAME_END
}

// This and the four writers after it differ in the kind they pass on. With append the old content
// stays in front of the new points; without it the file is replaced.
bool CPointSetParser::WriteDATFile(const CZPK_String& path, const CPointSet& source, bool append)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSetParser::WriteDATFile")
    return WritePoints(path, append, {&source}, EPointFile::DAT);
    VUZ_FRAME_END
}

bool CPointSetParser::WriteASDFile(const CZPK_String& path, const CPointSet& source, bool append)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSetParser::WriteASDFile")
    return WritePoints(path, append, {&source}, EPointFile::ASD);
    VUZ_FRAME_END
}

bool CPointSetParser::WriteBINFile(const CZPK_String& path, const CPointSet& source, bool append)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSetParser::WriteBINFile")
    return WritePoints(path, append, {&source}, EPointFile::BIN);
    VUZ_FRAME_END
}

// Appending suits this kind since new sections bring their own "scan" line, whatever columns the
// old ones had.
bool CPointSetParser::WriteASCFile(const CZPK_String& path, const CPointSet& source, bool append)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSetParser::WriteASCFile")
    return WritePoints(path, append, {&source}, EPointFile::ASC);
    VUZ_FRAME_END
}

bool CPointSetParser::WriteCUTFile(const CZPK_String& path, const CPointSet& source, bool append)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSetParser::WriteCUTFile")
    return WritePoints(path, append, {&source}, EPointFile::CUT);
    VUZ_FRAME_END
}

// Writes the sources one after another in the order of the vector, replacing the file. The
// pointers are used without a test and must not be null; an empty vector gives an empty file.
bool CPointSetParser::WritePointFile(const CZPK_String& path, EPointFile kind,
                                     const std::vector<const CPointSet*>& sources)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSetParser::WritePointFile")
    return WritePoints(path, false, sources, kind);
    VUZ_FRAME_END
}

} // namespace VUZ
