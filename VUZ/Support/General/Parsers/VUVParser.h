// The VUV container facade: import of a container file or memory image into one queue per entity
// kind, export of handed-over entities into a file or memory image under a container key, the
// one-entity shortcuts, and the key store's entry point.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

class CRealEntity;
class CPointSet;
class CTriangulation;
class CVector;
class CLineSet;
class CNURBS_Curve;
class CNURBS_Surface;
class CTransform;
class CFileVUV_IMP;

// A container key: a NUL-terminated text of at most 31 characters in a zero-padded field.
class VUZ_API CWMQ_Encryption_Key {
public:
    // The default key text of the key settings.
    CWMQ_Encryption_Key();
    // The text's first 31 characters at most (null: the empty text).
    explicit CWMQ_Encryption_Key(const char* text);
    CWMQ_Encryption_Key(const CWMQ_Encryption_Key& other);
    CWMQ_Encryption_Key& operator=(const CWMQ_Encryption_Key& other);

    // A text shorter than 32 characters replaces the key: true. Otherwise false, key unchanged.
    bool SetKey(const char* text);
    const char* GetKey() const { return m_key; }
    // The texts, with case, up to the first NUL.
    bool operator==(const CWMQ_Encryption_Key& other) const;
    bool operator!=(const CWMQ_Encryption_Key& other) const { return !(*this == other); }

    char m_key[32];
};

class VUZ_API CWMQParser {
public:
    CWMQParser();
    ~CWMQParser();
    CWMQParser(const CWMQParser&) = delete;
    CWMQParser& operator=(const CWMQParser&) = delete;

    // Verbose import of a whole file; false when it cannot be read or is no container.
    bool ImportVUV(const char* file);
    // Quiet import of a memory image; false when it is no container. An empty image: ZPK_NULL_PARAMETER.
    bool ReadVUV(CZPK_Array<char>& image);
    // Every handed-over entity into a container file, replaced only once the whole container is
    // built and written beside it; false (export list kept) when the file cannot be made.
    bool ExportVUV(const char* file, CWMQ_Encryption_Key key);
    // The container image into the array, replacing its contents.
    bool WriteVUV(CZPK_Array<char>& image, CWMQ_Encryption_Key key);
    void PushEnts(CRealEntity* entity);

    int GetCountImportPts() const;
    int GetCountImportTri() const;
    int GetCountImportVec() const;
    int GetCountImportLin() const;
    int GetCountImportCrv() const;
    int GetCountImportSrf() const;
    int GetCountImportTran() const;
    int GetCountImportEnts() const;

    // The first entity of the queue, now the caller's (still locked); null when it is empty.
    CPointSet* PopPts();
    CTriangulation* PopTri();
    CVector* PopVec();
    CLineSet* PopLin();
    CNURBS_Curve* PopCrv();
    CNURBS_Surface* PopSrf();
    CTransform* PopTran();
    // The all-entities queue is never filled (it would hand entities out twice): null.
    CRealEntity* PopEnts();

    // Unlocks every entity still queued; the queues keep them.
    void UnlockAll();
    // Forgets queued entities (they stay in the model, locked) and the export list.
    void Reset();

    // The file's first entity of that kind, still locked, or null; the file's other entities stay
    // in the model, locked.
    static CPointSet* ImportSinglePts(const char* file);
    static CTriangulation* ImportSingleTri(const char* file);
    static CVector* ImportSingleVec(const char* file);
    static CLineSet* ImportSingleLin(const char* file);
    static CNURBS_Curve* ImportSingleCrv(const char* file);
    static CNURBS_Surface* ImportSingleSrf(const char* file);
    static CTransform* ImportSingleTran(const char* file);
    static CRealEntity* ImportSingleEnts(const char* file);
    // The entity alone in a container file under the key; the result is dropped.
    static void ExportSingleEnt(const char* file, CRealEntity* entity, CWMQ_Encryption_Key key);
    // Into the key store and, when new there, one line of the key file.
    static void AddEncyptionKey(CWMQ_Encryption_Key key);

private:
    void Init();
    void Free();

    CFileVUV_IMP* m_pImp;
};

} // namespace VUZ
