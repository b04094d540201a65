#include "VUZ/Support/General/Parsers/VUVParser_IMP.h"

#include "VUZ/Utils/VUZ_Ini.h"

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_VUVBlockIO.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_DataEncryption.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Utils/VUZ_FileStream.h"
#include "platform/file/file_write.h"
#include "platform/sys/hex_digit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>

namespace VUZ {

const char* const kVUVDefaultKeyText = "ZQX_PLOWEN_DUT";
const char* const kVUVCipherIVText = "5A3C96E1B7240F8D";

namespace {

constexpr char kSignature[] = "TavimoreVUV";
constexpr int kSignatureBytes = 12; // the text and its NUL
constexpr int32_t kWrittenVersion = 3;
constexpr int kPieceBytes = 256;
constexpr int kPassPhraseArea = 1024;

enum : uint32_t {
    CODE_PTS = 1, CODE_PTS_END = 2,
    CODE_TRI = 3, CODE_TRI_END = 4,
    CODE_VEC = 7, CODE_VEC_END = 8,
    CODE_LIN = 11, CODE_LIN_END = 12,
    CODE_SRF = 13, CODE_SRF_END = 14,
    CODE_CRV = 15, CODE_CRV_END = 16,
    CODE_TRAN = 0x20000010, CODE_TRAN_END = 0x20000011,
};

} // namespace

bool ParseIV(const char* hex, unsigned char iv[8])
{
    if (!hex || std::strlen(hex) != 16)
        return false;
    for (int i = 0; i < 8; ++i) {
        const int hi = platform::HexDigit(hex[2 * i]), lo = platform::HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        iv[i] = static_cast<unsigned char>(hi * 16 + lo);
    }
    return true;
}

namespace {

// Built once, at the first use of any of them: the settings, then the master cipher, then the
// key store loaded from its file.
struct sVUVGlobals {
    sVUVKeySettings settings;
    std::optional<CWMQ_Encryption> master;
    std::optional<CWMQKeyStore> store;
};

sVUVGlobals& Globals()
{
    static sVUVGlobals g;
    static std::once_flag once;
    std::call_once(once, [] {
        g.settings = ReadVUVKeySettings();
        g.master.emplace(g.settings);
        const char* home = Info.GetHomeDir();
        g.store.emplace((std::filesystem::path(home ? home : "") / "VUVKeys.ini").string());
        g.store->Load();
    });
    return g;
}

std::string Hex(const char* bytes, int n)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string s;
    s.reserve(2 * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        s += kDigits[b >> 4];
        s += kDigits[b & 15];
    }
    return s;
}

// The key file holds what opens this installation's containers: owner-only, whatever the umask
// or an earlier build left.
void OwnerOnly(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 07777) != 0600)
        ::fchmod(fd, 0600);
}

// The text at the end of the file (made when missing) in one write; a link is refused.
bool AppendPrivately(const std::string& path, const std::string& text)
{
    const int fd = platform::file::OpenAppend(path);
    if (fd < 0)
        return false;
    OwnerOnly(fd);
    const bool ok = WriteAllToFile(fd, text.data(), text.size());
    return (::close(fd) == 0) && ok;
}

void CopyKeyText(char field[32], const char* text)
{
    std::memset(field, 0, 32);
    if (text)
        std::strncpy(field, text, 31);
}

} // namespace

// ---- key ----

CWMQ_Encryption_Key::CWMQ_Encryption_Key() { *this = Globals().settings.defaultKey; }

CWMQ_Encryption_Key::CWMQ_Encryption_Key(const char* text) { CopyKeyText(m_key, text); }

CWMQ_Encryption_Key::CWMQ_Encryption_Key(const CWMQ_Encryption_Key& other) { std::memcpy(m_key, other.m_key, sizeof m_key); }

CWMQ_Encryption_Key& CWMQ_Encryption_Key::operator=(const CWMQ_Encryption_Key& other)
{
    std::memmove(m_key, other.m_key, sizeof m_key);
    return *this;
}

