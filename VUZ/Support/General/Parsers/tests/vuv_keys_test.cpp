/*
 * Checks the keys of the container format from their text rules through the cipher to the key
 * file, and also the helper that reads a file into a stream. Expected values come from the library
 * itself: the header's key field is compared with the master cipher's output, and lines of the key
 * file with MakeRecord. Most file tests work in a temporary folder of their own. The one for
 * AddEncyptionKey writes to the global store's file, so it counts lines relative to what was
 * there.
 */
#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"
#include "VUZ/Support/General/Parsers/VUVParser_IMP.h"
#include "VUZ/Support/General/Parsers/tests/vuv_test_support.h"
#include "VUZ/Utils/VUZ_FileStream.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <random>
#include <sstream>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace vuv_keys_test {

using namespace VUZ;
using namespace vuv_test;
using vuz_test::OutputCapture;

namespace {

// A file that can't be opened gives no lines. getline removes only the newline, so a stray
// carriage return would stay and show up in comparisons.
std::vector<std::string> Lines(const std::string& file)
{
    std::ifstream f(file);
    std::vector<std::string> out;
    for (std::string l; std::getline(f, l);)
        out.push_back(l);
    return out;
}

// Takes the length from the array, because enciphered bytes may include zeros that would end a C
// string early.
std::string Text(const CZPK_Array<char>& a)
{
    return a.Count() ? std::string(a.GetArray(), static_cast<std::size_t>(a.Count())) : "";
}

} // namespace

TEST(VuvKeys, KeyTextRules)
{
    CWMQ_Encryption_Key k;
    EXPECT_STREQ(k.GetKey(), kVUVDefaultKeyText);
    // The key field has 32 bytes and the last is kept for the terminating zero, so 31 characters
    // fit and 32 don't. A refused text must leave the former key in place.
    EXPECT_TRUE(k.SetKey(std::string(31, 'a').c_str()));
    EXPECT_FALSE(k.SetKey(std::string(32, 'b').c_str()));
    EXPECT_EQ(std::string(k.GetKey()), std::string(31, 'a'));
    EXPECT_EQ(k.m_key[31], '\0');
    CWMQ_Encryption_Key copy(k);
    EXPECT_TRUE(copy == k);
    EXPECT_TRUE(copy.SetKey("Abc"));
    CWMQ_Encryption_Key other("abc");
    EXPECT_TRUE(copy != other); // with case

    // Settings that cannot be used give the defaults.
    const sVUVKeySettings bad = ParseVUVKeySettings(std::string(40, 'k').c_str(), "12XY");
    const sVUVKeySettings def = ReadVUVKeySettings();
    EXPECT_STREQ(bad.defaultKey.GetKey(), kVUVDefaultKeyText);
    EXPECT_EQ(std::memcmp(bad.iv, def.iv, 8), 0);
    // Sixteen hex digits give eight bytes in the order written, so the last pair, 07, lands in
    // iv[7].
    const sVUVKeySettings own = ParseVUVKeySettings("site key", "0001020304050607");
    EXPECT_STREQ(own.defaultKey.GetKey(), "site key");
    EXPECT_EQ(own.iv[7], 7);
}

TEST(VuvKeys, CipherRoundTrip)
{
    CWMQ_Encryption_Key key("a key of some length");
    const CWMQ_Encryption& master = CWMQ_Encryption::Master();
    CZPK_Array<char> enciphered, plain, viaText;
    master.Encrypt(key.m_key, 32, &enciphered, "pass phrase");
    // 32 bytes grow to 40 although 32 is already a multiple of 8; deciphering takes the extra 8
    // off again.
    ASSERT_EQ(enciphered.Count(), 40);
    master.Decrypt(enciphered.GetArray(), 40, &plain, "pass phrase");
    EXPECT_EQ(Text(plain), std::string(key.m_key, 32));

    // A null pass phrase must work exactly like the default key text.
    master.Encrypt(key.m_key, 32, &enciphered, nullptr);
    master.Encrypt(key.m_key, 32, &viaText, kVUVDefaultKeyText);
    EXPECT_EQ(Text(enciphered), Text(viaText));
    const CWMQ_Encryption copy(master);
    CZPK_Array<char> fromCopy;
    copy.Encrypt(key.m_key, 32, &fromCopy, nullptr);
    EXPECT_EQ(Text(fromCopy), Text(enciphered));
    // The header's key field is the master cipher's 40 bytes for the export key.
    CWMQParser p;
    CZPK_Array<char> image;
    p.WriteVUV(image, key);
    // The array still holds the result for the null pass phrase, the one the header is expected to
    // use.
    EXPECT_EQ(std::string(image.GetArray() + 284, 40), Text(enciphered));
}

