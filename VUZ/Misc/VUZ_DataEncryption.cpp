/*
 * Runs a byte array through a block cipher, chunk by chunk, with CryptoAPI calls. SetPassPhrase
 * and SetIV store the settings and must come before the call that is to use them. Encrypt and
 * Decrypt differ only in a flag and both go to Run, which derives a new key from the stored phrase
 * and restarts the chaining from the stored vector. No cipher state survives a call, so one object
 * can serve many arrays. The caller's array is written last, after the complete result exists.
 */
#include "VUZ/Misc/VUZ_DataEncryption.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "platform/crypto/crypto_api.h"

namespace VUZ {

namespace cr = platform::crypto;

namespace {

// Releases whatever the set-up acquired, in reverse order.
struct CipherSession {
    cr::HCRYPTPROV prov = 0;
    cr::HCRYPTHASH hash = 0;
    cr::HCRYPTKEY key = 0;
    ~CipherSession()
    {
        // Key and hash belong to the provider context, so they must go before it. A handle still
        // at 0 was not acquired because the set-up stopped earlier.
        if (key)
            cr::CryptDestroyKey(key);
        if (hash)
            cr::CryptDestroyHash(hash);
        if (prov)
            cr::CryptReleaseContext(prov, 0);
    }
};

// A work buffer whose bytes are wiped before release: it holds plain text.
struct WipedBuffer {
    std::vector<unsigned char> bytes;
    ~WipedBuffer()
    {
        if (!bytes.empty())
            cr::SecureZero(bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
};

} // namespace

// The phrase pointer is non-null from here until destruction whenever no member is running, so Run
// hashes it without a check.
CDataEncryption::CDataEncryption() : m_pPassPhrase(new char[1]{'\0'}), m_PassPhraseLength(0), m_IV{} {}

CDataEncryption::~CDataEncryption()
{
    WipePhrase();
    cr::SecureZero(m_IV, sizeof m_IV);
}

void CDataEncryption::WipePhrase()
{
    if (m_pPassPhrase != nullptr) {
        // The extra byte is the terminator: the whole allocation is overwritten while it is still
        // owned.
        cr::SecureZero(m_pPassPhrase, static_cast<uint32_t>(m_PassPhraseLength + 1));
        delete[] m_pPassPhrase;
        m_pPassPhrase = nullptr;
    }
    m_PassPhraseLength = 0;
}

void CDataEncryption::SetPassPhrase(const char* phrase)
{
    const std::size_t n = phrase ? std::strlen(phrase) : 0;
    char* copy = new char[n + 1];
    if (n != 0)
        std::memcpy(copy, phrase, n);
    copy[n] = '\0';
    // The new copy is complete before the old phrase goes, so a failed allocation above leaves the
    // object as it was.
    WipePhrase();
    m_pPassPhrase = copy;
    m_PassPhraseLength = n;
}

void CDataEncryption::SetIV(const unsigned char* iv)
{
    // Reads exactly 8 bytes; null keeps the vector already set.
    if (iv != nullptr)
        std::memcpy(m_IV, iv, sizeof m_IV);
}

CZPK_Array<unsigned char>& CDataEncryption::Encrypt(CZPK_Array<unsigned char>& out, int chunkSize,
                                                    const CZPK_Array<unsigned char>& in)
{
    VUZ_FRAME_BEGIN("VUZ::CDataEncryption::Encrypt")
    Run(out, chunkSize, in, true);
    return out;
    VUZ_FRAME_END
}

CZPK_Array<unsigned char>& CDataEncryption::Decrypt(CZPK_Array<unsigned char>& out, int chunkSize,
                                                    const CZPK_Array<unsigned char>& in)
{
    VUZ_FRAME_BEGIN("VUZ::CDataEncryption::Decrypt")
    Run(out, chunkSize, in, false);
    return out;
    VUZ_FRAME_END
}

void CDataEncryption::Run(CZPK_Array<unsigned char>& out, int chunkSize, const CZPK_Array<unsigned char>& in,
                          bool encipher)
{
    const char* func = encipher ? "VUZ::CDataEncryption::Encrypt" : "VUZ::CDataEncryption::Decrypt";
    // A size of 0 or less never advances, and a size that is not whole blocks breaks the chaining
    // of the chunks before the last.
    if (chunkSize <= 0 || chunkSize % 8 != 0)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, func, "chunkSize", "Invalid chunk size");

    const char* setupFailed = "Could not set up the cipher";
    const char* runFailed = encipher ? "Could not encipher the data" : "Could not decipher the data";

