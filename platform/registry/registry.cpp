/*
 * Keeps a registry in text files. A key is a ".key" file holding one value per line, its sub-keys
 * sit in a folder of the same stem, and a ".name" file keeps the spelling first given, since file
 * names are lower case. RegCreateKeyExA and RegOpenKeyExA go through Open, which returns a heap
 * Key that RegCloseKey frees. A Key caches no values: each query parses the file again, and each
 * set parses, changes and rewrites it. StoreLock serialises these steps within the process.
 */
#include "platform/registry/registry.h"
#include "platform/file/file_write.h"

#include "platform/sys/hex_digit.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

namespace platform::reg {

// The three roots are static objects with an empty file, while an opened key has a file; IsOpenKey
// tells them apart by that. The file path is fixed at opening, so a later change of the
// environment does not move an open key.
struct Key {
    std::string hive;           // a root's folder name
    std::filesystem::path file; // an opened key's file
    bool writable = false;
};

namespace {
Key g_localMachine{"HKEY_LOCAL_MACHINE", {}, false};
Key g_currentUser{"HKEY_CURRENT_USER", {}, false};
Key g_classesRoot{"HKEY_CLASSES_ROOT", {}, false};

std::mutex& StoreLock()
{
    // Allocated once and never destroyed, so calls made while the program shuts down still find a
    // working mutex.
    static auto* m = new std::mutex;
    return *m;
}

std::filesystem::path Root()
{
    // The first variable that is set and not empty wins. It is read on each call, so a change
    // applies to the next key opened.
    if (const char* r = std::getenv("VUZ_REGISTRY_ROOT"); r != nullptr && *r != 0)
        return r;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x != nullptr && *x != 0)
        return std::filesystem::path(x) / "vuz" / "registry";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : ".") / ".config" / "vuz" / "registry";
}

std::string Lower(std::string_view s)
{
    std::string out(s);
    // Only A to Z change, whatever the locale, so a key maps to the same file name under any
    // language setting.
    for (char& c : out)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

// The key's file; false for a path that would leave its hive ("..", "/").
bool KeyFile(HKEY root, const char* path, std::filesystem::path* file)
{
    // Compared by address before root is dereferenced, so an unknown handle is not followed.
    if (root != HKEY_LOCAL_MACHINE && root != HKEY_CURRENT_USER && root != HKEY_CLASSES_ROOT)
        return false;
    std::filesystem::path p = Root() / root->hive;
    std::string part;
    int parts = 0;
    std::string_view rest = path != nullptr ? path : "";
    // Closes the part gathered so far. Empty parts are skipped, so doubled or trailing backslashes
    // do not matter. "Software\Foo" under HKEY_CURRENT_USER becomes
    // HKEY_CURRENT_USER/software/foo.key below the root folder.
    auto take = [&]() {
        if (part.empty())
            return true;
        if (part == "." || part == ".." || part.find('/') != std::string::npos || part.find('\0') != std::string::npos)
            return false;
        p /= Lower(part);
        part.clear();
        ++parts;
        return true;
    };
    for (char c : rest) {
        if (c == '\\') {
            if (!take())
                return false;
        } else {
            part += c;
        }
    }
    // The last part has no backslash after it and is taken here. A path without parts is refused,
    // so the hive itself cannot be opened or deleted by an empty path.
    if (!take() || parts == 0)
        return false;
    // Appended rather than set as an extension: "v1.2" becomes "v1.2.key", not "v1.key".
    p += ".key";
    *file = p;
    return true;
}

bool ReadFile(const std::filesystem::path& file, std::string* text)
{
    // A missing file leaves *text untouched, which RegEnumKeyExA relies on for an absent ".name"
    // file. An empty file reads as empty text and succeeds.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    *text = s.str();
    return true;
}

// Written to a temporary beside it and renamed, so a reader sees the old or the new file; only
// the owner may read a key.
bool WriteAtomically(const std::filesystem::path& file, const std::string& text)
{
    std::error_code ec;
    // The error code is not looked at, because a folder that could not be made shows up as a
    // failed write on the next line.
    std::filesystem::create_directories(file.parent_path(), ec);
    return platform::file::WriteWholeFile(file.string(), text, nullptr, platform::file::AtomicFile::Access::Private);
}

// Keeps a value on one line of the file. The carriage return is escaped too, since ParseKeyFile
// strips one at a line's end; "=" matters only in a name, where it would end the name early.
std::string Escape(std::string_view s, bool name)
{
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (name && c == '=')
            out += "\\=";
        else
            out += c;
    }
    return out;
}

