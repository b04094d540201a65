/*
 * Gives drawn entities their common state and behaviour: render settings, selection, hiding, their
 * place on a layer and in the drawn list, and the blocks they share in the VUV container. The
 * centring and random-turn members read the centre or the extent through the getters, build one
 * CMatrix4 and hand it to Transform. Writing goes from ExportCommunalBlocks through AddIndex,
 * which notes the offset, to the writer of that block. Reading starts from an index record in
 * ImportCommunalBlocks and goes through a BlockReader, which holds lengths to what the stream has
 * and puts the read position back. Stream failures are thrown as ZPK_GENERAL.
 */
#include "VUZ/Entities/VUZ_RealEntity.h"

#include "VUZ/Entities/VUZ_Layer.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Solvers/VUZ_Random.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <istream>
#include <ostream>

// Both templates are named because instantiating a class does not instantiate the members of its
// base.
template class VUZ::CZPK_Array_Base<VUZ::sVUV_IndexBlock>;
template class VUZ::CZPK_Array<VUZ::sVUV_IndexBlock>;

namespace VUZ {

VUZ_INSTANTIATE_CLASS_LIST(CRealEntity);

namespace {

void Set4(float* m, float a, float b, float c, float d)
{
    m[0] = a;
    m[1] = b;
    m[2] = c;
    m[3] = d;
}

// ---- little-endian block writing ----

void PutU32(std::ostream& out, uint32_t v)
{
    // Shifts fix the byte order whatever the machine uses: 0x01020304 is written as 04 03 02 01.
    const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
    out.write(b, 4);
}

void PutI32(std::ostream& out, int32_t v) { PutU32(out, static_cast<uint32_t>(v)); }

void PutF32(std::ostream& out, float v) { PutU32(out, std::bit_cast<uint32_t>(v)); }

uint32_t GetU32(const unsigned char* b)
{
    // The exact reverse of PutU32. The bytes are unsigned and widened before the shift, so a byte
    // of 0x80 or more neither spreads its sign nor overflows an int at 24 bits.
    return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
           (static_cast<uint32_t>(b[3]) << 24);
}

// Appends the index record of a block about to be written at the current position.
void AddIndex(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index, uint32_t kind, const char* function, long line)
{
    // The offset is taken before the block's first byte, so each call has to come directly before
    // the writer it describes. A stream that has already failed reports -1 and is refused, even
    // when no index is wanted.
    const std::streampos pos = out.tellp();
    if (pos == std::streampos(-1))
        detail::ThrowPlain(ZPK_GENERAL, function, VUZ_SOURCE_FILE, line, VUZ_SOURCE_STAMP);
    if (index)
        index->PushBack(sVUV_IndexBlock{0, kind, static_cast<uint32_t>(static_cast<std::streamoff>(pos))});
}

// A failed write leaves its mark in the stream state and later writes do not clear it, so one
// check after the last write covers the whole block.
void CheckWritten(std::ostream& out, const char* function, long line)
{
    if (!out)
        detail::ThrowPlain(ZPK_GENERAL, function, VUZ_SOURCE_FILE, line, VUZ_SOURCE_STAMP);
}

// Reads one block at a record's offset. Every length is checked against the bytes the stream still
// holds; the read position comes back whatever happens.
class BlockReader {
public:
    BlockReader(std::istream& in, uint32_t offset, const char* function) : m_in(in), m_function(function)
    {
        m_saved = in.tellg();
        // No position was obtained, so there is nothing to go back to and Fail is told not to
        // restore. The later failures in this constructor do restore.
        if (!in || m_saved == std::streampos(-1))
            Fail(__LINE__, false);
        in.seekg(0, std::ios::end);
        const std::streampos end = in.tellg();
        if (!in || end == std::streampos(-1))
            Fail(__LINE__);
        m_end = static_cast<std::streamoff>(end);
        // An offset equal to the end is let through: Left() is then 0, and the first read of a
        // byte or more fails.
        if (static_cast<std::streamoff>(offset) > m_end)
            Fail(__LINE__);
        in.seekg(static_cast<std::streamoff>(offset), std::ios::beg);
        if (!in)
            Fail(__LINE__);
        m_pos = static_cast<std::streamoff>(offset);
    }
    ~BlockReader() { Restore(); }
    BlockReader(const BlockReader&) = delete;
    BlockReader& operator=(const BlockReader&) = delete;

    std::streamoff Left() const { return m_end - m_pos; }

