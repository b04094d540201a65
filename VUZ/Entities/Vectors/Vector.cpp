/*
 * Implements the vector entity: an origin, a direction and a separate magnitude, held in double.
 * Constructors that take geometry delegate to the default one, which links, initialises and names
 * the vector, and then fill it in. Transform and the bounding box work on the two ends instead.
 * ImportVUV hands over to CVector_Parser, while ReadFile turns lines of text into new vectors.
 */
#include "VUZ/Entities/Vectors/Vector.h"

#include "VUZ/Entities/Vectors/Parser/Vector_Parser.h"
#include "VUZ/Entities/VUZ_EntitySteps.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "platform/file/file_read.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace VUZ {

VUZ_INSTANTIATE_CLASS_LIST(CVector);
// The explicit instantiation compiles the template's members for CVector in this translation unit.
template class CRenderCallbacks<CVector>;

namespace {
using ListPart = CParallelLinkListElement<CVector>;
constexpr int kLineBuffer = 4096; // lines of up to 4095 characters
} // namespace

// The initialiser list shared by the two constructors that build the members; they differ in the
// list header and in the CRealEntity constructor. Linking is deferred to the constructor body,
// when all members exist. The families receive *this while the vector is still being built.
#define VUZ_VECTOR_PARTS(header)                                                                   \
    ListPart(header, ListPart::DeferLink{}), Cache(*this), Analyse(*this), Create(*this), Debug(*this), \
        Extract(*this), Merge(*this), Modify(*this), Segment(*this), m_bViewPlane(false),          \
        m_bAnnotate(false), m_fViewScale(1.0f)

CVector::CVector() : CRealEntity(), VUZ_VECTOR_PARTS(&ListPart::m_GlobalListHeader)
{
    ListPart::LinkToList();
    Init();
    Name();
}

// The copy gets its own name and number from the default constructor; Copy then brings over the
// geometry only.
CVector::CVector(const CVector& other) : CVector()
{
    Copy(other);
}

// Joins the list given by the caller and, unlike the default constructor, draws no entity number
// and sets no name.
CVector::CVector(CParallelLinkListHeader<CVector>* header)
    : CRealEntity(static_cast<void*>(nullptr)), VUZ_VECTOR_PARTS(header)
{
    ListPart::LinkToList();
    Init();
}

CVector::CVector(CPoint3f start, CPoint3f end) : CVector()
{
    SetVector(start, end);
}

CVector::CVector(const CPoint3d& start, const CPoint3d& end) : CVector()
{
    // Stays in double throughout; SetVector would narrow both ends to float.
    const CPoint3d d = end - start;
    SetFromDirection(start, d, d.Mag());
}

// The magnitude counts as given, whatever the length of direction: (0, 0, 5) with magnitude 2
// becomes direction (0, 0, 1) and length 2.
CVector::CVector(CPoint3f origin, CPoint3f direction, float magnitude) : CVector()
{
    SetFromDirection(CPoint3d(origin), CPoint3d(direction), magnitude);
}

CVector::CVector(const CPoint3d& origin, const CPoint3d& direction, double magnitude) : CVector()
{
    SetFromDirection(origin, direction, magnitude);
}

namespace {
// Each array is checked before it is read, so a null one leaves no vector behind.
CPoint3f PointOf(const float* p, const char* name)
{
    if (!p)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CVector::CVector", name, "Null Pointer");
    return CPoint3f(p[0], p[1], p[2]);
}
} // namespace

// Both arrays must hold at least three floats.
CVector::CVector(float* const origin, float* const direction, float magnitude)
    : CVector(PointOf(origin, "origin"), PointOf(direction, "direction"), magnitude)
{
}

#undef VUZ_VECTOR_PARTS

CVector::~CVector()
{
    // Drawing is left first, while the vector is still whole.
    LeaveDrawnList();
    Free();
}

