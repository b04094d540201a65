#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VUZ/Misc/VUZ_DataEncryption.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "testing/allocation_meter.h"

using namespace VUZ;

namespace {

const unsigned char kIV[8] = {1, 2, 3, 4, 5, 6, 7, 8};

CZPK_Array<unsigned char> Bytes(const std::vector<unsigned char>& v)
{
    return CZPK_Array<unsigned char>(static_cast<int>(v.size()), v.data());
}

std::vector<unsigned char> Vec(const CZPK_Array<unsigned char>& a)
{
    std::vector<unsigned char> v;
    for (int i = 0; i < a.Count(); ++i)
        v.push_back(a[i]);
    return v;
}

std::vector<unsigned char> Pattern(int n)
{
    std::vector<unsigned char> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        v[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i * 7 + 3);
    return v;
}

std::string Hex(const std::vector<unsigned char>& v)
{
    static const char* d = "0123456789abcdef";
    std::string s;
    for (unsigned char c : v) {
        s += d[c >> 4];
        s += d[c & 15];
    }
    return s;
}

struct Cipher {
    CDataEncryption enc;
    explicit Cipher(const char* phrase)
    {
        enc.SetPassPhrase(phrase);
        enc.SetIV(kIV);
    }
};

} // namespace

TEST(DataEncryption, RoundTripsAndSizes)
{
    Cipher c("VUV pass phrase");
    for (int n : {1, 8, 255, 256, 257}) {
        SCOPED_TRACE(n);
        const std::vector<unsigned char> plain = Pattern(n);
        CZPK_Array<unsigned char> in = Bytes(plain), sealed, opened;
        c.enc.Encrypt(sealed, 256, in);
        // whole blocks, always at least one byte of padding
        EXPECT_EQ(sealed.Count(), (n / 8 + 1) * 8);
        c.enc.Decrypt(opened, 256, sealed);
        EXPECT_EQ(Vec(opened), plain);
    }
    CZPK_Array<unsigned char> in = Bytes(Pattern(256)), sealed;
    EXPECT_EQ(c.enc.Encrypt(sealed, 256, in).Count(), 264);
}

TEST(DataEncryption, MatchesIndependentTripleDes)
{
    // Key from the provider's derivation rule (computed apart), EDE K1,K2,K1 CBC with PKCS #5
    // padding, as an independent implementation enciphers it.
    Cipher c("VUV pass phrase");
    CZPK_Array<unsigned char> in = Bytes(Pattern(20)), sealed;
    c.enc.Encrypt(sealed, 256, in);
    EXPECT_EQ(Hex(Vec(sealed)), "9a0f8efd7159eba1a789f9c1838d0800dc034394f6ff7582");
}

TEST(DataEncryption, EmptyAndChunkedAgree)
{
    Cipher c("phrase");
    CZPK_Array<unsigned char> empty, out;
    c.enc.Encrypt(out, 256, empty);
    EXPECT_EQ(out.Count(), 0);
    c.enc.Decrypt(out, 256, empty);
    EXPECT_EQ(out.Count(), 0);

    for (int n : {7, 8, 100, 257}) {
        SCOPED_TRACE(n);
        CZPK_Array<unsigned char> in = Bytes(Pattern(n)), whole, chunked, back;
        c.enc.Encrypt(whole, 1024, in);
        c.enc.Encrypt(chunked, 8, in);
        EXPECT_EQ(Vec(chunked), Vec(whole));
        c.enc.Decrypt(back, 8, chunked);
        EXPECT_EQ(Vec(back), Pattern(n));
    }
}

TEST(DataEncryption, FailuresLeaveOutUnchanged)
{
    Cipher c("right phrase");
    CZPK_Array<unsigned char> in = Bytes(Pattern(40)), sealed;
    c.enc.Encrypt(sealed, 256, in);

    // This phrase's key leaves a final block whose padding check fails.
    Cipher wrong("wrong phrase 1");
    CZPK_Array<unsigned char> out = Bytes({9, 9, 9});
    try {
        wrong.enc.Decrypt(out, 256, sealed);
        ADD_FAILURE() << "deciphered with the wrong phrase";
    } catch (const CZPK_Exception& e) {
        EXPECT_EQ(e.GetReasonCode(), ZPK_INVALID_OPERATION);
        EXPECT_NE(std::string(e.what()).find("Param name -  Location - "), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(" Message - Could not decipher the data"), std::string::npos);
    }
    EXPECT_EQ(Vec(out), (std::vector<unsigned char>{9, 9, 9}));

    // a ciphertext that is not whole blocks
    CZPK_Array<unsigned char> ragged = Bytes(Pattern(13));
    EXPECT_THROW(c.enc.Decrypt(out, 256, ragged), CZPK_Exception);
    EXPECT_EQ(Vec(out), (std::vector<unsigned char>{9, 9, 9}));

    for (int size : {0, -8, 12, 255}) {
        SCOPED_TRACE(size);
        for (bool encipher : {true, false}) {
            try {
                if (encipher)
                    c.enc.Encrypt(out, size, in);
                else
                    c.enc.Decrypt(out, size, sealed);
                ADD_FAILURE() << "chunk size accepted";
            } catch (const CZPK_Exception& e) {
                EXPECT_EQ(e.GetReasonCode(), ZPK_INVALID_PARAMETER);
                const std::string text = e.what();
                EXPECT_EQ(text.rfind("Param name - chunkSize Location - ", 0), 0u) << text;
                EXPECT_NE(text.find(" Message - Invalid chunk size"), std::string::npos);
            }
            EXPECT_EQ(Vec(out), (std::vector<unsigned char>{9, 9, 9}));
        }
    }
}

TEST(DataEncryption, PassPhraseIsCopied)
{
    char phrase[] = "transient";
    CDataEncryption enc;
    enc.SetIV(kIV);
    enc.SetPassPhrase(phrase);
    std::memset(phrase, 'x', sizeof phrase - 1);
    CZPK_Array<unsigned char> in = Bytes(Pattern(30)), a, b;
    enc.Encrypt(a, 256, in);
    Cipher fresh("transient");
    fresh.enc.Encrypt(b, 256, in);
    EXPECT_EQ(Vec(a), Vec(b));
}

// This executable's heap is metered (AllocationMeter).
VUZ_TEST_ALLOCATION_METER();

TEST(DataEncryption, ChunkSizeBeyondTheInputAllocatesOnlyForTheInput)
{
    Cipher c("VUV pass phrase");
    CZPK_Array<unsigned char> in = Bytes(Pattern(40)), sealed;
    c.enc.Encrypt(sealed, 256, in);
    for (int chunk : {0x7FFFFFF8, 0x40000000}) {
        SCOPED_TRACE(chunk);
        CZPK_Array<unsigned char> opened;
        vuz_test::AllocationMeter meter;
        c.enc.Decrypt(opened, chunk, sealed);
        EXPECT_LT(meter.PeakBytes(), 1 << 20);
        EXPECT_EQ(Vec(opened), Pattern(40));
        CZPK_Array<unsigned char> again;
        c.enc.Encrypt(again, chunk, in);
        EXPECT_LT(meter.PeakBytes(), 1 << 20);
        EXPECT_EQ(Vec(again), Vec(sealed));
    }
}