// Reverses Escape. A backslash at the very end or before an unknown letter fails, and *out may
// then hold part of the text.
bool Unescape(std::string_view s, std::string* out)
{
    out->clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            *out += s[i];
            continue;
        }
        if (++i == s.size())
            return false;
        switch (s[i]) {
        case '\\': *out += '\\'; break;
        case 'n': *out += '\n'; break;
        case 'r': *out += '\r'; break;
        case '=': *out += '='; break;
        default: return false;
        }
    }
    return true;
}

bool ParseLine(std::string_view line, Value* v)
{
    // The name ends at the first '=' that no backslash escapes.
    size_t eq = std::string_view::npos;
    // A backslash skips the character after it: in "a\=b=sz:x" the "=" at index 2 is passed over
    // and the one at index 4 ends the name, giving "a=b".
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\')
            ++i;
        else if (line[i] == '=') {
            eq = i;
            break;
        }
    }
    if (eq == std::string_view::npos || !Unescape(line.substr(0, eq), &v->name))
        return false;
    std::string_view rest = line.substr(eq + 1);
    v->data.clear();
    if (rest.substr(0, 6) == "dword:") {
        std::string_view h = rest.substr(6);
        // Exactly eight digits are wanted. "dword:0000000a" gives x = 10, stored lowest byte first
        // as 0a 00 00 00.
        if (h.size() != 8)
            return false;
        uint32_t x = 0;
        for (char c : h) {
            int d = platform::HexDigit(c);
            if (d < 0)
                return false;
            x = x << 4 | static_cast<uint32_t>(d);
        }
        v->type = REG_DWORD;
        for (int i = 0; i < 4; ++i)
            v->data.push_back(static_cast<uint8_t>(x >> (8 * i)));
        return true;
    }
    if (rest.substr(0, 4) == "hex:") {
        std::string_view h = rest.substr(4);
        v->type = REG_BINARY;
        // Pairs of digits with single commas between them. "0a,0b" gives two bytes, "hex:" with
        // nothing after it gives an empty value, and "0a," is refused for its trailing comma.
        for (size_t i = 0; i < h.size();) {
            if (i + 2 > h.size() || platform::HexDigit(h[i]) < 0 || platform::HexDigit(h[i + 1]) < 0)
                return false;
            v->data.push_back(static_cast<uint8_t>(platform::HexDigit(h[i]) << 4 | platform::HexDigit(h[i + 1])));
            i += 2;
            if (i < h.size() && h[i++] != ',')
                return false;
            if (i == h.size() && h.back() == ',')
                return false;
        }
        return true;
    }
    if (rest.substr(0, 3) == "sz:") {
        std::string text;
        if (!Unescape(rest.substr(3), &text) || text.find('\0') != std::string::npos)
            return false;
        v->type = REG_SZ;
        v->data.assign(text.begin(), text.end());
        // The file holds the text without its end mark; the NUL is put back so a reader gets a C
        // string.
        v->data.push_back(0);
        return true;
    }
    return false; // unknown type: reads as missing
}

// Names match without regard to ASCII case, and an empty name finds the unnamed value. The pointer
// goes into the vector and is good only until that grows.
Value* Find(std::vector<Value>& values, const char* name)
{
    for (Value& v : values)
        if (strcasecmp(v.name.c_str(), name) == 0)
            return &v;
    return nullptr;
}

