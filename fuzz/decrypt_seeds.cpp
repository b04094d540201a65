// Seeds of decrypt_fuzz: texts enciphered by Encrypt under a few phrases and chunk sizes.
#include "fuzz_support.h"

#include "VUZ/Misc/VUZ_DataEncryption.h"

#include <cstring>

// Writes 24 seeds, from two phrases, three chunk sizes and four text lengths, each laid out as the
// target parses it. The IV is not stored in a seed, so it has to equal the target's.
int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    static const unsigned char kIV[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const char* phrases[] = {"", "VUV pass phrase"};
    int k = 0;
    for (const char* phrase : phrases)
        for (int chunk : {8, 64, 256})
            for (int n : {0, 5, 40, 300}) {
                VUZ::CDataEncryption e;
                e.SetPassPhrase(phrase);
                e.SetIV(kIV);
                VUZ::CZPK_Array<unsigned char> plain, sealed;
                for (int i = 0; i < n; ++i)
                    plain.PushBack(static_cast<unsigned char>(i * 7), 1);
                e.Encrypt(sealed, chunk, plain);
                std::string seed;
                vuz_fuzz::PutU32(seed, static_cast<uint32_t>(chunk));
                // The length fits one byte, so a phrase may have at most 255 characters. With the
                // 15-character phrase, the cipher text starts at byte 5 + 15 = 20.
                seed.push_back(static_cast<char>(std::strlen(phrase)));
                seed += phrase;
                if (sealed.Count() > 0)
                    seed.append(reinterpret_cast<const char*>(sealed.GetArray()), sealed.Count());
                vuz_fuzz::WriteSeed(argv[1], "sealed" + std::to_string(k++), seed);
            }
    return 0;
}
