// Enciphers and deciphers byte arrays with a key derived from a pass phrase (two-key triple DES
// in CBC mode with a caller-given 8-byte vector), for the VUV container's key handling.
#pragma once

#include <cstddef>

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

class VUZ_API CDataEncryption {
public:
    CDataEncryption();
    ~CDataEncryption();
    CDataEncryption(const CDataEncryption&) = delete;
    CDataEncryption& operator=(const CDataEncryption&) = delete;

    // Keeps a copy of the phrase; the copy held before is wiped. Null is the empty phrase.
    void SetPassPhrase(const char* phrase);
    void SetIV(const unsigned char* iv);

    // chunkSize: a positive multiple of 8 (the chaining runs across chunks). On any failure out
    // is left as it was.
    CZPK_Array<unsigned char>& Encrypt(CZPK_Array<unsigned char>& out, int chunkSize,
                                       const CZPK_Array<unsigned char>& in);
    CZPK_Array<unsigned char>& Decrypt(CZPK_Array<unsigned char>& out, int chunkSize,
                                       const CZPK_Array<unsigned char>& in);

private:
    void Run(CZPK_Array<unsigned char>& out, int chunkSize, const CZPK_Array<unsigned char>& in, bool encipher);
    void WipePhrase();

    char* m_pPassPhrase;
    std::size_t m_PassPhraseLength;
    unsigned char m_IV[8];
};

} // namespace VUZ