// Sets display state only; origin, direction and magnitude are not touched here.
void CVector::Init()
{
    m_fViewScale = 1.0f;
    m_bAnnotate = false;
    SetRenderSize(2.0f);
    SetRenderType(RENDER_SOLID);
    m_bViewPlane = false;
}

void CVector::Name()
{
    CZPK_String name;
    // The number is padded to at least three digits: 7 gives Vector-007, 1234 gives Vector-1234.
    name.Format("Vector-%.3d", ListPart::GetNextEntityNumber());
    SetDefaultName(name);
}

void CVector::SetFromDirection(const CPoint3d& origin, const CPoint3d& direction, double magnitude)
{
    m_Origin = origin;
    m_Direction = direction;
    m_Direction.Normalise();
    m_dMagnitude = magnitude;
}

void CVector::SetVector(CPoint3f start, CPoint3f end)
{
    const CPoint3f d(end.x - start.x, end.y - start.y, end.z - start.z);
    m_Origin = CPoint3d(start);
    // The length is taken from the raw difference, before the direction is normalised: (1, 1, 1)
    // to (1, 4, 5) gives magnitude 5 and direction (0, 0.6, 0.8).
    m_dMagnitude = d.Mag();
    m_Direction = CPoint3d(d);
    m_Direction.Normalise();
}

CVector& CVector::operator+(const CVector& other)
{
    // The sum is complete before a member is written, so other may be this vector. Its length must
    // be read before Normalise, which changes sum in place. The result lands in this vector, as +=
    // and CVector_Merge rely on, and the origin stays.
    CPoint3d sum = m_Direction * m_dMagnitude + other.m_Direction * other.m_dMagnitude;
    m_dMagnitude = sum.Mag();
    m_Direction = sum.Normalise();
    return *this;
}

CVector& CVector::operator+=(const CVector& other) { return *this + other; }

void CVector::Reset()
{
    Free();
    Init();
}

// Geometry only: name, annotate flag, view scale and render settings keep their values.
void CVector::Copy(const CVector& other)
{
    m_Origin = other.m_Origin;
    m_Direction = other.m_Direction;
    m_dMagnitude = other.m_dMagnitude;
}

CVector& CVector::operator=(const CVector& other) { return detail::AssignByCopy(*this, other); }

VUZ_ENTITY_COPY_INTO_NEW(CVector)

void CVector::Transform(const CMatrix4& m)
{
    CPoint3f start(m_Origin);
    CPoint3f end(GetEnd());
    // Both ends go through the matrix, so a translation cancels out in their difference while a
    // scale changes the magnitude. The ends pass through float on the way.
    start *= m;
    end *= m;
    const CPoint3d d = CPoint3d(end) - CPoint3d(start);
    SetFromDirection(CPoint3d(start), d, d.Mag());
}

CPoint3f CVector::GetCenMass() { return CPoint3f(m_Origin); }

