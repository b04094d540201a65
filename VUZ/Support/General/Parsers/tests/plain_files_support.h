// Scratch files and small meshes for the plain model-file tests.
#pragma once

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace plain_test {

// Gives a test its own temporary directory, which goes away with the object, and helpers for
// building and reading file contents byte by byte. Files are opened in binary mode, so line ends
// and zero bytes arrive unchanged. The free functions build a mesh from literals and move plain
// values in and out of byte strings.
struct Scratch {
    std::filesystem::path dir;
    Scratch()
    {
        // Process id and object address keep parallel runs and objects alive together apart.
        dir = std::filesystem::temp_directory_path() /
              ("vuz_plain_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(dir);
    }
    ~Scratch()
    {
        // With an error code the removal reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string File(const char* name) const { return (dir / name).string(); }
    std::string Write(const char* name, const std::string& bytes) const
    {
        const std::string path = File(name);
        // The temporary stream closes at the end of this statement, before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// A free-standing mesh of the given points and corner triples.
inline void Fill(VUZ::CTriangulation& t, std::initializer_list<VUZ::CPoint3f> pts, std::initializer_list<int> corners)
{
    // Sized first, because corners are set by the address of a point already in place.
    t.CheckSpace(static_cast<int>(pts.size()), static_cast<int>(corners.size() / 3));
    int i = 0;
    for (const VUZ::CPoint3f& p : pts)
        t.set_Pts(i++, p);
    i = 0;
    for (int c : corners) {
        // Corner number 7 is corner 1 of triangle 2.
        t.get_Tris(i / 3).set_pt(i % 3, &t.get_Pts(c));
        ++i;
    }
}

template <class V>
void Put(std::string& s, V v)
{
    char b[sizeof(V)];
    std::memcpy(b, &v, sizeof(V));
    s.append(b, sizeof(V));
}

template <class V>
V At(const std::string& s, std::size_t at)
{
    // memcpy works at any alignment; the caller must keep at + sizeof(V) within the string.
    V v;
    std::memcpy(&v, s.data() + at, sizeof(V));
    return v;
}

} // namespace plain_test
