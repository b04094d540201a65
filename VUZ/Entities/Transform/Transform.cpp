#include "VUZ/Entities/Transform/Transform.h"

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Entities/VUZ_EntitySteps.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_Quaternion.h"
#include "VUZ/Utils/VUZ_OutputFile.h"
#include "platform/file/file_read.h"

#include <strings.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>

template class VUZ::CZPK_Array_Base<VUZ::CTransformationMatrix>;
template class VUZ::CZPK_Array<VUZ::CTransformationMatrix>;

namespace VUZ {

VUZ_INSTANTIATE_CLASS_LIST(CTransform);

namespace {

using ListPart = CParallelLinkListElement<CTransform>;

constexpr uint32_t kTransformMatrices = 0x20000014;
constexpr int kVuvRecordBytes = 136;
constexpr int kFileRecordBytes = 132;
constexpr char kSignature[20] = "transformation file";
constexpr int kTraLine = 4095; // lines of up to 4094 characters

CPoint3f Marker() { return CPoint3f(1.0e12f, 1.0e12f, 1.0e12f); }

// ---- explicit little-endian fields ----
void PutU32(std::ostream& out, uint32_t v)
{
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    out.write(reinterpret_cast<const char*>(b), 4);
}
void PutF64(std::ostream& out, double d)
{
    uint64_t v;
    std::memcpy(&v, &d, 8);
    unsigned char b[8];
    for (int i = 0; i < 8; ++i)
        b[i] = static_cast<unsigned char>(v >> (8 * i));
    out.write(reinterpret_cast<const char*>(b), 8);
}
bool GetU32(std::istream& in, uint32_t& v)
{
    unsigned char b[4];
    if (!in.read(reinterpret_cast<char*>(b), 4))
        return false;
    v = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
        static_cast<uint32_t>(b[3]) << 24;
    return true;
}
bool GetF64(std::istream& in, double& d)
{
    unsigned char b[8];
    if (!in.read(reinterpret_cast<char*>(b), 8))
        return false;
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v |= static_cast<uint64_t>(b[i]) << (8 * i);
    std::memcpy(&d, &v, 8);
    return true;
}
void PutMatrix(std::ostream& out, const CMatrix4& m)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            PutF64(out, m.m[r][c]);
}
bool GetMatrix(std::istream& in, CMatrix4& m)
{
    CMatrix4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!GetF64(in, t.m[r][c]))
                return false;
    m = t;
    return true;
}

// Bytes from the current read position to the end of the stream; -1 when unknown.
int64_t BytesLeft(std::istream& in)
{
    const std::streampos here = in.tellg();
    if (here < 0)
        return -1;
    in.seekg(0, std::ios::end);
    const std::streampos end = in.tellg();
    in.seekg(here);
    return end < here ? 0 : static_cast<int64_t>(end - here);
}

// A count read from a stream must fit the bytes that follow it.
bool CountFits(int32_t n, int recordBytes, int64_t left)
{
    return n >= 0 && left >= 0 && static_cast<int64_t>(n) * recordBytes <= left;
}

// |det| of the upper 3x3 block below this is treated as not invertible.
bool IsSingular(const CMatrix4& m)
{
    const double(*a)[4] = m.m;
    const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                       a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                       a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    return !(std::fabs(det) >= 1e-12);
}

// The entity a member works on; null is ZPK_NULL_PARAMETER "Null Pointer" for "pEntity".
CRealEntity& RequiredEntity(CRealEntity* pEntity, const char* func)
{
    if (!pEntity)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, func, "pEntity", "Null Pointer");
    return *pEntity;
}

// The identity with one builder of CMatrix4 applied.
template <class Build>
CMatrix4 Made(Build build)
{
    CMatrix4 m;
    build(m);
    return m;
}

// The part of the whole list's product that part keeps, as pOut's only record.
void ExtractPart(const CTransform& from, CTransform* pOut, const char* func, CMatrix4 (*part)(const CMatrix4&))
{
    if (!pOut)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, func, "pOut", "Null Pointer");
    CMatrix4 p;
    from.ExtractMatrix(&p);
    const CMatrix4 kept = part(p);
    pOut->Reset();
    pOut->AddTransform(&kept);
}

} // namespace