    // Each throw below unwinds through this object, which frees whatever handles were acquired by
    // then.
    CipherSession s;
    if (!cr::CryptAcquireContext(&s.prov, nullptr, "Microsoft Strong Cryptographic Provider", cr::PROV_RSA_FULL, 0)) {
        // A missing key container is the one failure worth a second try, which creates it; any
        // other error ends the call.
        if (cr::GetLastError() != cr::NTE_BAD_KEYSET ||
            !cr::CryptAcquireContext(&s.prov, nullptr, "Microsoft Strong Cryptographic Provider", cr::PROV_RSA_FULL,
                                     cr::CRYPT_NEWKEYSET))
            VUZ_THROW_P(ZPK_INVALID_OPERATION, func, "", setupFailed);
    }
    if (!cr::CryptCreateHash(s.prov, cr::CALG_MD5, 0, 0, &s.hash) ||
        !cr::CryptHashData(s.hash, reinterpret_cast<const unsigned char*>(m_pPassPhrase),
                           static_cast<uint32_t>(m_PassPhraseLength), 0) ||
        !cr::CryptDeriveKey(s.prov, cr::CALG_3DES_112, s.hash, cr::CRYPT_EXPORTABLE, &s.key))
        VUZ_THROW_P(ZPK_INVALID_OPERATION, func, "", setupFailed);
    const uint32_t mode = cr::CRYPT_MODE_CBC;
    const uint32_t padding = cr::ZERO_PADDING;
    // The vector has to be in place before the first chunk, since each later block is chained to
    // the one before it.
    if (!cr::CryptSetKeyParam(s.key, cr::KP_IV, m_IV, 0) ||
        !cr::CryptSetKeyParam(s.key, cr::KP_MODE, reinterpret_cast<const unsigned char*>(&mode), 0) ||
        !cr::CryptSetKeyParam(s.key, cr::KP_PADDING, reinterpret_cast<const unsigned char*>(&padding), 0))
        VUZ_THROW_P(ZPK_INVALID_OPERATION, func, "", setupFailed);

    const int total = in.Count();
    const unsigned char* src = total > 0 ? const_cast<CZPK_Array<unsigned char>&>(in).GetArray() : nullptr;

    // The result is built apart and handed over only when every chunk went through.
    WipedBuffer result;
    WipedBuffer work;
    // The work buffer takes one chunk of the input, never more than the input holds: a huge chunk
    // size must not allocate before the data is looked at.
    const std::size_t workSize = static_cast<std::size_t>(std::min(chunkSize, total));
    work.bytes.resize(workSize);
    // The counter is 64-bit because the last step may pass the int range: with 2,000,000,000 bytes
    // in chunks of 1,500,000,000 it ends at 3,000,000,000.
    for (int64_t at = 0; at < total; at += chunkSize) {
        const int offset = static_cast<int>(at);
        const int n = (total - offset < chunkSize) ? total - offset : chunkSize;
        // Just the last chunk is flagged final, which is where padding is applied. For 20 bytes in
        // chunks of 16 the passes take 16 and then 4 bytes, and enciphering pads the 4 to a block
        // of 8.
        const bool final = offset + n >= total;
        if (work.bytes.size() < workSize)
            work.bytes.resize(workSize);
        std::memcpy(work.bytes.data(), src + offset, static_cast<std::size_t>(n));
        uint32_t length = static_cast<uint32_t>(n);
        bool ok;
        if (encipher) {
            ok = cr::CryptEncrypt(s.key, 0, final, 0, work.bytes.data(), &length,
                                  static_cast<uint32_t>(work.bytes.size()));
            // Five input bytes give a work buffer of 5, but the padded block needs 8. The failed
            // call reports that size in length, so the buffer grows and the call is repeated with
            // the input length restored.
            if (!ok && cr::GetLastError() == cr::ERROR_MORE_DATA) {
                // the final chunk grows by its padding
                const uint32_t needed = length;
                work.bytes.resize(needed);
                length = static_cast<uint32_t>(n);
                ok = cr::CryptEncrypt(s.key, 0, final, 0, work.bytes.data(), &length, needed);
            }
        } else {
            ok = cr::CryptDecrypt(s.key, 0, final, 0, work.bytes.data(), &length);
        }
        if (!ok)
            VUZ_THROW_P(ZPK_INVALID_OPERATION, func, "", runFailed);
        // Chunks before the last keep their size, so the input offset is also the right place in
        // the result.
        result.bytes.resize(static_cast<std::size_t>(offset) + length);
        if (length != 0)
            std::memcpy(result.bytes.data() + offset, work.bytes.data(), length);
    }

    const int produced = static_cast<int>(result.bytes.size());
    // The input has been fully read by now, so out may be the same array as in.
    out.CheckSpace(produced);
    if (produced > 0)
        std::memcpy(out.GetArray(), result.bytes.data(), result.bytes.size());
}

} // namespace VUZ
