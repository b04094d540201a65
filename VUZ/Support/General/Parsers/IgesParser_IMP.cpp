/*
 * Reads an IGES file into NURBS curves, surfaces and point sets, and writes curves and surfaces
 * back as IGES. ImportIGS takes the directory size from the file's tail, then walks the parameter
 * records with one line buffer and m_iCursor, which the ReadType methods advance through
 * ScanParameter. Curves and surfaces collect in reader lists first; composites are resolved
 * against the record table, and after that model copies go into the import queues. ExportIGS lays
 * out the records as lines, then passes over them twice, for the directory and for the parameter
 * data, restarting the same two counters in between.
 */
#include "VUZ/Support/General/Parsers/IgesParser_IMP.h"

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Utils/VUZ_OutputFile.h"
#include "VUZ/Structures/PointSet/VUZ_PointSet_Section.h"
#include "VUZ/Support/General/Parsers/ParserFiles.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <limits>
#include <unordered_map>

namespace VUZ {

VUZ_INSTANTIATE_CLASS_LIST(CIGES_Type102);

namespace {

constexpr std::size_t kIgesLine = 81;
constexpr int kParamColumns = 66; // the scan stops before column 67
// Parameter text is padded to this width so that the seven-digit directory number fills indices 65
// to 71 and the 'P' lands on index 72, where IsParameterLine looks for it.
constexpr std::size_t kParamText = 65;

// The C library's decimal conversion of up to `len` characters from `at`, held to int.
int DecimalAt(const std::string& line, std::size_t at, std::size_t len)
{
    // A short line yields 0 here; substr would throw for a start beyond the end.
    if (at >= line.size())
        return 0;
    const std::string field = line.substr(at, len);
    // Leading blanks are skipped and the conversion stops at the first character that is no digit,
    // so a blank field gives 0 and "     7P" gives 7.
    const long long v = std::strtoll(field.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

bool IsParameterLine(const std::string& line)
{
    return line.size() > 72 && line[72] == 'P';
}

// Converting a double outside the float range is undefined in C++, so such values become infinity,
// which CheckSpline and WeightedValue then refuse. NaN fails both comparisons and passes through
// the cast.
float ToFloat(double d)
{
    if (d > FLT_MAX)
        return std::numeric_limits<float>::infinity();
    if (d < -FLT_MAX)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* fmt, ...)
{
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    // vsnprintf returns the length it wanted, or a negative number on failure; the clamp below
    // keeps the string to what the buffer really holds, at most 255 characters.
    const int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return std::string(buf, static_cast<std::size_t>(std::clamp(n, 0, int(sizeof buf) - 1)));
}

// A value as the writer prints it: 11 decimals and the "D0" exponent. A value too small for
// that would read back as zero (a weight then refused), so it alone gets a real exponent.
std::string Real11(double v)
{
    // 0.5 becomes "0.50000000000D0". 1e-12 would print as "0.00000000000D0", which strtod reads as
    // zero because it stops at the 'D', so it is printed again as "1.00000000000D-12".
    std::string text = Format("%.11fD0", v);
    if (v != 0.0 && std::strtod(text.c_str(), nullptr) == 0.0) {
        text = Format("%.11E", v);
        std::replace(text.begin(), text.end(), 'E', 'D');
    }
    return text;
}

// The lines of one record. A group (a header, three knots or weights, a control point, the
// ranges) shares a line; a group too long for the 65 columns goes one value a line.
class RecordLines {
public:
    // Adds the delimiters and keeps each value whole on one line, since ScanParameter drops a
    // parameter that is split over a line end. The `last` character goes after the final value:
    // ',' inside a record, ';' at its end.
    void Group(const std::vector<std::string>& values, char last = ',')
    {
        std::string joined;
        for (std::size_t i = 0; i < values.size(); ++i)
            joined += values[i] + (i + 1 == values.size() ? last : ',');
        // The length counts the delimiters. Three values like "0.50000000000D0," take 48 columns
        // and share a line; three like "-1234567.12345678901D0," take 69 and get a line each.
        if (joined.size() <= kParamText) {
            m_lines.push_back(joined);
            return;
        }
        for (std::size_t i = 0; i < values.size(); ++i)
            m_lines.push_back(values[i] + (i + 1 == values.size() ? last : ','));
    }
    // Seven values give groups of 3, 3 and 1. Each is narrowed to float first, the precision
    // NextRealParameter returns on reading.
    void Threes(const std::vector<double>& values)
    {
        for (std::size_t i = 0; i < values.size(); i += 3) {
            std::vector<std::string> g;
            for (std::size_t j = i; j < std::min(values.size(), i + 3); ++j)
                g.push_back(Real11(ToFloat(values[j])));
            Group(g);
        }
    }
    // The model holds control points multiplied by their weight while the file holds plain
    // coordinates: a stored x of 6 with weight 2 is written as 3, and WeightedValue makes it 6
    // again. The divisor is narrowed to float like the weight written by Threes, so both agree.
    // The weight must not be zero.
    void Point(const CCtrlPoint& p)
    {
        const double w = ToFloat(p.get_w());
        Group({Real11(ToFloat(p.get_x()) / w), Real11(ToFloat(p.get_y()) / w), Real11(ToFloat(p.get_z()) / w)});
    }
    std::vector<std::string>& Lines() { return m_lines; }

private:
    std::vector<std::string> m_lines;
};

std::vector<std::string> Ints(std::initializer_list<int> values)
{
    std::vector<std::string> out;
    for (int v : values)
        out.push_back(std::to_string(v));
    return out;
}

std::vector<double> Doubles(const CZPK_Array<double>& a)
{
    std::vector<double> out;
    for (int i = 0; i < a.Count(); ++i)
        out.push_back(a[i]);
    return out;
}

// Emits the values in the order ReadType126 consumes them: header, knots, weights, points, then
// range and normal. A change to one side needs the same change to the other.
std::vector<std::string> CurveRecord(const CNURBS_Curve& c)
{
    RecordLines r;
    // The header carries the highest control point index and the degree, not the counts: four
    // points of order 4 are written as 3 and 3. The 0 after them is the planar flag.
    r.Group(Ints({126, c.GetUpperIndex(), c.GetDegree(), 0, int(c.IsClosed()), int(c.IsNonRational()),
                  int(c.IsPeriodic())}));
    CZPK_Array<double> knots;
    c.Extract.KnotVector(&knots);
    r.Threes(Doubles(knots));
    std::vector<double> weights;
    for (int i = 0; i < c.GetNumCtrl(); ++i)
        weights.push_back(c.get_CtrlPts(i).get_w());
    r.Threes(weights);
    for (int i = 0; i < c.GetNumCtrl(); ++i)
        r.Point(c.get_CtrlPts(i));
    // These five values are the ones ReadType126 reads and drops; the ';' is what ReadToRecordEnd
    // stops at.
    r.Group({Format("%.4fD0", c.GetStartU()), Format("%.4fD0", c.GetEndU()), "0.0000D0", "0.0000D0", "0.0000D0"},
            ';');
    // Lines() returns a reference to a member, so without the move the whole vector would be
    // copied.
    return std::move(r.Lines());
}

// The counterpart of ReadType128: header, U knots, V knots, weights, points, then the two
// parameter ranges.
std::vector<std::string> SurfaceRecord(const CNURBS_Surface& s)
{
    RecordLines r;
    r.Group(Ints({128, s.GetUpperIndexU(), s.GetUpperIndexV(), s.GetOrderU() - 1, s.GetOrderV() - 1,
                  int(s.IsClosedU()), int(s.IsClosedV()), int(s.IsNonRational()), int(s.IsPeriodicInU()),
                  int(s.IsPeriodicInV())}));
    CZPK_Array<double> knots;
    s.Extract.KnotVectorU(&knots);
    r.Threes(Doubles(knots));
    s.Extract.KnotVectorV(&knots);
    r.Threes(Doubles(knots));
    std::vector<double> weights;
    // U runs fastest, here and in the loop over the points. Weights and points must keep the same
    // nesting, because the reader pairs them by position and rebuilds (u, v) from the running
    // index.
    for (int v = 0; v <= s.GetUpperIndexV(); ++v)
        for (int u = 0; u <= s.GetUpperIndexU(); ++u)
            weights.push_back(s.get_CtrlPts(u, v).get_w());
    r.Threes(weights);
    for (int v = 0; v <= s.GetUpperIndexV(); ++v)
        for (int u = 0; u <= s.GetUpperIndexU(); ++u)
            r.Point(s.get_CtrlPts(u, v));
    r.Group({Format("%fD0", s.GetStartU()), Format("%fD0", s.GetEndU()), Format("%fD0", s.GetStartV()),
             Format("%fD0", s.GetEndV())},
            ';');
    return std::move(r.Lines());
}

// Unlocked members of a class list, in list order.
template <class T>
std::vector<T*> Unlocked(CParallelLinkListHeader<T>* list)
{
    // The result is a snapshot, so a caller may delete elements from the list, as ImportIGS does,
    // without disturbing its walk. Entities still locked by their creator are left out.
    std::vector<T*> out;
    for (CParallelLinkListElement<T>* p = list->m_pFirst; p; p = p->GetNext())
        if (!p->GetPtr()->LockedBy())
            out.push_back(p->GetPtr());
    return out;
}

} // namespace

// A negative count gives no slots instead of a huge unsigned size. Each slot starts with directory
// number 0 and no curve; ReadType102 fills in the numbers and ImportIGS the curves.
CIGES_Type102::CIGES_Type102(CParallelLinkListHeader<CIGES_Type102>* list, int count)
    : CAbstractEntity(nullptr), CParallelLinkListElement<CIGES_Type102>(list),
      m_slots(static_cast<std::size_t>(std::max(count, 0)), Slot{0, nullptr})
{
}

CIGES_Type102::~CIGES_Type102() = default;

CIgesParser_IMP::CIgesParser_IMP()
    : m_pInFile(nullptr), m_fileSize(0), m_bEnded(false), m_iCursor(0), m_iParamLine(1), m_iDirEntry(0),
      m_pOutFile(nullptr)
{
    Init();
}

CIgesParser_IMP::~CIgesParser_IMP()
{
    Free();
}

void CIgesParser_IMP::Init()
{
    // Overwrites the pointers without freeing anything, so it belongs after Free or in the
    // constructor, where they have no value yet.
    m_pRecords = nullptr;
    m_numRecords = 0;
    m_pReaderCurves = nullptr;
    m_pReaderSurfaces = nullptr;
    m_pComposites = nullptr;
}

void CIgesParser_IMP::DestroyReaderLists()
{
    // The pointers are nulled afterwards, which lets Free, Reset and the next import call this
    // repeatedly. Until then the lists outlive an import, because composites and the curve copies
    // they refer to live in them.
    delete m_pComposites;
    delete m_pReaderCurves;
    delete m_pReaderSurfaces;
    m_pComposites = nullptr;
    m_pReaderCurves = nullptr;
    m_pReaderSurfaces = nullptr;
}

void CIgesParser_IMP::Free()
{
    DestroyReaderLists();
    // The table does not own the entities its records point to; the reader lists hold them.
    delete[] m_pRecords;
    m_pRecords = nullptr;
    m_numRecords = 0;
    m_ImportCurves.Clear();
    m_ImportSurfaces.Clear();
    m_ExportCurves.Clear();
    m_ExportSurfaces.Clear();
}

void CIgesParser_IMP::Reset()
{
    Free();
    Init();
}

bool CIgesParser_IMP::ReadLine(std::string& line)
{
    // The line is read into a local string and swapped in at the very end, so on failure the
    // caller's buffer still holds the last good line.
    std::string next;
    bool cut = false;
    // Once m_bEnded is set, further calls return false without touching the file.
    if (m_bEnded || !parser_files::ReadLine(m_pInFile, next, kIgesLine, &cut)) {
        m_bEnded = true;
        return false;
    }
    ++m_iLine;
    // A reason from NoTextLine takes precedence over the length; an empty `why` means the line is
    // accepted.
    std::string why = parser_files::NoTextLine(next);
    why = !why.empty() ? "is no text: " + why : cut ? "is longer than 80 columns" : std::string();
    if (!why.empty()) {
        m_bEnded = true;
        // Point sets need their own counter because they are in no reader list. A composite alone
        // does not count as something made.
        const bool made = (m_pReaderCurves && m_pReaderCurves->m_count > 0) ||
                          (m_pReaderSurfaces && m_pReaderSurfaces->m_count > 0) || m_iPointSets > 0;
        if (!made)
            VUZ_THROW_P(ZPK_GENERAL, "VUZ::CIgesParser_IMP::ImportIGS", m_path.c_str(),
                        ("not an IGES file: line " + std::to_string(m_iLine) + " " + why).c_str());
        Output.Warning("%s, line %d %s; reading stops there", m_path.c_str(), m_iLine, why.c_str());
        return false;
    }
    line.swap(next);
    return true;
}

int CIgesParser_IMP::GetSummaryInfo()
{
    int n = 0;
    std::fseek(m_pInFile, 0, SEEK_SET);
    // The last 82 bytes hold one full 80-column line with a CR LF ending. With LF alone, the tail
    // starts at the line break of the line before, which reads as an empty line and is skipped.
    if (m_fileSize >= 82 && std::fseek(m_pInFile, static_cast<long>(m_fileSize - 82), SEEK_SET) == 0) {
        // The last line that holds anything, whichever line ends the file uses.
        std::string line, last;
        // Reads through parser_files directly, so this look at the tail neither advances m_iLine
        // nor raises the checks of the member ReadLine.
        while (parser_files::ReadLine(m_pInFile, line, kIgesLine))
            if (!line.empty())
                last = line;
        // In a Terminate line such as "S      1G      1D      4P      2" the directory count is
        // the seven characters after the 'D' at index 16, here 4. A file under 82 bytes keeps n at
        // 0.
        n = DecimalAt(last, 17, 7);
    }
    std::rewind(m_pInFile);
    m_bEnded = false;
    return n;
}

int CIgesParser_IMP::move_file_ptr(std::string& line)
{
    // Directory lines are passed over unread; an entity's type is taken from the first parameter
    // of its record instead.
    while (ReadLine(line))
        if (IsParameterLine(line))
            return 0;
    return 1;
}

// Collects the characters from m_iCursor up to the next ',' or ';' and leaves the cursor just
// behind that delimiter, which ReadToRecordEnd relies on. Blanks are dropped, and an empty
// parameter gives an empty string, which converts to 0. `ended` tells the end of the file apart
// from an empty parameter.
std::string CIgesParser_IMP::ScanParameter(std::string& line, int de, bool real, bool* ended)
{
    std::string text;
    *ended = false;
    for (;;) {
        // The min keeps the index inside lines shorter than the parameter columns.
        const int stop = std::min(kParamColumns, static_cast<int>(line.size()));
        while (m_iCursor < stop) {
            const char c = line[static_cast<std::size_t>(m_iCursor++)];
            if (c == ',' || c == ';')
                return text;
            // strtod does not know the Fortran exponent letter, so "1.5D0" has to become "1.5E0"
            // before conversion.
            if (c != ' ')
                text.push_back(real && c == 'D' ? 'E' : c);
        }
        m_iCursor = 0;
        if (!ReadLine(line)) {
            *ended = true;
            return std::string();
        }
        // The next line must carry the same directory number to continue the record. The seven
        // characters from index 66 include the 'P' at index 72, where the conversion stops. Text
        // gathered before the line end is discarded.
        if (IsParameterLine(line) && DecimalAt(line, 66, 7) == de) {
            text.clear();
            continue;
        }
        if (real)
            Output.DebugOut("Error reading float '%s' %d", line.size() > 66 ? line.substr(66, 7).c_str() : "", de);
        else
            Output.DebugOut("Error reading integer");
        m_iCursor = 1;
        return text;
    }
}

int CIgesParser_IMP::NextIntegerParameter(std::string& line, int de)
{
    bool ended;
    const std::string text = ScanParameter(line, de, false, &ended);
    // After the end of the file each call yields 1, so a record cut short is filled with ones;
    // callers notice through m_bEnded or the next ReadLine. NextRealParameter does the same.
    if (ended)
        return 1;
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

float CIgesParser_IMP::NextRealParameter(std::string& line, int de)
{
    bool ended;
    const std::string text = ScanParameter(line, de, true, &ended);
    if (ended)
        return 1.0f;
    // A number too large for a float comes back as infinity, not as an error; the spline readers
    // refuse it later.
    return ToFloat(std::strtod(text.c_str(), nullptr));
}

// Called before memory is sized from a count in the file: a point record claiming 1,000,000 points
// needs 3,000,000 values and is refused when 20,000 bytes are left. `orders` is a plain verdict;
// any negative value refuses the record.
void CIgesParser_IMP::CheckValues(int64_t values, int64_t orders) const
{
    int64_t left = 0;
    const long at = std::ftell(m_pInFile);
    // If ftell fails, the room left stays 0 and any positive count is refused.
    if (at >= 0)
        left = m_fileSize - at;
    if (orders < 0 || values < 0 || values > left)
        VUZ_THROW_P(ZPK_GENERAL, "VUZ::CIgesParser_IMP::ImportIGS", m_path.c_str(),
                    "IGES record counts exceed the file");
}

// Runs before the entity is created, so a refused spline leaves no half-filled curve or surface in
// the reader lists.
void CIgesParser_IMP::CheckSpline(const std::vector<double>& knots, const std::vector<double>& weights) const
{
    bool ok = true;
    for (double k : knots)
        ok = ok && std::isfinite(k);
    // The writer divides by the weights.
    for (double w : weights)
        ok = ok && std::isfinite(w) && w != 0.0;
    if (!ok)
        VUZ_THROW_P(ZPK_GENERAL, "VUZ::CIgesParser_IMP::ImportIGS", m_path.c_str(),
                    "IGES spline with a zero weight or a value out of range");
}

double CIgesParser_IMP::WeightedValue(std::string& line, int de, double w)
{
    const double c = NextRealParameter(line, de) * w;
    // Written as a negated comparison so that NaN is refused too; "fabs(c) > FLT_MAX" would let it
    // through. The product is formed in double: 1e30 times a weight of 1e10 gives 1e40 and is
    // refused.
    if (!(std::fabs(c) <= FLT_MAX))
        VUZ_THROW_P(ZPK_GENERAL, "VUZ::CIgesParser_IMP::ImportIGS", m_path.c_str(),
                    "IGES spline with a zero weight or a value out of range");
    return c;
}

template <class Point>
std::vector<Point> CIgesParser_IMP::WeightedPoints(std::string& line, int de, const std::vector<double>& weights)
{
    std::vector<Point> pts;
    pts.reserve(weights.size());
    for (double w : weights) {
        // Declarators in one declaration are evaluated from left to right, so x, y and z are read
        // in file order. As arguments of emplace_back the order of the three reads would be
        // unspecified.
        const double x = WeightedValue(line, de, w), y = WeightedValue(line, de, w), z = WeightedValue(line, de, w);
        pts.emplace_back(x, y, z, w);
    }
    return pts;
}

// Directory numbers 1, 3, 5 map to indices 0, 1, 2. Null is returned for numbers below 1, for
// those beyond the table and when no table exists, so callers must test the result.
sIGES_EntityRecord* CIgesParser_IMP::RecordOf(int de) const
{
    if (de < 1 || !m_pRecords)
        return nullptr;
    const int i = (de - 1) / 2;
    return i < m_numRecords ? &m_pRecords[i] : nullptr;
}

// Skips whatever parameters follow the ones a reader uses, until the character before the cursor
// is ';'. ImportIGS then takes the next line as the start of the next record. The cursor test also
// keeps the index from going below 0.
void CIgesParser_IMP::ReadToRecordEnd(std::string& line, int de)
{
    while (!m_bEnded && !(m_iCursor > 0 && m_iCursor <= static_cast<int>(line.size()) &&
                          line[static_cast<std::size_t>(m_iCursor - 1)] == ';'))
        NextIntegerParameter(line, de);
}

// Stops with the first line of the next record already in the buffer, unlike the ReadType methods,
// which stay on their own last line. For the last record no such line exists, so the read runs to
// the end and sets m_bEnded.
void CIgesParser_IMP::SkipEntity(std::string& line, int de)
{
    while (ReadLine(line))
        if (IsParameterLine(line) && DecimalAt(line, 66, 7) == de + 2)
            return;
}

// A line becomes a degree 1 curve with two control points of weight 1, running from parameter 0 at
// its start to 1 at its end.
void CIgesParser_IMP::ReadType110(std::string& line, int de)
{
    double v[6];
    for (double& x : v)
        x = NextRealParameter(line, de);
    CNURBS_Curve* c = new CNURBS_Curve(m_pReaderCurves);
    c->SetClosed(false);
    c->SetNonRational(true);
    c->SetPeriodic(false);
    c->CheckSpace(2, 2);
    const double knots[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i)
        c->set_Knots(i, knots[i]);
    c->set_CtrlPts(0, CCtrlPoint(v[0], v[1], v[2], 1.0));
    c->set_CtrlPts(1, CCtrlPoint(v[3], v[4], v[5], 1.0));
    // Unlocking marks the curve as complete: Unlocked, and with it the delivery in ImportIGS,
    // passes over entities that are still locked.
    c->UnlockIfCreator();
    // Recorded as type 126 so that a composite can claim a line like any other curve.
    if (sIGES_EntityRecord* r = RecordOf(de))
        *r = {126, c, 0};
}

void CIgesParser_IMP::ReadType106(std::string& line, int de)
{
    NextIntegerParameter(line, de); // the interpretation flag: triples whatever it says
    const int n = NextIntegerParameter(line, de);
    // Widened to 64 bits before multiplying, since three times a large int would overflow. Passing
    // n as the second argument refuses a negative count.
    CheckValues(3 * static_cast<int64_t>(n), n);
    std::vector<CPoint3f> pts(static_cast<std::size_t>(n));
    for (CPoint3f& p : pts) {
        // x and y are read in statements of their own to fix the order of the reads; z is then the
        // one read left inside the constructor call.
        const float x = NextRealParameter(line, de);
        const float y = NextRealParameter(line, de);
        p = CPoint3f(x, y, NextRealParameter(line, de));
    }
    // An empty record makes no point set.
    if (n == 0)
        return;
    // Made directly, with no reader list or import queue. The parser keeps no pointer to it and
    // just counts it, so it does not wait for the rest of the import as curves and surfaces do.
    CPointSet* ps = new CPointSet(n, 1, PTS_DATA_PTS);
    ++m_iPointSets;
    CPointSet_Section& sec = ps->GetSection(0);
    for (int i = 0; i < n; ++i)
        sec.set_Pts(i, pts[static_cast<std::size_t>(i)]);
    ps->UnlockIfCreator();
}

void CIgesParser_IMP::ReadType102(std::string& line, int de)
{
    const int n = NextIntegerParameter(line, de);
    CheckValues(n, n);
    CIGES_Type102* rec = new CIGES_Type102(m_pComposites, n);
    // Just the directory numbers are stored here, because a constituent may stand later in the
    // file. ImportIGS turns them into curves once all records are read.
    for (int i = 0; i < n; ++i)
        rec->GetSlot(i).de = NextIntegerParameter(line, de);
    if (sIGES_EntityRecord* r = RecordOf(de))
        *r = {102, rec, 0};
    rec->UnlockIfCreator();
}

void CIgesParser_IMP::ReadType126(std::string& line, int de)
{
    // Held in 64 bits so that the sums and products in the count check cannot overflow int.
    const int64_t K = NextIntegerParameter(line, de);
    const int64_t M = NextIntegerParameter(line, de);
    NextIntegerParameter(line, de); // planar or not: not kept
    const int prop2 = NextIntegerParameter(line, de);
    const int prop3 = NextIntegerParameter(line, de);
    const int prop4 = NextIntegerParameter(line, de);
    // Order M + 1 from 1 to the number of control points K + 1.
    CheckValues((K + M + 2) + 4 * (K + 1), M < 0 || K < M ? -1 : M);
    // With K = 3 and M = 3 there are 4 control points of order 4: 8 knots, 4 weights and 12
    // coordinates, the 24 values just checked. The vectors are sized after that check.
    const int n = static_cast<int>(K + 1), order = static_cast<int>(M + 1);
    std::vector<double> knots(static_cast<std::size_t>(n + order)), weights(static_cast<std::size_t>(n));
    for (double& k : knots)
        k = NextRealParameter(line, de);
    for (double& w : weights)
        w = NextRealParameter(line, de);
    CheckSpline(knots, weights);
    const std::vector<CCtrlPoint> pts = WeightedPoints<CCtrlPoint>(line, de, weights);
    // The curve is created once knots, weights and points have passed their checks, as those throw
    // on bad values.
    CNURBS_Curve* c = new CNURBS_Curve(m_pReaderCurves);
    c->SetClosed(prop2 != 0);
    c->SetNonRational(prop3 != 0);
    c->SetPeriodic(prop4 != 0);
    c->CheckSpace(static_cast<unsigned>(n), static_cast<unsigned>(order));
    for (std::size_t i = 0; i < knots.size(); ++i)
        c->set_Knots(static_cast<int>(i), knots[i]);
    for (int i = 0; i < n; ++i)
        c->set_CtrlPts(i, pts[static_cast<std::size_t>(i)]);
    // Read to move the cursor on; the values are not stored in the curve.
    for (int i = 0; i < 5; ++i) // the parameter range and the plane normal
        NextRealParameter(line, de);
    ReadToRecordEnd(line, de);
    c->UnlockIfCreator();
    if (sIGES_EntityRecord* r = RecordOf(de))
        *r = {126, c, 0};
}

void CIgesParser_IMP::ReadType128(std::string& line, int de)
{
    const int64_t K1 = NextIntegerParameter(line, de);
    const int64_t K2 = NextIntegerParameter(line, de);
    const int64_t M1 = NextIntegerParameter(line, de);
    const int64_t M2 = NextIntegerParameter(line, de);
    int prop[5];
    for (int& p : prop)
        p = NextIntegerParameter(line, de);
    // Each degree must be at least 0 and no greater than the highest control point index in its
    // direction.
    const bool orders = M1 >= 0 && M2 >= 0 && K1 >= M1 && K2 >= M2;
    // Each factor first, so that the product cannot overflow.
    CheckValues(std::max(K1, K2) + 1, orders ? 0 : -1);
    const int64_t nU = K1 + 1, nV = K2 + 1;
    // A surface of 4 by 5 control points and degree 3 both ways has 8 + 9 knots and 4 · 20 weights
    // and coordinates, 97 values in all.
    CheckValues((K1 + M1 + 2) + (K2 + M2 + 2) + 4 * nU * nV, 0);
    std::vector<double> knotsU(static_cast<std::size_t>(nU + M1 + 1)), knotsV(static_cast<std::size_t>(nV + M2 + 1));
    std::vector<double> weights(static_cast<std::size_t>(nU * nV));
    for (double& k : knotsU)
        k = NextRealParameter(line, de);
    for (double& k : knotsV)
        k = NextRealParameter(line, de);
    for (double& w : weights)
        w = NextRealParameter(line, de);
    // Both knot vectors are joined so that one call checks them together with the weights.
    std::vector<double> knots(knotsU);
    knots.insert(knots.end(), knotsV.begin(), knotsV.end());
    CheckSpline(knots, weights);
    const std::vector<CCtrlPoint> pts = WeightedPoints<CCtrlPoint>(line, de, weights);
    CNURBS_Surface* s = new CNURBS_Surface(m_pReaderSurfaces);
    s->SetClosedU(prop[0] != 0);
    s->SetClosedV(prop[1] != 0);
    s->SetNonRational(prop[2] != 0);
    s->SetPeriodicInU(prop[3] != 0);
    s->SetPeriodicInV(prop[4] != 0);
    s->CheckSpace(static_cast<unsigned>(nU), static_cast<unsigned>(nV), static_cast<unsigned>(M1 + 1),
                  static_cast<unsigned>(M2 + 1));
    for (std::size_t i = 0; i < knotsU.size(); ++i)
        s->GetKnotVectorU().Set(static_cast<int>(i), knotsU[i]);
    for (std::size_t i = 0; i < knotsV.size(); ++i)
        s->GetKnotVectorV().Set(static_cast<int>(i), knotsV[i]);
    // Undoes the U-fastest order of the file: with nU = 4, point 5 goes to u = 1, v = 1.
    for (std::size_t k = 0; k < pts.size(); ++k)
        s->set_CtrlPts(static_cast<int>(k % static_cast<std::size_t>(nU)), static_cast<int>(k / static_cast<std::size_t>(nU)),
                       pts[k]);
    for (int i = 0; i < 4; ++i) // the parameter ranges
        NextRealParameter(line, de);
    ReadToRecordEnd(line, de);
    s->UnlockIfCreator();
    if (sIGES_EntityRecord* r = RecordOf(de))
        *r = {128, s, 0};
}

// Returns false without a message when the file cannot be opened, and false when it ends too
// early; refused content throws. In none of these cases do curves or surfaces from this file reach
// the queues. On success they are added to what the queues already hold.
bool CIgesParser_IMP::ImportIGS(const char* path)
{
    // A regular file only: a FIFO or a device would never end.
    m_pInFile = path ? platform::file::OpenRegular(path) : nullptr;
    if (!m_pInFile)
        return false;
    // Closes the file on every way out, including the exceptions thrown by the readers. It refers
    // to the member itself, so the early fclose further down, which nulls the member, turns it
    // into a no-op.
    struct Closer {
        std::FILE*& f;
        ~Closer()
        {
            if (f)
                std::fclose(f);
            f = nullptr;
        }
    } closer{m_pInFile};
    m_path = path;
    m_bEnded = false;
    m_iLine = 0;
    m_iPointSets = 0;
    // Must be set before GetSummaryInfo, which seeks relative to it, and before CheckValues
    // measures the remaining room.
    m_fileSize = parser_files::BytesLeft(m_pInFile);
    const int n = GetSummaryInfo();
    // Every directory line takes at least a character of the file.
    if (n > m_fileSize)
        VUZ_THROW_P(ZPK_GENERAL, "VUZ::CIgesParser_IMP::ImportIGS", path, "IGES directory count exceeds the file");

    // The lists of the previous import are still there, and its table too if that import stopped
    // early.
    delete[] m_pRecords;
    m_pRecords = nullptr;
    DestroyReaderLists();
    m_numRecords = std::max(n, 0) / 2;
    // The trailing parentheses zero the table: an entry whose record is skipped or unsupported
    // keeps type 0 and is never taken for a curve. Two directory lines make one entry.
    m_pRecords = new sIGES_EntityRecord[static_cast<std::size_t>(m_numRecords)]();
    m_pReaderCurves = new CParallelLinkListHeader<CNURBS_Curve>();
    m_pReaderSurfaces = new CParallelLinkListHeader<CNURBS_Surface>();
    m_pComposites = new CParallelLinkListHeader<CIGES_Type102>();

    std::string line;
    if (move_file_ptr(line) != 0)
        return false;
    // On each round the buffer holds the first line of record `de`. Four directory lines give the
    // rounds 1 and 3.
    for (int de = 1; de < n; de += 2) {
        m_iCursor = 0;
        const int type = NextIntegerParameter(line, de);
        switch (type) {
        case 110: ReadType110(line, de); break;
        case 106: ReadType106(line, de); break;
        case 102: ReadType102(line, de); break;
        case 126: ReadType126(line, de); break;
        case 128: ReadType128(line, de); break;
        case 314:
        case 406: SkipEntity(line, de); break;
        default:
            Output.ShowText("%d:  Type %d  -  Unsupported IGES entity", de, type);
            SkipEntity(line, de);
            break;
        }
        // A type that was read leaves its own last line in the buffer, so one more line is needed
        // to reach the next record. After SkipEntity that line is already there, and reading again
        // would lose it.
        if (type == 110 || type == 106 || type == 102 || type == 126 || type == 128) {
            if (!ReadLine(line))
                return false;
            if (type == 128)
                Output.DebugOut("reading surface");
        } else if (m_bEnded) {
            break; // no record can follow
        }
    }
    std::fclose(m_pInFile);
    m_pInFile = nullptr;

    // Composite constituents: the first claim takes the curve, later ones an undelivered copy.
    for (CIGES_Type102* rec : Unlocked(m_pComposites))
        for (int i = 0; i < rec->GetCount(); ++i) {
            CIGES_Type102::Slot& slot = rec->GetSlot(i);
            sIGES_EntityRecord* r = RecordOf(slot.de);
            // Lines pass this test as well, being recorded as 126. Any other constituent is
            // reported and its slot keeps a null curve.
            if (!r || r->type != 126) {
                Output.Error("Invalid curve pointer");
                continue;
            }
            CNURBS_Curve* curve = static_cast<CNURBS_Curve*>(r->object);
            if (r->uses > 0) {
                // The copy is never unlocked, so Unlocked leaves it out of the delivery and the
                // slot goes on pointing at it in the reader list. If two composites name number 7,
                // the first gets the curve and the second a copy.
                CNURBS_Curve* copy = new CNURBS_Curve(m_pReaderCurves);
                copy->Copy(*curve);
                curve = copy;
            }
            slot.curve = curve;
            ++r->uses;
        }

    // Into the model, in file order.
    std::unordered_map<const CNURBS_Curve*, CNURBS_Curve*> moved;
    int curves = 0, surfaces = 0;
    for (CNURBS_Curve* c : Unlocked(m_pReaderCurves)) {
        CNURBS_Curve* m = new CNURBS_Curve();
        m->Copy(*c);
        m->UnlockIfCreator();
        // The old address serves as a lookup key for the slots; the curve behind it is deleted on
        // the next line.
        moved[c] = m;
        delete c;
        m_ImportCurves.Add(m, OBJLIST_KEEP);
        ++curves;
    }
    for (CNURBS_Surface* s : Unlocked(m_pReaderSurfaces)) {
        CNURBS_Surface* m = new CNURBS_Surface();
        m->Copy(*s);
        m->UnlockIfCreator();
        delete s;
        m_ImportSurfaces.Add(m, OBJLIST_KEEP);
        ++surfaces;
    }
    // The composites keep pointing at live curves.
    for (CIGES_Type102* rec : Unlocked(m_pComposites))
        for (int i = 0; i < rec->GetCount(); ++i) {
            // Null slots and slots holding a copy have no entry here and stay as they are.
            auto it = moved.find(rec->GetSlot(i).curve);
            if (it != moved.end())
                rec->GetSlot(i).curve = it->second;
        }

    Output.ShowText("IGES file import summary:");
    if (curves)
        Output.ShowText("   number of curves imported = %d", curves);
    if (surfaces)
        Output.ShowText("   number of surfaces imported = %d", surfaces);
    if (m_pComposites->m_count)
        Output.ShowText("   number of type 102 imported = %d", m_pComposites->m_count);
    // The records still point at reader curves and surfaces that have just been deleted, so the
    // table must not outlast the import.
    delete[] m_pRecords;
    m_pRecords = nullptr;
    m_numRecords = 0;
    return true;
}

void CIgesParser_IMP::WriteLine(const std::string& text, char section, int sequence)
{
    std::string out = text;
    out.resize(std::max<std::size_t>(out.size(), 72), ' ');
    std::fprintf(m_pOutFile, "%s%c%7d\n", out.c_str(), section, sequence);
}

void CIgesParser_IMP::WriteDirectory(int type, int level, int status, int colour, int lines)
{
    ++m_iDirEntry;
    const int k = m_iDirEntry;
    // Nine fields of eight columns fill the 72 before the 'D'. Entity k takes sequence numbers 2k
    // - 1 and 2k, the odd one being its directory number; m_iParamLine is the first parameter line
    // of its record.
    std::fprintf(m_pOutFile, "%8i%8i%8i%8i%8i%8i%8i%8i%8iD%7i\n", type, m_iParamLine, 0, 0, level, 0, 0, 0, status,
                 2 * k - 1);
    // Four fields of eight and one of forty also make 72 columns.
    std::fprintf(m_pOutFile, "%8i%8i%8i%8i%40iD%7i\n", type, 0, colour, lines, k + 1, 2 * k);
    // Advances by the record's line count, so the next entity points just behind it: a one-line
    // record at 1 puts the next at 2.
    m_iParamLine += lines;
}

// Recomputes directory number and line numbers with the same counters WriteDirectory used, so both
// passes must visit the entries in the same order. The directory number on each line is what
// ScanParameter compares.
void CIgesParser_IMP::WriteRecord(const std::vector<std::string>& lines)
{
    ++m_iDirEntry;
    const int de = 2 * m_iDirEntry - 1;
    for (const std::string& text : lines) {
        std::string out = text;
        out.resize(std::max(out.size(), kParamText), ' ');
        std::fprintf(m_pOutFile, "%s%7dP%7d\n", out.c_str(), de, m_iParamLine);
        ++m_iParamLine;
    }
}

bool CIgesParser_IMP::ExportIGS(const char* path, const CZPK_ObjectList<CNURBS_Surface>& surfaces,
                                const CZPK_ObjectList<CNURBS_Curve>& curves)
{
    // Laid out first: the directory needs every record's line count before its lines are written.
    struct Entry {
        int type, level, status, colour;
        std::vector<std::string> lines;
    };
    std::vector<Entry> entries;
    // This entry has to stay first: the colour -1 of the later entries refers to directory number
    // 1, which is this record. The 20 before the 'H' is the length of the string that follows and
    // must change with it.
    entries.push_back({314, 0, 1, 1, {"314,0.0,0.0,0.0,20HRGB(   0,   0,   0 );"}});
    entries.push_back({406, 1, 1, -1, {"406,2,1,7HDefault;"}});
    for (const CNURBS_Curve* c = curves.GetFirst(); c; c = curves.GetNext())
        entries.push_back({126, 1, 0, -1, CurveRecord(*c)});
    for (const CNURBS_Surface* s = surfaces.GetFirst(); s; s = surfaces.GetNext())
        entries.push_back({128, 1, 0, -1, SurfaceRecord(*s)});

    // Replaced whole or not at all; a failure is told as an error.
    COutputFile file;
    if (!file.Open(path ? path : ""))
        return false;
    // Borrowed from `file` for the write methods and nulled again before the commit.
    m_pOutFile = file.Stream();
    WriteLine("IGES file created by VUZ Interface", 'S', 1);
    // Declares ',' and ';' as the delimiters that Group writes and ScanParameter looks for.
    WriteLine("1H,,1H;,12HTavimore Plc;", 'G', 1);
    m_iParamLine = 1;
    m_iDirEntry = 0;
    for (const Entry& e : entries)
        WriteDirectory(e.type, e.level, e.status, e.colour, static_cast<int>(e.lines.size()));
    // Restarted so that the second pass gives the records the numbers already written into the
    // directory.
    m_iParamLine = 1;
    m_iDirEntry = 0;
    for (const Entry& e : entries)
        WriteRecord(e.lines);
    // After the second pass the counters hold the totals. One curve of 5 lines makes 3 entities
    // with the two fixed ones, hence D 6 and P 7. The D field is the count GetSummaryInfo reads
    // back, and 40 blanks complete the 72 columns.
    WriteLine(Format("S%7iG%7iD%7dP%7d", 1, 1, 2 * m_iDirEntry, m_iParamLine - 1) + std::string(40, ' '), 'T', 1);
    m_pOutFile = nullptr;
    return file.Commit();
}

} // namespace VUZ
