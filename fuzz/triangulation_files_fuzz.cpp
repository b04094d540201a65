// STL, RAW and binary triangle files (CTriangulationParser). The first byte picks the reader.
// Promise: no crash or hang; a heap peak within a small multiple of the file; extra .tri blocks
// that were made are real entities, removed here again; a mesh read from STL or .tri is written
// in its kind, read again and written again to the same bytes; no STL read, binary or text, holds a
// coordinate beyond the library's range (a .tri file may);
// a refused .tri file leaves the target and the model as they were; the neighbour links an STL read
// makes in its weld are those the adjacency rebuild gives.
#include "fuzz_support.h"

#include "VUZ/Entities/Triangulation/Debug/Triangulation_Debug.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Mesh = VUZ::CTriangulation;
using Header = VUZ::CParallelLinkListHeader<Mesh>*;

std::string Written(VUZ::CTriangulationParser& parser, bool stl, const Mesh& t, const std::string& path)
{
    const bool ok = stl ? parser.WriteSTLFile(path.c_str(), t, nullptr) : parser.WriteBINFile(path.c_str(), t);
    vuz_fuzz::Require(ok, "the mesh is written");
    return vuz_fuzz::TakeFile(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (!vuz_fuzz::Start(size, 1))
        return 0;
    const char* path = vuz_fuzz::InputFile("triangulation_files", data + 1, size - 1);
    const std::string out = std::string(path) + ".out";
    auto& list = VUZ::CParallelLinkListElement<Mesh>::m_GlobalListHeader;
    const int before = list.m_count;
    {
        Mesh t(static_cast<Header>(nullptr));
        const int kind = data[0] % 3;
        if (kind == 2) {
            // A held mesh, to show that a refused file leaves it alone.
            t.CheckSpace(3, 1);
            for (int i = 0; i < 3; ++i)
                t.set_Pts(i, VUZ::CPoint3f(float(i), float(i * i), 1.0f));
            for (int k = 0; k < 3; ++k)
                t.get_Tris(0).set_pt(k, &t.get_Pts(k));
        }
        const VUZ::sMD5CheckSumValue held = t.Debug.GetCRC();
        vuz_fuzz::Budget budget(size, 64);
        VUZ::CTriangulationParser parser;
        const bool refused = vuz_fuzz::Refused([&] {
            switch (kind) {
            case 0: parser.ReadSTLFile(path, &t); break;
            case 1: parser.ReadRAWFile(path, &t); break;
            default: parser.ReadBINFile(path, &t); break;
            }
        });
        if (refused && kind == 2) {
            vuz_fuzz::Require(t.Debug.GetCRC() == held, "a refused file leaves the held mesh as it was");
            vuz_fuzz::Require(list.m_count == before, "a refused file adds nothing to the model");
        }
        if (!refused && kind == 0) {
            std::vector<std::array<const VUZ::CTriangle*, 3>> links;
            for (int i = 0; i < t.GetNumTris(); ++i)
                links.push_back({t.get_Tris(i).get_t1(), t.get_Tris(i).get_t2(), t.get_Tris(i).get_t3()});
            t.Modify.ReComputeAdjacency();
            for (int i = 0; i < t.GetNumTris(); ++i)
                vuz_fuzz::Require(links[static_cast<std::size_t>(i)] ==
                                      std::array<const VUZ::CTriangle*, 3>{
                                          t.get_Tris(i).get_t1(), t.get_Tris(i).get_t2(), t.get_Tris(i).get_t3()},
                                  "the read's links are the adjacency rebuild's");
        }
        if (!refused && kind != 1 && t.GetNumTris() > 0) {
            const bool stl = kind == 0;
            const std::string first = Written(parser, stl, t, out);
            const char* again = vuz_fuzz::InputFile("triangulation_files", reinterpret_cast<const uint8_t*>(first.data()),
                                                    first.size());
            Mesh back(static_cast<Header>(nullptr));
            const bool backRefused = vuz_fuzz::Refused([&] {
                stl ? parser.ReadSTLFile(again, &back) : parser.ReadBINFile(again, &back);
            });
            bool inRange = true;
            for (int i = 0; i < t.GetNumPts() && inRange; ++i)
                for (int k = 0; k < 3; ++k)
                    inRange = inRange && std::fabs(t.get_Pts(i).v(k)) <= 1e9f;
            if (stl)
                vuz_fuzz::Require(inRange, "an STL read holds no coordinate beyond the range");
            vuz_fuzz::Require(!backRefused, "the written file reads back");
            vuz_fuzz::Require(back.GetNumTris() == t.GetNumTris(), "every triangle written reads back");
            vuz_fuzz::Require(Written(parser, stl, back, out) == first,
                              "written, read and written again: the same bytes");
        }
    }
    while (list.m_count > before && list.m_pLast)
        delete list.m_pLast->GetPtr();
    return 0;
}
