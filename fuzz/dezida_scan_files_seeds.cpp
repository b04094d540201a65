// Seeds of dezida_scan_files_fuzz, written by the stage's own writers: scan-set files of a spiral,
// a raster and a turnover set, and a small mesh file.
#include "fuzz_core.h"

#include "DezidaLabClientDesignFrameworkMgr/API/ScanFiles.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Mesh.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/RasterScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/SpiralScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/TurnoverScanSet.h"

#include <cstdlib>
#include <string>

namespace {

namespace API = Dezida::LabClient::API;
namespace G = Tavimore::Dezida::Graphics;

// Puts the reader byte before the scratch file's contents. The target tests its lowest bit: 0
// picks the scan-set reader, 1 the mesh reader.
void Seed(const char* folder, const char* name, char reader, const std::string& scratch)
{
    vuz_fuzz::WriteSeed(folder, name, std::string(1, reader) + vuz_fuzz::TakeFile(scratch));
}

// Gives the set pick points and three rows of four points. The sections and blocks arguments are
// the same object as the set, or null for a kind filled without them.
void Fill(G::CScanSet& set, G::CSectionScanSet* sections, G::CSectionBlockScanSet* blocks)
{
    // As many pick points as the kind takes.
    const CPoint3<float> corners[] = {{0, 0, 0}, {3, 0, 0}, {3, 2, 0}, {0, 2, 0}, {1, 1, 1}};
    // Tries 5 picks, then 4, down to 1, and stops at the first count not answered with a negative
    // value. If all are refused, filling goes on regardless.
    for (uint32_t n = 5; n > 0; --n) {
        CDynamicArray<CPoint3<float>> picks(0, 10);
        picks.AddElements(corners, n);
        if (set.SetPickPoints(picks) >= 0)
            break;
    }
    for (int s = 0; s < 3; ++s) {
        // A block opens before its section at s = 0 and s = 2, so rows 0 and 1 share the first
        // block and row 2 has the second.
        if (blocks && s % 2 == 0)
            blocks->StartNewSectionBlock();
        if (sections)
            sections->StartNewSection();
        for (int i = 0; i < 4; ++i)
            set.AddPoint(float(i), float(s), 0.1f * float(i * s));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const char* folder = argv[1];
    // Every save reuses this one path, so each must be followed by its Seed call before the next
    // save.
    const std::string scratch = std::string(folder) + "/.scratch.vuv";
    try {
        G::CSpiralScanSet spiral;
        Fill(spiral, nullptr, nullptr);
        API::SaveScanSetToVUV(spiral, scratch);
        Seed(folder, "spiral", '\0', scratch);
        G::CRasterScanSet raster;
        Fill(raster, &raster, nullptr);
        API::SaveScanSetToVUV(raster, scratch);
        Seed(folder, "raster", '\0', scratch);
        G::CTurnoverScanSet turnover(0.2f);
        Fill(turnover, &turnover, &turnover);
        API::SaveScanSetToVUV(turnover, scratch);
        Seed(folder, "turnover", '\0', scratch);
        G::CMesh mesh(0, 10, 0, 10, 0, 10);
        mesh.AddVertex(CPoint3<float>(0, 0, 0), CVector3<float>(0, 0, 1));
        mesh.AddVertex(CPoint3<float>(1, 0, 0), CVector3<float>(0, 0, 1));
        mesh.AddVertex(CPoint3<float>(0, 1, 0), CVector3<float>(0, 0, 1));
        // The indices 0, 1 and 2 name the three vertices added above; the target requires every
        // index to be below the vertex count.
        mesh.AddTriangle(0, 1, 2, -1, -1, -1);
        API::SaveMeshToVUV(mesh, scratch);
        Seed(folder, "mesh", '\1', scratch);
    } catch (...) {
        return 1;
    }
    return 0;
}
