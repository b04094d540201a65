// The VUV container engine behind the facade, the container header, the container cipher and the
// key store.
//
// Key settings, [Application] of the application ini (CZPK_Info::GetAppIniFile):
//   VUVDefaultKey  the default key text, at most 31 characters; default "ZQX_PLOWEN_DUT".
//   VUVCipherIV    the cipher's 8-byte vector as 16 hex digits; default "5A3C96E1B7240F8D".
// Both are read once, at the first use of the master cipher, the key store or a default key, and
// hold for the life of the process. Every program exchanging containers must use the same values.
#pragma once

#include "VUZ/Entities/VUZ_VUVIndexBlock.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <cstdint>
#include <iosfwd>
#include <mutex>
#include <string>
#include <vector>

namespace VUZ {

// The 540-byte container header; stored field by field, little-endian.
struct VUZ_API sVUV_Header {
    static constexpr int kBytes = 540;
    static constexpr int kKeyOffset = 284;
    static constexpr int kKeyBytes = 40;

    char signature[16];           // "TavimoreVUV", NUL, zeros
    int32_t version;              // at 16
    int32_t numBlocks;            // at 20
    uint32_t indexOffset;         // at 24
    unsigned char key[kKeyBytes]; // at 284; the bytes 28-283 and 324-539 are zero

    sVUV_Header() { Clear(); }
    void Clear();
    void Encode(unsigned char out[kBytes]) const;
    void Decode(const unsigned char in[kBytes]);
    // The first 12 bytes are "TavimoreVUV" and its NUL.
    bool SignatureMatches() const;
    void SetSignature();
};

struct sVUVKeySettings {
    CWMQ_Encryption_Key defaultKey{""};
    unsigned char iv[8] = {};
};

// The defaults of the two key settings.
VUZ_API extern const char* const kVUVDefaultKeyText;
VUZ_API extern const char* const kVUVCipherIVText;

// Exactly 16 hex digits into the 8 bytes; false (iv untouched or part-filled) otherwise.
VUZ_API bool ParseIV(const char* hex, unsigned char iv[8]);
// The key settings from their texts: a key text of 32 characters or more, or a vector that is not
// 16 hex digits, gives that setting's default.
VUZ_API sVUVKeySettings ParseVUVKeySettings(const char* keyText, const char* ivHex);
// The key settings of the application ini; the defaults while the ini reader is not built.
VUZ_API sVUVKeySettings ReadVUVKeySettings();

// Key text and vector over the data-encryption utility (3DES-EDE2-CBC, PKCS #5, 256-byte pieces).
class VUZ_API CWMQ_Encryption {
public:
    // The default key text and the vector of the key settings.
    CWMQ_Encryption();
    explicit CWMQ_Encryption(const sVUVKeySettings& settings);
    CWMQ_Encryption(const CWMQ_Encryption& other);
    CWMQ_Encryption& operator=(const CWMQ_Encryption& other);

    // Replaces the output's contents with the enciphered bytes of data (length rounded up to the
    // next multiple of 8 above it), under the pass phrase or, when it is null, this key text.
    // A null output or data with a positive length: ZPK_NULL_PARAMETER.
    void Encrypt(const char* data, int length, CZPK_Array<char>* output, const char* passPhrase) const;
    void Decrypt(const char* data, int length, CZPK_Array<char>* output, const char* passPhrase) const;

    // The process-wide cipher of the container export.
    static const CWMQ_Encryption& Master();

private:
    void Run(const char* data, int length, CZPK_Array<char>* output, const char* passPhrase, bool encipher) const;

    CWMQ_Encryption_Key m_key;
    unsigned char m_iv[8];
};

// The container keys of this installation: one record a key, no two equal, one line each in the
// key file. A record is the hex text of the master cipher's 40 bytes for the key's 32-byte field.
class VUZ_API CWMQKeyStore {
public:
    explicit CWMQKeyStore(std::string file);

    // Appends the file's records that are not held yet; a missing file adds nothing.
    void Load();
    // False, nothing changed, when an equal record is held.
    bool AddKey(const CWMQ_Encryption_Key& key);
    // AddKey, and a new key's record as one line at the end of the key file.
    void AddKeyAndSave(const CWMQ_Encryption_Key& key);

    int Count() const;
    std::string Record(int i) const;
    const std::string& GetFile() const { return m_file; }
    static std::string MakeRecord(const CWMQ_Encryption_Key& key);

    // The process-wide store of "VUVKeys.ini" in the home folder.
    static CWMQKeyStore& Global();

private:
    bool Holds(const std::string& record) const;

    std::string m_file;
    std::vector<std::string> m_records;
    mutable std::recursive_mutex m_lock;
};

class VUZ_API CFileVUV_IMP {
public:
    CFileVUV_IMP();
    ~CFileVUV_IMP();
    CFileVUV_IMP(const CFileVUV_IMP&) = delete;
    CFileVUV_IMP& operator=(const CFileVUV_IMP&) = delete;

    // Empties the queues, the export list and the index list, zeroes the header; verbose stays.
    void Reset();
    // Reads a whole container from the stream's start into the queues; false when it is no
    // container (the signature does not match or the stream is shorter than the header).
    bool ImportVUV(std::istream& stream);
    // Writes the export list as a container into the stream; the index list is emptied first.
    void ExportVUV(std::ostream& stream, CWMQ_Encryption_Key key);
    // The index records of the object whose start record the stream is at, start and end record
    // included; the stream comes back. -1, after "Warning: Premature end of file found.
    // Aborting.", when the stream ends first.
    int CheckNumberOfBlocks(std::istream& stream, sVUV_IndexBlock block, int endCode);
    void UnlockAll();

    bool m_bVerbose;
    CZPK_Array<sVUV_IndexBlock> m_Index;
    sVUV_Header m_Header;
    CZPK_Array<CPointSet*> m_Pts;
    CZPK_Array<CTriangulation*> m_Tri;
    CZPK_Array<CVector*> m_Vec;
    CZPK_Array<CLineSet*> m_Lin;
    CZPK_Array<CNURBS_Curve*> m_Crv;
    CZPK_Array<CNURBS_Surface*> m_Srf;
    CZPK_Array<CTransform*> m_Tran;
    CZPK_Array<CRealEntity*> m_Ents;
    CZPK_Array<CRealEntity*> m_Export;

private:
    template <class T>
    void ReadObject(CZPK_Array<T*>& queue, std::istream& in, sVUV_IndexBlock& block, int version);
    // Deletes every entity the import queued (a refused container adds nothing to the model).
    void DeleteQueued();
    void ReadObjects(std::istream& in, int version);
    void WarnPremature();

    bool m_bPrematureWarned = false;
};

} // namespace VUZ