bool CWMQ_Encryption_Key::SetKey(const char* text)
{
    if (!text || std::strlen(text) >= sizeof m_key)
        return false;
    CopyKeyText(m_key, text);
    return true;
}

bool CWMQ_Encryption_Key::operator==(const CWMQ_Encryption_Key& other) const
{
    return std::strncmp(m_key, other.m_key, sizeof m_key) == 0;
}

// ---- settings ----

sVUVKeySettings ParseVUVKeySettings(const char* keyText, const char* ivHex)
{
    sVUVKeySettings s;
    if (!keyText || std::strlen(keyText) >= 32)
        keyText = kVUVDefaultKeyText;
    CopyKeyText(s.defaultKey.m_key, keyText);
    if (!ParseIV(ivHex, s.iv))
        ParseIV(kVUVCipherIVText, s.iv);
    return s;
}

sVUVKeySettings ReadVUVKeySettings()
{
    // [Application] VUVDefaultKey and VUVCipherIV of the application ini, defaults written back.
    const CZPK_String key = ReadIniString(IniKey::VUVDefaultKey);
    const CZPK_String iv = ReadIniString(IniKey::VUVCipherIV);
    return ParseVUVKeySettings(key.GetString(), iv.GetString());
}

// ---- header ----

void sVUV_Header::Clear()
{
    std::memset(signature, 0, sizeof signature);
    version = 0;
    numBlocks = 0;
    indexOffset = 0;
    std::memset(key, 0, sizeof key);
}

void sVUV_Header::SetSignature()
{
    std::memset(signature, 0, sizeof signature);
    std::memcpy(signature, kSignature, kSignatureBytes);
}

bool sVUV_Header::SignatureMatches() const { return std::memcmp(signature, kSignature, kSignatureBytes) == 0; }

void sVUV_Header::Encode(unsigned char out[kBytes]) const
{
    std::memset(out, 0, kBytes);
    std::memcpy(out, signature, sizeof signature);
    vuv::Store(out + 16, version);
    vuv::Store(out + 20, numBlocks);
    vuv::Store(out + 24, indexOffset);
    std::memcpy(out + kKeyOffset, key, kKeyBytes);
}

void sVUV_Header::Decode(const unsigned char in[kBytes])
{
    std::memcpy(signature, in, sizeof signature);
    version = vuv::Load<int32_t>(in + 16);
    numBlocks = vuv::Load<int32_t>(in + 20);
    indexOffset = vuv::Load<uint32_t>(in + 24);
    std::memcpy(key, in + kKeyOffset, kKeyBytes);
}

// ---- cipher ----

CWMQ_Encryption::CWMQ_Encryption() : CWMQ_Encryption(Globals().settings) {}

CWMQ_Encryption::CWMQ_Encryption(const sVUVKeySettings& settings) : m_key(settings.defaultKey)
{
    std::memcpy(m_iv, settings.iv, sizeof m_iv);
}

CWMQ_Encryption::CWMQ_Encryption(const CWMQ_Encryption& other) : m_key(other.m_key)
{
    std::memcpy(m_iv, other.m_iv, sizeof m_iv);
}

CWMQ_Encryption& CWMQ_Encryption::operator=(const CWMQ_Encryption& other)
{
    m_key = other.m_key;
    std::memmove(m_iv, other.m_iv, sizeof m_iv);
    return *this;
}

const CWMQ_Encryption& CWMQ_Encryption::Master() { return *Globals().master; }

void CWMQ_Encryption::Encrypt(const char* data, int length, CZPK_Array<char>* output, const char* passPhrase) const
{
    Run(data, length, output, passPhrase, true);
}

void CWMQ_Encryption::Decrypt(const char* data, int length, CZPK_Array<char>* output, const char* passPhrase) const
{
    Run(data, length, output, passPhrase, false);
}