TEST(VuvKeys, StoreKeepsOneRecordPerKeyAndNoKeyText)
{
    TempDir dir;
    const std::string file = dir.File("VUVKeys.ini");
    CWMQ_Encryption_Key key("clipboard format 3");
    {
        CWMQKeyStore store(file);
        store.Load(); // no file: empty
        EXPECT_EQ(store.Count(), 0);
        store.AddKeyAndSave(key);
        // The same key again must not add a second record.
        store.AddKeyAndSave(key);
        EXPECT_EQ(store.Count(), 1);
    }
    std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], CWMQKeyStore::MakeRecord(key));
    // Twice the 40 bytes that a 32-byte key enciphers to.
    EXPECT_EQ(lines[0].size(), 80u);
    EXPECT_EQ(lines[0].find("clipboard"), std::string::npos);

    // Adds the same record with a Windows line end; loading must still see it as a duplicate, so
    // the count stays 1.
    std::ofstream(file, std::ios::app) << lines[0] << "\r\n";
    CWMQKeyStore again(file);
    again.Load();
    EXPECT_EQ(again.Count(), 1);
    EXPECT_FALSE(again.AddKey(key));
}

TEST(VuvKeys, KeyFileIsTheOwnersAlone)
{
    TempDir dir;
    const std::string file = dir.File("VUVKeys.ini");
    // The mask drops the file type and keeps the permission bits. A failed stat uses EXPECT
    // because ASSERT can't be used in a function that returns a value.
    const auto mode = [&] {
        struct stat st {};
        EXPECT_EQ(::stat(file.c_str(), &st), 0);
        return st.st_mode & 07777;
    };
    // The umask belongs to the whole process, so the old value is kept and put back further down.
    const mode_t before = ::umask(0); // the widest umask: the mode is the store's own
    CWMQKeyStore store(file);
    store.AddKeyAndSave(CWMQ_Encryption_Key("first"));
    EXPECT_EQ(mode(), 0600u) << "created";

    // A file left readable to all is tightened when a key is added and when it is loaded; the
    // records keep their form.
    ::chmod(file.c_str(), 0644);
    store.AddKeyAndSave(CWMQ_Encryption_Key("second"));
    EXPECT_EQ(mode(), 0600u) << "after a key was added";
    ::chmod(file.c_str(), 0666);
    CWMQKeyStore reloaded(file);
    reloaded.Load();
    EXPECT_EQ(mode(), 0600u) << "after loading";
    ::umask(before);
    // Records stand in the order the keys were added, and tightening the mode hasn't rewritten
    // them.
    EXPECT_EQ(Lines(file), (std::vector<std::string>{CWMQKeyStore::MakeRecord(CWMQ_Encryption_Key("first")),
                                                     CWMQKeyStore::MakeRecord(CWMQ_Encryption_Key("second"))}));
    EXPECT_EQ(reloaded.Count(), 2);
}

TEST(VuvKeys, AddEncyptionKeyAppendsToTheHomeKeyFile)
{
    const std::string file = CWMQKeyStore::Global().GetFile();
    const std::size_t before = Lines(file).size();
    // The file may hold keys from earlier runs. A random key is almost surely new, so two adds
    // must give exactly one more line.
    std::mt19937 gen(std::random_device{}());
    CWMQ_Encryption_Key key(("test key " + std::to_string(gen())).c_str());
    CWMQParser::AddEncyptionKey(key);
    CWMQParser::AddEncyptionKey(key);
    const std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_EQ(lines.back(), CWMQKeyStore::MakeRecord(key));
}

TEST(VuvFileStream, AppendsTheWholeFile)
{
    TempDir dir;
    const std::string file = dir.File("bytes.bin");
    // The length is given because of the zero byte inside; without it the string would end after
    // "a". The carriage return shows that line ends aren't translated.
    const std::string content("a\0b\r\nc", 6);
    std::ofstream(file, std::ios::binary) << content;
    std::stringstream s;
    s << "head";
    EXPECT_EQ(ReadFileToStream(CZPK_String(file.c_str()), s), 6);
    EXPECT_EQ(s.str(), "head" + content);

    OutputCapture out;
    // A missing file gives -1 and leaves the stream as it was, which sets it apart from an empty
    // file, which gives 0.
    EXPECT_EQ(ReadFileToStream(CZPK_String(dir.File("missing").c_str()), s), -1);
    EXPECT_EQ(out.warnings, (std::vector<std::string>{"Unable to open input file " + dir.File("missing")}));
    EXPECT_EQ(s.str(), "head" + content);
    // The unnamed stream creates the file and closes it within this statement, before it is read.
    std::ofstream(dir.File("empty"), std::ios::binary);
    EXPECT_EQ(ReadFileToStream(CZPK_String(dir.File("empty").c_str()), s), 0);
}

} // namespace vuv_keys_test
