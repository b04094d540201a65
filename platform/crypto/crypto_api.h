// Stand-in for the Win32 CryptoAPI calls the data-encryption utility makes (CryptAcquireContext,
// CryptCreateHash, CryptHashData, CryptDeriveKey, CryptSetKeyParam, CryptEncrypt, CryptDecrypt
// and the matching release calls), over OpenSSL libcrypto. Supported: the MD5 hash and the
// two-key triple-DES key (EDE with K1, K2, K1) in CBC mode. The final block is always padded in
// the PKCS #5 manner, whatever padding is asked for, as the strong provider does.
#pragma once
#include <cstdint>

namespace platform::crypto {

using HCRYPTPROV = uintptr_t;
using HCRYPTHASH = uintptr_t;
using HCRYPTKEY = uintptr_t;

constexpr uint32_t PROV_RSA_FULL = 1;
constexpr uint32_t CRYPT_NEWKEYSET = 0x00000008;
constexpr uint32_t CRYPT_EXPORTABLE = 0x00000001;

constexpr uint32_t CALG_MD5 = 0x00008003;
constexpr uint32_t CALG_3DES_112 = 0x00006609;

constexpr uint32_t KP_IV = 1;
constexpr uint32_t KP_PADDING = 3;
constexpr uint32_t KP_MODE = 4;
constexpr uint32_t CRYPT_MODE_CBC = 1;
constexpr uint32_t PKCS5_PADDING = 1;
constexpr uint32_t ZERO_PADDING = 3;

constexpr uint32_t ERROR_MORE_DATA = 234;
constexpr uint32_t NTE_BAD_DATA = 0x80090005u;
constexpr uint32_t NTE_BAD_LEN = 0x80090004u;
constexpr uint32_t NTE_BAD_ALGID = 0x80090008u;
constexpr uint32_t NTE_BAD_KEYSET = 0x80090016u;
constexpr uint32_t NTE_BAD_UID = 0x80090001u;
constexpr uint32_t NTE_FAIL = 0x80090020u;

// Error code of the calling thread's last failed call.
uint32_t GetLastError();

bool CryptAcquireContext(HCRYPTPROV* prov, const char* container, const char* provider, uint32_t provType,
                         uint32_t flags);
bool CryptReleaseContext(HCRYPTPROV prov, uint32_t flags);

bool CryptCreateHash(HCRYPTPROV prov, uint32_t algId, HCRYPTKEY key, uint32_t flags, HCRYPTHASH* hash);
bool CryptHashData(HCRYPTHASH hash, const unsigned char* data, uint32_t length, uint32_t flags);
bool CryptDestroyHash(HCRYPTHASH hash);

bool CryptDeriveKey(HCRYPTPROV prov, uint32_t algId, HCRYPTHASH hash, uint32_t flags, HCRYPTKEY* key);
// KP_IV: 8 bytes; KP_MODE, KP_PADDING: a 32-bit value.
bool CryptSetKeyParam(HCRYPTKEY key, uint32_t param, const unsigned char* data, uint32_t flags);
bool CryptDestroyKey(HCRYPTKEY key);

// In place. Non-final calls take whole 8-byte blocks; the chaining carries over between calls
// and starts again from the set vector after a final call. When the padded output does not fit
// in bufferLength, *dataLength receives the length needed and the call fails with ERROR_MORE_DATA.
bool CryptEncrypt(HCRYPTKEY key, HCRYPTHASH hash, bool final, uint32_t flags, unsigned char* data, uint32_t* dataLength,
                  uint32_t bufferLength);
// In place; the final call checks and strips the padding (NTE_BAD_DATA when it is wrong).
bool CryptDecrypt(HCRYPTKEY key, HCRYPTHASH hash, bool final, uint32_t flags, unsigned char* data,
                  uint32_t* dataLength);

// The provider's published rule for a key from an MD5 hash value: each of two 64-byte buffers
// of 0x36 and 0x5C has its first 16 bytes XORed with the hash and is hashed; the two digests
// are joined and the key is their first keyLength bytes (at most 32; 16 = K1 then K2).
// Kept only because data stored by the VUV container was enciphered with keys made this way;
// an unsalted single hash of a pass phrase is a weak derivation: use it for nothing new.
bool DeriveKeyFromMD5(const unsigned char hashValue[16], unsigned char* key, uint32_t keyLength);

// Overwrites secrets so the compiler cannot drop the store.
void SecureZero(void* data, uint32_t length);

} // namespace platform::crypto