// ---- CTransformationMatrix ----

void CTransformationMatrix::WriteToFile(std::ostream& out) const
{
    PutU32(out, static_cast<uint32_t>(m_eKind));
    PutMatrix(out, m_Matrix);
}

bool CTransformationMatrix::ReadFromFile(std::istream& in)
{
    uint32_t kind;
    CMatrix4 m;
    if (!GetU32(in, kind) || !GetMatrix(in, m))
        return false;
    m_eKind = static_cast<ETransformationKind>(static_cast<int32_t>(kind));
    m_Matrix = m;
    return true;
}

void CTransformationMatrix::WriteToTraFile(std::ostream& out) const
{
    char buffer[64];
    for (int r = 0; r < 4; ++r) {
        std::string line;
        for (int c = 0; c < 4; ++c) {
            std::snprintf(buffer, sizeof buffer, "%22.16f ", m_Matrix.m[r][c]);
            line += buffer;
        }
        out << line << "\r\n";
    }
}

// ---- construction ----

CTransform::CTransform() : CRealEntity(), ListPart(&ListPart::m_GlobalListHeader, ListPart::DeferLink{})
{
    Init();
    SetDefaultName(detail::NumberedName("Transform-%.3d", ListPart::GetNextEntityNumber()));
    ListPart::LinkToList();
}

CTransform::CTransform(const CTransform& other) : CTransform() { m_Matrices.Copy(other.m_Matrices); }

CTransform::CTransform(CParallelLinkListHeader<CTransform>* header)
    : CRealEntity(nullptr), ListPart(header, ListPart::DeferLink{})
{
    Init();
    ListPart::LinkToList();
}

CTransform& CTransform::operator=(const CTransform& other)
{
    if (&other != this)
        m_Matrices.Copy(other.m_Matrices);
    return *this;
}

CTransform::~CTransform()
{
    LeaveDrawnList();
    Free();
}

void CTransform::Free() { m_Matrices.Clear(); }

void CTransform::Reset()
{
    Free();
    Init();
}

const CTransformationMatrix& CTransform::GetRecord(int i) const
{
    if (i < 0 || i >= m_Matrices.Count())
        VUZ_THROW_P(ZPK_INDEX_OUT_OF_RANGE, "VUZ::CTransform::GetRecord", "i", "Index out of range");
    return m_Matrices[i];
}

// ---- building the list ----

void CTransform::Append(int32_t kind, const CMatrix4& m)
{
    CTransformationMatrix rec;
    rec.SetMatrix(kind, m);
    m_Matrices.PushBack(rec);
}