    void Read(void* buffer, std::streamoff n)
    {
        // The check comes before the stream is touched: with 3 bytes left, a 4-byte read throws
        // without consuming them.
        if (n < 0 || n > Left())
            Fail(__LINE__);
        if (n == 0)
            return;
        m_in.read(static_cast<char*>(buffer), n);
        if (m_in.gcount() != n)
            Fail(__LINE__);
        m_pos += n;
    }
    int32_t ReadI32()
    {
        unsigned char b[4];
        Read(b, 4);
        return static_cast<int32_t>(GetU32(b));
    }
    // A length or size read from the file that the stream cannot hold.
    [[noreturn]] void Refuse(long line) { Fail(line); }

private:
    void Restore()
    {
        if (m_restored)
            return;
        m_restored = true;
        // A seek does nothing on a stream in the failed state, so the state is cleared before the
        // position is put back.
        m_in.clear();
        m_in.seekg(m_saved);
    }
    // Restores before throwing because the destructor does not run for an object whose constructor
    // throws. For a finished reader the destructor follows as well, and m_restored keeps it from
    // seeking a second time.
    [[noreturn]] void Fail(long line, bool restore = true)
    {
        if (restore)
            Restore();
        else
            m_restored = true;
        detail::ThrowPlain(ZPK_GENERAL, m_function, VUZ_SOURCE_FILE, line, VUZ_SOURCE_STAMP);
    }