// Makes every key above the path a key of its own, and keeps the name of each key of the path
// as given where none is kept yet.
void KeepNames(HKEY root, const char* path)
{
    // The caller holds StoreLock and has passed the path through KeyFile, so no part can climb out
    // of the hive. For "A\B" this leaves a.name and a.key, then a/b.name and a/b.key. A name file
    // that exists is kept, so the first spelling stays.
    std::filesystem::path folder = Root() / root->hive;
    std::string_view rest = path != nullptr ? path : "";
    while (!rest.empty()) {
        const size_t cut = rest.find('\\');
        const std::string_view part = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
        if (part.empty())
            continue;
        const std::filesystem::path kept = folder / (Lower(part) + ".name");
        std::error_code ec;
        if (!std::filesystem::exists(kept, ec))
            WriteAtomically(kept, std::string(part));
        const std::filesystem::path file = folder / (Lower(part) + ".key");
        if (!std::filesystem::exists(file, ec))
            WriteAtomically(file, "");
        folder /= Lower(part);
    }
}

// The lock is held from the test for existence to the writing of the file, so of two threads
// creating one key only one is told that it is new.
long Open(HKEY root, const char* path, bool create, bool writable, HKEY* key, uint32_t* disposition)
{
    if (key == nullptr)
        return ERROR_INVALID_PARAMETER;
    *key = nullptr;
    std::filesystem::path file;
    if (!KeyFile(root, path, &file))
        return root == HKEY_LOCAL_MACHINE || root == HKEY_CURRENT_USER ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE;
    std::lock_guard<std::mutex> g(StoreLock());
    std::error_code ec;
    std::filesystem::path below = file;
    below.replace_extension();
    // A key above keys made before intermediate keys had files of their own exists too.
    const bool hasFile = std::filesystem::is_regular_file(file, ec);
    // A key known only by its folder counts as existing: creating it adds the file but reports
    // REG_OPENED_EXISTING_KEY. If it is merely opened, a query on it finds no file and answers
    // ERROR_FILE_NOT_FOUND.
    const bool exists = hasFile || std::filesystem::is_directory(below, ec);
    if (!exists && !create)
        return ERROR_FILE_NOT_FOUND;
    if (!hasFile && create && !WriteAtomically(file, ""))
        return ERROR_ACCESS_DENIED;
    if (create)
        KeepNames(root, path);
    if (disposition != nullptr)
        *disposition = exists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *key = new Key{root->hive, file, writable};
    return ERROR_SUCCESS;
}

bool IsOpenKey(HKEY key)
{
    return key != nullptr && key != HKEY_LOCAL_MACHINE && key != HKEY_CURRENT_USER && !key->file.empty();
}

} // namespace

const HKEY HKEY_LOCAL_MACHINE = &g_localMachine;
const HKEY HKEY_CURRENT_USER = &g_currentUser;
const HKEY HKEY_CLASSES_ROOT = &g_classesRoot;

// A line that cannot be parsed is skipped rather than failing the whole file. RegSetValueExA
// writes back only what was parsed here, so such a line is gone after the next set.
std::vector<Value> ParseKeyFile(std::string_view text)
{
    std::vector<Value> values;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        Value v;
        if (ParseLine(line, &v)) {
            if (Value* old = Find(values, v.name.c_str()))
                *old = std::move(v); // the last line of a name wins
            else
                values.push_back(std::move(v));
        }
        start = end + 1;
    }
    return values;
}

// Writes what ParseKeyFile reads. A DWORD of 10 becomes "dword:0000000a", and bytes 1 and 255
// become "hex:01,ff".
std::string FormatKeyFile(const std::vector<Value>& values)
{
    std::string out;
    char buf[16];
    for (const Value& v : values) {
        out += Escape(v.name, true);
        out += '=';
        if (v.type == REG_DWORD && v.data.size() == 4) {
            // The top byte is widened to unsigned before the shift, since a byte of 0x80 or more
            // moved up 24 places would not fit a signed int.
            uint32_t x = v.data[0] | v.data[1] << 8 | v.data[2] << 16 | static_cast<uint32_t>(v.data[3]) << 24;
            std::snprintf(buf, sizeof buf, "dword:%08x", x);
            out += buf;
        } else if (v.type == REG_SZ) {
            std::string text(v.data.begin(), v.data.end());
            // Text ends at its first NUL, so what follows it in the data is not stored.
            text = text.substr(0, text.find('\0'));
            out += "sz:" + Escape(text, false);
        } else {
            out += "hex:";
            for (size_t i = 0; i < v.data.size(); ++i) {
                std::snprintf(buf, sizeof buf, i == 0 ? "%02x" : ",%02x", v.data[i]);
                out += buf;
            }
        }
        out += '\n';
    }
    return out;
}

