// Writes the triangles of any model file assimp reads as one binary STL, in the model's own units
// with its node transforms applied; points and lines are left out. Built on the fly by
// make_corpus.sh against libassimp-dev: it is a corpus tool, not part of the suite.
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: to_stl MODEL OUT.stl\n");
        return 2;
    }
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(
        argv[1], aiProcess_Triangulate | aiProcess_PreTransformVertices | aiProcess_JoinIdenticalVertices);
    if (scene == nullptr) {
        std::fprintf(stderr, "%s: %s\n", argv[1], importer.GetErrorString());
        return 1;
    }
    std::vector<float> facets; // 9 floats a triangle
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            const aiFace& face = mesh->mFaces[f];
            if (face.mNumIndices != 3)
                continue;
            for (unsigned k = 0; k < 3; ++k) {
                const aiVector3D& p = mesh->mVertices[face.mIndices[k]];
                facets.insert(facets.end(), {p.x, p.y, p.z});
            }
        }
    }
    const uint32_t count = static_cast<uint32_t>(facets.size() / 9);
    if (count == 0) {
        std::fprintf(stderr, "%s: no triangles\n", argv[1]);
        return 1;
    }
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr)
        return 1;
    char header[80] = {};
    std::snprintf(header, sizeof header, "corpus mesh from assimp");
    std::fwrite(header, 1, 80, out);
    std::fwrite(&count, 4, 1, out);
    for (uint32_t i = 0; i < count; ++i) {
        const float* t = &facets[9 * size_t(i)];
        const float ux = t[3] - t[0], uy = t[4] - t[1], uz = t[5] - t[2];
        const float vx = t[6] - t[0], vy = t[7] - t[1], vz = t[8] - t[2];
        float n[3] = {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
        const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (float& c : n)
            c = len > 0 ? c / len : 0;
        const uint16_t attribute = 0;
        std::fwrite(n, 4, 3, out);
        std::fwrite(t, 4, 9, out);
        std::fwrite(&attribute, 2, 1, out);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
