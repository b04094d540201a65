#include "VUZ/Support/General/Parsers/VUVParser.h"

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/General/Parsers/VUVParser_IMP.h"
#include "VUZ/Utils/VUZ_FileStream.h"
#include "VUZ/Utils/VUZ_MemoryStream.h"
#include "VUZ/Utils/VUZ_OutputFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace VUZ {

namespace {

// Room for the whole container up front: the held sizes bound what the writers write, and
// untouched room costs no memory.
void ReserveForExport(CMemoryStream& stream, const CZPK_Array<CRealEntity*>& entities)
{
    constexpr std::size_t kLimit = std::size_t(1) << 30;
    std::size_t bytes = 1 << 16;
    for (int i = 0; i < entities.Count(); ++i)
        bytes += static_cast<std::size_t>(std::max(entities[i]->GetApproxSize(), 0));
    stream.Reserve(std::min(bytes, kLimit));
}

template <class T>
T* PopFront(CZPK_Array<T*>& queue)
{
    return queue.Count() ? queue.GetFrontAndPop() : nullptr;
}

template <class T>
T* ImportSingle(const char* file, T* (CWMQParser::*pop)())
{
    CWMQParser parser;
    parser.ImportVUV(file);
    return (parser.*pop)();
}

} // namespace

CWMQParser::CWMQParser() : m_pImp(nullptr)
{
    VUZ_FRAME_BEGIN("VUZ::CWMQParser::CWMQParser")
    Init();
    VUZ_FRAME_END
}

CWMQParser::~CWMQParser() { Free(); }

void CWMQParser::Init() { m_pImp = new CFileVUV_IMP(); }

void CWMQParser::Free()
{
    delete m_pImp;
    m_pImp = nullptr;
}

bool CWMQParser::ImportVUV(const char* file)
{
    VUZ_FRAME_BEGIN("VUZ::CWMQParser::ImportVUV")
    m_pImp->m_bVerbose = true;
    CMemoryStream stream;
    ReadFileToStream(CZPK_String(file ? file : ""), stream);
    m_pImp->Reset();
    return m_pImp->ImportVUV(stream);
    VUZ_FRAME_END
}

bool CWMQParser::ReadVUV(CZPK_Array<char>& image)
{
    VUZ_FRAME_BEGIN("VUZ::CWMQParser::ReadVUV")
    m_pImp->m_bVerbose = false;
    const char* bytes = image.GetArray(); // an empty image: ZPK_NULL_PARAMETER
    CMemoryStream stream(bytes, static_cast<std::size_t>(image.Count()));
    m_pImp->Reset();
    return m_pImp->ImportVUV(stream);
    VUZ_FRAME_END
}

bool CWMQParser::ExportVUV(const char* file, CWMQ_Encryption_Key key)
{
    VUZ_FRAME_BEGIN("VUZ::CWMQParser::ExportVUV")
    CMemoryStream stream;
    ReserveForExport(stream, m_pImp->m_Export);
    m_pImp->ExportVUV(stream, key);
    const std::string bytes = stream.Take();
    m_pImp->m_Index.Reset();
    // The container replaces the old file whole or not at all; a failure is told as an error.
    if (!WriteOutputFile(file ? file : "", bytes))
        return false;
    m_pImp->Reset();
    return true;
    VUZ_FRAME_END
}

bool CWMQParser::WriteVUV(CZPK_Array<char>& image, CWMQ_Encryption_Key key)
{
    VUZ_FRAME_BEGIN("VUZ::CWMQParser::WriteVUV")
    CMemoryStream stream;
    ReserveForExport(stream, m_pImp->m_Export);
    m_pImp->ExportVUV(stream, key);
    const std::string bytes = stream.Take();
    image.CheckSpace(static_cast<int>(bytes.size()));
    std::memcpy(image.GetArray(), bytes.data(), bytes.size());
    m_pImp->Reset();
    return true;
    VUZ_FRAME_END
}

void CWMQParser::PushEnts(CRealEntity* entity)
{
    VUZ_FRAME_BEGIN("VUZ::CWMQParser::PushEnts")
    if (!entity)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "entity", "Null Pointer");
    m_pImp->m_Export.PushBack(entity);
    VUZ_FRAME_END
}

// One row per queue: the entity class and the name shared by the queue and its three members.
#define VUZ_WMQ_QUEUES(X)  \
    X(CPointSet, Pts)      \
    X(CTriangulation, Tri) \
    X(CVector, Vec)        \
    X(CLineSet, Lin)       \
    X(CNURBS_Curve, Crv)   \
    X(CNURBS_Surface, Srf) \
    X(CTransform, Tran)    \
    X(CRealEntity, Ents)

#define VUZ_WMQ_QUEUE_MEMBERS(Type, Kind)                                             \
    int CWMQParser::GetCountImport##Kind() const { return m_pImp->m_##Kind.Count(); } \
    Type* CWMQParser::Pop##Kind() { return PopFront(m_pImp->m_##Kind); }              \
    Type* CWMQParser::ImportSingle##Kind(const char* file)                            \
    {                                                                                 \
        VUZ_FRAME_BEGIN("VUZ::CWMQParser::ImportSingle" #Kind)                        \
        return ImportSingle(file, &CWMQParser::Pop##Kind);                            \
        VUZ_FRAME_END                                                                 \
    }

VUZ_WMQ_QUEUES(VUZ_WMQ_QUEUE_MEMBERS)

#undef VUZ_WMQ_QUEUE_MEMBERS
#undef VUZ_WMQ_QUEUES

void CWMQParser::UnlockAll()
{
    VUZ_FRAME_BEGIN("VUZ::CWMQParser::UnlockAll")
    m_pImp->UnlockAll();
    VUZ_FRAME_END
}

void CWMQParser::Reset()
{
    VUZ_FRAME_BEGIN("VUZ::CWMQParser::Reset")
    m_pImp->Reset();
    VUZ_FRAME_END
}

void CWMQParser::ExportSingleEnt(const char* file, CRealEntity* entity, CWMQ_Encryption_Key key)
{
    VUZ_FRAME_BEGIN("VUZ::CWMQParser::ExportSingleEnt")
    CWMQParser parser;
    parser.PushEnts(entity);
    parser.ExportVUV(file, key);
    VUZ_FRAME_END
}

void CWMQParser::AddEncyptionKey(CWMQ_Encryption_Key key) { CWMQKeyStore::Global().AddKeyAndSave(key); }

} // namespace VUZ