#define VUZ_TRANSFORM_ADD(Name, Kind)                                                           \
    void CTransform::Name(const CMatrix4* m)                                                    \
    {                                                                                           \
        VUZ_FRAME_BEGIN("VUZ::CTransform::" #Name)                                              \
        if (!m)                                                                                 \
            VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CTransform::" #Name, "pMat", "Null Pointer"); \
        Append(Kind, *m);                                                                       \
        VUZ_FRAME_END                                                                           \
    }

VUZ_TRANSFORM_ADD(AddTraMatrix, TRANSFORMATION_TRANSLATION)
VUZ_TRANSFORM_ADD(AddRotMatrix, TRANSFORMATION_ROTATION)
VUZ_TRANSFORM_ADD(AddScaMatrix, TRANSFORMATION_SCALING)
VUZ_TRANSFORM_ADD(AddTransform, TRANSFORMATION_GENERAL)

#undef VUZ_TRANSFORM_ADD

void CTransform::AddTraMatrix(double dx, double dy, double dz)
{
    VUZ_FRAME_BEGIN("VUZ::CTransform::AddTraMatrix")
    Append(TRANSFORMATION_TRANSLATION, Made([&](CMatrix4& m) { m.Translate(dx, dy, dz); }));
    VUZ_FRAME_END
}

void CTransform::AddScaMatrix(double sx, double sy, double sz)
{
    VUZ_FRAME_BEGIN("VUZ::CTransform::AddScaMatrix")
    Append(TRANSFORMATION_SCALING, Made([&](CMatrix4& m) { m.Scale(sx, sy, sz); }));
    VUZ_FRAME_END
}

// ---- using the list ----

void CTransform::ApplyTransformation(CRealEntity* pEntity) const
{
    VUZ_FRAME_BEGIN("VUZ::CTransform::ApplyTransformation")
    CRealEntity& entity = RequiredEntity(pEntity, "VUZ::CTransform::ApplyTransformation");
    for (int i = 0; i < m_Matrices.Count(); ++i)
        entity.Transform(m_Matrices[i].m_Matrix);
    VUZ_FRAME_END
}

void CTransform::ApplyInvTransformation(CRealEntity* pEntity) const
{
    VUZ_FRAME_BEGIN("VUZ::CTransform::ApplyInvTransformation")
    CRealEntity& entity = RequiredEntity(pEntity, "VUZ::CTransform::ApplyInvTransformation");
    // All records first: undoing only part of the list would leave the entity nowhere.
    for (int i = 0; i < m_Matrices.Count(); ++i)
        if (IsSingular(m_Matrices[i].m_Matrix))
            VUZ_THROW_P(ZPK_INVALID_OPERATION, vuz_frame_name_, "pTransform", "Transformation is singular.");
    for (int i = m_Matrices.Count() - 1; i >= 0; --i)
        entity.Transform(m_Matrices[i].m_Matrix.GetInverted());
    VUZ_FRAME_END
}

void CTransform::ExtractMatrix(CMatrix4* pMat) const
{
    if (!pMat)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CTransform::ExtractMatrix", "pMat", "Null Pointer");
    CMatrix4 p;
    if (m_Matrices.Count() > 0) {
        p = m_Matrices[0].m_Matrix;
        for (int i = 1; i < m_Matrices.Count(); ++i)
            p *= m_Matrices[i].m_Matrix;
    }
    *pMat = p;
}

void CTransform::ExtractRotation(CTransform* pOut) const
{
    VUZ_FRAME_BEGIN("VUZ::CTransform::ExtractRotation")
    ExtractPart(*this, pOut, "VUZ::CTransform::ExtractRotation", &CTransform::RotationOnly);
    VUZ_FRAME_END
}

void CTransform::ExtractTranslation(CTransform* pOut) const
{
    VUZ_FRAME_BEGIN("VUZ::CTransform::ExtractTranslation")
    ExtractPart(*this, pOut, "VUZ::CTransform::ExtractTranslation", &CTransform::TranslationOnly);
    VUZ_FRAME_END
}

CMatrix4 CTransform::RotationOnly(const CMatrix4& m)
{
    CMatrix4 r(m);
    r.m[3][0] = r.m[3][1] = r.m[3][2] = 0.0;
    return r;
}

CMatrix4 CTransform::TranslationOnly(const CMatrix4& m)
{
    CMatrix4 r;
    r.m[3][0] = m.m[3][0];
    r.m[3][1] = m.m[3][1];
    r.m[3][2] = m.m[3][2];
    return r;
}

void CTransform::CreateFrom2CoordSys(const CVector (&a)[3], const CVector (&b)[3])
{
    VUZ_FRAME_BEGIN("VUZ::CTransform::CreateFrom2CoordSys")
    const CPoint3f unit[3] = {CPoint3f::PosX(), CPoint3f::PosY(), CPoint3f::PosZ()};
    auto build = [&](const CVector(&v)[3]) {
        const CPoint3f dirs[3] = {CPoint3f(v[0].GetDirection()), CPoint3f(v[1].GetDirection()),
                                  CPoint3f(v[2].GetDirection())};
        CMatrix4 m;
        m.RotationFrom2CoordSys(unit, dirs);
        m.Translate(CPoint3f(v[0].GetOrigin()));
        return m;
    };
    CMatrix4 A = build(a);
    A.Invert();
    const CMatrix4 B = build(b);
    const CMatrix4 product = A * B;
    Reset();
    AddTransform(&product);
    VUZ_FRAME_END
}

void CTransform::CreateFrom2Vectors(const CVector& a, const CVector& b)
{
    VUZ_FRAME_BEGIN("VUZ::CTransform::CreateFrom2Vectors")
    CMatrix4 t1, t2, r;
    t1.Translate(CPoint3f(a.GetOrigin() * -1.0));
    t2.Translate(CPoint3f(b.GetOrigin()));
    const CQuaternion q(CPoint3f(a.GetDirection()), CPoint3f(b.GetDirection()));
    q.ConvertToMatrix(&r);
    const CMatrix4 m = (t1 * r) * t2;
    Reset();
    AddTransform(&m);
    VUZ_FRAME_END
}

int CTransform::GetApproxSize() const
{
    return CEntity::GetApproxSize() + m_Matrices.GetCapacity() * static_cast<int>(sizeof(CTransformationMatrix));
}

void CTransform::Transform(const CMatrix4&) {}
CPoint3f CTransform::GetCenMass() { return Marker(); }
CPoint3f CTransform::GetMin() { return Marker(); }
CPoint3f CTransform::GetMax() { return Marker(); }
void CTransform::Render() {}
void CTransform::RenderMoving() {}
void CTransform::Scale(double, double, double) {}
void CTransform::Translate(double, double, double) {}

// ---- VUV container object ----

void CTransform::ExportVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index, int)
{
    VUZ_FRAME_BEGIN("VUZ::CTransform::ExportVUV")
    if (!index)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "index", "Null Pointer");
    index->PushBack(sVUV_IndexBlock{VUV_CODES_TRANSFORM.start, kTransformMatrices, static_cast<uint32_t>(out.tellp())});
    const int n = m_Matrices.Count();
    PutU32(out, static_cast<uint32_t>(n));
    for (int i = 0; i < n; ++i) {
        PutMatrix(out, m_Matrices[i].m_Matrix);
        PutU32(out, static_cast<uint32_t>(m_Matrices[i].m_eKind));
        PutU32(out, 0);
    }
    ExportCommunalBlocks(out, index);
    index->PushBack(sVUV_IndexBlock{VUV_CODES_TRANSFORM.end, 0, 0});
    VUZ_FRAME_END
}