long RegCreateKeyExA(HKEY root, const char* path, uint32_t, const char*, uint32_t, uint32_t access, void*, HKEY* key,
                     uint32_t* disposition)
{
    // Bits that KEY_WRITE shares with KEY_READ do not count, so asking for KEY_READ alone gives a
    // key that cannot be written. One bit belonging to KEY_WRITE alone is enough for writing.
    return Open(root, path, true, (access & KEY_WRITE & ~KEY_READ) != 0, key, disposition);
}

long RegOpenKeyExA(HKEY root, const char* path, uint32_t, uint32_t access, HKEY* key)
{
    return Open(root, path, false, (access & KEY_WRITE & ~KEY_READ) != 0, key, nullptr);
}

long RegSetValueExA(HKEY key, const char* name, uint32_t, uint32_t type, const uint8_t* data, uint32_t size)
{
    if (!IsOpenKey(key))
        return ERROR_INVALID_HANDLE;
    if (!key->writable)
        return ERROR_ACCESS_DENIED;
    // A DWORD must be four bytes long. Null data is accepted only together with size 0, which
    // stores an empty value.
    if ((type != REG_DWORD && type != REG_BINARY && type != REG_SZ) || (type == REG_DWORD && size != 4) ||
        (data == nullptr && size != 0))
        return ERROR_INVALID_PARAMETER;
    // Held over reading, changing and writing, or two threads setting different values could each
    // write back a file without the other's.
    std::lock_guard<std::mutex> g(StoreLock());
    std::string text;
    if (!ReadFile(key->file, &text))
        return ERROR_FILE_NOT_FOUND;
    std::vector<Value> values = ParseKeyFile(text);
    Value v{name != nullptr ? name : "", type, std::vector<uint8_t>(data, data + size)};
    // "ab" passed with size 2 or with size 3 reads back as three bytes, NUL included.
    if (type == REG_SZ && (v.data.empty() || v.data.back() != 0))
        v.data.push_back(0);
    if (Value* old = Find(values, v.name.c_str()))
        *old = std::move(v);
    else
        values.push_back(std::move(v));
    return WriteAtomically(key->file, FormatKeyFile(values)) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

long RegQueryValueExA(HKEY key, const char* name, uint32_t*, uint32_t* type, uint8_t* data, uint32_t* size)
{
    if (!IsOpenKey(key))
        return ERROR_INVALID_HANDLE;
    if (data != nullptr && size == nullptr)
        return ERROR_INVALID_PARAMETER;
    std::vector<Value> values;
    {
        std::lock_guard<std::mutex> g(StoreLock());
        std::string text;
        if (!ReadFile(key->file, &text))
            return ERROR_FILE_NOT_FOUND;
        values = ParseKeyFile(text);
    }
    // The values are a local copy by now, so the lock is already released. A null name asks for
    // the unnamed value.
    Value* v = Find(values, name != nullptr ? name : "");
    if (v == nullptr)
        return ERROR_FILE_NOT_FOUND;
    if (type != nullptr)
        *type = v->type;
    uint32_t need = static_cast<uint32_t>(v->data.size());
    // The type and the needed size are given although the buffer is too small, and data is left
    // untouched. Passing null data asks for the size alone and succeeds.
    if (data != nullptr && *size < need) {
        *size = need;
        return ERROR_MORE_DATA;
    }
    if (data != nullptr)
        std::memcpy(data, v->data.data(), need);
    if (size != nullptr)
        *size = need;
    return ERROR_SUCCESS;
}

std::string KeptKeyName(std::string_view kept, std::string_view fileName)
{
    // The kept spelling may differ from the file name in case only: "Software" is taken for
    // "software". An absent name file arrives as empty text, fails on length and gives the file
    // name.
    if (kept.size() != fileName.size() ||
        strncasecmp(std::string(kept).c_str(), std::string(fileName).c_str(), kept.size()) != 0)
        return std::string(fileName);
    // strncasecmp stops at a NUL, so text after one has not been compared; the NUL is refused here
    // along with separators and line ends.
    for (char c : kept)
        if (c == '\\' || c == '/' || c == '\0' || c == '\n' || c == '\r')
            return std::string(fileName);
    return std::string(kept);
}

long RegEnumKeyExA(HKEY key, uint32_t index, char* name, uint32_t* size)
{
    if (key == nullptr || name == nullptr || size == nullptr)
        return ERROR_INVALID_PARAMETER;
    std::filesystem::path folder;
    if (key == HKEY_LOCAL_MACHINE || key == HKEY_CURRENT_USER || key == HKEY_CLASSES_ROOT)
        folder = Root() / key->hive;
    else if (IsOpenKey(key))
        folder = std::filesystem::path(key->file).replace_extension();
    else
        return ERROR_INVALID_HANDLE;
    std::vector<std::string> names;
    {
        std::lock_guard<std::mutex> g(StoreLock());
        std::error_code ec;
        // A key with both a file and a folder gives the same stem twice, and the set keeps one. It
        // also sorts, so an index means the same key from call to call while no key is added or
        // removed.
        std::set<std::string> stems;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::filesystem::path& p = it->path();
            std::error_code typeError;
            // A folder has no ".key" to drop, so whatever looks like an extension is put back: the
            // folder "v1.2" stays "v1.2" and matches the file "v1.2.key".
            if (it->is_directory(typeError) || p.extension() == ".key")
                stems.insert(p.stem().string() + (it->is_directory(typeError) ? p.extension().string() : ""));
        }
        for (const std::string& stem : stems) {
            std::string kept;
            ReadFile(folder / (stem + ".name"), &kept);
            names.push_back(KeptKeyName(kept, stem));
        }
    }
    // A folder that does not exist yields no names, so a key without sub-keys ends here at index
    // 0.
    if (index >= names.size())
        return ERROR_NO_MORE_ITEMS;
    const std::string& found = names[index];
    // Room for the closing NUL is needed. For "abc" a size of 3 fails and is set to 4, while a
    // size of 4 succeeds and is set to 3, the length without the NUL.
    if (*size <= found.size()) {
        *size = static_cast<uint32_t>(found.size() + 1);
        return ERROR_MORE_DATA;
    }
    std::memcpy(name, found.c_str(), found.size() + 1);
    *size = static_cast<uint32_t>(found.size());
    return ERROR_SUCCESS;
}

// Deletes the key together with the keys below it.
long RegDeleteKeyA(HKEY root, const char* path)
{
    std::filesystem::path file;
    if (!KeyFile(root, path, &file))
        return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(StoreLock());
    std::filesystem::path folder = file;
    folder.replace_extension();
    std::error_code ec;
    // An absent file is no error here, since a key may consist of its folder alone.
    const bool hadFile = std::filesystem::remove(file, ec);
    if (ec)
        return ERROR_ACCESS_DENIED;
    const bool hadFolder = std::filesystem::remove_all(folder, ec) > 0;
    // The kept spelling goes too, so a key created again later takes the spelling given then.
    std::filesystem::path kept = folder;
    kept += ".name";
    std::filesystem::remove(kept, ec);
    if (ec)
        return ERROR_ACCESS_DENIED;
    return hadFile || hadFolder ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

long RegCloseKey(HKEY key)
{
    // The roots are static objects and are refused, as deleting one would be undefined. Nothing
    // needs writing out, since each set has already written its file; the handle must not be used
    // afterwards.
    if (!IsOpenKey(key))
        return ERROR_INVALID_HANDLE;
    delete key;
    return ERROR_SUCCESS;
}

} // namespace platform::reg