CPoint3f CVector::GetMin()
{
    // Either end can hold the smaller coordinate, so each axis is compared separately: origin (0,
    // 0, 0) and tip (-2, 3, 0) give min (-2, 0, 0) and max (0, 3, 0).
    const CPoint3f a(m_Origin), b(GetEnd());
    return CPoint3f(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
}

CPoint3f CVector::GetMax()
{
    const CPoint3f a(m_Origin), b(GetEnd());
    return CPoint3f(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
}

void CVector::ImportVUV(std::istream& in, sVUV_IndexBlock& block, int)
{
    VUZ_FRAME_BEGIN("VUZ::CVector::ImportVUV")
    CVector_Parser parser(*this);
    parser.ReadVUV(in, block);
    VUZ_FRAME_END
}

VUZ_ENTITY_EXPORT_VUV(CVector, CVector_Parser)

bool CVector::SetRenderType(ERenderType type)
{
    // Solid is the one type accepted; another is refused with false and the current type stays.
    if (type != RENDER_SOLID)
        return false;
    return CRealEntity::SetRenderType(type);
}

void CVector::Properties(bool) const
{
    VUZ_FRAME_BEGIN("VUZ::CVector::Properties")
    Output.ShowText("Vector properties:-");
    CRealEntity::Properties(false);
    Output.ShowText("  Origin = %f %f %f", m_Origin.x, m_Origin.y, m_Origin.z);
    Output.ShowText("  Direction = %f %f %f : (mag=%f)", m_Direction.x, m_Direction.y, m_Direction.z,
                    m_Direction.Mag());
    // The offset from origin to tip, shown beside the magnitude.
    const CPoint3d full = m_Direction * m_dMagnitude;
    Output.ShowText("  Magnitude = %f (%f %f %f)", m_dMagnitude, full.x, full.y, full.z);
    VUZ_FRAME_END
}

namespace {

// One line of up to kLineBuffer - 1 bytes with its line feed, counted byte by byte so that a NUL
// inside it neither shortens the line nor splits it; false at the end of the file. tooLong: the
// line goes on beyond the buffer.
bool ReadLine(FILE* f, char (&line)[kLineBuffer], std::size_t& len, bool& tooLong)
{
    len = 0;
    tooLong = false;
    int c = EOF;
    while (len < kLineBuffer - 1 && (c = std::getc(f)) != EOF) {
        line[len++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    // Reached with a full buffer only. The byte read ahead is put back when it belongs to the same
    // line; a line feed is consumed, or it would show up as an extra empty line.
    if (len == kLineBuffer - 1 && c != '\n') {
        // A line feed or the end right after a full buffer ends a line that just fits.
        const int next = std::getc(f);
        tooLong = next != '\n' && next != EOF;
        if (tooLong)
            std::ungetc(next, f);
    }
    line[len] = '\0';
    // An empty line still counts its line feed, so 0 means the end of the file; a last line
    // without a line feed is still delivered.
    return len > 0;
}

} // namespace

// Makes one vector per line from origin, direction and magnitude, seven numbers in that order. A
// file that cannot be opened is reported and creates nothing.
void CVector::ReadFile(const char* fileName)
{
    VUZ_FRAME_BEGIN("VUZ::CVector::ReadFile")
    if (!fileName)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "fileName", "Null Pointer");
    // A regular file only: a FIFO or a device would never end.
    FILE* f = platform::file::OpenRegular(fileName);
    if (!f) {
        Output.Error("Unable to open input file %s", fileName);
        return;
    }
    // Closes the file on every way out, including an exception while a vector is made.
    struct Closer {
        FILE* f;
        ~Closer() { std::fclose(f); }
    } closer{f};
    // Declared outside the loop, so numbers missing at the end of a line keep their earlier
    // values: "4 5 6" after "1 2 3 0 0 1 5" gives origin (4, 5, 6) with direction (0, 0, 1) and
    // magnitude 5.
    double v[7] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    char line[kLineBuffer];
    std::size_t len = 0;
    bool tooLong = false;
    while (ReadLine(f, line, len, tooLong)) {
        // Carriage returns go as well, so files with CRLF line ends read the same; what is left
        // must have two characters to count.
        while (len > 0 && (line[len - 1] == '\n' || line[len - 1] == '\r'))
            line[--len] = '\0';
        if (len >= 2) {
            std::sscanf(line, "%lf %lf %lf %lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]);
            // The constructor links the vector into the global list, so the pointer is not kept
            // here.
            CVector* made = new CVector(CPoint3d(v[0], v[1], v[2]), CPoint3d(v[3], v[4], v[5]), v[6]);
            made->Properties(false);
            made->UnlockIfCreator();
        }
        // Tested after the vector is made, so the first 4095 characters of an overlong line still
        // yield one before reading stops.
        if (tooLong) {
            Output.Warning("Line too long, reading stopped: %s", fileName);
            break;
        }
    }
    VUZ_FRAME_END
}

} // namespace VUZ