void CTransform::ImportVUV(std::istream& in, sVUV_IndexBlock& record, int)
{
    VUZ_FRAME_BEGIN("VUZ::CTransform::ImportVUV")
    // The whole object is read into a scratch transform first and taken over only when every block
    // was valid: a refused block leaves this transform as it was.
    CTransform scratch(kFreeEntity);
    scratch.CopySettings(*this);
    bool matrices = false, name = false, settings = false, meta = false;
    while (record.code != VUV_CODES_TRANSFORM.end) {
        uint32_t f[3];
        if (!GetU32(in, f[0]) || !GetU32(in, f[1]) || !GetU32(in, f[2]))
            VUZ_THROW_P(ZPK_GENERAL, vuz_frame_name_, "in", "Transform object ends before its end record.");
        record = sVUV_IndexBlock{f[0], f[1], f[2]};
        if (record.kind == kTransformMatrices) {
            const std::streampos back = in.tellg();
            in.seekg(static_cast<std::streamoff>(record.offset));
            uint32_t raw = 0;
            if (!in || !GetU32(in, raw))
                VUZ_THROW_P(ZPK_GENERAL, vuz_frame_name_, "in", "Transform block outside the stream.");
            const int32_t n = static_cast<int32_t>(raw);
            // The count must fit what follows before anything is allocated.
            if (!CountFits(n, kVuvRecordBytes, BytesLeft(in)))
                VUZ_THROW_P(ZPK_GENERAL, vuz_frame_name_, "count", "Transform block count is invalid.");
            // The arrays take the block's count, not the usual growth step: a container of many
            // small transforms stays small.
            CZPK_Array<CTransformationMatrix> read;
            read.SetMemStep(1);
            read.CheckSpace(n);
            for (int i = 0; i < n; ++i) {
                uint32_t kind, pad;
                CMatrix4 m;
                if (!GetMatrix(in, m) || !GetU32(in, kind) || !GetU32(in, pad))
                    VUZ_THROW_P(ZPK_GENERAL, vuz_frame_name_, "count", "Transform block is short.");
                read[i].SetMatrix(static_cast<int32_t>(kind), m);
            }
            scratch.m_Matrices.SetMemStep(1);
            scratch.m_Matrices.Copy(read);
            matrices = true;
            in.clear();
            in.seekg(back);
        } else {
            scratch.ImportCommunalBlocks(in, record);
            name |= record.kind == VUV_BLOCK_NAME || record.kind == 7 || record.kind == 9;
            settings |= record.kind == VUV_BLOCK_RENDER;
            meta |= record.kind == VUV_BLOCK_METADATA;
        }
    }
    if (matrices) {
        const int step = m_Matrices.GetMemStep();
        m_Matrices.SetMemStep(1);
        m_Matrices.Copy(scratch.m_Matrices);
        m_Matrices.SetMemStep(step);
    }
    if (name)
        SetName(scratch.GetName());
    if (settings)
        CopySettings(scratch);
    if (meta)
        SetMetaData(scratch.GetMetaData(), scratch.GetMetaDataSize());
    VUZ_FRAME_END
}

