#include "platform/crypto/crypto_api.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstring>
#include <mutex>
#include <unordered_set>

namespace platform::crypto {

namespace {

thread_local uint32_t t_lastError = 0;

bool Fail(uint32_t code)
{
    t_lastError = code;
    return false;
}

enum class Kind : uint32_t { Provider = 0x50524F56u, Hash = 0x48415348u, Key = 0x4B455920u };

struct Object {
    Kind kind;
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
};

struct Provider final : Object {
    Provider() : Object(Kind::Provider) {}
};

struct Hash final : Object {
    EVP_MD_CTX* ctx = nullptr;
    unsigned char value[16] = {};
    bool finished = false;
    Hash() : Object(Kind::Hash) {}
    ~Hash() override
    {
        EVP_MD_CTX_free(ctx);
        OPENSSL_cleanse(value, sizeof value);
    }
};

struct Key final : Object {
    unsigned char material[16] = {};
    unsigned char iv[8] = {};
    uint32_t mode = CRYPT_MODE_CBC;
    EVP_CIPHER_CTX* ctx = nullptr; // running chain, null between messages
    bool encrypting = false;
    Key() : Object(Kind::Key) {}
    ~Key() override
    {
        EVP_CIPHER_CTX_free(ctx);
        OPENSSL_cleanse(material, sizeof material);
    }
};

// Handles are checked against the live set, so a stale or foreign handle fails cleanly.
std::mutex& HandleLock()
{
    static std::mutex m;
    return m;
}

std::unordered_set<Object*>& Live()
{
    static auto* live = new std::unordered_set<Object*>();
    return *live;
}

uintptr_t Register(Object* o)
{
    std::lock_guard<std::mutex> g(HandleLock());
    Live().insert(o);
    return reinterpret_cast<uintptr_t>(o);
}

// The live object of that kind behind the handle, or null. Called under HandleLock.
Object* LiveLocked(uintptr_t h, Kind kind)
{
    auto* o = reinterpret_cast<Object*>(h);
    return o == nullptr || Live().count(o) == 0 || o->kind != kind ? nullptr : o;
}

template <class T>
T* Lookup(uintptr_t h, Kind kind)
{
    std::lock_guard<std::mutex> g(HandleLock());
    return static_cast<T*>(LiveLocked(h, kind));
}

bool Release(uintptr_t h, Kind kind)
{
    Object* o = nullptr;
    {
        std::lock_guard<std::mutex> g(HandleLock());
        o = LiveLocked(h, kind);
        if (o == nullptr)
            return Fail(NTE_BAD_UID);
        Live().erase(o);
    }
    delete o;
    return true;
}

bool FinishHash(Hash* h)
{
    if (h->finished)
        return true;
    unsigned int n = 0;
    if (EVP_DigestFinal_ex(h->ctx, h->value, &n) != 1 || n != 16)
        return false;
    h->finished = true;
    return true;
}

// Starts a message: the chain begins at the key's vector.
bool StartChain(Key* k, bool encrypting)
{
    if (k->ctx != nullptr && k->encrypting == encrypting)
        return true;
    EVP_CIPHER_CTX_free(k->ctx);
    k->ctx = EVP_CIPHER_CTX_new();
    if (k->ctx == nullptr)
        return false;
    if (EVP_CipherInit_ex(k->ctx, EVP_des_ede_cbc(), nullptr, k->material, k->iv, encrypting ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(k->ctx, 0) != 1) {
        EVP_CIPHER_CTX_free(k->ctx);
        k->ctx = nullptr;
        return false;
    }
    k->encrypting = encrypting;
    return true;
}

void EndChain(Key* k)
{
    EVP_CIPHER_CTX_free(k->ctx);
    k->ctx = nullptr;
}

bool RunBlocks(Key* k, unsigned char* data, uint32_t length)
{
    if (length == 0)
        return true;
    int out = 0;
    // in place is allowed for whole blocks with padding off
    if (EVP_CipherUpdate(k->ctx, data, &out, data, static_cast<int>(length)) != 1)
        return false;
    return static_cast<uint32_t>(out) == length;
}

// The key of an encryption or decryption; null, with the error set, for an unknown key, a hash
// to update on the way (not supported) or no length.
Key* CipherKey(HCRYPTKEY key, HCRYPTHASH hash, const uint32_t* dataLength)
{
    Key* k = Lookup<Key>(key, Kind::Key);
    const uint32_t error = k == nullptr ? NTE_BAD_UID : hash != 0 || dataLength == nullptr ? NTE_FAIL : 0;
    if (error != 0) {
        Fail(error);
        return nullptr;
    }
    return k;
}

} // namespace

uint32_t GetLastError() { return t_lastError; }

bool CryptAcquireContext(HCRYPTPROV* prov, const char*, const char*, uint32_t provType, uint32_t)
{
    if (prov == nullptr)
        return Fail(NTE_FAIL);
    if (provType != PROV_RSA_FULL)
        return Fail(NTE_BAD_KEYSET);
    *prov = Register(new Provider);
    return true;
}

bool CryptReleaseContext(HCRYPTPROV prov, uint32_t) { return Release(prov, Kind::Provider); }

bool CryptCreateHash(HCRYPTPROV prov, uint32_t algId, HCRYPTKEY, uint32_t, HCRYPTHASH* hash)
{
    if (hash == nullptr || Lookup<Provider>(prov, Kind::Provider) == nullptr)
        return Fail(NTE_BAD_UID);
    if (algId != CALG_MD5)
        return Fail(NTE_BAD_ALGID);
    auto* h = new Hash;
    h->ctx = EVP_MD_CTX_new();
    if (h->ctx == nullptr || EVP_DigestInit_ex(h->ctx, EVP_md5(), nullptr) != 1) {
        delete h;
        return Fail(NTE_FAIL);
    }
    *hash = Register(h);
    return true;
}

bool CryptHashData(HCRYPTHASH hash, const unsigned char* data, uint32_t length, uint32_t)
{
    Hash* h = Lookup<Hash>(hash, Kind::Hash);
    if (h == nullptr)
        return Fail(NTE_BAD_UID);
    if (h->finished || (data == nullptr && length != 0))
        return Fail(NTE_FAIL);
    if (length != 0 && EVP_DigestUpdate(h->ctx, data, length) != 1)
        return Fail(NTE_FAIL);
    return true;
}

bool CryptDestroyHash(HCRYPTHASH hash) { return Release(hash, Kind::Hash); }

bool DeriveKeyFromMD5(const unsigned char hashValue[16], unsigned char* key, uint32_t keyLength)
{
    if (hashValue == nullptr || key == nullptr || keyLength > 32)
        return false;
    unsigned char inner[64];
    unsigned char outer[64];
    std::memset(inner, 0x36, sizeof inner);
    std::memset(outer, 0x5C, sizeof outer);
    for (int i = 0; i < 16; ++i) {
        inner[i] ^= hashValue[i];
        outer[i] ^= hashValue[i];
    }
    unsigned char joined[32];
    unsigned int n1 = 0;
    unsigned int n2 = 0;
    bool ok = EVP_Digest(inner, sizeof inner, joined, &n1, EVP_md5(), nullptr) == 1 &&
              EVP_Digest(outer, sizeof outer, joined + 16, &n2, EVP_md5(), nullptr) == 1 && n1 == 16 && n2 == 16;
    if (ok)
        std::memcpy(key, joined, keyLength);
    OPENSSL_cleanse(inner, sizeof inner);
    OPENSSL_cleanse(outer, sizeof outer);
    OPENSSL_cleanse(joined, sizeof joined);
    return ok;
}

void SecureZero(void* data, uint32_t length)
{
    if (data != nullptr && length != 0)
        OPENSSL_cleanse(data, length);
}

bool CryptDeriveKey(HCRYPTPROV prov, uint32_t algId, HCRYPTHASH hash, uint32_t, HCRYPTKEY* key)
{
    if (key == nullptr || Lookup<Provider>(prov, Kind::Provider) == nullptr)
        return Fail(NTE_BAD_UID);
    Hash* h = Lookup<Hash>(hash, Kind::Hash);
    if (h == nullptr)
        return Fail(NTE_BAD_UID);
    if (algId != CALG_3DES_112)
        return Fail(NTE_BAD_ALGID);
    if (!FinishHash(h))
        return Fail(NTE_FAIL);
    auto* k = new Key;
    if (!DeriveKeyFromMD5(h->value, k->material, sizeof k->material)) {
        delete k;
        return Fail(NTE_FAIL);
    }
    *key = Register(k);
    return true;
}

bool CryptSetKeyParam(HCRYPTKEY key, uint32_t param, const unsigned char* data, uint32_t)
{
    Key* k = Lookup<Key>(key, Kind::Key);
    if (k == nullptr)
        return Fail(NTE_BAD_UID);
    if (data == nullptr)
        return Fail(NTE_FAIL);
    uint32_t value = 0;
    switch (param) {
    case KP_IV:
        std::memcpy(k->iv, data, sizeof k->iv);
        EndChain(k);
        return true;
    case KP_MODE:
        std::memcpy(&value, data, sizeof value);
        if (value != CRYPT_MODE_CBC)
            return Fail(NTE_BAD_DATA);
        k->mode = value;
        return true;
    case KP_PADDING:
        // accepted and ignored: the final block is always PKCS #5 padded
        return true;
    default: return Fail(NTE_BAD_DATA);
    }
}

bool CryptDestroyKey(HCRYPTKEY key) { return Release(key, Kind::Key); }

bool CryptEncrypt(HCRYPTKEY key, HCRYPTHASH hash, bool final, uint32_t, unsigned char* data, uint32_t* dataLength,
                  uint32_t bufferLength)
{
    Key* k = CipherKey(key, hash, dataLength);
    if (k == nullptr)
        return false;
    const uint32_t length = *dataLength;
    if (!final) {
        if (length % 8 != 0)
            return Fail(NTE_BAD_LEN);
        if (data == nullptr && length != 0)
            return Fail(NTE_FAIL);
        if (!StartChain(k, true) || !RunBlocks(k, data, length)) {
            EndChain(k);
            return Fail(NTE_FAIL);
        }
        return true;
    }
    const uint32_t pad = 8 - length % 8;
    const uint32_t total = length + pad;
    if (total > bufferLength || data == nullptr) {
        *dataLength = total;
        return Fail(ERROR_MORE_DATA);
    }
    std::memset(data + length, static_cast<int>(pad), pad);
    bool ok = StartChain(k, true) && RunBlocks(k, data, total);
    EndChain(k);
    if (!ok)
        return Fail(NTE_FAIL);
    *dataLength = total;
    return true;
}

bool CryptDecrypt(HCRYPTKEY key, HCRYPTHASH hash, bool final, uint32_t, unsigned char* data, uint32_t* dataLength)
{
    Key* k = CipherKey(key, hash, dataLength);
    if (k == nullptr)
        return false;
    const uint32_t length = *dataLength;
    if (length % 8 != 0 || (data == nullptr && length != 0) || (final && length == 0)) {
        EndChain(k);
        return Fail(NTE_BAD_DATA);
    }
    if (!StartChain(k, false) || !RunBlocks(k, data, length)) {
        EndChain(k);
        return Fail(NTE_FAIL);
    }
    if (!final)
        return true;
    EndChain(k);
    const uint32_t pad = data[length - 1];
    if (pad < 1 || pad > 8)
        return Fail(NTE_BAD_DATA);
    for (uint32_t i = length - pad; i < length; ++i)
        if (data[i] != pad)
            return Fail(NTE_BAD_DATA);
    *dataLength = length - pad;
    return true;
}

} // namespace platform::crypto