void CWMQ_Encryption::Run(const char* data, int length, CZPK_Array<char>* output, const char* passPhrase,
                          bool encipher) const
{
    static constexpr const char* kFunc = "VUZ::CWMQ_Encryption::Encrypt";
    if (!output)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "output", "Null Pointer");
    if (length > 0 && !data)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "data", "Null Pointer");
    // The phrase goes through a holding area: at most 1023 characters.
    char phrase[kPassPhraseArea] = {};
    std::strncpy(phrase, passPhrase ? passPhrase : m_key.m_key, kPassPhraseArea - 1);
    CDataEncryption cipher;
    cipher.SetIV(m_iv);
    cipher.SetPassPhrase(phrase);
    std::memset(phrase, 0, sizeof phrase);
    CZPK_Array<unsigned char> in;
    if (length > 0) {
        in.CheckSpace(length);
        std::memcpy(in.GetArray(), data, static_cast<std::size_t>(length));
    }
    CZPK_Array<unsigned char> out;
    if (encipher)
        cipher.Encrypt(out, kPieceBytes, in);
    else
        cipher.Decrypt(out, kPieceBytes, in);
    const int n = out.Count();
    output->CheckSpace(n);
    if (n > 0)
        std::memcpy(output->GetArray(), out.GetArray(), static_cast<std::size_t>(n));
}

// ---- key store ----

CWMQKeyStore::CWMQKeyStore(std::string file) : m_file(std::move(file)) {}

CWMQKeyStore& CWMQKeyStore::Global() { return *Globals().store; }

std::string CWMQKeyStore::MakeRecord(const CWMQ_Encryption_Key& key)
{
    CZPK_Array<char> enciphered;
    CWMQ_Encryption::Master().Encrypt(key.m_key, static_cast<int>(sizeof key.m_key), &enciphered, nullptr);
    return enciphered.Count() ? Hex(enciphered.GetArray(), enciphered.Count()) : std::string();
}

bool CWMQKeyStore::Holds(const std::string& record) const
{
    return std::find(m_records.begin(), m_records.end(), record) != m_records.end();
}

void CWMQKeyStore::Load()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // A key file an earlier build left readable to others is made the owner's alone.
    const int fd = ::open(m_file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        OwnerOnly(fd);
        ::close(fd);
    }
    std::ifstream file(m_file);
    std::string line;
    while (std::getline(file, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        if (!line.empty() && !Holds(line))
            m_records.push_back(line);
    }
}

bool CWMQKeyStore::AddKey(const CWMQ_Encryption_Key& key)
{
    const std::string record = MakeRecord(key);
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (record.empty() || Holds(record))
        return false;
    m_records.push_back(record);
    return true;
}

void CWMQKeyStore::AddKeyAndSave(const CWMQ_Encryption_Key& key)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!AddKey(key))
        return;
    if (!AppendPrivately(m_file, m_records.back() + '\n'))
        Output.Warning("Unable to open output file %s", m_file.c_str());
}

int CWMQKeyStore::Count() const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return static_cast<int>(m_records.size());
}

std::string CWMQKeyStore::Record(int i) const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_records.at(static_cast<std::size_t>(i));
}

// ---- engine ----

CFileVUV_IMP::CFileVUV_IMP() : m_bVerbose(true)
{
    VUZ_FRAME_BEGIN("VUZ::CFileVUV_IMP::CFileVUV_IMP")
    VUZ_FRAME_END
}

CFileVUV_IMP::~CFileVUV_IMP() { Reset(); }

void CFileVUV_IMP::Reset()
{
    VUZ_FRAME_BEGIN("VUZ::CFileVUV_IMP::Reset")
    m_Index.Reset();
    m_Header.Clear();
    m_Pts.Reset();
    m_Tri.Reset();
    m_Vec.Reset();
    m_Lin.Reset();
    m_Crv.Reset();
    m_Srf.Reset();
    m_Tran.Reset();
    m_Ents.Reset();
    m_Export.Reset();
    VUZ_FRAME_END
}