// ---- transform files ----

void CTransform::WriteToFile(const char* path) const
{
    VUZ_FRAME_BEGIN("VUZ::CTransform::WriteToFile")
    if (!path)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "path", "Null Pointer");
    COutputFileStream out;
    if (!out.Open(path))
        VUZ_THROW_P(ZPK_GENERAL, vuz_frame_name_, "path", "Unable to open output file");
    out.write(kSignature, 20);
    PutU32(out, static_cast<uint32_t>(m_Matrices.Count()));
    for (int i = 0; i < m_Matrices.Count(); ++i)
        m_Matrices[i].WriteToFile(out);
    // Replaced whole or not at all; a failure is told as an error.
    if (!out.Commit())
        VUZ_THROW_P(ZPK_GENERAL, vuz_frame_name_, "path", "Unable to write output file");
    VUZ_FRAME_END
}

void CTransform::ReadFromFile(const char* path)
{
    VUZ_FRAME_BEGIN("VUZ::CTransform::ReadFromFile")
    if (!path)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "path", "Null Pointer");
    std::ifstream in;
    if (platform::file::IsRegularFile(path))
        in.open(path, std::ios::binary);
    char sig[20] = {};
    if (!in || !in.read(sig, 20) || std::strncmp(sig, kSignature, 20) != 0) {
        Output.Warning("Transformation file signature mis-match");
        return;
    }
    uint32_t raw = 0;
    if (!GetU32(in, raw) || !CountFits(static_cast<int32_t>(raw), kFileRecordBytes, BytesLeft(in)))
        VUZ_THROW_P(ZPK_GENERAL, vuz_frame_name_, "count", "Transformation file count is invalid.");
    const int32_t n = static_cast<int32_t>(raw);
    CZPK_Array<CTransformationMatrix> read;
    read.CheckSpace(n);
    for (int i = 0; i < n; ++i) {
        read[i] = CTransformationMatrix();
        if (!read[i].ReadFromFile(in))
            VUZ_THROW_P(ZPK_GENERAL, vuz_frame_name_, "count", "Transformation file is short.");
    }
    m_Matrices += read;
    VUZ_FRAME_END
}

void CTransform::WriteToTraFile(const char* path, const CZPK_ObjectList<CTransform>& list) const
{
    VUZ_FRAME_BEGIN("VUZ::CTransform::WriteToTraFile")
    if (!path)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "path", "Null Pointer");
    // Binary mode: the line ends are written as given, the same on every host.
    COutputFileStream out;
    if (!out.Open(path))
        VUZ_THROW_P(ZPK_GENERAL, vuz_frame_name_, "path", "Unable to open output file");
    for (int t = 0; t < list.Count(); ++t) {
        const CTransform* tr = list.GetAt(t);
        if (!tr)
            continue;
        out << "CTransformStart\r\n";
        for (int i = 0; i < tr->m_Matrices.Count(); ++i) {
            tr->m_Matrices[i].WriteToTraFile(out);
            out << "\r\n";
        }
        out << "CTransformEnd\r\n\r\n";
    }
    if (!out.Commit())
        VUZ_THROW_P(ZPK_GENERAL, vuz_frame_name_, "path", "Unable to write output file");
    VUZ_FRAME_END
}