    std::istream& m_in;
    const char* m_function;
    std::streampos m_saved;
    std::streamoff m_end = 0;
    std::streamoff m_pos = 0;
    bool m_restored = false;
};

} // namespace

// The list element is built unlinked and joins the drawn list last, so a walk of that list does
// not meet an entity whose settings are still unset.
CRealEntity::CRealEntity()
    : CEntity(), CParallelLinkListElement<CRealEntity>(&CParallelLinkListElement<CRealEntity>::m_GlobalListHeader,
                                                       CParallelLinkListElement<CRealEntity>::DeferLink{}),
      m_eRenderType(RENDER_POINTS), m_fTreeX(0.0f), m_fTreeY(0.0f), m_fTreeS(0.0f)
{
    Init();
    SetLayer(CLayer::GetCurrentLayer());
    CParallelLinkListElement<CRealEntity>::LinkToList();
}

// The null list header and the missing SetLayer call keep this form out of the drawn list and off
// the current layer.
CRealEntity::CRealEntity(void* p)
    : CEntity(p), CParallelLinkListElement<CRealEntity>(nullptr), m_eRenderType(RENDER_POINTS), m_fTreeX(0.0f),
      m_fTreeY(0.0f), m_fTreeS(0.0f)
{
    Init();
}

CRealEntity::CRealEntity(const CRealEntity& other)
    : CEntity(other), CParallelLinkListElement<CRealEntity>(&CParallelLinkListElement<CRealEntity>::m_GlobalListHeader,
                                                            CParallelLinkListElement<CRealEntity>::DeferLink{})
{
    CopySettings(other);
    CParallelLinkListElement<CRealEntity>::LinkToList();
}

CRealEntity& CRealEntity::operator=(const CRealEntity& other)
{
    if (this != &other) {
        CEntity::operator=(other);
        CopySettings(other);
    }
    return *this;
}

// The layer holds a bare pointer to the entity, so the entity leaves it before its base parts are
// destroyed.
CRealEntity::~CRealEntity() { SetLayer(nullptr); }

void CRealEntity::LeaveDrawnList() { CParallelLinkListElement<CRealEntity>::RemoveFromLinkedList(); }

// Render type and tree position are not set here: the constructors that call Init give them their
// values first, and a Reset leaves them as they are.
void CRealEntity::Init()
{
    m_fRenderSize = 1.0f;
    m_bSelected = false;
    m_bHidden = false;
    m_bRenderDetails = false;
    m_bSelectable = true;
    Set4(m_DisplayMatFront, 0.2f, 0.7f, 0.3f, 0.5f);
    Set4(m_SelectMatFront, 0.7f, 0.2f, 0.2f, 0.7f);
    Set4(m_MatBack, 0.6f, 0.6f, 0.6f, 0.7f);
    Set4(m_MatTransparent, 0.8f, 0.8f, 0.8f, 0.6f);
}

void CRealEntity::CopySettings(const CRealEntity& other)
{
    // The selected and hidden flags are atomics, which cannot be assigned from one another, so
    // their values are loaded first.
    m_bSelected = other.m_bSelected.load();
    m_bSelectable = other.m_bSelectable;
    m_bHidden = other.m_bHidden.load();
    m_bRenderDetails = other.m_bRenderDetails;
    m_fRenderSize = other.m_fRenderSize;
    m_eRenderType = other.m_eRenderType;
    std::memcpy(m_DisplayMatFront, other.m_DisplayMatFront, sizeof m_DisplayMatFront);
    std::memcpy(m_SelectMatFront, other.m_SelectMatFront, sizeof m_SelectMatFront);
    std::memcpy(m_MatBack, other.m_MatBack, sizeof m_MatBack);
    std::memcpy(m_MatTransparent, other.m_MatTransparent, sizeof m_MatTransparent);
    m_fTreeX = other.m_fTreeX;
    m_fTreeY = other.m_fTreeY;
    m_fTreeS = other.m_fTreeS;
}

void CRealEntity::Reset()
{
    SetLayer(nullptr);
    Init();
}

// A class that does not override this has no copy to give, so callers must be ready for null.
CRealEntity* CRealEntity::Copy() { return nullptr; }

void CRealEntity::Select()
{
    if (m_bSelectable)
        m_bSelected = true;
}

void CRealEntity::Deselect()
{
    if (m_bSelectable)
        m_bSelected = false;
}

void CRealEntity::InvertSelect()
{
    if (m_bSelectable)
        m_bSelected = !m_bSelected.load();
}

// Deletion takes two steps: an entity elsewhere moves to the recycle layer and stays alive, and
// one already there is destroyed.
void CRealEntity::Delete()
{
    CLayer* recycle = CLayer::GetRecycleLayer();
    if (GetLayer() != recycle) {
        SetLayer(recycle);
        return;
    }
    // The access lock comes first because leaving the layer in the destructor takes the layer's
    // lock, and that is the agreed order. The guard is a local, not a member, so it can still
    // release after the entity is gone.
    detail::EntityAccessGuard lock;
    delete this;
}

bool CRealEntity::SetRenderType(ERenderType type)
{
    m_eRenderType = type;
    return true;
}

bool CRealEntity::MouseMove(double*, double*) { return false; }

CErrorStats* CRealEntity::GetErrorStats() const { return nullptr; }

void CRealEntity::Properties(bool) const
{
    VUZ_FRAME_BEGIN("VUZ::CRealEntity::Properties")
    // The extent and centre getters are not const: a cache may fill itself on the way.
    CRealEntity& self = const_cast<CRealEntity&>(*this);
    const CPoint3f mn = self.GetMin();
    const CPoint3f mx = self.GetMax();
    const CPoint3f c = self.GetCenMass();
    Output.ShowText("  Extents:");
    Output.ShowText("    X: min = %f, max = %f - diff = %f", mn.x, mx.x, mx.x - mn.x);
    Output.ShowText("    Y: min = %f, max = %f - diff = %f", mn.y, mx.y, mx.y - mn.y);
    Output.ShowText("    Z: min = %f, max = %f - diff = %f", mn.z, mx.z, mx.z - mn.z);
    Output.ShowText("  Centre of mass");
    Output.ShowText("    X = %f, Y = %f, Z = %f", c.x, c.y, c.z);
    VUZ_FRAME_END
}

void CRealEntity::Hide()
{
    m_bHidden = true;
    // An entity that is not selectable keeps its selected flag, as it does in Deselect.
    if (m_bSelectable)
        m_bSelected = false;
}

bool CRealEntity::IsVisable() const
{
    if (m_bHidden)
        return false;
    return IsLayerVisable();
}

void CRealEntity::SetRenderSize(float size)
{
    // Written as "not greater than 0" so that NaN, for which each comparison is false, also
    // becomes 1. A size of 0.5 stays 0.5 and infinity becomes kMaxRenderSize.
    m_fRenderSize = !(size > 0.0f) ? 1.0f : size > kMaxRenderSize ? kMaxRenderSize : size;
}

void CRealEntity::GetDisplayMatFront(float out[4]) const
{
    std::memcpy(out, m_DisplayMatFront, sizeof m_DisplayMatFront);
}
void CRealEntity::GetSelectMatFront(float out[4]) const { std::memcpy(out, m_SelectMatFront, sizeof m_SelectMatFront); }
void CRealEntity::GetMatBack(float out[4]) const { std::memcpy(out, m_MatBack, sizeof m_MatBack); }
void CRealEntity::GetMatTransparent(float out[4]) const { std::memcpy(out, m_MatTransparent, sizeof m_MatTransparent); }
void CRealEntity::SetDisplayMatFront(const float in[4])
{
    std::memcpy(m_DisplayMatFront, in, sizeof m_DisplayMatFront);
}
void CRealEntity::SetSelectMatFront(const float in[4]) { std::memcpy(m_SelectMatFront, in, sizeof m_SelectMatFront); }
void CRealEntity::SetMatBack(const float in[4]) { std::memcpy(m_MatBack, in, sizeof m_MatBack); }

void CRealEntity::SetColour(float r, float g, float b) { Set4(m_DisplayMatFront, r, g, b, 0.5f); }

void CRealEntity::SetTreePosition(float x, float y, float s)
{
    m_fTreeX = x;
    m_fTreeY = y;
    m_fTreeS = s;
}

void CRealEntity::TranslateToOrgin()
{
    CMatrix4 m;
    m.Translate(-GetCenMass());
    Transform(m);
}

void CRealEntity::CentreBoundingBox()
{
    const CPoint3f mn = GetMin();
    const CPoint3f mx = GetMax();
    // Half the extent is added to the minimum: from 2 to 6 the centre is 2 + 4 / 2 = 4. This is
    // the middle of the box, which can differ from the centre of mass used by TranslateToOrgin.
    const CPoint3f centre = mn + (mx - mn) / 2.0f;
    CMatrix4 m;
    m.Translate(-centre);
    Transform(m);
}

void CRealEntity::RandomRotationAboutAxis(CPoint3f axis)
{
    const double pi = 4.0 * std::atan(1.0);
    // A random value of 0.25 gives 0.25 * 2 * pi, a quarter turn in radians.
    const double angle = static_cast<double>(CRandom::GetRandomFloat(0.0f, 1.0f)) * 2.0 * pi;
    const CPoint3f c = GetCenMass();
    CMatrix4 m;
    // The centre of mass goes to the origin, the turn is made there and the centre goes back, so
    // the entity spins in place. Without the two moves it would swing around the origin.
    m.Translate(-c);
    m.Rotate(axis, angle);
    m.Translate(c);
    Transform(m);
}

void CRealEntity::RandomRotationAboutX() { RandomRotationAboutAxis(CPoint3f::PosX()); }
void CRealEntity::RandomRotationAboutY() { RandomRotationAboutAxis(CPoint3f::PosY()); }
void CRealEntity::RandomRotationAboutZ() { RandomRotationAboutAxis(CPoint3f::PosZ()); }

// ---- VUV blocks ----

void CRealEntity::ExportCommunalBlocks(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index)
{
    // A default name is not written, so a file without a name block is normal. The render block is
    // written without condition.
    if (IsRenamed()) {
        AddIndex(out, index, VUV_BLOCK_NAME, "VUZ::CRealEntity::ExportCommunalBlocks", __LINE__);
        ExportEntityName(out);
    }
    AddIndex(out, index, VUV_BLOCK_RENDER, "VUZ::CRealEntity::ExportCommunalBlocks", __LINE__);
    ExportEntityRenderSettings(out);
    if (GetMetaData()) {
        AddIndex(out, index, VUV_BLOCK_METADATA, "VUZ::CRealEntity::ExportCommunalBlocks", __LINE__);
        ExportMetaData(out);
    }
}

void CRealEntity::ImportCommunalBlocks(std::istream& in, sVUV_IndexBlock& block)
{
    switch (block.kind) {
    case 0: return;
    case VUV_BLOCK_NAME:
    case 7:
    case 9: ImportEntityName(in, block); return;
    case VUV_BLOCK_METADATA: ImportMetaData(in, block); return;
    case VUV_BLOCK_RENDER: ImportEntityRenderSettings(in, block); return;
    // An unknown kind gives a warning and a normal return, so the caller can go on with its next
    // record.
    default: Output.Warning("Unknown data type in VUV object"); return;
    }
}

int32_t CRealEntity::ExportEntityName(std::ostream& out)
{
    VUZ_FRAME_BEGIN("VUZ::CRealEntity::ExportEntityName")
    const CZPK_String& name = GetName();
    const int32_t n = name.Length();
    PutI32(out, n);
    if (n > 0)
        out.write(name.GetBuffer(), n);
    // The closing zero is not counted in the length: a name of 9 characters takes 4 + 9 + 1 = 14
    // bytes, an empty one 5. The reader goes by the length and does not read the zero.
    out.put('\0');
    CheckWritten(out, "VUZ::CRealEntity::ExportEntityName", __LINE__);
    return 0;
    VUZ_FRAME_END
}

int32_t CRealEntity::ImportEntityName(std::istream& in, const sVUV_IndexBlock& block)
{
    VUZ_FRAME_BEGIN("VUZ::CRealEntity::ImportEntityName")
    CZPK_String name;
    {
        // The inner scope ends the reader, and with it puts the stream position back, before the
        // name is set.
        BlockReader reader(in, block.offset, "VUZ::CRealEntity::ImportEntityName");
        const int32_t n = reader.ReadI32();
        // Any length the stream holds is taken: the writer sets no limit.
        if (n < 0 || n > reader.Left())
            reader.Refuse(__LINE__);
        // The length has passed the check by now, so a damaged one cannot ask for more memory than
        // the stream has bytes.
        name.CheckSpace(n);
        if (n > 0)
            reader.Read(name.GetBuffer(), n);
    }
    SetName(name);
    return 0;
    VUZ_FRAME_END
}

int32_t CRealEntity::ExportEntityRenderSettings(std::ostream& out)
{
    VUZ_FRAME_BEGIN("VUZ::CRealEntity::ExportEntityRenderSettings")
    PutI32(out, static_cast<int32_t>(m_eRenderType));
    // A single byte, which puts the size at offset 5 of the block and makes the block 4 + 1 + 4 =
    // 9 bytes.
    out.put(static_cast<char>(m_bRenderDetails ? 1 : 0));
    // The size as held: the whole number GetRenderSize gives would turn a size of 0.5 read from a
    // file into 0, which reads back as 1.
    PutF32(out, m_fRenderSize);
    CheckWritten(out, "VUZ::CRealEntity::ExportEntityRenderSettings", __LINE__);
    return 0;
    VUZ_FRAME_END
}

int32_t CRealEntity::ImportEntityRenderSettings(std::istream& in, const sVUV_IndexBlock& block)
{
    VUZ_FRAME_BEGIN("VUZ::CRealEntity::ImportEntityRenderSettings")
    unsigned char b[9];
    {
        BlockReader reader(in, block.offset, "VUZ::CRealEntity::ImportEntityRenderSettings");
        // The whole block is read before a member changes, so a block cut short throws and leaves
        // the settings as they were.
        reader.Read(b, 9);
    }
    const int32_t type = static_cast<int32_t>(GetU32(b));
    const float size = std::bit_cast<float>(GetU32(b + 5));
    m_bRenderDetails = b[4] != 0;
    // The setter applies its limits to the stored size too: a 0 or a NaN in the file becomes 1.
    SetRenderSize(size);
    SetRenderType(static_cast<ERenderType>(type));
    return 0;
    VUZ_FRAME_END
}

int32_t CRealEntity::ExportMetaData(std::ostream& out)
{
    VUZ_FRAME_BEGIN("VUZ::CRealEntity::ExportMetaData")
    const int32_t size = GetMetaDataSize();
    PutI32(out, size);
    if (size > 0)
        out.write(static_cast<const char*>(GetMetaData()), size);
    CheckWritten(out, "VUZ::CRealEntity::ExportMetaData", __LINE__);
    return 0;
    VUZ_FRAME_END
}

int32_t CRealEntity::ImportMetaData(std::istream& in, const sVUV_IndexBlock& block)
{
    VUZ_FRAME_BEGIN("VUZ::CRealEntity::ImportMetaData")
    unsigned char* buffer = nullptr;
    int32_t size = 0;
    {
        BlockReader reader(in, block.offset, "VUZ::CRealEntity::ImportMetaData");
        size = reader.ReadI32();
        // Checked before the allocation: with 10 bytes left after the size field, a size of 11 is
        // refused.
        if (size < 0 || size > reader.Left())
            reader.Refuse(__LINE__);
        if (size > 0) {
            Alloc1D(buffer, size);
            try {
                reader.Read(buffer, size);
            } catch (...) {
                // The buffer is a bare pointer with no owner to release it, so a failed read frees
                // it before the exception goes on.
                Free1D(buffer);
                throw;
            }
        }
    }
    // A stored size of 0 leaves no buffer, and freeing the missing buffer fails with ZPK_NULL_PARAMETER.
    SetMetaData(buffer, size);
    Free1D(buffer);
    return 0;
    VUZ_FRAME_END
}

} // namespace VUZ