void CFileVUV_IMP::WarnPremature()
{
    if (m_bPrematureWarned)
        return;
    m_bPrematureWarned = true;
    Output.ShowText("Warning: Premature end of file found. Aborting.");
}

int CFileVUV_IMP::CheckNumberOfBlocks(std::istream& in, sVUV_IndexBlock block, int endCode)
{
    VUZ_FRAME_BEGIN("VUZ::CFileVUV_IMP::CheckNumberOfBlocks")
    const std::streampos start = in.tellg();
    int count = 0;
    bool complete = false;
    while (vuv::TryReadIndexBlock(in, block)) {
        ++count;
        if (block.code == static_cast<uint32_t>(endCode)) {
            complete = true;
            break;
        }
    }
    in.clear();
    in.seekg(start);
    if (!complete) {
        WarnPremature();
        return -1;
    }
    return count;
    VUZ_FRAME_END
}

template <class T>
void CFileVUV_IMP::ReadObject(CZPK_Array<T*>& queue, std::istream& in, sVUV_IndexBlock& block, int version)
{
    T* entity = new T();
    queue.PushBack(entity);
    try {
        entity->ImportVUV(in, block, version);
    } catch (...) {
        // A refused object is no entity: it leaves its queue and the model.
        queue.PopBack();
        delete entity;
        throw;
    }
    if (!m_bVerbose)
        return;
    try {
        entity->Properties(false);
    } catch (const CZPK_Exception&) {
        // An entity the file left without data (a curve of an unknown version) has no extent to
        // list; that is no reason to refuse the file.
    }
}

bool CFileVUV_IMP::ImportVUV(std::istream& in)
{
    VUZ_FRAME_BEGIN("VUZ::CFileVUV_IMP::ImportVUV")
    Reset();
    m_bPrematureWarned = false;
    unsigned char raw[sVUV_Header::kBytes];
    in.clear();
    in.seekg(0, std::ios::beg);
    in.read(reinterpret_cast<char*>(raw), sVUV_Header::kBytes);
    if (in.gcount() != sVUV_Header::kBytes) {
        in.clear();
        Output.Warning("Import file signature mis-match");
        return false;
    }
    m_Header.Decode(raw);
    if (!m_Header.SignatureMatches()) {
        m_Header.Clear();
        Output.Warning("Import file signature mis-match");
        return false;
    }
    const int version = m_Header.version;
    if (m_bVerbose)
        Output.ShowText("VUV file format version: %d", version);
    if (version > kWrittenVersion)
        Output.Warning("VUV format version %d is newer than this reader (3); reading on.", version);

    in.seekg(static_cast<std::streamoff>(m_Header.indexOffset), std::ios::beg);
    try {
        ReadObjects(in, version);
    } catch (...) {
        DeleteQueued();
        throw;
    }
    in.clear();
    return true;
    VUZ_FRAME_END
}

void CFileVUV_IMP::DeleteQueued()
{
    auto drop = [](auto& queue) {
        for (int i = 0; i < queue.Count(); ++i)
            delete queue[i];
        queue.Reset();
    };
    drop(m_Pts);
    drop(m_Tri);
    drop(m_Vec);
    drop(m_Lin);
    drop(m_Crv);
    drop(m_Srf);
    drop(m_Tran);
}