namespace {

// One line of at most kTraLine - 1 characters without its end (LF, CR LF). False at the end of the
// stream; 'tooLong' tells that the line went on beyond what was taken.
bool ReadTraLine(std::istream& in, std::string& line, bool& tooLong)
{
    line.clear();
    tooLong = false;
    int c;
    bool any = false;
    while ((c = in.get()) != EOF) {
        any = true;
        if (c == '\n')
            break;
        if (static_cast<int>(line.size()) == kTraLine - 1) {
            tooLong = true;
            break;
        }
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return any;
}

std::string FirstWord(const std::string& line)
{
    const std::size_t b = line.find_first_not_of(" \t");
    if (b == std::string::npos)
        return std::string();
    const std::size_t e = line.find_first_of(" \t", b);
    return line.substr(b, e == std::string::npos ? std::string::npos : e - b);
}

bool SameNoCase(const std::string& a, const char* b)
{
    return a.size() == std::strlen(b) && strncasecmp(a.data(), b, a.size()) == 0;
}

// Set when a line was cut; the reading ends after the current block.
thread_local bool t_traStopped = false;

// The next line of three or more characters while the reading goes on; a cut line is still
// handed over and ends the reading after it.
bool NextTraLine(std::istream& in, std::string& line)
{
    bool tooLong = false;
    while (!t_traStopped && ReadTraLine(in, line, tooLong)) {
        if (tooLong)
            t_traStopped = true;
        if (line.size() >= 3)
            return true;
    }
    return false;
}

} // namespace

bool CTransform::FindStartSection(std::istream& in)
{
    std::string line;
    while (NextTraLine(in, line))
        if (SameNoCase(FirstWord(line), "CTransformStart"))
            return true;
    return false;
}

void CTransform::ReadMartrices(std::istream& in, CZPK_Array<CMatrix4>* out)
{
    CMatrix4 work;
    int row = 0;
    std::string line;
    while (NextTraLine(in, line)) {
        if (SameNoCase(FirstWord(line), "CTransformEnd"))
            return;
        int words = 0;
        bool inWord = false;
        for (const char ch : line) {
            const bool space = ch == ' ';
            if (!space && !inWord)
                ++words;
            inWord = !space;
        }
        if (words < 4)
            Output.Warning("The matrix read from the tra file might be corrupt! ");
        std::sscanf(line.c_str(), "%lf %lf %lf %lf", &work.m[row][0], &work.m[row][1], &work.m[row][2],
                    &work.m[row][3]);
        if (++row == 4) {
            out->PushBack(work);
            row = 0;
        }
    }
}

void CTransform::ReadFromTraFile(const char* path, CZPK_Array<CTransform*>* out) const
{
    VUZ_FRAME_BEGIN("VUZ::CTransform::ReadFromTraFile")
    if (!path)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "path", "Null Pointer");
    if (!out)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "out", "Null Pointer");
    // A regular file only: a FIFO or a device would never end.
    std::ifstream in;
    if (platform::file::IsRegularFile(path))
        in.open(path, std::ios::binary);
    if (!in.is_open() || !in) {
        Output.Error("Unable to open input file %s", path);
        return;
    }
    t_traStopped = false;
    while (FindStartSection(in)) {
        CZPK_Array<CMatrix4> matrices;
        ReadMartrices(in, &matrices);
        // A block without matrices makes no transform (a file of empty blocks would otherwise cost
        // about twenty times its size), and a transform read holds just its records.
        if (matrices.Count() == 0)
            continue;
        CTransform* t = new CTransform();
        try {
            const int step = t->m_Matrices.GetMemStep();
            t->m_Matrices.SetMemStep(1);
            t->m_Matrices.CheckSpace(matrices.Count());
            t->m_Matrices.CheckSpace(0);
            t->m_Matrices.SetMemStep(step);
            for (int i = 0; i < matrices.Count(); ++i)
                t->AddTransform(&matrices[i]);
            out->PushBack(t);
        } catch (...) {
            delete t;
            throw;
        }
    }
    if (t_traStopped)
        Output.Warning("Line too long, reading stopped: %s", path);
    t_traStopped = false;
    VUZ_FRAME_END
}

} // namespace VUZ
