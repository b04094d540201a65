// Deciphering (CDataEncryption::Decrypt) of outside bytes with any chunk size.
// Input: a 32-bit chunk size, one byte of pass phrase length, the phrase, the cipher text.
// Promise: no crash or hang; a heap peak within a small multiple of the cipher text, whatever the
// chunk size; a refusal leaves the output array as it was.
#include "fuzz_support.h"

#include "VUZ/Misc/VUZ_DataEncryption.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (!vuz_fuzz::Start(size, 5))
        return 0;
    const int32_t chunk = static_cast<int32_t>(vuz_fuzz::U32At(data));
    const std::size_t phraseLength = std::min<std::size_t>(data[4], size - 5);
    const std::string phrase(reinterpret_cast<const char*>(data) + 5, phraseLength);
    const std::size_t at = 5 + phraseLength;
    VUZ::CZPK_Array<unsigned char> in;
    if (size > at)
        in.Copy(static_cast<int>(size - at), data + at);

    static const unsigned char kIV[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    VUZ::CDataEncryption d;
    d.SetPassPhrase(phrase.c_str());
    d.SetIV(kIV);
    VUZ::CZPK_Array<unsigned char> out;
    const unsigned char mark[2] = {0xAB, 0xCD};
    out.Copy(2, mark);
    bool refused;
    {
        vuz_fuzz::Budget budget(size);
        refused = vuz_fuzz::Refused([&] { d.Decrypt(out, chunk, in); });
    }
    if (refused)
        vuz_fuzz::Require(out.Count() == 2 && std::memcmp(out.GetArray(), mark, 2) == 0,
                          "a refusal leaves the output unchanged");
    return 0;
}