void CFileVUV_IMP::ReadObjects(std::istream& in, int version)
{
    for (int i = 0; i < m_Header.numBlocks;) {
        sVUV_IndexBlock block{};
        const std::streampos here = in.tellg();
        if (!in || here == std::streampos(-1) || !vuv::TryReadIndexBlock(in, block)) {
            // The index holds fewer records than the header says.
            WarnPremature();
            break;
        }
        in.seekg(here);
        uint32_t endCode = 0;
        switch (block.code) {
        case CODE_PTS: endCode = CODE_PTS_END; break;
        case CODE_TRI: endCode = CODE_TRI_END; break;
        case CODE_VEC: endCode = CODE_VEC_END; break;
        case CODE_LIN: endCode = CODE_LIN_END; break;
        case CODE_SRF: endCode = CODE_SRF_END; break;
        case CODE_CRV: endCode = CODE_CRV_END; break;
        case CODE_TRAN: endCode = CODE_TRAN_END; break;
        default:
            Output.Warning("Unknown object type in VUV file");
            vuv::TryReadIndexBlock(in, block);
            ++i;
            continue;
        }
        const int n = CheckNumberOfBlocks(in, block, static_cast<int>(endCode));
        if (n < 0)
            break;
        i += n;
        switch (block.code) {
        case CODE_PTS: ReadObject(m_Pts, in, block, version); break;
        case CODE_TRI: ReadObject(m_Tri, in, block, version); break;
        case CODE_VEC: ReadObject(m_Vec, in, block, version); break;
        case CODE_LIN: ReadObject(m_Lin, in, block, version); break;
        case CODE_SRF: ReadObject(m_Srf, in, block, version); break;
        case CODE_CRV: ReadObject(m_Crv, in, block, version); break;
        default: ReadObject(m_Tran, in, block, version); break;
        }
    }
}

void CFileVUV_IMP::ExportVUV(std::ostream& out, CWMQ_Encryption_Key key)
{
    VUZ_FRAME_BEGIN("VUZ::CFileVUV_IMP::ExportVUV")
    static constexpr const char* kFunc = "VUZ::CFileVUV_IMP::ExportVUV";
    m_Index.Reset();
    m_Header.Clear();
    unsigned char raw[sVUV_Header::kBytes] = {};
    out.write(reinterpret_cast<const char*>(raw), sVUV_Header::kBytes);
    for (int i = 0; i < m_Export.Count(); ++i)
        m_Export[i]->ExportVUV(out, &m_Index, -1);

    const std::streampos at = out.tellp();
    if (!out || at == std::streampos(-1) || static_cast<std::streamoff>(at) > static_cast<std::streamoff>(UINT32_MAX))
        VUZ_THROW(ZPK_GENERAL, kFunc);
    const int n = m_Index.Count();
    vuv::CWriteBuffer index(out, kFunc);
    for (int i = 0; i < n; ++i) {
        index.U32(m_Index[i].code);
        index.U32(m_Index[i].kind);
        index.U32(m_Index[i].offset);
    }
    index.Finish();

    m_Header.SetSignature();
    m_Header.version = kWrittenVersion;
    m_Header.numBlocks = n;
    m_Header.indexOffset = static_cast<uint32_t>(static_cast<std::streamoff>(at));
    // The field marks a keyed container; the data stays in the clear.
    if (key != CWMQ_Encryption_Key()) {
        CZPK_Array<char> enciphered;
        CWMQ_Encryption::Master().Encrypt(key.m_key, static_cast<int>(sizeof key.m_key), &enciphered, nullptr);
        const int bytes = std::min(enciphered.Count(), sVUV_Header::kKeyBytes);
        if (bytes > 0)
            std::memcpy(m_Header.key, enciphered.GetArray(), static_cast<std::size_t>(bytes));
    }
    m_Header.Encode(raw);
    out.seekp(0, std::ios::beg);
    out.write(reinterpret_cast<const char*>(raw), sVUV_Header::kBytes);
    out.seekp(0, std::ios::end);
    vuv::CheckWritten(out, kFunc);
    VUZ_FRAME_END
}

void CFileVUV_IMP::UnlockAll()
{
    VUZ_FRAME_BEGIN("VUZ::CFileVUV_IMP::UnlockAll")
    auto unlock = [](auto& queue) {
        for (int i = 0; i < queue.Count(); ++i)
            queue[i]->UnlockIfCreator();
    };
    unlock(m_Pts);
    unlock(m_Tri);
    unlock(m_Vec);
    unlock(m_Lin);
    unlock(m_Crv);
    unlock(m_Srf);
    unlock(m_Tran);
    unlock(m_Ents);
    VUZ_FRAME_END
}

} // namespace VUZ
